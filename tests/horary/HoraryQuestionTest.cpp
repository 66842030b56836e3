// The horary question: its lists and house arithmetic, the question window
// and its hand-over to the judgement window, on a real horary chart in every
// language.
#include "calculation/ChartPipeline.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "horary/FindingSummary.h"
#include "horary/HoraryQuestion.h"
#include "interpretation/MeaningTexts.h"
#include "horary/Unit23HoraryQuestion.h"
#include "horary/Unit24HoraryInterpretation.h"
#include "support/MessageHooks.h"
#include "support/ShippedLanguages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {


// Each row pairs one list line with what ParseTopicLine must make of it. A house from 1 to 12 in
// square brackets makes an entry, an "@" right after the bracket marks the house as absolute, and
// blanks around the parts are dropped. Other lines must give no entry.
TEST(HoraryQuestionLists, EntriesAreParsedOneWay)
{
    struct Case {
        QString Line;
        // Empty means that the line must be refused; Absolute and Text are then not looked at.
        std::optional<int> House;
        bool Absolute = false;
        QString Text;
    };
    const std::vector<Case> cases = {
        {"[03] Will the news come?", 3, false, "Will the news come?"},
        {"[07]@The spouse", 7, true, "The spouse"},
        {"  [12] indented", 12, false, "indented"},
        // A house that is no number is no entry: shown and used alike, never.
        {"[xx] no house", std::nullopt, false, ""},
        {"[13] beyond the twelfth", std::nullopt, false, ""},
        {"[00] no house", std::nullopt, false, ""},
        {"A comment line", std::nullopt, false, ""},
        {"", std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        const auto entry = ParseTopicLine(c.Line);
        // The assertion ends the test when the two sides differ, so past the check on entry below
        // both optionals hold a value and may be dereferenced.
        ASSERT_EQ(entry.has_value(), c.House.has_value()) << c.Line.toStdString();
        if (!entry)
            continue;
        EXPECT_EQ(entry->House, *c.House) << c.Line.toStdString();
        EXPECT_EQ(entry->Absolute, c.Absolute) << c.Line.toStdString();
        EXPECT_EQ(entry->Text, c.Text) << c.Line.toStdString();
    }
}

// Houses are counted inclusively and wrap after the twelfth: the 3rd from the 11th runs 11, 12, 1
// and gives 1. The 10th from the 7th is 7 + 10 - 1 = 16, less 12, so 4.
TEST(HoraryQuestionLists, HousesCountFromEachOther)
{
    EXPECT_EQ(DerivativeHouse(1, 3), 3);
    EXPECT_EQ(DerivativeHouse(11, 3), 1);
    EXPECT_EQ(DerivativeHouse(7, 10), 4); // the partner's mother
    const TopicEntry spouse{7, true, "spouse"};
    const TopicEntry brother{3, false, "brother"};
    // An absolute person ignores the house reached so far, so the spouse is the 7th even when
    // counted from the 5th.
    EXPECT_EQ(PersonHouse(5, spouse), 7);
    // A relative person counts from the house of the one before: the 3rd from the spouse's 7th is
    // 7 + 3 - 1 = 9.
    EXPECT_EQ(PersonHouse(PersonHouse(5, spouse), brother), 9);
}

// A translated list must keep the entries of the English one in the same order with the same
// houses, so that a row number means the same topic in each language. Texts are free to differ but
// may not be empty.
TEST(HoraryQuestionLists, EveryLanguageShipsItsLists)
{
    struct List {
        QString File;
        // Inclusive bounds for the number of entries, loose enough to let a list grow a little.
        int Least, Most;
    };
    for (const List& list : {List{HoraryTopicFile, 40, 80}, List{FindingTopicFile, 20, 40}, List{HoraryPersonFile, 15, 40}}) {
        // Filled when the loop reaches English, so English has to come first in ShippedLanguages;
        // a language before it would be compared with an empty vector.
        std::vector<int> englishHouses;
        for (const QString& language : ShippedLanguages) {
            const QStringList lines = ReadTextLines(ShippedLanguagesFolder + language + "/Report/" + list.File);
            int bracketed = 0;
            for (const QString& line : lines)
                bracketed += line.trimmed().startsWith(QLatin1Char('['));
            // Lines that do not parse are dropped here without notice. Comparing the count with
            // that of the lines opening with a bracket exposes a translated entry whose house was
            // mistyped.
            const std::vector<TopicEntry> entries = TopicEntries(lines);
            EXPECT_EQ(static_cast<int>(entries.size()), bracketed) << language.toStdString() << list.File.toStdString();
            EXPECT_GE(static_cast<int>(entries.size()), list.Least) << list.File.toStdString();
            EXPECT_LE(static_cast<int>(entries.size()), list.Most) << list.File.toStdString();
            std::vector<int> houses;
            for (const TopicEntry& entry : entries) {
                // An absolute house is stored as a negative number so that one comparison covers
                // both house and flag: "[07]@" gives -7 and "[07]" gives 7.
                houses.push_back(entry.House * (entry.Absolute ? -1 : 1));
                EXPECT_FALSE(entry.Text.isEmpty());
            }
            if (language == QStringLiteral("English"))
                englishHouses = houses;
            EXPECT_EQ(houses, englishHouses) << language.toStdString() << ' ' << list.File.toStdString();
        }
    }
}

// Cusp h at 15 + 30 (h - 1): Aries rising, Taurus on the 2nd ... Pisces on the 12th.
ChartState HousesChart()
{
    ChartState chart;
    // The cusps lie in the middle of the signs, so dividing a longitude by 30 is not at the mercy
    // of rounding: house 4 starts at 105 degrees, which is sign 3 counted from 0.
    for (int house = 1; house <= 12; ++house)
        chart.HouseCusps[house] = 15.0 + 30 * (house - 1);
    // BodyHouses is indexed by body number from 1, while the significator boxes count their items
    // from 0; the Moon is body 2 here and item 1 there.
    chart.BodyHouses[2] = 1;  // the Moon
    chart.BodyHouses[7] = 1;  // Saturn
    chart.BodyHouses[20] = 1; // the Part of Fortune, no significator
    chart.BodyHouses[23] = 4;
    return chart;
}

// Two lookups on the same chart: the box item of a house's ruler, and the names of the points
// standing in a house. The first goes from cusp to sign to ruler and then one down to the item.
TEST(HoraryQuestionLists, SignificatorAndPointsOfAHouse)
{
    const ChartState chart = HousesChart();
    // One ruler for each sign from Aries on, as body numbers from 1. Cusp 1 at 15 degrees is in
    // sign 0, whose ruler 5 is item 4; cusp 4 at 105 degrees is in sign 3, whose ruler 2 is item
    // 1.
    const SignTable rulers = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    EXPECT_EQ(SignificatorItemOfHouse(chart, rulers, 1), 4);  // Mars, the 5th item
    EXPECT_EQ(SignificatorItemOfHouse(chart, rulers, 4), 1);  // the Moon
    SignTable odd = rulers;
    odd[0] = 20; // a ruler the boxes do not offer
    EXPECT_EQ(SignificatorItemOfHouse(chart, odd, 1), std::nullopt);
    // Zero would turn into item -1 if it were merely reduced by one, so it has to give no item as
    // well.
    odd[0] = 0;
    EXPECT_EQ(SignificatorItemOfHouse(chart, odd, 1), std::nullopt);
    // The leading separator makes names[0] empty, so that the names can be looked up by body
    // number: names[2] is the Moon and names[23] is "Pr".
    const QStringList names = QStringLiteral("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@N@S@Ch@Ce@Pa@Ju@Ve@Li@ML@PF@Vx@AV@Pr@Se")
                                  .split(QLatin1Char('@'));
    const QString narrow(QChar(0x202F));
    // With all flags on, the Part of Fortune still has to be left out although it stands in house
    // 1. Each name is preceded by a narrow no-break space and followed by a plain one.
    EXPECT_EQ(PointsInHouseText(chart, QString(25, QLatin1Char('1')), names, 1),
              narrow + "Moon " + narrow + "Saturn ");
    QString withoutSaturn(25, QLatin1Char('1'));
    // The flags are counted from 0 and the bodies from 1, so position 6 switches off body 7,
    // Saturn.
    withoutSaturn[6] = QLatin1Char('0');
    EXPECT_EQ(PointsInHouseText(chart, withoutSaturn, names, 1), narrow + "Moon ");
    EXPECT_EQ(PointsInHouseText(chart, QString(25, QLatin1Char('1')), names, 4), narrow + "Pr ");
    EXPECT_TRUE(PointsInHouseText(chart, QString(25, QLatin1Char('1')), names, 5).isEmpty());
}

// A real horary question: London, 15 March 2025, 9:12 UT, minutes before the
// Moon's opposition to Venus.
HoraryQuestionChart LondonQuestion()
{
    // SettingsFolder is global. It points to the source tree just while the settings are read and
    // is put back before the chart is calculated, so that other tests find it as it was.
    const QString saved = SettingsFolder;
    SettingsFolder = SourceTreeDataFolder() + QStringLiteral("/Settings/");
    const ChartSettingsValues settings = LoadChartSettingsValue(QLatin1Char('H'));
    const OrbSettingsValues orbs = LoadOrbSettingsValue(QLatin1Char('H'));
    HoraryQuestionChart question;
    question.Horary = ReadHorarySettings(SettingsFolder + QStringLiteral("Default/Horary.dat"));
    SettingsFolder = saved;
    // The ephemeris path has to be set before CalculateChart, which takes the planets' positions
    // from there.
    SetEphemerisPath();
    // A reference into question, so that what CalculateChart fills in below is already part of the
    // returned value.
    ChartState& chart = question.Chart;
    const TimeArray utc = {2025, 3, 15, 9, 12, 0};
    chart.TimeBasis = QLatin1Char('G');
    // The UTC stamp and the chart's own time come from the same array, so no zone offset lies
    // between them and the judgement can be checked against 9:12 UT.
    chart.ChartUtcStamp = ArrayToTimestamp(utc);
    chart.ChartTime = utc;
    // Latitude comes first, then longitude with west as negative.
    chart.GeoPosition = {51.51, -0.13};
    chart.ChartGender = QLatin1Char('F');
    ChartRequest request;
    request.Kind = QLatin1Char('H');
    request.HouseSystem = settings.HouseSystem;
    CalculateChart(chart, request, settings, orbs);
    // The view is built from the calculated chart, so this has to follow CalculateChart.
    question.View = ChartView(chart, settings);
    question.Rulers = settings.Rulers;
    question.StarOrb1 = orbs.Star1;
    question.StarOrb2 = orbs.Star2;
    return question;
}

// Gives a line of the judgement's strings by its number in the file, counted from 1, so that a
// test can look for a text without spelling it out in each language.
QString SectionLine(const QString& language, int line)
{
    const QString file = ShippedLanguagesFolder + language + QStringLiteral("/Strings/HoraryInterpretation.txt");
    // value() gives an empty string for a line beyond the end of the file instead of stopping the
    // program.
    return ReadTextLines(file).value(line - 1);
}

// Base for tests that open the windows. The report folder, language folder and language name are
// globals which the windows read, so each test starts in English and leaves the globals as it
// found them.
class HoraryQuestionWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = {ReportFolder, LanguageFolder, LanguageName};
        UseLanguage(QStringLiteral("English"));
    }
    void TearDown() override
    {
        // The English strings are loaded again first, because a test may have ended in another
        // language. UseLanguage also overwrites the three globals, so they can be restored only
        // after it.
        UseLanguage(QStringLiteral("English"));
        ReportFolder = Saved[0];
        LanguageFolder = Saved[1];
        LanguageName = Saved[2];
    }
    // Switches the folders and the main strings together. A window picks up its lists and texts
    // from these, so call it before creating the window.
    static void UseLanguage(const QString& language)
    {
        LanguageName = language;
        LanguageFolder = ShippedLanguagesFolder + language + QLatin1Char('/');
        ReportFolder = ShippedLanguagesFolder + language + QStringLiteral("/Report/");
        LoadLanguageStrings(language, QStringLiteral("Main"));
    }
    // Report folder, language folder and language name, in that order; TearDown reads them back by
    // position.
    QStringList Saved;
};

