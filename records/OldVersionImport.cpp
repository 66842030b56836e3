/*
 * Reads the data folder of the old program and turns it into this version's chart records and
 * settings files. ImportOldVersion builds one OldImport and calls Run, which converts the chosen
 * items in memory and writes at the end. The converters share state: chart records wait in
 * PendingRecords, files in Writes, counts and messages in Outcome. When an item throws a ZError,
 * Convert takes its part back out of all three and goes on with the next. WriteAll then checks the
 * waiting settings files, adds the charts under the database lock and writes the files.
 */
#include "records/OldVersionImport.h"

#include "calculation/HorarySettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "records/ChartRecord.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseLock.h"
#include "records/OldSettingsImport.h"
#include "records/RectificationEvents.h"
#include "records/Sharing.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

namespace {

// Columns of an old chart line, counted from 1.
QString Columns(const QString& line, int first, int last) { return line.mid(first - 1, last - first + 1); }

QChar Column(const QString& line, int column) { return column >= 1 && column <= line.size() ? line[column - 1] : QLatin1Char(' '); }

// The old program wrote its markers in Cyrillic; a letter it did not know
// stays as it was, and the record check then refuses the line.
QChar Marker(QChar letter, const QString& from, const QString& to)
{
    const qsizetype at = from.indexOf(letter);
    // Both strings must list their letters in the same order, and To must be at least as long as
    // From: 'Ж' is at 1 in "МЖ", so it becomes "MF"[1], 'F'.
    return at < 0 ? letter : to[at];
}

constexpr int OldModeColumn = 102;

} // namespace

QString OldEntry(const QString& folder, const QString& name) { return EntryIgnoringCase(folder, name); }

// Requires six files and the Rectif folder. Passing does not promise that every item converts:
// FINDSET, ZR, Z, ZH and ZZ are read later but not looked for here.
bool IsOldVersionFolder(const QString& folder)
{
    for (const char* name : {"DataBase.dat", "Design", "XR", "Actual", "STRENGTH", "HORSET"}) {
        if (!QFileInfo(OldEntry(folder, QString::fromLatin1(name))).isFile())
            return false;
    }
    return QFileInfo(OldEntry(folder, QStringLiteral("Rectif"))).isDir();
}

QString DecodeOldText(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1251");
    if (decoder.isValid())
        return decoder.decode(bytes);
    // Without the code page in the platform's converters: the letters the
    // old files use are the Cyrillic block, in the order of the alphabet.
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // The codes 0xC0..0xFF map onto U+0410..U+044F: 0xE0 lies 0x20 above 0xC0 and gives
        // U+0430, the small 'а'. The letters Ё and ё stand outside that run, so the two cases
        // below name them singly.
        if (code >= 0xC0)
            text += QChar(0x0410 + (code - 0xC0));
        else if (code == 0xA8)
            text += QChar(0x0401);
        else if (code == 0xB8)
            text += QChar(0x0451);
        else
            text += QChar(code);
    }
    return text;
}

QStringList ReadOldLines(const QString& path) { return SplitTextLines(DecodeOldText(ReadFileBytes(path))); }

// Cuts the line by fixed columns, puts the time in year-first order, translates the markers and
// hands the parts to MakeChartRecord. The result is not yet checked: both callers here run
// IsValidChartRecord on it before use.
std::optional<QString> OldChartRecord(const QString& oldLine)
{
    const QString line = oldLine + QString(35, QLatin1Char(' '));
    const QChar mode = Column(line, OldModeColumn);
    if (mode != QLatin1Char('L') && mode != QLatin1Char('G'))
        return std::nullopt;
    // Day, month and year start at columns 26, 29 and 32, the clock at 37, 40 and 43. Joined year
    // first, 07.03.1985 14:05:09 becomes "19850307140509".
    const QString universal = Columns(line, 32, 35) + Columns(line, 29, 30) + Columns(line, 26, 27) +
                              Columns(line, 37, 38) + Columns(line, 40, 41) + Columns(line, 43, 44);
    if (!IsDigitString(universal))
        return std::nullopt;
    bool isNumber = false;
    const int offset = Trim(Columns(line, 93, 101)).toInt(&isNumber);
    // The offset is in seconds and is added to universal time: 10800 turns 14:05:09 into 17:05:09.
    // A field that does not read as an integer counts as 0, and mode 'G' ignores the field.
    const QString local = mode == QLatin1Char('G') ? universal : AddSecondsTimestamp(universal, isNumber ? offset : 0);
    const QChar sex = Marker(Column(line, 91), QStringLiteral("МЖ"), QStringLiteral("MF"));
    const QChar latitude = Marker(Column(line, 52), QStringLiteral("сю"), QStringLiteral("NS"));
    const QChar longitude = Marker(Column(line, 60), QStringLiteral("вз"), QStringLiteral("EW"));
    // The letters move in front of the minutes: 55, 45, 'с' and 037, 37, 'в' become "55N45037E37".
    const QString code = Columns(line, 46, 47) + latitude + Columns(line, 49, 50) + Columns(line, 53, 55) + longitude +
                         Columns(line, 57, 58);
    return MakeChartRecord(local, mode, universal, Columns(line, 1, 24), sex,
                           MakeLocationString(code, QStringLiteral("00"), QStringLiteral("00"),
                                              Trim(Columns(line, 61, 86))));
}

