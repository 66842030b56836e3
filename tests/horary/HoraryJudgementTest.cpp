/*
 * Checks the texts JudgeHorary writes for and against a matter, without an ephemeris. A test
 * builds a ChartState, wraps it with its preference flags in a JudgementChart, and passes a finder
 * that answers from canned keys by angle. The judgement comes back as the Yes and No strings,
 * which are compared with lines read from the language files in the source tree. So a reworded
 * line stays in step with the tests, while a moved line breaks them. The last fixture switches the
 * global interface language and therefore has to put English back.
 */
#include "calculation/HoraryEvents.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "horary/HoraryJudgement.h"

#include <gtest/gtest.h>

namespace {

// Reads data/Languages/<language>/Strings/<section>.txt from the source tree, not from
// LanguageFolder, so the result does not depend on which language is in use.
QStringList SectionLines(const QString& language, const QString& section)
{
    return ReadTextLines(SourceTreeFolder() + QStringLiteral("/data/Languages/") + language + QStringLiteral("/Strings/") +
                         section + QStringLiteral(".txt"));
}

// Builds the texts from the files alone and leaves the language globals untouched, so the tests
// that use it can run in any order.
JudgementTexts EnglishTexts()
{
    JudgementTexts texts;
    texts.Lines = SectionLines(QStringLiteral("English"), QStringLiteral("HoraryInterpretation"));
    texts.Meaning = ParseMeaningTexts(SectionLines(QStringLiteral("English"), QStringLiteral("Meaning")));
    // The body names share one line, at index 89 counted from zero, and are separated by "@". A
    // body's code is its place in that list, so the split must keep the order.
    texts.BodyNames = SectionLines(QStringLiteral("English"), QStringLiteral("Main")).value(89).split(QLatin1Char('@'));
    texts.DatePattern = QStringLiteral("[dd].[mm].[yyyy]");
    return texts;
}

// Numbers the lines from one, so Line(7) is the element at index 6. A number past the end gives an
// empty string, which any contains() check would accept, so the number must exist in the file.
QString Line(int n) { return EnglishTexts().Lines.value(n - 1); }

// Flags are numbered from one and stored at f - 1: Flags({1, 12}) sets the characters 0 and 11.
// Numbers must lie between 1 and 58, the length of the string.
QString Flags(std::initializer_list<int> on)
{
    QString flags(58, QLatin1Char('0'));
    for (int f : on)
        flags[f - 1] = QLatin1Char('1');
    return flags;
}

// Mercury at 10 Gemini, direct; Venus at 15 Leo, retrograde; the Sun at 20
// Aries, the Moon at 5 Taurus, Mars at 100, Jupiter at 200, Saturn at 300.
ChartState FixtureChart()
{
    ChartState chart;
    chart.ChartUtcTime = {2026, 5, 1, 12, 0, 0};
    chart.ChartUtcStamp = ArrayToTimestamp(chart.ChartUtcTime);
    // The index is the body's code, so element 0 only fills the place and the loop starts at 1.
    // Longitudes run from 0 Aries: Mercury at 70 is 60 + 10, that is 10 Gemini, and Venus at 135
    // is 15 Leo. Her negative speed is what makes her retrograde.
    const double longitudes[] = {0, 20, 35, 70, 135, 100, 200, 300, 10, 330, 280};
    const double speeds[] = {0, 1, 13, 1.5, -0.4, 0.6, 0.1, 0.05, 0.02, 0.01, 0.01};
    for (int p = 1; p <= 10; ++p) {
        chart.BodyLongitudes[p] = longitudes[p];
        chart.LongitudeSpeeds[p] = speeds[p];
    }
    // Point 23 lies outside the loop of ten bodies and needs its own longitude.
    chart.BodyLongitudes[23] = 15;
    return chart;
}

JudgementChart Input(const ChartState& chart, const QString& flags)
{
    JudgementChart input;
    // Only the address is kept, so the chart must outlive the input. For the same reason a later
    // change to the chart is seen through an input made before it.
    input.Chart = &chart;
    input.Horary.HoraryPreferenceFlags = flags;
    // One ruler for each sign from Aries on: a body at 100 degrees has index 100 / 30 = 3, Cancer,
    // and so the ruler 2, the Moon. Rulers2 gets the same table, so a second set brings in no
    // other ruler.
    input.Rulers = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    input.Rulers2 = input.Rulers;
    return input;
}

// A key of the search: the moment (a day after the chart), the letter, the
// event's aspect key and the pair's record with an orb of one degree.
QString Key(QChar letter, const QString& aspectKey = QStringLiteral("0100002"),
            const QString& record = QStringLiteral("0306004a+3600"))
{
    // The moment is year, month, day, hour, minute and second without separators. The fixture
    // chart stands at 12:00 on 1 May, so this event comes 27 hours later, which the dated text has
    // to show as 02.05.2026, 15:00.
    return QStringLiteral("20260502150000") + letter + aspectKey + record;
}

// Canned keys by angle; every call is recorded.
struct CannedSearch {
    // The angle alone selects the answer, not the pair of points. A key stored under 60 therefore
    // also answers a search at 60 for another pair, such as the Moon and the Sun.
    std::map<int, QString> Keys;
    std::vector<std::tuple<PointCode, PointCode, int>> Calls;
    EventFinder Finder()
    {
        // The finder holds a pointer to this object, which must live until the judgement has
        // returned. Calls grows with each judgement that uses the same object, so tests that count
        // calls take a fresh one.
        return [this](PointCode a, PointCode b, int angle) {
            Calls.emplace_back(a, b, angle);
            const auto found = Keys.find(angle);
            // An empty key stands for no event at that angle; the angles a test does not fill are
            // answered this way.
            return found == Keys.end() ? QString() : found->second;
        };
    }
};

TEST(HoraryJudgementWriting, OneSignificatorForBoth)
{
    // With Mercury as both significators there is no pair to search: the whole answer is one line,
    // and the finder must not be called even once.
    const ChartState chart = FixtureChart();
    CannedSearch search;
    const HoraryJudgement j = JudgeHorary(Input(chart, Flags({1, 12})), 3, 3, JudgementMode::Aspects, EnglishTexts(),
                                          search.Finder());
    EXPECT_EQ(j.Yes, Line(7));
    EXPECT_TRUE(j.No.isEmpty());
    EXPECT_TRUE(search.Calls.empty());
}

TEST(HoraryJudgementWriting, FirstPerfectionOnlyAndEventsStillWritten)
{
    const ChartState chart = FixtureChart();
    CannedSearch search;
    // Two angles answer with a perfection, yet the text of Line(11) may appear once only. The keys
    // under 90 and 180 show that other events are still written after it.
    search.Keys[60] = Key(QLatin1Char('A'));
    search.Keys[120] = Key(QLatin1Char('A'));
    search.Keys[90] = Key(QLatin1Char('M'));
    // The aspect key begins with 03, Mercury's code, and the name in the expected sentence comes
    // from there.
    search.Keys[180] = Key(QLatin1Char('E'), QStringLiteral("0300001"));
    const HoraryJudgement j = JudgeHorary(Input(chart, Flags({1, 12})), 3, 4, JudgementMode::Aspects, EnglishTexts(),
                                          search.Finder());
    EXPECT_EQ(j.Yes.count(Line(11)), 1) << j.Yes.toStdString();
    EXPECT_FALSE(j.No.contains(Line(11))) << j.No.toStdString();
    // The change of sign names Mercury, the significator of the key.
    EXPECT_TRUE(j.No.contains(QStringLiteral("Mercury leaves its sign"))) << j.No.toStdString();
    // The time text: a day and three hours after the chart, dated.
    EXPECT_TRUE(j.Yes.contains(QStringLiteral("(02.05.2026, 15:00 GMT)."))) << j.Yes.toStdString();
}

TEST(HoraryJudgementWriting, RetrogradeSignificatorAndRelativeStation)
{
    // Venus is retrograde, Mercury direct: with flag 4 a sextile that stops
    // applying still testifies for the matter, and its event stands under NO.
    const ChartState chart = FixtureChart();
    // Runs the same chart and the same key with and without flag 4, so a difference between the
    // two results can come only from the flag.
    for (const bool flag4 : {true, false}) {
        CannedSearch search;
        search.Keys[60] = Key(QLatin1Char('S'));
        const HoraryJudgement j = JudgeHorary(Input(chart, flag4 ? Flags({4}) : Flags({})), 3, 4,
                                              JudgementMode::Aspects, EnglishTexts(), search.Finder());
        EXPECT_EQ(j.Yes.contains(Line(8)), flag4) << j.Yes.toStdString();
        EXPECT_FALSE(j.Yes.contains(Line(11)));
        // Compares just the first twenty characters of the line, so what the judgement writes
        // further on in the sentence does not matter here.
        EXPECT_TRUE(j.No.contains(Line(16).left(20))) << j.No.toStdString();
        EXPECT_EQ(j.MotionRemarkInBoth, flag4);
    }
}

TEST(HoraryJudgementWriting, MoonSunTestimoniesAndTheirSuppression)
{
    const ChartState chart = FixtureChart();
    // Counts the searches for the Moon (2) with the Sun (1), in that order and at whatever angle.
    // When the significators are 3 and 4, such calls can come only from the Moon-Sun testimonies.
    const auto moonSunCalls = [](const CannedSearch& s) {
        int n = 0;
        for (const auto& [a, b, angle] : s.Calls)
            n += a == 2 && b == 1;
        return n;
    };
    CannedSearch search;
    search.Keys[60] = Key(QLatin1Char('S'));
    JudgeHorary(Input(chart, Flags({8, 9, 10})), 3, 4, JudgementMode::Aspects, EnglishTexts(), search.Finder());
    EXPECT_EQ(moonSunCalls(search), 8);
    CannedSearch sunMoon;
    sunMoon.Keys[60] = Key(QLatin1Char('S'));
    const HoraryJudgement j =
        JudgeHorary(Input(chart, Flags({8, 9, 10})), 1, 2, JudgementMode::Aspects, EnglishTexts(), sunMoon.Finder());
    // Here the Sun and the Moon are the significators themselves. Seven is the number of angles a
    // plain Aspects search takes, so the flags 8, 9 and 10 have added no search.
    EXPECT_EQ(sunMoon.Calls.size(), 7u); // the first group only
    // The Moon-Sun groups write no event texts.
    CannedSearch eventsOnly;
    // A plain search does not ask for -90, so this key can answer only a search that flag 9 adds.
    // Were the Moon-Sun groups to write their events, its text would appear under No.
    eventsOnly.Keys[-90] = Key(QLatin1Char('R'), QStringLiteral("0400001"));
    const HoraryJudgement k =
        JudgeHorary(Input(chart, Flags({9})), 3, 4, JudgementMode::Aspects, EnglishTexts(), eventsOnly.Finder());
    EXPECT_TRUE(k.No.isEmpty()) << k.No.toStdString();
}

TEST(HoraryJudgementWriting, ModesSearchTheirOwnAngles)
{
    const ChartState chart = FixtureChart();
    struct Case {
        JudgementMode Mode;
        // This member hides the function Flags inside the struct only; the initialisers below
        // stand outside it and still call the function.
        QString Flags;
        std::vector<int> Angles;
    };
    // The lists hold the exact order and the repeats: flags 2 and 13 together search -150 and 150
    // twice. The Antiscia angles are the Aspects ones moved 200 away from zero, so 60 becomes 260,
    // -30 becomes -230 and 0 becomes 200.
    const std::vector<Case> cases = {
        {JudgementMode::Aspects, Flags({}), {-120, -60, -30, 0, 30, 60, 120}},
        {JudgementMode::Aspects, Flags({2, 13}), {-120, -60, -30, 0, 30, 60, 120, -150, 150, -150, 150}},
        {JudgementMode::Antiscia, Flags({}), {-320, -260, -230, 200, 230, 260, 320}},
        {JudgementMode::Parallels, Flags({3}), {777, 888}},
    };
    for (const Case& c : cases) {
        // Without canned keys no event is found, so no perfection can change the course of the
        // search and the full list of angles is recorded.
        CannedSearch search;
        JudgeHorary(Input(chart, c.Flags), 3, 4, c.Mode, EnglishTexts(), search.Finder());
        std::vector<int> angles;
        for (const auto& [a, b, angle] : search.Calls)
            angles.push_back(angle);
        EXPECT_EQ(angles, c.Angles);
    }
}

TEST(HoraryJudgementWriting, PerfectionGoesToItsBox)
{
    // A square with flag 12 only: its perfection is a testimony against.
    const ChartState chart = FixtureChart();
    CannedSearch search;
    // The perfection text is the same Line(11) that a sextile puts under Yes in
    // FirstPerfectionOnlyAndEventsStillWritten, so this test is about the box alone.
    search.Keys[90] = Key(QLatin1Char('A'));
    const HoraryJudgement j =
        JudgeHorary(Input(chart, Flags({12})), 3, 4, JudgementMode::Aspects, EnglishTexts(), search.Finder());
    EXPECT_TRUE(j.Yes.isEmpty());
    EXPECT_TRUE(j.No.contains(Line(11)));
}

TEST(HoraryJudgementWriting, StatementsOnTheSignificators)
{
    struct Case {
        const char* Name;
        PointCode Point;
        double Longitude;
        int Flag;
        // Codes of critical points, two digits each for sign, degree, minute and second. 02150000
        // is 15 Taurus, longitude 30 + 15 = 45. The rows show that both ends are left out: 45.0
        // and 46.0 give nothing, 45.5 gives the statement.
        QStringList Critical;
        int Line; // 0: no statement
        // Rows that need the Sun near a sign's end override this. With the Sun at 28 Aries and
        // Mercury at 31, they are 3 degrees apart but in different signs: combust under flag 18,
        // and not when flag 55 is set too.
        double Sun = 20;
    };
    // The Sun stands at 20 Aries.
    const std::vector<Case> cases = {
        {"combust", 3, 25.0, 18, {}, 22},
        {"exactly 8.5 degrees: neither", 3, 28.5, 18, {}, 0},
        {"exactly 8.5 degrees: neither", 3, 28.5, 19, {}, 0},
        {"under the beams", 3, 30.0, 19, {}, 23},
        {"combust across a sign's end", 3, 31.0, 18, {}, 22, 28},
        {"combust only in the Sun's sign", 3, 31.0, 55, {}, 0, 28},
        {"on the critical point: none", 3, 45.0, 21, {QStringLiteral("02150000")}, 0},
        {"inside the critical degree", 3, 45.5, 21, {QStringLiteral("02150000")}, 25},
        {"a degree after: none", 3, 46.0, 21, {QStringLiteral("02150000")}, 0},
        // The formula point 23 is named by its own code, never as the node.
        {"named by its code", 23, 45.5, 21, {QStringLiteral("02150000")}, 25},
    };
    for (const Case& c : cases) {
        ChartState chart = FixtureChart();
        chart.BodyLongitudes[c.Point] = c.Longitude;
        chart.BodyLongitudes[1] = c.Sun;
        // Flag 55 narrows flag 18 and is tested together with it; the other rows set their one
        // flag alone.
        JudgementChart input = Input(chart, c.Flag == 55 ? Flags({18, 55}) : Flags({c.Flag}));
        input.Horary.CriticalDegreeList = c.Critical;
        CannedSearch search;
        // The second significator is Jupiter at 200, far from the Sun and outside Taurus, so he
        // adds no statement and No holds only what concerns the tested point.
        const HoraryJudgement j =
            JudgeHorary(input, c.Point, 6, JudgementMode::Aspects, EnglishTexts(), search.Finder());
        if (c.Line == 0) {
            EXPECT_TRUE(j.No.isEmpty()) << c.Name << ": " << j.No.toStdString();
            continue;
        }
        // The line is a template with [P] in the place of the name. The comparison is for
        // equality, so one statement and its closing newline must be all there is.
        QString expected = Line(c.Line);
        expected.replace(QStringLiteral("[P]"), JudgementName(EnglishTexts(), 28, c.Point));
        EXPECT_EQ(j.No, expected + QLatin1Char('\n')) << c.Name;
    }
    EXPECT_EQ(JudgementName(EnglishTexts(), 28, 23), QStringLiteral("Proserpina"));
}

TEST(HoraryJudgementWriting, SiegeByMarsAndSaturn)
{
    // Venus between Mars (100) and Saturn (300)? No: Jupiter at 200 stands
    // between them too. Put Venus at 110, Mars at 100, Saturn at 120.
    ChartState chart = FixtureChart();
    // Between 100 and 120 there is now no body but Venus. The siege depends on this, since a body
    // between her and a malefic would break it.
    chart.BodyLongitudes[4] = 110;
    chart.BodyLongitudes[7] = 120;
    CannedSearch search;
    const HoraryJudgement j =
        JudgeHorary(Input(chart, Flags({20})), 4, 6, JudgementMode::Aspects, EnglishTexts(), search.Finder());
    EXPECT_EQ(j.No, QStringLiteral("Venus is besieged by Mars and Saturn.\n"));
    // Required chart conjunctions with both malefics: none in this chart.
    const HoraryJudgement k =
        JudgeHorary(Input(chart, Flags({20, 58})), 4, 6, JudgementMode::Aspects, EnglishTexts(), search.Finder());
    EXPECT_TRUE(k.No.isEmpty());
}

TEST(HoraryJudgementWriting, MutualReceptionAndLight)
{
    // Mercury in Gemini... ruled by Mercury: take Mars in Cancer (ruler Moon)
    // and the Moon in Aries (ruler Mars).
    ChartState chart = FixtureChart();
    // 100 / 30 gives index 3, whose ruler is 2, and 5 / 30 gives index 0, whose ruler is 5. Each
    // body is thus in the sign the other rules, which is what makes the reception mutual.
    chart.BodyLongitudes[5] = 100; // Cancer
    chart.BodyLongitudes[2] = 5;   // Aries
    JudgementChart input = Input(chart, Flags({11}));
    input.Rulers = {5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
    CannedSearch search;
    const HoraryJudgement j = JudgeHorary(input, 2, 5, JudgementMode::Aspects, EnglishTexts(), search.Finder());
    EXPECT_EQ(j.Yes, QStringLiteral("Moon – Mars\n") + Line(13) + QStringLiteral(".\n"));

    // Saturn collects the light of Mercury and Venus.
    chart.AspectText = QStringLiteral("$0706003a+3600$0709004a+3600");
    const HoraryJudgement k = JudgeHorary(Input(chart, Flags({23, 25})), 3, 4, JudgementMode::Aspects, EnglishTexts(),
                                          search.Finder());
    EXPECT_TRUE(k.Yes.startsWith(QStringLiteral("Mercury – Venus\n") + Line(14) + QStringLiteral(": ")))
        << k.Yes.toStdString();
    // Not after a perfection.
    CannedSearch perfecting;
    // The chart still has both of Saturn's aspects, so it is the perfection alone that keeps the
    // collected light out of the answer.
    perfecting.Keys[60] = Key(QLatin1Char('A'));
    const HoraryJudgement l = JudgeHorary(Input(chart, Flags({23, 25})), 3, 4, JudgementMode::Aspects,
                                          EnglishTexts(), perfecting.Finder());
    EXPECT_FALSE(l.Yes.contains(Line(14))) << l.Yes.toStdString();
}

TEST(HoraryJudgementWriting, AFailingSearchWritesNothing)
{
    const ChartState chart = FixtureChart();
    int calls = 0;
    const EventFinder failing = [&](PointCode, PointCode, int) -> QString {
        // Two perfections are handed over before the third call throws, so the judgement already
        // has something to write when it fails.
        if (++calls == 3)
            throw ZError(ZError::Kind::File, QStringLiteral("the ephemeris failed"));
        return Key(QLatin1Char('A'));
    };
    HoraryJudgement j;
    j.Yes = QStringLiteral("before");
    EXPECT_THROW(j = JudgeHorary(Input(chart, Flags({})), 3, 4, JudgementMode::Aspects, EnglishTexts(), failing),
                 ZError);
    // The exception leaves JudgeHorary before the assignment takes place, so the earlier judgement
    // must still be whole.
    EXPECT_EQ(j.Yes, QStringLiteral("before"));
}

// The judgement in the interface language: the names the titles take are
// the language's own (they come with its main texts).
class JudgementInLanguage : public ::testing::Test {
protected:
    void SetUp() override { Saved = {LanguageFolder, LanguageName}; }
    void TearDown() override
    {
        LanguageFolder = Saved[0];
        LanguageName = Saved[1];
        UseLanguage(QStringLiteral("English"));
    }
    static JudgementTexts UseLanguage(const QString& language)
    {
        LanguageName = language;
        LanguageFolder = SourceTreeFolder() + QStringLiteral("/data/Languages/") + language + QLatin1Char('/');
        // Has to come before BodyNames is read below, because the names are loaded with the Main
        // section. EnglishTexts splits the same names out of the file by itself.
        LoadLanguageStrings(language, QStringLiteral("Main"));
        JudgementTexts texts;
        texts.Lines = SectionLines(language, QStringLiteral("HoraryInterpretation"));
        texts.Meaning = ParseMeaningTexts(SectionLines(language, QStringLiteral("Meaning")));
        texts.BodyNames = BodyNames;
        texts.DatePattern = QStringLiteral("[dd].[mm].[yyyy]");
        return texts;
    }
    QStringList Saved;
};

TEST_F(JudgementInLanguage, TitlesAndEventsReadAsAnAstrologerWritesThem)
{
    struct Case {
        QString Language;
        QString Opposition;  // the Moon's perfecting opposition to Venus
        QString Frustration; // Mars perfects his square to Saturn first
        QString Collection;  // Saturn collects the light of Mercury and Venus
    };
    const std::vector<Case> cases = {
        {"English", "Moon in opposition to Venus", "Frustration: the aspect “Mars in square to Saturn” perfects first, in ",
         ": Saturn in sextile to Mercury and in square to Venus."},
        {"Russian", "Луна в оппозиции к Венере", "завершится аспект «Марс в квадрате к Сатурну».",
         ": Сатурн в секстиле к Меркурию и в квадрате к Венере."},
        {"Ukrainian", "Місяць в опозиції до Венери",
         "завершиться аспект «Марс у квадраті до Сатурна».",
         ": Сатурн у секстилі до Меркурія і у квадраті до Венери."},
    };
    for (const Case& c : cases) {
        const JudgementTexts texts = UseLanguage(c.Language);
        const std::string language = c.Language.toStdString();
        ChartState chart = FixtureChart();
        CannedSearch search;
        search.Keys[180] = Key(QLatin1Char('A'));
        // The aspect key reads 05 090 07, Mars in square to Saturn, although the search that gets
        // it is for the Moon and Venus at 60. The title must name the bodies of the key and not
        // the significators.
        search.Keys[60] = Key(QLatin1Char('F'), QStringLiteral("0509007"));
        const HoraryJudgement j = JudgeHorary(Input(chart, Flags({1})), 2, 4, JudgementMode::Aspects, texts,
                                              search.Finder());
        EXPECT_TRUE(j.Yes.startsWith(c.Opposition + QLatin1Char('\n'))) << language << '\n' << j.Yes.toStdString();
        EXPECT_TRUE(j.No.contains(c.Frustration)) << language << '\n' << j.No.toStdString();
        // A leftover [A] would mean that the aspect's title was not put into the template.
        EXPECT_FALSE(j.No.contains(QStringLiteral("[A]")));

        chart.AspectText = QStringLiteral("$0706003a+3600$0709004a+3600");
        // A new search without keys is needed, because a perfection such as the one canned above
        // would suppress the collection of light.
        CannedSearch none;
        const HoraryJudgement k = JudgeHorary(Input(chart, Flags({23, 25})), 3, 4, JudgementMode::Aspects, texts,
                                              none.Finder());
        EXPECT_TRUE(k.Yes.contains(c.Collection)) << language << '\n' << k.Yes.toStdString();
    }
}

} // namespace
