/*
 * Pins the exact strings that the key builders return, because a report section is found by
 * comparing its key with the bracketed text that opens a header line. Tables pair a built key with
 * its expected text for points, houses, lunar days and aspects. The arc tests first check the
 * ordered list of candidate keys, then the choice made from such a list against a small in-memory
 * text. The last test splits arc body lines into houses, sex and text. Nothing is shared between
 * the tests and no file is read, so they can run in any order.
 */
#include "interpretation/ReportKeys.h"

#include <gtest/gtest.h>

namespace {

// The key is built while the table is initialised, so a row already holds the result; the label is
// printed on failure, since the loops use EXPECT and go on past a failing row.
struct KeyCase {
    const char* what;
    QString key;
    const char* expected;
};

TEST(ReportKeys, PointHouseAndLunarKeys)
{
    // Point 12 is folded to 11 in sign, house and motion keys alike, while 25 keeps its own
    // number. A key is unique only within its own text: lunar day 7 and retrograde point 7 both
    // give 07.
    const KeyCase cases[] = {
        {"Sun in Aries", PlanetSignKey(1, 1), "01.01"},
        {"Moon in Pisces", PlanetSignKey(2, 12), "02.12"},
        {"south node in Leo reads the north node's section", PlanetSignKey(12, 5), "11.05"},
        {"south node in the seventh house", PlanetHouseKey(12, 7), "11.H.07"},
        {"south node retrograde", PlanetMotionKey(12, QLatin1Char('R')), "R.11"},
        {"north node stays itself", PlanetHouseKey(11, 1), "11.H.01"},
        {"mean node is not folded", PlanetSignKey(25, 3), "25.03"},
        {"Mercury stationary", PlanetMotionKey(3, QLatin1Char('S')), "S.03"},
        {"tenth cusp in Cancer", HouseSignKey(10, 4), "10.04"},
        {"ruler of the first in the tenth", HouseRulerKey(1, 10), "R.01.10"},
        {"co-ruler of the twelfth in the third", HouseCoRulerKey(12, 3), "C.12.03"},
        {"lunar day 7", LunarDayKey(7), "07"},
        {"Moon in Scorpio panel", MoonSignKey(8), "08"},
        {"retrograde Saturn", RetroPlanetKey(7), "07"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.key, QString::fromUtf8(c.expected)) << c.what;
}

// Natal keys sort the two points, so 7 and 3 reach one section in either order. Synastry keys
// follow sex instead: 9 for M and 2 for F give 09.000.02, which sorting would turn round. Without
// one M and one F the key is 00.999.00, whatever the points and aspect.
TEST(ReportKeys, AspectKeysPutTheSmallerPointFirstAndNameTheSpecialCodes)
{
    // Ordinary codes are padded to three digits, so 0 becomes 000 and 51 becomes 051; 777, 888 and
    // 501 to 504 become letters.
    const KeyCase cases[] = {
        {"square 07 to 03", NatalAspectKeys(7, 90, 3).FirstKey(), "03.090.07"},
        {"square 03 to 07", NatalAspectKeys(3, 90, 7).FirstKey(), "03.090.07"},
        {"conjunction", NatalAspectKeys(2, 0, 1).FirstKey(), "01.000.02"},
        {"septile", NatalAspectKeys(4, 51, 5).FirstKey(), "04.051.05"},
        {"aspect to an antiscion", NatalAspectKeys(1, 290, 5).FirstKey(), "01.290.05"},
        {"parallel", NatalAspectKeys(1, 777, 2).FirstKey(), "01.PAR.02"},
        {"contraparallel", NatalAspectKeys(2, 888, 1).FirstKey(), "01.CPR.02"},
        {"reception by rulership", NatalAspectKeys(5, 501, 7).FirstKey(), "05.MRR.07"},
        {"reception by exaltation", NatalAspectKeys(7, 502, 5).FirstKey(), "05.MRE.07"},
        {"reception by detriment", NatalAspectKeys(5, 503, 7).FirstKey(), "05.MRD.07"},
        {"reception by fall", NatalAspectKeys(5, 504, 7).FirstKey(), "05.MRF.07"},
        {"aspect to a cusp", NatalAspectKeys(60, 120, 2).FirstKey(), "02.120.60"},
        {"synastry, her 03 and his 07: his point first", SynastryAspectKeys(3, 90, 7, 'F', 'M').FirstKey(),
         "07.090.03"},
        {"synastry, his 07 and her 03", SynastryAspectKeys(7, 90, 3, 'M', 'F').FirstKey(), "07.090.03"},
        {"synastry, the man's larger point stays first", SynastryAspectKeys(9, 0, 2, 'M', 'F').FirstKey(),
         "09.000.02"},
        {"synastry of two men tries the general key", SynastryAspectKeys(1, 120, 2, 'M', 'M').FirstKey(),
         "00.999.00"},
        {"synastry of two women", SynastryAspectKeys(1, 120, 2, 'F', 'F').FirstKey(), "00.999.00"},
        {"synastry with an unknown sex", SynastryAspectKeys(1, 120, 2, 'M', ' ').FirstKey(), "00.999.00"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.key, QString::fromUtf8(c.expected)) << c.what;
}

TEST(ReportKeys, FallbackKeyTakesTheAliasOfTheAspectsOwnCode)
{
    // The alias replaces just the middle part; the points keep the order they have in the first
    // key.
    EXPECT_EQ(NatalAspectKeys(7, 180, 3).FallbackKey(QStringLiteral("090")), QStringLiteral("03.090.07"));
    EXPECT_EQ(SynastryAspectKeys(1, 180, 2, 'M', 'M').FallbackKey(QStringLiteral("090")),
              QStringLiteral("00.090.00"));
    // Code keeps the real aspect even where the first key says 999. The alias is looked up by
    // Code, so 180 can still lead to 00.090.00 for such a pair.
    EXPECT_EQ(SynastryAspectKeys(1, 180, 2, 'M', 'M').Code, QStringLiteral("180"));
    EXPECT_EQ(SynastryAspectKeys(1, 777, 2, 'F', 'F').Code, QStringLiteral("PAR"));
}

// The keys stand in the order they are tried, and the list comparison fails if that order changes.
struct ArcCase {
    int house;
    int code;
    int point;
    QStringList keys;
};

TEST(ReportKeys, NatalArcChainGroupsTheCodeAndRetriesSoftAspects)
{
    // Each code yields three keys: the point itself, its group 99 or 96, then 00. Codes 45, 135
    // and 180 are tried as 090, and 120 as 060. The rows for 0, 120 and 150 repeat the three
    // endings under 062 and 001, nine keys in all, while 72 and 90 stop after three.
    const ArcCase cases[] = {
        {3, 45, 5, {"03.090.05", "03.090.99", "03.090.00"}},
        {3, 135, 1, {"03.090.01", "03.090.96", "03.090.00"}},
        {11, 180, 12, {"11.090.12", "11.090.99", "11.090.00"}},
        {10, 90, 7, {"10.090.07", "10.090.99", "10.090.00"}},
        {1, 72, 2, {"01.072.02", "01.072.96", "01.072.00"}},
        {3, 120, 2,
         {"03.060.02", "03.060.96", "03.060.00", "03.062.02", "03.062.96", "03.062.00", "03.001.02", "03.001.96",
          "03.001.00"}},
        {12, 0, 10,
         {"12.000.10", "12.000.99", "12.000.00", "12.062.10", "12.062.99", "12.062.00", "12.001.10", "12.001.99",
          "12.001.00"}},
        {4, 150, 3,
         {"04.150.03", "04.150.96", "04.150.00", "04.062.03", "04.062.96", "04.062.00", "04.001.03", "04.001.96",
          "04.001.00"}},
    };
    for (const ArcCase& c : cases)
        EXPECT_EQ(NatalArcKeyChain(c.house, c.code, c.point), c.keys) << c.house << ' ' << c.code << ' ' << c.point;
}

TEST(ReportKeys, NatalArcKeyIsTheFirstPresentHeaderOrTheLastTried)
{
    const ReportText text({"Body that quotes [03.060.02] in passing", "", "[03.062.96] Easy arcs", "Text", "",
                           "[10.090.99] Hard arcs", "Text"});
    // The quoted 03.060.02 is no header, so the search passes it and stops at the fifth key of the
    // chain.
    EXPECT_EQ(ChooseNatalArcKey(text, 3, 120, 2), QStringLiteral("03.062.96"));
    EXPECT_EQ(ChooseNatalArcKey(text, 10, 180, 8), QStringLiteral("10.090.99"));
    // With no match the last key tried comes back, not an empty string, so a returned key does not
    // prove that its section exists.
    EXPECT_EQ(ChooseNatalArcKey(text, 5, 30, 4), QStringLiteral("05.001.00"));
    EXPECT_EQ(ChooseNatalArcKey(text, 5, 90, 4), QStringLiteral("05.090.00"));
}

} // namespace

namespace {

TEST(ReportKeys, NatalArcLinesNameTheirHousesAndSex)
{
    // Tokens before the first bullet may come in either order. Numbers outside 1 to 12 and words
    // such as x12 are dropped without spoiling the line; no marker leaves a null QChar.
    const struct {
        QString line;
        QList<int> houses;
        QChar sex;
        QString text;
    } cases[] = {
        {"1 7 10 • A change of position.", {1, 7, 10}, {}, "A change of position."},
        {"5 f • A child is born.", {5}, 'F', "A child is born."},
        {"m 7 • Marriage.", {7}, 'M', "Marriage."},
        {"• For everyone.", {}, {}, "For everyone."},
        {"13 0 x12 2 • Only house 2 is a house.", {2}, {}, "Only house 2 is a house."},
        {"A line without the bullet.", {}, {}, "A line without the bullet."},
        {"4 • From • two characters after the first bullet", {4}, {},
         "From • two characters after the first bullet"},
    };
    for (const auto& c : cases) {
        const NatalArcLine parsed = ParseNatalArcLine(c.line);
        EXPECT_EQ(parsed.Houses, c.houses) << c.line.toStdString();
        EXPECT_EQ(parsed.Sex, c.sex) << c.line.toStdString();
        EXPECT_EQ(parsed.Text, c.text) << c.line.toStdString();
    }
    const NatalArcLine women = ParseNatalArcLine("5 f • Text");
    const NatalArcLine men = ParseNatalArcLine("5 m • Text");
    const NatalArcLine all = ParseNatalArcLine("5 • Text");
    EXPECT_TRUE(women.AppliesTo('F'));
    EXPECT_FALSE(women.AppliesTo('M'));
    EXPECT_TRUE(men.AppliesTo('M'));
    EXPECT_FALSE(men.AppliesTo('F'));
    // A line without a marker holds for both sexes, so a null sex must not be compared as if it
    // were a third value.
    EXPECT_TRUE(all.AppliesTo('F') && all.AppliesTo('M'));
}

} // namespace
