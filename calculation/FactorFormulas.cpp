/*
 * Decides whether a chart satisfies a formula, a row of tokens joined by "+", and picks out tokens
 * that cannot be read. A token's length selects its form; a form's reader cuts it at fixed
 * character positions, SubjectsInUse turns a letter and number into points of the chart, and the
 * form's test asks whether one subject, or one pair, fits. IsFactor adds the frame: a bar by
 * gender and a closing "}" that inverts the answer. The well-formedness check shares these
 * readers, so a change of position reaches both. The chart is read, not changed, and its computed
 * fields have to be filled beforehand.
 */
#include "calculation/FactorFormulas.h"

#include "calculation/PlanetStrength.h"
#include "calculation/Planets.h"
#include "calculation/Stars.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// ---- Reading a token --------------------------------------------------------

// Character Pos (counted from 1), or a null character past either end, so a
// short token is read without ever leaving it.
QChar CharAt(const QString& token, int pos)
{
    // Also used to index MotionLetters and AspectText. A null character equals none of the letters
    // the callers compare it with.
    return pos >= 1 && pos <= token.size() ? token.at(pos - 1) : QChar();
}

// The Count characters from Pos as a whole number; only decimal digits that
// fill the field count, so a blank or a sign never passes for a number.
std::optional<int> NumberAt(const QString& token, int pos, int count)
{
    const QString field = token.mid(pos - 1, count);
    // mid() shortens a field that runs past the end, so the size test is what refuses a token that
    // stops inside the field.
    if (field.size() != count || !IsDigitString(field))
        return std::nullopt;
    return field.toInt();
}

bool IsOneOf(QChar ch, QStringView letters)
{
    return !ch.isNull() && letters.contains(ch);
}

// The letters that name a cusp or a house take only the numbers of a house.
bool NumberFitsLetter(QChar letter, int number)
{
    // R13 is refused. Number 0 passes here but finds no subject later, since GetFactorSubjects
    // tests IsHouse for these four letters.
    return number <= 12 || !IsOneOf(letter, u"CROA");
}

// ---- Reading the chart ------------------------------------------------------

template <typename T>
T ValueAt(const std::vector<T>& items, int index, T fallback)
{
    // An index outside the vector yields the fallback, so point codes can be passed without a
    // check of their own.
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : fallback;
}

double LongitudeOf(const ChartState& chart, PointCode point)
{
    return ValueAt(chart.PointLongitudes, point, PointNotInUse);
}

bool IsInUse(double longitude)
{
    // Zero is a valid longitude, the start of Aries; a negative value marks a point without a
    // position.
    return longitude >= 0;
}

int SignOf(double longitude)
{
    // Expects a longitude in [0, 360): 29.9 gives sign 1 and 30 gives sign 2. Points not in use
    // have to be sorted out before the call.
    return static_cast<int>(longitude / 30) + 1;
}

// Cusps have no house.
int HouseOf(const ChartState& chart, PointCode point)
{
    return point <= BodyCount ? ValueAt(chart.BodyHouses, point, 0) : 0;
}

double CuspOf(const ChartState& chart, int house)
{
    return ValueAt(chart.HouseCusps, house, 0.0);
}

double HouseWidth(const ChartState& chart, int house)
{
    // House 12 is measured to cusp 1, and AngleDistance carries the difference over 0 Aries: cusps
    // at 350 and 20 give 30.
    return AngleDistance(CuspOf(chart, WrapTwelve(house + 1)) - CuspOf(chart, house));
}

bool IsHouse(int house)
{
    return house >= 1 && house <= 12;
}

// Column 0-3 of the ruler tables for sign 1-12; 0 is none.
int RulerOf(const FactorChart& f, int column, int sign)
{
    // IsHouse serves as the test for 1 to 12, the range signs share with houses. The column is not
    // checked; 0 and 1 are the ruler and co-ruler, 2 and 3 the exalted planets.
    return IsHouse(sign) ? f.Rulers[static_cast<size_t>(column)][static_cast<size_t>(sign - 1)] : 0;
}

int OppositeSign(int sign)
{
    // Sign 8 gives 14, which wraps to 2.
    return WrapTwelve(sign + 6);
}

QString PointNN(PointCode point)
{
    return IntToStrZero(point, 2);
}

bool HasAspectFrom(const ChartState& chart, PointCode point, const QString& aspect)
{
    // A record opens with "$", the first point and the aspect, so "$05120" finds a 120 aspect
    // listed from point 5. Without the "$" the digits could match in the middle of a record.
    return chart.AspectText.contains(QLatin1Char('$') + PointNN(point) + aspect);
}

// ---- Subjects ---------------------------------------------------------------

// Slots 1-24 of the subjects of a letter and number; 0 is an empty slot.
using SubjectSlots = std::array<PointCode, 25>;

void PutInSlot(SubjectSlots& places, int slot, PointCode point)
{
    // Drops ruler code 0, which means none, and codes past slot 24, so the callers need no test of
    // their own.
    if (slot >= 1 && slot < static_cast<int>(places.size()))
        places[static_cast<size_t>(slot)] = point;
}

