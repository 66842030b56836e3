/*
 * Verifies the shipped language files and the way they are loaded when lines, files or bytes are
 * wrong. The plain tests compare the files in the source tree with the section layouts. The
 * fixture tests build a "Test" language with "English" beside it in a temporary folder, call
 * LoadLanguageStrings, and inspect the global lists and the recorded messages. Because those lists
 * and the memory of damage already reported outlive a test, the fixture resets the report on both
 * sides and some tests clear lists themselves.
 */
#include "foundation/Language.h"
#include "foundation/Folders.h"
#include "foundation/LanguageLayout.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/TextFiles.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString ShippedLanguages = (SourceTreeDataFolder() + QStringLiteral("/Languages/"));

// Read from disk, so a language folder added to the tree is checked without a change here.
QStringList ShippedLanguageNames()
{
    return QDir(ShippedLanguages).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Two language folders side by side, "Test" current and "English" beside it,
// with every message box recorded instead of shown.
class LanguageFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedFolder = LanguageFolder;
        // Damage is reported once, so a report left over from an earlier test would silence the
        // one expected in this test.
        ResetDamagedLanguageReport();
        // The folders must exist before files are put into them, since QFile::copy does not create
        // any.
        QDir(dir.path()).mkpath("Languages/Test/Strings");
        QDir(dir.path()).mkpath("Languages/English/Strings");
        LanguageFolder = dir.path() + "/Languages/Test/";
    }
    void TearDown() override
    {
        LanguageFolder = savedFolder;
        ResetDamagedLanguageReport();
    }
    // QFile::copy refuses to overwrite, hence the removal first. A failed assertion in here leaves
    // this helper but not the calling test.
    void CopyShipped(const QString& language, const QString& file, const QString& to)
    {
        QFile::remove(dir.filePath("Languages/" + to + "/" + file));
        ASSERT_TRUE(QFile::copy(ShippedLanguages + language + "/" + file, dir.filePath("Languages/" + to + "/" + file)));
    }
    // Writes bytes unchanged, so that marks, line ends and damage reach the loader exactly as
    // given. The call inside needs its leading colons because this method hides the free function
    // of the same name.
    void WriteBytes(const QString& file, const QByteArray& bytes)
    {
        ::WriteBytes(dir.filePath("Languages/Test/" + file), bytes);
    }

    QTemporaryDir dir;
    QString savedFolder;
    RecordedMessages recorded;
};

} // namespace

TEST(LanguageFiles, EveryShippedSectionFitsItsLayout)
{
    const QStringList languages = ShippedLanguageNames();
    // Without this check a wrong folder would give an empty list, and the loop would pass having
    // looked at nothing.
    ASSERT_TRUE(languages.contains("English") && languages.contains("Russian") && languages.contains("Ukrainian"));
    for (const QString& language : languages) {
        const QString folder = ShippedLanguages + language + "/";
        for (const char* required : {"Main", "Stars", "Errors"})
            EXPECT_TRUE(QFile::exists(folder + "Strings/" + QString(required) + ".txt")) << language.toStdString() << " " << required;
        for (const LanguageSectionLayout& layout : LanguageSectionLayouts()) {
            const QString path = folder + "Strings/" + layout.section + ".txt";
            if (!QFile::exists(path))
                continue; // the window that reads it has not been built yet
            const QStringList problems = CheckLanguageSectionLines(layout, ReadTextLines(path));
            EXPECT_TRUE(problems.isEmpty()) << (language + "/" + layout.section + ": " + problems.join("; ")).toStdString();
        }
        // The pattern file lies beside the Strings folder and is not one of the sections looped
        // over above, so it is checked on its own.
        const QStringList patternProblems = CheckLanguageSectionLines(PatternFileLayout(), ReadTextLines(folder + "Pattern.dat"));
        EXPECT_TRUE(patternProblems.isEmpty()) << (language + ": " + patternProblems.join("; ")).toStdString();
        const QStringList favourites = ReadTextLines(folder + "TopCountries.dat");
        EXPECT_FALSE(favourites.isEmpty()) << language.toStdString();
        for (const QString& code : favourites)
            EXPECT_TRUE(QDir(SourceTreeDataFolder() + "/TRData/" + code).exists())
                << "a favourite without a country folder: " << (language + " " + code).toStdString();
        // The opposite direction of the layout loop: that one skips layouts without a file, this
        // one finds files without a layout.
        for (const QString& file : QDir(folder + "Strings").entryList({"*.txt"}, QDir::Files))
            EXPECT_NE(FindLanguageSectionLayout(QFileInfo(file).completeBaseName()), nullptr)
                << "a section without a layout: " << (language + "/" + file).toStdString();
    }
}