// Lists made up of comments alone yield no rows. The window must then cope with having no current
// row, and the quesited's house stays equal to the querent's.
TEST_F(HoraryQuestionWindow, AnEmptyListLeavesTheQuesitedWithTheQuerent)
{
    QTemporaryDir dir;
    // The folder is exchanged before StartQuestion, which fills the topic list from it.
    ReportFolder = dir.path() + QStringLiteral("/");
    WriteTextLines(ReportFolder + HoraryTopicFile, {"Only a comment."});
    WriteTextLines(ReportFolder + HoraryPersonFile, {"Only a comment."});
    TForm23 window;
    window.StartQuestion(LondonQuestion(), QLatin1Char('H'), QString(25, QLatin1Char('1')));
    EXPECT_EQ(window.ListBox1->count(), 0);
    window.CheckBox1->click();
    EXPECT_EQ(window.ListBox2->count(), 0);
    // Both handlers are called directly with no row selected, the case in which an unchecked row
    // would be -1.
    window.ListBox2DblClick();
    window.ListBox1Click();
    EXPECT_EQ(window.Edit4->text(), window.Edit3->text());
}

// Follows one topic through the window: choosing it sets the quesited's house and significator,
// choosing a person moves both houses, and unticking the box returns to the querent.
TEST_F(HoraryQuestionWindow, TopicAndThirdPersonSetTheHouses)
{
    const HoraryQuestionChart question = LondonQuestion();
    TForm23 window;
    window.StartQuestion(question, QLatin1Char('H'), QString(25, QLatin1Char('1')));
    ASSERT_GT(window.ListBox1->count(), 40);
    // The topic's house counts from the querent's.
    int marriage = -1;
    for (int row = 0; row < window.ListBox1->count(); ++row)
        if (window.ListBox1->item(row)->text().endsWith(QStringLiteral("Will we marry?")))
            marriage = row;
    ASSERT_GE(marriage, 0);
    window.ListBox1->setCurrentRow(marriage);
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("1"));
    EXPECT_EQ(window.Edit4->text(), QStringLiteral("7"));
    // The significator is the ruler of the cusp's sign.
    const int sign7 = static_cast<int>(question.Chart.HouseCusps[7] / 30);
    // The box keeps the body number as its item data, so it can be compared with the ruler table
    // directly, without the shift by one that its index needs.
    EXPECT_EQ(window.ComboBox2->currentData().toInt(), question.Rulers[0][sign7]);
    // About the mother (10th): the marriage becomes the 4th house.
    window.CheckBox1->click();
    ASSERT_TRUE(window.ListBox2->isEnabled());
    for (int row = 0; row < window.ListBox2->count(); ++row)
        if (window.ListBox2->item(row)->text().endsWith(QStringLiteral("The mother")))
            window.ListBox2->setCurrentRow(row);
    window.ListBox2DblClick();
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("10"));
    // The 7th counted from the mother's 10th: 10 + 7 - 1 = 16, less 12, is 4.
    EXPECT_EQ(window.Edit4->text(), QStringLiteral("4"));
    EXPECT_TRUE(window.Header().Querent.startsWith(QStringLiteral("The mother")));
    // Unticking goes back to the querent.
    window.CheckBox1->click();
    EXPECT_EQ(window.Edit3->text(), QStringLiteral("1"));
    EXPECT_EQ(window.ListBox2->count(), 0);
    EXPECT_EQ(window.Header().Querent, QStringLiteral("The querent"));
}

