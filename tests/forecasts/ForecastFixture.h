/*
 * Gives a test its own temporary settings and language folders by pointing the globals
 * SettingsFolder and LanguageFolder into a QTemporaryDir, and puts the old paths back afterwards.
 * SetUp copies the highlight table from the source tree, reloads it and then loads English.
 * Switching language copies the shipped string files first, fills in the forecast and date texts
 * where a file is missing, and loads the result last. A free helper saves rendered images outside
 * the temporary folder. Paths are joined by plain concatenation, so folder strings carry a
 * trailing slash.
 */
#pragma once
// A settings folder with the factory highlight table, the interface texts of
// a language, and a folder for pictures to look at by eye.

#include "calculation/ForecastHighlight.h"
#include "forecasts/HighlightMarks.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline const QString FactorySettings = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));

// Reads the table in the source tree, not the copy under SettingsFolder, so the result stays the
// same when a test rewrites its copy.
inline QStringList FactoryHighlightLines()
{
    return ReadTextLines(FactorySettings + QStringLiteral("Default/") + HighlightFileName);
}

// The lines of the sections "Forecast" and "DateTime" the highlight windows
// read, written where the language's files do not carry those sections yet.
inline QStringList SectionWithLines(int count, const std::vector<std::pair<int, QString>>& lines)
{
    // Line numbers count from 1, so {6, text} lands at index 5. Each number must lie between 1 and
    // count, as the index is not checked; if a number occurs twice, the later text wins.
    QStringList section;
    // The blank lines hold the places of numbers without a text, so the given texts keep their
    // line positions in the file.
    for (int i = 0; i < count; ++i)
        section << QString();
    for (const auto& [number, text] : lines)
        section[number - 1] = text;
    return section;
}

// Expects folder to end in a slash and its Strings subfolder to exist already. A file that is
// already there is left as it is.
inline void WriteForecastTexts(const QString& folder, const QString& language)
{
    // A language other than Russian or Ukrainian falls back to index 0, the English texts.
    const int i = language == QStringLiteral("Russian") ? 1 : language == QStringLiteral("Ukrainian") ? 2 : 0;
    // The 28 names stand in the same order in the three languages, because the position alone
    // decides the line a name is written to. The separator is @ since some names contain spaces.
    const QStringList kinds[3] = {
        QStringLiteral("Love@Marriage@Children@Home and Family@Money@Career@Travel@Education@Communication@Work@"
                       "Partners and Rivals@Creativity@Leisure@Illness@Danger@Secret Enemies@Writing@Music@Painting@"
                       "Acting@Dance@Science@Philosophy@Politics@Law@Sport@Military@Leadership")
            .split(QLatin1Char('@')),
        QStringLiteral("Любовь@Брак@Дети@Дом и семья@Деньги@Карьера@Путешествия@Учёба@Общение@Работа@"
                       "Партнёры и соперники@Творчество@Досуг@Болезни@Опасности@Тайные враги@Литература@Музыка@"
                       "Живопись@Театр@Танец@Наука@Философия@Политика@Право@Спорт@Армия@Лидерство")
            .split(QLatin1Char('@')),
        QStringLiteral("Кохання@Шлюб@Діти@Дім і родина@Гроші@Кар'єра@Подорожі@Навчання@Спілкування@Робота@"
                       "Партнери й суперники@Творчість@Дозвілля@Хвороби@Небезпеки@Таємні вороги@Література@Музика@"
                       "Живопис@Театр@Танець@Наука@Філософія@Політика@Право@Спорт@Армія@Лідерство")
            .split(QLatin1Char('@')),
    };
    // Twelve texts per language, tied by position to the line numbers assigned below. Inserting
    // one in the middle shifts the indices after it, so the table below must change too.
    const QStringList own[3] = {
        {QStringLiteral("Select Name"), QStringLiteral("New Date"), QStringLiteral("Aspect Orbs"),
         QStringLiteral("Highlight"), QStringLiteral("Transits to their own places"), QStringLiteral("Other transits"),
         QStringLiteral(" (man)"), QStringLiteral(" (woman)"), QStringLiteral("Cancel Highlight"),
         QStringLiteral("Highlight Preferences"), QStringLiteral("The factory settings are loaded."),
         QStringLiteral("The settings are loaded.")},
        {QStringLiteral("Выбрать имя"), QStringLiteral("Новая дата"), QStringLiteral("Орбисы аспектов"),
         QStringLiteral("Выделение"), QStringLiteral("Транзиты к своим местам"), QStringLiteral("Прочие транзиты"),
         QStringLiteral(" (мужчина)"), QStringLiteral(" (женщина)"), QStringLiteral("Снять выделение"),
         QStringLiteral("Настройки выделения"), QStringLiteral("Загружены заводские настройки."),
         QStringLiteral("Настройки загружены.")},
        {QStringLiteral("Вибрати ім'я"), QStringLiteral("Нова дата"), QStringLiteral("Орбіси аспектів"),
         QStringLiteral("Виділення"), QStringLiteral("Транзити до своїх місць"), QStringLiteral("Інші транзити"),
         QStringLiteral(" (чоловік)"), QStringLiteral(" (жінка)"), QStringLiteral("Зняти виділення"),
         QStringLiteral("Налаштування виділення"), QStringLiteral("Завантажено заводські налаштування."),
         QStringLiteral("Налаштування завантажено.")},
    };
    std::vector<std::pair<int, QString>> lines = {{1, own[i][0]},   {2, own[i][1]},   {3, own[i][1]},
                                                  {6, own[i][2]},   {7, own[i][3]},   {32, own[i][4]},
                                                  {33, own[i][5]},  {68, own[i][6]},  {69, own[i][7]},
                                                  {70, own[i][8]},  {71, own[i][9]},  {72, own[i][10]},
                                                  {73, own[i][11]}};
    for (int k = 0; k < 28; ++k)
        lines.push_back({40 + k, kinds[i].value(k)});
    // The section gets 115 lines although the highest number used is 73; the rest stay blank.
    if (!QFile::exists(folder + QStringLiteral("Strings/Forecast.txt")))
        WriteTextLines(folder + QStringLiteral("Strings/Forecast.txt"), SectionWithLines(115, lines));
    const QStringList techniques[3] = {
        QStringLiteral("Secondary Progressions@Converse Progressions@Solar Arc Directions@Symbolic Directions@Profections")
            .split(QLatin1Char('@')),
        QStringLiteral("Вторичные прогрессии@Конверсные прогрессии@Дирекции солнечной дуги@Символические дирекции@Профекции")
            .split(QLatin1Char('@')),
        QStringLiteral("Вторинні прогресії@Конверсні прогресії@Дирекції сонячної дуги@Символічні дирекції@Профекції")
            .split(QLatin1Char('@')),
    };
    std::vector<std::pair<int, QString>> dateLines;
    for (int k = 0; k < 5; ++k)
        dateLines.push_back({6 + k, techniques[i][k]});
    if (!QFile::exists(folder + QStringLiteral("Strings/DateTime.txt")))
        WriteTextLines(folder + QStringLiteral("Strings/DateTime.txt"), SectionWithLines(21, dateLines));
}

class ForecastFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // Saved before the globals are redirected, since TearDown restores exactly these values.
        SavedSettings = SettingsFolder;
        SavedLanguage = LanguageFolder;
        SettingsFolder = Folder.path() + QStringLiteral("/Settings/");
        // QFile::copy does not create missing directories, so the target folder has to be made
        // first.
        ASSERT_TRUE(QDir().mkpath(SettingsFolder + QStringLiteral("Default")));
        ASSERT_TRUE(QFile::copy(FactorySettings + QStringLiteral("Default/") + HighlightFileName,
                                SettingsFolder + QStringLiteral("Default/") + HighlightFileName));
        ReloadHighlightLines();
        InstallFailingMessageHook();
        InstallFailingShellHook();
        UseLanguage(QStringLiteral("English"));
    }
    void TearDown() override
    {
        SettingsFolder = SavedSettings;
        LanguageFolder = SavedLanguage;
    }

    // The shipped texts of the language; the forecast sections from the
    // fixture while the language files lack them.
    void UseLanguage(const QString& language)
    {
        const QString shipped = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
        LanguageFolder = Folder.path() + QStringLiteral("/Languages/") + language + QLatin1Char('/');
        QDir().mkpath(LanguageFolder + QStringLiteral("Strings"));
        for (const QString& name : QDir(shipped + QStringLiteral("Strings")).entryList(QDir::Files)) {
            // QFile::copy refuses to overwrite, so a copy left by an earlier call for the same
            // language is removed first.
            QFile::remove(LanguageFolder + QStringLiteral("Strings/") + name);
            QFile::copy(shipped + QStringLiteral("Strings/") + name, LanguageFolder + QStringLiteral("Strings/") + name);
        }
        // Runs after the copying so that its existence checks find the shipped files and leave
        // them alone.
        WriteForecastTexts(LanguageFolder, language);
        LoadLanguageStrings(language, QStringLiteral("Main"));
    }

    // Deletes the folder when the fixture object is destroyed, which is after TearDown has pointed
    // the globals away from it.
    QTemporaryDir Folder;
    QString SavedSettings;
    QString SavedLanguage;
};

// Pictures to look at by eye.
inline void KeepForecastRender(const QImage& image, const QString& name)
{
    // Lies in the system's temporary directory rather than in the fixture's folder, so the
    // pictures outlive the test. A later run replaces pictures of the same name.
    const QString folder = QDir::tempPath() + QStringLiteral("/zorvane-forecasts/");
    QDir().mkpath(folder);
    image.save(folder + name + QStringLiteral(".png"));
}
