// A damaged data folder never locks the user out: every file the main window
// reads at start-up and while its chart opens (texts and pictures alike) is
// damaged in turn, in each of
// the ways files get damaged, and the program must still start to its main
// window, say at most one thing (naming the file), keep the damaged file
// aside and leave every other file as it was; the next start is quiet.
#include "UserFolder.h"
#include "calculation/Moon.h"
#include "drawing/DrawingKit.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/ReportTexts.h"
#include "mainwindow/MenuFont.h"
#include "records/PlacePicker.h"
#include "records/Unit9CurrentLoc.h"
#include "tables/TextTables.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include "platform/MessageDialog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMenuBar>
#include <QMessageBox>
#include <QComboBox>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QSet>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace {

enum class Damage { Empty, Half, RandomBytes, Utf16, OutOfRangeNumbers, MegabyteLine };

QString NameOf(Damage damage)
{
    switch (damage) {
    case Damage::Empty: return QStringLiteral("Empty");
    case Damage::Half: return QStringLiteral("Half");
    case Damage::RandomBytes: return QStringLiteral("RandomBytes");
    case Damage::Utf16: return QStringLiteral("Utf16");
    case Damage::OutOfRangeNumbers: return QStringLiteral("OutOfRangeNumbers");
    case Damage::MegabyteLine: return QStringLiteral("MegabyteLine");
    }
    return {};
}

// Every number at its largest for its width: months 99, latitudes 99°,
// colour components 999.
QByteArray WithNumbersAtTheirLargest(QByteArray bytes)
{
    for (char& c : bytes) {
        if (c >= '0' && c <= '9')
            c = '9';
    }
    return bytes;
}

QByteArray Damaged(const QByteArray& original, Damage damage, const QString& seed)
{
    switch (damage) {
    case Damage::Empty: return {};
    case Damage::Half: return original.left(original.size() / 2);
    case Damage::RandomBytes: {
        QRandomGenerator generator(qHash(seed));
        QByteArray bytes(2048, '\0');
        for (char& c : bytes)
            c = static_cast<char>(generator.bounded(256));
        return bytes;
    }
    case Damage::Utf16: {
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        return encoder(QString::fromUtf8(original));
    }
    case Damage::OutOfRangeNumbers: return WithNumbersAtTheirLargest(original);
    case Damage::MegabyteLine: return original + QByteArray(1 << 20, 'x') + "\r\n";
    }
    return original;
}

bool IsPicture(const QString& file)
{
    return file.endsWith(QStringLiteral(".bmp")) || file.endsWith(QStringLiteral(".png"));
}

// The texts and the pictures of a start are damaged in separate cases, of
// about the same length, so that ctest runs them side by side.
enum class Files { Texts, Pictures };

struct DamageCase {
    Damage Kind;
    Files Of;
};

QStringList FilesOf(const QStringList& files, Files kind)
{
    QStringList chosen;
    for (const QString& file : files) {
        if (IsPicture(file) == (kind == Files::Pictures))
            chosen << file;
    }
    return chosen;
}

// Damage no reader can take; the others may leave a file that is still
// valid (half of a list is a shorter list).
bool AlwaysDamage(Damage damage)
{
    return damage == Damage::RandomBytes || damage == Damage::Utf16 || damage == Damage::Empty
           || damage == Damage::MegabyteLine;
}

// Files whose check knows what a whole file holds (its moments from first to
// last, its regions, its rows, its line ends, its bytes): half of one is
// damage too, never a shorter file taken without a word.
bool HalfIsDamage(const QString& file)
{
    return IsPicture(file) || file.startsWith(QStringLiteral("Ephemeris/")) || file.endsWith(QStringLiteral("/regions.dat"))
           || file == QStringLiteral("Settings/Horary.dat") || file.startsWith(QStringLiteral("Settings/Highlight/"));
}