// The button has to pass on what the window shows and then close it. OpenJudgement is replaced by
// a lambda that keeps the header, so no judgement window opens.
TEST_F(HoraryQuestionWindow, ContinueHandsTheQuestionToTheJudgement)
{
    const HoraryQuestionChart question = LondonQuestion();
    TForm23 window;
    std::optional<HoraryQuestionHeader> handed;
    window.OpenJudgement = [&](const HoraryQuestionHeader& header) { handed = header; };
    window.StartQuestion(question, QLatin1Char('H'), QString(25, QLatin1Char('1')));
    window.ListBox1->setCurrentRow(2);
    // The window is shown first, otherwise the check at the end that it is no longer visible would
    // prove nothing.
    window.show();
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    // Waiting runs the event loop, so a hand-over that comes after the click has returned is still
    // seen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return handed.has_value(); }));
    ASSERT_TRUE(handed.has_value());
    EXPECT_EQ(handed->Significator2, window.ComboBox2->currentIndex());
    EXPECT_EQ(handed->Topic, window.Header().Topic);
    EXPECT_FALSE(window.isVisible());
}

// Runs the way from question to judgement in each language and saves pictures of the windows for
// viewing by eye. The checks cover texts that must be filled in and the time at which the aspect
// perfects.
TEST_F(HoraryQuestionWindow, TheJudgementOfARealQuestionInEveryLanguage)
{
    const HoraryQuestionChart question = LondonQuestion();
    QDir().mkpath(QStringLiteral("/tmp/zorvane-horary"));
    for (const QString& language : ShippedLanguages) {
        UseLanguage(language);
        TForm23 ask;
        ask.StartQuestion(question, QLatin1Char('H'), QString(25, QLatin1Char('1')));
        // The topic is chosen by row because its text differs from language to language. It comes
        // before the two boxes are set, since choosing a topic sets the significators anew and
        // would undo them.
        ask.ListBox1->setCurrentRow(23); // "Will we marry?"
        // The Moon for the querent, Venus for the beloved.
        ask.ComboBox1->setCurrentIndex(1);
        ask.ComboBox2->setCurrentIndex(3);
        ask.show();
        ask.adjustSize();
        ask.grab().save(QStringLiteral("/tmp/zorvane-horary/HoraryQuestion-%1.png").arg(language));
        {
            // About the spouse's brother, with the person list's menu open.
            TForm23 third;
            third.StartQuestion(question, QLatin1Char('H'), QString(25, QLatin1Char('1')));
            third.show();
            third.CheckBox1->click();
            // The two rows are applied one after the other, so the second person is counted from
            // the first.
            for (const int row : {5, 11}) {
                third.ListBox2->setCurrentRow(row);
                third.ListBox2DblClick();
            }
            third.adjustSize();
            third.grab().save(QStringLiteral("/tmp/zorvane-horary/HoraryQuestionThird-%1.png").arg(language));
            // popup() returns at once, whereas exec() would wait for a choice and hold up the
            // test.
            third.PopupMenu2->popup(third.mapToGlobal(QPoint(300, 100)));
            for (const QAction* item : third.PopupMenu2->actions())
                EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty()) << language.toStdString();
            third.PopupMenu2->grab().save(QStringLiteral("/tmp/zorvane-horary/HoraryQuestionMenu-%1.png").arg(language));
            third.PopupMenu2->close();
        }
        TForm24 judge;
        HoraryQuestionHeader header = ask.Header();
        judge.SetQuestion(question, header);
        judge.show();
        judge.adjustSize();
        // The text is kept so that it can be compared again after the modes have been switched.
        const QString yes = judge.RichEdit3->toPlainText(), no = judge.RichEdit4->toPlainText();
        // The opposition perfects minutes after the question (swetest: 9:23 UT).
        EXPECT_TRUE(yes.contains(SectionLine(language, 11))) << language.toStdString() << yes.toStdString();
        // The question is asked at 9:12 and the aspect is exact eleven minutes later, which the
        // text has to give as a clock time.
        EXPECT_TRUE(yes.contains(QStringLiteral("09:23 GMT"))) << yes.toStdString();
        EXPECT_FALSE(yes.endsWith(QChar(QChar::Nbsp)));
        for (const QPushButton* button : judge.findChildren<QPushButton*>())
            EXPECT_FALSE(button->text().isEmpty()) << language.toStdString();
        judge.grab().save(QStringLiteral("/tmp/zorvane-horary/HoraryJudgement-%1.png").arg(language));
        // Each mode judges again.
        judge.RadioButton3->click();
        judge.RadioButton1->click();
        // Going to another mode and back must give the same text, which shows that the pane is
        // rebuilt and not added to.
        EXPECT_EQ(judge.RichEdit3->toPlainText(), yes);
    }
}

