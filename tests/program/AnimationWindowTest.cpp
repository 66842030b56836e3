// The animation window in the whole program: opened from the Chart and
// Forecast menus, stepping and running a chart, Save Data, the progressed
// chart, the moving ring of a technique, the analysis, and closing back to
// the chart and the menus it started from. With ZORVANE_RENDER_DIR set the
// window and the page are kept there as pictures, per kind and language.
#include "calculation/Planets.h"
#include "forecasts/AnimationLogic.h"
#include "forecasts/Unit17Animation.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/SwetestLines.h"
#include "ProgramFixture.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseListView.h"
#include "records/Unit3Database.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class AnimationWindowTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram(QStringLiteral("English"), 0, QRect(0, 0, 1920, 1080));
    }
    void TearDown() override
    {
        if (Form17 != nullptr && Form17->isVisible())
            Form17->close();
        ProgramTest::TearDown();
    }

    QAction* Item(const char* name) const
    {
        return FindMenuBarItem(Form->menuBar(), QString::fromLatin1(name));
    }
    bool MenuEnabled(const char* name) const
    {
        if (QAction* item = Item(name))
            return item->isEnabled();
        for (QAction* top : Form->menuBar()->actions())
            if (top->menu() != nullptr && top->menu()->objectName() == QLatin1String(name))
                return top->isEnabled();
        ADD_FAILURE() << "no menu item " << name;
        return false;
    }
    void ShowRecord(const QString& record)
    {
        ChartKind = QLatin1Char('0');
        Form->ApplyUserDataString(record);
    }
    // The Chart menu's Animation item, as a user chooses it.
    void OpenFromChartMenu()
    {
        QAction* item = Item("MenuAnimation");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
        ASSERT_NE(Form17, nullptr);
        ASSERT_TRUE(Form17->isVisible());
    }
    static QString Universal(const QString& record) { return record.mid(15, 14); }
};

const QString ElectionRecord = QString(NatalRecord).replace(53, 1, QLatin1Char('I'));

TEST_F(AnimationWindowTest, ANatalChartStepsBothWaysAndClosingRestoresItAndTheMenus)
{
    ShowRecord(NatalRecord);
    const QString start = CurrentChartRecord;
    OpenFromChartMenu();
    for (const char* locked : {"MenuAnimation", "MenuInterpretation", "MenuSynastry", "MenuForecast", "MenuTables",
                               "MenuHelpAbout", "MenuPosition"})
        EXPECT_FALSE(MenuEnabled(locked)) << locked;
    EXPECT_EQ(Form17->GetStep(), 240);
    Form17->Button3->click();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101110400"));
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    // The step button comes back only with the tick that follows.
    EXPECT_FALSE(Form17->Button3->isEnabled());
    EXPECT_TRUE(Form17->SingleStepPending());
    Form17->Timer1Timer();
    EXPECT_TRUE(Form17->Button3->isEnabled());
    Form17->SpinEdit2->setValue(1);
    Form17->Button2->click();
    Form17->Timer1Timer();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101100000"));
    // A redraw after the main window's settings changed stays at the moment.
    Form->FormRefresh();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101100000"));
    Form17->Button10->click();
    EXPECT_FALSE(Form17->isVisible());
    EXPECT_EQ(CurrentChartRecord, start);
    for (const char* free : {"MenuAnimation", "MenuInterpretation", "MenuSynastry", "MenuForecast", "MenuTables",
                             "MenuHelpAbout", "MenuPosition"})
        EXPECT_TRUE(MenuEnabled(free)) << free;
}