OldChartImport ConvertOldCharts(const QStringList& oldLines)
{
    OldChartImport result;
    for (const QString& line : oldLines) {
        if (Trim(line).isEmpty())
            continue;
        const auto record = OldChartRecord(line);
        if (record && IsValidChartRecord(*record))
            result.Records << *record;
        else
            ++result.SkippedLines;
    }
    return result;
}

// Reads the lines by position: place name, latitude degrees and minutes, longitude degrees and
// minutes, and on the seventh the country code with the region text. Too few lines, or a number
// that does not read, return before Country is set; ConvertLocation takes an empty Country as the
// mark of a damaged file.
OldLocationImport ConvertOldLocation(const QStringList& actualLines, const QStringList& regionLines)
{
    OldLocationImport result;
    if (actualLines.size() < 7)
        return result;
    const auto number = [&actualLines](int line) -> std::optional<int> {
        bool ok = false;
        const int value = Trim(actualLines[line - 1]).toInt(&ok);
        return ok ? std::optional<int>(value) : std::nullopt;
    };
    const auto latDegrees = number(2), latMinutes = number(3), lonDegrees = number(4), lonMinutes = number(5);
    if (!latDegrees || !latMinutes || !lonDegrees || !lonMinutes)
        return result;
    // The sign is read from the text, so "-0" degrees still names the south or west.
    const bool south = Trim(actualLines[1]).startsWith(QLatin1Char('-'));
    const bool west = Trim(actualLines[3]).startsWith(QLatin1Char('-'));
    const QString regionLine = Trim(actualLines[6]);
    result.Country = regionLine.left(2).toLower();
    result.RegionText = Trim(regionLine.mid(2));
    // Beyond three digits no field can be valid: the location check refuses it as it is.
    const auto size = [](int value) { return OldMagnitude(value, 999); };
    const QString code = IntToStrZero(size(*latDegrees), 2) + (south ? QLatin1Char('S') : QLatin1Char('N')) +
                         IntToStrZero(size(*latMinutes), 2) + IntToStrZero(size(*lonDegrees), 3) +
                         (west ? QLatin1Char('W') : QLatin1Char('E')) + IntToStrZero(size(*lonMinutes), 2);
    for (const QString& region : regionLines) {
        const QString text = Trim(region);
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        // Cuts out the name between the two-character code and the '@': in "07North@Zone" the '@'
        // is at 7, so five characters from 2 give "North". Without an '@' the length -1 takes the
        // rest of the line.
        const QString name = Trim(text.mid(2, at < 0 ? -1 : at - 2));
        // An empty region text would match a region line that has no name, so it is excluded
        // first.
        if (!result.RegionText.isEmpty() && name.compare(result.RegionText, Qt::CaseInsensitive) == 0) {
            result.Location = MakeLocationString(code, result.Country, text.left(2), Trim(actualLines[0]));
            break;
        }
    }
    return result;
}

