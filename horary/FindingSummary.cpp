/*
 * Builds the HTML summary of a horary question about a lost thing from an already computed chart.
 * FindingSummaryHtml works through the sections in reading order, and a Summary object formats
 * positions and aspects and appends each paragraph to one growing string. Labels come from a
 * numbered text list, so the index arithmetic must stay in step with that list. The chart is only
 * read; a missing point or aspect shows the none text instead of stopping the summary.
 */
#include "horary/FindingSummary.h"

#include "foundation/HelpText.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "horary/HoraryQuestion.h"

#include <algorithm>
#include <cmath>

namespace {

// U+202F is the narrow no-break space: it sets parts close together without allowing a line break
// there.
const QString Narrow(QChar(0x202F));
const QString Sep = QStringLiteral(" ") + Narrow;

// Holds references to the chart, rulers, flags and texts, which must outlive it. Heading, Line,
// Gap and HouseRows append to Html; the other methods return text or a test result and leave it
// alone.
class Summary {
public:
    Summary(const ChartState& chart, const SignTable& rulers, const QString& pointFlags, const FindingTexts& texts)
        : C(chart), Rulers(rulers), PointFlags(pointFlags), T(texts)
    {
    }

    QString Text(int i) const { return T.Summary.value(i); }
    QString NoneHtml() const
    {
        return QStringLiteral("<span style=\"color:#878787\">") + EscapeHtml(T.None) + QStringLiteral("</span>");
    }
    void Heading(const QString& text, int gap)
    {
        Html += QStringLiteral("<p style=\"margin:%1px 0 0 0\"><span style=\"color:#670067;background:#ffffbb\">")
                    .arg(gap * 2) +
                EscapeHtml(text) + QStringLiteral("</span></p>");
    }
    // Label, then the value in its colour (or the none value when empty).
    void Line(const QString& label, const QString& value, int gap = 3, const QString& colour = QString())
    {
        // Only an empty value brings up the none text. Callers that want a label by itself pass a
        // single space.
        QString shown;
        if (value.isEmpty())
            shown = NoneHtml();
        else if (colour.isEmpty())
            shown = EscapeHtml(value);
        else
            shown = QStringLiteral("<span style=\"color:%1\">").arg(colour) + EscapeHtml(value) +
                    QStringLiteral("</span>");
        Html += QStringLiteral("<p style=\"margin:%1px 0 0 0\">").arg(gap * 2) + EscapeHtml(label) + shown +
                QStringLiteral("</p>");
    }
    void Gap(int gap) { Html += QStringLiteral("<p style=\"margin:%1px 0 0 0\"></p>").arg(gap * 2); }

    bool HasPosition(PointCode p) const
    {
        // A negative longitude marks a point without a position. Point 0 is refused as well, so it
        // can stand for "no point".
        return p >= 1 && p < static_cast<int>(C.PointLongitudes.size()) && C.PointLongitudes[p] >= 0;
    }
    QString Name(PointCode p) const
    {
        // Numbers above 50 are house cusps: 51 is the first, 62 the twelfth.
        return p > 50 ? T.CuspNames.value(p - 50) : T.PointNames.value(p);
    }
    QString SignPosition(double longitude) const
    {
        return FormatSignPosition(FormatLongitude({}, longitude)).replace(QStringLiteral("' "), QStringLiteral("'") + Narrow);
    }
    QString Placement(PointCode p) const;
    QString AspectsBetween(PointCode a, PointCode b, const QString& suffix) const;
    QString Colour(int angle) const { return T.AspectColour ? T.AspectColour(angle) : QString(); }
    void HouseRows(int house, const QString& significatorName, PointCode significator, const QString& points,
                   bool thirdPerson, int gap);

