#include "calculation/Moon.h"

#include "calculation/Planets.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/TextFiles.h"

#include <QFileInfo>
#include <cmath>
#include <functional>

QStringList NewMoonLines;
QString NewMoonFileName;
QString SolarEclipseList;
QString LunarEclipseList;
QString MoonLastAspect;
QStringList MoonSignAspects;

namespace {

const QString NoLastAspect = QStringLiteral("000000000000000000");
const QString SolarTypeLetters = QStringLiteral("TPAHN");
const QString LunarTypeLetters = QStringLiteral("TPN");
constexpr int TimestampLength = 14;

struct BodyPlace {
    double Longitude = 0.0;
    double Latitude = 0.0;
    double Speed = 0.0;
};

// A body the ephemeris cannot compute ends the operation: a moment without
// the Moon has no phase, lunar day or course to speak of.
BodyPlace BodyAt(int code, double jd, const SkyView& view)
{
    std::vector<double> pos;
    if (!CalcPlanet(code, pos, jd, view))
        ThrowRangeError(QStringLiteral("ephemeris"));
    return {pos[0], pos[1], pos[3]};
}

BodyPlace BodyAt(int code, const TimeArray& time, const SkyView& view)
{
    return BodyAt(code, GetJulianDay(time), view);
}

constexpr int SolarEclipseLineLength = 39;
constexpr int LunarEclipseLineLength = 50;
constexpr int NewMoonLineLength = 12;

// Month, day, hour and minute of a moment's digits in range.
bool IsMomentDigits(QStringView digits)
{
    // Read only once the whole text has passed as digits.
    const auto field = [&digits](int at) { return (digits[at].unicode() - '0') * 10 + digits[at + 1].unicode() - '0'; };
    return IsDigitString(digits) && field(4) >= 1 && field(4) <= 12 && field(6) >= 1 && field(6) <= 31
           && field(8) <= 23 && field(10) <= 59;
}

// Lines of one length, each opening with a moment, later than the one
// before; blank lines are skipped. Empty of lines is damage too.
bool IsDatedList(const QStringList& lines, int length, const std::function<bool(const QString&)>& isLine)
{
    QString previous;
    return IsListOfLines(lines, [&](const QString& line) {
        const bool fits = line.size() == length && IsMomentDigits(QStringView(line).left(NewMoonLineLength))
                          && line > previous && isLine(line);
        previous = line;
        return fits;
    });
}

// Whether no two neighbouring moments (yyyymmddhhnn) of a list lie further
// apart than Seconds: a list with lines cut out of its middle does.
bool HasNoGapOver(const QStringList& moments, long long seconds)
{
    // The first new moon of the first decade falls in December of year 0. Each moment is read once.
    const auto secondsOf = [](const QString& moment) { return SecondsFromYearOneOf(moment + QStringLiteral("00")); };
    if (moments.isEmpty())
        return true;
    long long previous = secondsOf(moments.first());
    for (qsizetype i = 1; i < moments.size(); ++i) {
        const long long next = secondsOf(moments[i]);
        if (next - previous > seconds)
            return false;
        previous = next;
    }
    return true;
}

bool IsEclipseList(const QStringList& lines, int length, const QString& typeLetters)
{
    return IsDatedList(lines, length, [&typeLetters](const QString& line) {
        return IsDigitString(QStringView(line).mid(NewMoonLineLength, 2)) && typeLetters.contains(line[TimestampLength]);
    });
}

// A missing list is no list; a damaged one is replaced by its installed copy.
QStringList ListFileLines(const QString& path, const DataLinesCheck& isValid)
{
    return QFileInfo::exists(path) ? ReadCheckedLines(path, isValid) : QStringList();
}

// The bytes of an eclipse list that last passed its check, and the list they make.
struct CheckedEclipseList {
    QByteArray Bytes;
    QString List;
};

// The list as the eclipse search reads it: every line that is not blank, trimmed, each after an '@'.
QString JoinedEclipseList(QStringView text)
{
    // Each line's end makes room for its '@': the list is never longer than the text and one '@'.
    QString list(text.size() + 1, Qt::Uninitialized);
    QChar* out = list.data();
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\n') && text[end] != QLatin1Char('\r'))
            ++end;
        const QStringView line = TrimView(text.sliced(start, end - start));
        if (!line.isEmpty()) {
            *out++ = QLatin1Char('@');
            out = std::copy(line.begin(), line.end(), out);
        }
        start = end + 1;
    }
    list.truncate(out - list.constData());
    return list;
}