namespace {

// Old event codes from 1, two characters each: the event kind they become,
// "-1" for the codes that have none.
const QString OldEventKinds = QStringLiteral("000102-1080406-1070910111213151617182003");

struct PendingWrite {
    QString Path;
    QStringList Lines;
    QString Relative; // below the settings folder; empty for a file with no settings check
};

// Carries one import from the old folder to the written files. State builds up from item to item
// and Run does not clear it, so an object serves for one Run.
class OldImport {
public:
    OldImport(const QString& folder, const SharingChoice& chosen, const SharedSettingsCheck& check)
        : Folder(folder), Chosen(chosen), Check(check)
    {
    }

    OldImportOutcome Run()
    {
        // Every item in memory first, so that an old file that cannot be
        // read stops its item before anything of it is written.
        Convert(ItemDatabase, QStringLiteral("DataBase.dat"), [this] { ConvertDatabase(); });
        Convert(ItemPalette, QStringLiteral("Design"), [this] { ConvertPalette(); });
        Convert(ItemOrbs, QStringLiteral("XR"), [this] { ConvertOrbs(); });
        Convert(ItemChart, QStringLiteral("Design"), [this] { ConvertChart(); });
        Convert(ItemLocation, QStringLiteral("Actual"), [this] { ConvertLocation(); });
        Convert(ItemRectification, QStringLiteral("Rectif"), [this] { ConvertEvents(); });
        Convert(ItemHorary, QStringLiteral("STRENGTH"), [this] { ConvertHorary(); });
        Convert(ItemFinding, QStringLiteral("FINDSET"), [this] { ConvertFinding(); });
        WriteAll();
        return Outcome;
    }

private:
    QStringList Old(const QString& name) { return ReadOld(OldEntry(Folder, name)); }

    // The old file being read is the one named when its item fails.
    QStringList ReadOld(const QString& path)
    {
        CurrentOldFile = path;
        return ReadOldLines(path);
    }

    // Runs one converter as a unit. It notes the state beforehand and, on a ZError, cuts Writes
    // back to its old length, restores Outcome and drops records this item brought in: if four
    // files were waiting and the item added two before failing, four remain.
    void Convert(int item, const QString& oldName, const std::function<void()>& convert)
    {
        if (!Chosen[item])
            return;
        const qsizetype writes = Writes.size();
        const OldImportOutcome before = Outcome;
        const bool hadRecords = PendingRecords.has_value();
        // Gives the failure report a file name even if the converter throws before its first read.
        CurrentOldFile = OldEntry(Folder, oldName);
        try {
            convert();
        } catch (const ZError&) {
            Writes.resize(writes);
            Outcome = before;
            if (!hadRecords)
                PendingRecords.reset();
            // Added after Outcome is restored; the other way round, the restore would wipe the
            // entry.
            Outcome.Rejected << CurrentOldFile;
        }
    }

    void Offer(const QString& path, const QStringList& lines, const QString& relative)
    {
        Writes.append({path, lines, relative});
    }

    // Gives the present settings as the base for a conversion. An empty file, or one that fails
    // Check, is replaced by the copy in Default, so damaged settings are not carried into the new
    // file.
    QStringList Current(const QString& relative) const
    {
        const QString path = SettingsFolder + relative;
        const QStringList lines = ReadTextLines(path);
        if (!lines.isEmpty() && (!Check || Check(relative, lines)))
            return lines;
        return ReadTextLines(SettingsFolder + QStringLiteral("Default/") + relative);
    }

    void ConvertDatabase()
    {
        const OldChartImport charts = ConvertOldCharts(Old(QStringLiteral("DataBase.dat")));
        PendingRecords = charts.Records;
        Outcome.SkippedRecords += charts.SkippedLines;
    }

    void ConvertPalette()
    {
        Offer(SettingsFolder + QStringLiteral("Palette.dat"),
              ConvertOldPalette(Old(QStringLiteral("Design")), Current(QStringLiteral("Palette.dat"))),
              QStringLiteral("Palette.dat"));
    }

