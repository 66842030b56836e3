/*
 * Writes the explanation of one clicked forecast entry onto a meaning page, reading the fields of
 * the key by position. WriteForecastEvent sends natal arcs to NatalArc and the other techniques to
 * Event, which ends with the highlighted areas of life from HighlightSummary; WriteForecastIngress
 * leads to Ingress. Lines reach the page in the order of the calls, so reordering steps reorders
 * the text. Most wording comes from the "Forecast" language lines, addressed by number, so those
 * numbers must stay in step with the language section.
 */
#include "interpretation/ForecastMeaning.h"

#include "calculation/ForecastHighlight.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "interpretation/AspectHeader.h"
#include "interpretation/ReportKeys.h"

#include <algorithm>
#include <cmath>

namespace {

const QString Separator = QString(39, QLatin1Char('_'));
constexpr int TechniqueNamesLine = 34;
constexpr int CategoryNamesLine = 40;
constexpr int MeaningLinesLine = 75;
constexpr int NoCategory = 11; // the submenu item of the highlight kinds
// The ingress weight of each point code 0-12.
constexpr int IngressWeights[] = {0, 80, 80, 75, 90, 50, 95, 10, 25, 55, 20, 70, 5};

// Text that is no number gives -1, which the later range checks turn away, whereas GetAspectHeader
// fails on such a field.
int Number(const QString& text, int first, int count) { return StrToIntDef(Copy1(text, first, count), -1); }

bool IsOneOf(int value, const std::vector<int>& items) { return IndexOfInt(value, items) >= 0; }

bool IsHardBody(int point) { return IsOneOf(point, {5, 7, 8, 9, 10, 12, 18, 19}); }

// Serves one key and holds references only, so the key, context, texts and page must outlive it.
class ForecastWriter {
public:
    ForecastWriter(const QString& key, const ForecastMeaningContext& context, const MeaningTexts& texts,
                   MeaningPage& page)
        : Key_(key), X_(context), T_(texts), Page_(page)
    {
    }

    void Event(QString& caption);
    void NatalArc(QString& caption, const QString& reportFolder, LegacyCodePage legacy);
    void Ingress();

private:
    void Line(const QString& text, int gap) { Page_.AddMeaningLine(text, gap); }
    void Title(const QString& title, QString& caption)
    {
        caption = title;
        Page_.AddColouredMeaningLine(title, MeaningTitleColour, 0);
    }
    void Rule(int gap = 0) { Page_.AddMeaningLine(Separator, gap); }
    QString Forecast(int line) const { return TrimRight(X_.ForecastLines.value(line - 1)); }
    QString MeaningLine(int index) const { return Forecast(MeaningLinesLine + index); }
    QString Category(int kind) const { return QStringLiteral(" · ") + Forecast(CategoryNamesLine + kind); }
    // A letter other than 'F' at position 54 of the record counts as a man.
    bool Woman() const { return CharAt1(X_.Record, 54) == QLatin1Char('F'); }
    // The text is taken by value because replace() changes it in place. Callers whose template
    // names no house pass 0.
    QString WithNames(QString text, int point, int house) const
    {
        return text.replace(QStringLiteral("PPPP"), T_.MeaningList49.value(point))
            .replace(QStringLiteral("HHHH"), MainList98.value(house));
    }
    void HighlightSummary(QChar technique, int p1, int code, int p2);
    // The marker of a key that ends in one and two digits ("e55" after a
    // daily transit of a planet from Mars on; '~', 'E', 'D' or 'R' and a day
    // in the month's tables); null when there is none.
    QChar Marker() const
    {
        // The orb starts at position 12 and the marker is the third character from the end: the
        // tail "-720E57" gives 'E'. A tail shorter than three characters has no marker.
        const QString value = CopyFrom1(Key_, 12);
        if (value.size() < 3 || !QStringLiteral("~eEDR").contains(value.at(value.size() - 3)))
            return {};
        return value.at(value.size() - 3);
    }
    bool HasMarker() const { return !Marker().isNull(); }
    // A day of the month clicked, as the date of the long form; day 0 is
    // the last of the month before.
    QString ClickDate(int day) const
    {
        const TimeArray date = NormalizeDateTime({X_.ClickYear, X_.ClickMonth, day, 0, 0, 0});
        return FormatDate({date[0], date[1], date[2], 0, 0, 0}, DatePatterns[1]);
    }
    // The orb in arc-seconds, signed, without the marker.
    int OrbSeconds() const
    {
        // The marker and its two digits must come off first, or the conversion fails and the orb
        // reads 0: "-720E57" becomes -720.
        QString value = CopyFrom1(Key_, 12);
        if (HasMarker())
            value.chop(3);
        return StrToIntDef(Trim(value), 0);
    }

