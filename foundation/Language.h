#pragma once
// The interface language: the section files of the language folder and the
// texts and name lists of the sections "Main" and "Stars" that the whole
// program shares. Section files carry no keys: line n of a section is always
// the same text, so the tables in Language.cpp fix each line's meaning.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>

extern QString LanguageName;
// The lines of the section being read, and the index of the last line handed out.
extern QStringList LanguageSectionLines;
extern int LanguageSectionCursor;

// Reads Section of the current language into LanguageSectionLines and resets
// the cursor. False when the file does not exist: then nothing changes.
bool OpenLanguageSection(const QString& section);
// The next line of the open section without its trailing blanks; "" past the end.
QString NextLanguageLine();
// The next line as a list split at "@".
QStringList NextLanguageList();
// The same, filled up with empty items to at least MinItems, so that a short
// language file gives empty names instead of failing the window that reads it.
QStringList NextLanguageList(int minItems);
// Loads a section into its targets: "Main" (with "Pattern.dat", the error
// texts and the duration words) and "Stars" here; windows load their own
// sections with OpenLanguageSection. A section file that lacks lines or list
// items is reported once per run; the "Main" lists that dates and names need
// then come from the English files.
void LoadLanguageStrings(const QString& language, const QString& section);

// Qt's own dialogs (colours, files, folders) in the interface language of
// Code ("ru", "uk"): Qt's translation from its translations folder replaces
// the one installed before; for English, or where Qt has none, the dialogs
// speak English. False when a translation was looked for and not found.
bool InstallQtTranslation(const QString& code);

// The language of the first run: Ukrainian for a Ukrainian system, Russian for
// Russian, Belarusian, Kazakh, Kyrgyz and Bashkir, otherwise English.
QString FirstRunLanguageName(const QString& localeName);
// The same for the user's system locale.
QString SystemLanguageName();

// Shown when a language file is damaged; the report comes once per run.
void ReportDamagedLanguage(const QString& section, const QStringList& problems);
void ResetDamagedLanguageReport();

// The section "Errors": first the headlines of the error kinds, in the
// order of ZError::Kind, then the messages below.
extern QStringList ErrorTexts;
enum ErrorTextIndex {
    ErrorTextDamagedLanguage = 5,
    ErrorTextMissingHelp = 6,
    ErrorTextPointNotComputed = 7,
    ErrorTextFileReplaced = 8,
    ErrorTextDataFolderIncomplete = 9,
    ErrorTextFactoryVersionsBeside = 10,
    ErrorTextFactoryDamaged = 11,
    ErrorTextMissingReport = 12,
    ErrorTextCount = 13,
};
// The error text Index of the interface language; before the language is
// loaded, or when its line is empty, the installed English text.
QString ErrorText(int index);

// Captions of the main window's menu items by item name ("MenuNewChart");
// the items that open a dialog end in "…".
extern QHash<QString, QString> MenuCaptions;