// Each ruler of the given columns of the sign holding each body 1-10, in the
// slot of its own code.
void PutRulersOfTenBodies(SubjectSlots& places, const FactorChart& f, int columns)
{
    for (PointCode body = 1; body <= 10; ++body) {
        const double longitude = LongitudeOf(f.Chart, body);
        if (!IsInUse(longitude))
            continue;
        for (int column = 0; column < columns; ++column) {
            // With the ruler's own code as its slot, a planet that rules the signs of several
            // bodies is entered once.
            const int ruler = RulerOf(f, column, SignOf(longitude));
            PutInSlot(places, ruler, ruler);
        }
    }
}

// The rulers of the given columns of a sign, column k in slot k + 1.
void PutRulersOfSign(SubjectSlots& places, const FactorChart& f, int columns, int sign)
{
    // The slots go by column here, so a planet named in two columns is entered twice. That changes
    // no answer, because the tests ask whether one subject fits.
    for (int column = 0; column < columns; ++column)
        PutInSlot(places, column + 1, RulerOf(f, column, sign));
}

void PutBodiesInHouse(SubjectSlots& places, const FactorChart& f, int house)
{
    for (PointCode body = 1; body <= 10; ++body) {
        if (IsInUse(LongitudeOf(f.Chart, body)) && HouseOf(f.Chart, body) == house)
            PutInSlot(places, body, body);
    }
}

// The planetary day ruler (98) or hour ruler (99) of the chart's moment.
PointCode PlanetaryRuler(const ChartState& chart, int number)
{
    if (chart.PlanetaryHourText.size() <= 2)
        return 0;
    // Number 98 reads index 0 and 99 reads index 1. digitValue() is -1 for a character that is not
    // a digit, and max turns that into 0, the empty slot.
    return std::max(0, chart.PlanetaryHourText.at(number - 98).digitValue());
}

SubjectSlots GetFactorSubjects(QChar letter, int number, const FactorChart& f)
{
    SubjectSlots places{};
    const bool body = number >= 1 && number <= BodyCount;
    const bool house = IsHouse(number);
    switch (letter.unicode()) {
    case 'C':
        // Cusp codes run on from FirstCuspCode, so house 4 is FirstCuspCode + 3.
        if (house)
            PutInSlot(places, 1, number + FirstCuspCode - 1);
        break;
    case 'D':
    case 'I': {
        const int columns = letter == QLatin1Char('D') ? 1 : 2;
        if (number == 0)
            PutRulersOfTenBodies(places, f, columns);
        else if (body && IsInUse(LongitudeOf(f.Chart, number)))
            PutRulersOfSign(places, f, columns, SignOf(LongitudeOf(f.Chart, number)));
        break;
    }
    case 'R':
    case 'O':
        if (house)
            PutRulersOfSign(places, f, letter == QLatin1Char('R') ? 1 : 2, SignOf(CuspOf(f.Chart, number)));
        break;
    case 'A':
        if (house)
            PutBodiesInHouse(places, f, number);
        break;
    case 'H':
        if (body) {
            PutInSlot(places, 1, number);
            PutBodiesInHouse(places, f, number);
        }
        break;
    case 'P':
        if (number == 0) {
            for (PointCode point = 1; point <= 10; ++point)
                PutInSlot(places, point, point);
        } else if (number == 98 || number == 99) {
            PutInSlot(places, 1, PlanetaryRuler(f.Chart, number));
        }
        // Ordinary numbers are handled by the default branch, together with letters not named
        // above, such as X. The numbers 0, 98 and 99 name no body, so the slots filled for them
        // stay as they are.
        [[fallthrough]];
    default:
        if (body)
            PutInSlot(places, 1, number);
    }
    return places;
}

// The subjects in slot order, a point not in use left out: it holds nothing.
std::vector<PointCode> SubjectsInUse(QChar letter, int number, const FactorChart& f)
{
    std::vector<PointCode> subjects;
    const SubjectSlots places = GetFactorSubjects(letter, number, f);
    for (size_t slot = 1; slot < places.size(); ++slot) {
        // Cusp codes go through the same test, so PointLongitudes has to be filled at those codes
        // for a C subject to count.
        if (places[slot] != 0 && IsInUse(LongitudeOf(f.Chart, places[slot])))
            subjects.push_back(places[slot]);
    }
    return subjects;
}

// Only aspects listed with the subject as first point count.
bool IsAspectConditionMet(QChar condition, PointCode subject, const ChartState& chart)
{
    // Aspects of 60 and 120 count as easy, 90 and 180 as hard, whatever the second point of the
    // record is.
    const auto has = [&](const char* aspect) { return HasAspectFrom(chart, subject, QString::fromLatin1(aspect)); };
    const bool easy = has("060") || has("120");
    const bool hard = has("090") || has("180");
    // E and H ask for one aspect of their kind, W and B also forbid the other kind, and U accepts
    // a subject without aspects. Another character in this place sets no condition.
    switch (condition.unicode()) {
    case 'E':
        return easy;
    case 'H':
        return hard;
    case 'W':
        return easy && !hard;
    case 'B':
        return hard && !easy;
    case 'U':
        return !hard;
    default:
        return true;
    }
}

