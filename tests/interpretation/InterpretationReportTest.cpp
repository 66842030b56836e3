// The interpretation report of a small chart built by hand, with texts whose
// sections are titled and worded by their own keys, so that the page shows
// which sections it took and in which order. The page is read back by its
// fragments, never compared byte for byte.
#include "MeaningFixture.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "interpretation/AspectHeader.h"
#include "interpretation/InterpretationReport.h"
#include "interpretation/ReportKeys.h"

#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// The sections a page took, in page order: every paragraph is "Text of" its key.
QStringList TextKeys(const QStringList& page)
{
    QStringList keys;
    static const QRegularExpression text(QStringLiteral("Text of ([^<\\r\\n]+)"));
    for (auto it = text.globalMatch(page.join(QLatin1Char('\n'))); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

QString PlainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText();
}

// Points 1 to 10 in whole-sign equal houses from 0 Aries (house = sign);
// Mercury retrograde; Chiron and the asteroids not computed; the mean node
// in Aries. The Sun, Mercury and Pluto stand in Leo in the fifth house.
ChartState FixtureChart(QChar gender)
{
    ChartState chart;
    chart.ChartName = QStringLiteral("<b>&\"x");
    chart.ChartGender = gender;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartTime = {1990, 5, 17, 14, 30, 0};
    chart.ChartLocation = QStringLiteral("50N27000E30gb01Kyiv");
    const std::map<int, double> longitudes = {{1, 130}, {2, 10},  {3, 140},  {4, 100}, {5, 200},  {6, 250},
                                              {7, 300}, {8, 45},  {9, 75},   {10, 135}, {11, 20}, {12, 200},
                                              {25, 21}};
    chart.MotionLetters = QString(BodyCount + 1, QLatin1Char('D'));
    chart.MotionLetters[2] = QLatin1Char('R'); // character 3: Mercury
    for (int p = 1; p <= BodyCount; ++p) {
        const auto found = longitudes.find(p);
        const double longitude = found == longitudes.end() ? -1.0 : found->second;
        chart.BodyLongitudes[p] = longitude;
        chart.PointLongitudes[p] = longitude;
        chart.BodyHouses[p] = longitude < 0 ? 0 : int(longitude / 30) + 1;
    }
    for (int h = 1; h <= 12; ++h) {
        chart.HouseCusps[h] = 30.0 * (h - 1);
        chart.PointLongitudes[50 + h] = chart.HouseCusps[h];
    }
    // Sun trine Moon, Mercury square Uranus, Venus semi-square Mars (045, whose
    // text is the square's by the alias lines), Sun conjunct Pluto.
    chart.AspectList = {QStringLiteral("0112002a 3600"), QStringLiteral("0309008s 1800"),
                        QStringLiteral("0404505a 900"), QStringLiteral("0100010a 1800")};
    chart.AspectText = QLatin1Char('$') + chart.AspectList.join(QLatin1Char('$'));
    chart.BodyStarTexts[1] = QStringLiteral("Regulus (1 1 5)");
    chart.BodyStarTexts[13] = QStringLiteral("Spica (V 4 3)"); // on a point that is not computed
    chart.AngleStarsText1 = QStringLiteral("Algol (N 5)");
    chart.LunarDay = 14;
    return chart;
}

// A chart record: the times, the name in its 24 columns, sex and place.
QString Record(const QString& times, const QString& name, const QString& rest)
{
    return times + PadRightTo(name, 24) + rest;
}

constexpr SignTable Traditional = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
constexpr SignTable Modern = {0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 8, 9};

class InterpretationReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseMeaningLanguage(QStringLiteral("English"));
        texts = LoadMeaningTexts();
        captions = LoadInterpretationTexts();
        ASSERT_TRUE(dir.isValid());
        report = dir.path() + QStringLiteral("/Report/");
        QDir().mkpath(report);
        QStringList motion;
        for (int p = 1; p <= 25; ++p)
            for (QChar letter : QStringLiteral("DRST"))
                motion << PlanetMotionKey(p, letter);
        WriteFixtureFile(report, "PlanetSign.txt", SectionsTitledByKey(Keys(1, 25, PlanetSignKey, 12)));
        WriteFixtureFile(report, "PlanetHouse.txt", SectionsTitledByKey(Keys(1, 25, PlanetHouseKey, 12)));
        WriteFixtureFile(report, "PlanetMotion.txt", SectionsTitledByKey(motion));
        WriteFixtureFile(report, "HouseSign.txt", SectionsTitledByKey(Keys(1, 12, HouseSignKey, 12)));
        WriteFixtureFile(report, "HouseRuler.txt", SectionsTitledByKey(Keys(1, 12, HouseRulerKey, 12)));
        WriteFixtureFile(report, "HouseCoRuler.txt", SectionsTitledByKey(Keys(1, 12, HouseCoRulerKey, 12)));
        WriteFixtureFile(report, "RelocPlanetHouse.txt", SectionsTitledByKey(Keys(1, 25, PlanetHouseKey, 12)));
        const QStringList alias = {"[#-045 PAR", "[@-090 000", ""};
        const QStringList aspects = {"01.120.02", "03.090.08", "04.090.05", "01.000.10", "04.045.05x"};
        WriteFixtureFile(report, "Aspect.txt", alias + SectionsTitledByKey(aspects));
        WriteFixtureFile(report, "RelocAspect.txt", alias + SectionsTitledByKey(aspects));
        WriteFixtureFile(report, "MutualAspect-L.txt",
                         alias + SectionsTitledByKey({"02.120.01", "08.090.03", "05.090.04", "10.000.01", "01.120.02",
                                                      "00.090.00"}));
        WriteFixtureFile(report, "Star.txt", SectionsTitledByKey({"Regulus", "Spica", "Algol"}));
        WriteFixtureFile(report, "LunarBirthday.txt", SectionsTitledByKey({"13", "14", "?"}));
        WriteFixtureFile(report, "Portrait.txt",
                         {"[P-01.S05]  The first line is never read",
                          "$Temperament",
                          "[P-01.S13]  Fire in the Sun [+] ***",
                          "[P-02.S16]  Water in the Moon [-] **",
                          "[P-13.S01]  Chiron in Aries [0] *",
                          "[P-03.RET]  Mercury retrograde [-] *",
                          "(P-01.S05)  The Sun in Leo of a woman [+] *",
                          "[P-01.S05 ignored, no gap",
                          "A \"quoted\" remark - with a dash",
                          "",
                          "$Clusters",
                          "[L600]  Three bodies within ten degrees [+] **",
                          "[H05.M03]  Three bodies in the fifth house [0] *",
                          "[H01.M03]  Three bodies in the first house [+] *",
                          "[P01*MMM<P02]  Sun and Moon in a partile applying aspect [+] *",
                          "",
                          "$Nothing here",
                          "[P-02.S05]  The Moon in Leo [+] *"});
        WriteFixtureFile(report, "Predisposition.txt",
                         {"[P-05.H07]  The first line is never read",
                          "~Banner of the block",
                          "$Health",
                          "[P-05.H07]  Mars in the seventh house",
                          "[1]",
                          "[P-07.H11]  Saturn in the eleventh house",
                          "%Subheading",
                          "",
                          "$Money",
                          "[P-02.H02]  The Moon in the second house"});
        look.ReportFolder = report;
        look.LanguageName = QStringLiteral("English");
    }
    void TearDown() override { UseMeaningLanguage(QStringLiteral("English")); }

    ReportChart Chart(QChar kind, QChar gender = QLatin1Char('M')) const
    {
        ReportChart chart;
        chart.Kind = kind;
        chart.First = FixtureChart(gender);
        chart.Record = Record(QStringLiteral("19900517143000G19900517113000"), QStringLiteral("<b>&\"x"),
                              QStringLiteral("M50N27000E30gb01Kyiv"));
        chart.AspectList = chart.First.AspectList;
        chart.Rulers = {Traditional, Modern, SignTable{}, SignTable{}};
        return chart;
    }
    static ReportSections Only(std::initializer_list<int> boxes)
    {
        ReportSections sections{};
        for (int box : boxes)
            sections[box] = true;
        return sections;
    }
    QStringList Page(const ReportChart& chart, const ReportSections& sections) const
    {
        return BuildInterpretationReport(chart, sections, look, texts, captions);
    }

    QTemporaryDir dir;
    QString report;
    ReportLook look;
    MeaningTexts texts;
    InterpretationTexts captions;
};

