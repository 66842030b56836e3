/*
 * Loads the interface texts of the current language from files under LanguageFolder into global
 * variables. OpenLanguageSection puts one section's lines into LanguageSectionLines and sets
 * LanguageSectionCursor before the first; the Next functions then take lines strictly in file
 * order. LoadLanguageStrings spreads Main over the globals through the MainSection table, then
 * loads date patterns, error texts and duration units and fills gaps from English. Because lines
 * and cursor are shared, one section must be read out before the next is opened. Problems are
 * collected on the way and shown at most once until ResetDamagedLanguageReport.
 */
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Folders.h"
#include "foundation/LanguageLayout.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <memory>
#include <optional>

QString LanguageName = QStringLiteral("English");
// Lines of the section opened last. LoadDatePatterns puts Pattern.dat here as well, so after a
// load of Main this need not hold Main any more.
QStringList LanguageSectionLines;
// Index of the line handed out last, -1 before the first, since NextLanguageLine steps forward
// before it reads.
int LanguageSectionCursor = -1;
QHash<QString, QString> MenuCaptions;
// Slots 1 to 10 take the first ten lines of Pattern.dat, so slot number and line number agree;
// slot 0 is not filled here.
std::array<QString, 11> DatePatterns;
int FirstWeekday = 0;
QString AngleStarsLabel1, AngleStarsLabel0;
QStringList StarNames;
std::array<QStringList, 6> PlanetStarNames;
QStringList DurationUnits;
// After LoadErrorTexts it holds exactly ErrorTextCount entries, some possibly empty; ErrorText
// replaces an empty or missing one.
QStringList ErrorTexts;

// Shown before any language is loaded, and by message boxes raised that early.
QString ProgramTitle = QStringLiteral("Zorvane"), MsgAddLanguage, HighlightingAspectsCaption, SaveTableAsPngCaption, AspectsIngressCaption, PlanetaryHoursCaption;
// The texts and lists from here on stay empty until Main is loaded. A MainText or MainList name
// carries the number of the Main line that fills it; the other names are tied to their line only
// by the MainSection row that holds their address.
QString TimeRegionEditorTitle, UpdateListDateLabel, UpdateLogDateLabel, MsgChartNotEditable, CuspHintText, TableOfAspectsCaption;
// MainText133 is built from two lines, 133 and 134, joined by a space.
QString MainText112, MainText113, OpenFromCaption, DistancesHeaderText, DistancesFileWord, MainText133;
QString MainText135, MainText136, SiderealTimeLabel, HousesMenuText, NoneText, MainText159;
QString VoidOfCourseText, MainText161, MoonAspectsTitle, MainText163, MainText164, MainText165;
QString PauseCaption, ResumeCaption, MainText168, FindingPointLetters, FindingPointLettersD, ForecastMarkLetters;
QString MainText177, ApplyCaption, ContinueCaption, MainText180, HelpCaption, UpdateCaption;
QString MainText183, RestoreCaption, BackCaption, CancelCaption, MainText187, DeleteCaption;
QString CloseCaption, InitialCaption, DefaultCaption, ExternalCaption, PreferencesCaption, BackupCaption;
QString MenuButtonCaption, TimeRegionLabel, MainText197, MainText198, MainText199, MainText200;
QString MsgPolarHouseSystem, MsgMenuFontUnchanged, AskDefaultMenuFont, AskWindowsMenuFont, MainText207, AskDeleteSelected;
QString AskDeleteSelectedMany, MainText210, AskClear, MainText212, MainText213, SaveToFolderPrompt;
QString NewFolderPrompt, OpenFromFolderPrompt, AskOverwriteFile, MsgImageCopied, MsgTableCopied, MsgSelectionCopied;
QString MsgSaved, MsgFileNotInFolder, MainText223, MainText224, MainText225, MsgNothingSelected;
QString MainText227, MainText228, MainText230, RectificationText1, RectificationText2, RectificationText3;
QString ProgressionsCaption, TransitsCaption, MainText238, MainText239, MainText240, MsgEmptyValue;
QString AskAllAverageDefaults, MsgSignRequired, MsgBadNumber, AskSaveChanges, AskAllFindingDefaults, MainText247;
QString AverageMotionPrompt, MsgMotionTooLong, MsgFindingWeightsKept, AboutVersionText, AboutLicenceText, AboutLicenceLink, AboutWebLink, AboutMailHint;
QString ProgressedLabelText, SolarArcLabelText;
QString MsgFilesPutBack, MsgEditModeLeft, MsgTimeRegionReverted, MsgBaseLineKept, AskDeleteRuleLine, MsgTreeJobFailed, MsgNoSuchDate, AskDeleteNamedTimeRegion, MsgRuleFilesMissing, MsgFolderInsideData, MsgRuleFilesNotWritten, MsgNotASavedTree, MsgInstanceNotStarted;
QString MainText248, FindingPointPrompt, DailyForecastTitle, MonthlyForecastTitle, LongtermForecastTitle, MainText260;
QString LadderFromAriesText, LadderFromAscendantText, LadderAreaText, LadderPointAbbrev, LadderLengthText, MainText266;
QString MainText267;
QStringList ChartPositionNames, BodyNames, MainList91, PointNames, MainList93, MainList94;
QStringList MainList95, SignNames, MainList97, MainList98, MainList99, PointHints;
QStringList MainList101, MainList102, CuspNames, RelationshipTypes, MainList117, MainList118;
QStringList ChartKindTitles, ChartKindNames, ExtraChartKindNames, ForecastKindNames, MainList123, MainList124;
QStringList MonthNames, WeekdayNames2, MainList127, WeekdayNames, MainList129, OrdinalSuffixes;
QStringList MainList131, MainList132, HouseSystemNames, MoonPhaseNames, MoonPhaseNames2, MoonPhaseNames3;
QStringList EclipseLabels, MainList172, MainList173, MainList202, MainList203, MainList236;
QStringList MainList237, DialogButtonCaptions, MainRadioButtonCaptions;