// ---- Form 5: Moon state -------------------------------------------------------

const QString VoidMoonToken = QStringLiteral("[VOC]");
constexpr QStringView MoonPhaseLetters = u"NX1GFW3CSL";

bool IsMoonState(const QString& token, const ChartState& chart)
{
    // A phase token with a different letter goes on to the day test and fails there, because P is
    // not a digit.
    if (CharAt(token, 3) == QLatin1Char('P') && !chart.MoonPhaseLetter.isNull()
        && CharAt(token, 4) == chart.MoonPhaseLetter)
        return true;
    if (token == VoidMoonToken && !chart.MoonVoidText.isEmpty())
        return true;
    // A chart without a lunar day (0) is on no day.
    const std::optional<int> day = NumberAt(token, 3, 2);
    return day && chart.LunarDay >= 1 && *day == chart.LunarDay;
}

bool IsWellFormedMoonState(const QString& token)
{
    if (token == VoidMoonToken)
        return true;
    if (CharAt(token, 3) == QLatin1Char('P'))
        return IsOneOf(CharAt(token, 4), MoonPhaseLetters);
    // The day is read from the same place as in IsMoonState: "07" passes, "00" and "31" do not.
    const std::optional<int> day = NumberAt(token, 3, 2);
    return day && *day >= 1 && *day <= 30;
}

// ---- Form 6: planet cluster ---------------------------------------------------

// Each body 1-10 with the bodies after it that lie within the orb of it;
// the largest such group. An orb of 0 groups equal whole degrees.
int GetClusterSize(QChar kind, double orb, const ChartState& chart)
{
    std::vector<double> values;
    for (PointCode body = 1; body <= 10; ++body) {
        const double longitude = LongitudeOf(chart, body);
        if (!IsInUse(longitude))
            continue;
        // Kind L compares degrees within the sign, so bodies at 12.0 and 102.5 count as 12.0 and
        // 12.5. Other kinds compare the size of the declination, which puts 20 north together with
        // 20 south.
        values.push_back(kind == QLatin1Char('L') ? longitude - 30 * std::trunc(longitude / 30)
                                                  : std::fabs(ValueAt(chart.Declinations, body, 0.0)));
    }
    const auto together = [orb](double a, double b) {
        // With an orb of 0.5, 10.0 and 10.4 belong together; with an orb of 0 the whole degrees
        // decide, so 10.1 and 10.9 do. The difference does not wrap, so 29.9 and 0.1 stay apart.
        return orb > 0 ? std::fabs(a - b) <= orb : orb == 0 && std::trunc(a) == std::trunc(b);
    };
    int largest = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const auto later = values.begin() + static_cast<std::ptrdiff_t>(i) + 1;
        // The body compared with counts as 1. The values 10.0, 9.6 and 10.4 in this order, with an
        // orb of 0.5, give 3 at the first body.
        const int count = 1 + static_cast<int>(std::count_if(later, values.end(), [&](double v) {
            return together(values[i], v);
        }));
        largest = std::max(largest, count);
    }
    return largest;
}

bool IsCluster(const QString& token, const ChartState& chart)
{
    const std::optional<int> minutes = NumberAt(token, 3, 3);
    // The orb is in minutes: "090" is 1.5 degrees, and "000" selects the grouping by whole
    // degrees. Three bodies make a cluster.
    return minutes && GetClusterSize(CharAt(token, 2), *minutes / 60.0, chart) >= 3;
}

// ---- Form 9: house occupancy or width ---------------------------------------

struct HouseCountToken {
    int House;
    QChar Kind; // 'M' bodies 1-10, 'N' without Saturn, 'Z' also the house's width
    // A number of bodies for kinds M and N, degrees of width for Z.
    int Least;
};

std::optional<HouseCountToken> ReadHouseCountToken(const QString& token)
{
    // The house stands at characters 3 and 4, the kind at 6 and the least value at 7 and 8.
    const std::optional<int> house = NumberAt(token, 3, 2);
    const std::optional<int> least = NumberAt(token, 7, 2);
    if (!house || !least)
        return std::nullopt;
    return HouseCountToken{*house, CharAt(token, 6), *least};
}

int CountBodiesInHouse(const ChartState& chart, int house, bool withSaturn)
{
    int count = 0;
    for (PointCode body = 1; body <= 10; ++body) {
        // Body 7 is Saturn, left out for kind N.
        if ((withSaturn || body != 7) && IsInUse(LongitudeOf(chart, body)) && HouseOf(chart, body) == house)
            ++count;
    }
    return count;
}

