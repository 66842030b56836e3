#pragma once
// The main window's own settings files in the settings folder, read at start
// and written back at close. Each reader takes the settings folder; a user's
// file that is missing or holds values the setting cannot mean is replaced by
// the factory copy in its "Default/" subfolder (a damaged one kept aside, the
// user told), so a damaged file never stops the program.

#include <QString>
#include <QStringList>
#include <array>

// Left, Top, Width, Height of a window.
using WindowBounds = std::array<int, 4>;

// "Main.dat".
struct MainFileSettings {
    QString LanguageName;     // a folder under "Languages/"; "0" on the first run
    int ScaleIndex = 0;       // 0..5
    QString WindowStateText;  // "wsMaximized", "wsNormal" or "0" after a scale change
    WindowBounds MainWindowBounds{};
    int AutoPlacedLeft = 0;
    int AutoPlacedHeight = 0;
    QString MainOptionFlags;  // always 12 characters
    bool operator==(const MainFileSettings&) const = default;
};

// "Help.dat": the geometry of four other windows.
struct HelpFileSettings {
    WindowBounds HelpWindowBounds{};
    WindowBounds MeaningWindowBounds{};
    WindowBounds AspectsWindowBounds{};
    WindowBounds DistancesWindowBounds{};
    bool operator==(const HelpFileSettings&) const = default;
};

constexpr int ScaleIndexMax = 5;
constexpr int ChartPositionMax = 3;
// One line per point code 0..25.
constexpr int AverageMotionCount = 26;
constexpr int AverageMotionWidth = 7;

inline const QString MainSettingsFile = QStringLiteral("Main.dat");
inline const QString HelpSettingsFile = QStringLiteral("Help.dat");
inline const QString ChartPositionFile = QStringLiteral("ChartPosition.dat");
inline const QString FindingFile = QStringLiteral("Finding.dat");
inline const QString CoordinatorFile = QStringLiteral("Coordinator.dat");
inline const QString AverageFile = QStringLiteral("Average.dat");
inline const QString AspectDisplayFile = QStringLiteral("AspectDisplay.dat");
inline const QString CurrentLocationFile = QStringLiteral("CurrentLocation.dat");
inline const QString MenuFontFile = QStringLiteral("Menu.dat");
inline const QString FactorySubfolder = QStringLiteral("Default/");

// The factory copy of a settings file.
QString FactoryPath(const QString& settingsFolder, const QString& fileName);

MainFileSettings ReadMainSettings(const QString& settingsFolder);
void WriteMainSettings(const QString& settingsFolder, const MainFileSettings& settings);
// What a scale change leaves for the next start: geometry reset to "0".
MainFileSettings ResetMainSettings(const QString& languageName, int scaleIndex,
                                   const QString& mainOptionFlags);
// Twelve option flags: a short or empty text reads as '1' for the missing ones.
QString NormalizeOptionFlags(const QString& text);

// With fromFactory (the geometry was reset) the factory copy is read.
HelpFileSettings ReadHelpSettings(const QString& settingsFolder, bool fromFactory);
void WriteHelpSettings(const QString& settingsFolder, const HelpFileSettings& settings);

int ReadChartPosition(const QString& settingsFolder);
void WriteChartPosition(const QString& settingsFolder, int chartPositionIndex);

// The user's finding text, or with fromFactory the factory one.
QString ReadFindingPoints(const QString& settingsFolder, bool fromFactory = false);
// The flags of the finding chart's seven extra points (characters 6-12):
// north and south node, Part of Fortune, Ascendant, Descendant, Midheaven, IC.
constexpr int FindingPointFlagCount = 7;
std::array<bool, FindingPointFlagCount> FindingPointFlags(const QString& findingPoints);
QString WithFindingPointFlags(QString findingPoints, const std::array<bool, FindingPointFlagCount>& flags);
void WriteFindingPoints(const QString& settingsFolder, const QString& findingPoints);

QString ReadCoordinatorUrl(const QString& settingsFolder);

// "Average.dat" (or its factory copy, when fromFactory is set).
QStringList ReadAverageMotions(const QString& settingsFolder, bool fromFactory);
void WriteAverageMotions(const QString& settingsFolder, const QStringList& averageMotions);
bool IsAverageMotionText(const QString& text);

QStringList ReadAspectDisplay(const QString& settingsFolder);
void WriteAspectDisplay(const QString& settingsFolder, const QStringList& aspectDisplaySettings);

// A location string whose coordinates, country and region codes are in range.
bool IsValidLocationString(const QString& location);
// The user's current location.
QString ReadCurrentLocation(const QString& settingsFolder);
void WriteCurrentLocation(const QString& settingsFolder, const QString& currentLocation);

// Stores the menu font size (line 2 of "Menu.dat"), keeping the other lines;
// a missing or short file is completed from the factory copy first.
void WriteMenuFontSize(const QString& settingsFolder, int pointSize);

// The menu font size that goes with a scale: Round((scale / 2 + 10) / dpi).
int MenuFontSizeForScale(int scaleIndex, double dpiFactor);
