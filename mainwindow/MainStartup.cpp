/*
 * Moves the main window's settings between their files and the program's globals, and does the
 * small file chores around start and close. LoadMainSettingsFiles fills the globals and remembers
 * the same values in Stored; SaveMainSettingsFiles compares with Stored and writes only files
 * whose values differ. SetLanguageAndImageFolders builds its paths from DataFolder and
 * SettingsFolder, so those must be set before it, and the clean-up functions need the ReportFolder
 * it sets.
 */
#include "mainwindow/MainStartup.h"
#include "mainwindow/ReplaceableSettings.h"

#include "calculation/HorarySettings.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "platform/Shell.h"
#include "records/CurrentLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString HandOffFile = QStringLiteral("OpenChart");
const QString ResetWindowState = QStringLiteral("0");
const QString ScaleItemPrefix = QStringLiteral("Scale");
const QString FirstRunLanguageMark = QStringLiteral("0");

// The values of the main window's settings files as this instance last read
// or wrote them. Another instance may share the data folder: at close a file
// is written only when this instance changed a value in it, and then only
// the values it changed go over what the file holds by then, so that each
// instance's changes survive the other's close.
struct StoredMainFiles {
    MainFileSettings Main;
    HelpFileSettings Help;
    QStringList AspectDisplay;
    // Lies outside the 0..3 a file can hold, so before the first load it equals no stored
    // position.
    int ChartPosition = -1;
    QString FindingPoints;
};

// Replaced whole by a load, then entry by entry as files are saved or reloaded. A stale entry
// would make an old change look new and put it over another instance's later one.
StoredMainFiles Stored;

// What the file holds now, with each of Fields that this instance changed
// since Stored taken from Ours.
template <typename Settings, typename... Types>
Settings Merged(Settings onDisk, const Settings& ours, const Settings& stored, Types Settings::*... fields)
{
    ((onDisk.*fields = ours.*fields != stored.*fields ? ours.*fields : onDisk.*fields), ...);
    // With scale 2 in stored and ours and 4 on disk, the result is 4. With 3 in ours it is 3: a
    // value changed on both sides ends up as this instance's.
    return onDisk;
}

void SaveMainFile(const MainFileSettings& main)
{
    if (main == Stored.Main)
        return;
    WriteMainSettings(SettingsFolder,
                      Merged(ReadMainSettings(SettingsFolder), main, Stored.Main, &MainFileSettings::LanguageName,
                             &MainFileSettings::ScaleIndex, &MainFileSettings::WindowStateText,
                             &MainFileSettings::MainWindowBounds, &MainFileSettings::AutoPlacedLeft,
                             &MainFileSettings::AutoPlacedHeight, &MainFileSettings::MainOptionFlags));
    // Remembers this instance's values, not the merged ones. Otherwise a value taken from the
    // other instance would differ from ours at the next save and be overwritten as if changed
    // here.
    Stored.Main = main;
}

void SaveHelpFile(const HelpFileSettings& help)
{
    if (help == Stored.Help)
        return;
    // The four numbers of a window are one field, so its position and size are taken together, not
    // mixed from two instances.
    WriteHelpSettings(SettingsFolder, Merged(ReadHelpSettings(SettingsFolder, false), help, Stored.Help,
                                             &HelpFileSettings::HelpWindowBounds, &HelpFileSettings::MeaningWindowBounds,
                                             &HelpFileSettings::AspectsWindowBounds,
                                             &HelpFileSettings::DistancesWindowBounds));
    Stored.Help = help;
}

// One line per chart kind: only the kinds whose filters this instance changed.
void SaveAspectDisplayFile(const QStringList& lines)
{
    if (lines == Stored.AspectDisplay)
        return;
    QStringList merged = ReadAspectDisplay(SettingsFolder);
    // Past the end of the stored list value(i) is an empty string, so a non-empty line without a
    // stored counterpart counts as changed. Lines the file has beyond this list are kept.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i >= merged.size())
            merged << lines[i];
        else if (lines[i] != Stored.AspectDisplay.value(i))
            merged[i] = lines[i];
    }
    WriteAspectDisplay(SettingsFolder, merged);
    Stored.AspectDisplay = lines;
}

} // namespace

