/*
 * Checks how a seven-character aspect key becomes a readable title. One group of tests fills the
 * name lists with marked items, so that a title reveals which list and index supplied each word;
 * the other loads the real English, Russian and Ukrainian texts and compares whole sentences. Both
 * work through shared global name lists, which the fixtures save before a test and restore after
 * it. A last check goes through the language files themselves for wrong list sizes and blank
 * items.
 */
#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/LanguageLayout.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/AspectHeader.h"

#include <gtest/gtest.h>

namespace {

// A list whose item i reads Name + "[" + i + "]", so that a title shows which
// list and item each word came from.
QStringList Marked(const QString& name, int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << name + "[" + QString::number(i) + "]";
    return items;
}

// The shared name lists of the interface language, put back when a test ends.
struct SavedMainNames {
    // The order here must match the indexes used in the destructor, or the lists would come back
    // under each other's names.
    SavedMainNames()
        : lists{BodyNames, PointHints, MainList101, MainList102, HouseSystemNames}
    {
    }
    ~SavedMainNames()
    {
        BodyNames = lists[0];
        PointHints = lists[1];
        MainList101 = lists[2];
        MainList102 = lists[3];
        HouseSystemNames = lists[4];
    }
    std::vector<QStringList> lists;
};

class MainNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sizes leave room for the highest index used: body codes run to 25, and cusps 1 to 12
        // need 13 items because item 0 is not a cusp.
        BodyNames = Marked("B", 26);
        PointHints = Marked("PH", 13);
        MainList101 = Marked("M101", 13);
        MainList102 = Marked("M102", 13);
        HouseSystemNames = Marked("HS", 10);
        texts.AspectNames = Marked("A", 22);
        for (auto [list, name] : {std::pair{&texts.MeaningList35, "L35"}, {&texts.MeaningList36, "L36"},
                                  {&texts.MeaningList37, "L37"}, {&texts.MeaningList38, "L38"},
                                  {&texts.MeaningList39, "L39"}, {&texts.MeaningList40, "L40"},
                                  {&texts.MeaningList41, "L41"}, {&texts.MeaningList52, "L52"}})
            *list = Marked(name, 38);
        texts.MeaningText50 = "T50";
        texts.MeaningText53 = "T53";
        texts.MeaningText54 = "T54";
        // PPPP marks where a name is inserted, so T76(PPPP) with the first body becomes T76(B[1]).
        for (auto [text, name] : {std::pair{&texts.MeaningText76, "76"}, {&texts.MeaningText77, "77"},
                                  {&texts.MeaningText78, "78"}, {&texts.MeaningText79, "79"},
                                  {&texts.MeaningText80, "80"}, {&texts.MeaningText81, "81"},
                                  {&texts.MeaningText82, "82"}})
            *text = QString("T%1(PPPP)").arg(name);
    }
    // As a member it copies the lists before SetUp overwrites them and restores them when the
    // fixture is destroyed, even if the test failed.
    SavedMainNames saved;
    MeaningTexts texts;
};

// The genders field holds one letter, or two for a double chart.
struct HeaderCase {
    const char* kind;
    const char* genders;
    const char* key;
    const char* header;
};

