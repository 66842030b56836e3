/*
 * Checks the shipped planet-in-sign texts and the aspect texts for relocated charts in English,
 * Russian and Ukrainian. The sign tests share a helper that loads one language's file and confirms
 * that its decoding does not depend on the legacy code page. Sections are then found by key and
 * checked for a title and a first paragraph of a minimum length, while sample titles are compared
 * exactly. The relocation test reads its own file and finds sections through lists of aspect keys.
 */
#include "foundation/SourceTree.h"
#include "interpretation/ReportKeys.h"
#include "support/ShippedLanguages.h"

#include <gtest/gtest.h>

namespace {


ReportText ShippedSigns(const QString& language)
{
    const QString path = ShippedLanguagesFolder + language + "/Report/" + ReportFileName(TopicPlanetSign);
    // The shipped texts are plain UTF-8: reading them with either code page gives the same text.
    const std::optional<ReportText> utf8 = ReadReportText(path, LegacyCodePage::Windows1252);
    const std::optional<ReportText> cyrillic = ReadReportText(path, LegacyCodePage::Windows1251);
    EXPECT_TRUE(utf8 && cyrillic) << path.toStdString();
    // EXPECT lets the function go on after a failed read, so both values must be present before
    // they are dereferenced.
    if (utf8 && cyrillic) {
        EXPECT_EQ(utf8->Lines(), cyrillic->Lines()) << path.toStdString();
    }
    return utf8.value_or(ReportText());
}

void ExpectATitledTextInEverySignAndLanguage(std::initializer_list<int> points)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        const ReportText text = ShippedSigns(language);
        for (const int point : points) {
            for (int sign = 1; sign <= 12; ++sign) {
                const std::optional<ReportSection> section = text.Section(PlanetSignKey(point, sign));
                // ASSERT leaves this helper at the first missing section, so the remaining signs,
                // points and languages go unchecked in that run.
                ASSERT_TRUE(section) << language.toStdString() << ' ' << point << ' ' << sign;
                EXPECT_FALSE(section->Title.isEmpty());
                ASSERT_FALSE(section->Body.isEmpty());
                EXPECT_GE(section->Body.first().size(), 150) << language.toStdString() << ' ' << point << ' ' << sign;
            }
        }
    }
}

TEST(ShippedTexts, EveryPointOfTheChartHasATitledTextInEverySignAndLanguage)
{
    // Fourteen points in twelve signs make 168 sections per language, 504 in all.
    ExpectATitledTextInEverySignAndLanguage({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 19, 20});
}

TEST(ShippedTexts, TitlesUseEachLanguagesOwnForms)
{
    // The preposition varies with the sign, so a title cannot be put together from one fixed
    // pattern: Russian has "в Овне" but "во Льве", Ukrainian "в Овні" but "у Водолії".
    const struct {
        const char* language;
        QString key;
        const char* title;
    } cases[] = {
        {"English", PlanetSignKey(1, 5), "The Sun in Leo"},
        {"Russian", PlanetSignKey(1, 1), "Солнце в Овне"},
        {"Russian", PlanetSignKey(2, 5), "Луна во Льве"},
        {"Russian", PlanetSignKey(2, 12), "Луна в Рыбах"},
        {"Ukrainian", PlanetSignKey(1, 1), "Сонце в Овні"},
        {"Ukrainian", PlanetSignKey(1, 11), "Сонце у Водолії"},
        {"Ukrainian", PlanetSignKey(2, 10), "Місяць у Козерозі"},
        {"English", PlanetSignKey(3, 3), "Mercury in Gemini"},
        {"Russian", PlanetSignKey(4, 5), "Венера во Льве"},
        {"Russian", PlanetSignKey(7, 11), "Сатурн в Водолее"},
        {"Ukrainian", PlanetSignKey(3, 3), "Меркурій у Близнюках"},
        {"Ukrainian", PlanetSignKey(4, 11), "Венера у Водолії"},
        {"Ukrainian", PlanetSignKey(5, 1), "Марс в Овні"},
        {"Russian", PlanetSignKey(8, 5), "Уран во Льве"},
        {"Russian", PlanetSignKey(20, 1), "Парс Фортуны в Овне"},
        {"English", PlanetSignKey(20, 1), "The Part of Fortune in Aries"},
        {"Ukrainian", PlanetSignKey(9, 1), "Нептун в Овні"},
        {"Ukrainian", PlanetSignKey(11, 2), "Північний вузол у Тельці"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShippedSigns(c.language).Section(c.key)->Title, QString::fromUtf8(c.title)) << c.language;
}

// The place changes the angles, so every aspect a planet can make to the
// Ascendant, Imum Coeli, Descendant or Midheaven of a relocated chart has its
// text; the minor aspects and the parallels reach it through the alias lines.
TEST(ShippedTexts, RelocatedAnglesHaveATextForEveryAspectOfEveryPlanet)
{
    const int angles[] = {51, 54, 57, 60};
    // With ten planets and four angles, these fifteen codes make 600 lookups per language. The
    // last two lie beyond 180 and so are no angles in degrees.
    const int codes[] = {0, 30, 36, 45, 60, 72, 90, 108, 120, 135, 144, 150, 180, 777, 888};
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        const QString path = ShippedLanguagesFolder + language + "/Report/" + RelocReportFileName(TopicAspect);
        const std::optional<ReportText> text = ReadReportText(path, LegacyCodePage::Windows1252);
        ASSERT_TRUE(text) << path.toStdString();
        for (int planet = 1; planet <= 10; ++planet) {
            for (const int angle : angles) {
                for (const int code : codes) {
                    // The lookup gets all the keys for the aspect rather than a single one, and
                    // several codes may end at the same section through the aliases. A pass
                    // therefore means that each aspect reaches a text, not that each has its own.
                    const std::optional<ReportSection> section =
                        FindAspectSection(*text, NatalAspectKeys(planet, code, angle));
                    ASSERT_TRUE(section) << language.toStdString() << ' ' << planet << ' ' << code << ' ' << angle;
                    EXPECT_FALSE(section->Title.isEmpty());
                    ASSERT_FALSE(section->Body.isEmpty());
                    EXPECT_GE(section->Body.first().size(), 200) << language.toStdString() << ' ' << planet << ' '
                                                                 << code << ' ' << angle;
                }
            }
        }
    }
}

} // namespace
