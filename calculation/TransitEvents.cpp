#include "calculation/TransitEvents.h"

#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int FirstSlowSlot = 5; // Jupiter

bool SameAspect(const ForecastAspect& a, const ForecastAspect& b)
{
    return a.Moving == b.Moving && a.Angle == b.Angle && a.Natal == b.Natal;
}

bool IsParallel(const ForecastAspect& a) { return a.Angle == ParallelCode || a.Angle == ContraparallelCode; }

// The speeds of a point on a day and on the next, by slot.
struct DaySpeeds {
    double Today;
    double Next;
};

QChar StationMark(const DaySpeeds& speeds)
{
    if (speeds.Today < 0 && speeds.Next > 0)
        return QLatin1Char('D');
    if (speeds.Today > 0 && speeds.Next < 0)
        return QLatin1Char('R');
    return QLatin1Char('~');
}

bool IsStation(QChar mark) { return mark == QLatin1Char('D') || mark == QLatin1Char('R'); }

int SlotOf(PointCode code)
{
    const auto found = std::find(ForecastSlotPoints.begin(), ForecastSlotPoints.end(), code);
    return static_cast<int>(found - ForecastSlotPoints.begin());
}

void MoveSlowPoints(const EphemerisDay& day, MovingPointData& moving)
{
    moving.Clear();
    for (int slot = FirstSlowSlot; slot < ForecastPointSlots; ++slot)
        moving.Slots[slot] = day.Slots[slot];
}

// Folds one day's aspect into the event already recorded for it.
void UpdateEvent(MonthEvent& event, const ForecastAspect& found, int day, const DaySpeeds& speeds)
{
    QChar mark = IsParallel(found) ? QLatin1Char('~') : StationMark(speeds);
    if (mark == QLatin1Char('~') && found.Letter.toUpper() != event.Aspect.Letter.toUpper())
        mark = QLatin1Char('E');
    const bool closer = std::llabs(found.Distance) < std::llabs(event.Aspect.Distance);
    if ((closer && mark == QLatin1Char('~')) || (mark != QLatin1Char('~') && event.Mark == QLatin1Char('~')))
        event = {found, mark, day};
    if (IsStation(event.Mark))
        event.Aspect.Distance = found.Distance;
}

} // namespace

QString MonthEvent::Item() const { return Aspect.Item() + Mark + IntToStrZero(Day, 2); }

MonthEvents CalcMonthTransits(const MonthEphemeris& Ephemeris, const NatalPoints& Natal,
                              const TechniqueSettings& Settings, const QString& FactorFlags)
{
    MonthEvents events;
    const int days = static_cast<int>(Ephemeris.Days.size()) - 1;
    MovingPointData moving;
    ForecastAspects found;
    for (int d = 0; d < days; ++d) {
        MoveSlowPoints(Ephemeris.Days[d], moving);
        found.clear();
        AppendAspects(moving, Natal, Settings, QLatin1Char('t'), FactorFlags, false, found);
        for (const ForecastAspect& a : found) {
            const auto recorded = std::find_if(events.begin(), events.end(),
                                               [&](const MonthEvent& e) { return SameAspect(e.Aspect, a); });
            if (recorded == events.end()) {
                events.push_back({a, QLatin1Char('~'), d + 1});
                continue;
            }
            const int slot = SlotOf(a.Moving);
            UpdateEvent(*recorded, a, d + 1,
                        {Ephemeris.Days[d].Slots[slot].Speed, Ephemeris.Days[d + 1].Slots[slot].Speed});
        }
    }
    std::sort(events.begin(), events.end(), [](const MonthEvent& a, const MonthEvent& b) {
        return QString::compare(a.Item(), b.Item(), Qt::CaseInsensitive) < 0;
    });
    return events;
}