TEST_F(MainNames, TitlesEachKindOfAspectKey)
{
    // A key is two digits for the point, three for the aspect and two for the partner: 0309060 is
    // 03, 090, 60. Codes 51 to 62 are cusps, so 60 gives item 10 of a cusp list, or 60 - 25 = 35
    // in a list that holds bodies and cusps together. An aspect of 200 or 290 is an antiscion with
    // angle 0 or 90. For kind e the first field is the house: 1000005 gives body 5 and item 10 +
    // 25 = 35.
    const HeaderCase cases[] = {
        // A chart's own aspects: the partner's case follows the aspect.
        {"N", "M", "0100005", "B[1] A[0] L35[5]"},
        {"N", "M", "0102003", "B[1] A[1] L36[3]"},   // a vigintile, not a conjunction
        {"N", "M", "6209001", "PH[12] A[10] L36[1]"}, // the twelfth cusp first
        {"N", "M", "0550207", "B[5] T50 B[7] L52[0] L52[2]"},
        {"N", "M", "0177702", "B[1] A[20] L35[2]"},
        {"N", "M", "0188802", "B[1] A[21] L36[2]"},
        {"N", "M", "0300051", "B[3] A[0] M101[1]"},
        {"N", "M", "0309060", "B[3] A[10] M102[10]"},
        {"N", "M", "0120003", "B[1] A[0] T53 L37[3]"},
        {"N", "M", "0129003", "B[1] A[10] T54 L37[3]"},
        // The antiscion of a cusp is named as whose it is, not "to the cusp".
        {"N", "M", "0120051", "B[1] A[0] T53 L37[26]"},
        // Double charts tell the two charts apart.
        {"Y", "MF", "0109002", "T76(B[1]) A[10] T77(L36[2])"},
        {"Y", "FM", "0109002", "T77(B[1]) A[10] T76(L36[2])"},
        {"Y", "MM", "0100002", "T78(B[1]) A[0] T79(L35[2])"},
        {"B", "M", "0118002", "T80(B[1]) A[19] T82(L36[2])"},
        {"U", "F", "0200010", "T81(B[2]) A[0] T82(L35[10])"},
        // Moving points carry their tag; natal partners and cusps their own forms.
        {"t", "M", "0409051", "B[4] L38[4] A[10] L41[26] (HS[3])"},
        {"t", "M", "0500003", "B[5] L38[5] A[0] L40[3]"},
        {"p", "M", "0314405", "B[3] L39[3] A[16] L41[5]"},
        {"w", "M", "0300062", "B[3] L39[3] A[0] L40[37]"},
        // Natal arcs: the house first in the key, the point after the code.
        {"e", "M", "1000005", "B[5] A[0] L35[35]"},
        {"e", "M", "0409007", "B[7] A[10] L36[29]"},
    };
    for (const HeaderCase& c : cases) {
        // A one-letter string has its terminating null at index 1, which is replaced by a space.
        // The final 3 selects HS[3], the house system named after the first cusp.
        const AspectHeaderChart chart{QChar(c.kind[0]), QChar(c.genders[0]),
                                      QChar(c.genders[1] ? c.genders[1] : ' '), 3};
        EXPECT_EQ(GetAspectHeader(c.key, chart, texts), QString(c.header)) << c.kind << " " << c.key;
    }
}

TEST_F(MainNames, BadFieldsFailInsteadOfGuessing)
{
    // The x falls in the three-digit aspect field, and the second key ends after its first field.
    // Both must throw, so no title is built from a partial key.
    EXPECT_ANY_THROW(GetAspectHeader("01x0005", {QChar('N'), QChar('M'), QChar('F'), 0}, texts));
    EXPECT_ANY_THROW(GetAspectHeader("01", {QChar('N'), QChar('M'), QChar('F'), 0}, texts));
}

TEST(AspectAngles, NameIndexFollowsTheAscendingCodes)
{
    // The result is a position in AspectNames, not an angle: 180 is item 19, and the special code
    // 888 takes the last item, 21. An angle without a name, such as 25, gives -1.
    EXPECT_EQ(AspectNameIndex(0), 0);
    EXPECT_EQ(AspectNameIndex(20), 1);
    EXPECT_EQ(AspectNameIndex(180), 19);
    EXPECT_EQ(AspectNameIndex(888), 21);
    EXPECT_EQ(AspectNameIndex(25), -1);
}

// The shipped languages, read as the program reads them.
class ShippedLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LoadLanguageStrings works on globals, so the folder and motion names are kept here,
        // while the saved member looks after the name lists.
        savedFolder = LanguageFolder;
        savedMotion = {MotionNameD, MotionNameR, MotionNameS, MotionNameT};
    }
    void TearDown() override
    {
        LanguageFolder = savedFolder;
        MotionNameD = savedMotion[0];
        MotionNameR = savedMotion[1];
        MotionNameS = savedMotion[2];
        MotionNameT = savedMotion[3];
    }
    // LoadMeaningTexts takes no language argument, so the folder and the main strings must be
    // switched first. Both stay switched after the return, and the last test relies on this when
    // it reads from LanguageFolder.
    MeaningTexts Load(const QString& language)
    {
        LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/")) + language + "/";
        LoadLanguageStrings(language, "Main");
        return LoadMeaningTexts();
    }
    QString savedFolder;
    SavedMainNames saved;
    std::vector<QString> savedMotion;
};