namespace {

// Added by the DialogText and DialogMenu kinds, so a language file must hold such a caption
// without it; otherwise it shows twice.
const QString Ellipsis = QStringLiteral("\u2026");

// How HandOutMainLine stores the one line it reads for a table row. A new kind needs a case there,
// and the kind decides which pointer of MainLine must be set.
enum class LineKind {
    Text,       // one named text
    DialogText, // one named text that opens a dialog: "…" appended
    JoinSpace,  // appended to the previous line's text after a space
    List,       // one named list split at "@"
    Append,     // one item appended to a named list
    Menu,       // the caption of a menu item
    DialogMenu, // the caption of a menu item that opens a dialog
    Unused,     // present only to keep the following lines' numbers
};

// One row of MainSection. Only the pointer that its kind uses is set and the rest are null;
// HandOutMainLine relies on that, so kind and pointer must match.
struct MainLine {
    LineKind kind;
    QString* text;
    QStringList* list;
    const char16_t* menuItem;
};

const MainLine MainSection[] = {
    {LineKind::Text, &ProgramTitle, nullptr, nullptr}, // 1
    {LineKind::Unused, nullptr, nullptr, nullptr}, // 2
    {LineKind::Unused, nullptr, nullptr, nullptr}, // 3
    {LineKind::Text, &MsgAddLanguage, nullptr, nullptr}, // 4
    {LineKind::Menu, nullptr, nullptr, u"MenuChart"}, // 5
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuNewChart"}, // 6
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuDatabase"}, // 7
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuChangeData"}, // 8
    {LineKind::Menu, nullptr, nullptr, u"MenuCurrentChart"}, // 9
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuCurrentLocation"}, // 10
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuCurrentSaveAs"}, // 11
    {LineKind::Menu, nullptr, nullptr, u"MenuOverview"}, // 12
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuInterpretation"}, // 13
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuAnimation"}, // 14
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuRectification"}, // 15
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuRelocation"}, // 16
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSynastry"}, // 17
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuChartSettings"}, // 18
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuAspectOrbs"}, // 19
    {LineKind::Text, &HighlightingAspectsCaption, nullptr, nullptr}, // 20
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuNewLocation"}, // 21
    {LineKind::Menu, nullptr, nullptr, u"MenuNatalChart"}, // 22
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuPlanetaryStrength"}, // 23
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuHoraryInterpretation"}, // 24
    {LineKind::Menu, nullptr, nullptr, u"MenuNewInstance"}, // 25
    {LineKind::Menu, nullptr, nullptr, u"MenuExit"}, // 26
    {LineKind::Menu, nullptr, nullptr, u"MenuAspects"}, // 27
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries1"}, // 28
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries3"}, // 29
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries2"}, // 30
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries5"}, // 31
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries9"}, // 32
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries7"}, // 33
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries6"}, // 34
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries8"}, // 35
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeries4"}, // 36
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsExact"}, // 37
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsPartile"}, // 38
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsApplying"}, // 39
    {LineKind::Menu, nullptr, nullptr, u"MenuAspectsSeparating"}, // 40
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuAspectOrbSettings"}, // 41
    {LineKind::Menu, nullptr, nullptr, u"MenuHouses"}, // 42
    {LineKind::Menu, nullptr, nullptr, u"MenuPosition"}, // 43
    {LineKind::List, nullptr, &ChartPositionNames, nullptr}, // 44
    {LineKind::Menu, nullptr, nullptr, u"MenuImage"}, // 45
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuImageColorSettings"}, // 46
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuImageSaveChartAsPNG"}, // 47
    {LineKind::DialogText, &SaveTableAsPngCaption, nullptr, nullptr}, // 48
    {LineKind::Menu, nullptr, nullptr, u"MenuImageCopyClipboard"}, // 49
    {LineKind::Menu, nullptr, nullptr, u"MenuImageColorVersion"}, // 50
    {LineKind::Menu, nullptr, nullptr, u"MenuImageMonoVersion"}, // 51
    {LineKind::Menu, nullptr, nullptr, u"MenuImageFont"}, // 52
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuImageFontSettings"}, // 53
    {LineKind::Menu, nullptr, nullptr, u"MenuImageFontDefault"}, // 54
    {LineKind::Menu, nullptr, nullptr, u"MenuImageFontWindows"}, // 55
    {LineKind::Menu, nullptr, nullptr, u"MenuForecast"}, // 56
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuForecastDaily"}, // 57
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuForecastMonthly"}, // 58
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuForecastForeLong"}, // 59
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuForecastSolarReturn"}, // 60
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuForecastLunarReturn"}, // 61
    {LineKind::Menu, nullptr, nullptr, u"MenuTables"}, // 62
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesArabicParts"}, // 63
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesAsteroids"}, // 64
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesFixedStars"}, // 65
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesLongitudeMidpoints"}, // 66
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesDeclinationMidpoints"}, // 67
    {LineKind::Menu, nullptr, nullptr, u"MenuTablesPlanetaryLadder"}, // 68
    {LineKind::Text, &AspectsIngressCaption, nullptr, nullptr}, // 69
    {LineKind::Text, &PlanetaryHoursCaption, nullptr, nullptr}, // 70
    {LineKind::Menu, nullptr, nullptr, u"MenuSharing"}, // 71
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSharingBackup"}, // 72
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSharingRestore"}, // 73
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSharingExport"}, // 74
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSharingImport"}, // 75
    {LineKind::DialogMenu, nullptr, nullptr, u"MenuSharingImportOld"}, // 76
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpUsersGuide"}, // 77
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpRelationships"}, // 78
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpElectionalAstrology"}, // 79
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpHoraryAstrology"}, // 80
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpPlanetaryStrength"}, // 81
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpNatalArcsCalc"}, // 82
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpNatalArcsInt"}, // 83
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpNatalArcsSyn"}, // 84
    {LineKind::Menu, nullptr, nullptr, u"MenuHelpAbout"}, // 85
    {LineKind::Text, &TimeRegionEditorTitle, nullptr, nullptr}, // 86
    {LineKind::Text, &UpdateListDateLabel, nullptr, nullptr}, // 87
    {LineKind::Text, &UpdateLogDateLabel, nullptr, nullptr}, // 88
    {LineKind::Text, &MsgChartNotEditable, nullptr, nullptr}, // 89
    {LineKind::List, nullptr, &BodyNames, nullptr}, // 90
    {LineKind::List, nullptr, &MainList91, nullptr}, // 91
    {LineKind::List, nullptr, &PointNames, nullptr}, // 92
    {LineKind::List, nullptr, &MainList93, nullptr}, // 93
    {LineKind::List, nullptr, &MainList94, nullptr}, // 94
    {LineKind::List, nullptr, &MainList95, nullptr}, // 95
    {LineKind::List, nullptr, &SignNames, nullptr}, // 96
    {LineKind::List, nullptr, &MainList97, nullptr}, // 97
    {LineKind::List, nullptr, &MainList98, nullptr}, // 98
    {LineKind::List, nullptr, &MainList99, nullptr}, // 99
    {LineKind::List, nullptr, &PointHints, nullptr}, // 100
    {LineKind::List, nullptr, &MainList101, nullptr}, // 101
    {LineKind::List, nullptr, &MainList102, nullptr}, // 102
    {LineKind::List, nullptr, &CuspNames, nullptr}, // 103
    {LineKind::Text, &CuspHintText, nullptr, nullptr}, // 104
    {LineKind::Text, &TableOfAspectsCaption, nullptr, nullptr}, // 105
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 106
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 107
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 108
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 109
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 110
    {LineKind::Append, nullptr, &RelationshipTypes, nullptr}, // 111
    {LineKind::Text, &MainText112, nullptr, nullptr}, // 112
    {LineKind::Text, &MainText113, nullptr, nullptr}, // 113
    {LineKind::Text, &OpenFromCaption, nullptr, nullptr}, // 114
    {LineKind::Text, &DistancesHeaderText, nullptr, nullptr}, // 115
    {LineKind::Text, &DistancesFileWord, nullptr, nullptr}, // 116
    {LineKind::List, nullptr, &MainList117, nullptr}, // 117
    {LineKind::List, nullptr, &MainList118, nullptr}, // 118
    {LineKind::List, nullptr, &ChartKindTitles, nullptr}, // 119
    {LineKind::List, nullptr, &ChartKindNames, nullptr}, // 120
    {LineKind::List, nullptr, &ExtraChartKindNames, nullptr}, // 121
    {LineKind::List, nullptr, &ForecastKindNames, nullptr}, // 122
    {LineKind::List, nullptr, &MainList123, nullptr}, // 123
    {LineKind::List, nullptr, &MainList124, nullptr}, // 124
    {LineKind::List, nullptr, &MonthNames, nullptr}, // 125
    {LineKind::List, nullptr, &WeekdayNames2, nullptr}, // 126
    {LineKind::List, nullptr, &MainList127, nullptr}, // 127
    {LineKind::List, nullptr, &WeekdayNames, nullptr}, // 128
    {LineKind::List, nullptr, &MainList129, nullptr}, // 129
    {LineKind::List, nullptr, &OrdinalSuffixes, nullptr}, // 130
    {LineKind::List, nullptr, &MainList131, nullptr}, // 131
    {LineKind::List, nullptr, &MainList132, nullptr}, // 132
    {LineKind::Text, &MainText133, nullptr, nullptr}, // 133
    {LineKind::JoinSpace, &MainText133, nullptr, nullptr}, // 134
    {LineKind::Text, &MainText135, nullptr, nullptr}, // 135
    {LineKind::Text, &MainText136, nullptr, nullptr}, // 136
    {LineKind::Text, &SiderealTimeLabel, nullptr, nullptr}, // 137
    {LineKind::List, nullptr, &HouseSystemNames, nullptr}, // 138
    {LineKind::Text, &HousesMenuText, nullptr, nullptr}, // 139
    {LineKind::List, nullptr, &MoonPhaseNames, nullptr}, // 140
    {LineKind::List, nullptr, &MoonPhaseNames2, nullptr}, // 141
    {LineKind::List, nullptr, &MoonPhaseNames3, nullptr}, // 142
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 143
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 144
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 145
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 146
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 147
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 148
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 149
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 150
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 151
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 152
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 153
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 154
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 155
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 156
    {LineKind::Append, nullptr, &EclipseLabels, nullptr}, // 157
    {LineKind::Text, &NoneText, nullptr, nullptr}, // 158
    {LineKind::Text, &MainText159, nullptr, nullptr}, // 159
    {LineKind::Text, &VoidOfCourseText, nullptr, nullptr}, // 160
    {LineKind::Text, &MainText161, nullptr, nullptr}, // 161
    {LineKind::Text, &MoonAspectsTitle, nullptr, nullptr}, // 162
    {LineKind::Text, &MainText163, nullptr, nullptr}, // 163
    {LineKind::Text, &MainText164, nullptr, nullptr}, // 164
    {LineKind::Text, &MainText165, nullptr, nullptr}, // 165
    {LineKind::Text, &PauseCaption, nullptr, nullptr}, // 166
    {LineKind::Text, &ResumeCaption, nullptr, nullptr}, // 167
    {LineKind::Text, &MainText168, nullptr, nullptr}, // 168
    {LineKind::Text, &FindingPointLetters, nullptr, nullptr}, // 169
    {LineKind::Text, &FindingPointLettersD, nullptr, nullptr}, // 170
    {LineKind::Text, &ForecastMarkLetters, nullptr, nullptr}, // 171
    {LineKind::List, nullptr, &MainList172, nullptr}, // 172
    {LineKind::Append, nullptr, &MainList173, nullptr}, // 173
    {LineKind::Append, nullptr, &MainList173, nullptr}, // 174
    {LineKind::Append, nullptr, &MainList173, nullptr}, // 175
    {LineKind::Append, nullptr, &MainList173, nullptr}, // 176
    {LineKind::Text, &MainText177, nullptr, nullptr}, // 177
    {LineKind::Text, &ApplyCaption, nullptr, nullptr}, // 178
    {LineKind::Text, &ContinueCaption, nullptr, nullptr}, // 179
    {LineKind::Text, &MainText180, nullptr, nullptr}, // 180
    {LineKind::Text, &HelpCaption, nullptr, nullptr}, // 181
    {LineKind::Text, &UpdateCaption, nullptr, nullptr}, // 182
    {LineKind::Text, &MainText183, nullptr, nullptr}, // 183
    {LineKind::Text, &RestoreCaption, nullptr, nullptr}, // 184
    {LineKind::Text, &BackCaption, nullptr, nullptr}, // 185
    {LineKind::Text, &CancelCaption, nullptr, nullptr}, // 186
    {LineKind::Text, &MainText187, nullptr, nullptr}, // 187
    {LineKind::Text, &DeleteCaption, nullptr, nullptr}, // 188
    {LineKind::Text, &CloseCaption, nullptr, nullptr}, // 189
    {LineKind::Text, &InitialCaption, nullptr, nullptr}, // 190
    {LineKind::Text, &DefaultCaption, nullptr, nullptr}, // 191
    {LineKind::Text, &ExternalCaption, nullptr, nullptr}, // 192
    {LineKind::Text, &PreferencesCaption, nullptr, nullptr}, // 193
    {LineKind::Text, &BackupCaption, nullptr, nullptr}, // 194
    {LineKind::Text, &MenuButtonCaption, nullptr, nullptr}, // 195
    {LineKind::Text, &TimeRegionLabel, nullptr, nullptr}, // 196
    {LineKind::Text, &MainText197, nullptr, nullptr}, // 197
    {LineKind::Text, &MainText198, nullptr, nullptr}, // 198
    {LineKind::Text, &MainText199, nullptr, nullptr}, // 199
    {LineKind::Text, &MainText200, nullptr, nullptr}, // 200
    {LineKind::Text, &MsgPolarHouseSystem, nullptr, nullptr}, // 201
    {LineKind::List, nullptr, &MainList202, nullptr}, // 202
    {LineKind::List, nullptr, &MainList203, nullptr}, // 203
    {LineKind::Text, &MsgMenuFontUnchanged, nullptr, nullptr}, // 204
    {LineKind::Text, &AskDefaultMenuFont, nullptr, nullptr}, // 205
    {LineKind::Text, &AskWindowsMenuFont, nullptr, nullptr}, // 206
    {LineKind::Text, &MainText207, nullptr, nullptr}, // 207
    {LineKind::Text, &AskDeleteSelected, nullptr, nullptr}, // 208
    {LineKind::Text, &AskDeleteSelectedMany, nullptr, nullptr}, // 209
    {LineKind::Text, &MainText210, nullptr, nullptr}, // 210
    {LineKind::Text, &AskClear, nullptr, nullptr}, // 211
    {LineKind::Text, &MainText212, nullptr, nullptr}, // 212
    {LineKind::Text, &MainText213, nullptr, nullptr}, // 213
    {LineKind::Text, &SaveToFolderPrompt, nullptr, nullptr}, // 214
    {LineKind::Text, &NewFolderPrompt, nullptr, nullptr}, // 215
    {LineKind::Text, &OpenFromFolderPrompt, nullptr, nullptr}, // 216
    {LineKind::Text, &AskOverwriteFile, nullptr, nullptr}, // 217
    {LineKind::Text, &MsgImageCopied, nullptr, nullptr}, // 218
    {LineKind::Text, &MsgTableCopied, nullptr, nullptr}, // 219
    {LineKind::Text, &MsgSelectionCopied, nullptr, nullptr}, // 220
    {LineKind::Text, &MsgSaved, nullptr, nullptr}, // 221
    {LineKind::Text, &MsgFileNotInFolder, nullptr, nullptr}, // 222
    {LineKind::Text, &MainText223, nullptr, nullptr}, // 223
    {LineKind::Text, &MainText224, nullptr, nullptr}, // 224
    {LineKind::Text, &MainText225, nullptr, nullptr}, // 225
    {LineKind::Text, &MsgNothingSelected, nullptr, nullptr}, // 226
    {LineKind::Text, &MainText227, nullptr, nullptr}, // 227
    {LineKind::Text, &MainText228, nullptr, nullptr}, // 228
    {LineKind::Unused, nullptr, nullptr, nullptr}, // 229
    {LineKind::Text, &MainText230, nullptr, nullptr}, // 230
    {LineKind::Text, &RectificationText1, nullptr, nullptr}, // 231
    {LineKind::Text, &RectificationText2, nullptr, nullptr}, // 232
    {LineKind::Text, &RectificationText3, nullptr, nullptr}, // 233
    {LineKind::Text, &ProgressionsCaption, nullptr, nullptr}, // 234
    {LineKind::Text, &TransitsCaption, nullptr, nullptr}, // 235
    {LineKind::List, nullptr, &MainList236, nullptr}, // 236
    {LineKind::List, nullptr, &MainList237, nullptr}, // 237
    {LineKind::Text, &MainText238, nullptr, nullptr}, // 238
    {LineKind::Text, &MainText239, nullptr, nullptr}, // 239
    {LineKind::Text, &MainText240, nullptr, nullptr}, // 240
    {LineKind::Text, &MsgEmptyValue, nullptr, nullptr}, // 241
    {LineKind::Text, &AskAllAverageDefaults, nullptr, nullptr}, // 242
    {LineKind::Text, &MsgSignRequired, nullptr, nullptr}, // 243
    {LineKind::Text, &MsgBadNumber, nullptr, nullptr}, // 244
    {LineKind::Text, &AskSaveChanges, nullptr, nullptr}, // 245
    {LineKind::Text, &AskAllFindingDefaults, nullptr, nullptr}, // 246
    {LineKind::Text, &MainText247, nullptr, nullptr}, // 247
    {LineKind::Text, &MainText248, nullptr, nullptr}, // 248
    {LineKind::Text, &FindingPointPrompt, nullptr, nullptr}, // 249
    {LineKind::Append, nullptr, &DialogButtonCaptions, nullptr}, // 250
    {LineKind::Append, nullptr, &DialogButtonCaptions, nullptr}, // 251
    {LineKind::Append, nullptr, &DialogButtonCaptions, nullptr}, // 252
    {LineKind::Append, nullptr, &MainRadioButtonCaptions, nullptr}, // 253
    {LineKind::Append, nullptr, &MainRadioButtonCaptions, nullptr}, // 254
    {LineKind::Append, nullptr, &MainRadioButtonCaptions, nullptr}, // 255
    {LineKind::Append, nullptr, &MainRadioButtonCaptions, nullptr}, // 256
    {LineKind::Text, &DailyForecastTitle, nullptr, nullptr}, // 257
    {LineKind::Text, &MonthlyForecastTitle, nullptr, nullptr}, // 258
    {LineKind::Text, &LongtermForecastTitle, nullptr, nullptr}, // 259
    {LineKind::Text, &MainText260, nullptr, nullptr}, // 260
    {LineKind::Text, &LadderFromAriesText, nullptr, nullptr}, // 261
    {LineKind::Text, &LadderFromAscendantText, nullptr, nullptr}, // 262
    {LineKind::Text, &LadderAreaText, nullptr, nullptr}, // 263
    {LineKind::Text, &LadderPointAbbrev, nullptr, nullptr}, // 264
    {LineKind::Text, &LadderLengthText, nullptr, nullptr}, // 265
    {LineKind::Text, &MainText266, nullptr, nullptr}, // 266
    {LineKind::Text, &MainText267, nullptr, nullptr}, // 267
    {LineKind::Menu, nullptr, nullptr, u"MenuAddLanguage"}, // 268
    {LineKind::Text, &AverageMotionPrompt, nullptr, nullptr}, // 269
    {LineKind::Text, &MsgMotionTooLong, nullptr, nullptr}, // 270
    {LineKind::Text, &MsgFindingWeightsKept, nullptr, nullptr}, // 271
    {LineKind::Text, &AboutVersionText, nullptr, nullptr}, // 272
    {LineKind::Text, &AboutLicenceText, nullptr, nullptr}, // 273
    {LineKind::Text, &AboutLicenceLink, nullptr, nullptr}, // 274
    {LineKind::Text, &AboutWebLink, nullptr, nullptr}, // 275
    {LineKind::Text, &AboutMailHint, nullptr, nullptr}, // 276
    {LineKind::Text, &ProgressedLabelText, nullptr, nullptr}, // 277
    {LineKind::Text, &SolarArcLabelText, nullptr, nullptr}, // 278
    {LineKind::Text, &MsgEditModeLeft, nullptr, nullptr}, // 279
    {LineKind::Text, &MsgTimeRegionReverted, nullptr, nullptr}, // 280
    {LineKind::Text, &MsgBaseLineKept, nullptr, nullptr}, // 281
    {LineKind::Text, &AskDeleteRuleLine, nullptr, nullptr}, // 282
    {LineKind::Text, &MsgTreeJobFailed, nullptr, nullptr}, // 283
    {LineKind::Text, &MsgNoSuchDate, nullptr, nullptr}, // 284
    {LineKind::Text, &AskDeleteNamedTimeRegion, nullptr, nullptr}, // 285
    {LineKind::Text, &MsgRuleFilesMissing, nullptr, nullptr}, // 286
    {LineKind::Text, &MsgFolderInsideData, nullptr, nullptr}, // 287
    {LineKind::Text, &MsgRuleFilesNotWritten, nullptr, nullptr}, // 288
    {LineKind::Text, &MsgNotASavedTree, nullptr, nullptr}, // 289
    {LineKind::Text, &MsgFilesPutBack, nullptr, nullptr}, // 290
    {LineKind::Text, &MsgInstanceNotStarted, nullptr, nullptr}, // 291
};

// Takes exactly one line and stores it by the row's kind. A line past the end of the file arrives
// as empty text and is stored like any other, so a short file blanks its last texts instead of
// keeping those of the language loaded before.
void HandOutMainLine(const MainLine& line)
{
    // Read before the switch, so an Unused row also moves the cursor on and the following rows
    // stay on their lines.
    const QString text = NextLanguageLine();
    switch (line.kind) {
    case LineKind::Text: *line.text = text; break;
    case LineKind::DialogText: *line.text = text + Ellipsis; break;
    // Needs the Text row of the same variable before it: row 133 sets MainText133 afresh and row
    // 134 extends it, so a second load does not make it grow.
    case LineKind::JoinSpace: *line.text += QLatin1Char(' ') + text; break;
    case LineKind::List: *line.list = SplitText(QStringLiteral("@"), text); break;
    // One line is one item here, and an "@" in it is not split.
    case LineKind::Append: line.list->append(text); break;
    case LineKind::Menu: MenuCaptions.insert(QString::fromUtf16(line.menuItem), text); break;
    case LineKind::DialogMenu: MenuCaptions.insert(QString::fromUtf16(line.menuItem), text + Ellipsis); break;
    case LineKind::Unused: break;
    }
}

void LoadMainSection()
{
    // The appended lists are rebuilt, never doubled, if Main is read again.
    for (const MainLine& line : MainSection) {
        // A separate pass is needed: six rows append to RelationshipTypes, and clearing beside
        // each append would leave only the last item.
        if (line.kind == LineKind::Append)
            line.list->clear();
    }
    for (const MainLine& line : MainSection)
        HandOutMainLine(line);
}

// The English folder beside the current language's, whose files stand in
// for what a damaged language lacks.
QString EnglishFolder()
{
    // For LanguageFolder "Languages/German/" the joined path "Languages/German/../English" is
    // cleaned to "Languages/English". cleanPath drops a trailing slash, and the callers add file
    // names directly, so the slash is put back.
    return QDir::cleanPath(LanguageFolder + QStringLiteral("../English")) + QLatin1Char('/');
}

bool IsEnglishCurrent()
{
    // Absolute paths are compared, so a relative spelling or a trailing slash makes no difference.
    // When they agree, LanguageFileLines and FillShortMainListsFromEnglish skip their fallback, as
    // English cannot stand in for itself.
    return QDir(EnglishFolder()).absolutePath() == QDir(LanguageFolder).absolutePath();
}

QStringList EnglishSectionLines(const QString& section)
{
    return ReadTextLines(EnglishFolder() + QStringLiteral("Strings/") + section + QStringLiteral(".txt"));
}

QString SectionFile(const QString& section)
{
    return QStringLiteral("Strings/") + section + QStringLiteral(".txt");
}

// The lines of File (relative to the language folder), or nothing when there
// is nothing to read. A language the program ships has an installed copy of
// each file: a file that does not fit its layout is replaced by it (kept
// aside, the user told). A language the user added is read as it is; its
// problems are added to Problems, and a file that is missing or not text is
// taken from English.
std::optional<QStringList> LanguageFileLines(const QString& file, const LanguageSectionLayout* layout,
                                             QStringList& problems)
{
    const QString path = LanguageFolder + file;
    const DataLinesCheck fits = [layout](const QStringList& lines) {
        // With no layout, any lines pass; otherwise they fit when the check returns no problem.
        return !layout || CheckLanguageSectionLines(*layout, lines).isEmpty();
    };
    // The installed copy is tested against the same layout first: only a copy that fits can serve
    // as the replacement, and its presence is what marks the file as shipped. Nothing is added to
    // problems on this path.
    if (IsValidDataFile(InstalledCopyOf(path), fits))
        return ReadCheckedLines(path, fits);
    const QByteArray bytes = ReadFileBytes(path);
    // A text file that fails its layout is still used, with the misfits recorded; only a missing
    // or non-text file falls through to English.
    if (QFileInfo::exists(path) && IsPlainText(bytes)) {
        const QStringList lines = TextLinesOf(bytes);
        if (layout)
            problems << CheckLanguageSectionLines(*layout, lines);
        return lines;
    }
    const QString english = EnglishFolder() + file;
    // An empty result leaves it to the caller to keep or fill in its own values. A missing English
    // file ends here too, and no problem is recorded in either case.
    if (IsEnglishCurrent() || !QFileInfo::exists(english))
        return std::nullopt;
    problems << (QFileInfo::exists(path) ? QStringLiteral("%1 is not a text file") : QStringLiteral("%1 is missing"))
                    .arg(file);
    return ReadTextLines(english);
}

// Reads ten patterns and the first weekday from Pattern.dat, borrowing the shared section lines
// and cursor. It therefore has to run after LoadMainSection has taken its lines, or the rest of
// Main would be lost.
void LoadDatePatterns(QStringList& problems)
{
    // Collected apart so that each can be marked with the file name: the final report names the
    // section Main, which would otherwise point to the wrong file.
    QStringList patternProblems;
    const std::optional<QStringList> lines =
        LanguageFileLines(QStringLiteral("Pattern.dat"), &PatternFileLayout(), patternProblems);
    for (const QString& problem : patternProblems)
        problems << QStringLiteral("Pattern.dat: ") + problem;
    // With nothing to read, DatePatterns and FirstWeekday keep their values and the shared lines
    // stay untouched.
    if (!lines)
        return;
    LanguageSectionLines = *lines;
    LanguageSectionCursor = -1;
    for (int i = 1; i <= 10; ++i)
        DatePatterns[i] = NextLanguageLine();
    // The eleventh line. A missing line or one that is no number gives 0, and 9 becomes 6, so
    // FirstWeekday stays within a week's seven indexes.
    FirstWeekday = std::clamp(StrToIntDef(NextLanguageLine(), 0), 0, 6);
}

// Returns exactly count items: once the file has ended, NextLanguageLine goes on giving empty
// strings.
QStringList NextLines(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << NextLanguageLine();
    return names;
}

// Reads the Stars section by position: two labels, thirty names, then six catalogues with a
// separator line before each. That makes 2 + 30 + 6 + 127 = 165 lines, and one line too many or
// too few moves all names after it.
void LoadStarsSection()
{
    static constexpr int PlanetCatalogueSizes[6] = {1, 31, 25, 22, 12, 36};
    AngleStarsLabel1 = NextLanguageLine();
    AngleStarsLabel0 = NextLanguageLine();
    StarNames = NextLines(30);
    for (int i = 0; i < 6; ++i) {
        NextLanguageLine(); // a separator line between the catalogues
        PlanetStarNames[i] = NextLines(PlanetCatalogueSizes[i]);
    }
}

const int DurationUnitsLine = 12;
// Must stay equal to the number of the first DialogButtonCaptions row in MainSection.
const int DialogButtonsLine = 250;

// Reads a line directly by its number, counted from 1, without touching the shared cursor. A
// number past the end gives an empty line to split instead of an error.
QStringList ListOfLine(const QStringList& lines, int line)
{
    return SplitText(QStringLiteral("@"), TrimRight(lines.value(line - 1)));
}

// The lists that dates, names and message boxes need, from the English file
// where the language's own are too short.
void FillShortMainListsFromEnglish()
{
    // Must run after LoadMainSection: it measures the lists that were just filled, and a later
    // fill would overwrite what it borrowed.
    if (IsEnglishCurrent())
        return;
    const LanguageSectionLayout* layout = FindLanguageSectionLayout(QStringLiteral("Main"));
    const QStringList english = EnglishSectionLines(QStringLiteral("Main"));
    // The layout names the lines whose lists have a least length. Each must be a row with a list
    // pointer in MainSection, where line N sits at index N - 1.
    for (const LanguageListLine& list : layout->lists) {
        QStringList* target = MainSection[list.line - 1].list;
        const QStringList replacement = ListOfLine(english, list.line);
        // Swapped as a whole, not padded item by item, so the names of one list stay in one
        // language. With minItems 12, a list of 7 gives way to an English list of 12, while an
        // English list of 5 leaves it as it is.
        if (target->size() < list.minItems && replacement.size() > target->size())
            *target = replacement;
    }
    for (int i = 0; i < 3; ++i) {
        if (i < DialogButtonCaptions.size() && DialogButtonCaptions[i].isEmpty())
            DialogButtonCaptions[i] = TrimRight(english.value(DialogButtonsLine - 1 + i));
    }
}

// Called before the Main problems are reported, because that report takes its wording from
// ErrorTexts.
void LoadErrorTexts(QStringList& problems)
{
    const QString section = QStringLiteral("Errors");
    QStringList lines =
        LanguageFileLines(SectionFile(section), FindLanguageSectionLayout(section), problems).value_or(QStringList());
    // Being one line short is enough to take the whole English file; the two are not mixed. An
    // absent file counts as an empty list and ends up here as well.
    if (lines.size() < ErrorTextCount)
        lines = EnglishSectionLines(section);
    // Rebuilt to exactly ErrorTextCount entries. Where the lines still run out, an empty entry is
    // stored and ErrorText turns to the installed copy for it.
    ErrorTexts.clear();
    for (int i = 0; i < ErrorTextCount; ++i)
        ErrorTexts << TrimRight(lines.value(i));
}

// The duration words belong to the horary interpretation window's section,
// but durations are shown long before that window exists.
void LoadDurationUnits(QStringList& problems)
{
    const QString section = QStringLiteral("HoraryInterpretation");
    DurationUnits = ListOfLine(
        LanguageFileLines(SectionFile(section), FindLanguageSectionLayout(section), problems).value_or(QStringList()),
        DurationUnitsLine);
    const QStringList english = ListOfLine(EnglishSectionLines(section), DurationUnitsLine);
    // Fewer than three items are too few, and English is taken only when it offers more: two words
    // against an English list of three are replaced, two against two are kept.
    if (DurationUnits.size() < 3 && english.size() > DurationUnits.size())
        DurationUnits = english;
}

// Problems found while a section was read, reported when its load ends.
QStringList PendingProblems;
// PendingProblems and this name belong together: OpenLanguageSection sets both, and the wait lets
// Main load its error texts before anything is shown.
QString PendingSection;

void ReportPendingProblems()
{
    if (!PendingProblems.isEmpty())
        ReportDamagedLanguage(PendingSection, PendingProblems);
    PendingProblems.clear();
}

// Covers all sections: the first damaged one is told and later ones stay silent until
// ResetDamagedLanguageReport.
bool DamageReported = false;

// The last source of an error text, independent of the language folder, so it serves before a
// language is loaded and when its files are damaged.
QString InstalledEnglishErrorText(int index)
{
    // Read at the first call and kept for the rest of the run; a file that changes afterwards is
    // not noticed.
    static const QStringList texts =
        ReadTextLines(FactoryDataFolder() + QStringLiteral("/Languages/English/Strings/Errors.txt"));
    return TrimRight(texts.value(index));
}

} // namespace

