/*
 * Moves one technique's points to a given moment, lays them over a birth chart as a second chart
 * and words that moment for the window and the page. BuildTechniqueChart takes the natal points,
 * has the moving points calculated, copies them into the moving chart through TakeMovingPoints and
 * searches their aspects to the natal points. The two text functions read the moment back from
 * that chart, so they return nothing as long as its universal stamp is empty.
 */
#include "mainwindow/TechniqueChart.h"

#include "calculation/ChartCalculation.h"
#include "calculation/ChartKinds.h"
#include "calculation/ForecastNatal.h"
#include "calculation/ForecastSearch.h"
#include "foundation/Language.h"
#include "foundation/utils/DateText.h"

namespace {

// The wheel shows every point a technique can move: all forecast points,
// with their declinations for the parallels.
const QString EveryMovingPoint = QString(TransitAngleTargets, QLatin1Char('1'));

// Turns points stored by forecast slot into arrays indexed by point code, with ForecastSlotPoints
// translating. Everything is reset first, so a slot not in use keeps the not-in-use longitude,
// speed 0 and the letter D.
void TakeMovingPoints(const MovingPointData& points, const TechniqueWheelSlots& wheelSlots, ChartState& moving)
{
    moving.PointLongitudes.assign(PointArraySize, PointNotInUse);
    moving.LongitudeSpeeds.assign(PointArraySize, 0.0);
    moving.Declinations.assign(PointArraySize, 0.0);
    moving.MotionLetters = QString(PointArraySize, QLatin1Char('D'));
    QStringList entries;
    for (int slot = 0; slot < ForecastSlotCount; ++slot) {
        const MovingPoint& point = points.Slots[slot];
        if (!point.InUse)
            continue;
        const PointCode code = ForecastSlotPoints[slot];
        moving.PointLongitudes[code] = point.Longitude;
        moving.LongitudeSpeeds[code] = point.Speed;
        moving.Declinations[code] = point.Declination;
        // The letters form a string counted from 0 while point codes count from 1: code 5 writes
        // its R at position 4.
        if (point.Speed < 0)
            moving.MotionLetters[code - 1] = QLatin1Char('R');
        // A slot left out is dropped from the wheel list alone; its longitude, speed and
        // declination stay filled above.
        if (wheelSlots.test(slot))
            entries << WheelPointEntry(point.Longitude, code);
    }
    moving.WheelPointList = entries.join(QLatin1Char('$'));
}

} // namespace

QStringList BuildTechniqueChart(QChar Kind, const ChartState& Natal, const TimeArray& Moment,
                                const ChartSettingsValues& ChartSettings, const OrbSettingsValues& OrbSettings,
                                ChartState& Moving, MovingPointData& Points, const TechniqueWheelSlots& WheelSlots)
{
    const NatalPoints natal = NatalPointsOf(Natal);
    Points = CalcMovingChart(Kind, Moment, Natal.ChartUtcStamp, natal, ChartSettings.Aberration,
                                                   EveryMovingPoint);
    // A fresh state drops what an earlier moment left behind. Moving must be another object than
    // Natal, whose name and place are read right after this reset.
    Moving = ChartState();
    Moving.ChartName = Natal.ChartName;
    Moving.ChartFileName = Natal.ChartFileName;
    Moving.ChartLocation = Natal.ChartLocation;
    Moving.GeoPosition = Natal.GeoPosition;
    Moving.ChartUtcTime = Moment;
    Moving.ChartUtcStamp = ArrayToTimestamp(Moment);
    Moving.ChartTime = Moment;
    TakeMovingPoints(Points, WheelSlots, Moving);
    QStringList items;
    const TechniqueSettings settings = MakeTechniqueSettings(Kind, ChartSettings, OrbSettings);
    for (const ForecastAspect& aspect : FindAspects(Points, natal, settings, Kind.toUpper(), EveryMovingPoint))
        items << aspect.Item();
    return items;
}

QString TechniqueMomentText(QChar Kind, const ChartState& Moving)
{
    if (!IsKindIn(Kind, MovingChartKinds) || Moving.ChartUtcStamp.isEmpty())
        return QString();
    return FormatTimestampGmt(Moving.ChartUtcStamp);
}

TechniqueMomentCaption TechniqueMomentCaptionOf(QChar Kind, const ChartState& Natal, const ChartState& Moving)
{
    TechniqueMomentCaption caption;
    const QString moment = TechniqueMomentText(Kind, Moving);
    if (moment.isEmpty())
        return caption;
    caption.Lines << moment;
    // Date and time on lines of their own keep the label clear of the wheel.
    caption.Label = FormatTimestampGmt(Moving.ChartUtcStamp, QStringLiteral("\n"));
    const QChar kind = Kind.toUpper();
    if (!IsKindIn(kind, QStringLiteral("PWA")))
        return caption;
    // The solar arc is the progressed Sun's distance from the natal Sun, so
    // its progressed moment is that of the secondary progressions.
    const int direction = kind == QLatin1Char('W') ? -1 : 1;
    // The birth stamp and the moving chart's moment together give the progressed date; the
    // direction is -1 for kind W and 1 for P and A.
    const Timestamp progressed =
        ArrayToTimestamp(ProgressedMoment(Natal.ChartUtcStamp, Moving.ChartUtcTime, direction));
    caption.Lines << FormatTimestampGmt(progressed);
    QString label = kind == QLatin1Char('A') ? SolarArcLabelText : ProgressedLabelText;
    label.replace(QStringLiteral("[$]"), QStringLiteral("\n"));
    // A no-break space keeps the words it joins on one line of the label.
    label.replace(QStringLiteral("[ ]"), QString(QChar(0x00A0)));
    caption.Label += QLatin1Char('\n') + label + QLatin1Char('\n') + FormatTimestampGmt(progressed, QStringLiteral("\n"));
    return caption;
}
