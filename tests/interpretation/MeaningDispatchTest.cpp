/*
 * Checks how a short key, such as P1 for a point or C2 for a cusp, is turned into a page of data
 * and explanatory texts. The fixture fills the report files with sections named after their own
 * keys, so the page itself shows which section was looked up. Tests pass a key through Show or
 * BuildMeaningDisplay, then compare the caption, the lines, the header entries and the editing
 * hint. A test that alters a chart does so before the page is built. The last tests cover bad keys
 * and the choice of the file to edit.
 */
#include "MeaningFixture.h"

#include "foundation/Errors.h"
#include "foundation/utils/PositionText.h"
#include "interpretation/ReportKeys.h"
#include "records/QtPrinters.h"

namespace {

// Adds report files with predictable contents to the base fixture, and helpers that read a
// finished page back into keys or build the expected text of a position.
class MeaningDispatch : public MeaningFixture {
protected:
    void SetUp() override
    {
        MeaningFixture::SetUp();
        WriteFixtureFile(report, "PlanetSign.txt", SectionsTitledByKey(Keys(1, 25, PlanetSignKey, 12)));
        WriteFixtureFile(report, "PlanetHouse.txt", SectionsTitledByKey(Keys(1, 25, PlanetHouseKey, 12)));
        // Motion keys combine 25 points with four letters, which makes 100 sections.
        QStringList motion;
        for (int p = 1; p <= 25; ++p)
            for (QChar letter : QStringLiteral("DRST"))
                motion << PlanetMotionKey(p, letter);
        WriteFixtureFile(report, "PlanetMotion.txt", SectionsTitledByKey(motion));
        WriteFixtureFile(report, "HouseSign.txt", SectionsTitledByKey(Keys(1, 12, HouseSignKey, 12)));
        WriteFixtureFile(report, "HouseRuler.txt", SectionsTitledByKey(Keys(1, 12, HouseRulerKey, 12)));
        WriteFixtureFile(report, "HouseCoRuler.txt", SectionsTitledByKey(Keys(1, 12, HouseCoRulerKey, 12)));
        QStringList days;
        for (int d = 1; d <= 30; ++d)
            days << LunarDayKey(d);
        // Thirty numbered days and one section titled with a question mark. A lunar day's page
        // shows both, its own section first and the general one after it.
        WriteFixtureFile(report, "LunarBirthday.txt", SectionsTitledByKey(QStringList(days) << "?"));
        WriteFixtureFile(report, "LunarCurrentDay.txt", SectionsTitledByKey(QStringList(days) << "?"));
        // The Moon's sign key has no point number, so the first range is a single step and its
        // value is ignored.
        WriteFixtureFile(report, "MoonSign.txt", SectionsTitledByKey(Keys(1, 1, [](int, int s) { return MoonSignKey(s); }, 12)));
        WriteFixtureFile(report, "MoonPhase.txt", SectionsTitledByKey({"n", "f", "1", "3"}));
        WriteFixtureFile(report, "VocMoon.txt", SectionsTitledByKey({"v"}));
        WriteFixtureFile(report, "PlanetaryDays.txt", SectionsTitledByKey({"DR"}));
        WriteFixtureFile(report, "PlanetaryHours.txt", SectionsTitledByKey({"PH"}));
        WriteFixtureFile(report, "Star.txt", SectionsTitledByKey({"Regulus"}));
        // Squares and oppositions fall back to the square's text; parallels to the conjunction's.
        const QStringList alias = {"[#-180 PAR", "[@-090 000", ""};
        // Few sections on purpose: an aspect missing here has to come through the alias lines at
        // the top of the file or stay without a text. The relocation file has still fewer, enough
        // to serve one key.
        WriteFixtureFile(report, "Aspect.txt",
                         alias + SectionsTitledByKey({"01.090.02", "01.000.04", "03.PAR.04", "05.MRE.07"}));
        WriteFixtureFile(report, "RelocAspect.txt", alias + SectionsTitledByKey({"01.090.02"}));
        // The four files hold the same sections, so a section key cannot tell them apart; the
        // synastry test reads the file from the marked header entry instead.
        for (const QString letter : {"L", "M", "F", "R"})
            WriteFixtureFile(report, "MutualAspect-" + letter + ".txt",
                             alias + SectionsTitledByKey({"01.090.02", "02.090.01", "00.090.00", "00.000.00"}));
    }

