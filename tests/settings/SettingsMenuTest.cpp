// The Chart and Aspects menus' settings items and the table of aspects' F5 open the
// settings windows on the kind of the chart shown; the forecast date
// dialog's Aspect Orbs opens the orbs of the transits.
#include "forecasts/ForecastStart.h"
#include "forecasts/Unit26DateTime.h"
#include "mainwindow/PageLinks.h"
#include "records/ChartRecord.h"
#include "settings/SettingsWindowsLink.h"
#include "mainwindow/UserFolder.h"
#include "tables/TableOpening.h"
#include "tables/Unit10Aspects.h"

#include <QAction>
#include <QShortcut>
#include <QTest>

namespace {

class SettingsMenuTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        PageLinks = {};
        ForecastLinks = {};
        UserFolderTest::TearDown();
    }
    QString Opened;
};

TEST_F(SettingsMenuTest, ChartSettingsAndAspectOrbsOpenTheShownKind)
{
    PageLinks.openChartSettings = [this](QChar kind) { Opened += QStringLiteral("chart ") + kind + QLatin1Char(';'); };
    PageLinks.openOrbSettings = [this](QChar kind) { Opened += QStringLiteral("orbs ") + kind + QLatin1Char(';'); };
    auto form = Start();
    QAction* chart = form->ChartMenuItems.value("MenuChartSettings");
    QAction* orbs = form->ChartMenuItems.value("MenuAspectOrbs");
    ASSERT_TRUE(chart->isEnabled());
    ASSERT_TRUE(orbs->isEnabled());
    EXPECT_EQ(chart->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_EQ(orbs->shortcut(), QKeySequence(Qt::Key_F5));
    chart->trigger();
    orbs->trigger();
    // The Aspects menu's own orb item, and F5 on the page: one window each,
    // the key not lost between the two items that show it.
    QAction* aspectsOrbs = form->ChartMenuItems.value("MenuAspectOrbSettings");
    ASSERT_NE(aspectsOrbs, nullptr);
    ASSERT_TRUE(aspectsOrbs->isEnabled());
    EXPECT_EQ(aspectsOrbs->shortcut(), QKeySequence(Qt::Key_F5));
    aspectsOrbs->trigger();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F5);
    OpenTableOfAspects();
    ASSERT_NE(Form10, nullptr);
    QShortcut* tableKey = nullptr;
    for (QShortcut* shortcut : Form10->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(Qt::Key_F5))
            tableKey = shortcut;
    }
    ASSERT_NE(tableKey, nullptr);
    emit tableKey->activated();
    EXPECT_EQ(Opened, "chart C;orbs C;orbs C;orbs C;orbs C;");
    CloseTableOfAspects();
    Stop(form);
}

TEST_F(SettingsMenuTest, TheForecastDialogsAspectOrbsOpenTheTransitOrbs)
{
    ConnectSettingsWindows();
    ASSERT_TRUE(ForecastLinks.openTransitOrbs);
    PageLinks.openOrbSettings = [this](QChar kind) { Opened += QStringLiteral("orbs ") + kind + QLatin1Char(';'); };
    TForm26 dialog;
    const QString anna = MakeChartRecord(QStringLiteral("19850707120000"), QLatin1Char('L'), QStringLiteral("19850707120000"),
                                         QStringLiteral("Anna"), QLatin1Char('F'), QStringLiteral("51N30000W07gb01Test"));
    dialog.Prepare(ForecastPurpose::Monthly, anna, {2026, 3, 16, 0, 0, 0});
    dialog.Button7Click();
    EXPECT_EQ(Opened, "orbs T;");
}

} // namespace