// English writes its weekdays with a capital in every place the page shows
// one; both lists of the section carry them so.
TEST(LanguageFiles, EnglishWeekdaysAreCapitalised)
{
    const QStringList main = ReadTextLines(ShippedLanguages + QStringLiteral("English/Strings/Main.txt"));
    // Line numbers count from 1, hence the "line - 1" below.
    for (const int line : {126, 128}) {
        // Skipping empty parts drops the item before the leading separator and leaves seven days.
        // A file that is too short yields an empty string, which fails the size check.
        const QStringList days = main.value(line - 1).split(QLatin1Char('@'), Qt::SkipEmptyParts);
        ASSERT_EQ(days.size(), 7) << line;
        for (const QString& day : days)
            EXPECT_TRUE(day.at(0).isUpper()) << line << ' ' << day.toStdString();
    }
}

TEST(LanguageFiles, LayoutCheckNamesWhatIsMissing)
{
    const LanguageSectionLayout layout{"Sample", 3, {{2, 13}}};
    EXPECT_TRUE(CheckLanguageSectionLines(layout, {"a", "@1@2@3@4@5@6@7@8@9@10@11@12", "c"}).isEmpty());
    EXPECT_EQ(CheckLanguageSectionLines(layout, {"a", "@1@2", "c"}), QStringList({"line 2: 3 of 13 items"}));
    // A missing line is reported twice, once in the line count and once as a list with 0 items.
    EXPECT_EQ(CheckLanguageSectionLines(layout, {"a"}),
              QStringList({"1 lines instead of 3", "line 2: 0 of 13 items"}));
}

TEST_F(LanguageFolders, ShippedLanguagesLoadWithoutReports)
{
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        // Points straight at the source tree, so the real files are loaded and not copies.
        LanguageFolder = ShippedLanguages + language + "/";
        LoadLanguageStrings(language, "Main");
        LoadLanguageStrings(language, "Stars");
        // Twelve names and an empty item 0. The suffix list has 32 entries for the same reason,
        // days 1 to 31 behind a filler.
        EXPECT_EQ(MonthNames.size(), 13) << language.toStdString();
        EXPECT_EQ(SignNames.size(), 13);
        EXPECT_EQ(OrdinalSuffixes.size(), 32);
        EXPECT_EQ(PointNames.size(), 38);
        EXPECT_EQ(DialogButtonCaptions.size(), 3);
        EXPECT_EQ(ErrorTexts.size(), ErrorTextCount);
        EXPECT_TRUE(ErrorTexts[ErrorTextDamagedLanguage].contains("%1"));
        EXPECT_EQ(StarNames.size(), 30);
        EXPECT_FALSE(DatePatterns[1].isEmpty());
        // An empty pattern 1 would leave a text that starts with the comma between date and time.
        EXPECT_FALSE(FormatTimestamp("20260305140309").startsWith(",")) << language.toStdString();
    }
    EXPECT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join("\n").toStdString();
    // The loop ends with Ukrainian loaded, so Russian has to be loaded again before its texts are
    // compared.
    LanguageFolder = ShippedLanguages + "Russian/";
    LoadLanguageStrings("Russian", "Main");
    // The Russian date ends with a full stop, so no comma stands before the time.
    EXPECT_EQ(FormatTimestamp("20260305140309"), "5 марта 2026 г. 14:03:09");
    EXPECT_EQ(SignNames[1], "Овен");
}