    // The section titles a page shows ("Key ..."), in page order.
    static QStringList SectionKeys(const MeaningDisplay& display)
    {
        QStringList keys;
        // A heading Key 07 becomes 07 and a paragraph Text of 07 becomes text 07, so a titled
        // section yields two entries and one shown without its heading yields one. Other lines,
        // such as the data block, are skipped.
        for (const MeaningLine& line : display.Page.Lines()) {
            if (line.LineKind == MeaningLine::Kind::Line && line.Text.startsWith("Key "))
                keys << line.Text.mid(4);
            if (line.LineKind == MeaningLine::Kind::Paragraph && line.Text.startsWith("Text of "))
                keys << "text " + line.Text.mid(8);
        }
        return keys;
    }
    static QString SignPosition(double longitude, bool padded)
    {
        // The page joins the parts of a position with a narrow no-break space, U+202F. The
        // formatter's plain space after the minute sign is exchanged for it, or the comparison
        // would fail on a difference nobody can see.
        return FormatSignPosition(FormatLongitude({padded, true, true}, longitude))
            .replace("' ", QStringLiteral("'") + QChar(0x202F));
    }
    // Signs count from 1: 29.9 degrees gives 1, 30 gives 2 and 353 gives 12. The longitude has to
    // lie from 0 to below 360, since 360 itself would give 13.
    static int SignOf(double longitude) { return int(longitude / 30) + 1; }
};

// Point 12 has its own sign and house but no sections of its own. The expected keys therefore pair
// its sign and house with point number 11, and the motion letter is that of point 11 as well.
TEST_F(MeaningDispatch, TheSouthNodeShowsItsOwnDataAndTheNorthNodesTexts)
{
    const MeaningDisplay d = Show("P12");
    EXPECT_EQ(d.Caption, BodyNames[12]);
    const QStringList lines = PageTexts(d.Page);
    // the south node stands opposite the north node
    const double south = std::fmod(einstein.PointLongitudes[11] + 180, 360);
    EXPECT_TRUE(lines.contains(texts.MeaningText12 + ": " + QChar(0x202F) + SignPosition(south, true)))
        << lines.join('|').toStdString();
    const int sign = SignOf(einstein.BodyLongitudes[12]);
    const QString motion = PlanetMotionKey(11, einstein.MotionLetters[11]);
    EXPECT_EQ(SectionKeys(d), (QStringList{PlanetSignKey(11, sign), "text " + PlanetSignKey(11, sign),
                                           PlanetHouseKey(11, einstein.BodyHouses[12]),
                                           "text " + PlanetHouseKey(11, einstein.BodyHouses[12]), motion,
                                           "text " + motion}));
    // One header entry for each of the three files used: sign, house and motion.
    EXPECT_EQ(d.HeaderMenuList.size(), 3);
    EXPECT_TRUE(d.EditingHint);
}

// The mirror point is 540 minus the longitude, taken modulo 360: a Sun at 353.5 gives 186.5, which
// is 6.5 degrees into Libra. Starting from 540 instead of 180 keeps the number positive, as fmod
// would pass a negative one through.
TEST_F(MeaningDispatch, APointShowsItsDataBlock)
{
    const MeaningDisplay d = Show("P1");
    const QStringList lines = PageTexts(d.Page);
    const QString glue = QStringLiteral(": ") + QChar(0x202F);
    for (const QString& label : {texts.MeaningText12, texts.MeaningPanelText, texts.MeaningText15, texts.MeaningText20,
                                 texts.AverageMotionPrompt, texts.MeaningText24, texts.MeaningText25,
                                 texts.MeaningText26, texts.MeaningText27, texts.MeaningText28, texts.MeaningText32}) {
        // The separator belongs to the search text, so a label that is merely the start of a
        // longer one is not counted. Each line must appear exactly once, neither missing nor
        // doubled.
        EXPECT_EQ(lines.filter(label + glue).size(), 1) << label.toStdString();
    }
    // the Sun in Pisces, 23 degrees: its antiscion lies in Libra
    // the Sun at 23 Pisces: its mirror across the solstice axis lies at 6 Libra
    EXPECT_TRUE(lines.contains(texts.MeaningPanelText + glue + SignPosition(std::fmod(540 - einstein.PointLongitudes[1], 360), true)))
        << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(texts.MeaningText27 + glue + QString::number(einstein.BodyHouses[1])));
    // the kind of positions closes the data block, before the first text
    EXPECT_EQ(lines.indexOf(texts.MeaningLines72[0]) + 1, lines.indexOf(MeaningSeparator));
}