void LoadMainSettingsFiles()
{
    const MainFileSettings main = ReadMainSettings(SettingsFolder);
    // A language whose folder is gone is chosen afresh, as on a first run.
    LanguageName = QFileInfo(DataFolder + LanguageFolderOf(main.LanguageName)).isDir() ? main.LanguageName
                                                                                        : FirstRunLanguageMark;
    SetScaleIndex(main.ScaleIndex);
    WindowStateText = main.WindowStateText;
    MainWindowBounds = main.MainWindowBounds;
    AutoPlacedLeft = main.AutoPlacedLeft;
    AutoPlacedHeight = main.AutoPlacedHeight;
    MainOptionFlags = main.MainOptionFlags;
    ChartPositionIndex = ReadChartPosition(SettingsFolder);
    FindingPoints = ReadFindingPoints(SettingsFolder);
    CoordinatorUrl = ReadCoordinatorUrl(SettingsFolder);
    // WindowStateText must be set by now: the "0" that a scale reset leaves selects the factory
    // geometry instead of the user's file.
    const HelpFileSettings help = ReadHelpSettings(SettingsFolder, WindowStateText == ResetWindowState);
    HelpWindowBounds = help.HelpWindowBounds;
    MeaningWindowBounds = help.MeaningWindowBounds;
    AspectsWindowBounds = help.AspectsWindowBounds;
    DistancesWindowBounds = help.DistancesWindowBounds;
    AverageMotions = ReadAverageMotions(SettingsFolder, false);
    DefaultAverageMotions = ReadAverageMotions(SettingsFolder, true);
    AspectDisplaySettings = ReadAspectDisplay(SettingsFolder);
    // The order must match the members of StoredMainFiles. Here main still has the language name
    // from the file, so a name replaced above counts as a change at the next save. The average
    // motions are not tracked, and SaveMainSettingsFiles does not write them.
    Stored = {main, help, AspectDisplaySettings, ChartPositionIndex, FindingPoints};
}

// Changes to these values that were not yet saved are lost, as the files overwrite the globals.
// The main and help settings are not read again, so their Stored entries stay.
void ReloadReplaceableSettingsFiles()
{
    ChartPositionIndex = ReadChartPosition(SettingsFolder);
    FindingPoints = ReadFindingPoints(SettingsFolder);
    CoordinatorUrl = ReadCoordinatorUrl(SettingsFolder);
    AverageMotions = ReadAverageMotions(SettingsFolder, false);
    AspectDisplaySettings = ReadAspectDisplay(SettingsFolder);
    // What the files hold now is what this instance last saw: closing writes
    // back only what the user changes from here on.
    Stored.AspectDisplay = AspectDisplaySettings;
    Stored.ChartPosition = ChartPositionIndex;
    Stored.FindingPoints = FindingPoints;
}

// The caller supplies the window's state and bounds; the rest comes from the globals as they are
// at the call.
MainFileSettings CurrentMainSettings(const QString& windowStateText, const WindowBounds& bounds)
{
    MainFileSettings main;
    main.LanguageName = LanguageName;
    main.ScaleIndex = ScaleIndex;
    main.WindowStateText = windowStateText;
    main.MainWindowBounds = bounds;
    main.AutoPlacedLeft = AutoPlacedLeft;
    main.AutoPlacedHeight = AutoPlacedHeight;
    main.MainOptionFlags = MainOptionFlags;
    return main;
}

void SaveMainSettingsFiles(const MainFileSettings& main)
{
    // The current location is written when the user picks it, never here:
    // this instance's copy may be older than another instance's choice.
    SaveMainFile(main);
    SaveHelpFile({HelpWindowBounds, MeaningWindowBounds, AspectsWindowBounds, DistancesWindowBounds});
    SaveAspectDisplayFile(AspectDisplaySettings);
    // A single number needs no merging: it is written if changed here, and otherwise the file
    // keeps what was written last.
    if (ChartPositionIndex != Stored.ChartPosition) {
        WriteChartPosition(SettingsFolder, ChartPositionIndex);
        Stored.ChartPosition = ChartPositionIndex;
    }
    if (FindingPoints != Stored.FindingPoints) {
        WriteFindingPoints(SettingsFolder, FindingPoints);
        Stored.FindingPoints = FindingPoints;
    }
}