// Every start and every change of the data folder reads both lists; checking their fifteen
// thousand lines was a large part of a start. The check depends on the bytes alone: bytes equal
// to the ones that passed last pass again, and so do the installed copy's, which are checked
// before they ship.
QString EclipseListOf(const QString& path, const DataLinesCheck& isValid, CheckedEclipseList& last)
{
    if (!QFileInfo::exists(path))
        return {};
    if (!last.Bytes.isNull() && FileHoldsBytes(path, last.Bytes))
        return last.List;
    const QString installedPath = InstalledCopyOf(path);
    std::optional<QByteArray> bytes = installedPath.isEmpty() ? std::nullopt : TryReadFileBytes(installedPath);
    if (!bytes || !FileHoldsBytes(path, *bytes)) {
        // Checked, and a damaged list replaced by its installed copy; what the file holds now passed.
        ReadCheckedLines(path, isValid);
        bytes = ReadFileBytes(path);
    }
    last = {*bytes, JoinedEclipseList(DecodeUtf8(*bytes))};
    return last.List;
}

void LoadNewMoonFile(const QString& path, int decade)
{
    if (path == NewMoonFileName)
        return;
    NewMoonLines = ListFileLines(path, [decade](const QStringList& lines) { return IsWholeNewMoonDecade(lines, decade); });
    for (QString& line : NewMoonLines)
        line = Trim(line);
    NewMoonLines.removeAll(QString());
    NewMoonFileName = path;
}

TimeArray AddMinutes(const TimeArray& time, int minutes)
{
    return AddSecondsArray(time, CheckedNarrow(static_cast<long long>(minutes) * 60));
}

int LunarDayNumber(const TimeArray& time, const TimeArray& nextMoonrise,
                   const TimeArray& firstMoonrise, const SkyView& view)
{
    const double seconds =
        static_cast<double>(SecondsFromYearOne(nextMoonrise) - SecondsFromYearOne(firstMoonrise));
    int day = RoundToInt(seconds / MeanMoonriseInterval) + 1;
    if (day <= 0 || day > 30)
        day = 0;
    // Just after a new moon the count would start a new month late.
    if (day > 28
        && Norm360(BodyAt(2, time, view).Longitude - BodyAt(1, time, view).Longitude) < 1.0)
        day = 1;
    return day;
}

QString FirstTimestamp(const QString& text)
{
    return text.left(TimestampLength);
}

// 's' or 'l', the minutes of an event inside an interval (or none), the
// eclipse line and the eclipsed body's longitude code.
QString EclipsePhaseCode(const QString& minutes, const QString& line, int body)
{
    QString longitude;
    GetEclipseLongitudeCode(line, body, longitude);
    return QLatin1Char(body == 1 ? 's' : 'l') + minutes + line + longitude;
}

// The letter of an event inside the interval and its minutes from the start,
// or the phase letter of the start when no event falls inside.
QString IntervalPhase(double e1, double e2, double minutes)
{
    QString text = QStringLiteral("x");
    if (e1 > -90 && e1 <= 0)
        text = QStringLiteral("c");
    if (e1 > -180 && e1 <= -90)
        text = QStringLiteral("w");
    if (e1 > 90)
        text = QStringLiteral("g");
    const auto event = [&](const char* letter, double fraction) {
        text = QLatin1String(letter) + IntToStrZero(RoundToInt(minutes * fraction), 6);
    };
    if (e1 > -50 && e1 <= 0 && e2 > 0)
        event("n", std::fabs(e1) / (e2 - e1));
    if (e1 > 130 && e1 < 180 && e2 < 0)
        event("f", (180 - e1) / (e2 + 360 - e1));
    if (e1 < 90 && e2 > 90)
        event("1", (90 - e1) / (e2 - e1));
    if (e1 < -90 && e2 > -90)
        event("3", std::fabs(e1 + 90) / (e2 - e1));
    return text;
}