TEST_F(AnimationWindowTest, ARunGoesOnUntilStopWhichMakesOneMoreStep)
{
    ShowRecord(NatalRecord);
    OpenFromChartMenu();
    Form17->TrackBar1->setValue(20);
    Form17->Button5->click();
    EXPECT_EQ(Form17->Running(), TForm17::RunDirection::Forward);
    EXPECT_EQ(Form17->TimerInterval(), 100);
    Form17->Timer1Timer();
    Form17->Timer1Timer();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101110800"));
    // The slider changes the pace, not the direction.
    Form17->TrackBar1->setValue(0);
    EXPECT_EQ(Form17->TimerInterval(), 900);
    EXPECT_EQ(Form17->Running(), TForm17::RunDirection::Forward);
    Form17->Button6->click();
    EXPECT_EQ(Form17->Running(), TForm17::RunDirection::None);
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101111200"));
    // Back, then Initial Time.
    Form17->Button4->click();
    Form17->Timer1Timer();
    Form17->Button6->click();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101110400"));
    Form17->Button1->click();
    EXPECT_EQ(Universal(CurrentChartRecord), QStringLiteral("19800101110000"));
    // A step of nothing refuses every step and run.
    Form17->SpinEdit3->setValue(0);
    for (QPushButton* button : {Form17->Button1, Form17->Button2, Form17->Button3, Form17->Button4, Form17->Button5})
        EXPECT_FALSE(button->isEnabled());
}

TEST_F(AnimationWindowTest, AFailingStepEndsTheRunBeforeItsMessage)
{
    ShowRecord(NatalRecord);
    OpenFromChartMenu();
    Form17->Button5->click();
    ASSERT_EQ(Form17->Running(), TForm17::RunDirection::Forward);
    const QString shown = CurrentChartRecord;
    CurrentChartRecord = QStringLiteral("not a chart record");
    EXPECT_THROW(Form17->Timer1Timer(), ZError);
    // The message of that step is shown with the run already over: the
    // ticks that follow while it is open step no more.
    EXPECT_EQ(Form17->Running(), TForm17::RunDirection::None);
    EXPECT_NO_THROW(Form17->Timer1Timer());
    CurrentChartRecord = shown;
}

TEST_F(AnimationWindowTest, SaveDataReplacesTheStartChartInTheDatabase)
{
    ShowRecord(NatalRecord);
    OpenFromChartMenu();
    {
        RecordedMessages messages;
        Form17->Button7->click();
        EXPECT_EQ(messages.texts().size(), 1); // not moved
    }
    Form17->Button3->click();
    Form17->Timer1Timer();
    const QString moved = CurrentChartRecord;
    {
        RecordedMessages messages; // the first button: Yes
        Form17->Button7->click();
        ASSERT_EQ(messages.texts().size(), 2); // the question and the confirmation
    }
    EXPECT_EQ(LoadChartDatabase(), (QStringList{moved, PartnerRecord}));
    // The moved chart is the new start: closing keeps it.
    Form17->close();
    EXPECT_EQ(CurrentChartRecord, moved);
}

TEST_F(AnimationWindowTest, TheProgressedChartFollowsTheMomentAndIsNeverProgressedTwice)
{
    SetEphemerisPath();
    ShowRecord(NatalRecord);
    ASSERT_TRUE(PageLinks.openAnimation);
    PageLinks.openAnimation(QLatin1Char('G'));
    ASSERT_TRUE(Form17->isVisible());
    EXPECT_EQ(ChartKind, QLatin1Char('G'));
    EXPECT_EQ(Form17->GetStep(), 86400);
    // One Julian year after the birth: the chart of the next day.
    Form17->SetMoment(AddSecondsArray({1980, 1, 1, 11, 0, 0}, 31557600));
    EXPECT_EQ(FirstChart.ChartUtcStamp, QStringLiteral("19800102110000"));
    const QStringList sun = Swetest({QStringLiteral("-b2.1.1980"), QStringLiteral("-ut11:00:00"), QStringLiteral("-p0"),
                                     QStringLiteral("-fl"), QStringLiteral("-head"), QStringLiteral("-eswe"),
                                     QStringLiteral("-edir/usr/share/libswe/ephe")});
    ASSERT_FALSE(sun.isEmpty());
    EXPECT_LT(AngleDistance(FirstChart.PointLongitudes.at(1) - sun.at(0).trimmed().toDouble()), 0.005);
    const std::vector<double> once = FirstChart.PointLongitudes;
    // The main window's refresh and the window's own redraw show the same chart.
    Form->FormRefresh();
    EXPECT_EQ(FirstChart.ChartUtcStamp, QStringLiteral("19800102110000"));
    Form17->Redisplay();
    EXPECT_EQ(FirstChart.PointLongitudes, once);
    // Regressed: the day before the birth.
    Form17->close();
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
    PageLinks.openAnimation(QLatin1Char('J'));
    Form17->SetMoment(AddSecondsArray({1980, 1, 1, 11, 0, 0}, 31557600));
    EXPECT_EQ(ChartKind, QLatin1Char('J'));
    EXPECT_EQ(FirstChart.ChartUtcStamp, QStringLiteral("19791231110000"));
    Form17->close();
    EXPECT_EQ(CurrentChartRecord, NatalRecord);
}

