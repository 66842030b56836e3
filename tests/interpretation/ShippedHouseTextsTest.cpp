/*
 * Holds the planet-in-house texts of each shipped language to rules on presence, length and title
 * wording. ShippedHouses reads one file for a language, PlanetHouseKey picks a section, and its
 * title is compared with words from PlanetName and HouseWords or with a full title. The relocated
 * texts are then compared with the natal ones under the same keys. Nothing is written, and each
 * test reads its files anew. A language added to ShippedLanguages also needs its planet names,
 * house wording and relocated phrase here.
 */
#include "foundation/SourceTree.h"
#include "interpretation/ReportKeys.h"
#include "support/ShippedLanguages.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

constexpr int LastPersonalPoint = 7; // the Sun through Saturn

// The default argument reads the natal file; the relocated test passes the other file name.
ReportText ShippedHouses(const QString& language, const QString& fileName = ReportFileName(TopicPlanetHouse))
{
    const QString path = ShippedLanguagesFolder + language + "/Report/" + fileName;
    const std::optional<ReportText> text = ReadReportText(path, LegacyCodePageOf(language));
    // Fatal gtest assertions work only in functions returning void, so a missing file is recorded
    // here and the empty text returned below makes the caller stop at its first section lookup.
    EXPECT_TRUE(text) << path.toStdString();
    return text.value_or(ReportText());
}