// ---- The Moon's course ---------------------------------------------------------

// Newton steps stop once a step moves the moment by less than its unit, or
// after this many: two steps suffice for the Moon of the Earth's centre, but
// the Moon seen from a place changes its speed by a third within a day, and
// two steps leave its ingress up to an hour off.
constexpr int MaxNewtonSteps = 12;

// Newton steps on the Moon's longitude toward the sign boundary that
// BoundaryOf picks from the Moon's longitude at the moment.
TimeArray MoonAtBoundary(const TimeArray& time, double (*boundaryOf)(double), const SkyView& view)
{
    BodyPlace moon = BodyAt(2, time, view);
    const double boundary = boundaryOf(moon.Longitude);
    TimeArray result = AddSecondsArray(time, RoundToInt((boundary - moon.Longitude) * 86400.0 / moon.Speed));
    for (int step = 1; step < MaxNewtonSteps; ++step) {
        moon = BodyAt(2, result, view);
        const int seconds = RoundToInt(Norm180(boundary - moon.Longitude) * 86400.0 / moon.Speed);
        if (seconds == 0)
            break;
        result = AddSecondsArray(result, seconds);
    }
    return result;
}

double SignStartOf(double longitude)
{
    return std::floor(longitude / 30.0) * 30.0;
}

double SignEndOf(double longitude)
{
    return std::floor(longitude / 30.0 + 1.0) * 30.0;
}

bool IsCusp(int point)
{
    return point > 50;
}

// The finding-point flag that lets a point other than a planet count for the
// last conjunction; planets need none.
bool CountsForLastConjunction(int point, const QString& findingPoints)
{
    static const QList<QPair<int, int>> flagOfPoint = {{11, 6}, {12, 7}, {20, 8}, {51, 9},
                                                        {57, 10}, {60, 11}, {54, 12}};
    for (const auto& [code, position] : flagOfPoint)
        if (code == point)
            return CharAt1(findingPoints, position) == QLatin1Char('1');
    return true;
}

struct AspectTarget {
    double Longitude;
    double Speed;
};

AspectTarget TargetOf(int point, int offset, double jd, const MoonCourseChart& chart)
{
    if (point == 20)
        return {Norm360(offset + chart.PartOfFortune), 0.0};
    if (IsCusp(point))
        return {CheckedAt(chart.HouseCusps, point - 50), 0.0};
    const BodyPlace body = BodyAt(point, jd, chart.View);
    return {Norm360(offset + body.Longitude), body.Speed};
}

// The moment the Moon reaches the target, by Newton steps from the chart
// moment, the target moving with its body.
Timestamp MoonReachesTarget(const TimeArray& time, int point, int offset, const BodyPlace& moon,
                            const AspectTarget& target, const MoonCourseChart& chart)
{
    const auto minutesTo = [](double distance, double relativeSpeed) {
        return RoundToInt(Norm180(distance) * 1440.0 / relativeSpeed);
    };
    TimeArray moment = AddMinutes(time, minutesTo(target.Longitude - moon.Longitude, moon.Speed - target.Speed));
    for (int step = 1; step < MaxNewtonSteps; ++step) {
        const double jd = GetJulianDay(moment);
        const BodyPlace later = BodyAt(2, jd, chart.View);
        const AspectTarget moved = point < 20 ? TargetOf(point, offset, jd, chart) : target;
        const int minutes = minutesTo(moved.Longitude - later.Longitude, later.Speed - moved.Speed);
        if (minutes == 0)
            break;
        moment = AddMinutes(moment, minutes);
    }
    return ArrayToTimestamp(moment);
}