    // Orb or chart settings of every kind with an old file, then the copies
    // for the kinds the old program did not have.
    void ConvertKinds(const QString& subFolder, const std::function<QStringList(QChar, const QStringList&, const QStringList&)>& convert)
    {
        QHash<QChar, QStringList> converted;
        for (const QChar kind : KindsWithOldFile()) {
            const QString old = OldEntry(Folder, OldKindFileName(kind));
            if (!QFileInfo(old).isFile())
                continue;
            const QString relative = subFolder + QLatin1Char('/') + kind + QStringLiteral(".dat");
            const QStringList factory = ReadTextLines(SettingsFolder + subFolder + QStringLiteral("/Default/") + kind +
                                                      QStringLiteral(".dat"));
            // The converter works from the factory lines, so an empty factory file raises an error
            // instead of giving a result built on nothing.
            if (factory.isEmpty())
                ThrowFileError(SettingsFolder + subFolder + QStringLiteral("/Default/") + kind + QStringLiteral(".dat"));
            converted[kind] = convert(kind, ReadOld(old), factory);
            Offer(SettingsFolder + relative, converted[kind], relative);
        }
        for (const auto& [kind, source] : KindsCopiedAfterImport()) {
            // A copy goes out under its own kind's path, and only when its source was converted in
            // this run.
            if (converted.contains(source))
                Offer(SettingsFolder + subFolder + QLatin1Char('/') + kind + QStringLiteral(".dat"), converted[source],
                      subFolder + QLatin1Char('/') + kind + QStringLiteral(".dat"));
        }
    }

    void ConvertOrbs()
    {
        const QStringList colours = Old(QStringLiteral("ZR"));
        const QString findsetPath = OldEntry(Folder, QStringLiteral("FINDSET"));
        // FINDSET may be missing here and then counts as empty, while ConvertFinding reads it
        // without such a test.
        const QStringList findset = QFileInfo(findsetPath).isFile() ? ReadOld(findsetPath) : QStringList();
        ConvertKinds(QStringLiteral("Orbs"), [&](QChar kind, const QStringList& old, const QStringList& factory) {
            return ConvertOldOrbs(kind, old, colours, findset, factory);
        });
    }

    void ConvertChart()
    {
        const QStringList design = Old(QStringLiteral("Design"));
        const QString systems = OneValueText(Old(QStringLiteral("Z")));
        const QString horarySystems = OneValueText(Old(QStringLiteral("ZH")));
        // Set before the kinds are converted; if one of them then fails, the Outcome restored by
        // Convert takes it back.
        Outcome.ChartPosition = ConvertOldChartPosition(Old(QStringLiteral("ZZ")));
        ConvertKinds(QStringLiteral("Chart"), [&](QChar kind, const QStringList& old, const QStringList& factory) {
            return ConvertOldChartSettings(kind, old, design, systems, horarySystems, factory);
        });
    }

    void ConvertLocation()
    {
        const QStringList actual = Old(QStringLiteral("Actual"));
        // The country is needed before ConvertOldLocation runs, because the region list comes from
        // that country's folder. For a short file value(6) is an empty string, and a code that is
        // not two characters long opens no region file.
        const QString country = Trim(actual.value(6)).left(2).toLower();
        const QStringList regions =
            country.size() == 2 ? ReadTextLines(TRDataFolder() + country + QStringLiteral("/regions.dat")) : QStringList();
        const OldLocationImport location = ConvertOldLocation(actual, regions);
        if (!location.Location) {
            // Numbers that do not read are a damaged file; an unknown region is told.
            if (location.Country.isEmpty())
                ThrowConversionError(OldEntry(Folder, QStringLiteral("Actual")));
            // This does not count as a failure: no file is offered, so the current location stays,
            // and the item is not named in Rejected.
            Outcome.UnknownRegion = Trim(actual.value(6));
            return;
        }
        Offer(SettingsFolder + QStringLiteral("CurrentLocation.dat"), {*location.Location},
              QStringLiteral("CurrentLocation.dat"));
    }

    // Finds the event files by way of the chart list, since an old event file is named after its
    // chart: the name, "- eqd." and columns 88 to 90. A chart "Test" with "001" there belongs to
    // "Test- eqd.001". The new file name comes from the converted record, so a line without a
    // valid record has its events left behind.
    void ConvertEvents()
    {
        const QString eventFolder = OldEntry(Folder, QStringLiteral("Rectif"));
        const QStringList oldLines = Old(QStringLiteral("DataBase.dat"));
        const QStringList names = QDir(eventFolder).entryList(QDir::Files);
        // A chart the old list holds twice has one event file.
        QSet<QString> targets;
        for (const QString& line : oldLines) {
            const QString padded = line + QString(35, QLatin1Char(' '));
            const QString name = Trim(padded.left(25)) + QStringLiteral("- eqd.") + padded.mid(87, 3);
            const auto record = OldChartRecord(line);
            if (!record || !IsValidChartRecord(*record) || targets.contains(RectificationFileName(*record)))
                continue;
            targets.insert(RectificationFileName(*record));
            for (const QString& file : names) {
                if (file.compare(Trim(name), Qt::CaseInsensitive) != 0)
                    continue;
                Offer(RectificationFileName(*record), ConvertOldEvents(ReadOld(JoinPath(eventFolder, file))),
                      QString());
                ++Outcome.EventFiles;
            }
        }
    }

