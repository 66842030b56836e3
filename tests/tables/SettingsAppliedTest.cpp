// After settings are applied every subscribed window refreshes once: the
// main window recomputes its chart, and the open table of aspects shows the
// new aspects.
#include "calculation/OrbEdits.h"
#include "foundation/SettingsApplied.h"
#include "foundation/WindowSubscribers.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/UserFolder.h"
#include "support/MessageHooks.h"
#include "tables/TableOpening.h"
#include "tables/Unit10Aspects.h"
#include "tables/Unit11Distances.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

// One subscriber is destroyed between subscribing and notifying, and its callback must then be
// dropped without the window having to sign off. The second round repeats this for a subscriber
// that has already been called once.
TEST(WindowSubscribers, ANotificationCallsEachLivingSubscriberOnce)
{
    WindowSubscribers subscribers;
    auto first = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    QObject second;
    int firstCalls = 0;
    int secondCalls = 0;
    subscribers.Subscribe(first.get(), [&] { ++firstCalls; });
    subscribers.Subscribe(gone.get(), [] { ADD_FAILURE() << "a destroyed window was called"; });
    subscribers.Subscribe(&second, [&] { ++secondCalls; });
    gone.reset();
    subscribers.Notify();
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
    first.reset();
    subscribers.Notify();
    EXPECT_EQ(secondCalls, 2);
}

class SettingsAppliedTest : public UserFolderTest {};

TEST_F(SettingsAppliedTest, WiderMoonOrbsReachTheChartAndTheOpenTableOfAspects)
{
    auto form = Start();
    OpenTableOfAspects();
    ASSERT_NE(Form10, nullptr);
    ASSERT_TRUE(Form10->isVisible());
    ASSERT_FALSE(Form11->isVisible());
    const QStringList before = FirstChart.AspectList;
    // The cache key changes when a pixmap's content is replaced, so comparing keys tells whether a
    // table was redrawn, even if the new picture looked the same.
    const qint64 tableBefore = Form10->Image1->pixmap().cacheKey();
    const qint64 distancesBefore = Form11->Image1->pixmap().cacheKey();

    const QString path = QStringLiteral("Settings/Orbs/C.dat");
    QStringList lines = ReadTextLines(path);
    // Row 1 is the Moon, and all 22 of its columns get the highest orb allowed. WithOrbCell
    // returns the changed lines, so each result is fed into the next call.
    for (int column = 0; column < 22; ++column)
        lines = WithOrbCell(lines, 1, column, HighestOrbMinutes);
    // The file must be written before the notification, since it is the way the new orbs reach the
    // windows.
    WriteTextLines(path, lines);
    NotifySettingsApplied();

    // Widening orbs lets in more aspects and removes none, so the list has to grow.
    EXPECT_GT(FirstChart.AspectList.size(), before.size());
    EXPECT_NE(Form10->Image1->pixmap().cacheKey(), tableBefore);
    // The hidden distances table waits until it is shown.
    EXPECT_EQ(Form11->Image1->pixmap().cacheKey(), distancesBefore);
    CloseTableOfAspects();
    Stop(form);
}

} // namespace