// Lists the user empties by removing every entry: an empty one is no damage.
bool EmptyIsValid(const QString& file)
{
    return file.endsWith(QStringLiteral("TopCountries.dat")) || file.startsWith(QStringLiteral("TRData/.Custom/"));
}

bool IsAside(const QString& path)
{
    return path.endsWith(QStringLiteral(".damaged"));
}

class DamagedStartTest : public UserFolderTest {
    struct FileStamp {
        ino_t Inode = 0;
        off_t Size = 0;
        time_t ChangedSeconds = 0;
        long ChangedNanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    struct HashedFile {
        FileStamp Stamp;
        QByteArray Digest;
    };
    std::map<QString, HashedFile> Hashed_;

protected:
    struct StartOutcome {
        bool ReachedMainWindow = false;
        QStringList Messages;
    };

    // One start as a new process would make it, then a natal chart opened
    // as the user opens one; nothing is written back at close, so the files
    // show only what the start and the opening did.
    StartOutcome StartOnce()
    {
        ResetDamagedLanguageReport();
        NewMoonFileName.clear();
        ResetGlyphCache();
        SkipSaveOnClose = false;
        RecordedMessages recorded;
        auto form = Start();
        StartOutcome outcome{!SkipSaveOnClose, {}};
        if (outcome.ReachedMainWindow)
            OpenNatalChart(*form);
        SkipSaveOnClose = true;
        Stop(form);
        outcome.Messages = recorded.texts();
        return outcome;
    }

    // As the application object would: an error ends the command with its
    // message, and the window goes on.
    static void OpenNatalChart(TForm1& form)
    {
        const QString record = QStringLiteral("19800101120000G19800101110000")
                               + PadRightTo(QStringLiteral("Natal person"), 24) + QStringLiteral("F50N27030E31ua01Kyiv");
        try {
            form.ApplyUserDataString(record);
        } catch (const ZError& error) {
            ShowMsg(ErrorMessageText(error));
        }
    }

    // The files of the user folder that a start reads and that come from
    // the factory tree, in the order they are read.
    QStringList FilesReadAtStart()
    {
        QStringList read;
        const QDir user(QDir::currentPath());
        SetTextFileReadObserver([&](const QString& path) {
            const QString relative = QDir::cleanPath(user.relativeFilePath(QFileInfo(path).absoluteFilePath()));
            if (!relative.startsWith(QStringLiteral("..")) && !read.contains(relative)
                && QFileInfo::exists(FactoryDataFolder() + QLatin1Char('/') + relative))
                read << relative;
        });
        const StartOutcome outcome = StartOnce();
        SetTextFileReadObserver(nullptr);
        EXPECT_TRUE(outcome.ReachedMainWindow);
        EXPECT_TRUE(outcome.Messages.isEmpty()) << outcome.Messages.join(QLatin1Char('\n')).toStdString();
        return read;
    }

    // The digest of every file of the user folder. A file is hashed as it is
    // read, never held whole: the folder holds megabytes. A file whose inode,
    // size and change time are those it had when it was last hashed keeps
    // that digest: every write, replacement or change of its times moves the
    // change time, and no test writes a file within a clock tick of a look
    // at the folder (a start lies between them).
    std::map<QString, QByteArray> Snapshot()
    {
        std::map<QString, QByteArray> files;
        QDirIterator it(QDir::currentPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        const QDir user(QDir::currentPath());
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = user.relativeFilePath(path);
            struct stat now {};
            EXPECT_EQ(stat(QFile::encodeName(path).constData(), &now), 0) << path.toStdString();
            const FileStamp stamp{now.st_ino, now.st_size, now.st_ctim.tv_sec, now.st_ctim.tv_nsec};
            HashedFile& known = Hashed_[relative];
            if (!(known.Stamp == stamp) || known.Digest.isEmpty()) {
                QFile file(path);
                QCryptographicHash digest(QCryptographicHash::Md5);
                EXPECT_TRUE(file.open(QIODevice::ReadOnly) && digest.addData(&file)) << path.toStdString();
                known = HashedFile{stamp, digest.result()};
            }
            files[relative] = known.Digest;
        }
        return files;
    }

