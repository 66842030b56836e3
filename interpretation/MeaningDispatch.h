#pragma once
// What the meaning window shows for a MeaningKey: the key names a factor of
// the chart (a point, a cusp, an aspect, an item of the Moon panel, a star, a
// house overlay of a synastry); the factor's data block and the sections of
// its topic files make a MeaningPage. Everything is read from the values
// handed in, so the window only renders the result.
//
// Keys: "P"/"p" + point code, "C"/"c" + cusp number (lower case: the second
// chart's data), "A"/"a" + chart kind + aspect item, "LD"/"LF" + lunar day,
// "MP" + phase code, "MS" + sign, "VM" + point + angle, "RP" + point,
// "Star" + class + two digits + name, "i" + aspect item + timing text,
// "q" + kind + overlay, "-PlanetaryDays", "-PlanetaryHours"; the forecast
// tables' events "f", "m" or "l" + technique + event and "QQ" + sensitive
// point, explained with the forecast they belong to.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"
#include "interpretation/ForecastMeaning.h"
#include "interpretation/InterpretationTexts.h"
#include "interpretation/MeaningPage.h"
#include "interpretation/MeaningTexts.h"
#include "interpretation/ReportTexts.h"

#include <QChar>
#include <QString>
#include <QStringList>

// Everything a key is explained with besides the language lists of Main.
struct MeaningSources {
    const ChartState& First;
    const ChartState& Second;  // the partner of a double chart
    bool UseSecondChart = false; // the outer ring of a double chart was clicked
    QChar ChartKind;
    int RelationshipItem = 0;    // the main window's relationship box, 0 automatic
    SignTable Rulers{};
    SignTable CoRulers{};
    double HouseCuspOrb = 0;
    int PositionsState = 0;      // 0-3: topocentric + 2 x apparent
    QStringList AverageMotions;  // by point code
    QString ReportFolder;
    LegacyCodePage Legacy = LegacyCodePage::Windows1252;
    bool DisplayOriginal = false;
    const MeaningTexts& Texts;
    const InterpretationTexts& Captions;
    QStringList SexLetters; // item 1 the man's mark, item 2 the woman's
    // The forecast a forecast key was clicked in; none for the chart's own keys.
    const ForecastMeaningContext* Forecast = nullptr;
};

struct MeaningDisplay {
    QString Caption;            // the window title; empty for a key it does not know
    MeaningPage Page;
    QStringList HeaderMenuList; // file base name + "$" + caption, in load order
    bool EditingHint = true;    // texts of this key can be edited
    bool ShowingShippedText = false;
    QStringList MissingFiles;   // topic files the report folder lacks
    QString Notice;             // a message to show before the window
};

MeaningDisplay BuildMeaningDisplay(const QString& key, const MeaningSources& sources);

// The header entry marked when a key is first shown: the first file, or
// among the synastry texts the file of the pair's relationship type (the
// letter GetPairTypeChar gives).
int DefaultHeaderIndex(const QStringList& headerMenuList, QChar pairTypeChar);
// The marked entry kept while the same key is shown again, within the entries there are.
int ClampHeaderIndex(int index, const QStringList& headerMenuList);

// The file the user edits when header entry Index is marked: the shipped
// text and its custom copy; empty paths when there is no such entry.
struct MeaningEditTarget {
    QString ShippedPath;
    QString CustomPath;
};
MeaningEditTarget EditTargetOf(const QStringList& headerMenuList, int index, const QString& reportFolder);