TEST_F(LanguageFolders, ShortMainTakesItsNameListsFromEnglishAndReportsOnce)
{
    // English is complete apart from its pattern file, while "Test" has patterns but a cut Main
    // and no Errors, so a borrowed text can be told from one of its own.
    CopyShipped("English", "Strings/Main.txt", "English");
    CopyShipped("English", "Strings/Errors.txt", "English");
    CopyShipped("English", "Pattern.dat", "Test");
    // One hundred lines are enough for the title and the point names; the month list lies beyond
    // them.
    QStringList lines = ReadTextLines(ShippedLanguages + "Ukrainian/Strings/Main.txt").mid(0, 100);
    WriteTextLines(dir.filePath("Languages/Test/Strings/Main.txt"), lines);

    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(ProgramTitle, "Zorvane");
    EXPECT_EQ(PointNames.value(1), "Сонце") << "lines present keep the language's own text";
    EXPECT_EQ(MonthNames.value(3), "March") << "a missing month list comes from English";
    EXPECT_EQ(OrdinalSuffixes.size(), 32);
    EXPECT_EQ(DialogButtonCaptions, QStringList({"Yes", "No", "Cancel"}));
    // Lists are filled from English because code indexes into them; a single missing text is left
    // empty.
    EXPECT_EQ(MainText267, "") << "texts stay empty";
    EXPECT_EQ(FormatDate({2026, 3, 5, 0, 0, 0}, "[d] [mmmm]"), "5 March");

    // Reads nine lines from a file that has one. Reading past the end is allowed, and a list asked
    // for there still has the requested four items.
    WriteTextLines(dir.filePath("Languages/Test/Strings/Selection.txt"), {"one line"});
    ASSERT_TRUE(OpenLanguageSection("Selection"));
    for (int line = 1; line <= 9; ++line)
        NextLanguageLine();
    EXPECT_EQ(NextLanguageList(4), QStringList({"", "", "", ""})) << "missing list items are empty";
    LoadLanguageStrings("Test", "Main");

    // Two loads of the same short file and the reading of a short Selection section together make
    // one message.
    ASSERT_EQ(recorded.texts().size(), 1) << recorded.texts().join("\n").toStdString();
    EXPECT_TRUE(recorded.texts()[0].contains("Test / Main")) << recorded.texts()[0].toStdString();
    EXPECT_TRUE(recorded.texts()[0].contains("100 lines instead of 291"));
}

TEST_F(LanguageFolders, FilesWithMarkLoneReturnsAndTrailingBlanks)
{
    // A byte order mark, lone carriage returns and a final line feed are mixed in one file. The
    // mark must not become part of the title, nor the two blanks behind it.
    QByteArray main = "\xEF\xBB\xBFTitle  \r";
    for (int line = 2; line <= 95; ++line)
        main += "x\r";
    main += "@Aries @Taurus  \n";  // line 96: trailing blanks of the line go, inner ones stay
    WriteBytes("Strings/Main.txt", main);
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(ProgramTitle, "Title");
    // The blank after "Aries" is inside the line and survives; the two after "Taurus" end the line
    // and go.
    EXPECT_EQ(SignNames, QStringList({"", "Aries ", "Taurus"}));
    EXPECT_EQ(recorded.texts().size(), 1);
}

TEST_F(LanguageFolders, DurationWordsComeWithMainFromTheHorarySection)
{
    CopyShipped("English", "Strings/Main.txt", "Test");
    CopyShipped("English", "Pattern.dat", "Test");
    CopyShipped("English", "Strings/Errors.txt", "Test");
    QStringList horary(29, "x");
    horary[11] = "d@h@min";
    horary[28] = QStringList(22, "x").join('@');
    // Written to English first while "Test" has no such file, so the first load has to borrow the
    // words and the second can find its own.
    WriteTextLines(dir.filePath("Languages/English/Strings/HoraryInterpretation.txt"), horary);
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(DurationUnits, QStringList({"d", "h", "min"})) << "from English while the language lacks the file";
    horary[11] = "дн@год@хв";
    WriteTextLines(dir.filePath("Languages/Test/Strings/HoraryInterpretation.txt"), horary);
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(DurationUnits, QStringList({"дн", "год", "хв"}));
    // Ninety minutes: one hour and 30 minutes, joined by narrow no-break spaces.
    EXPECT_EQ(FormatDuration("20260101000000", "20260101013000"),
              QString("1") + QChar(0x202F) + "год" + QChar(0x202F) + "30" + QChar(0x202F) + "хв");
}