bool PointAvailable(int point, const MoonCourseChart& chart)
{
    return point != 20 || chart.PartOfFortune >= 0.0;
}

} // namespace

// ---- New moons and eclipses -------------------------------------------------------

bool IsValidNewMoonList(const QStringList& lines)
{
    return IsDatedList(lines, NewMoonLineLength, [](const QString&) { return true; });
}

bool IsWholeNewMoonDecade(const QStringList& lines, int decade)
{
    if (!IsValidNewMoonList(lines))
        return false;
    QStringList moments = lines;
    for (QString& line : moments)
        line = Trim(line);
    moments.removeAll(QString());
    const QString start = IntToStrZero(std::max(decade * 10, 1), 4) + QStringLiteral("01010000");
    const QString end = IntToStrZero(decade * 10 + 10, 4) + QStringLiteral("01010000");
    return moments.first() < start && moments.last() >= end && HasNoGapOver(moments, MaxNewMoonGapSeconds);
}

bool IsValidSolarEclipseList(const QStringList& lines)
{
    return IsEclipseList(lines, SolarEclipseLineLength, SolarTypeLetters);
}

bool IsValidLunarEclipseList(const QStringList& lines)
{
    return IsEclipseList(lines, LunarEclipseLineLength, LunarTypeLetters);
}

bool IsWholeEclipseList(const QStringList& lines, bool solar)
{
    if (!(solar ? IsValidSolarEclipseList(lines) : IsValidLunarEclipseList(lines)))
        return false;
    QStringList moments;
    for (const QString& line : lines) {
        if (!Trim(line).isEmpty())
            moments << Trim(line).left(NewMoonLineLength);
    }
    return moments.size() == (solar ? SolarEclipseCount : LunarEclipseCount)
           && moments.first().left(4).toInt() <= EclipseListFirstYear && moments.last().left(4).toInt() >= EclipseListLastYear
           && HasNoGapOver(moments, MaxEclipseGapSeconds);
}

void LoadEclipseLists()
{
    static CheckedEclipseList solar;
    static CheckedEclipseList lunar;
    SolarEclipseList = EclipseListOf(DataFolder + QStringLiteral("Ephemeris/SolarEclipse.dat"),
                                     [](const QStringList& lines) { return IsWholeEclipseList(lines, true); }, solar);
    LunarEclipseList = EclipseListOf(DataFolder + QStringLiteral("Ephemeris/LunarEclipse.dat"),
                                     [](const QStringList& lines) { return IsWholeEclipseList(lines, false); }, lunar);
}

void GetNewMoonBracket(const TimeArray& Time, QString& Text)
{
    Text.clear();
    const QString path = DataFolder + QStringLiteral("Ephemeris/NewMoon/")
                         + IntToStrZero(CheckedAt(Time, 0), 4).left(3) + QStringLiteral(".dat");
    LoadNewMoonFile(path, CheckedAt(Time, 0) / 10);
    const Timestamp stamp = ArrayToTimestamp(Time);
    qsizetype next = 0;
    while (next < NewMoonLines.size() && NewMoonLines[next] + QStringLiteral("00") < stamp)
        ++next;
    // A moment at or before the first line, or after the last, is not
    // bracketed: the file has no data for it.
    if (next == 0 || next >= NewMoonLines.size())
        return;
    Text = NewMoonLines[next - 1] + QStringLiteral("00") + NewMoonLines[next] + QStringLiteral("00");
}

