// The previous version's folder as the import reads it: a plausible old folder in which one file
// (named, in any letter case, by the input's first line) holds the rest of the input, imported
// with the items that read that file chosen, as the user ticks them, and the program's own check
// of each settings file. Whatever the old file holds, no settings file the check refuses, no
// invalid chart record and no event line that does not read back may be written.
#include "FuzzSupport.h"

#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/SettingsFileCheck.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/OldSettingsImport.h"
#include "records/OldVersionImport.h"
#include "records/RectificationEvents.h"
#include "records/TimeRegions.h"
#include "../support/OldVersionFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

// The old file the last input stood in for.
QString PlacedOldFile;

const QString OldFolder = QStringLiteral("Old/");

// The old folder every input starts from, by file name. One kind's orb file: an input standing
// in for another kind's adds that kind, so the orb and chart conversion stays one or two kinds
// long.
const QMap<QString, QByteArray>& OldFixture()
{
    static const QMap<QString, QByteArray> files = [] {
        QMap<QString, QByteArray> old = oldfolder::OldFolderFiles();
        for (const char* other : {"XA", "XD", "XS", "XH"})
            old.remove(QLatin1String(other));
        return old;
    }();
    return files;
}

// The files an input may stand in for: every file of the fixture and the kinds' old files it
// lacks.
const QStringList& OldFileNames()
{
    static const QStringList names = [] {
        QStringList all = OldFixture().keys();
        for (const QChar kind : KindsWithOldFile()) {
            if (!all.contains(OldKindFileName(kind)))
                all << OldKindFileName(kind);
        }
        all.sort();
        return all;
    }();
    return names;
}

void PutFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFault("cannot write a fixture file");
}

// The data folder as a user's: the factory settings tree and a region list, saved once, and put
// back before each input so that no input imports over another's result.
const QHash<QString, QByteArray>& DataFixture()
{
    static const QHash<QString, QByteArray> files = [] {
        QHash<QString, QByteArray> data;
        const QString factory = SourceTreeDataFolder() + QStringLiteral("/Settings");
        QDirIterator it(factory, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                FuzzFault("cannot read the factory settings");
            data[SettingsFolder + QDir(factory).relativeFilePath(path)] = file.readAll();
        }
        data[TRDataFolder() + QStringLiteral("ua/regions.dat")] = "12Kyiv City@UA-Kyiv\r\n";
        return data;
    }();
    return files;
}

// Puts the old file an input stood in for back as the fixture has it (or removes it).
void RestoreOldFile(const QString& name)
{
    if (name.isEmpty())
        return;
    if (OldFixture().contains(name))
        PutFile(OldFolder + name, OldFixture().value(name));
    else
        QFile::remove(OldFolder + name);
}

// The settings files an import changed, put back before the next input.
QStringList& ChangedSettings()
{
    static QStringList changed;
    return changed;
}

void ResetDataFolder()
{
    static const bool placed = [] {
        for (auto it = DataFixture().cbegin(); it != DataFixture().cend(); ++it)
            PutFile(it.key(), it.value());
        return true;
    }();
    (void)placed;
    for (const QString& path : ChangedSettings()) {
        if (DataFixture().contains(path))
            PutFile(path, DataFixture().value(path));
        else
            QFile::remove(path);
    }
    ChangedSettings().clear();
    QFile::remove(DatabaseFileName());
    QDir(DataFolder + QStringLiteral("Rectification")).removeRecursively();
}

// The items whose conversion reads the old file Name.
SharingChoice ItemsReading(const QString& name)
{
    SharingChoice items{};
    const auto choose = [&items](std::initializer_list<int> chosen) {
        for (const int item : chosen)
            items[item] = true;
    };
    if (name == QStringLiteral("DataBase.dat"))
        choose({ItemDatabase, ItemRectification});
    else if (name.startsWith(QStringLiteral("Rectif/")))
        choose({ItemRectification});
    else if (name == QStringLiteral("Design"))
        choose({ItemPalette, ItemChart});
    else if (name == QStringLiteral("ZR"))
        choose({ItemOrbs});
    else if (name == QStringLiteral("FINDSET"))
        choose({ItemOrbs, ItemFinding});
    else if (name == QStringLiteral("Z") || name == QStringLiteral("ZH") || name == QStringLiteral("ZZ"))
        choose({ItemChart});
    else if (name == QStringLiteral("Actual"))
        choose({ItemLocation});
    else if (name == QStringLiteral("STRENGTH") || name == QStringLiteral("HORSET"))
        choose({ItemHorary});
    else
        choose({ItemOrbs, ItemChart}); // a kind's orb and chart file
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = FuzzBytes(data, size);
    PrepareEnglishTexts();
    static const bool fixturePlaced = [] {
        for (auto it = OldFixture().cbegin(); it != OldFixture().cend(); ++it)
            PutFile(OldFolder + it.key(), it.value());
        return true;
    }();
    (void)fixturePlaced;
    RestoreOldFile(PlacedOldFile);
    ResetDataFolder();
    PlacedOldFile.clear();
    const qsizetype end = input.indexOf('\n');
    const QString name = QString::fromLatin1(input.left(end < 0 ? 0 : end)).trimmed();
    for (const QString& known : OldFileNames()) {
        if (known.compare(name, Qt::CaseInsensitive) == 0)
            PlacedOldFile = known;
    }
    if (PlacedOldFile.isEmpty())
        return 0;
    PutFile(OldFolder + PlacedOldFile, input.mid(end + 1));

    RunReader([] {
        if (!IsOldVersionFolder(OldFolder))
            return;
        const OldImportOutcome outcome = ImportOldVersion(OldFolder, ItemsReading(PlacedOldFile), IsAcceptedSettingsFile);
        FUZZ_CHECK(outcome.Failed.isEmpty());
        QDirIterator settings(SettingsFolder, QDir::Files, QDirIterator::Subdirectories);
        while (settings.hasNext()) {
            const QString path = settings.next();
            FUZZ_CHECK(path.startsWith(SettingsFolder));
            const QString relative = path.mid(SettingsFolder.size());
            if (ReadFileBytes(path) == DataFixture().value(path))
                continue;
            ChangedSettings() << path;
            FUZZ_CHECK(!relative.contains(QStringLiteral("Default/")));
            FUZZ_CHECK(IsAcceptedSettingsFile(relative, ReadTextLines(path)));
        }
        for (const QString& record : ReadChartDatabase().Lines)
            FUZZ_CHECK(IsValidChartRecord(record));
        QDirIterator events(DataFolder + QStringLiteral("Rectification"), QDir::Files);
        while (events.hasNext()) {
            const RectificationEventList read = ReadRectificationEvents(events.next());
            FUZZ_CHECK(read.DroppedLines == 0);
        }
    });
    return 0;
}