TEST_F(LanguageFolders, BlankLinesAfterTheLastTextAreNoDamage)
{
    for (const QString file : {"Strings/Main.txt", "Strings/Errors.txt", "Pattern.dat"}) {
        QFile source(ShippedLanguages + "Russian/" + file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        // Opened without text mode, the source keeps its line ends; the additions are a line break
        // and a line of blanks, which must not count as surplus lines.
        WriteBytes(file, source.readAll() + "\r\n  \r\n");
    }
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(SignNames.value(1), "Овен");
    EXPECT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join("\n").toStdString();
}

TEST_F(LanguageFolders, AMissingMainSectionAndPatternFileComeFromEnglishAndAreReported)
{
    for (const QString file : {"Strings/Main.txt", "Strings/Errors.txt", "Pattern.dat"})
        CopyShipped("English", file, "English");
    // The lists are global and may still be filled by an earlier test, which would let the checks
    // below pass without any loading.
    MonthNames.clear();
    DatePatterns = {};
    LoadLanguageStrings("Test", "Main");
    EXPECT_EQ(MonthNames.value(3), "March");
    EXPECT_FALSE(DatePatterns[1].isEmpty());
    EXPECT_FALSE(MenuCaptions.value("MenuChart").isEmpty());
    // Both missing files are named in a single message.
    ASSERT_EQ(recorded.texts().size(), 1) << recorded.texts().join("\n").toStdString();
    EXPECT_TRUE(recorded.texts()[0].contains("Strings/Main.txt is missing")) << recorded.texts()[0].toStdString();
    EXPECT_TRUE(recorded.texts()[0].contains("Pattern.dat is missing"));
}

// A shipped language's section that is damaged is replaced by its installed
// copy; the message comes from the language's own intact texts.
TEST_F(LanguageFolders, ADamagedShippedSectionIsReplacedAndToldInTheLanguage)
{
    const QString saved = QDir::currentPath();
    // The language folder below is a relative path, so the temporary folder has to be the current
    // one. That setting belongs to the whole process, which is why the old one is saved.
    QDir::setCurrent(dir.path());
    for (const QString file : {"Strings/Main.txt", "Strings/Errors.txt", "Strings/Stars.txt", "Pattern.dat"}) {
        QDir().mkpath("Languages/Ukrainian/Strings");
        ASSERT_TRUE(QFile::copy(ShippedLanguages + "Ukrainian/" + file, "Languages/Ukrainian/" + file));
    }
    // The overwritten file contains a zero byte, so its length of 11 is given explicitly; without
    // it the array would end after two bytes.
    LanguageFolder = "Languages/Ukrainian/";
    ::WriteBytes(LanguageFolder + "Strings/Main.txt", QByteArray("\xFF\xFE\x00\x91random\x07", 11));
    LoadLanguageStrings("Ukrainian", "Main");
    EXPECT_EQ(MonthNames.value(3), "березня");
    EXPECT_FALSE(MenuCaptions.value("MenuChart").isEmpty());
    ASSERT_EQ(recorded.texts().size(), 1);
    EXPECT_TRUE(recorded.texts()[0].startsWith("Пошкоджений файл")) << recorded.texts()[0].toStdString();
    EXPECT_TRUE(recorded.texts()[0].contains("Languages/Ukrainian/Strings/Main.txt"));
    // The damaged file is kept under a new name and not deleted.
    EXPECT_EQ(QDir(LanguageFolder + "Strings").entryList({"Main.txt.*.damaged"}).size(), 1);
    // A second load must find the file already repaired; another message here would mean that the
    // replacement was not written to disk.
    LoadLanguageStrings("Ukrainian", "Main");
    EXPECT_EQ(recorded.texts().size(), 1) << "the repaired file is simply read";
    QDir::setCurrent(saved);
}

TEST(LanguageFiles, FirstRunLanguageFollowsTheSystemLocale)
{
    // The language part decides, not the country: "ru-UA" gives Russian. Both separators work, a
    // bare language code is enough, and a locale that is unlisted, "C" or empty falls back to
    // English.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"uk_UA", "Ukrainian"}, {"uk", "Ukrainian"}, {"ru_RU", "Russian"}, {"be_BY", "Russian"},
        {"kk_KZ", "Russian"},   {"ky_KG", "Russian"}, {"ba_RU", "Russian"}, {"ru-UA", "Russian"},
        {"en_US", "English"},   {"de_DE", "English"}, {"pl_PL", "English"}, {"C", "English"}, {"", "English"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstRunLanguageName(c.locale), c.language) << c.locale;
}