// The same road for a question of kind D: the window hands its header to OpenFindingSummary, the
// header is turned into a FindingQuestion, and the resulting HTML is read back through a text
// browser.
TEST_F(HoraryQuestionWindow, TheFindingSummaryOfARealQuestionInEveryLanguage)
{
    const HoraryQuestionChart question = LondonQuestion();
    QDir().mkpath(QStringLiteral("/tmp/zorvane-horary"));
    for (const QString& language : ShippedLanguages) {
        UseLanguage(language);
        TForm23 ask;
        // Declared inside the loop, so that a header left from the previous language cannot pass
        // for this one.
        std::optional<HoraryQuestionHeader> handed;
        ask.OpenFindingSummary = [&](const HoraryQuestionHeader& header) { handed = header; };
        ask.StartQuestion(question, QLatin1Char('D'), QString(25, QLatin1Char('1')));
        ASSERT_GE(ask.ListBox1->count(), 20);
        EXPECT_EQ(ask.Edit4->text(), QStringLiteral("2")); // money: the owner's 2nd
        ask.Button1->click();
        // Nothing is waited for here, so the hand-over must happen within the click itself.
        ASSERT_TRUE(handed.has_value());
        FindingQuestion finding;
        finding.QuerentHouse = handed->QuerentHouse;
        finding.QuesitedHouse = handed->QuesitedHouse;
        // The header holds box indexes counted from 0, while the places in
        // HorarySignificatorPoints are one higher: index 1 is looked up at place 2.
        finding.Querent = HorarySignificatorPoints.at(handed->Significator1 + 1);
        finding.Quesited = HorarySignificatorPoints.at(handed->Significator2 + 1);
        finding.QuerentName = handed->QuerentName;
        finding.QuesitedName = handed->QuesitedName;
        finding.QuerentPoints = handed->QuerentPoints;
        finding.QuesitedPoints = handed->QuesitedPoints;
        FindingTexts texts;
        texts.Summary = ReadTextLines(ShippedLanguagesFolder + language + "/Strings/HoraryQuestion.txt").mid(20);
        texts.None = MainText180;
        texts.PointNames = PointNames;
        texts.CuspNames = CuspNames;
        texts.SignNames = MainList94;
        texts.PointNameForms = PointNames;
        // One fixed colour for each aspect is enough, because the checks read the plain text.
        texts.AspectColour = [](int) { return QStringLiteral("#006000"); };
        const QString html = FindingSummaryHtml(question.Chart, question.Rulers[0], QString(25, QLatin1Char('1')),
                                                finding, texts);
        QTextBrowser view;
        // Going through the browser checks the text as a reader gets it, with tags and entities
        // already resolved.
        view.setHtml(html);
        view.resize(610, 1000);
        view.show();
        const QString text = view.toPlainText();
        EXPECT_TRUE(text.contains(texts.Summary.value(0).trimmed())) << language.toStdString();
        EXPECT_TRUE(text.contains(texts.Summary.value(21).trimmed())) << language.toStdString();
        view.grab().save(QStringLiteral("/tmp/zorvane-horary/FindingSummary-%1.png").arg(language));
    }
}