    const ChartState& C;
    const SignTable& Rulers;
    const QString& PointFlags;
    const FindingTexts& T;
    QString Html;
};

QString Summary::Placement(PointCode p) const
{
    // A point without a position has no house to read a cusp from.
    if (!HasPosition(p))
        return QString();
    QString text = SignPosition(C.PointLongitudes[p]);
    // A cusp gets its position alone; motion, house and rulership apply to the other points.
    if (p >= 51)
        return text;
    // The letters start at index 0 and the points at 1. A point beyond the letters counts as 'D',
    // which adds no text.
    const QChar motion = p - 1 < C.MotionLetters.size() ? C.MotionLetters.at(p - 1) : QLatin1Char('D');
    if (motion != QLatin1Char('D'))
        text += Narrow + Narrow + MotionText(motion);
    // Start of the point's sign: 134.5 gives 120. If that and the start of the next sign fall in
    // the same house, no cusp lies between them and text 54 is shown instead of the square.
    const double start = std::floor(C.BodyLongitudes.at(p) / 30.0) * 30.0;
    if (GetHouse(C.HouseCusps, 0, start) == GetHouse(C.HouseCusps, 0, Norm360(start + 30.0)))
        text += QStringLiteral(" ") + Narrow + Text(54) + QStringLiteral(" ") + Narrow;
    else
        text += QStringLiteral(" ▫ ");
    const int house = p < static_cast<int>(C.BodyHouses.size()) ? C.BodyHouses[p] : 0;
    text += QString::number(house) + Narrow;
    QStringList ruled;
    // Lists the houses whose cusp sign this point rules. A cusp at 95 degrees gives index 3 in the
    // ruler table; the remainder by 12 keeps the index inside the table.
    for (int h = 1; h <= 12; ++h)
        if (Rulers.at(static_cast<int>(Norm360(C.HouseCusps[h]) / 30.0) % 12) == p)
            ruled << QString::number(h);
    if (!ruled.isEmpty())
        text += QStringLiteral(" · ") + ruled.join(QStringLiteral(", "));
    return text;
}

QString Summary::AspectsBetween(PointCode a, PointCode b, const QString& suffix) const
{
    // Lowered so that the lower-case suffix matches either case.
    const QString lowered = C.AspectText.toLower();
    QString result;
    for (int angle : {0, 60, 90, 120, 180}) {
        // Point, angle and point in fixed widths: points 2 and 4 at 120 with suffix "a" look for
        // "$0212004a". The order of the points counts, and an empty suffix accepts any ending.
        const QString key = QLatin1Char('$') + IntToStrZero(a, 2) + IntToStrZero(angle, 3) + IntToStrZero(b, 2) + suffix;
        // The search runs on after a match, so the largest matching angle is kept. The result
        // starts with the angle in three digits, which callers cut off for the colour before
        // showing the rest.
        if (lowered.contains(key))
            result = IntToStrZero(angle, 3) + Name(a) + Narrow + QStringLiteral("·") + QString::number(angle) +
                     QStringLiteral("·") + Narrow + Name(b);
    }
    return result;
}

void Summary::HouseRows(int house, const QString& significatorName, PointCode significator, const QString& points,
                        bool thirdPerson, int gap)
{
    Line(Text(1 + (thirdPerson ? 1 : 0)) + Sep, QString::number(house), gap);
    Line(Text(3) + Sep, SignPosition(C.HouseCusps.at(house)));
    const QString placement = Placement(significator);
    // The name is joined to a placement that exists; otherwise the value stays empty and Line
    // shows the none text.
    Line(Text(4) + Sep, placement.isEmpty() ? QString() : significatorName + QStringLiteral(", ") + Narrow + placement);
    Line(Text(5) + Sep, points.mid(1).trimmed());
}

} // namespace

// The place where a lost thing lies is the fourth house counted from the thing's own house (the
// owner's second): four houses on from the owner, the fifth for the querent.
int FindingPlaceHouse(int querentHouse) { return DerivativeHouse(querentHouse, 5); }

