#include "mainwindow/MainStartup.h"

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
    const HelpFileSettings help = ReadHelpSettings(SettingsFolder, WindowStateText == ResetWindowState);
    HelpWindowBounds = help.HelpWindowBounds;
    MeaningWindowBounds = help.MeaningWindowBounds;
    AspectsWindowBounds = help.AspectsWindowBounds;
    DistancesWindowBounds = help.DistancesWindowBounds;
    AverageMotions = ReadAverageMotions(SettingsFolder, false);
    DefaultAverageMotions = ReadAverageMotions(SettingsFolder, true);
    AspectDisplaySettings = ReadAspectDisplay(SettingsFolder);
}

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
    WriteMainSettings(SettingsFolder, main);
    WriteHelpSettings(SettingsFolder, {HelpWindowBounds, MeaningWindowBounds, AspectsWindowBounds,
                                       DistancesWindowBounds});
    WriteAspectDisplay(SettingsFolder, AspectDisplaySettings);
    WriteCurrentLocation(SettingsFolder, CurrentLocation);
    WriteChartPosition(SettingsFolder, ChartPositionIndex);
    WriteFindingPoints(SettingsFolder, FindingPoints);
}

void WriteScaleReset(int newScaleIndex)
{
    WriteMainSettings(SettingsFolder, ResetMainSettings(LanguageName, newScaleIndex, MainOptionFlags));
    WriteHelpSettings(SettingsFolder, ReadHelpSettings(SettingsFolder, true));
    WriteMenuFontSize(SettingsFolder, MenuFontSizeForScale(newScaleIndex, DpiFactor));
}

bool PrepareRestart(const QString& itemName, const MainFileSettings& current)
{
    const bool scaleItem = itemName.startsWith(ScaleItemPrefix);
    const QString inUse = scaleItem ? ScaleItemPrefix + QString::number(ScaleIndex) : Trim(LanguageName);
    if (itemName == inUse)
        return false;
    MainFileSettings main = current;
    if (!scaleItem) {
        LanguageName = itemName;
        main.LanguageName = itemName;
    }
    SaveMainSettingsFiles(main);
    if (scaleItem)
        WriteScaleReset(StrToIntChecked(itemName.mid(ScaleItemPrefix.size())));
    return true;
}

QString LanguageCodeOf(const QString& languageName)
{
    const QString code = languageName.left(2).toLower();
    return QStringLiteral("en~ru~uk~").contains(code + QLatin1Char('~')) && code.size() == 2 ? code
                                                                                               : QStringLiteral("en");
}

int GlyphImageSize(int scaleIndex)
{
    return (scaleIndex / 2) * 2 + 12;
}

void SetLanguageAndImageFolders(const QString& languageName, int scaleIndex)
{
    LanguageFolder = DataFolder + LanguageFolderOf(languageName);
    ReportFolder = LanguageFolder + QStringLiteral("Report/");
    HighlightFolder = SettingsFolder + QStringLiteral("Highlight/");
    const QString size = QString::number(GlyphImageSize(scaleIndex));
    PlanetImageFolder = DataFolder + QStringLiteral("Images/Planet-") + size + QLatin1Char('/');
    PlanetImageUrlFolder = QStringLiteral("../Images/Planet-") + size + QLatin1Char('/');
    AspectImageFolder = DataFolder + QStringLiteral("Images/Aspect-") + size + QLatin1Char('/');
    DesktopFolder = GetDesktopFolder();
}

QStringList LanguageFolderNames()
{
    return QDir(DataFolder + QStringLiteral("Languages")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
}

void EnsureHorarySettings()
{
    LoadHorarySettings(SettingsFolder);
}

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

void DeleteTemporaryFiles()
{
    QFile::remove(DataFolder + QStringLiteral("DownloadData"));
    QFile::remove(DataFolder + QStringLiteral("Table.tmp"));
    QFile::remove(ReportFolder + QStringLiteral("Animation/Predisposition.txt"));
}

void CleanUnchangedReportCopies()
{
    RemoveUneditedReportCopies(ReportFolder);
}
