// What the horary preferences are made of without the window: the star list
// and its marks, the critical-degree list, the linked preference boxes and
// the preference half of "Horary.dat".
#include "HoraryPreferencesFixture.h"
#include "foundation/utils/Strings.h"
#include "horary/CriticalDegreeEditor.h"
#include "horary/HoraryPreferenceBoxes.h"
#include "horary/HoraryStarList.h"

#include <QSet>

namespace {

QStringList NamesOf(const HoraryStarList& stars)
{
    QStringList names;
    for (const HoraryStarEntry& star : stars)
        names << star.Name;
    return names;
}

// Gives the first match, or -1 when no star has that name; a caller that cannot be sure of the
// name tests the result before indexing.
int IndexOfName(const HoraryStarList& stars, const QString& name)
{
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

class HoraryStarListTest : public HoraryFolderTest {};

TEST_F(HoraryStarListTest, EveryLanguageListsTheSameStarsOnceInCatalogueOrder)
{
    std::vector<double> englishLongitudes;
    for (const QString& language : ShippedLanguages) {
        UseHoraryLanguage(language);
        const HoraryStarList stars = CreateStarList(0.5);
        const QStringList names = NamesOf(stars);
        EXPECT_EQ(stars.size(), 98u) << language.toStdString();
        // A set drops repeats, so it is as large as the list only when each name occurs once.
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << language.toStdString();
        // The marks line means the same stars whatever the interface language.
        std::vector<double> longitudes;
        for (const HoraryStarEntry& star : stars)
            longitudes.push_back(star.Longitude);
        // The first language in ShippedLanguages supplies the reference, whichever it is, and the
        // following ones are compared with it.
        if (englishLongitudes.empty())
            englishLongitudes = longitudes;
        // Compares the values in list order and without tolerance. A mark is stored by position
        // alone, so a language that ordered its stars differently would move the marks to other
        // stars.
        EXPECT_EQ(longitudes, englishLongitudes) << language.toStdString();
    }
}

TEST_F(HoraryStarListTest, AStarListedByTwoCataloguesKeepsTheFirst)
{
    const HoraryStarList stars = CreateStarList(0);
    // Alcyone stands in the Moon's and in Mars' catalogues, Ras Elased
    // Australis in Mars' and Saturn's, Algedi and Deneb Algedi are two stars.
    for (const QString& name : {QStringLiteral("Alcyone"), QStringLiteral("Ras Elased Australis"),
                                QStringLiteral("Algedi"), QStringLiteral("Deneb Algedi")})
        EXPECT_EQ(NamesOf(stars).count(name), 1) << name.toStdString();
    const HoraryStarEntry& alcyone = stars[IndexOfName(stars, QStringLiteral("Alcyone"))];
    // Where the library puts it in 1900 (swetest -b1.1.1900 -ut12 -pf -xfAlcyone: 58.6051).
    EXPECT_NEAR(alcyone.Longitude, 58.6051, 0.0002);
    // The star is listed once, but its nature still names both planets whose catalogues hold it.
    EXPECT_EQ(alcyone.Nature, QStringLiteral("3 Moon Mars"));
}

TEST_F(HoraryStarListTest, NatureNamesThePlanets)
{
    // The first field is kept as it stands, and the numbers after it become planet names. So the 1
    // in "1 5" stays a digit, while the 1 in "C 1 5" becomes the Sun. The two spaces in "1  Mars"
    // are part of the expected text, and an empty code gives an empty text.
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {{"3 5 7", "3 Mars Saturn"}, {"1 5", "1  Mars"}, {"2 7", "2 Saturn"},
                          {"N 2 5", "N Moon Mars"},   {"C 1 5", "C Sun Mars"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(StarNatureText(QLatin1String(c.code)), QString::fromUtf8(c.text)) << c.code;
}

TEST_F(HoraryStarListTest, AMarkStaysOnItsStarWhenAPointCrossesTheStartOfAries)
{
    // Scheat (358.25) passes 0° Aries after about 2047, Diphda (1.47) before
    // about 1816: both change their place in the longitude order.
    const QStringList chosen = {QStringLiteral("Algol"), QStringLiteral("Markab"), QStringLiteral("Diphda"),
                                QStringLiteral("Scheat"), QStringLiteral("Skat")};
    HoraryStarList now = CreateStarList(1.0);
    // A chosen name that the list lacks is passed over here, so the index is never -1 when it is
    // used.
    for (const QString& name : chosen)
        if (const int i = IndexOfName(now, name); i >= 0)
            now[i].Marked = true;
    const QStringList marked = MarkedNames(now);
    // Guards against a test that proves nothing: with few or no stars marked, the comparisons
    // below would hold too easily.
    ASSERT_GE(marked.size(), 4);
    // The line is made from the list for one date and applied to lists for other dates. This works
    // only as long as CreateStarList keeps the catalogue order and does not sort by longitude.
    const QString marks = StarMarksOf(now);
    // With zero at 1900 and a century as the unit, -1.2 is about 1780 and 1.6 about 2060, so the
    // values lie on both sides of the two crossings.
    for (const double t : {-3.0, -1.2, 1.0, 1.6, 2.5, 9.0}) {
        HoraryStarList other = CreateStarList(t);
        ApplyStarMarks(other, marks);
        EXPECT_EQ(MarkedNames(other), marked) << t;
    }
    // The longitude order itself does change across those dates.
    const auto firstByLongitude = [](double t) {
        // The false argument asks for the order by longitude. The result holds indices into the
        // list, so its first element leads to the star nearest after 0 Aries.
        const HoraryStarList stars = CreateStarList(t);
        return stars[StarDisplayOrder(stars, false).front()].Name;
    };
    EXPECT_NE(firstByLongitude(1.0), firstByLongitude(2.5));
    EXPECT_NE(firstByLongitude(1.0), firstByLongitude(-1.2));
}

TEST_F(HoraryStarListTest, MarksBeyondTheLineAreUnmarkedAndTheLineHasOneCharacterPerStar)
{
    HoraryStarList stars = CreateStarList(0);
    // Positions count from zero, so "0110" marks the stars 1 and 2. The other 94 of the 98 have no
    // character and end up unmarked, and writing the line again fills them in as zeros.
    ApplyStarMarks(stars, QStringLiteral("0110"));
    EXPECT_EQ(MarkedNames(stars), (QStringList{StarNames.value(1), StarNames.value(2)}));
    EXPECT_EQ(StarMarksOf(stars), QStringLiteral("0110") + QString(94, QLatin1Char('0')));
}

TEST_F(HoraryStarListTest, TheFactoryMarksAreTheTraditionalStars)
{
    HoraryStarList stars = CreateStarList(1.0);
    ApplyStarMarks(stars, FactoryHoraryLines().value(HoraryStarMarksLine));
    // The names come in catalogue order: Alcyone stands last although her longitude is smaller
    // than that of Regulus.
    EXPECT_EQ(MarkedNames(stars), (QStringList{QStringLiteral("Algol"), QStringLiteral("Aldebaran"),
                                               QStringLiteral("Regulus"), QStringLiteral("Spica"),
                                               QStringLiteral("Antares"), QStringLiteral("Alcyone")}));
}

TEST_F(HoraryStarListTest, DisplayOrdersByNameOrByLongitude)
{
    const HoraryStarList stars = CreateStarList(1.0);
    const std::vector<int> byName = StarDisplayOrder(stars, true);
    const std::vector<int> byLongitude = StarDisplayOrder(stars, false);
    // The loop below takes its bound from stars and indexes the order with it, so a shorter order
    // must stop the test here.
    ASSERT_EQ(byName.size(), stars.size());
    for (size_t i = 1; i < stars.size(); ++i) {
        EXPECT_LE(QString::compare(stars[byName[i - 1]].Name, stars[byName[i]].Name, Qt::CaseInsensitive), 0);
        // The longitudes are compared as rounded hundredths of a degree, so stars that agree to
        // that precision may stand in either order.
        EXPECT_LE(RoundToInt(stars[byLongitude[i - 1]].Longitude * 100),
                  RoundToInt(stars[byLongitude[i]].Longitude * 100));
    }
    // Sorted, the indices must read 0, 1, 2 and so on. This shows that the order names each star
    // once, with none lost or repeated.
    std::vector<int> sorted = byName;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], static_cast<int>(i));
}

TEST(CriticalDegreeEditor, AddingKeepsEachCodeOnceAndTheListSorted)
{
    // All fields of a code have two digits, so sorting the strings also sorts by sign, degree,
    // minute and second.
    QStringList list = {QStringLiteral("01130000"), QStringLiteral("05000000")};
    // The return value is the place of the code after the call: 03040000 goes between the two
    // others, to index 1. For a code already in the list it is the place of the existing entry,
    // and the list does not grow.
    EXPECT_EQ(AddCriticalDegree(list, QStringLiteral("03040000")), 1);
    EXPECT_EQ(list, (QStringList{QStringLiteral("01130000"), QStringLiteral("03040000"), QStringLiteral("05000000")}));
    EXPECT_EQ(AddCriticalDegree(list, QStringLiteral("05000000")), 2);
    EXPECT_EQ(list.size(), 3);
}

TEST(CriticalDegreeEditor, EditingRefusesADuplicateCode)
{
    const QStringList start = {QStringLiteral("01130000"), QStringLiteral("03040000"), QStringLiteral("05000000")};
    struct Case {
        int index;
        const char* code;
        // The place of the code after the edit, or nothing when the index is outside the list.
        // Replacing entry 0 with 12290000 gives 2, since the new code sorts to the end. A code
        // that is already listed gives that entry's place and leaves the list alone, also when the
        // entry is the edited one.
        std::optional<int> result;
        QStringList list;
    };
    const Case cases[] = {
        {0, "12290000", 2, {QStringLiteral("03040000"), QStringLiteral("05000000"), QStringLiteral("12290000")}},
        {2, "01000000", 0, {QStringLiteral("01000000"), QStringLiteral("01130000"), QStringLiteral("03040000")}},
        {0, "05000000", 2, start},
        {1, "03040000", 1, start},
        {3, "07000000", std::nullopt, start},
        {-1, "07000000", std::nullopt, start},
    };
    for (const Case& c : cases) {
        QStringList list = start;
        EXPECT_EQ(ReplaceCriticalDegree(list, c.index, QLatin1String(c.code)), c.result) << c.code;
        EXPECT_EQ(list, c.list) << c.code;
    }
}

TEST(CriticalDegreeEditor, CodesAndTexts)
{
    // The texts contain sign names, which come from the language in use, and this test has no
    // fixture to set it.
    UseHoraryLanguage(QStringLiteral("English"));
    EXPECT_EQ(CriticalDegreeCodeOf(5, 12, 30, 0), QStringLiteral("05123000"));
    EXPECT_EQ(CriticalDegreeText(QStringLiteral("05123000")), QStringLiteral("12 Leo 30'00\""));
    EXPECT_EQ(CriticalDegreeText(QStringLiteral("12290559")), QStringLiteral("29 Pisces 05'59\""));
    // Signs count from one, so 01 is Aries and a code with sign 13 has no parts. The ASSERT
    // protects the reads through the optional that follow.
    const std::optional<CriticalDegreeParts> parts = CriticalDegreePartsOf(QStringLiteral("01001230"));
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Sign, 1);
    EXPECT_EQ(parts->Minute, 12);
    EXPECT_EQ(parts->Second, 30);
    EXPECT_FALSE(CriticalDegreePartsOf(QStringLiteral("13001230")));
}

// Box numbers count from zero here and are string positions, so box 11 is the twelfth character.
// Boxes that are not named stay unticked.
QString FlagsWith(std::initializer_list<std::pair<int, bool>> states)
{
    QString flags(PreferenceBoxCount, QLatin1Char('0'));
    for (const auto& [box, ticked] : states)
        flags[box] = ticked ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

TEST(HoraryPreferenceBoxes, AfterAClickOnBoxZeroOrElevenExactlyOneIsTicked)
{
    for (const int box : {0, 11})
        for (const bool zero : {false, true})
            for (const bool eleven : {false, true}) {
                // The flags describe the boxes after the click, and the clicked one keeps its new
                // state. If box 0 was just unticked and 11 is empty, 11 becomes ticked; if both
                // are ticked, the one not clicked is cleared.
                const QString flags = LinkedPreferenceFlags(FlagsWith({{0, zero}, {11, eleven}}), box);
                EXPECT_NE(flags[0], flags[11]) << box << zero << eleven;
                EXPECT_EQ(flags[box], FlagsWith({{0, zero}, {11, eleven}})[box]);
            }
}

TEST(HoraryPreferenceBoxes, TickingOneOfAPairUnticksTheOther)
{
    struct Case {
        // The pairs 1 with 12 and 2 with 13 allow at most one tick, not exactly one as 0 and 11
        // do: unticking may leave both empty. The state before already contains the click.
        int clicked;
        QString before;
        QString after;
    };
    const Case cases[] = {
        {1, FlagsWith({{1, true}, {12, true}}), FlagsWith({{1, true}, {12, false}})},
        {12, FlagsWith({{1, true}, {12, true}}), FlagsWith({{1, false}, {12, true}})},
        {2, FlagsWith({{2, true}, {13, true}}), FlagsWith({{2, true}, {13, false}})},
        {13, FlagsWith({{2, true}, {13, true}}), FlagsWith({{2, false}, {13, true}})},
        // Unticking leaves the other as it is.
        {1, FlagsWith({{12, true}}), FlagsWith({{12, true}})},
        {13, FlagsWith({{2, true}}), FlagsWith({{2, true}})},
        // Other boxes are not linked.
        {3, FlagsWith({{3, true}, {14, true}}), FlagsWith({{3, true}, {14, true}})},
        {22, FlagsWith({{22, true}, {33, true}}), FlagsWith({{22, true}, {33, true}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedPreferenceFlags(c.before, c.clicked), c.after) << c.clicked;
}

TEST(HoraryPreferenceBoxes, EveryCaptionServesItsBoxes)
{
    // Boxes 33 to 43 repeat the captions of 22 to 32, as 33 - 11 = 22 shows. The boxes from 44 to
    // 53 have no caption of their own and give -1, and 54 goes on with caption 33. Box 58 is past
    // the end.
    const std::pair<int, int> cases[] = {{0, 0},   {10, 10}, {11, 11}, {21, 21}, {22, 22}, {32, 32}, {33, 22},
                                         {43, 32}, {44, -1}, {53, -1}, {54, 33}, {57, 36}, {58, -1}};
    for (const auto& [box, caption] : cases)
        EXPECT_EQ(PreferenceCaptionIndex(box), caption) << box;
    // The set also receives -1 from the boxes without a caption, which does no harm because only
    // the numbers from zero up are looked for.
    QSet<int> used;
    for (int box = 0; box < PreferenceBoxCount; ++box)
        used.insert(PreferenceCaptionIndex(box));
    for (int caption = 0; caption < PreferenceCaptionCount; ++caption)
        EXPECT_TRUE(used.contains(caption)) << caption;
    // These boxes stand for points instead: the number is the box less 43, from 1 at box 44 to 10
    // at box 53.
    EXPECT_EQ(MaleficPointOf(44), 1);
    EXPECT_EQ(MaleficPointOf(53), 10);
}

class PreferenceHalfTest : public HoraryFolderTest {};

TEST_F(PreferenceHalfTest, ThePreferenceHalfKeepsLinesZeroToSixtySeven)
{
    QStringList lines = FactoryHoraryLines();
    // Writes numbers between 0 and 20 that follow the line number, so a line taken from another
    // place or from the factory copy would show in the comparison.
    for (int line = 0; line < HoraryWeightCount; ++line)
        lines[line] = QString::number(line % 21);
    WriteTextLines(WorkingPath(), lines);
    const QString flags = QString(HoraryFlagCount, QLatin1Char('1'));
    const QString marks = QString(98, QLatin1Char('0'));
    // Given out of order on purpose; the made lines must hold them sorted.
    const QStringList degrees = {QStringLiteral("09010000"), QStringLiteral("02000000")};
    const QStringList made = PreferenceHalfLines(WorkingPath(), flags, marks, degrees);
    EXPECT_EQ(made.mid(0, HoraryNumberCount), lines.mid(0, HoraryNumberCount));
    EXPECT_EQ(made.mid(HoraryFlagsLine),
              (QStringList{flags, marks, QStringLiteral("02000000"), QStringLiteral("09010000")}));
    // Building the lines writes nothing.
    EXPECT_EQ(ReadTextLines(WorkingPath()), lines);
    // Writing has to give exactly the lines that PreferenceHalfLines returned, so a caller can
    // compare those with the file before it saves.
    WritePreferenceHalf(WorkingPath(), flags, marks, degrees);
    EXPECT_EQ(ReadTextLines(WorkingPath()), made);
    EXPECT_TRUE(IsValidHorarySettings(WorkingPath()));
}

} // namespace
