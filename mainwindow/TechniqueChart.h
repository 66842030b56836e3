#pragma once
// The chart of a moving technique on the main wheel: the person's birth chart,
// computed with the settings of the technique's own chart kind, with the
// transiting, progressed or directed points of one moment as the inner ring
// and their aspects to the birth chart as the page's aspect list. Built from
// values handed in, so the main window's other kinds and its settings stay
// as they are.

#include "calculation/ChartState.h"
#include "calculation/OrbSettings.h"
#include "calculation/ChartSettings.h"
#include "calculation/ForecastSearch.h"
#include "foundation/utils/Timestamps.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <bitset>

// The moving points a technique chart's wheel shows, by forecast slot
// (ForecastSlotPoints): the animation lets the user leave some out, while
// their positions are still computed.
using TechniqueWheelSlots = std::bitset<ForecastSlotCount>;
inline const TechniqueWheelSlots EveryWheelSlot = TechniqueWheelSlots().set();

// Fills Moving with the moving chart of Kind (one of MovingChartKinds) for the
// birth chart Natal at the universal moment Moment: its time, name, the
// longitudes and speeds by point code (cusps 51-62 and points 20-22 only for
// directions), motion letters and wheel point list of every point the
// technique moves; and Points with the same points as the technique computed
// them. Returns the aspect items of the moving points to the natal points,
// searched with the kind's settings. Only the slots of WheelSlots go into the
// wheel point list.
QStringList BuildTechniqueChart(QChar Kind, const ChartState& Natal, const TimeArray& Moment,
                                const ChartSettingsValues& ChartSettings, const OrbSettingsValues& OrbSettings,
                                ChartState& Moving, MovingPointData& Points,
                                const TechniqueWheelSlots& WheelSlots = EveryWheelSlot);

// The moment of the moving chart of a chart of Kind as the window caption,
// the page and the picture's file name show it: date, time and " GMT". Empty
// for a kind without a moving chart and for a record that names a technique
// in its kind column, which opens without one.
QString TechniqueMomentText(QChar Kind, const ChartState& Moving);

// What the chart page tells of a technique chart's moment. Progressions and
// the solar arc also tell the progressed moment their points stand at.
struct TechniqueMomentCaption {
    // The page put out as a picture writes these beside its data table,
    // lowest first: the moment, then the progressed moment.
    QStringList Lines;
    // The screen's label there, from the top: the moment, then the label of
    // the progressed moment, each date and time on lines of their own.
    QString Label;
};
// Empty where TechniqueMomentText is; Natal is the birth chart of Moving.
TechniqueMomentCaption TechniqueMomentCaptionOf(QChar Kind, const ChartState& Natal, const ChartState& Moving);