TEST_F(MeaningDispatch, ThePartOfFortuneShowsOnlyItsHouse)
{
    const QStringList lines = PageTexts(Show("P20").Page);
    // Filtering looks for the text anywhere in a line; zero hits prove that the entry is left out
    // altogether and not just left blank.
    EXPECT_EQ(lines.filter(texts.MeaningText15 + ":").size(), 0);
    EXPECT_EQ(lines.filter(texts.MeaningText27 + ":").size(), 1);
}

TEST_F(MeaningDispatch, APointTheEphemerisCouldNotComputeShowsOnlyItsName)
{
    // This marker in place of a longitude means that there is no position. The page must stop
    // after the name, without sign, house or texts, and so without anything to edit.
    einstein.PointLongitudes[14] = PointNotInUse;
    const MeaningDisplay d = Show("P14");
    EXPECT_EQ(PageTexts(d.Page), QStringList{BodyNames[14]});
    EXPECT_FALSE(d.EditingHint);
}

// The number of captions has to match the topics, because they are picked by index. Putting them
// into a set also reveals two topics sharing one name, as the set would then be smaller.
TEST_F(MeaningDispatch, EveryLanguageNamesEveryTopicAndRelationship)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseMeaningLanguage(language);
        // Loaded after the switch of language, since the texts are read for the language in force.
        const InterpretationTexts t = LoadInterpretationTexts();
        ASSERT_EQ(t.ReportSectionCaptions.size(), ReportTopicCount);
        EXPECT_EQ(QSet<QString>(t.ReportSectionCaptions.begin(), t.ReportSectionCaptions.end()).size(), ReportTopicCount)
            << language.toStdString();
        for (const QString& text : {t.InterpretationText26, t.NoFactorsText, t.SourceFileNotInFolder})
            EXPECT_FALSE(text.isEmpty()) << language.toStdString();
        const QStringList synastry = SynastryMenuCaptions(RelationshipTypes, "M", "F");
        // Item 1 is the first type with the pair of two men added, and the last item, 6, shows
        // type 5. Menu items and relationship types are thus not numbered alike.
        ASSERT_EQ(synastry.size(), 7);
        EXPECT_EQ(synastry[1], RelationshipTypes[1] + " M" + QChar(0x202F) + "+" + QChar(0x202F) + "M");
        EXPECT_EQ(synastry[6], RelationshipTypes[5]);
    }
}

// Cusps 1 and 10 have names of their own, the others are numbered. The 11th is the telling case,
// for an ending chosen by the last digit alone would give 11st.
TEST_F(MeaningDispatch, CuspTitlesAndTheirRulersTexts)
{
    EXPECT_EQ(Show("C1").Caption, CuspNames[1]);
    EXPECT_EQ(Show("C10").Caption, CuspNames[10]);
    EXPECT_EQ(Show("C2").Caption, "Cusp of the 2nd House");
    EXPECT_EQ(Show("C11").Caption, "Cusp of the 11th House");

    const MeaningDisplay d = Show("C2");
    const int sign = SignOf(einstein.HouseCusps[2]);
    const QStringList keys = SectionKeys(d);
    // Stops the test here if the list is too short, because entry 2 is read below. Entries 0 and 1
    // are the heading and text of the cusp's sign, and entry 2 opens the ruler's section.
    ASSERT_GE(keys.size(), 4);
    EXPECT_EQ(keys[0], HouseSignKey(2, sign));
    EXPECT_TRUE(keys[2].startsWith("R.02.")) << keys.join('|').toStdString();
    // The table of rulers counts from 0 and the signs from 1. The number taken from it is a point
    // number and serves as an index into BodyNames.
    const int ruler = Traditional[sign - 1];
    EXPECT_TRUE(PageTexts(d.Page).contains(texts.MeaningText30 + ": " + QChar(0x202F) + BodyNames[ruler]));
}

// The report texts describe a birth chart. For kind E a cusp, a point and an aspect keep their
// caption but get no section, no header entry and no editing hint.
TEST_F(MeaningDispatch, AChartOtherThanNatalShowsTheDataOnlyAndNoEditing)
{
    for (const QString key : {"C2", "P3", "AE0109002a 3600"}) {
        const MeaningDisplay d = Show(key, QLatin1Char('E'));
        EXPECT_FALSE(d.Caption.isEmpty()) << key.toStdString();
        EXPECT_FALSE(d.EditingHint) << key.toStdString();
        EXPECT_TRUE(d.HeaderMenuList.isEmpty()) << key.toStdString();
        EXPECT_TRUE(SectionKeys(d).isEmpty()) << key.toStdString();
    }
}