std::optional<bool> IsHouseCount(const QString& token, const ChartState& chart)
{
    const std::optional<HouseCountToken> t = ReadHouseCountToken(token);
    if (!t)
        return std::nullopt;
    const bool counted = t->Kind == QLatin1Char('M') || t->Kind == QLatin1Char('N');
    const int count = counted ? CountBodiesInHouse(chart, t->House, t->Kind == QLatin1Char('M')) : 0;
    // For kind Z the count is 0, so the width below decides unless Least is 0, which holds at
    // once. Z with 40 asks for a house at least 40 degrees wide.
    if (count >= t->Least)
        return true;
    return t->Kind == QLatin1Char('Z') && IsHouse(t->House) && HouseWidth(chart, t->House) >= t->Least;
}

// ---- Form 10: property of a subject -------------------------------------------

constexpr QStringView PropertyLetters = u"SGHUETDRCI0123";

struct PropertyToken {
    QChar Letter;
    QChar Condition;
    int Number;
    QString Code;  // t[7..9]
    QChar Property; // t[7]
    int Value;      // t[8..9], 0 when not a number
};

std::optional<PropertyToken> ReadPropertyToken(const QString& token)
{
    // Character 2 is the subject letter, 3 the condition, 4 and 5 the number. Characters 7 to 9
    // are the property: a named code such as SIR, or a letter with two digits such as S05.
    const std::optional<int> number = NumberAt(token, 4, 2);
    const QChar letter = CharAt(token, 2);
    const QChar property = CharAt(token, 7);
    if (!number || !IsOneOf(letter, u"PDICROA") || !IsOneOf(property, PropertyLetters))
        return std::nullopt;
    // A cusp has no house, motion or declination of its own.
    if (letter == QLatin1Char('C') && !IsOneOf(property, u"SGC"))
        return std::nullopt;
    if (!NumberFitsLetter(letter, *number))
        return std::nullopt;
    return PropertyToken{letter, CharAt(token, 3), *number, token.mid(6, 3), property,
                         NumberAt(token, 8, 2).value_or(0)};
}

// Pass 0 for the ruler pair or 2 for the exaltation pair, as the next column is read too. Subjects
// have no code 0, so an empty table entry matches none of them.
bool IsRulerOf(const FactorChart& f, PointCode point, int sign, int firstColumn)
{
    return RulerOf(f, firstColumn, sign) == point || RulerOf(f, firstColumn + 1, sign) == point;
}

QChar MotionLetterOf(const ChartState& chart, PointCode point)
{
    // Character p belongs to point p. A code past the end of the string reads as null, which
    // equals no motion letter.
    return CharAt(chart.MotionLetters, point);
}

// The sign's start and the next sign's start in the same house.
bool IsSignIntercepted(const ChartState& chart, double longitude)
{
    // A longitude of 47 tests 30 and 60; when both fall in one house, the whole sign lies inside
    // that house.
    const double start = 30 * std::trunc(longitude / 30);
    return GetHouse(chart.HouseCusps, 0, start) == GetHouse(chart.HouseCusps, 0, start + 30);
}

bool HasMotion(const ChartState& chart, PointCode point, char letter)
{
    return MotionLetterOf(chart, point) == QLatin1Char(letter);
}

using PropertyTest = bool (*)(const FactorChart& f, PointCode point, double longitude);

// The named properties of a subject, written in place of a letter and value.
const std::array<std::pair<QStringView, PropertyTest>, 10> PropertyCodes = {{
    {u"CRD", [](const FactorChart& f, PointCode, double l) { return IsCriticalDegree(l, f.CriticalDegrees); }},
    {u"INT", [](const FactorChart& f, PointCode, double l) { return IsSignIntercepted(f.Chart, l); }},
    {u"SIR", [](const FactorChart& f, PointCode p, double l) { return IsRulerOf(f, p, SignOf(l), 0); }},
    {u"SIE", [](const FactorChart& f, PointCode p, double l) { return IsRulerOf(f, p, SignOf(l), 2); }},
    {u"SID", [](const FactorChart& f, PointCode p, double l) { return IsRulerOf(f, p, OppositeSign(SignOf(l)), 0); }},
    {u"SIF", [](const FactorChart& f, PointCode p, double l) { return IsRulerOf(f, p, OppositeSign(SignOf(l)), 2); }},
    {u"DIR", [](const FactorChart& f, PointCode p, double) { return HasMotion(f.Chart, p, 'D'); }},
    {u"RET", [](const FactorChart& f, PointCode p, double) { return HasMotion(f.Chart, p, 'R'); }},
    {u"STD", [](const FactorChart& f, PointCode p, double) { return HasMotion(f.Chart, p, 'S'); }},
    {u"STR", [](const FactorChart& f, PointCode p, double) { return HasMotion(f.Chart, p, 'T'); }},
}};

bool IsPropertyCode(const QString& code)
{
    return std::any_of(PropertyCodes.begin(), PropertyCodes.end(),
                       [&](const auto& entry) { return entry.first == code; });
}

bool HoldsPropertyCode(const QString& code, PointCode point, double longitude, const FactorChart& f)
{
    for (const auto& [name, test] : PropertyCodes) {
        if (name == code)
            return test(f, point, longitude);
    }
    return false;
}

