#pragma once
// The summary of a finding chart (where has a lost thing gone): the houses
// and significators of the thing and of its owner, the general significators
// of things lost, the Moon's condition and aspects, the nodes, receptions,
// translations of light and the place of the thing, as one HTML text for the
// text window.

#include "calculation/ChartSettings.h"
#include "calculation/ChartState.h"

#include <QString>
#include <QStringList>
#include <functional>

struct FindingQuestion {
    int QuerentHouse = 1;
    int QuesitedHouse = 2;
    PointCode Querent = 1;   // the owner's significator
    PointCode Quesited = 1;  // the thing's significator
    QString QuerentName;     // as the question window names them
    QString QuesitedName;
    QString QuerentPoints;   // the points standing in each house
    QString QuesitedPoints;
    bool ThirdPerson = false;
};

struct FindingTexts {
    QStringList Summary;         // the 56 texts of the summary
    QString None;                // written for an empty item
    QStringList PointNames;      // by point code
    QStringList CuspNames;       // by house
    QStringList SignNames;       // by sign 1-12
    QStringList PointNameForms;  // the point's name as a heading names it, by point code
    // The colour of an aspect's text, by its angle, as HTML.
    std::function<QString(int angle)> AspectColour;
};

// The house where the thing lies: the 4th from the owner's house.
int FindingPlaceHouse(int querentHouse);

QString FindingSummaryHtml(const ChartState& Chart, const SignTable& Rulers, const QString& PointFlags,
                           const FindingQuestion& Question, const FindingTexts& Texts);