// The block that follows the block title of a rule file, as plain text lines.
QStringList BlockLines(const QStringList& page, const QString& title)
{
    QStringList lines;
    bool in = false;
    for (const QString& item : page) {
        if (item.contains(title) && item.contains(QStringLiteral("<table")))
            in = true;
        else if (in && item.startsWith(QStringLiteral("      </font>")))
            break;
        else if (in)
            lines << PlainText(item).split(QLatin1Char('\n'));
    }
    lines.removeAll(QString());
    return lines;
}

TEST_F(InterpretationReport, NatalSectionsStandInTheirOrder)
{
    const QStringList keys = TextKeys(Page(Chart(QLatin1Char('N')), Only({0, 1, 2, 3, 4, 5, 6, 7, 8})));
    QStringList expected;
    // The planets in code order, each by sign, house and motion; the south
    // node (12) and the points not computed (13 to 24) have none.
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25}) {
        const double longitude = FixtureChart(QLatin1Char('M')).BodyLongitudes[p];
        const int sign = int(longitude / 30) + 1;
        expected << PlanetSignKey(p, sign) << PlanetHouseKey(p, sign) << PlanetMotionKey(p, QLatin1Char(p == 3 ? 'R' : 'D'));
    }
    for (int h = 1; h <= 12; ++h)
        expected << HouseSignKey(h, h);
    // The ruler of the sign on each cusp and, for Scorpio, Aquarius and
    // Pisces, its co-ruler, with the house they stand in (house = sign here).
    const auto houseOf = [](int point) { return int(FixtureChart(QLatin1Char('M')).BodyLongitudes[point] / 30) + 1; };
    for (int h = 1; h <= 12; ++h) {
        expected << HouseRulerKey(h, houseOf(Traditional[h - 1]));
        if (Modern[h - 1] > 0)
            expected << HouseCoRulerKey(h, houseOf(Modern[h - 1]));
    }
    // Aspects in list order; the semi-square borrows the square's text.
    expected << "01.120.02" << "03.090.08" << "04.090.05" << "01.000.10";
    expected << "Regulus" << "Algol" << "14";
    EXPECT_EQ(keys, expected);
}