// Tries the loaded texts first, then the installed English ones when the entry is empty or the
// index lies outside the list. Before Main is loaded ErrorTexts is empty, so the text then comes
// from the installed file.
QString ErrorText(int index)
{
    const QString text = ErrorTexts.value(index);
    return text.isEmpty() ? InstalledEnglishErrorText(index) : text;
}

bool OpenLanguageSection(const QString& section)
{
    QStringList problems;
    const std::optional<QStringList> lines =
        LanguageFileLines(SectionFile(section), FindLanguageSectionLayout(section), problems);
    // The earlier section's lines, cursor and pending problems are left as they were, so a caller
    // must heed false or it goes on reading the wrong section.
    if (!lines)
        return false;
    LanguageSectionLines = *lines;
    LanguageSectionCursor = -1;
    PendingSection = section;
    PendingProblems = problems;
    // Other sections are told at once. Main is held back, since its report needs the error texts
    // that LoadLanguageStrings reads after this; opening Main by another way leaves its problems
    // pending.
    if (section != QStringLiteral("Main"))
        ReportPendingProblems();
    return true;
}

// Steps first and reads afterwards, which is why -1 stands for a fresh section. After the last
// line it keeps returning empty strings, so callers that read a fixed number of lines need no end
// test.
QString NextLanguageLine()
{
    ++LanguageSectionCursor;
    if (LanguageSectionCursor < LanguageSectionLines.size())
        return TrimRight(LanguageSectionLines[LanguageSectionCursor]);
    return {};
}