std::optional<int> GetMoonriseMinutes(const TimeArray& Time, const std::vector<double>& Geo)
{
    if (std::fabs(CheckedAt(Geo, 0)) > PolarLatitudeLimit)
        return std::nullopt;
    const double now = GetJulianDay(Time);
    const std::optional<double> rise = NextMoonrise(now, {CheckedAt(Geo, 0), CheckedAt(Geo, 1), 0.0});
    if (!rise)
        return std::nullopt;
    constexpr double MinutesPerDay = 1440.0;
    return TruncToInt((*rise - now) * MinutesPerDay);
}

void GetLunarDay(const TimeArray& Time, const std::vector<double>& Geo, const SkyView& View, QString& Text)
{
    Text = NoLunarDayText;
    const std::optional<int> minutes = GetMoonriseMinutes(Time, Geo);
    if (!minutes)
        return;
    QString bracket;
    GetNewMoonBracket(Time, bracket);
    const QString moonrise = QString::number(*minutes);
    if (bracket.isEmpty()) {
        Text = NoLunarDayText + moonrise;
        return;
    }
    const TimeArray lastNewMoon = TimestampToArray(bracket.left(TimestampLength));
    const std::optional<int> firstAfterNewMoon = GetMoonriseMinutes(lastNewMoon, Geo);
    const int day = firstAfterNewMoon
                        ? LunarDayNumber(Time, AddMinutes(Time, *minutes),
                                         AddMinutes(lastNewMoon, *firstAfterNewMoon), View)
                        : 0;
    Text = IntToStrZero(day, 2) + bracket.mid(TimestampLength, TimestampLength) + moonrise;
}

QStringList GetLunarDaysOfMonth(int Year, int Month, int DayCount, const PlaceClock& Clock,
                                const std::vector<double>& Geo, const SkyView& View)
{
    QStringList days;
    for (int day = 1; day <= DayCount; ++day) {
        const Timestamp midnight = ArrayToTimestamp(NormalizeDateTime({Year, Month, day, 0, 0, 0}));
        const Timestamp start = Clock.ToUniversal(midnight);
        QString text;
        GetLunarDay(TimestampToArray(start), Geo, View, text);
        const Timestamp next = text.mid(2, TimestampLength);
        const Timestamp localNext = next == NoDateTimestamp ? next : Clock.ToLocal(next);
        // On a day the clocks change the minutes since midnight are not the
        // clock's minute of the day: the rise is read on the clock itself.
        bool rises = false;
        const int minutes = text.mid(2 + TimestampLength).toInt(&rises);
        QString moonrise;
        if (rises) {
            const Timestamp localRise = Clock.ToLocal(AddSecondsTimestamp(start, minutes * 60));
            moonrise = QString::number(SecondsBetween(midnight, localRise) / 60);
        }
        days << text.left(2) + localNext + moonrise;
    }
    return days;
}

void FindEclipseNear(const Timestamp& Stamp, const QString& List, QString& Text)
{
    Text.clear();
    for (int dayOffset = -1; dayOffset <= 1; ++dayOffset) {
        const QString day = AddToTimestamp(Stamp, 0, 0, dayOffset, 0, 0, 0).left(8);
        const int at = Pos1(QLatin1Char('@') + day, List);
        if (at == 0)
            continue;
        const int end = Pos1(QStringLiteral("@"), List, at + 1);
        Text = end == 0 ? CopyFrom1(List, at + 1) : Copy1(List, at + 1, end - at - 1);
    }
}

void GetEclipseLongitudeCode(const QString& Line, int Body, QString& Text)
{
    // The eclipse's own longitude, the same for every chart that shows it.
    const double longitude = BodyAt(Body, TimestampToArray(FirstTimestamp(Line)), SkyView{}).Longitude;
    Text = QString::number(static_cast<long long>(RoundHalfEven(longitude * 100000.0)));
}