// Signs 1-12, then the four elements and the three qualities; other values
// name no group and hold.
bool IsSignInGroup(int sign, int value)
{
    if (value >= 1 && value <= 12)
        return sign == value;
    // Value 14 asks for remainder 1 of 4, which signs 2, 6 and 10 have.
    if (value >= 13 && value <= 16)
        return (sign - 1) % 4 == value - 13;
    // Value 18 asks for remainder 1 of 3, which signs 2, 5, 8 and 11 have.
    if (value >= 17 && value <= 19)
        return (sign - 1) % 3 == value - 17;
    return true;
}

// Houses 1-12, then the western and eastern halves, the upper and lower
// halves, and the angular, succedent and cadent houses.
bool IsHouseInGroup(int house, int value)
{
    if (value >= 1 && value <= 12)
        return house == value;
    switch (value) {
    case 13:
        return house >= 7 && house <= 12;
    case 14:
        return house <= 6;
    case 15:
        // This half runs past house 12 into house 1, hence the two ranges. The lower bound of 1
        // keeps out house 0, which HouseOf gives for a cusp.
        return house >= 10 || (house >= 1 && house <= 3);
    case 16:
        return house >= 4 && house <= 9;
    case 17:
    case 18:
    case 19:
        // House 5 has remainder 1 and so belongs to value 18, with houses 2, 8 and 11.
        return IsHouse(house) && (house - 1) % 3 == value - 17;
    default:
        return true;
    }
}

// The subject in the Third-th third (1-3) of its house.
bool IsInThirdOfHouse(const ChartState& chart, int house, double longitude, int third)
{
    if (third < 1 || third > 3 || !IsHouse(house))
        return false;
    // A cusp at 350, a width of 30 and third 2 give start 0 and end 10; longitude 4 is 4 past the
    // start and -6 from the end, so it fits. Norm180 makes this work across 0 Aries. Both ends
    // belong to the third, so a point on an inner boundary fits two thirds.
    const double width = HouseWidth(chart, house);
    const double start = Norm360((third - 1) * width / 3 + CuspOf(chart, house));
    const double end = Norm360(start + width / 3);
    return Norm180(longitude - start) >= 0 && Norm180(longitude - end) <= 0;
}

bool HoldsPropertyLetter(const PropertyToken& t, PointCode point, double longitude, const FactorChart& f)
{
    const ChartState& chart = f.Chart;
    const int house = HouseOf(chart, point);
    const int v = t.Value;
    switch (t.Property.unicode()) {
    case 'S':
        return IsSignInGroup(SignOf(longitude), v);
    case 'G':
        // Degrees are counted from 1: 42.7 is whole degree 12 of its sign and answers to value 13.
        return static_cast<int>(longitude) % 30 == v - 1;
    case 'H':
        return IsHouseInGroup(house, v);
    case 'U':
        // Cusp codes are the house number plus 50, so value 4 also accepts a conjunction with
        // point 54, even from a body that stands in house 3.
        return house == v || HasAspectFrom(chart, point, QStringLiteral("000") + QString::number(v + 50));
    case 'E':
        // Counted from 1 as well, so 3.4 degrees from the cusp answers to 4. The distance has no
        // sign, and since a house begins before its cusp by the cusp orb, a body just ahead of the
        // cusp is measured the same way.
        return IsHouse(house) && static_cast<int>(AngleDistance(longitude - CuspOf(chart, house))) == v - 1;
    case 'T':
        return IsInThirdOfHouse(chart, house, longitude, v);
    case 'D':
        return std::fabs(ValueAt(chart.Declinations, point, 0.0)) >= v;
    case '0':
    case '1':
    case '2':
    case '3':
        // The property character is the hundreds digit: "123" is digit 1 and value 23, met by
        // longitudes from 122 up to but not including 123.
        return static_cast<int>(longitude) + 1 == 100 * t.Property.digitValue() + v;
    default: // R, C, I
        // With a number other than 0 behind them, these letters ask nothing more of the subject.
        return true;
    }
}

std::optional<bool> IsProperty(const QString& token, const FactorChart& f)
{
    const std::optional<PropertyToken> t = ReadPropertyToken(token);
    if (!t)
        return std::nullopt;
    // One fitting subject is enough, but the same subject has to meet both the aspect condition
    // and the property.
    for (PointCode point : SubjectsInUse(t->Letter, t->Number, f)) {
        if (!IsAspectConditionMet(t->Condition, point, f.Chart))
            continue;
        const double longitude = LongitudeOf(f.Chart, point);
        if (HoldsPropertyCode(t->Code, point, longitude, f))
            return true;
        // Value 0 stands for a code without a number. Without this test DIR would reach case D
        // with value 0 and hold for every subject, since the size of a declination is at least 0.
        if (t->Value != 0 && HoldsPropertyLetter(*t, point, longitude, f))
            return true;
    }
    return false;
}

// ---- Form 13: relation of two subjects --------------------------------------

constexpr QStringView RelationSubjectLetters = u"PDICROHXA";
struct SubjectName {
    QChar Letter;
    int Number;
};

