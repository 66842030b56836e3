/*
 * Tests records against the selection's criterion strings and builds the groups those strings are
 * made of. PassesWith is the shared path: stored columns are compared first, then position and
 * motion groups are sorted by cost, and ChartOnDemand fills a SelectionChart just before each
 * group is judged on it. DatabaseSelection takes the same path but can also hand over a SunSigns,
 * whose kept ingress moments answer Sun sign groups without a new position. The group builders and
 * the readers must agree on the fixed columns, so a change to one needs the other.
 */
#include "records/DatabaseSelection.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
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
        // The minus sign is refused as well, so an orb written as "-1" by RelationGroup comes back
        // as -1 through this return.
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
    // Identity compares resolved objects: if the ruler of house 7 is body 4, R07 equals P04.
    bool operator==(const ChartObject&) const = default;
};

int SignNumberOf(double longitude)
{
    // 29.9 gives 1 and 30.0 gives 2; 360 would give 13, so a caller that indexes by the sign has
    // to check for 1 to 12.
    return static_cast<int>(std::trunc(longitude / 30)) + 1;
}

// The object kind and number of a group at Position; the rulers and
// co-rulers of houses need the cusps.
ChartObject ResolveObject(QStringView group, int position, const std::vector<double>& cusps,
                          const ChartSettingsValues& settings)
{
    const QChar kind = group[position - 1];
    const int number = DigitsAt(group, position + 1, 2);
    // A body needs no cusps, so it is settled before the house checks; a code outside the point
    // arrays becomes 0, which PositionOf turns into no position.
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
    // Row 0 holds the rulers and row 1 the co-rulers, by sign counted from 0: a cusp at 95 degrees
    // lies in sign 4 and reads column 3.
    const int ruler = settings.Rulers[kind == QLatin1Char('R') ? 0 : 1][sign - 1];
    return {false, ruler >= 1 && ruler < PointArraySize ? ruler : 0};
}

// Expects an object that ResolveObject made with this chart's cusps, since the number is not
// checked against them again here.
std::optional<double> PositionOf(const ChartObject& object, const SelectionChart& chart)
{
    if (object.Number < 1)
        return std::nullopt;
    if (object.Cusp)
        return chart.Cusps[object.Number];
    return chart.Longitudes[object.Number];
}

// Identity is settled first, receptions ignore the orb item, and only aspects and septiles go on
// to measure an angle.
bool RelationHolds(int relation, int orbItem, const ChartObject& first, double p1, const ChartObject& second,
                   double p2, const ChartSettingsValues& settings)
{
    const bool same = first == second;
    if (relation == IdentityItem)
        return same;
    // An object has no other relation to itself; otherwise an angle of 0 would hold for it with
    // any orb.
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
    // The angle may open either way: for 10 and 100 degrees and an angle of 90, adding it leaves 0
    // and subtracting it leaves -180, and the smaller distance counts.
    const double distance = std::min(AngleDistance(p1 - p2 + angle), AngleDistance(p1 - p2 - angle));
    if (distance > SelectionOrb(orbItem))
        return false;
    // Under item 60, 29 and 31 degrees fail however close they are, being in signs 1 and 2.
    return orbItem != SameSignOrbItem || SignNumberOf(p1) == SignNumberOf(p2);
}