TEST_F(AnimationWindowTest, AGChartOpenedAgainGoesOnFromItsBirth)
{
    ShowRecord(NatalRecord);
    PageLinks.openAnimation(QLatin1Char('G'));
    Form17->SetMoment(AddSecondsArray({1980, 1, 1, 11, 0, 0}, 31557600));
    const QString progressed = CurrentChartRecord;
    const std::vector<double> once = FirstChart.PointLongitudes;
    // The progressed chart shown again, and the animation opened on it.
    Form17->hide();
    Form->UnlockMenusAfterAnimation();
    Form->ApplyUserDataString(progressed);
    OpenFromChartMenu();
    EXPECT_EQ(CurrentChartRecord, progressed);
    EXPECT_EQ(FirstChart.PointLongitudes, once);
}

TEST_F(AnimationWindowTest, ATransitChartMovesItsRingAndListsItsObjects)
{
    ShowRecord(NatalRecord);
    Form->OpenTechniqueChart(NatalRecord, QLatin1Char('T'), {2026, 3, 1, 12, 0, 0});
    OpenFromChartMenu();
    EXPECT_TRUE(Form17->Panel5->isVisible());
    EXPECT_TRUE(Form17->Panel6->isVisible());
    EXPECT_FALSE(Form17->RichEdit1->isVisible());
    EXPECT_EQ(Form17->GetStep(), 86400);
    // Only the Sun is on the ring; every object's position is listed.
    EXPECT_EQ(SecondChart.WheelPointList.count(QLatin1Char('$')), 0);
    EXPECT_TRUE(SecondChart.WheelPointList.endsWith(QStringLiteral("01")));
    for (int k = 0; k < 15; ++k)
        EXPECT_FALSE(Form17->PositionPanels.at(k)->text().isEmpty()) << k;
    // A click on the Moon's position puts it on the ring too; a declination does nothing.
    Form17->PanelClick(1);
    EXPECT_TRUE(Form17->ObjectBoxes.at(1)->isChecked());
    EXPECT_EQ(SecondChart.WheelPointList.count(QLatin1Char('$')), 1);
    Form17->PanelClick(16);
    EXPECT_TRUE(Form17->ObjectBoxes.at(1)->isChecked());
    // The date dialog's moment, then a step of one day.
    Form17->SetMoment({2026, 3, 1, 12, 0, 0});
    EXPECT_EQ(SecondChart.ChartUtcStamp, QStringLiteral("20260301120000"));
    Form17->Button3->click();
    EXPECT_EQ(SecondChart.ChartUtcStamp, QStringLiteral("20260302120000"));
    EXPECT_EQ(Form17->Label8->text(), QStringLiteral("12:00:00 GMT"));
    Form17->close();
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
}