// The list commands, as a user gives them, on small lists of a report
// folder of the test's own.
class HoraryQuestionListMenus : public HoraryQuestionWindow {
protected:
    // The base has to run first, since it points ReportFolder at the shipped lists; only then is
    // it turned to the temporary folder, where a test may write freely.
    void SetUp() override
    {
        HoraryQuestionWindow::SetUp();
        ASSERT_TRUE(Dir.isValid());
        ReportFolder = Dir.path() + QStringLiteral("/Report/");
        Outside = Dir.path() + QStringLiteral("/Outside/");
        QDir().mkpath(ReportFolder);
        QDir().mkpath(Outside);
        WriteTextLines(ReportFolder + HoraryTopicFile, {"Topics", "[01] Am I well?", "[07] Will we marry?"});
        WriteTextLines(ReportFolder + HoraryPersonFile, {"[07]@The spouse", "[03] Their brother"});
        // The lists came with the program, long before the user edits a copy.
        for (const QString& file : {HoraryTopicFile, HoraryPersonFile}) {
            QFile shipped(ReportFolder + file);
            // setFileTime works on an open file only, and ReadWrite keeps the contents, which
            // opening for writing alone would cut to nothing.
            ASSERT_TRUE(shipped.open(QIODevice::ReadWrite));
            ASSERT_TRUE(shipped.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
        }
        // The window is made after the lists are written, because StartQuestion reads them.
        Window = std::make_unique<TForm23>();
        // Takes the place of the folder dialog, so that saving and importing go to Outside without
        // asking anyone.
        Window->ChooseFolder = [this](const QString&, const QString&) { return Outside; };
        Window->StartQuestion(LondonQuestion(), QLatin1Char('H'), QString(25, QLatin1Char('1')));
        SavedShell = CurrentShellOpenHook();
        // Records what would be opened instead of starting an editor or a browser.
        SetShellOpenHook([this](const QString& target) { Opened << target; });
    }
    void TearDown() override
    {
        // The hook refers to this fixture and has to go before the fixture does. The window is
        // closed next, while the globals it reads still point to the test's folder.
        SetShellOpenHook(SavedShell);
        Window.reset();
        HoraryQuestionWindow::TearDown();
    }
    // Finds a menu command by its object name. The check reports a wrong name before the caller
    // uses the null pointer.
    QAction* Item(const QString& name) const
    {
        QAction* item = Window->findChild<QAction*>(name);
        EXPECT_NE(item, nullptr) << name.toStdString();
        return item;
    }
    // The rows' texts without the house in front: everything after the first run of three spaces.
    static QStringList Texts(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text().section(QStringLiteral("   "), 1);
        return texts;
    }
    // Where the user's own copy of a list lies; the shipped file in ReportFolder stays untouched
    // beside it.
    QString Copy(const QString& file) const { return ReportCustomPath(ReportFolder, file); }
    // The right mouse button on List, as the window system reports it.
    static void RightClick(QListWidget* list)
    {
        const QPoint at(10, 10);
        // Sent to the viewport, the part of a list that receives the mouse. The event carries the
        // local and the global position, as the menu opens at a place on the screen.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    }
    // Chooses the person of Row with a double click.
    void ChoosePerson(int row)
    {
        // The cell is measured in viewport coordinates, which is why the clicks go to the viewport
        // too.
        const QRect cell = Window->ListBox2->visualItemRect(Window->ListBox2->item(row));
        QTest::mouseClick(Window->ListBox2->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(Window->ListBox2->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QTemporaryDir Dir;
    // Ends in a slash, since file names are appended to it directly.
    QString Outside;
    // Everything handed to the shell hook, oldest first; it adds up over the whole test.
    QStringList Opened;
    ShellOpenHook SavedShell;
    // A pointer, so that the window can be made after the files and destroyed before the globals
    // are restored.
    std::unique_ptr<TForm23> Window;
};

// Each list has its own menu, opened by the right button and by F2. Menus are closed after each
// check, so that the next one does not see a menu left open.
TEST_F(HoraryQuestionListMenus, TheRightButtonAndF2OpenTheMenuOfTheirList)
{
    Window->show();
    RightClick(Window->ListBox1);
    EXPECT_TRUE(Window->PopupMenu1->isVisible());
    EXPECT_FALSE(Window->PopupMenu2->isVisible());
    Window->PopupMenu1->close();
    // The person list is closed until the question is about a third person.
    RightClick(Window->ListBox2);
    EXPECT_FALSE(Window->PopupMenu2->isVisible());
    Window->CheckBox1->click();
    QTest::keyClick(Window->ListBox2, Qt::Key_F2);
    EXPECT_TRUE(Window->PopupMenu2->isVisible());
    Window->PopupMenu2->close();
    QTest::keyClick(Window->ListBox1, Qt::Key_F2);
    EXPECT_TRUE(Window->PopupMenu1->isVisible());
    Window->PopupMenu1->close();
    RightClick(Window->ListBox2);
    EXPECT_TRUE(Window->PopupMenu2->isVisible());
    Window->PopupMenu2->close();
    // Names ending in 1 belong to the topic list and those ending in 2 to the person list.
    for (const char* name : {"MenuEdit1", "MenuSave1", "MenuImport1", "MenuDefault1", "MenuRefresh1", "MenuHelp1",
                                "MenuEdit2", "MenuHelp2"})
        EXPECT_FALSE(Item(QString::fromLatin1(name))->text().isEmpty()) << name;
}

// Editing works on a copy in the user's folder, made from the shipped list when there is none, and
// that copy is what the list shows from then on.
TEST_F(HoraryQuestionListMenus, EditOpensTheUsersCopyAndF5ReadsItAgain)
{
    Item("MenuEdit1")->trigger();
    ASSERT_EQ(Opened, QStringList{Copy(HoraryTopicFile)});
    EXPECT_EQ(ReadTextLines(Copy(HoraryTopicFile)), ReadTextLines(ReportFolder + HoraryTopicFile));
    // The user's editor saves a new topic; F5 shows it.
    WriteTextLines(Copy(HoraryTopicFile), {"[01] Am I well?", "[07] Will we marry?", "[10] Will I be promoted?"});
    QTest::keyClick(Window->ListBox1, Qt::Key_F5);
    EXPECT_EQ(Texts(Window->ListBox1), (QStringList{"Am I well?", "Will we marry?", "Will I be promoted?"}));
    // A second Edit keeps what the user wrote.
    Item("MenuEdit1")->trigger();
    EXPECT_EQ(ReadTextLines(Copy(HoraryTopicFile)).size(), 3);
    // The person list's Edit opens the person list.
    Window->CheckBox1->click();
    Item("MenuEdit2")->trigger();
    // Opened already holds the topic list's entries, so the last one is looked at.
    EXPECT_EQ(Opened.last(), Copy(HoraryPersonFile));
}

// Without a copy of the user's the shipped file is written out whole, its heading line included.
TEST_F(HoraryQuestionListMenus, SaveAsWritesTheListIntoTheChosenFolder)
{
    Item("MenuSave1")->trigger();
    EXPECT_EQ(ReadTextLines(Outside + HoraryTopicFile), ReadTextLines(ReportFolder + HoraryTopicFile));
    // The user's copy, once there is one, is what is saved, over an older file.
    WriteTextLines(Outside + HoraryTopicFile, {"old"});
    Item("MenuEdit1")->trigger();
    WriteTextLines(Copy(HoraryTopicFile), {"[05] Will the child come?"});
    Item("MenuSave1")->trigger();
    EXPECT_EQ(ReadTextLines(Outside + HoraryTopicFile), QStringList{"[05] Will the child come?"});
}

// A list is imported if it holds at least one entry. Each attempt has its own RecordedMessages,
// whose block ends before the next begins, so that the messages of one are not counted with
// another.
TEST_F(HoraryQuestionListMenus, ImportTakesOnlyAList)
{
    {
        RecordedMessages told;
        Item("MenuImport1")->trigger();
        EXPECT_EQ(told.texts(), QStringList{MsgFileNotInFolder});
    }
    // A file without one entry of a list is refused, and says where it is.
    WriteTextLines(Outside + HoraryTopicFile, {"[xx] no house", "plain text"});
    {
        RecordedMessages told;
        Item("MenuImport1")->trigger();
        ASSERT_EQ(told.texts().size(), 1);
        EXPECT_TRUE(told.texts().first().contains(Outside + HoraryTopicFile)) << told.texts().first().toStdString();
        EXPECT_NE(told.texts().first(), Window->ListImportedMessage);
    }
    // A refused file must leave no copy behind, or the window would later read it in place of the
    // shipped list.
    EXPECT_FALSE(QFile::exists(Copy(HoraryTopicFile)));
    WriteTextLines(Outside + HoraryTopicFile, {"[02] Will I be paid?"});
    {
        RecordedMessages told;
        Item("MenuImport1")->trigger();
        EXPECT_EQ(told.texts(), QStringList{Window->ListImportedMessage});
        EXPECT_FALSE(Window->ListImportedMessage.isEmpty());
    }
    EXPECT_EQ(Texts(Window->ListBox1), QStringList{"Will I be paid?"});
    // The question follows the new list at once: its one topic belongs to the 2nd house.
    EXPECT_EQ(Window->Edit4->text(), QStringLiteral("2"));
}

TEST_F(HoraryQuestionListMenus, AFailedImportIsNeverCalledImported)
{
    // A plain file under the name of the copies' folder keeps that folder from being made, so
    // writing the copy must fail.
    WriteTextLines(ReportFolder + "Custom", {"a file where the folder should be"});
    WriteTextLines(Outside + HoraryTopicFile, {"[02] Will I be paid?"});
    RecordedMessages told;
    // The handler is called directly so that the exception reaches EXPECT_THROW; Qt does not
    // support exceptions passing through its signals and slots. The argument tells which list is
    // meant.
    EXPECT_THROW(Window->MenuImportClick(Window->ListBox1), ZError);
    EXPECT_TRUE(told.texts().isEmpty());
    // The rows on screen stay as they were, because the failure comes before the list is read
    // again.
    EXPECT_EQ(Texts(Window->ListBox1), (QStringList{"Am I well?", "Will we marry?"}));
}

TEST_F(HoraryQuestionListMenus, DefaultAsksAndRestoresTheShippedList)
{
    WriteTextLines(Outside + HoraryPersonFile, {"[04]@The father"});
    Window->CheckBox1->click();
    {
        // The message of the import is taken up here so that no box waits for an answer.
        RecordedMessages told;
        Item("MenuImport2")->trigger();
    }
    EXPECT_EQ(Texts(Window->ListBox2), QStringList{"The father"});
    // The command is enabled or greyed when its menu is about to open. Emitting the signal by hand
    // brings this about without showing the menu.
    emit Window->PopupMenu2->aboutToShow();
    EXPECT_TRUE(Item("MenuDefault2")->isEnabled());
    emit Window->PopupMenu1->aboutToShow();
    EXPECT_FALSE(Item("MenuDefault1")->isEnabled()) << "the topic list has no copy of the user's";
    {
        // The number is the answer given to the question: 1 declines and keeps the copy, 0 below
        // agrees and removes it.
        RecordedMessages declined(1);
        Item("MenuDefault2")->trigger();
        EXPECT_EQ(declined.texts(), QStringList{Window->RestoreListQuestion});
    }
    EXPECT_TRUE(QFile::exists(Copy(HoraryPersonFile)));
    {
        RecordedMessages agreed(0);
        Item("MenuDefault2")->trigger();
    }
    EXPECT_FALSE(QFile::exists(Copy(HoraryPersonFile)));
    EXPECT_EQ(Texts(Window->ListBox2), (QStringList{"The spouse", "Their brother"}));
    emit Window->PopupMenu2->aboutToShow();
    EXPECT_FALSE(Item("MenuDefault2")->isEnabled());
}

// Help goes through the same shell hook, so the page's path can be read from Opened. The fixture's
// question is of kind H.
TEST_F(HoraryQuestionListMenus, HelpOpensTheTopicOfTheChartsKind)
{
    Item("MenuHelp1")->trigger();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened.first().endsWith(QStringLiteral("HoraryQuestion.htm"))) << Opened.first().toStdString();
}

// A chain of persons moves both houses, and each way of resetting it must lead back to the querent
// while the topic stays chosen and the window stays open.
TEST_F(HoraryQuestionListMenus, TheChainStartsAgainFromTheQuerent)
{
    Window->show();
    Window->ListBox1->setCurrentRow(1); // the marriage, 7th from the querent
    Window->CheckBox1->click();
    ChoosePerson(0); // the spouse: the 7th
    ChoosePerson(1); // the spouse's brother: the 9th
    EXPECT_EQ(Window->Edit3->text(), QStringLiteral("9"));
    // The marriage is the 7th from the brother's 9th: 9 + 7 - 1 = 15, less 12, is 3.
    EXPECT_EQ(Window->Edit4->text(), QStringLiteral("3"));
    EXPECT_TRUE(Window->Header().ThirdPerson);
    // The state after a reset: house 1 for the querent, the marriage in the 7th, and no third
    // person. The argument names the way of resetting in a failure message.
    const auto expectQuerent = [this](const char* after) {
        EXPECT_EQ(Window->Edit3->text(), QStringLiteral("1")) << after;
        EXPECT_EQ(Window->Edit4->text(), QStringLiteral("7")) << after;
        EXPECT_FALSE(Window->Header().ThirdPerson) << after;
        EXPECT_EQ(Window->RichEdit1->toPlainText().trimmed(), QStringLiteral("The querent")) << after;
        EXPECT_TRUE(Window->isVisible()) << after;
    };
    // A double click on the chain.
    QTest::mouseDClick(Window->RichEdit1->viewport(), Qt::LeftButton);
    expectQuerent("a double click on the chain");
    // Esc on the chain, on either list: the window stays open.
    for (QWidget* where : {static_cast<QWidget*>(Window->RichEdit1), static_cast<QWidget*>(Window->ListBox1),
                           static_cast<QWidget*>(Window->ListBox2)}) {
        Window->ListBox1->setCurrentRow(1);
        // The box is not ticked again between rounds, because a reset empties the chain but leaves
        // the person list open for the next choice.
        ChoosePerson(0);
        ASSERT_EQ(Window->Edit3->text(), QStringLiteral("7"));
        QTest::keyClick(where, Qt::Key_Escape);
        expectQuerent(where->metaObject()->className());
    }
    // Enter chooses the person, as a double click does, and does not continue.
    Window->ListBox2->setCurrentRow(0);
    QTest::keyClick(Window->ListBox2, Qt::Key_Return);
    EXPECT_EQ(Window->Edit3->text(), QStringLiteral("7"));
    EXPECT_TRUE(Window->isVisible());
}

// QuestionChanged has to be called for each kind of change, so that whoever listens does not keep
// an outdated question.
TEST_F(HoraryQuestionListMenus, EveryChangeOfTheQuestionIsTold)
{
    int told = 0;
    Window->QuestionChanged = [&told] { ++told; };
    const auto toldBy = [&](const std::function<void()>& change) {
        told = 0;
        change();
        // One change may move several fields and be told more than once, so any count above zero
        // will do.
        return told > 0;
    };
    EXPECT_TRUE(toldBy([this] { Window->ListBox1->setCurrentRow(1); }));
    // Stepping on by one makes sure that the index really changes, since setting the same index
    // again emits nothing; the remainder wraps item 9 back to 0.
    EXPECT_TRUE(toldBy([this] { Window->ComboBox1->setCurrentIndex((Window->ComboBox1->currentIndex() + 1) % 10); }));
    EXPECT_TRUE(toldBy([this] { Window->ComboBox2->setCurrentIndex((Window->ComboBox2->currentIndex() + 1) % 10); }));
    EXPECT_TRUE(toldBy([this] { Window->CheckBox1->click(); }));
    EXPECT_TRUE(toldBy([this] {
        Window->ListBox2->setCurrentRow(1);
        Window->ListBox2DblClick();
    }));
    // The person chosen just before gives the reset something to undo.
    EXPECT_TRUE(toldBy([this] { Window->ResetPersons(); }));
}

} // namespace