// Replaces "Main.dat" without merging, taking the language and option flags from the globals, so
// other changes worth keeping must be saved before it.
void WriteScaleReset(int newScaleIndex)
{
    WriteMainSettings(SettingsFolder, ResetMainSettings(LanguageName, newScaleIndex, MainOptionFlags));
    WriteHelpSettings(SettingsFolder, ReadHelpSettings(SettingsFolder, true));
    WriteMenuFontSize(SettingsFolder, MenuFontSizeForScale(newScaleIndex, DpiFactor));
}

// False means the item is the language or scale already in use and nothing was written. "Scale3"
// is a scale item; text without that prefix is taken as a language name.
bool PrepareRestart(const QString& itemName, const MainFileSettings& current)
{
    const bool scaleItem = itemName.startsWith(ScaleItemPrefix);
    const QString inUse = scaleItem ? ScaleItemPrefix + QString::number(ScaleIndex) : Trim(LanguageName);
    if (itemName == inUse)
        return false;
    MainFileSettings main = current;
    if (!scaleItem) {
        // The global changes too, so that main settings built later by CurrentMainSettings carry
        // the new language.
        LanguageName = itemName;
        main.LanguageName = itemName;
    }
    SaveMainSettingsFiles(main);
    // Has to follow the save: a merge done after the reset would put changed window bounds back
    // over the zeros. "Scale4" leaves "4" behind the prefix, so index 4.
    if (scaleItem)
        WriteScaleReset(StrToIntChecked(itemName.mid(ScaleItemPrefix.size())));
    return true;
}

QString LanguageCodeOf(const QString& languageName)
{
    // "Russian" gives "ru" and "German" gives "ge", which is not listed and becomes "en". The size
    // test is needed because an empty name or the single letter "n" would also be found in the
    // list.
    const QString code = languageName.left(2).toLower();
    return QStringLiteral("en~ru~uk~").contains(code + QLatin1Char('~')) && code.size() == 2 ? code
                                                                                               : QStringLiteral("en");
}

int GlyphImageSize(int scaleIndex)
{
    // Integer division pairs the scales, as images come in even sizes: 0 and 1 give 12, 2 and 3
    // give 14, 4 and 5 give 16.
    return (scaleIndex / 2) * 2 + 12;
}

void SetLanguageAndImageFolders(const QString& languageName, int scaleIndex)
{
    LanguageFolder = DataFolder + LanguageFolderOf(languageName);
    ReportFolder = LanguageFolder + QStringLiteral("Report/");
    HighlightFolder = SettingsFolder + QStringLiteral("Highlight/");
    const QString size = QString::number(GlyphImageSize(scaleIndex));
    PlanetImageFolder = DataFolder + QStringLiteral("Images/Planet-") + size + QLatin1Char('/');
    // Unlike PlanetImageFolder this is relative, so it resolves from the page that uses it and
    // fits pages one folder below DataFolder.
    PlanetImageUrlFolder = QStringLiteral("../Images/Planet-") + size + QLatin1Char('/');
    AspectImageFolder = DataFolder + QStringLiteral("Images/Aspect-") + size + QLatin1Char('/');
    DesktopFolder = GetDesktopFolder();
}

// Unsorted leaves the order to the file system, so callers can't count on it.
QStringList LanguageFolderNames()
{
    return QDir(DataFolder + QStringLiteral("Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

void EnsureHorarySettings()
{
    LoadHorarySettings(SettingsFolder);
}

// Reading removes the file, so a text is handed over once. An empty result means there was no file
// or nothing in it; the caller can't tell which.
QString TakeHandOffText()
{
    const QString path = DataFolder + HandOffFile;
    if (!QFile::exists(path))
        return {};
    const QString text = Trim(LoadTextFile(path, QString()));
    QFile::remove(path);
    return text;
}

void WriteHandOffText(const QString& text)
{
    SaveTextUtf8(DataFolder + HandOffFile, text);
}

// Needs ReportFolder to be set. QFile::remove only returns false for a missing file and the result
// is ignored, so this can run when nothing was left behind.
void DeleteTemporaryFiles()
{
    QFile::remove(DataFolder + QStringLiteral("DownloadData"));
    QFile::remove(DataFolder + QStringLiteral("Table.tmp"));
    QFile::remove(ReportFolder + QStringLiteral("Animation/Predisposition.txt"));
}

// Covers the report folder of the language set at the moment, so it belongs after
// SetLanguageAndImageFolders.
void CleanUnchangedReportCopies()
{
    RemoveUneditedReportCopies(ReportFolder);
}