struct RelationToken {
    SubjectName First;
    SubjectName Second;
    bool PartileOnly;
    QChar Direction; // '<' applying only, '>' separating only
    QString Code;
};

std::optional<RelationToken> ReadRelationToken(const QString& token)
{
    // The first subject stands at characters 2 to 4, the partile mark "*" at 5, the code at 6 to
    // 8, the direction at 9 and the second subject at 10 to 12.
    const std::optional<int> first = NumberAt(token, 3, 2);
    const std::optional<int> second = NumberAt(token, 11, 2);
    const QChar firstLetter = CharAt(token, 2);
    const QChar secondLetter = CharAt(token, 10);
    if (!first || !second || !IsOneOf(firstLetter, RelationSubjectLetters)
        || !IsOneOf(secondLetter, RelationSubjectLetters) || !NumberFitsLetter(firstLetter, *first)
        || !NumberFitsLetter(secondLetter, *second))
        return std::nullopt;
    return RelationToken{{firstLetter, *first}, {secondLetter, *second}, CharAt(token, 5) == QLatin1Char('*'),
                         CharAt(token, 9), token.mid(5, 3)};
}

// Names written for aspect codes that are not three digits.
const std::array<std::pair<QStringView, QStringView>, 6> NamedAspectCodes = {{
    {u"PAR", u"777"}, {u"CPR", u"888"}, {u"MRR", u"501"}, {u"MRE", u"502"}, {u"MRD", u"503"}, {u"MRF", u"504"},
}};

QString AspectCodeOfName(const QString& code)
{
    // PAR becomes 777. A code not in the table comes back unchanged, and IsKnownRelationCode tells
    // names apart by that.
    for (const auto& [name, number] : NamedAspectCodes) {
        if (name == code)
            return number.toString();
    }
    return code;
}

// The aspect codes of a group name; empty for any other code.
QStringList AspectGroup(const QString& code)
{
    static const QList<std::pair<QString, QStringList>> groups = {
        {QStringLiteral("MMM"), {"000", "060", "120", "090", "180"}},
        {QStringLiteral("EEE"), {"030", "060", "120"}},
        {QStringLiteral("EEM"), {"060", "120"}},
        {QStringLiteral("HHH"), {"045", "090", "135", "180"}},
        {QStringLiteral("HHM"), {"090", "180"}},
        {QStringLiteral("HHI"), {"045", "135"}},
        {QStringLiteral("AAA"), {"000", "030", "045", "060", "090", "120", "135", "150", "180"}},
    };
    for (const auto& [name, codes] : groups) {
        if (name == code)
            return codes;
    }
    return {};
}

double DegreeInSign(const ChartState& chart, PointCode point)
{
    // Cut to whole degrees, the values can be compared with ==: 12.1 and 42.9 are both 12.
    return static_cast<int>(LongitudeOf(chart, point)) % 30;
}

using RelationTest = bool (*)(const ChartState& chart, PointCode a, PointCode b);

// Relations of two subjects other than aspects: the same point, sign,
// triplicity, house (a cusp has no house to share) or degree in the sign.
const std::array<std::pair<QStringView, RelationTest>, 5> Relations = {{
    {u"SAM", [](const ChartState&, PointCode a, PointCode b) { return a == b; }},
    {u"SGN",
     [](const ChartState& c, PointCode a, PointCode b) {
         return SignOf(LongitudeOf(c, a)) == SignOf(LongitudeOf(c, b));
     }},
    {u"TRI",
     [](const ChartState& c, PointCode a, PointCode b) {
         // Signs four apart leave the same remainder: 1, 5 and 9 give 0.
         return (SignOf(LongitudeOf(c, a)) - 1) % 4 == (SignOf(LongitudeOf(c, b)) - 1) % 4;
     }},
    {u"HOU",
     [](const ChartState& c, PointCode a, PointCode b) {
         return a < FirstCuspCode && b < FirstCuspCode && HouseOf(c, a) == HouseOf(c, b);
     }},
    {u"DEG", [](const ChartState& c, PointCode a, PointCode b) { return DegreeInSign(c, a) == DegreeInSign(c, b); }},
}};

// The test of a relation code; none for an aspect code.
RelationTest RelationTestOf(const QString& code)
{
    for (const auto& [name, test] : Relations) {
        if (name == code)
            return test;
    }
    return nullptr;
}

// The first record of the aspect A-code-B, as listed with A first, passing
// the partile and direction filters by its motion letter.
bool HoldsAspect(const RelationToken& t, const QString& code, PointCode a, PointCode b, const ChartState& chart)
{
    // Points 5 and 7 at 120 degrees give the key "0512007".
    const QString key = PointNN(a) + code + PointNN(b);
    const qsizetype at = chart.AspectText.indexOf(QLatin1Char('$') + key);
    if (at < 0)
        return false;
    // The motion letter follows the key. The first + 1 steps over the "$", and the last turns an
    // index from 0 into CharAt's count from 1.
    const QChar motion = CharAt(chart.AspectText, static_cast<int>(at + 1 + key.size()) + 1);
    // Lower-case letters mark an aspect that is not partile. The direction filters below ignore
    // case: s and S are separating, a and A applying. A character other than these four passes the
    // filters.
    if (t.PartileOnly && (motion == QLatin1Char('a') || motion == QLatin1Char('s')))
        return false;
    if (t.Direction == QLatin1Char('<') && (motion == QLatin1Char('s') || motion == QLatin1Char('S')))
        return false;
    return !(t.Direction == QLatin1Char('>') && (motion == QLatin1Char('a') || motion == QLatin1Char('A')));
}

