#include "records/DatabaseSelection.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {

// The number in Count digits from Position (counted from 1); -1 when the
// text there is not all digits.
int DigitsAt(QStringView text, int position, int count)
{
    if (position < 1 || position - 1 + count > text.size())
        return -1;
    int value = 0;
    for (int i = position - 1; i < position - 1 + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// One object of a group after the ruler tables have been read: a body or a
// house cusp; Number 0 when the house has no ruler.
struct ChartObject {
    bool Cusp = false;
    int Number = 0;
    bool operator==(const ChartObject&) const = default;
};

int SignNumberOf(double longitude)
{
    return static_cast<int>(std::trunc(longitude / 30)) + 1;
}

// The object kind and number of a group at Position; the rulers and
// co-rulers of houses need the cusps.
ChartObject ResolveObject(QStringView group, int position, const std::vector<double>& cusps,
                          const ChartSettingsValues& settings)
{
    const QChar kind = group[position - 1];
    const int number = DigitsAt(group, position + 1, 2);
    if (kind == QLatin1Char('P'))
        return {false, number >= 1 && number < PointArraySize ? number : 0};
    if (number < 1 || number > 12 || cusps.size() <= static_cast<size_t>(number))
        return {};
    if (kind == QLatin1Char('C'))
        return {true, number};
    if (kind != QLatin1Char('R') && kind != QLatin1Char('O'))
        return {};
    const int sign = SignNumberOf(cusps[number]);
    if (sign < 1 || sign > 12)
        return {};
    const int ruler = settings.Rulers[kind == QLatin1Char('R') ? 0 : 1][sign - 1];
    return {false, ruler >= 1 && ruler < PointArraySize ? ruler : 0};
}

std::optional<double> PositionOf(const ChartObject& object, const SelectionChart& chart)
{
    if (object.Number < 1)
        return std::nullopt;
    if (object.Cusp)
        return chart.Cusps[object.Number];
    return chart.Longitudes[object.Number];
}

bool RelationHolds(int relation, int orbItem, const ChartObject& first, double p1, const ChartObject& second,
                   double p2, const ChartSettingsValues& settings)
{
    const bool same = first == second;
    if (relation == IdentityItem)
        return same;
    if (same || relation < 0 || relation > IdentityItem)
        return false;
    if (relation >= FirstReceptionItem) {
        if (first.Cusp || second.Cusp || !CanBeReceptionBody(first.Number) || !CanBeReceptionBody(second.Number))
            return false;
        return GetMutualReception(first.Number, second.Number, p1, p2, settings) == relation - FirstReceptionItem + 1;
    }
    if (orbItem < 0 || orbItem > SameSignOrbItem)
        return false;
    const double angle = RelationAngle(relation);
    const double distance = std::min(AngleDistance(p1 - p2 + angle), AngleDistance(p1 - p2 - angle));
    if (distance > SelectionOrb(orbItem))
        return false;
    return orbItem != SameSignOrbItem || SignNumberOf(p1) == SignNumberOf(p2);
}

// Calls Work with each group of Length characters of Criterion, stopping at
// the first it refuses.
template <typename Work>
bool EveryGroup(const QString& criterion, int length, Work work)
{
    for (qsizetype at = 0; at + length <= criterion.size(); at += length) {
        if (!work(QStringView(criterion).mid(at, length)))
            return false;
    }
    return true;
}

} // namespace

bool SelectionCriteria::IsEmpty() const
{
    return SexCriterion.isEmpty() && YearCriterion.isEmpty() && PositionCriterion.isEmpty()
           && MotionCriterion.isEmpty();
}

double SelectionOrb(int orbItem)
{
    return orbItem / 4.0 + 0.25;
}

double RelationAngle(int relationItem)
{
    if (relationItem >= SeptileItem && relationItem < FirstReceptionItem)
        return SeptileAngles[relationItem - SeptileItem];
    return AspectAngles.at(relationItem);
}

bool CanBeReceptionBody(PointCode code)
{
    return code >= 1 && code <= 10;
}

SelectionChart ComputeSelectionChart(const ChartRecordFields& record, const SelectionCriteria& criteria,
                                     const ChartSettingsValues& settings)
{
    SelectionChart chart;
    const double jd = GetJulianDay(TimestampToArray(record.UniversalStamp));
    const std::array<double, 2> place = ParseLocationCoords(record.CoordinateCode);
    const SkyView view = SkyViewOf(settings, {place[0], place[1]});
    std::vector<double> position;
    const auto addBody = [&](int code) {
        if (code < 1 || code >= PointArraySize || chart.Longitudes[code])
            return;
        if (CalcPlanet(code, position, jd, view))
            chart.Longitudes[code] = position[0];
    };
    if (!criteria.PositionCriterion.isEmpty()) {
        const int system = std::abs(place[0]) > PolarLatitudeLimit ? settings.PolarSystem : settings.HouseSystem;
        CalcHouses({place[0], place[1]}, system, chart.Cusps, jd);
        chart.CuspOrb = settings.CuspOrbMinutes / 60.0;
        EveryGroup(criteria.PositionCriterion, PositionGroupLength, [&](QStringView group) {
            for (const int at : {1, 8}) {
                const ChartObject object = ResolveObject(group, at, chart.Cusps, settings);
                if (!object.Cusp)
                    addBody(object.Number);
            }
            return true;
        });
    }
    EveryGroup(criteria.MotionCriterion, MotionGroupLength, [&](QStringView group) {
        const int code = DigitsAt(group, 2, 2);
        if (code >= 1 && code < PointArraySize && chart.Motions[code].isNull())
            chart.Motions[code] = GetMotion(code, jd, view);
        return true;
    });
    return chart;
}

bool PositionGroupHolds(QStringView group, const SelectionChart& chart, const ChartSettingsValues& settings)
{
    if (group.size() != PositionGroupLength || chart.Cusps.size() <= 12)
        return false;
    const ChartObject first = ResolveObject(group, 1, chart.Cusps, settings);
    const std::optional<double> p1 = PositionOf(first, chart);
    if (!p1)
        return false;
    const int value = DigitsAt(group, 5, 3);
    switch (group[3].unicode()) {
    case 'S':
        return SignNumberOf(*p1) == value;
    case 'D':
        return static_cast<int>(std::trunc(*p1)) + 1 == value;
    case 'H':
        return GetHouse(chart.Cusps, chart.CuspOrb, *p1) == value;
    case 'A': {
        const ChartObject second = ResolveObject(group, 8, chart.Cusps, settings);
        const std::optional<double> p2 = PositionOf(second, chart);
        return p2 && RelationHolds(DigitsAt(group, 11, 2), DigitsAt(group, 13, 2), first, *p1, second, *p2, settings);
    }
    default:
        return false;
    }
}

bool MotionGroupHolds(QStringView group, const SelectionChart& chart)
{
    const int code = DigitsAt(group, 2, 2);
    return group.size() == MotionGroupLength && code >= 1 && code < PointArraySize
           && chart.Motions[code] == group[0];
}

bool RecordColumnsPass(const ChartRecordFields& record, const SelectionCriteria& criteria)
{
    if (!criteria.SexCriterion.isEmpty() && QString(record.Kind) != criteria.SexCriterion)
        return false;
    const QStringView year = QStringView(record.LocalStamp).left(4);
    return EveryGroup(criteria.YearCriterion, YearGroupLength, [&](QStringView group) {
        return year.compare(group.left(4)) >= 0 && year.compare(group.mid(4, 4)) <= 0;
    });
}

bool PassesSelection(const ChartRecordFields& record, const SelectionCriteria& criteria,
                     const ChartSettingsValues& settings)
{
    if (!RecordColumnsPass(record, criteria))
        return false;
    if (criteria.PositionCriterion.isEmpty() && criteria.MotionCriterion.isEmpty())
        return true;
    // Without a readable universal time there is no chart to test.
    if (!TimestampSeconds(record.UniversalStamp))
        return false;
    const SelectionChart chart = ComputeSelectionChart(record, criteria, settings);
    return EveryGroup(criteria.PositionCriterion, PositionGroupLength,
                      [&](QStringView group) { return PositionGroupHolds(group, chart, settings); })
           && EveryGroup(criteria.MotionCriterion, MotionGroupLength,
                         [&](QStringView group) { return MotionGroupHolds(group, chart); });
}

QString YearGroup(const QString& fromYear, const QString& toYear)
{
    QString from = PadLeftChar(fromYear, QLatin1Char('0'), 4);
    QString to = PadLeftChar(toYear, QLatin1Char('0'), 4);
    if (to == QStringLiteral("0000"))
        to = QStringLiteral("9999");
    if (from > to)
        std::swap(from, to);
    return from + to;
}

QString PositionGroup(QChar firstKind, int firstNumber, QChar position, int value)
{
    return PadRightTo(firstKind + IntToStrZero(firstNumber, 2) + position + IntToStrZero(value, 3), PositionGroupLength)
        .replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString RelationGroup(QChar firstKind, int firstNumber, QChar secondKind, int secondNumber, int relationItem,
                      int orbItem)
{
    const QString orb = orbItem < 0 ? QStringLiteral("-1") : IntToStrZero(orbItem, 2);
    return firstKind + IntToStrZero(firstNumber, 2) + QLatin1Char('A') + QStringLiteral("000") + secondKind
           + IntToStrZero(secondNumber, 2) + IntToStrZero(relationItem, 2) + orb;
}

QString MotionGroup(QChar motion, PointCode code)
{
    return motion + IntToStrZero(code, 2);
}

void AddCriterionGroup(QString& criterion, const QString& group)
{
    const bool present = !EveryGroup(criterion, static_cast<int>(group.size()),
                                     [&](QStringView existing) { return existing != group; });
    if (!present)
        criterion += group;
}