TEST_F(AnimationWindowTest, TheAnalysisOfAnElectionAndOfABirthChart)
{
    ShowRecord(ElectionRecord);
    OpenFromChartMenu();
    EXPECT_TRUE(Form17->CheckBox2->isVisible());
    EXPECT_FALSE(Form17->RichEdit1->isVisible());
    Form17->CheckBox1->click();
    EXPECT_TRUE(Form17->RichEdit1->isVisible());
    EXPECT_FALSE(Form17->AnimationRuleLines.isEmpty());
    Form17->Button3->click();
    Form17->Timer1Timer();
    Form17->close();

    ShowRecord(NatalRecord);
    OpenFromChartMenu();
    EXPECT_FALSE(Form17->CheckBox2->isVisible());
    Form17->CheckBox1->click();
    const QString scratch = ReportFolder + QStringLiteral("Animation/Predisposition.txt");
    EXPECT_TRUE(QFile::exists(scratch));
    EXPECT_FALSE(Form17->RichEdit1->toPlainText().trimmed().isEmpty());
    // An edit of the scratch copy counts at the next Refresh, and goes with the window.
    WriteTextLines(scratch, {QStringLiteral("[1]"), QStringLiteral("$Only this title"), QStringLiteral("[0]")});
    Form17->MenuRefreshClick();
    EXPECT_TRUE(Form17->RichEdit1->toPlainText().startsWith(QStringLiteral("Only this title\n")));
    Form17->close();
    EXPECT_FALSE(QFile::exists(scratch));
}

// The Forecast menu's progressed chart and transits, as a user picks the
// person: the animation window opens on the technique chart.
TEST_F(AnimationWindowTest, TheForecastMenuOpensTheAnimationOfThePersonPicked)
{
    ShowRecord(NatalRecord);
    struct Case {
        const char* item;
        char kind;
        bool objects;
    };
    for (const Case c : {Case{"MenuForecastProgressedChart", 'G', false}, Case{"MenuForecastTransits", 'T', true}}) {
        QAction* item = Item(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        ASSERT_TRUE(item->isEnabled()) << c.item;
        item->trigger();
        ASSERT_NE(Form3, nullptr);
        ASSERT_TRUE(Form3->isVisible()) << c.item;
        Form3->ListBox1->setCurrentRow(0);
        emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(0, 0));
        EXPECT_EQ(ChartKind, QLatin1Char(c.kind)) << c.item;
        ASSERT_NE(Form17, nullptr);
        EXPECT_TRUE(Form17->isVisible()) << c.item;
        EXPECT_EQ(Form17->Kind(), QLatin1Char(c.kind));
        EXPECT_EQ(Form17->Panel5->isVisible(), c.objects) << c.item;
        EXPECT_TRUE(Form17->Panel6->isVisible()) << c.item;
        Form17->close();
        EXPECT_EQ(ChartKind, QLatin1Char('N')) << c.item;
    }
}

// The window of kinds N, I, T and G in each language, with the page.
class AnimationRenderTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AnimationRenderTest, TheWindowSpeaksTheLanguageForEveryKind)
{
    const QString language = QString::fromLatin1(GetParam());
    StartProgram(language, 0, QRect(0, 0, 1920, 1080));
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    for (const char kind : {'N', 'I', 'T', 'G'}) {
        ChartKind = QLatin1Char('0');
        if (kind == 'I')
            Form->ApplyUserDataString(ElectionRecord);
        else
            Form->ApplyUserDataString(NatalRecord);
        if (kind == 'T')
            Form->OpenTechniqueChart(NatalRecord, QLatin1Char('T'), {2026, 3, 1, 12, 0, 0});
        PageLinks.openAnimation(kind == 'G' ? QLatin1Char('G') : ChartKind);
        ASSERT_TRUE(Form17->isVisible());
        if (kind == 'T') {
            Form17->PanelClick(1);
            Form17->PanelClick(6);
        }
        if (kind == 'I' || kind == 'N')
            Form17->CheckBox1->click();
        Form17->Button3->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(Form17->windowTitle().isEmpty());
        EXPECT_FALSE(Form17->Button6->text().isEmpty());
        if (language != QLatin1String("English"))
            EXPECT_TRUE(Form17->Button6->text().contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
                << kind;
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            const QString name = QStringLiteral("animation-%1-%2").arg(QLatin1Char(kind)).arg(language);
            Form17->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
            Form->grab().save(QDir(folder).filePath(name + QStringLiteral("-page.png")));
        }
        Form17->close();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AnimationRenderTest, ::testing::Values("English", "Russian", "Ukrainian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
