#pragma once
// The chart page sits below the windows its clicks open (the meaning window,
// the table of aspects), so it reaches them through these links. The program
// entry fills them when it creates those windows; a link left empty is a window
// this version does not have, and the click does nothing. Tests set their own.

#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <functional>

class QWidget;

// Which chart of a double chart a clicked factor belongs to: a point of the
// outer ring is explained with the second chart's data, and the first chart is
// never touched for it.
enum class MeaningChart { First, Second };

// The tables of the Tables menu that ask for their dates first: the sky's
// aspects and ingresses of a month, the planetary hours of a week.
enum class DateRangeTable { AspectsIngress, PlanetaryHours };

// What the Chart menu's Interpretation settles before the interpretation
// window opens: a synastry's relationship type and the letter of its texts,
// and where the window stands.
struct InterpretationChoice {
    int RelationIndex = 0;
    QString RelationText;
    QChar PairLetter;
    int Left = 0;
};

struct ChartPageLinks {
    // Shows the meaning of a MeaningKey; displayOriginal shows the shipped
    // texts even where the user keeps an edited copy.
    std::function<void(const QString& key, bool displayOriginal, MeaningChart chart)> openMeaning;
    std::function<void()> closeMeaning;
    // Stands the meaning window beside the table window whose click opened it.
    std::function<void(QWidget* table)> placeMeaningBeside;
    std::function<void()> openTableOfAspects;
    std::function<void()> closeTableOfAspects;
    // The Image menu's colour settings window.
    std::function<void()> openColorSettings;
    // Opens the aspect-pair highlighting window on the relationship item and
    // the sexes of the two charts; Applied runs after each saved change.
    std::function<void(int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied)>
        openHighlighting;
    // The chart and orb settings windows, opened on a chart kind.
    std::function<void(QChar kind)> openChartSettings;
    std::function<void(QChar kind)> openOrbSettings;
    // The considerations before judgement of the horary or finding chart shown,
    // the first step of the Chart menu's horary interpretation.
    std::function<void()> openHoraryInterpretation;
    // The interpretation window of the chart shown (natal, relocation, synastry).
    std::function<void(const InterpretationChoice& choice)> openInterpretation;
    // The weights of the horary planetary strength.
    std::function<void()> openPlanetaryStrength;
    // The Tables menu's text tables of the chart shown, by the items' order:
    // Arabic parts, asteroids, fixed stars, longitude and declination midpoints.
    std::function<void(int table)> openTextTable;
    // The Tables menu's planetary ladder page of the chart shown.
    std::function<void()> openPlanetaryLadder;
    // The forecast date dialog laid out for a date-range table, preset to
    // Moment (universal time); its Apply opens the table.
    std::function<void(DateRangeTable table, const TimeArray& moment)> openDateRangeDialog;
    // The animation window for the chart shown, moving it as a chart of Kind:
    // the kind shown, or a progressed or regressed chart ('G', 'J') of the
    // birth chart shown.
    std::function<void(QChar kind)> openAnimation;
    // Whether the animation window is open.
    std::function<bool()> animationOpen;
};

extern ChartPageLinks PageLinks;