bool HoldsPair(const RelationToken& t, PointCode a, PointCode b, const ChartState& chart)
{
    // These relations come before the aspect codes and take no account of the partile and
    // direction filters.
    if (const RelationTest relation = RelationTestOf(t.Code))
        return relation(chart, a, b);
    const QString code = AspectCodeOfName(t.Code);
    // A group name brings its members, so EEM tries 060 and 120; a plain code has an empty group
    // and is tried alone.
    const QStringList codes = QStringList{code} + AspectGroup(code);
    return std::any_of(codes.begin(), codes.end(), [&](const QString& c) { return HoldsAspect(t, c, a, b, chart); });
}

std::optional<bool> IsRelation(const QString& token, const FactorChart& f)
{
    const std::optional<RelationToken> t = ReadRelationToken(token);
    if (!t)
        return std::nullopt;
    // Built once outside the loop, as it does not depend on the first subject. If either side has
    // no subject, no pair is formed and the relation is false.
    const std::vector<PointCode> seconds = SubjectsInUse(t->Second.Letter, t->Second.Number, f);
    for (PointCode a : SubjectsInUse(t->First.Letter, t->First.Number, f)) {
        for (PointCode b : seconds) {
            if (HoldsPair(*t, a, b, f.Chart))
                return true;
        }
    }
    return false;
}

bool IsKnownRelationCode(const QString& code)
{
    // A name is known by its translation differing from itself. A code of digits passes whatever
    // its value.
    return RelationTestOf(code) || AspectCodeOfName(code) != code || !AspectGroup(code).isEmpty()
        || IsDigitString(code);
}

// ---- Form 14: longitude range -------------------------------------------------

struct RangeToken {
    QChar Letter;
    QChar Condition;
    int Number;
    int Low;
    int High;
};

std::optional<RangeToken> ReadRangeToken(const QString& token)
{
    // The number stands at characters 4 and 5, the lower bound at 7 to 9 and the upper bound at 11
    // to 13.
    const std::optional<int> number = NumberAt(token, 4, 2);
    const std::optional<int> low = NumberAt(token, 7, 3);
    const std::optional<int> high = NumberAt(token, 11, 3);
    const QChar letter = CharAt(token, 2);
    if (!number || !low || !high || !IsOneOf(letter, u"PDICRO") || !NumberFitsLetter(letter, *number))
        return std::nullopt;
    return RangeToken{letter, CharAt(token, 3), *number, *low, *high};
}

std::optional<bool> IsInRange(const QString& token, const FactorChart& f)
{
    const std::optional<RangeToken> t = ReadRangeToken(token);
    if (!t)
        return std::nullopt;
    const std::vector<PointCode> subjects = SubjectsInUse(t->Letter, t->Number, f);
    return std::any_of(subjects.begin(), subjects.end(), [&](PointCode point) {
        const int degree = static_cast<int>(LongitudeOf(f.Chart, point));
        // Low belongs to the range and High does not: 000 and 030 take whole degrees 0 to 29, the
        // first sign. The test does not wrap at 360, so nothing fits when Low is above High.
        return IsAspectConditionMet(t->Condition, point, f.Chart) && t->Low <= degree && degree < t->High;
    });
}

// ---- Form 16: fixed zodiac position ---------------------------------------

// Positions in the rule files are given for 2000 and move with the precession.

struct FixedPositionToken {
    QChar Letter;
    int Number;
    int Degrees;
    int Minutes;
    int OrbMinutes;
};

std::optional<FixedPositionToken> ReadFixedPositionToken(const QString& token)
{
    // The number stands at characters 3 and 4, degrees at 6 to 8, minutes at 10 and 11 and the orb
    // at 13 to 15. The letter is not held against a list; GetFactorSubjects treats one it does not
    // name as naming the body of that number.
    const std::optional<int> number = NumberAt(token, 3, 2);
    const std::optional<int> degrees = NumberAt(token, 6, 3);
    const std::optional<int> minutes = NumberAt(token, 10, 2);
    const std::optional<int> orb = NumberAt(token, 13, 3);
    const QChar letter = CharAt(token, 2);
    if (!number || !degrees || !minutes || !orb || !NumberFitsLetter(letter, *number))
        return std::nullopt;
    return FixedPositionToken{letter, *number, *degrees, *minutes, *orb};
}