TEST_F(InterpretationReport, RelocationAndSynastryTakeTheirOwnTexts)
{
    const QStringList page = Page(Chart(QLatin1Char('R')), Only({1, 6}));
    QStringList expected;
    for (int p : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25})
        expected << PlanetHouseKey(p, int(FixtureChart(QLatin1Char('M')).BodyLongitudes[p] / 30) + 1);
    expected << "01.120.02" << "03.090.08" << "04.090.05" << "01.000.10";
    EXPECT_EQ(TextKeys(page), expected);
    // A relocation always gets its separator under the header.
    EXPECT_TRUE(page.join(QString()).contains(QStringLiteral("<hr size=\"1\" style=\"margin: 12px 0 3px 0\">")));

    // A woman's chart with a man's for love: the man's point comes first.
    ReportChart pair = Chart(QLatin1Char('Y'), QLatin1Char('F'));
    pair.Second = FixtureChart(QLatin1Char('M'));
    pair.Second.ChartName = QStringLiteral("Partner");
    pair.PairLetter = QLatin1Char('L');
    EXPECT_EQ(TextKeys(Page(pair, Only({6}))), QStringList({"02.120.01", "08.090.03", "05.090.04", "10.000.01"}));
    // Only the highlighted pairs of love: the Sun-Moon pair is marked; every
    // other aspect is read from the general texts of its own code or of its
    // alias's, and the conjunction has none.
    pair.RelationIndex = 1;
    pair.Highlights.Sets[0] = QStringList(PairGridSize, QString(PairHighlightLineWidth, QLatin1Char(' ')));
    pair.Highlights.Sets[0][0][1] = QLatin1Char('+');
    EXPECT_EQ(TextKeys(Page(pair, Only({6, 7}))), QStringList({"02.120.01", "00.090.00", "00.090.00"}));
}