QStringList NextLanguageList()
{
    return SplitText(QStringLiteral("@"), NextLanguageLine());
}

// For callers that index a fixed number of items: with minItems 3, "a@b" gives "a", "b" and an
// empty third. Longer lists are not cut.
QStringList NextLanguageList(int minItems)
{
    QStringList items = NextLanguageList();
    while (items.size() < minItems)
        items << QString();
    return items;
}

// Callers pass LanguageName; the path comes from LanguageFolder, which the
// main window derives from it.
void LoadLanguageStrings(const QString& /*language*/, const QString& section)
{
    // A repaired section is told in the error texts this load reads.
    const RepairNoticeHold repairNotices;
    // For Main this also skips the date patterns, error texts and duration units, which all keep
    // their earlier values.
    if (!OpenLanguageSection(section))
        return;
    // Main and Stars are spread over globals here. Any other section is only opened, with the
    // cursor before its first line, ready for NextLanguageLine.
    if (section == QStringLiteral("Main")) {
        LoadMainSection();
        // Problems of Main and of the three files read after it go into one list, because only one
        // damage message is shown.
        QStringList mainProblems = PendingProblems;
        LoadDatePatterns(mainProblems);
        LoadErrorTexts(mainProblems);
        LoadDurationUnits(mainProblems);
        FillShortMainListsFromEnglish();
        PendingProblems = mainProblems;
        PendingSection = section;
        // Comes last, when ErrorTexts already holds the texts of the language being loaded.
        ReportPendingProblems();
    } else if (section == QStringLiteral("Stars")) {
        LoadStarsSection();
    }
}