TEST_F(MeaningDispatch, AspectsFindTheirSectionOrTheAliasGroups)
{
    // The key AN0209001a 3600 reads: kind N, point 02, angle 090, point 01, a for applying,
    // distance 3600 arc seconds. Its section puts the smaller point first, giving 01.090.02.
    const struct {
        const char* key;
        const char* section; // "" for none
    } cases[] = {
        {"AN0209001a 3600", "01.090.02"},  // the smaller point first
        {"AN0118002s 100", "01.090.02"},   // an opposition falls back to the square's text
        {"AN0177704A 60", "01.000.04"},    // a parallel to the conjunction's
        {"AN0477703a 60", "03.PAR.04"},    // a parallel with its own text
        {"AN0550207s 0", "05.MRE.07"},     // a reception by exaltation
        {"AR0109002a 3600", "01.090.02"},  // a relocation chart's own file
        {"AN0206003a 3600", ""},           // neither key has a section
    };
    // The exact key is tried before the alias: 01.180.02 has no section and ends at 01.090.02,
    // while 03.PAR.04 exists and is used as it is. The last key finds neither, and its page must
    // show no text.
    for (const auto& c : cases) {
        // The second character of the key is also the chart kind, so the R row is looked up as a
        // relocation chart.
        const QStringList keys = SectionKeys(Show(c.key, QChar(c.key[1])));
        EXPECT_EQ(keys, QString(c.section).isEmpty() ? QStringList() : QStringList{"text " + QString(c.section)})
            << c.key;
    }
    // The distance is given in arc seconds, so 3600 stands for one degree.
    const MeaningDisplay d = Show("AN0109002a 3600");
    EXPECT_TRUE(PageTexts(d.Page).contains(texts.MeaningText55 + ": " + QChar(0x202F) + FormatArcSec(3600)));
    EXPECT_TRUE(PageTexts(d.Page).contains(texts.MeaningList71[1]));
    // a reception has no orb
    EXPECT_TRUE(PageTexts(Show("AN0550207s 0").Page).filter(texts.MeaningText55).isEmpty());
}

// The key stays the same while the sexes and the chosen relationship change. With a man and a
// woman the man's point leads: for F and M the key's points 01 and 02 turn into 02.090.01. For two
// of one sex no point can lead, and the general section 00.090.00 is found.
TEST_F(MeaningDispatch, SynastryAspectsFollowThePairAndItsRelationship)
{
    const struct {
        QChar gender1, gender2;
        int relationship;
        const char* file; // the marked header entry
        const char* section;
    } cases[] = {
        {'M', 'F', 0, "MutualAspect-L", "01.090.02"}, // the man's point first
        {'F', 'M', 0, "MutualAspect-L", "02.090.01"}, // the woman's chart first: the man's point still leads
        {'M', 'M', 0, "MutualAspect-R", "00.090.00"}, // two men, automatic: relatives, the general text
        {'M', 'M', 1, "MutualAspect-M", "00.090.00"},
        {'F', 'F', 1, "MutualAspect-F", "00.090.00"},
    };
    for (const auto& c : cases) {
        // Copies, so that the sexes set for one case do not reach the next.
        ChartState first = einstein;
        ChartState second = curie;
        first.ChartGender = c.gender1;
        second.ChartGender = c.gender2;
        MeaningSources s = Sources('Y', first, second);
        s.RelationshipItem = c.relationship;
        const MeaningDisplay d = BuildMeaningDisplay("aY0109002a 3600", s);
        EXPECT_EQ(SectionKeys(d), QStringList{"text " + QString(c.section)}) << c.file;
        ASSERT_EQ(d.HeaderMenuList.size(), 7);
        // The pair's letter comes from both sexes and the chosen item: two men give R when the
        // choice is automatic and M when item 1 is chosen.
        const QChar pair = GetPairTypeChar(QString(c.gender1) + c.gender2, c.relationship);
        const int marked = DefaultHeaderIndex(d.HeaderMenuList, pair);
        // A header entry begins with the file's name, and a dollar sign parts it from the rest.
        EXPECT_EQ(d.HeaderMenuList[marked].section('$', 0, 0), c.file);
        EXPECT_TRUE(EditTargetOf(d.HeaderMenuList, marked, report).ShippedPath.endsWith(QString(c.file) + ".txt"));
    }
}