TEST_F(InterpretationReport, EveryRelationshipOfAManAndAWomanReadsHisPointFirst)
{
    // A woman's chart with a man's, as business partners: her Sun trine his
    // Moon is read from his Moon's section and titled with her Sun and his Moon.
    WriteFixtureFile(report, "MutualAspect-B.txt",
                     QStringList{"[#-045 PAR", "[@-090 000", ""} +
                         SectionsTitledByKey({"01.120.02", "02.120.01", "00.000.00", "00.090.00", "00.120.00"}));
    ReportChart pair = Chart(QLatin1Char('Y'), QLatin1Char('F'));
    pair.Second = FixtureChart(QLatin1Char('M'));
    pair.PairLetter = QLatin1Char('B');
    pair.RelationIndex = 5;
    const QStringList page = Page(pair, Only({6}));
    EXPECT_EQ(TextKeys(page).value(0), QStringLiteral("02.120.01"));
    const AspectHeaderChart pairOf{QLatin1Char('Y'), QLatin1Char('F'), QLatin1Char('M'), 0};
    const QString herSunHisMoon = GetAspectHeader(QStringLiteral("0112002"), pairOf, texts);
    const QString hisSunHerMoon = GetAspectHeader(QStringLiteral("0212001"), pairOf, texts);
    ASSERT_NE(herSunHisMoon, hisSunHerMoon);
    EXPECT_TRUE(page.join(QString()).contains(EscapeReportLine(herSunHisMoon)));
    EXPECT_FALSE(page.join(QString()).contains(EscapeReportLine(hisSunHerMoon)));

    // Only the Sun-Moon pair marked: the others read the general text of their
    // own aspect (the square's for the semi-square, by the alias lines), and
    // the conjunction its own general text.
    pair.Highlights.Sets[6] = QStringList(PairGridSize, QString(PairHighlightLineWidth, QLatin1Char(' ')));
    pair.Highlights.Sets[6][0][1] = QLatin1Char('+');
    EXPECT_EQ(TextKeys(Page(pair, Only({6, 7}))), QStringList({"02.120.01", "00.090.00", "00.090.00", "00.000.00"}));
}

TEST_F(InterpretationReport, AChartNameShowsAsTyped)
{
    ReportChart pair = Chart(QLatin1Char('Y'));
    pair.Second = FixtureChart(QLatin1Char('F'));
    pair.Second.ChartName = QStringLiteral("</div><script>alert(1)</script>");
    pair.Second.ChartLocation = QStringLiteral("50N27000E30gb01A&B <i>");
    pair.PairLetter = QLatin1Char('L');
    const QStringList page = Page(pair, Only({6}));
    const QString header = PlainText(page.mid(page.indexOf(QStringLiteral("<center>")) + 4, 2).join(QString()));
    QStringList lines = header.split(QLatin1Char('\n'));
    lines.removeAll(QString());
    EXPECT_EQ(lines.value(0), QStringLiteral("<b>&\"x"));
    EXPECT_TRUE(header.contains(QStringLiteral("</div><script>alert(1)</script>")));
    EXPECT_TRUE(header.contains(QStringLiteral("A&B <i>")));
    EXPECT_FALSE(page.join(QString()).contains(QStringLiteral("<b>&")));
    EXPECT_FALSE(page.join(QString()).contains(QStringLiteral("<script>alert")));
}