// How each language's titles name a planet and a house: a title written for
// the wrong planet or house (a copied section left unedited) fails here.
QString PlanetName(const QString& language, int point)
{
    static const QHash<QString, QStringList> names = {
        {"English", {"The Sun", "The Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}},
        {"Russian", {"Солнце", "Луна", "Меркурий", "Венера", "Марс", "Юпитер", "Сатурн"}},
        {"Ukrainian", {"Сонце", "Місяць", "Меркурій", "Венера", "Марс", "Юпітер", "Сатурн"}},
    };
    // Points count from 1 and the lists from 0. An unknown language or a point past Saturn gives
    // an empty string, and startsWith accepts that for any title, so extend the table before
    // raising LastPersonalPoint.
    return names.value(language).value(point - 1);
}

// Russian and Ukrainian titles number houses in Roman numerals, as the house
// cusp and house ruler titles shown beside them do.
QString RomanHouse(int house)
{
    static const QStringList numerals = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return numerals.value(house - 1);
}

QString HouseWords(const QString& language, int house)
{
    if (language == "Russian")
        return ' ' + RomanHouse(house) + " доме";
    if (language == "Ukrainian")
        return ' ' + RomanHouse(house) + " домі";
    const int lastDigit = house % 10;
    // Houses 10 to 12 are caught first by house / 10 == 1, so 11 gives 11th and not 11st. After
    // that 1, 2 and 3 take st, nd and rd, and the other digits th.
    const char* suffix = (house / 10 == 1 || lastDigit == 0 || lastDigit > 3) ? "th"
                         : lastDigit == 1                                      ? "st"
                         : lastDigit == 2                                      ? "nd"
                                                                               : "rd";
    return "the " + QString::number(house) + suffix + " house";
}

TEST(ShippedHouseTexts, EveryPersonalPlanetHasOneParagraphInEveryHouseAndLanguage)
{
    for (const QString& language : ShippedLanguages) {
        const ReportText text = ShippedHouses(language);
        for (int point = 1; point <= LastPersonalPoint; ++point) {
            for (int house = 1; house <= 12; ++house) {
                const std::string where = language.toStdString() + ' ' + PlanetHouseKey(point, house).toStdString();
                const std::optional<ReportSection> section = text.Section(PlanetHouseKey(point, house));
                // The sections are dereferenced below, so a missing one ends the whole test, later
                // languages included.
                ASSERT_TRUE(section) << where;
                // Exactly one paragraph is required; this check also guards the call to first(),
                // which is not allowed on an empty list.
                ASSERT_EQ(section->Body.size(), 1) << where;
                // QString::size counts UTF-16 units, not bytes, so 150 asks for the same length in
                // Cyrillic as in Latin letters.
                EXPECT_GE(section->Body.first().size(), 150) << where;
                EXPECT_TRUE(section->Title.startsWith(PlanetName(language, point))) << where;
                EXPECT_TRUE(section->Title.endsWith(HouseWords(language, house))) << where;
            }
        }
    }
}

// Uranus, Neptune, Pluto, the north node, Chiron, the true and the mean Lilith.
constexpr int OuterPoints[] = {8, 9, 10, 11, 13, 19, 20};

TEST(ShippedHouseTexts, EveryOuterPointHasATitledTextInEveryHouseAndLanguage)
{
    for (const QString& language : ShippedLanguages) {
        const ReportText text = ShippedHouses(language);
        // Point 12 needs no entry, because PlanetHouseKey folds it into 11. Unlike the personal
        // planets, these points may have several paragraphs, and only the first is measured.
        for (const int point : OuterPoints) {
            for (int house = 1; house <= 12; ++house) {
                const std::optional<ReportSection> section = text.Section(PlanetHouseKey(point, house));
                ASSERT_TRUE(section) << language.toStdString() << ' ' << point << ' ' << house;
                EXPECT_FALSE(section->Title.isEmpty());
                ASSERT_FALSE(section->Body.isEmpty());
                EXPECT_GE(section->Body.first().size(), 150) << language.toStdString() << ' ' << point << ' ' << house;
            }
        }
    }
}

TEST(ShippedHouseTexts, TitlesUseEachLanguagesOwnPrepositions)
{
    const struct {
        const char* language;
        int point;
        int house;
        const char* title;
    } cases[] = {
        {"English", 1, 1, "The Sun in the 1st house"},
        {"English", 2, 2, "The Moon in the 2nd house"},
        {"English", 7, 11, "Saturn in the 11th house"},
        {"Russian", 1, 1, "Солнце в I доме"},
        {"Russian", 2, 2, "Луна во II доме"},
        {"Russian", 4, 12, "Венера в XII доме"},
        {"Ukrainian", 1, 1, "Сонце в I домі"},
        {"Ukrainian", 1, 8, "Сонце у VIII домі"},
        {"Ukrainian", 2, 2, "Місяць у II домі"},
        {"Ukrainian", 5, 11, "Марс в XI домі"},
        {"English", 8, 10, "Uranus in the 10th house"},
        {"English", 11, 1, "The North Node in the 1st house"},
        {"Russian", 8, 10, "Уран в X доме"},
        {"Russian", 19, 3, "Чёрная Луна (Лилит) в III доме"},
        {"Ukrainian", 8, 10, "Уран у X домі"},
        {"Ukrainian", 13, 7, "Хірон у VII домі"},
    };
    for (const auto& c : cases) {
        const std::optional<ReportSection> section = ShippedHouses(c.language).Section(PlanetHouseKey(c.point, c.house));
        ASSERT_TRUE(section) << c.language << ' ' << c.point << ' ' << c.house;
        EXPECT_EQ(section->Title, QString::fromUtf8(c.title)) << c.language;
    }
}

// A relocated section names the same point and house as the natal one, with
// the relocated chart added: a title left over from another section fails here.
TEST(ShippedHouseTexts, RelocatedTitlesNameTheNatalPointAndHouse)
{
    // Each phrase starts with a blank because it is appended directly to the natal title, as in
    // "The Sun in the 1st house of the relocated chart".
    const QHash<QString, QString> relocated = {
        {"English", " of the relocated chart"},
        {"Russian", " карты релокации"},
        {"Ukrainian", " карти релокації"},
    };
    for (const QString& language : ShippedLanguages) {
        const ReportText natal = ShippedHouses(language);
        const ReportText moved = ShippedHouses(language, RelocReportFileName(TopicPlanetHouse));
        // These are the personal planets 1 to 7 followed by OuterPoints; a point added there has
        // to be added here as well.
        for (const int point : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 19, 20}) {
            for (int house = 1; house <= 12; ++house) {
                const QString key = PlanetHouseKey(point, house);
                const std::string where = language.toStdString() + ' ' + key.toStdString();
                const std::optional<ReportSection> natalSection = natal.Section(key);
                const std::optional<ReportSection> section = moved.Section(key);
                // Both sections are checked before use, since the title and the paragraph are each
                // compared across the two files.
                ASSERT_TRUE(natalSection) << where;
                ASSERT_TRUE(section) << where;
                EXPECT_EQ(section->Title, natalSection->Title + relocated.value(language)) << where;
                ASSERT_EQ(section->Body.size(), 1) << where;
                // The minimum is twice that of the natal texts.
                EXPECT_GE(section->Body.first().size(), 300) << where;
                // A natal paragraph pasted unchanged into the relocated file would meet a length
                // rule, so equality is tested separately.
                EXPECT_NE(section->Body.first(), natalSection->Body.first()) << where;
            }
        }
    }
}

} // namespace