void GetMoonPhaseCode(const Timestamp& Stamp, QString& Text, double Elongation)
{
    const double x = Elongation;
    Text = QStringLiteral("w");
    const struct {
        double Low;
        double High;
        const char* Letter;
    } classes[] = {{0, 10, "n"},    {10, 85, "x"},   {85, 95, "1"},   {95, 175, "g"},
                   {170, 190, "f"}, {185, 265, "w"}, {265, 275, "3"}, {275, 360, "c"}};
    for (const auto& phase : classes)
        if ((phase.Low == 0 ? x >= 0 : x > phase.Low) && x <= phase.High)
            Text = QLatin1String(phase.Letter);
    const bool solar = x < 10 || x > 350;
    if (!solar && !(x > 170 && x < 190))
        return;
    QString eclipse;
    FindEclipseNear(Stamp, solar ? SolarEclipseList : LunarEclipseList, eclipse);
    if (!eclipse.isEmpty())
        Text = EclipsePhaseCode(QString(), eclipse, solar ? 1 : 2);
}

void GetMoonPhaseInInterval(const QString& Stamp1, const Timestamp& Stamp2, QString& Text,
                            double Elongation1, double Elongation2)
{
    const double minutes = StrToFloatChecked(CopyFrom1(Stamp1, TimestampLength + 1)) / 60.0;
    Text = IntervalPhase(Elongation1, Elongation2, minutes);
    const bool solar = std::fabs(Elongation1) < 50;
    if (!solar && std::fabs(Elongation1) <= 130)
        return;
    const Timestamp start = FirstTimestamp(Stamp1);
    QString eclipse;
    FindEclipseNear(start, solar ? SolarEclipseList : LunarEclipseList, eclipse);
    // The start carries the interval length after its timestamp: only the
    // timestamps themselves are compared.
    const Timestamp moment = FirstTimestamp(eclipse);
    if (eclipse.isEmpty() || moment < start || moment > FirstTimestamp(Stamp2))
        return;
    Text = EclipsePhaseCode(Text.mid(1, 6), eclipse, solar ? 1 : 2);
}

void GetMoonPhaseText(const QString& Code, QString& Text)
{
    const QChar letter = CharAt1(Code, 1);
    const int phase = letter.isNull() ? 0 : Pos1(letter, MoonPhaseLetters);
    if (phase > 0) {
        Text = MoonPhaseNames.value(phase - 1);
        return;
    }
    const QChar type = Code.size() > TimestampLength ? CharAt1(Code, 16) : QChar();
    const int solarType = type.isNull() ? 0 : Pos1(type, SolarTypeLetters);
    if (letter == QLatin1Char('s'))
        Text = MoonPhaseNames2.value(solarType);
    else if (letter == QLatin1Char('l'))
        Text = MoonPhaseNames3.value(solarType > 0 ? Pos1(type, LunarTypeLetters) : 0);
}

void GetEclipseDescription(const QString& Code, std::vector<QString>& Lines)
{
    Lines.assign(8, QString());
    QString code = Code;
    code.replace(QLatin1Char('_'), QLatin1Char(' '));
    if (code.size() < TimestampLength)
        return;
    // The leading zeros of the minutes and seconds of a solar eclipse's length.
    for (const int position : {37, 39})
        if (CharAt1(code, position) == QLatin1Char('0'))
            code[position - 1] = QLatin1Char(' ');
    const auto line = [](int label, const QString& value) {
        return EclipseLabels.value(label - 1) + QStringLiteral(": \u202F") + Trim(value);
    };
    const auto field = [&code](int start, int count) { return Copy1(code, start, count); };
    const auto longitude = [&code](int start) {
        return FormatSignPosition(
            FormatLongitude({}, StrToFloatChecked(CopyFrom1(code, start)) / 100000.0));
    };
    const QString unit14 = QLatin1Char(' ') + EclipseLabels.value(13);
    Lines[0] = line(1, FormatTimestamp(field(2, TimestampLength)) + QStringLiteral(" GMT"));
    if (code.startsWith(QLatin1Char('s'))) {
        Lines[1] = line(2, longitude(41));
        Lines[2] = line(5, field(17, 6));
        Lines[3] = line(4, FormatLocationCoords(field(23, 11)));
        if (!Trim(field(34, 7)).isEmpty()) {
            Lines[4] = line(8, QString::number(field(34, 3).toInt()) + QLatin1Char(' ') + EclipseLabels.value(12));
            Lines[5] = line(9, Trim(field(37, 2)) + unit14 + QLatin1Char(' ') + Trim(field(39, 2))
                                   + QLatin1Char(' ') + EclipseLabels.value(14));
        }
        return;
    }
    Lines[1] = line(3, longitude(52));
    Lines[2] = line(6, field(23, 7));
    Lines[3] = line(7, field(17, 6));
    Lines[4] = line(4, FormatLocationCoords(field(45, 3) + QStringLiteral("00") + field(48, 4)
                                            + QStringLiteral("00")));
    Lines[5] = line(10, Trim(field(30, 5)) + unit14);
    if (!field(35, 5).contains(QLatin1Char('-')))
        Lines[6] = line(11, Trim(field(35, 5)) + unit14);
    if (!field(40, 5).contains(QLatin1Char('-')))
        Lines[7] = line(12, Trim(field(40, 5)) + unit14);
}