TEST_F(InterpretationReport, PortraitListsTheRulesThatHoldAndTheirWeights)
{
    const QStringList page = Page(Chart(QLatin1Char('N')), Only({9}));
    const QStringList lines = BlockLines(page, captions.ReportSectionCaptions[TopicPortrait]);
    const QString block = lines.join(QLatin1Char('\n'));
    // Held, worked out from the chart: Sun in Leo (fire); Mercury retrograde;
    // all ten bodies within ten degrees of the Sun's place in its sign; Sun,
    // Mercury and Pluto in the fifth house.
    for (const char* held : {"Fire in the Sun", "Mercury retrograde", "Three bodies within ten degrees",
                             "Three bodies in the fifth house"})
        EXPECT_TRUE(block.contains(QLatin1String(held))) << held;
    // Not held: the Moon is in Aries; Chiron was not computed; a man's chart;
    // one body in the first house; the Sun-Moon trine is not partile; the
    // first line of the file and a rule without its gap are never rules.
    for (const char* not_held : {"Water in the Moon", "Chiron in Aries", "of a woman", "first house", "partile",
                                 "never read", "ignored", "The Moon in Leo"})
        EXPECT_FALSE(block.contains(QLatin1String(not_held))) << not_held;
    EXPECT_TRUE(block.contains(QStringLiteral("A \"quoted\" remark - with a dash")));
    // The group with no rule that holds says so, once.
    EXPECT_EQ(block.count(captions.NoFactorsText), 1);
    // The weights by colour: blue *** and red * in the first group; blue **
    // and brown * in the second.
    const QString all = page.join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral(">3</font> - <font color=\"#ff0000\">1</font> - <font color=\"#995500\">0<")));
    EXPECT_TRUE(all.contains(QStringLiteral(">2</font> - <font color=\"#ff0000\">0</font> - <font color=\"#995500\">1<")));
    // Only the Portrait was asked for: no separator under the header.
    EXPECT_FALSE(all.contains(QStringLiteral("margin: 12px 0 3px 0")));
}

TEST_F(InterpretationReport, PredispositionNumbersEachGroupFromOne)
{
    const QStringList lines =
        BlockLines(Page(Chart(QLatin1Char('N')), Only({10})), captions.ReportSectionCaptions[TopicPredisposition]);
    const QStringList expected = {"Banner of the block", "Health", "1. Mars in the seventh house",
                                  "2. Saturn in the eleventh house", "Subheading", "Money",
                                  captions.NoFactorsText.trimmed()};
    QStringList trimmed;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty() && line.trimmed() != captions.ReportSectionCaptions[TopicPredisposition] &&
            line.trimmed() != HelpCaption)
            trimmed << line.trimmed();
    EXPECT_EQ(trimmed, expected);
}

TEST_F(InterpretationReport, AspectTitlesSwapPartnersOnlyInASynastry)
{
    // A woman's natal chart, with a man's sex letter left from an earlier pair.
    ReportChart natal = Chart(QLatin1Char('N'), QLatin1Char('F'));
    natal.Second.ChartGender = QLatin1Char('M');
    natal.AspectList = {QStringLiteral("0309008s 1800")};
    const QString page = Page(natal, Only({6})).join(QString());
    const QString title = GetAspectHeader(QStringLiteral("0309008"), {QLatin1Char('N'), QLatin1Char('F'), QLatin1Char('M'), 0}, texts);
    const QString swapped = GetAspectHeader(QStringLiteral("0809003"), {QLatin1Char('N'), QLatin1Char('F'), QLatin1Char('M'), 0}, texts);
    ASSERT_NE(title, swapped);
    EXPECT_TRUE(page.contains(EscapeReportLine(title)));
    EXPECT_FALSE(page.contains(EscapeReportLine(swapped)));
}