    QStringList AsidesOf(const QString& file)
    {
        const QFileInfo info(file);
        QStringList asides;
        for (const QString& name : info.dir().entryList({info.fileName() + QStringLiteral(".*.damaged")}, QDir::Files))
            asides << info.dir().filePath(name);
        return asides;
    }

    // Every file other than File and its aside is as Before holds it.
    void ExpectOnlyFileChanged(const std::map<QString, QByteArray>& before, const QString& file)
    {
        std::map<QString, QByteArray> after = Snapshot();
        for (auto it = after.begin(); it != after.end();) {
            it = it->first == file || IsAside(it->first) ? after.erase(it) : std::next(it);
        }
        std::map<QString, QByteArray> expected = before;
        expected.erase(file);
        for (const auto& [path, digest] : after) {
            const auto was = expected.find(path);
            EXPECT_TRUE(was != expected.end() && was->second == digest) << "changed or added: " << path.toStdString();
        }
        for (const auto& [path, digest] : expected)
            EXPECT_TRUE(after.count(path)) << "removed: " << path.toStdString();
    }

    // Before holds the folder as every damage starts from: each check puts
    // it back as it found it, which the next check (or the last look at the
    // folder in CheckDamagedStarts) proves.
    void CheckDamagedStart(const QString& file, Damage damage, const std::map<QString, QByteArray>& before)
    {
        const QByteArray original = ReadFileBytes(file);
        const QByteArray damaged = Damaged(original, damage, file);
        if (damaged == original)
            return;
        WriteBytes(file, damaged);

        const StartOutcome first = StartOnce();
        EXPECT_TRUE(first.ReachedMainWindow) << first.Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(first.Messages.size(), 1) << first.Messages.join(QLatin1Char('\n')).toStdString();
        const QStringList asides = AsidesOf(file);
        if (!first.Messages.isEmpty()) {
            EXPECT_TRUE(first.Messages[0].contains(file)) << first.Messages[0].toStdString();
            EXPECT_FALSE(first.Messages[0].contains(QStringLiteral("read or write"))) << first.Messages[0].toStdString();
            EXPECT_EQ(asides.size(), 1);
            EXPECT_TRUE(asides.isEmpty() || ReadFileBytes(asides[0]) == damaged) << "the aside holds the damaged file";
            EXPECT_NE(ReadFileBytes(file), damaged);
        } else {
            EXPECT_FALSE(AlwaysDamage(damage) || (damage == Damage::Half && HalfIsDamage(file)))
                << "damage taken silently";
            EXPECT_TRUE(asides.isEmpty());
            EXPECT_EQ(ReadFileBytes(file), damaged) << "changed without a word";
        }
        ExpectOnlyFileChanged(before, file);

        const StartOutcome second = StartOnce();
        EXPECT_TRUE(second.ReachedMainWindow);
        EXPECT_TRUE(second.Messages.isEmpty()) << second.Messages.join(QLatin1Char('\n')).toStdString();

        for (const QString& aside : AsidesOf(file))
            QFile::remove(aside);
        WriteBytes(file, original);
    }

    // Each of Files damaged in turn, from a folder read once.
    void CheckDamagedStarts(const QStringList& files, Damage damage)
    {
        const std::map<QString, QByteArray> pristine = Snapshot();
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            CheckDamagedStart(file, damage, pristine);
        }
        EXPECT_TRUE(Snapshot() == pristine) << "the folder is left as the damage found it";
    }

    void UseLanguage(const QString& language)
    {
        QStringList main = ReadTextLines(QStringLiteral("Settings/Main.dat"));
        main[0] = language;
        WriteTextLines(QStringLiteral("Settings/Main.dat"), main);
    }
};

class DamagedFolderTest : public DamagedStartTest, public ::testing::WithParamInterface<DamageCase> {};

} // namespace