    void ConvertHorary()
    {
        Offer(SettingsFolder + HoraryFileName,
              ConvertOldHorary(Old(QStringLiteral("STRENGTH")), Old(QStringLiteral("HORSET")), Current(HoraryFileName)),
              HoraryFileName);
    }

    void ConvertFinding()
    {
        const QString points = ConvertOldFinding(Old(QStringLiteral("FINDSET")));
        // Kept for the caller as well as offered as a file; WriteAll clears it again if Check
        // refuses the file.
        Outcome.FindingPoints = points;
        Offer(SettingsFolder + QStringLiteral("Finding.dat"), {points}, QStringLiteral("Finding.dat"));
    }

    // Asks Check about the settings files before the first write. After that a failed target is
    // noted in Failed and the others are still tried, so trouble with the database does not hold
    // back the settings.
    void WriteAll()
    {
        QList<PendingWrite> accepted;
        for (const PendingWrite& write : Writes) {
            if (write.Relative.isEmpty() || !Check || Check(write.Relative, write.Lines))
                accepted.append(write);
            else
                Outcome.Rejected << write.Path;
        }
        if (PendingRecords) {
            int added = 0;
            try {
                Outcome.DatabaseBusy =
                    !WithDatabaseLock([&] { added = PrependChartRecords(*PendingRecords, true); });
                if (!Outcome.DatabaseBusy) {
                    Outcome.AddedRecords += added;
                    // Records that were not added join the skipped lines: of 10 pending with 7
                    // added, 3 are counted here.
                    Outcome.SkippedRecords += static_cast<int>(PendingRecords->size()) - added;
                }
            } catch (const ZError&) {
                Outcome.Failed << DatabaseFileName();
            }
        }
        for (const PendingWrite& write : accepted) {
            const QString folder = QFileInfo(write.Path).path();
            if (!QDir().mkpath(folder) || !TryWriteTextLines(write.Path, write.Lines))
                Outcome.Failed << write.Path;
        }
        if (Outcome.Rejected.contains(SettingsFolder + QStringLiteral("Finding.dat")))
            Outcome.FindingPoints.reset();
    }

    const QString Folder;
    const SharingChoice Chosen;
    const SharedSettingsCheck Check;
    OldImportOutcome Outcome;
    QList<PendingWrite> Writes;
    std::optional<QStringList> PendingRecords;
    QString CurrentOldFile;
};

} // namespace

// Takes the month from the first two characters, the year from the fourth to the seventh and the
// code from the last two: "05.1990 5" has code 5, which picks "08" from OldEventKinds and makes
// "08051990". A line that is too short, has no usable code or does not parse is left out.
QStringList ConvertOldEvents(const QStringList& oldLines)
{
    QStringList events;
    for (const QString& raw : oldLines) {
        const QString line = Trim(raw);
        if (line.size() < 9)
            continue;
        bool isNumber = false;
        const int code = line.right(2).trimmed().toInt(&isNumber);
        // Code times 2 is the end of its pair in OldEventKinds; with 40 characters there, the last
        // code accepted is 20.
        if (!isNumber || code < 1 || code * 2 > OldEventKinds.size())
            continue;
        const QString kind = OldEventKinds.mid((code - 1) * 2, 2);
        const QString month = line.left(2);
        const QString year = line.mid(3, 4);
        const auto event = ParseRectificationEvent(kind + month + year);
        if (kind == QStringLiteral("-1") || !event)
            continue;
        events << RectificationEventLine(*event);
    }
    // The list keeps as many events as the rating has rows.
    return events.mid(0, MaxRectificationEvents);
}

OldImportOutcome ImportOldVersion(const QString& folder, const SharingChoice& chosen, const SharedSettingsCheck& check)
{
    return OldImport(folder, chosen, check).Run();
}