// Texts of the section "Main", in file order.
extern QString ProgramTitle;
extern QString MsgAddLanguage;
extern QString HighlightingAspectsCaption;
extern QString SaveTableAsPngCaption;
extern QString AspectsIngressCaption;
extern QString PlanetaryHoursCaption;
extern QString TimeRegionEditorTitle;
extern QString UpdateListDateLabel;
extern QString UpdateLogDateLabel;
extern QString MsgChartNotEditable;
extern QString CuspHintText;
extern QString TableOfAspectsCaption;
extern QString MainText112;
extern QString MainText113;
extern QString OpenFromCaption;
extern QString DistancesHeaderText;
extern QString DistancesFileWord;
extern QString MainText133;
extern QString MainText135;
extern QString MainText136;
extern QString SiderealTimeLabel;
extern QString HousesMenuText;
extern QString NoneText;
extern QString MainText159;
extern QString VoidOfCourseText;
extern QString MainText161;
extern QString MoonAspectsTitle;
extern QString MainText163;
extern QString MainText164;
extern QString MainText165;
extern QString PauseCaption;
extern QString ResumeCaption;
extern QString MainText168;
extern QString FindingPointLetters;
extern QString FindingPointLettersD;
extern QString ForecastMarkLetters;
extern QString MainText177;
extern QString ApplyCaption;
extern QString ContinueCaption;
extern QString MainText180;
extern QString HelpCaption;
extern QString UpdateCaption;
extern QString MainText183;
extern QString RestoreCaption;
extern QString BackCaption;
extern QString CancelCaption;
extern QString MainText187;
extern QString DeleteCaption;
extern QString CloseCaption;
extern QString InitialCaption;
extern QString DefaultCaption;
extern QString ExternalCaption;
extern QString PreferencesCaption;
extern QString BackupCaption;
extern QString MenuButtonCaption;
extern QString TimeRegionLabel;
extern QString MainText197;
extern QString MainText198;
extern QString MainText199;
extern QString MainText200;
extern QString MsgPolarHouseSystem;
extern QString MsgMenuFontUnchanged;
extern QString AskDefaultMenuFont;
extern QString AskWindowsMenuFont;
extern QString MainText207;
extern QString AskDeleteSelected;
extern QString AskDeleteSelectedMany;
extern QString MainText210;
extern QString AskClear;
extern QString MainText212;
extern QString MainText213;
extern QString SaveToFolderPrompt;
extern QString NewFolderPrompt;
extern QString OpenFromFolderPrompt;
extern QString AskOverwriteFile;
extern QString MsgImageCopied;
extern QString MsgTableCopied;
extern QString MsgSelectionCopied;
extern QString MsgSaved;
extern QString MsgFileNotInFolder;
extern QString MainText223;
extern QString MainText224;
extern QString MainText225;
// Another instance of the program could not be started (%1: the program).
extern QString MsgInstanceNotStarted;
extern QString MsgNothingSelected;
extern QString MainText227;
extern QString MainText228;
extern QString MainText230;
extern QString RectificationText1;
extern QString RectificationText2;
extern QString RectificationText3;
extern QString ProgressionsCaption;
extern QString TransitsCaption;
extern QString MainText238;
extern QString MainText239;
extern QString MainText240;
extern QString MsgEmptyValue;
extern QString AskAllAverageDefaults;
extern QString MsgSignRequired;
extern QString MsgBadNumber;
extern QString AskSaveChanges;
extern QString AskAllFindingDefaults;
extern QString MainText247;
extern QString MainText248;
extern QString FindingPointPrompt;
// The motion dialog, the finding weights and the about box.
extern QString AverageMotionPrompt;
extern QString MsgMotionTooLong;
extern QString MsgFindingWeightsKept;
extern QString AboutVersionText;
extern QString AboutLicenceText;
extern QString AboutLicenceLink;
extern QString AboutWebLink;
extern QString AboutMailHint;
// The label over a progressed or directed chart's progressed moment: "[$]"
// breaks the line, "[ ]" is a space that never breaks.
extern QString ProgressedLabelText;
extern QString SolarArcLabelText;
extern QString DailyForecastTitle;
extern QString MonthlyForecastTitle;
extern QString LongtermForecastTitle;
extern QString MainText260;
extern QString LadderFromAriesText;
extern QString LadderFromAscendantText;
extern QString LadderAreaText;
extern QString LadderPointAbbrev;
extern QString LadderLengthText;
extern QString MainText266;
extern QString MainText267;

// Lists of the section "Main" (item 0 is empty where the line starts with "@").
extern QStringList ChartPositionNames;
extern QStringList BodyNames;
extern QStringList MainList91;
extern QStringList PointNames;
extern QStringList MainList93;
extern QStringList MainList94;
extern QStringList MainList95;
extern QStringList SignNames;
extern QStringList MainList97;
extern QStringList MainList98;
extern QStringList MainList99;
extern QStringList PointHints;
extern QStringList MainList101;
extern QStringList MainList102;
extern QStringList CuspNames;
extern QStringList RelationshipTypes;
extern QStringList MainList117;
extern QStringList MainList118;
extern QStringList ChartKindTitles;
extern QStringList ChartKindNames;
extern QStringList ExtraChartKindNames;
extern QStringList ForecastKindNames;
extern QStringList MainList123;
extern QStringList MainList124;
extern QStringList MonthNames;
extern QStringList WeekdayNames2;
extern QStringList MainList127;
extern QStringList WeekdayNames;
extern QStringList MainList129;
extern QStringList OrdinalSuffixes;
extern QStringList MainList131;
extern QStringList MainList132;
extern QStringList HouseSystemNames;
extern QStringList MoonPhaseNames;
extern QStringList MoonPhaseNames2;
extern QStringList MoonPhaseNames3;
extern QStringList EclipseLabels;
extern QStringList MainList172;
extern QStringList MainList173;
extern QStringList MainList202;
extern QStringList MainList203;
extern QStringList MainList236;
extern QStringList MainList237;
extern QStringList DialogButtonCaptions;
extern QStringList MainRadioButtonCaptions;

// Index 1 to 10 of the date patterns of "Pattern.dat"; index 0 is unused.
extern std::array<QString, 11> DatePatterns;
extern int FirstWeekday;

// The day, hour and minute words of durations: line 12 of the section
// "HoraryInterpretation", read at start-up so that durations never depend on
// the horary window having been created.
extern QStringList DurationUnits;

// Section "Stars".
extern QString AngleStarsLabel1;
extern QString AngleStarsLabel0;
extern QStringList StarNames;
// Names of the small catalogues of the Moon, Mercury, Venus, Mars, Jupiter and Saturn.
extern std::array<QStringList, 6> PlanetStarNames;