QString FindingSummaryHtml(const ChartState& Chart, const SignTable& Rulers, const QString& PointFlags,
                           const FindingQuestion& Q, const FindingTexts& Texts)
{
    Summary s(Chart, Rulers, PointFlags, Texts);
    const PointCode S = Q.Quesited, Qs = Q.Querent;
    // The ruler of the sign holding point 20: at 200 degrees that is table index 6. Without a
    // position it is 0, for which Placement returns nothing.
    const PointCode F = s.HasPosition(20) ? Rulers.at(static_cast<int>(Chart.BodyLongitudes.at(20) / 30.0) % 12) : 0;
    // The order is tied to the texts: entry i is labelled by text 32 + i in the aspect sections
    // and 39 + i in the reception and translation sections.
    const std::vector<PointCode> sigs = {S, 2, 20, F, 4, Qs};
    // Houses outside 1-12 are pulled to the nearest end, since they index the cusps below.
    const int quesitedHouse = std::clamp(Q.QuesitedHouse, 1, 12);
    const int querentHouse = std::clamp(Q.QuerentHouse, 1, 12);

    s.Heading(s.Text(0) + Sep, 1);
    s.HouseRows(quesitedHouse, Q.QuesitedName, S, Q.QuesitedPoints, Q.ThirdPerson, 3);

    // Where the thing's significator stands in its house and sign.
    if (s.HasPosition(S) && Chart.BodyHouses.at(S) >= 1 && Chart.BodyHouses.at(S) <= 12) {
        const int h = Chart.BodyHouses.at(S);
        // A negative speed moves the choice from texts 6-9 to their counterparts 10-13.
        const int r = Chart.LongitudeSpeeds.at(S) < 0 ? 4 : 0;
        const double lon = Chart.BodyLongitudes.at(S);
        // Text 50 is a list split at '@'. The house number is the index, so the piece before the
        // first '@' is not used for any house.
        const QString ordinal = s.Text(50).split(QLatin1Char('@')).value(h);
        const QString sign = Texts.SignNames.value(static_cast<int>(lon / 30.0) + 1);
        if (AngleDistance(lon - Chart.HouseCusps[h]) < 1)
            s.Line(QString(s.Text(6 + r)).replace(QStringLiteral("HHH"), ordinal), QStringLiteral(" "));
        // Measures to the following cusp, wrapping after house 12. In a very narrow house this
        // line and the one above can both appear.
        if (AngleDistance(Chart.HouseCusps[WrapTwelve(h + 1)] - lon) < 1)
            s.Line(QString(s.Text(7 + r)).replace(QStringLiteral("HHH"), ordinal), QStringLiteral(" "));
        // Whole degree within the sign: 149.5 gives 29, the last degree, and 120.4 gives 0, the
        // first.
        const int degree = static_cast<int>(lon) % 30;
        if (degree == 0)
            s.Line(QString(s.Text(8 + r)).replace(QStringLiteral("SSS"), sign), QStringLiteral(" "));
        else if (degree == 29)
            s.Line(QString(s.Text(9 + r)).replace(QStringLiteral("SSS"), sign), QStringLiteral(" "));
    }

    // Aspects within two degrees to the thing's significator.
    {
        QString lines;
        bool any = false;
        // The label depends on whether any row follows, but Line writes straight into Html. The
        // text so far is set aside, the rows are collected alone, and the text is put back before
        // the label is added.
        const QString before = s.Html;
        s.Html.clear();
        if (s.HasPosition(S)) {
            for (PointCode p = 1; p <= 10; ++p) {
                if (p == S || !s.HasPosition(p))
                    continue;
                // 240, 270 and 300 are the 120, 90 and 60 degree aspects on the other side; 0 and
                // 180 need no mirror.
                for (int a : {0, 60, 90, 120, 180, 240, 270, 300}) {
                    // A point at 10 and the significator at 251 match at 240, one degree from
                    // exact.
                    if (AngleDistance(a + Chart.BodyLongitudes[p] - Chart.BodyLongitudes[S]) >= 2)
                        continue;
                    // Folds a mirrored angle back for display and colour: 240 is shown as 120.
                    const int angle = static_cast<int>(std::lround(AngleDistance(a)));
                    s.Line(QStringLiteral("     "),
                           s.Name(S) + Narrow + QStringLiteral("·") + QString::number(angle) + QStringLiteral("·") +
                               Narrow + s.Name(p),
                           2, s.Colour(angle));
                    any = true;
                }
            }
        }
        lines = s.Html;
        s.Html = before;
        if (any) {
            s.Line(s.Text(14), QStringLiteral(" "));
            s.Html += lines;
        } else {
            s.Line(s.Text(14) + Sep, QString());
        }
    }

    s.Heading(s.Text(15) + QStringLiteral(" "), 8);
    s.HouseRows(querentHouse, Q.QuerentName, Qs, Q.QuerentPoints, Q.ThirdPerson, 4);

    s.Heading(s.Text(16) + QStringLiteral(" "), 8);
    s.Line(s.Text(17) + Sep, s.Placement(2));
    s.Line(s.Text(18) + Sep, s.Placement(20));
    const QString fortuneRuler = s.Placement(F);
    s.Line(s.Text(19) + Sep, fortuneRuler.isEmpty() ? QString() : s.Name(F) + QStringLiteral(", ") + Narrow + fortuneRuler);
    s.Line(s.Text(20) + Sep, s.Placement(4));

    // The Moon.
    s.Heading(s.Text(21) + QStringLiteral(" "), 8);
    if (s.HasPosition(2)) {
        // The sign index modulo 3 picks texts 22-24, the same for every third sign: 200 degrees is
        // index 6 and gives text 22.
        s.Line(s.Text(22 + static_cast<int>(Chart.BodyLongitudes[2] / 30.0) % 3), QStringLiteral(" "));
        const int moonHouse = Chart.BodyHouses.at(2);
        // Houses 1, 4, 7 and 10 give text 25, the houses after them 26 and 27. House 0 gets no
        // line.
        if (moonHouse >= 1)
            s.Line(s.Text(25 + (moonHouse - 1) % 3), QStringLiteral(" "));
    }
    // An entry holds 14 characters of time, two digits of point and three of angle. An empty entry
    // reads as point 0 and shows the none text.
    const PointCode last = Chart.MoonLastAspect.mid(14, 2).toInt();
    const QString lastPlacement = last > 0 ? s.Placement(last) : QString();
    s.Line(s.Text(28) + Sep, lastPlacement.isEmpty() ? QString() : s.Name(last) + QStringLiteral(", ") + Narrow + lastPlacement);
    // Formats an entry as an aspect of point 2 and hands back the angle, which the caller needs
    // for the colour.
    const auto moonAspect = [&](const QString& entry, int* angleOut) {
        const PointCode point = entry.mid(14, 2).toInt();
        const int angle = entry.mid(16, 3).toInt();
        if (angleOut != nullptr)
            *angleOut = angle;
        return s.Name(2) + Narrow + QStringLiteral("·") + QString::number(angle) + QStringLiteral("·") + Narrow +
               s.Name(point);
    };
    QStringList entries = Chart.MoonSignAspects;
    // Each entry begins with its time, so sorting the text puts the copy in time order.
    entries.sort();
    // Stays -1 when no entry is past, which makes the first entry the next one. An aspect exactly
    // at the chart's moment counts as past.
    int lastPast = -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].left(14) <= Chart.ChartUtcStamp)
            lastPast = i;
    {
        // Past the end value() gives an empty text, which the length test sends to the none line.
        const QString next = entries.value(lastPast + 1);
        if (next.size() >= 15) {
            int angle = 0;
            QString value = moonAspect(next, &angle);
            // Points 11 and 12 lie opposite each other, so an aspect to one implies the supplement
            // to the other: 60 to point 11 is also 120 to point 12.
            if (next.mid(14, 2).toInt() == 11)
                value += QStringLiteral(", ") + s.Name(2) + Narrow + QStringLiteral("·") + QString::number(180 - angle) +
                         QStringLiteral("·") + Narrow + s.Name(12);
            s.Line(s.Text(29) + Sep, value, 3, s.Colour(angle));
        } else {
            s.Line(s.Text(29) + Sep, QString());
        }
    }
    {
        // Takes the last entry but one in time order; with fewer than two entries there is none.
        const QString lastInSign = entries.size() >= 2 ? entries.value(entries.size() - 2) : QString();
        if (lastInSign.size() >= 15) {
            int angle = 0;
            QString value = moonAspect(lastInSign, &angle);
            // The mirrored aspect to point 11 is put in front, but the colour still follows the
            // entry's own angle to point 12.
            if (lastInSign.mid(14, 2).toInt() == 12)
                value = s.Name(2) + Narrow + QStringLiteral("·") + QString::number(180 - angle) + QStringLiteral("·") +
                        Narrow + s.Name(11) + QStringLiteral(", ") + Narrow + value;
            s.Line(s.Text(30) + Sep, value, 3, s.Colour(angle));
        } else {
            s.Line(s.Text(30) + Sep, QString());
        }
    }

    // The nodes.
    s.Heading(s.Text(31) + QStringLiteral(" "), 8);
    for (int i = 0; i < 5; ++i) {
        // Point 12 is looked up only after point 11 matched, and the angle to point 11 colours the
        // whole line.
        const QString r = s.AspectsBetween(sigs[i], 11, QString());
        if (r.isEmpty()) {
            s.Line(s.Text(32 + i) + Sep, QString());
            continue;
        }
        QString value = r.mid(3);
        const QString south = s.AspectsBetween(sigs[i], 12, QString());
        if (!south.isEmpty())
            value += QStringLiteral(", ") + Narrow + south.mid(3);
        s.Line(s.Text(32 + i) + Sep, value, 3, s.Colour(r.left(3).toInt()));
    }

    // Applying aspects to the owner's significator.
    s.Heading(s.Text(37) + QStringLiteral(" (") + Texts.PointNameForms.value(Qs) + QStringLiteral(") "), 8);
    for (int i = 0; i < 5; ++i) {
        // The suffix limits the match to applying aspects, with the significator as first point
        // and the owner's as second.
        const QString r = s.AspectsBetween(sigs[i], Qs, QStringLiteral("a"));
        s.Line(s.Text(32 + i) + Sep, r.mid(3), 3, r.isEmpty() ? QString() : s.Colour(r.left(3).toInt()));
    }

    // Receptions with the owner's significator.
    s.Heading(s.Text(38) + QStringLiteral(" "), 8);
    bool found = false;
    const QString lowered = Chart.AspectText.toLower();
    // Index 2, point 20, is left out of the receptions.
    for (int j : {0, 1, 3, 4}) {
        const PointCode p = sigs[j];
        // A reception is stored like an aspect with 501 in the place of the angle, the owner's
        // significator first.
        if (!lowered.contains(QLatin1Char('$') + IntToStrZero(Qs, 2) + QStringLiteral("501") + IntToStrZero(p, 2)))
            continue;
        found = true;
        s.Line(QString(), s.Name(p) + QStringLiteral("·") + s.Name(Qs), 3, QStringLiteral("#0000ff"));
        s.Line(s.Name(p) + s.Text(39 + j) + Sep, s.Placement(p), 2);
        s.Line(s.Name(Qs) + s.Text(44) + Sep, s.Placement(Qs), 2);
        s.Gap(4);
    }
    if (!found)
        s.Line(QStringLiteral(" - "), QString());

    // Translations of light to the owner's significator.
    s.Heading(s.Text(46) + QStringLiteral(" "), 8);
    found = false;
    // Candidates for carrying the light are points 1-12 and point 20.
    std::vector<PointCode> carriers;
    for (PointCode m = 1; m <= 12; ++m)
        carriers.push_back(m);
    carriers.push_back(20);
    for (int i = 0; i < 5; ++i) {
        for (PointCode m : carriers) {
            const QString r1 = s.AspectsBetween(m, sigs[i], QStringLiteral("a"));
            const QString r2 = s.AspectsBetween(m, Qs, QStringLiteral("a"));
            // The carrier must apply to both significators. When the two are the same point, one
            // aspect would pass for both halves, so that pair is skipped.
            if (r1.isEmpty() || r2.isEmpty() || sigs[i] == Qs)
                continue;
            found = true;
            // Written directly because Line has one colour per value and the two aspects may
            // differ; the text must therefore be escaped here.
            s.Html += QStringLiteral("<p style=\"margin:6px 0 0 0\"><span style=\"color:%1\">").arg(s.Colour(r1.left(3).toInt())) +
                      EscapeHtml(r1.mid(3)) + QStringLiteral("</span>  &amp;  <span style=\"color:%1\">").arg(s.Colour(r2.left(3).toInt())) +
                      EscapeHtml(r2.mid(3)) + QStringLiteral("</span></p>");
            s.Line(s.Name(sigs[i]) + s.Text(39 + i) + Sep, s.Placement(sigs[i]), 2);
            s.Line(s.Name(Qs) + s.Text(44) + Sep, s.Placement(Qs), 2);
            s.Line(s.Name(m) + s.Text(45) + Sep, s.Placement(m), 2);
            s.Gap(4);
        }
    }
    if (!found)
        s.Line(QStringLiteral(" - "), QString());

    // The place of the thing.
    const int k = FindingPlaceHouse(querentHouse);
    // Text 49 is split at '@' and indexed by house number, like text 50 above.
    s.Heading(QString(s.Text(47 + (Q.ThirdPerson ? 1 : 0))).replace(QStringLiteral("HHH"), s.Text(49).split(QLatin1Char('@')).value(k)) +
                  QStringLiteral(" "),
              8);
    s.Line(s.Text(51) + Sep, s.SignPosition(Chart.HouseCusps.at(k)));
    // The ruler of the sign on that house's cusp, found as in Placement.
    const PointCode ruler = Rulers.at(static_cast<int>(Norm360(Chart.HouseCusps.at(k)) / 30.0) % 12);
    const QString rulerPlacement = s.Placement(ruler);
    s.Line(s.Text(52) + Sep, rulerPlacement.isEmpty() ? QString() : s.Name(ruler) + QStringLiteral(", ") + Narrow + rulerPlacement);
    s.Line(s.Text(5) + Sep, PointsInHouseText(Chart, PointFlags, Texts.PointNames, k).mid(1).trimmed());

    // Adds a closing note when the first cusp stands in the first three degrees of a sign: 92.9
    // does, 93 does not.
    if (static_cast<int>(Chart.HouseCusps[1]) % 30 < 3) {
        s.Line(QString(48, QLatin1Char('_')), QStringLiteral(" "), 0);
        s.Line(s.Text(53), QStringLiteral(" "), 8);
    }
    return s.Html;
}