TEST_F(InterpretationReport, AliasesNeedBothLinesAndAKnownCode)
{
    const std::tuple<QStringList, QString, QString> cases[] = {
        {{"[#-045", "[@-090"}, "045", "090"},
        {{"[#-045"}, "045", "045"},            // no substitute line
        {{"[@-090"}, "045", "045"},            // no code line
        {{"[#-045", "[@-0x9"}, "045", "045"},  // a substitute no text is filed under
        {{"[#-045 PAR", "[@-090"}, "PAR", "PAR"}, // a substitute line too short
    };
    for (const auto& [lines, code, expected] : cases) {
        ReportSource source;
        source.AppendLines(lines);
        EXPECT_EQ(source.AliasCode(code), expected) << lines.join(' ').toStdString();
    }
}

TEST_F(InterpretationReport, KeysAreFoundAsLinePrefixesBeforeTheLastLine)
{
    ReportSource source;
    source.AppendLines({"[01.05] first", "body", "[01.05] second", "body", "[01.06]"});
    EXPECT_EQ(source.KeyLine("[01.05"), 0);
    EXPECT_EQ(source.KeyLine("[01.05]"), 0);
    EXPECT_EQ(source.KeyLine("[01.06"), -1); // the last line is never a key line
    EXPECT_EQ(source.KeyLine("[02.05"), -1);
    source.AppendLines({"body", "[02.05x"});
    EXPECT_EQ(source.KeyLine("[01.06"), 4);
}

TEST_F(InterpretationReport, ThePageNamesBothChartsOfAPair)
{
    ReportChart pair = Chart(QLatin1Char('Y'));
    pair.SecondRecord = Record(QStringLiteral("19920101120000L19920101100000"), QStringLiteral("Partner"),
                               QStringLiteral("F48N51000E02fr01Paris"));
    pair.PairLetter = QLatin1Char('C');
    ReportChart other = pair;
    other.SecondRecord.replace(54, 11, QStringLiteral("52N31000E13"));
    EXPECT_EQ(InterpretationReportPath(Chart(QLatin1Char('N'))),
              QStringLiteral("Interpretation/19900517143000M50N27000E30.htm"));
    EXPECT_EQ(InterpretationReportPath(pair),
              QStringLiteral("Interpretation/19900517143000M50N27000E30-19920101120000F48N51000E02-C.htm"));
    EXPECT_NE(InterpretationReportPath(pair), InterpretationReportPath(other));
}

TEST_F(InterpretationReport, TheFolderIsMadeWhenMissingAndAFailedWriteIsTold)
{
    const QString path = dir.path() + QStringLiteral("/Data/Interpretation/page.htm");
    WriteInterpretationReport(path, {"<p>one</p>"});
    EXPECT_EQ(ReadTextLines(path), QStringList({"<p>one</p>"}));
    // A file where the folder should be.
    WriteFixtureFile(dir.path(), "Blocked", {"x"});
    EXPECT_THROW(WriteInterpretationReport(dir.path() + QStringLiteral("/Blocked/page.htm"), {"x"}), ZError);
}

TEST_F(InterpretationReport, ThePageLinksItsAssetsAndLooksByScale)
{
    look.ScaleIndex = 0;
    look.ScaleFactor = 1;
    const QString page = Page(Chart(QLatin1Char('N')), Only({9})).join(QLatin1Char('\n'));
    for (const char* piece : {"href=\"../Images/Shortcut.ico\"", "href=\"../Samples/Interpretation.css\"",
                              "src=\"../Samples/Interpretation.js\"", "<table width=\"630\">", "font-size: 13px",
                              "margin: 5px", "data-help-width=\"675\"", "data-language=\"English\"",
                              "javascript:openHelp('Portrait')"})
        EXPECT_TRUE(page.contains(QLatin1String(piece))) << piece;
    for (const char* asset : {"Images/Shortcut.ico", "Samples/Interpretation.css", "Samples/Interpretation.js"})
        EXPECT_TRUE(QFileInfo::exists(SourceTreeDataFolder() + QLatin1Char('/') + QLatin1String(asset))) << asset;
}

} // namespace