TEST_P(DamagedFolderTest, StartsToTheMainWindowAndKeepsTheDamagedFileAside)
{
    const QStringList read = FilesReadAtStart();
    // Guards against a recorder that sees nothing: the settings, the
    // language and the place's time region are read at every start, and the
    // wheel's glyph pictures.
    for (const char* file : {"Settings/Main.dat", "Settings/Palette.dat", "Settings/Chart/C.dat",
                             "Settings/CurrentLocation.dat", "TRData/timeregions/GB-London.tr",
                             "Settings/Orbs/N.dat", "TRData/timeregions/UA-Kyiv.tr", "Ephemeris/NewMoon/198.dat",
                             "Ephemeris/LunarEclipse.dat", "TRData/gb/regions.dat", "TRData/ua/regions.dat",
                             "Settings/Horary.dat", "Settings/Menu.dat"})
        ASSERT_TRUE(read.contains(QLatin1String(file))) << file << " in " << read.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(std::any_of(read.begin(), read.end(), IsPicture)) << read.join(QLatin1Char(' ')).toStdString();
    CheckDamagedStarts(FilesOf(read, GetParam().Of), GetParam().Kind);
}

// The one message comes in the interface language, with the program's own
// title, and the main window behind it shows the factory colours.
// The system's language is the one the test above starts in; the files of
// the other shipped languages are damaged here, each while it is in use.
TEST_F(DamagedStartTest, EachLanguagesOwnFilesAreRepairedAtStart)
{
    for (const QString language : {"Russian", "Ukrainian", "English"}) {
        UseLanguage(language);
        const QStringList files = FilesReadAtStart().filter(QStringLiteral("Languages/") + language + QLatin1Char('/'));
        ASSERT_TRUE(files.contains(QStringLiteral("Languages/") + language + QStringLiteral("/Strings/Main.txt")));
        CheckDamagedStarts(files, Damage::RandomBytes);
    }
}