std::optional<bool> IsAtFixedPosition(const QString& token, const FactorChart& f)
{
    const std::optional<FixedPositionToken> t = ReadFixedPositionToken(token);
    if (!t)
        return std::nullopt;
    // At JulianCenturies 1 the shift is zero, so 120 degrees 30 minutes is 120.5; each further
    // century adds PrecessionPerCentury.
    const double target = t->Degrees + t->Minutes / 60.0 + (f.Chart.JulianCenturies - 1) * PrecessionPerCentury;
    const std::vector<PointCode> subjects = SubjectsInUse(t->Letter, t->Number, f);
    return std::any_of(subjects.begin(), subjects.end(), [&](PointCode point) {
        // The orb is exclusive, so an orb of 0 matches nothing.
        return AngleDistance(LongitudeOf(f.Chart, point) - target) < t->OrbMinutes / 60.0;
    });
}

// ---- The common frame -------------------------------------------------------

bool IsBarredByGender(const QString& token, QChar gender)
{
    // An opening "{" bars a chart of gender F and "(" one of gender M; other pairings are let
    // through.
    const QChar first = CharAt(token, 1);
    return (first == QLatin1Char('{') && gender == QLatin1Char('F'))
        || (first == QLatin1Char('(') && gender == QLatin1Char('M'));
}

// The value of the token's form; none when the token is rejected as
// malformed, which no closing "}" inverts.
std::optional<bool> FormValue(const QString& token, const FactorChart& f)
{
    // The length counts the opening and closing characters too. Each form needs a length of its
    // own, since nothing else in the token tells the forms apart.
    switch (token.size()) {
    case 5:
        return IsMoonState(token, f.Chart);
    case 6:
        return IsCluster(token, f.Chart);
    case 9:
        return IsHouseCount(token, f.Chart);
    case 10:
        return IsProperty(token, f);
    case 13:
        return IsRelation(token, f);
    case 14:
        return IsInRange(token, f);
    case 16:
        return IsAtFixedPosition(token, f);
    default:
        return false;
    }
}

bool IsWellFormedToken(const QString& token)
{
    // SplitFactorFormula trims the ends of the whole formula, so blanks around an inner "+" remain
    // in the tokens and are caught here.
    if (std::any_of(token.begin(), token.end(), [](QChar ch) { return ch.isSpace(); }))
        return false;
    switch (token.size()) {
    case 5:
        return IsWellFormedMoonState(token);
    case 6:
        // The kind letter is not tested, as GetClusterSize reads one other than L as declination.
        return NumberAt(token, 3, 3).has_value();
    case 9: {
        const std::optional<HouseCountToken> t = ReadHouseCountToken(token);
        return t && IsHouse(t->House) && IsOneOf(t->Kind, u"MNZ");
    }
    case 10: {
        const std::optional<PropertyToken> t = ReadPropertyToken(token);
        // The digits are read again because Value is 0 both for "00" and for a code without a
        // number.
        return t && (IsPropertyCode(t->Code) || NumberAt(token, 8, 2).has_value());
    }
    case 13: {
        const std::optional<RelationToken> t = ReadRelationToken(token);
        return t && IsKnownRelationCode(t->Code);
    }
    case 14:
        return ReadRangeToken(token).has_value();
    case 16: {
        const std::optional<FixedPositionToken> t = ReadFixedPositionToken(token);
        // The reader accepts any character as the letter, so others are refused here.
        return t && t->Letter.isLetter();
    }
    default:
        return false;
    }
}

} // namespace

QStringList SplitFactorFormula(const QString& Formula)
{
    // An empty formula splits into one empty token that fits no form, so IsFactors gives false and
    // MalformedFactorTokens returns that token.
    return Formula.trimmed().split(QLatin1Char('+'));
}

bool IsFactors(const QString& Formula, const FactorChart& Chart)
{
    return AllTokensHold(Formula, [&Chart](const QString& token) { return IsFactor(token, Chart); });
}

bool AllTokensHold(const QString& Formula, const std::function<bool(const QString& Token)>& IsToken)
{
    bool result = true;
    // The call stands first in the &&, so IsToken runs for each token even after one has failed.
    // Turning the operands round would skip the later calls.
    for (const QString& token : SplitFactorFormula(Formula))
        result = IsToken(token) && result;
    return result;
}

bool IsFactor(const QString& Token, const FactorChart& Chart)
{
    // Comes before the inversion, so a barred token is false even when it ends in "}".
    if (IsBarredByGender(Token, Chart.Chart.ChartGender))
        return false;
    const std::optional<bool> value = FormValue(Token, Chart);
    if (!value)
        return false;
    // A token that was read but found no subject has the value false, so a closing "}" makes it
    // true.
    return Token.endsWith(QLatin1Char('}')) ? !*value : *value;
}

QStringList MalformedFactorTokens(const QString& Formula)
{
    QStringList faults;
    // Faults keep the order of the formula, and a repeated token is listed again; an empty result
    // means that the formula can be read.
    for (const QString& token : SplitFactorFormula(Formula)) {
        if (!IsWellFormedToken(token))
            faults << token;
    }
    return faults;
}