// ---- The Moon's course ---------------------------------------------------------

void GetMoonSignStart(const TimeArray& Time, TimeArray& Result, const SkyView& View)
{
    Result = MoonAtBoundary(Time, SignStartOf, View);
}

void GetMoonSignEnd(const TimeArray& Time, TimeArray& Result, const SkyView& View)
{
    Result = MoonAtBoundary(Time, SignEndOf, View);
}

QStringList GetMoonSignAspects(const TimeArray& Time, const MoonCourseChart& Chart)
{
    const double jd = GetJulianDay(Time);
    const BodyPlace moon = BodyAt(2, jd, Chart.View);
    TimeArray ingress, egress;
    GetMoonSignStart(Time, ingress, Chart.View);
    GetMoonSignEnd(Time, egress, Chart.View);
    const Timestamp start = ArrayToTimestamp(ingress);
    const Timestamp end = ArrayToTimestamp(egress);
    const Timestamp now = ArrayToTimestamp(Time);
    const bool finding = Chart.ChartKind == QLatin1Char('D');
    QStringList lines{start, end};
    MoonLastAspect = NoLastAspect;
    for (const int point : MoonAspectPoints) {
        if (!(finding || point < 11) || !PointAvailable(point, Chart))
            continue;
        for (const int offset : MoonAspectOffsets) {
            if (IsCusp(point) && offset != 0)
                continue;
            const AspectTarget target = TargetOf(point, offset, jd, Chart);
            if (!finding && AngleDistance(target.Longitude - moon.Longitude) > 50)
                continue;
            const Timestamp moment = MoonReachesTarget(Time, point, offset, moon, target, Chart);
            if (moment >= start && moment < end && !IsCusp(point))
                lines << moment + IntToStrZero(point, 2)
                             + IntToStrZero(RoundToInt(AngleDistance(offset)), 3);
            if (offset == 0 && CountsForLastConjunction(point, Chart.FindingPoints)
                && moment > MoonLastAspect && moment < now)
                MoonLastAspect = moment + IntToStrZero(point, 2);
        }
    }
    lines.sort();
    return lines;
}

void GetVoidOfCourseStart(const TimeArray& Time, const MoonCourseChart& Chart, QString& Text)
{
    MoonSignAspects = GetMoonSignAspects(Time, Chart);
    const QString& last = MoonSignAspects[MoonSignAspects.size() - 2];
    Text = FirstTimestamp(last) < ArrayToTimestamp(Time) ? last.mid(TimestampLength) : QString();
}

void GetVoidOfCourse(const TimeArray& Time, const MoonCourseChart& Chart, QString& Text)
{
    const QStringList lines = GetMoonSignAspects(Time, Chart);
    const QString& last = lines[lines.size() - 2];
    Text = FirstTimestamp(last) + lines.last() + last.mid(TimestampLength);
}
