/*
 * Checks the planet-in-house report texts on disk, in three languages, for the points that the
 * personal planets leave over. A helper reads one language's file through the program's own
 * reader, and the tests look up sections by a key made from point and house. One test walks every
 * combination for a title and a long enough body, the other compares sample titles exactly.
 */
#include "interpretation/ReportKeys.h"

#include <gtest/gtest.h>

namespace {

const QString Languages = QStringLiteral(ZORVANE_FACTORY_DATA "/Languages/");

ReportText ShippedHouses(const QString& language)
{
    const QString path = Languages + language + "/Report/" + ReportFileName(TopicPlanetHouse);
    const std::optional<ReportText> text = ReadReportText(path, LegacyCodePage::Windows1252);
    // A non-void function cannot use ASSERT, so a failed read is recorded here and an empty text
    // returned; the callers then stop at their first missing section.
    EXPECT_TRUE(text) << path.toStdString();
    return text.value_or(ReportText());
}

// Uranus, Neptune, Pluto, the north node, Chiron, the true and the mean Lilith.
constexpr int OuterPoints[] = {8, 9, 10, 11, 13, 19, 20};

TEST(ShippedOuterHouseTexts, EveryOuterPointHasATitledTextInEveryHouseAndLanguage)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        const ReportText text = ShippedHouses(language);
        for (const int point : OuterPoints) {
            for (int house = 1; house <= 12; ++house) {
                const std::optional<ReportSection> section = text.Section(PlanetHouseKey(point, house));
                ASSERT_TRUE(section) << language.toStdString() << ' ' << point << ' ' << house;
                EXPECT_FALSE(section->Title.isEmpty());
                ASSERT_FALSE(section->Body.isEmpty());
                // Only the first paragraph counts, in UTF-16 units rather than bytes, so Cyrillic
                // and Latin texts meet the same measure.
                EXPECT_GE(section->Body.first().size(), 150) << language.toStdString() << ' ' << point << ' ' << house;
            }
        }
    }
}

TEST(ShippedOuterHouseTexts, TitlesUseEachLanguagesOwnForms)
{
    const struct {
        const char* language;
        QString key;
        const char* title;
    } cases[] = {
        {"English", PlanetHouseKey(8, 10), "Uranus in the 10th house"},
        {"English", PlanetHouseKey(11, 1), "The North Node in the 1st house"},
        {"Russian", PlanetHouseKey(8, 10), "Уран в 10-м доме"},
        {"Russian", PlanetHouseKey(19, 3), "Чёрная Луна (Лилит) в 3-м доме"},
        {"Ukrainian", PlanetHouseKey(8, 10), "Уран у 10-му домі"},
        {"Ukrainian", PlanetHouseKey(13, 7), "Хірон у 7-му домі"},
    };
    for (const auto& c : cases) {
        const std::optional<ReportSection> section = ShippedHouses(c.language).Section(c.key);
        ASSERT_TRUE(section) << c.language << ' ' << c.key.toStdString();
        EXPECT_EQ(section->Title, QString::fromUtf8(c.title)) << c.language;
    }
}

} // namespace