// The one message comes in the interface language, with the program's own
// title, and the main window behind it shows the factory colours.
TEST_F(DamagedStartTest, TheRepairIsToldInTheInterfaceLanguage)
{
    const QString renderFolder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    const QStringList openings = {QStringLiteral("A damaged file"), QStringLiteral("Повреждённый файл"),
                                  QStringLiteral("Пошкоджений файл")};
    const QStringList languages = {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")};
    for (int i = 0; i < languages.size(); ++i) {
        UseLanguage(languages[i]);
        const QStringList damaged = {QStringLiteral("Settings/Palette.dat"),
                                     QStringLiteral("Languages/") + languages[i] + QStringLiteral("/Strings/Errors.txt")};
        for (const QString& file : damaged) {
            WriteBytes(file, "-1,-1,-1\r\n\xFF");
            RecordedMessages recorded;
            auto form = Start();
            ASSERT_EQ(recorded.requests.size(), 1u) << languages[i].toStdString();
            const MessageRequest request = recorded.requests[0];
            EXPECT_TRUE(request.text.startsWith(openings[i])) << request.text.toStdString();
            EXPECT_TRUE(request.text.contains(file));
            EXPECT_EQ(request.caption, ProgramTitle);
            if (!renderFolder.isEmpty() && file.startsWith(QStringLiteral("Settings"))) {
                QDir().mkpath(renderFolder);
                form->grab().save(renderFolder + QStringLiteral("/repaired-start-") + languages[i] + QStringLiteral(".png"));
                std::unique_ptr<QMessageBox> box(CreateMessageDialog(request));
                box->show();
                QCoreApplication::processEvents();
                box->grab().save(renderFolder + QStringLiteral("/repair-message-") + languages[i] + QStringLiteral(".png"));
            }
            SkipSaveOnClose = true;
            Stop(form);
        }
    }
}

// Encodings, numbers and lines are damage to text; a picture is damaged
// by losing or scrambling its bytes.
INSTANTIATE_TEST_SUITE_P(
    EachDamage, DamagedFolderTest,
    ::testing::Values(DamageCase{Damage::Empty, Files::Texts}, DamageCase{Damage::Empty, Files::Pictures},
                      DamageCase{Damage::Half, Files::Texts}, DamageCase{Damage::Half, Files::Pictures},
                      DamageCase{Damage::RandomBytes, Files::Texts}, DamageCase{Damage::RandomBytes, Files::Pictures},
                      DamageCase{Damage::Utf16, Files::Texts}, DamageCase{Damage::OutOfRangeNumbers, Files::Texts},
                      DamageCase{Damage::MegabyteLine, Files::Texts}),
    [](const ::testing::TestParamInfo<DamageCase>& info) {
        return NameOf(info.param.Kind).toStdString() + (info.param.Of == Files::Pictures ? "Pictures" : "Texts");
    });

namespace {

// What the windows that read them show: the sections of a report or rule
// text, the countries of the location window's country box.
QStringList ReportShown(const QString& file)
{
    const LoadedReport report =
        LoadReportFile(QFileInfo(file).path() + QLatin1Char('/'), QFileInfo(file).fileName(), ReportCopyUse::WhenExists,
                       LegacyCodePage::Windows1252);
    return report.Text ? report.Text->Lines() : QStringList();
}

QStringList CountryBoxShown(TForm1& form)
{
    TForm9 window(&form);
    window.Prepare(LocationWindowMode::CurrentLocation);
    window.SetCountryComboBox();
    QStringList items;
    for (int i = 0; i < window.Picker->ComboBox9->count(); ++i)
        items << window.Picker->ComboBox9->itemText(i);
    return items;
}

class DamagedTextsTest : public DamagedStartTest, public ::testing::WithParamInterface<Damage> {
protected:
    // Each file damaged in turn: the main window starts, the window that
    // reads the file tells once which file was replaced and shows the
    // factory content, and the damaged file is kept aside. A file in an
    // encoding its reader takes (TakesUtf16) is no damage: it shows the same
    // content without a word and stays as it is.
    void CheckRead(const QStringList& files, const std::function<QStringList(TForm1&, const QString&)>& shown,
                   bool takesUtf16 = false)
    {
        for (const QString& file : files) {
            SCOPED_TRACE(file.toStdString());
            const QByteArray original = ReadFileBytes(file);
            const QByteArray damaged = Damaged(original, GetParam(), file);
            if (damaged == original || (GetParam() == Damage::Empty && EmptyIsValid(file)))
                continue;
            RecordedMessages recorded;
            auto form = Start();
            ASSERT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join(QLatin1Char('\n')).toStdString();
            const QStringList pristine = shown(*form, file);
            WriteBytes(file, damaged);
            const QStringList repaired = shown(*form, file);
            // A usable main window: its menus are there (the test never shows it).
            EXPECT_FALSE(form->menuBar()->isHidden());
            EXPECT_FALSE(form->menuBar()->actions().isEmpty());
            if (takesUtf16 && GetParam() == Damage::Utf16) {
                EXPECT_TRUE(recorded.texts().isEmpty()) << recorded.texts().join(QLatin1Char('\n')).toStdString();
                EXPECT_EQ(repaired, pristine) << "the same text in another encoding";
                EXPECT_EQ(ReadFileBytes(file), damaged);
                EXPECT_TRUE(AsidesOf(file).isEmpty());
                WriteBytes(file, original);
                SkipSaveOnClose = true;
                Stop(form);
                continue;
            }
            ASSERT_EQ(recorded.texts().size(), 1);
            EXPECT_TRUE(recorded.texts()[0].contains(file)) << recorded.texts()[0].toStdString();
            EXPECT_EQ(repaired, pristine) << "the factory content";
            EXPECT_EQ(ReadFileBytes(file), original);
            const QStringList asides = AsidesOf(file);
            ASSERT_EQ(asides.size(), 1);
            EXPECT_EQ(ReadFileBytes(asides[0]), damaged);
            QFile::remove(asides[0]);
            SkipSaveOnClose = true;
            Stop(form);
        }
    }
};

} // namespace

TEST_P(DamagedTextsTest, ReportAndRuleTextsAreRepairedWhereTheyAreRead)
{
    QStringList files;
    const QString parts = QStringLiteral("Languages/English/Report/ArabicParts.txt");
    for (const QString& name : QDir(QStringLiteral("Languages/English/Report")).entryList({QStringLiteral("*.txt")}, QDir::Files))
        files << QStringLiteral("Languages/English/Report/") + name;
    ASSERT_TRUE(files.removeOne(parts));
    ASSERT_TRUE(files.contains(QStringLiteral("Languages/English/Report/PlanetSign.txt")));
    ASSERT_TRUE(files.contains(QStringLiteral("Languages/English/Report/HoraryFormulas.txt")));
    ASSERT_TRUE(files.contains(QStringLiteral("Languages/English/Report/FindingFormulas.txt")));
    // An editor may save a text as UTF-16: the reader takes it as written.
    CheckRead(files, [](TForm1&, const QString& file) { return ReportShown(file); }, true);
    // The Arabic parts are a table's formulas, read by the tables window.
    CheckRead({parts}, [](TForm1&, const QString& file) { return ReadArabicPartsLines(file); });
}

TEST_P(DamagedTextsTest, PlaceListsAreRepairedWhereTheyAreRead)
{
    const QString custom = QStringLiteral("TRData/.Custom/Countries.dat");
    QDir().mkpath(QStringLiteral("TRData/.Custom"));
    ASSERT_TRUE(QFile::copy(FactoryDataFolder() + QLatin1Char('/') + custom, custom));
    UseLanguage(QStringLiteral("Russian"));
    CheckRead({QStringLiteral("TRData/countries.dat"), QStringLiteral("Languages/Russian/TopCountries.dat"),
               QStringLiteral("Languages/Russian/Countries.dat"), custom},
              [](TForm1& form, const QString&) { return CountryBoxShown(form); });
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedTextsTest,
                         ::testing::Values(Damage::Empty, Damage::RandomBytes, Damage::Utf16, Damage::MegabyteLine),
                         [](const ::testing::TestParamInfo<Damage>& info) { return NameOf(info.param).toStdString(); });

// A menu font too large to draw a menu bar with (or no size at all) is
// damage like any other: the factory font comes back with one message, and
// the menu bar is there.
TEST_F(DamagedStartTest, AMenuFontSizeOutOfRangeIsRepairedAtStart)
{
    const QString file = QStringLiteral("Settings/Menu.dat");
    const QByteArray original = ReadFileBytes(file);
    for (const char* size : {"2147483647", "73", "-5", "99999999999"}) {
        SCOPED_TRACE(size);
        QStringList lines = ReadTextLines(file);
        ASSERT_GE(lines.size(), 6);
        lines[0] = QStringLiteral("DejaVu Sans");
        lines[1] = QLatin1String(size);
        WriteTextLines(file, lines);
        RecordedMessages recorded;
        auto form = Start();
        ASSERT_EQ(recorded.texts().size(), 1);
        EXPECT_TRUE(recorded.texts()[0].contains(file)) << recorded.texts()[0].toStdString();
        EXPECT_LE(form->menuBar()->font().pointSize(), LargestMenuFontSize);
        EXPECT_GT(form->menuBar()->sizeHint().height(), 0);
        EXPECT_LT(form->menuBar()->sizeHint().height(), 200);
        EXPECT_EQ(ReadTextLines(file).value(0), ReadTextLines(QStringLiteral("Settings/Default/Menu.dat")).value(0));
        const QStringList asides = AsidesOf(file);
        ASSERT_EQ(asides.size(), 1);
        QFile::remove(asides[0]);
        SkipSaveOnClose = true;
        Stop(form);
        WriteBytes(file, original);
    }
}