struct LanguageCase {
    const char* language;
    const char* kind;
    const char* key;
    const char* header;
};

TEST_F(ShippedLanguage, TitlesReadAsSentencesInEachLanguage)
{
    // The Russian and Ukrainian rows show why partners need several lists: a conjunction takes one
    // case (с Луной) and an opposition another (к Сатурну), while a natal partner also brings its
    // adjective (к натальной Луне).
    const LanguageCase cases[] = {
        {"English", "N", "0100002", "Sun conjunction with the Moon"},
        {"English", "N", "0509007", "Mars square to Saturn"},
        {"English", "N", "0550207", "Mars and Saturn in mutual reception by exaltation"},
        {"English", "t", "0512002", "Mars (transit) trine to natal Moon"},
        {"Russian", "N", "0100002", "Солнце соединение с Луной"},
        {"Russian", "N", "0218007", "Луна оппозиция к Сатурну"},
        {"Russian", "N", "0400025", "Венера соединение со Средним узлом"},
        {"Russian", "N", "0550207", "Марс и Сатурн во взаимной рецепции по экзальтации"},
        {"Russian", "t", "0509002", "Марс (транзит) квадрат к натальной Луне"},
        {"Russian", "N", "0129003", "Солнце квадрат к антисцию Меркурия"},
        {"Ukrainian", "N", "0100002", "Сонце з'єднання з Місяцем"},
        {"Ukrainian", "N", "0218007", "Місяць опозиція до Сатурна"},
        {"Ukrainian", "t", "0509001", "Марс (транзит) квадрат до натального Сонця"},
        {"Ukrainian", "N", "0550107", "Марс і Сатурн у взаємній рецепції за обителлю"},
    };
    for (const LanguageCase& c : cases) {
        const MeaningTexts texts = Load(c.language);
        const AspectHeaderChart chart{QChar(c.kind[0]), QChar('M'), QChar('F'), 1};
        // The expected titles contain Cyrillic letters stored as UTF-8 bytes, so they are
        // converted explicitly.
        EXPECT_EQ(GetAspectHeader(c.key, chart, texts), QString::fromUtf8(c.header)) << c.language << " " << c.key;
    }
}

TEST_F(ShippedLanguage, EveryLanguageFillsEveryTextAndList)
{
    for (const char* language : {"English", "Russian", "Ukrainian"}) {
        const MeaningTexts t = Load(language);
        SCOPED_TRACE(language);
        EXPECT_EQ(t.AspectNames.size(), 22);
        EXPECT_EQ(t.MeaningList34.size(), 7);
        // 38 items are 26 for body codes 0 to 25 and 12 for the cusps, where code 51 is item 26
        // and code 62 is item 37.
        for (const QStringList* points : {&t.MeaningList35, &t.MeaningList36, &t.MeaningList37,
                                          &t.MeaningList40, &t.MeaningList41})
            EXPECT_EQ(points->size(), 38);
        EXPECT_EQ(t.MeaningList49.size(), 26);
        EXPECT_EQ(t.MeaningList52.size(), 5);
        EXPECT_EQ(t.MeaningList71.size(), 5);
        EXPECT_EQ(t.MeaningList85.size(), 13);
        EXPECT_FALSE(MotionNameR.isEmpty());
        const QStringList lines = ReadTextLines(LanguageFolder + "Strings/Meaning.txt");
        // Fatal, since with a wrong number of lines the line numbers reported below would mislead.
        ASSERT_EQ(lines.size(), FindLanguageSectionLayout("Meaning")->lineCount);
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList items = lines[i].split('@');
            // Only the first item of a line with several may be blank: "@a@b" splits into an empty
            // item 0, then a and b. A line without @ is a single text and must not be blank.
            for (int k = 0; k < items.size(); ++k)
                EXPECT_TRUE((k == 0 && items.size() > 1) || !Trim(items[k]).isEmpty()) << "line " << i + 1;
        }
    }
}

} // namespace
