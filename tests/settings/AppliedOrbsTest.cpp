// An Apply in the real orb window reaches the main window's chart and the
// open table of aspects, through one notification.
#include "calculation/OrbEdits.h"
#include "foundation/SettingsApplied.h"
#include "mainwindow/UserFolder.h"
#include "settings/OrbGrid.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit13OrbSettings.h"
#include "support/MessageHooks.h"
#include "tables/TableOpening.h"
#include "tables/Unit10Aspects.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Drives the orb window through its own handlers instead of mouse events. The Moon's row is raised
// to the highest orb and applied for ChartKind, then the chart's aspect list and the table's
// picture are compared with what was captured beforehand. Start and the opened table must
// therefore come before those captures, and the listener must be subscribed before the Apply.
class AppliedOrbsTest : public UserFolderTest {};

TEST_F(AppliedOrbsTest, AWiderMoonOrbReachesTheChartAndTheOpenTableOfAspectsOnce)
{
    auto form = Start();
    OpenTableOfAspects();
    ASSERT_NE(Form10, nullptr);
    const QStringList before = FirstChart.AspectList;
    const qint64 tableBefore = Form10->Image1->pixmap().cacheKey();
    QObject listener;
    int notifications = 0;
    SubscribeSettingsApplied(&listener, [&notifications] { ++notifications; });

    TForm13 window;
    window.Kinds->LoadKind(ChartKind);
    constexpr int moonRow = 2;
    for (int column = 1; column <= OrbColumnCount; ++column) {
        window.StringGrid1->SelectCell(moonRow, column);
        window.StringGrid1DblClick();
        window.ComboBox1->setCurrentIndex(window.ComboBox1->count() - 1);
        window.Button1Click();
    }
    // Grid rows and columns start with a heading, while OrbCellContent counts from 0, so moonRow 2
    // is orb row 1. The check also confirms that the last combo item is the highest orb.
    ASSERT_EQ(OrbCellContent(window.OrbSettingsLines, moonRow - 1, 0), OrbCellText(HighestOrbMinutes));
    RecordedMessages messages;
    window.Button4Click();

    EXPECT_EQ(notifications, 1);
    EXPECT_GT(FirstChart.AspectList.size(), before.size());
    EXPECT_NE(Form10->Image1->pixmap().cacheKey(), tableBefore);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains("saved")) << messages.texts().first().toStdString();
    CloseTableOfAspects();
    Stop(form);
}

} // namespace