// The lunar day depends on key and kind together: LD7 reads the birthday file for a natal chart
// and the current day's file for kind E, whereas LF7 reads the current day's file even for a natal
// chart.
TEST_F(MeaningDispatch, TheMoonPanelItems)
{
    const struct {
        const char* key;
        QChar kind;
        const char* file;
        QStringList sections;
    } cases[] = {
        {"LD7", 'N', "LunarBirthday", {"07", "text 07", "?", "text ?"}},
        {"LD7", 'E', "LunarCurrentDay", {"07", "text 07", "?", "text ?"}},
        {"LF7", 'N', "LunarCurrentDay", {"07", "text 07", "?", "text ?"}},
        {"MS05", 'N', "MoonSign", {"05", "text 05"}},
        {"MPf", 'N', "MoonPhase", {"f", "text f"}},
        {"VM0590", 'N', "VocMoon", {"v", "text v"}},
        {"-PlanetaryDays", 'N', "PlanetaryDays", {"DR", "text DR"}},
        {"-PlanetaryHours", 'N', "PlanetaryHours", {"PH", "text PH"}},
        {"Star120Regulus", 'N', "Star", {"text Regulus"}},
    };
    for (const auto& c : cases) {
        const MeaningDisplay d = Show(c.key, c.kind);
        EXPECT_EQ(SectionKeys(d), c.sections) << c.key;
        // Each of these pages rests on a single file, so there is one header entry and no choice
        // between files.
        ASSERT_EQ(d.HeaderMenuList.size(), 1) << c.key;
        EXPECT_EQ(d.HeaderMenuList[0].section('$', 0, 0), c.file) << c.key;
        EXPECT_FALSE(d.Caption.isEmpty()) << c.key;
    }
    EXPECT_EQ(Show("LF7").Page.Lines().back().Text, MainText133);
    EXPECT_EQ(Show("MS05").Caption, BodyNames[2] + " " + MainList95[5]);
    EXPECT_EQ(Show("-PlanetaryDays").Caption, captions.ReportSectionCaptions[16]);
    EXPECT_TRUE(PageTexts(Show("Star120Regulus").Page).contains(texts.MeaningLines42[0] + " " + texts.MeaningList49[2] + "."));
}

TEST_F(MeaningDispatch, NoPlanetaryHoursWhereTheSunNeitherRisesNorSets)
{
    // The value 0-0 stands for a day without sunrise or sunset. The answer then comes as a notice
    // and the page stays empty.
    einstein.PlanetaryHourText = "0-0";
    const MeaningDisplay d = Show("-PlanetaryHours");
    EXPECT_EQ(d.Notice, captions.InterpretationText26);
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(d.Notice.isEmpty());
    EXPECT_TRUE(d.Page.IsEmpty());
    EXPECT_FALSE(d.EditingHint);
}

// There are two ways to the second chart's data: the flag together with a capital P, or a small p
// without the flag. The last check makes sure that a capital P alone stays with the first chart.
TEST_F(MeaningDispatch, TheOuterRingIsExplainedWithTheSecondChartsData)
{
    MeaningSources s = Sources('N', einstein, curie);
    s.UseSecondChart = true;
    const QString glue = QStringLiteral(": ") + QChar(0x202F);
    const QString curieSun = texts.MeaningText12 + glue + SignPosition(curie.PointLongitudes[1], true);
    EXPECT_TRUE(PageTexts(BuildMeaningDisplay("P1", s).Page).contains(curieSun));
    EXPECT_TRUE(PageTexts(Show("p1").Page).contains(curieSun));
    EXPECT_FALSE(PageTexts(Show("P1").Page).contains(curieSun));
}

// A key of no known form gives an empty display and no error, unlike a known form with a number
// out of range, which throws. The second key has the shape of a forecast key and differs by its
// first letter.
TEST_F(MeaningDispatch, UnknownKeysShowNothing)
{
    for (const QString key : {"xyz", "kt0109002a5 3600", ""}) {
        const MeaningDisplay d = Show(key);
        EXPECT_TRUE(d.Caption.isEmpty()) << key.toStdString();
        EXPECT_TRUE(d.Page.IsEmpty()) << key.toStdString();
        EXPECT_FALSE(d.EditingHint) << key.toStdString();
    }
}