// Swaps the translation of Qt's own texts, such as standard dialog buttons. At most one translator
// is installed here at a time, and a result of false leaves none, so Qt then shows its built-in
// English.
bool InstallQtTranslation(const QString& code)
{
    // Owns the installed translator between calls, since installTranslator does not take
    // ownership.
    static QTranslator* installed = nullptr;
    if (installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        // Needed because the function may return before a new one is stored; the next call would
        // otherwise delete the old one again.
        installed = nullptr;
    }
    // Qt's source texts are English, so for "en" or an empty code, removing the old translator is
    // all there is to do.
    if (code.isEmpty() || code == QLatin1String("en"))
        return true;
    // The unique_ptr frees the translator when loading fails; release hands it to the static
    // pointer only after it is installed.
    auto translator = std::make_unique<QTranslator>();
    // For the code "de" this looks for qtbase_de in Qt's translations folder.
    if (!translator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
    return true;
}

// Maps a locale name to a language folder name by its language part alone. "uk_UA" and "uk-UA"
// both give "uk" and so Ukrainian, "be_BY" gives Russian, and "de_DE" or an empty name gives
// English.
QString FirstRunLanguageName(const QString& localeName)
{
    const QString language = localeName.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (language == QLatin1String("uk"))
        return QStringLiteral("Ukrainian");
    static const QStringList russianSpeaking = {QStringLiteral("ru"), QStringLiteral("be"), QStringLiteral("kk"),
                                                QStringLiteral("ky"), QStringLiteral("ba")};
    return russianSpeaking.contains(language) ? QStringLiteral("Russian") : QStringLiteral("English");
}

QString SystemLanguageName()
{
    return FirstRunLanguageName(QLocale::system().name());
}

// Shows one message naming language, section and problems, such as "German / Main: first; second",
// set into the error text in place of %1.
void ReportDamagedLanguage(const QString& section, const QStringList& problems)
{
    if (DamageReported)
        return;
    // Set before the message is shown, so a further report that arrives while it is open returns
    // at once.
    DamageReported = true;
    // cleanPath removes the trailing slash of "Languages/German/"; with it fileName would be
    // empty.
    const QString language = QFileInfo(QDir::cleanPath(LanguageFolder)).fileName();
    const QString where = language + QStringLiteral(" / ") + section + QStringLiteral(": ") + problems.join(QStringLiteral("; "));
    ShowMsg(ErrorText(ErrorTextDamagedLanguage).arg(where));
}

// Lets the next damaged section be told again, for example when another language is loaded;
// without it the rest of the run stays silent after the first message.
void ResetDamagedLanguageReport()
{
    DamageReported = false;
}