// Calls Work with each group of Length characters of Criterion, stopping at
// the first it refuses.
template <typename Work>
bool EveryGroup(const QString& criterion, int length, Work work)
{
    // A remainder shorter than one group is skipped, and an empty criterion holds because nothing
    // refuses it.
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

bool PositionGroupNeedsCusps(QStringView group)
{
    const auto housesObject = [&group](int position) {
        const QChar kind = group[position - 1];
        return kind == QLatin1Char('C') || kind == QLatin1Char('R') || kind == QLatin1Char('O');
    };
    if (group.size() != PositionGroupLength)
        return false;
    // Column 8 counts only for a relation; in other groups PositionGroup has filled it with a
    // zero.
    return housesObject(1) || group[3] == QLatin1Char('H') || (group[3] == QLatin1Char('A') && housesObject(8));
}

bool PositionGroupHolds(QStringView group, const SelectionChart& chart, const ChartSettingsValues& settings)
{
    // Cusps are indexed from 1, so twelve houses need 13 entries; with fewer, a group that reads
    // houses fails before any cusp is looked up.
    if (group.size() != PositionGroupLength || (PositionGroupNeedsCusps(group) && chart.Cusps.size() <= 12))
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
        // Degrees count from 1: a longitude of 0.5 is degree 1 and 359.5 is degree 360.
        return static_cast<int>(std::trunc(*p1)) + 1 == value;
    case 'H':
        return GetHouse(chart.Cusps, chart.CuspOrb, *p1) == value;
    case 'A': {
        const ChartObject second = ResolveObject(group, 8, chart.Cusps, settings);
        const std::optional<double> p2 = PositionOf(second, chart);
        // Counted from 1, the second object begins at column 8, the relation item at 11 and the
        // orb item at 13, as RelationGroup writes them.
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
    // Four-digit years sort as text just as they do as numbers. Every range must hold, so 19001950
    // with 19401960 leaves 1940 to 1950.
    return EveryGroup(criteria.YearCriterion, YearGroupLength, [&](QStringView group) {
        return year.compare(group.left(4)) >= 0 && year.compare(group.mid(4, 4)) <= 0;
    });
}

namespace {

// A record's chart computed as its groups ask: each body, the cusps and each
// motion once, on first use.
class ChartOnDemand {
public:
    // Members are set in declaration order and View reads Place, so Place must stay declared
    // before it. Settings is a reference and must outlive this object.
    ChartOnDemand(const ChartRecordFields& record, const ChartSettingsValues& settings)
        : Settings(settings), Jd(GetJulianDay(TimestampToArray(record.UniversalStamp))),
          Place(ParseLocationCoords(record.CoordinateCode)), View(SkyViewOf(settings, {Place[0], Place[1]}))
    {
    }

    double JulianDay() const { return Jd; }
    // The chart with everything Group reads.
    const SelectionChart& ForPosition(QStringView group)
    {
        // The cusps must be there before the objects are resolved, since a ruler is found from the
        // sign on its cusp.
        if (PositionGroupNeedsCusps(group) && Chart.Cusps.empty()) {
            const int system = std::abs(Place[0]) > PolarLatitudeLimit ? Settings.PolarSystem : Settings.HouseSystem;
            CalcHouses({Place[0], Place[1]}, system, Chart.Cusps, Jd);
            Chart.CuspOrb = Settings.CuspOrbMinutes / 60.0;
        }
        // PositionGroupHolds resolves the objects again from the same cusps and settings, so it
        // reads the very bodies added here.
        AddBody(ResolveObject(group, 1, Chart.Cusps, Settings));
        if (group[3] == QLatin1Char('A'))
            AddBody(ResolveObject(group, 8, Chart.Cusps, Settings));
        return Chart;
    }
    const SelectionChart& ForMotion(QStringView group)
    {
        const int code = DigitsAt(group, 2, 2);
        if (code >= 1 && code < PointArraySize && Chart.Motions[code].isNull())
            Chart.Motions[code] = GetMotion(code, Jd, View);
        return Chart;
    }

private:
    void AddBody(const ChartObject& object)
    {
        const int code = object.Number;
        if (object.Cusp || code < 1 || code >= PointArraySize || Asked[code])
            return;
        // Marked before the call, so a body the ephemeris refuses is not tried again for a later
        // group; its longitude stays empty.
        Asked[code] = true;
        if (CalcPlanet(code, Position, Jd, View))
            Chart.Longitudes[code] = Position[0];
    }

    const ChartSettingsValues& Settings;
    const double Jd;
    const std::array<double, 2> Place;
    const SkyView View;
    SelectionChart Chart;
    std::array<bool, PointArraySize> Asked{};
    std::vector<double> Position;
};

// One group of the criteria with what testing it costs: the ephemeris calls
// it may make.
struct CostedGroup {
    // A view into the criterion strings, which must stay alive and unchanged while the groups are
    // tested.
    QStringView Group;
    bool Motion;
    int Cost;
};

// A body's sign costs 1, a relation of two bodies 2, a body's house 4 and a relation with a cusp
// 5; motion groups are entered at 2.
int PositionCost(QStringView group)
{
    return (PositionGroupNeedsCusps(group) ? 3 : 0) + (group.size() > 3 && group[3] == QLatin1Char('A') ? 2 : 1);
}

} // namespace

namespace {

// A Sun's sign group: the Sun in the sign of its value.
bool IsSunSignGroup(QStringView group)
{
    return group.size() == PositionGroupLength && group[0] == QLatin1Char('P') && DigitsAt(group, 2, 2) == 1 &&
           group[3] == QLatin1Char('S');
}

bool PassesWith(const ChartRecordFields& record, const SelectionCriteria& criteria,
                const ChartSettingsValues& settings, SunSigns* sun)
{
    if (!RecordColumnsPass(record, criteria))
        return false;
    if (criteria.PositionCriterion.isEmpty() && criteria.MotionCriterion.isEmpty())
        return true;
    // Without a readable universal time there is no chart to test.
    if (!TimestampSeconds(record.UniversalStamp))
        return false;
    // Most records fail one group: the cheapest are tested first, and the
    // first failure ends the test before the rest is computed.
    std::vector<CostedGroup> groups;
    EveryGroup(criteria.PositionCriterion, PositionGroupLength, [&](QStringView group) {
        groups.push_back({group, false, PositionCost(group)});
        return true;
    });
    EveryGroup(criteria.MotionCriterion, MotionGroupLength, [&](QStringView group) {
        groups.push_back({group, true, 2});
        return true;
    });
    std::stable_sort(groups.begin(), groups.end(),
                     [](const CostedGroup& a, const CostedGroup& b) { return a.Cost < b.Cost; });
    ChartOnDemand chart(record, settings);
    for (const CostedGroup& g : groups) {
        if (sun && !g.Motion && IsSunSignGroup(g.Group)) {
            // Without an answer from SunSigns the group falls through to the ordinary test below.
            if (const std::optional<int> sign = sun->SignAt(chart.JulianDay())) {
                if (*sign != DigitsAt(g.Group, 5, 3))
                    return false;
                continue;
            }
        }
        const bool holds = g.Motion ? MotionGroupHolds(g.Group, chart.ForMotion(g.Group))
                                    : PositionGroupHolds(g.Group, chart.ForPosition(g.Group), settings);
        if (!holds)
            return false;
    }
    return true;
}

// Within this of an ingress the library decides: the moments found are far
// closer than that to the library's own.
constexpr double IngressMargin = 1.0 / 86400;
// The Sun's mean daily motion, where the library gives no speed.
constexpr double SunMeanMotion = 0.9856;

} // namespace

bool PassesSelection(const ChartRecordFields& record, const SelectionCriteria& criteria,
                     const ChartSettingsValues& settings)
{
    return PassesWith(record, criteria, settings, nullptr);
}

SunSigns::SunSigns(bool Aberration) : View_{Aberration, std::nullopt} {}

std::optional<double> SunSigns::Longitude(double jd, double* speed)
{
    ++Calls_;
    if (!CalcPlanet(1, Position_, jd, View_))
        return std::nullopt;
    // A speed of 0.5 or less counts as not given; the mean motion replaces it, which also keeps
    // the divisions by speed away from zero.
    if (speed)
        *speed = Position_[3] > 0.5 ? Position_[3] : SunMeanMotion;
    return Position_[0];
}

// The moment near Jd when the Sun's longitude reaches Target, by Newton's
// steps from the longitude and speed at Jd.
std::optional<double> SunSigns::Crossing(double target, double jd, double longitude, double speed)
{
    for (int step = 0; step < 12; ++step) {
        // The difference is taken the short way round: from 359 degrees to a target of 0 it is 1,
        // a step of about one day forward.
        const double left = Norm180(target - longitude);
        if (std::fabs(left) < 1e-9)
            return jd;
        jd += left / speed;
        const std::optional<double> next = Longitude(jd, &speed);
        if (!next)
            return std::nullopt;
        longitude = *next;
    }
    // After twelve steps without closing in there is no moment; SignAt then still returns the sign
    // but keeps no stretch.
    return std::nullopt;
}

std::optional<int> SunSigns::SignAt(double JdUt)
{
    // Finds the first stretch entered after JdUt; as stretches do not overlap, only the one before
    // it can contain the moment.
    const auto after = std::upper_bound(Stretches_.begin(), Stretches_.end(), JdUt,
                                        [](double jd, const Stretch& s) { return jd < s.Enters; });
    if (after != Stretches_.begin()) {
        const Stretch& s = *(after - 1);
        if (JdUt < s.Leaves) {
            if (JdUt - s.Enters < IngressMargin || s.Leaves - JdUt < IngressMargin)
                return std::nullopt;
            return s.Sign;
        }
    }
    // A stretch not yet known: the library's own position at JdUt gives the
    // sign, the ingresses on either side the stretch kept for later moments
    // (a neighbour's, where it is the next or the last sign's).
    double speed = SunMeanMotion;
    const std::optional<double> longitude = Longitude(JdUt, &speed);
    if (!longitude)
        return std::nullopt;
    const int sign = SignNumberOf(*longitude);
    if (sign < 1 || sign > 12)
        return std::nullopt;
    // These pointers and the iterator stay valid through Crossing, which leaves Stretches_ alone;
    // the insertion at the end invalidates them.
    const Stretch* before = after != Stretches_.begin() ? &*(after - 1) : nullptr;
    const Stretch* next = after != Stretches_.end() ? &*after : nullptr;
    // A neighbour's end is this stretch's own only where it lies where the
    // Sun's motion puts the ingress: the same sign's last ingress or next is a
    // year away.
    const double enteredAbout = JdUt - (*longitude - 30.0 * (sign - 1)) / speed;
    // At longitude 45 in sign 2 with a speed of 1, the entry is put 15 days before JdUt and the
    // exit 15 days after.
    const double leavesAbout = JdUt + (30.0 * sign - *longitude) / speed;
    const std::optional<double> enters =
        before && before->Sign % 12 + 1 == sign && std::fabs(before->Leaves - enteredAbout) < 2
            ? std::optional<double>(before->Leaves)
            : Crossing(30.0 * (sign - 1), JdUt, *longitude, speed);
    // The modulo turns the end of sign 12 into a target of 0 degrees.
    const std::optional<double> leaves =
        next && sign % 12 + 1 == next->Sign && std::fabs(next->Enters - leavesAbout) < 2
            ? std::optional<double>(next->Enters)
            : Crossing(30.0 * (sign % 12), JdUt, *longitude, speed);
    // Only a stretch that contains JdUt and fits between its neighbours is kept, which preserves
    // the order the search relies on; the sign is returned either way.
    if (enters && leaves && *enters <= JdUt && JdUt < *leaves && (!before || before->Leaves <= *enters) &&
        (!next || *leaves <= next->Enters))
        Stretches_.insert(after, Stretch{*enters, *leaves, sign});
    return sign;
}

DatabaseSelection::DatabaseSelection(const SelectionCriteria& Criteria, const ChartSettingsValues& Settings)
    : Criteria_(Criteria), Settings_(Settings)
{
    // Topocentric positions of the Sun depend on the birthplace, so no signs are shared and each
    // record's own chart decides.
    if (!Settings.Topocentric)
        Sun_.emplace(Settings.Aberration);
}

bool DatabaseSelection::Passes(const ChartRecordFields& Record)
{
    return PassesWith(Record, Criteria_, Settings_, Sun_ ? &*Sun_ : nullptr);
}

QString YearGroup(const QString& fromYear, const QString& toYear)
{
    QString from = PadLeftChar(fromYear, QLatin1Char('0'), 4);
    QString to = PadLeftChar(toYear, QLatin1Char('0'), 4);
    // An empty to-year has been padded to 0000, so 1950 without an end gives 19509999.
    if (to == QStringLiteral("0000"))
        to = QStringLiteral("9999");
    if (from > to)
        std::swap(from, to);
    return from + to;
}

QString PositionGroup(QChar firstKind, int firstNumber, QChar position, int value)
{
    // Kind P, number 1, S and value 5 give P01S005, filled up to P01S0050000000.
    return PadRightTo(firstKind + IntToStrZero(firstNumber, 2) + position + IntToStrZero(value, 3), PositionGroupLength)
        .replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString RelationGroup(QChar firstKind, int firstNumber, QChar secondKind, int secondNumber, int relationItem,
                      int orbItem)
{
    // The -1 keeps the group at 14 characters. It reads back as no orb, which identity and
    // receptions never look at but which makes an aspect fail.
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
    // EveryGroup returns false on meeting an equal group, hence the negation. It steps by the new
    // group's length, so the criterion must hold groups of that one length.
    const bool present = !EveryGroup(criterion, static_cast<int>(group.size()),
                                     [&](QStringView existing) { return existing != group; });
    if (!present)
        criterion += group;
}