    const QString& Key_;
    const ForecastMeaningContext& X_;
    const MeaningTexts& T_;
    MeaningPage& Page_;
};

// Positions 1 and 2 hold table and technique, 3 to 9 the aspect item, 10 the motion letter, 11 a
// digit for days and 12 onward the orb. The title is built before anything is added to the page,
// so a key with faulty numbers leaves the page as it was.
void ForecastWriter::Event(QString& caption)
{
    const bool monthTable = CharAt1(Key_, 1) != QLatin1Char('f');
    const QChar technique = CharAt1(Key_, 2);
    const QString item = CopyFrom1(Key_, 3);
    const int p1 = Number(Key_, 3, 2);
    const int code = Number(Key_, 5, 3);
    const int p2 = Number(Key_, 8, 2);
    const QChar letter = CharAt1(Key_, 10);
    const QChar digit = CharAt1(Key_, 11);
    // A Moon transit of a month's day carries its clock time in place of an orb.
    const bool moonTime = monthTable && letter == QLatin1Char('M');
    // With a clock time, position 11 already belongs to the time, so its digit must not be taken
    // for days.
    const int days = !moonTime && digit.isDigit() ? digit.digitValue() : 0;
    const QChar marker = Marker();
    const QString lastTwo = Key_.right(2);
    const int day = StrToIntDef(lastTwo, 0);
    QString title = GetAspectHeader(item.left(7), {technique, QChar(), QChar(), X_.HouseSystem}, T_);
    caption = title;
    Page_.AddColouredMeaningLine(title, MeaningTitleColour, 0);
    // "waxz" follows the order of the language lines, 34 to 37. Techniques 't' and 'p' are not in
    // it and get no line.
    const int named = QStringLiteral("waxz").indexOf(technique);
    if (named >= 0)
        Line(Forecast(TechniqueNamesLine + named), 5);

    // The remainder by 49 serves both ways of writing the day: 07 gives 7 - 1 = 6, the day before,
    // while 57 gives 8 - 1 = 7, the day itself.
    QString value = moonTime ? QString() : FormatArcSec(OrbSeconds());
    // A month's transit that became exact names the day: the day it was found
    // on is the first after it.
    if (monthTable && marker == QLatin1Char('E'))
        value = ClickDate(day % 49 - 1);
    // Maps days, direction and letter case onto one list whose item 4 is the middle. One day gives
    // item 2 for 'a', 3 for 'A', 5 for 's' and 6 for 'S'. With zero days an upper-case letter
    // makes s = 1, and the final subtraction brings it back to 4, so both cases share that item.
    int s = 0;
    if (!moonTime)
        s = days * 2 * (letter.toUpper() == QLatin1Char('S') ? 1 : -1) + (letter.isUpper() ? 1 : 0);
    const QString daysLine = T_.MeaningLines58.value(s + 4 - (s >= 1 ? 1 : 0));
    // A plain day ends at 31 and a day + 50 starts at 51, so the comparison with "40" below tells
    // them apart. Both are two-digit strings, hence text order equals number order.
    const bool hasExact = Key_.contains(QLatin1Char('E'));
    // A transit of one of the month's days carries the day + 50.
    const bool ofDay = lastTwo > QStringLiteral("40");
    if (moonTime) {
        Line(T_.MeaningLines58.value(4) + LabelGlue + CopyFrom1(Key_, 11), 5);
    } else if (!monthTable || technique != QLatin1Char('t')) {
        Line(T_.MeaningText55 + LabelGlue + value, 5);
    } else if (hasExact && ofDay) {
        const bool slow = Copy1(Key_, 3, 2) >= QStringLiteral("06");
        Line(digit != QLatin1Char('0') && slow ? daysLine : T_.MeaningLines58.value(4), 5);
    } else if (ofDay) {
        Line(T_.MeaningText57 + LabelGlue + value, 5);
    } else {
        Line((hasExact ? T_.MeaningLines58.value(4) : T_.MeaningText56) + LabelGlue + value, 5);
    }

    if (marker == QLatin1Char('D') || marker == QLatin1Char('R')) {
        // 'D' starts at item 0 and 'R' at item 2, and an 'a' adds one: 'R' with 'a' is item 3. The
        // remainder by 50 gives the 7th for both 07 and 57.
        const int station = (marker == QLatin1Char('R') ? 2 : 0) + (letter.toLower() == QLatin1Char('a') ? 1 : 0);
        Line(QString(T_.MeaningLines67.value(station)).replace(QStringLiteral("DDDD"), ClickDate(day % 50)), 5);
    }
    // The range check protects the lookup, since an unreadable point is -1. Codes from 700 on use
    // the motion in declination; the factor 3600 turns degrees into arc-seconds, so 0.5 a day
    // becomes 1800.
    if (CharAt1(Key_, 1) == QLatin1Char('f') && technique == QLatin1Char('t') && p1 >= 0 && p1 < PointArraySize) {
        const bool parallel = code >= 700;
        const double speed = parallel ? X_.MovingDeclinationSpeeds[p1] : X_.MovingSpeeds[p1];
        const QString label = parallel ? T_.MeaningText22 : T_.MeaningText20;
        Line(label + LabelGlue + FormatArcSec(std::lround(speed * 3600)) + QLatin1Char(' ') + T_.MeaningText23, 5);
    }
    // '~' only says the aspect is in orb: its motion is still told.
    if (!moonTime && !QStringLiteral("eEDR").contains(marker))
        Line(T_.MeaningList71.value(QStringLiteral("asAS").indexOf(letter) + 1), 5);
    // The motion line above is left out for an 'e' marker, and the days line stands in its place.
    // Zero days would pick the middle item, so nothing is written then.
    if (!moonTime && Key_.contains(QLatin1Char('e')) && days != 0)
        Line(daysLine, 5);
    HighlightSummary(technique, p1, code, p2);
    // Replaces the caption set from the title. A Moon transit keeps the clock text up to the comma
    // and its two narrow spaces, a day + 50 becomes a date, and other monthly transits keep the
    // title.
    if (CharAt1(Key_, 1) == QLatin1Char('m') && technique == QLatin1Char('t')) {
        if (moonTime)
            caption = CopyFrom1(Key_, 11).section(QStringLiteral(",") + NarrowSpace + NarrowSpace, 0, 0);
        else if (lastTwo > QStringLiteral("50"))
            caption = ClickDate(day - 50);
    } else if (CharAt1(Key_, 1) == QLatin1Char('l')) {
        caption = MainList123.value(X_.ClickMonth) + QLatin1Char(' ') + QString::number(X_.ClickYear);
    }
}

// Collects, for each highlight kind, the areas the event touches, then the houses through which it
// does so, and prints them in groups followed by the nature of the aspect. Nothing is written when
// no kind applies, so the separator cannot stand alone.
void ForecastWriter::HighlightSummary(QChar technique, int p1, int code, int p2)
{
    QString upper = CopyFrom1(Key_, 2).toUpper();
    // After toUpper() the lower-case 't' is the one sign in the key that a transit reaches the
    // point's own natal place.
    const bool ownPlace = p1 == p2;
    if (ownPlace && upper.startsWith(QLatin1Char('T')))
        upper[0] = QLatin1Char('t');
    const bool transit = technique == QLatin1Char('t');
    QStringList categories, houses, others;
    for (int kind = 0; kind < HighlightKindCount; ++kind) {
        if (kind == NoCategory)
            continue;
        const bool highlighted = IsEventHighlighted(kind, upper, X_.Record, X_.HighlightLines, X_.HouseLinks);
        QString line;
        if (transit) {
            // Own-place transits use the first set of mark lines, others the second. Cusps 51 to
            // 62 map to columns 19 to 30, the same columns that house + 18 reads below. A '0'
            // there rules the kind out.
            line = X_.HighlightLines.value((ownPlace ? 0 : HighlightLinesPerSet) + HighlightLineOfKind(kind, Woman()));
            const int column = p2 < 51 ? HighlightColumn(p1) : p2 - 32;
            if (CharAt1(line, column) == QLatin1Char('0'))
                continue;
        }
        if (highlighted)
            categories << Category(kind);
        if (!transit || p2 >= 50 || !highlighted)
            continue;
        const QString links = X_.HouseLinks.value(p1);
        for (int house = 1; house <= 12; ++house) {
            // Both the mark and the link must be at least '1'. Links '1' and '2' go to the main
            // house list, higher ones to the second list.
            const QChar link = CharAt1(links, house);
            if (CharAt1(line, house + 18) < QLatin1Char('1') || link < QLatin1Char('1'))
                continue;
            (link <= QLatin1Char('2') ? houses : others)
                << IntToStrZero(house, 2) + IntToStrZero(kind, 2) + Category(kind);
        }
        // The natal point's own column decides whether its side counts.
        QString natalSide = upper;
        // The same event is tested again with the natal point in the moving point's place:
        // "T06..." with partner 05 becomes "T05...". A hit is filed under 91, which sorts behind
        // houses 01 to 12.
        natalSide.replace(1, 2, IntToStrZero(p2, 2));
        if (!ownPlace && CharAt1(line, HighlightColumn(p2)) >= QLatin1Char('1') &&
            CharAt1(X_.HouseLinks.value(p1), 1) >= QLatin1Char('1') &&
            IsEventHighlighted(kind, natalSide, X_.Record, X_.HighlightLines, X_.HouseLinks))
            houses << QStringLiteral("91") + IntToStrZero(kind, 2) + Category(kind);
    }
    // Each entry starts with two digits of house and two of kind, so sorting groups by house and
    // then by kind. The grouping loop below relies on this, and mid(4) strips the digits before
    // printing.
    houses.sort();
    others.sort();
    if (categories.isEmpty() && houses.isEmpty() && others.isEmpty())
        return;
    Rule();
    if (transit && ownPlace && code < 700)
        Line(MeaningLine(14), 8);
    if (transit && !ownPlace && p1 != 2 && p2 < 50 && code == 0) {
        const long long orb = std::abs(OrbSeconds());
        const double speed = p1 >= 0 && p1 < PointArraySize ? X_.MovingSpeeds[p1] : 0.0;
        const long long limit = std::llabs(std::lround((p1 <= 5 ? 1 : 3) * speed * 3600));
        Line(MeaningLine(orb < limit ? 16 : 15), 8);
    }
    if (transit && !ownPlace && IsOneOf(code, {60, 90, 120, 180}))
        Line(MeaningLine(17), 8);
    int m = 1;
    if (!categories.isEmpty()) {
        m = 0;
        Line(MeaningLine(7), 5);
        for (const QString& category : categories)
            Line(category, 1);
    }
    if (!others.isEmpty()) {
        Line(WithNames(MeaningLine(m + 25), p1, Number(others.first(), 1, 2)), 8);
        for (const QString& other : others)
            Line(other.mid(4), 1);
    }
    QString lastHouse;
    for (const QString& house : houses) {
        if (house.left(2) != lastHouse) {
            lastHouse = house.left(2);
            Line(lastHouse == QStringLiteral("91") ? WithNames(MeaningLine(35), p2, 0)
                                                   : WithNames(MeaningLine(24), p1, lastHouse.toInt()),
                 8);
        }
        Line(house.mid(4), 1);
    }
    // 21 stays for codes no branch names. For 0 and 150 the points decide, and the order of tests
    // matters: 6 with 5 must be caught as a pair first, since 5 is also in IsHardBody and would
    // give 20. A hard body likewise outweighs a light one.
    int nature = 21;
    if (IsOneOf(code, {30, 60, 120}))
        nature = 18;
    else if (IsOneOf(code, {45, 90, 135, 180}))
        nature = 20;
    else if (code == 0 || code == 150) {
        const auto pair = [&](int a, int b) { return (p1 == a && p2 == b) || (p1 == b && p2 == a); };
        const auto light = [](int p) { return (p >= 13 && p <= 17) || p == 23 || p == 24; };
        if (pair(6, 5) || pair(4, 9))
            nature = 19;
        else if (IsHardBody(p1) || IsHardBody(p2))
            nature = 20;
        else if (light(p1) || light(p2))
            nature = 21;
        else
            nature = 18;
    }
    Line(MeaningLine(nature), 5);
    if (transit)
        Line(MeaningLine(22), 5);
}

// Writes title, technique, time span and the texts for house, code and point. The key holds the
// month at positions 11 to 16 and the linked houses, separated by commas, from 17 on.
void ForecastWriter::NatalArc(QString& caption, const QString& reportFolder, LegacyCodePage legacy)
{
    const int house = Number(Key_, 3, 2);
    const int code = Number(Key_, 5, 3);
    const int point = Number(Key_, 8, 2);
    const QChar letter = CharAt1(Key_, 10);
    Title(GetAspectHeader(Copy1(Key_, 3, 7), {QLatin1Char('e'), QChar(), QChar(), 0}, T_), caption);
    Line(Forecast(TechniqueNamesLine + 3 + std::max<qsizetype>(QStringLiteral("ec").indexOf(letter.toLower()), 0) + 1),
         5);

    // The span runs equally far either side of the key's month, a year for code 000 and half a
    // year otherwise: June with code 090 gives December to December.
    const int reach = Copy1(Key_, 5, 3) == QStringLiteral("000") ? 12 : 6;
    const Timestamp month = Copy1(Key_, 11, 6) + QStringLiteral("01000000");
    const Timestamp from = AddToTimestamp(month, 0, -reach, 0, 0, 0, 0);
    const Timestamp to = AddToTimestamp(month, 0, reach, 0, 0, 0, 0);
    const auto monthText = [](const Timestamp& stamp) {
        return MainList123.value(Number(stamp, 5, 2)) + QLatin1Char(' ') + QString::number(Number(stamp, 1, 4));
    };
    Line(MeaningLine(27) + QLatin1Char(' ') + monthText(from) + QStringLiteral(" — ") + monthText(to), 6);

    // The houses the planet is linked with, each followed by a comma.
    QList<int> linked;
    for (const QString& field : CopyFrom1(Key_, 17).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int h = StrToIntDef(Trim(field), 0); h >= 1 && h <= 12)
            linked << h;
    // An upper-case letter sends lines for linked houses to their own list. Without it houseLines
    // stays empty and the texts all land in the general list.
    const bool strong = letter.isUpper();
    QStringList houseLines, general;
    // The natal-arc texts are always the shipped ones.
    const std::optional<ReportText> text = ReadReportText(reportFolder + QStringLiteral("EqArcs.txt"), legacy);
    if (text) {
        const QString key = ChooseNatalArcKey(*text, house, code, point);
        if (const std::optional<ReportSection> section = text->Section(key)) {
            for (const QString& body : section->Body) {
                const NatalArcLine line = ParseNatalArcLine(body);
                if (!line.AppliesTo(Woman() ? QLatin1Char('F') : QLatin1Char('M')) || line.Text.isEmpty())
                    continue;
                const bool forHouses = strong && std::any_of(line.Houses.begin(), line.Houses.end(),
                                                             [&](int h) { return linked.contains(h); });
                if (forHouses)
                    houseLines << QStringLiteral(" · ") + line.Text;
                else
                    general << line.Text;
            }
        }
    }
    if (houseLines.isEmpty() && general.isEmpty()) {
        Line(MeaningLine(33 - (strong ? 1 : 0)), 6);
        return;
    }
    Rule();
    if (strong) {
        Line(MeaningLine(28), 6);
        for (const QString& line : houseLines)
            Line(line, 2);
        if (!general.isEmpty())
            Line(MeaningLine(29), 10);
    } else {
        Line(MeaningLine(30), 6);
        Line(MeaningLine(31), 6);
    }
    for (const QString& line : general)
        Line(line, 2);
    // The note on starred lines is added when a printed line contains an asterisk.
    if ((houseLines + general).join(QString()).contains(QLatin1Char('*'))) {
        Rule(1);
        Line(MeaningLine(34), 10);
    }
}

// Reads house and point at positions 4 and 6. House 0 gets four general lines and ends there;
// other houses get the areas of life, sorted into starred and plain, and then the weight.
void ForecastWriter::Ingress()
{
    const int house = Number(Key_, 4, 2);
    const int point = Number(Key_, 6, 2);
    if (house == 0) {
        Page_.AddMeaningGap(4);
        for (int i = 10; i <= 13; ++i)
            Line(MeaningLine(i), 6);
        return;
    }
    int weight = point >= 0 && point <= 12 ? IngressWeights[point] : 0;
    if (point == 5)
        weight -= X_.MarsAdjust;
    if (point == 9)
        weight -= X_.NeptuneAdjust;
    QStringList starred, plain;
    // With ':' at position 23, the marks follow from 24, one position per kind. The skipped kind
    // keeps its position, so kind + 24 holds for the kinds after it. A starred kind is listed even
    // when it is no factor event; an unstarred one must be a factor.
    const bool marked = CharAt1(Key_, 23) == QLatin1Char(':');
    for (int kind = 0; kind < HighlightKindCount; ++kind) {
        if (kind == NoCategory)
            continue;
        const bool factor = IsFactorEvent(kind, house, point, 1, X_.Record);
        if (!factor && !marked)
            continue;
        if (CharAt1(Key_, kind + 24) == QLatin1Char('*'))
            starred << Category(kind);
        else if (factor)
            plain << Category(kind);
    }
    Page_.AddMeaningGap(4);
    const bool far = CharAt1(Key_, 3) >= QLatin1Char('3');
    // Three layouts: starred alone, plain alone, or both under separate headings. With neither,
    // the weight line follows directly.
    if (!starred.isEmpty() && plain.isEmpty()) {
        if (far) {
            Line(MeaningLine(1), 2);
            Line(MeaningLine(7), 6);
        } else {
            Line(MeaningLine(0) + QLatin1Char(' ') + MeaningLine(7), 2);
        }
        for (const QString& line : starred)
            Line(line, 1);
    } else if (starred.isEmpty() && !plain.isEmpty()) {
        Line(MeaningLine(far ? 3 : 2), 6);
        Line(MeaningLine(7), 6);
        for (const QString& line : plain)
            Line(line, 1);
    } else if (!starred.isEmpty()) {
        Line(MeaningLine(4), 6);
        Line(MeaningLine(5), 6);
        for (const QString& line : starred)
            Line(line, 2);
        Line(MeaningLine(6), 6);
        for (const QString& line : plain)
            Line(line, 2);
    }
    // Houses 6, 8 and 12 take off 25, and 5 is the floor: point 6 in house 8 gives 95 - 25 = 70,
    // shown as 70:30, while point 7 there falls to -15 and shows 5:95.
    const int share = std::max(weight - (IsOneOf(house, {6, 8, 12}) ? 25 : 0), 5);
    Line(QString(MeaningLine(8))
             .replace(QStringLiteral("QQQQ"), QString::number(share) + QLatin1Char(':') + QString::number(100 - share))
             .replace(QStringLiteral("PPPP"), T_.MeaningList49.value(point)),
         6);
    if (!starred.isEmpty())
        Line(MeaningLine(9), 6);
}

} // namespace

// The null checks refuse a key too short to have both letters.
bool IsForecastEventKey(const QString& Key)
{
    return QStringLiteral("fml").contains(CharAt1(Key, 1)) && !CharAt1(Key, 1).isNull() && !CharAt1(Key, 2).isNull() &&
           QStringLiteral("tpwaxze").contains(CharAt1(Key, 2));
}

// Expects a key IsForecastEventKey accepts, because a second letter other than 'e' goes to Event
// without a further test.
void WriteForecastEvent(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                        const QString& ReportFolder, LegacyCodePage Legacy, MeaningPage& Page, QString& Caption)
{
    ForecastWriter writer(Key, Context, Texts, Page);
    if (CharAt1(Key, 2) == QLatin1Char('e'))
        writer.NatalArc(Caption, ReportFolder, Legacy);
    else
        writer.Event(Caption);
}

void WriteForecastIngress(const QString& Key, const ForecastMeaningContext& Context, const MeaningTexts& Texts,
                          MeaningPage& Page)
{
    ForecastWriter(Key, Context, Texts, Page).Ingress();
}