TEST_F(MeaningDispatch, TheEventsOfEveryForecastTableAreExplained)
{
    // The sources hold just a pointer to this context, so it has to live until the last page is
    // built.
    ForecastMeaningContext forecast;
    forecast.ClickYear = 2026;
    forecast.ClickMonth = 3;
    MeaningSources s = Sources('N', einstein, curie);
    s.Forecast = &forecast;
    // Sun square natal Moon, applying, 5 days, 1 degree: the daily, the
    // long-term and the monthly table's key of it.
    for (const QString key : {"ft0109002a5 3600", "lt0109002a5 3600", "mt0109002a5 3600"}) {
        const MeaningDisplay d = BuildMeaningDisplay(key, s);
        EXPECT_FALSE(d.Caption.isEmpty()) << key.toStdString();
        const QStringList lines = PageTexts(d.Page);
        ASSERT_FALSE(lines.isEmpty()) << key.toStdString();
        EXPECT_TRUE(lines.first().contains(BodyNames[1])) << lines.first().toStdString();
        EXPECT_TRUE(lines.contains(texts.MeaningList71.value(1))) << key.toStdString();
        EXPECT_FALSE(d.EditingHint) << key.toStdString();
    }
    // The long-term caption takes its period from the clicked month and year and not from the key:
    // month 3 picks entry 3 of the list, followed by 2026.
    EXPECT_EQ(BuildMeaningDisplay("lt0109002a5 3600", s).Caption, MainList123[3] + " 2026");
    // The Sun passing a sensitive point of the 1st house and Venus.
    const QString passage = QStringLiteral("QQ00105") + QStringLiteral("01234567") + QString(36, '.') + QStringLiteral("$100");
    // Asks merely for a page of more than two lines; the wording of a passage is not fixed here.
    EXPECT_GT(PageTexts(BuildMeaningDisplay(passage, s).Page).size(), 2);
}

TEST_F(MeaningDispatch, KeysOutOfRangeFailWithTheRangeError)
{
    // The values lie just outside their ranges: points run from 1 to 25, cusps and signs to 12,
    // lunar days to 30. Cx has no number at all and must fail with the same error.
    for (const QString key : {"P0", "P26", "C13", "Cx", "LD31", "MS13"})
        EXPECT_THROW(Show(key), ZError) << key.toStdString();
}

// The five marks before the dollar sign belong to relationship types 1 to 5. In 1.1.. the first
// and third are set, so types 1 and 3 get the bullet, and type 2 gets the tilde after a narrow
// space.
TEST_F(MeaningDispatch, HouseOverlayMarksTheRelationshipsWithABullet)
{
    // house 07, point 05, distance 3600"; love and relatives significant, parent and child not
    const MeaningDisplay d = Show("qY10705ABCDEFGHI1.1..$3600");
    // The caption is a pattern: PPPP is replaced by the name of point 05 and HHHH by that of house
    // 07.
    EXPECT_EQ(d.Caption, QString(texts.MeaningText83).replace("PPPP", texts.MeaningList49[5]).replace("HHHH", texts.MeaningList85[7]));
    const QStringList lines = PageTexts(d.Page);
    EXPECT_TRUE(lines.contains(" • " + RelationshipTypes[1])) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(" • " + RelationshipTypes[3])) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QString(QChar(0x202F)) + "~ " + RelationshipTypes[2])) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(texts.MeaningText87 + ": " + QChar(0x202F) + FormatArcSec(3600)));
    EXPECT_FALSE(d.EditingHint);
}

TEST_F(MeaningDispatch, TheEditTargetFollowsTheMarkedHeader)
{
    const QStringList headers = Show("P1").HeaderMenuList;
    ASSERT_EQ(headers.size(), 3);
    EXPECT_TRUE(EditTargetOf(headers, 0, report).ShippedPath.endsWith("/PlanetSign.txt"));
    const MeaningEditTarget house = EditTargetOf(headers, 1, report);
    EXPECT_TRUE(house.ShippedPath.endsWith("/PlanetHouse.txt"));
    EXPECT_EQ(house.CustomPath, report + "Custom/PlanetHouse.txt");
    // Three entries have the indexes 0 to 2, so 3 is past the end and must give an empty path
    // instead of reading beyond the list.
    EXPECT_TRUE(EditTargetOf(headers, 3, report).ShippedPath.isEmpty());
    // a key with one file keeps no mark beyond it
    EXPECT_EQ(ClampHeaderIndex(2, Show("MS05").HeaderMenuList), 0);
    // No entry of a natal point carries a pair letter, so the search for F falls back to the first
    // entry.
    EXPECT_EQ(DefaultHeaderIndex(headers, QLatin1Char('F')), 0);
}

} // namespace
