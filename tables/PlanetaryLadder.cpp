/*
 * Turns body longitudes into a ladder of gaps and writes two such ladders into a page template.
 * LadderFrom sorts the bodies by their arc from the reference and keeps the differences between
 * neighbours. FillLadderPage then replaces placeholders in a fixed order: headings and labels,
 * both ladders, the degree signs, and last the chart's own texts. The order matters because a
 * plain replace also searches what was inserted before it.
 */
#include "foundation/utils/Strings.h"
#include "tables/PlanetaryLadder.h"

#include "drawing/GlyphTables.h"
#include "foundation/HelpText.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {


struct Rung {
    ArcSeconds Arc;
    int Body;
    // Each body occurs once, so comparing the body after the arc leaves no two rungs equal, and
    // std::sort, which is not stable, still has a single possible result.
    bool operator<(const Rung& other) const { return std::pair(Arc, Body) < std::pair(other.Arc, other.Body); }
};

QString GlyphTag(const QString& folder, int body, int rung, int scaleIndex)
{
    return QStringLiteral("<img src=\"%1%2.bmp\" vspace=\"%3\">")
        .arg(folder, PointGlyphNames.at(body))
        .arg(LadderGlyphSpacing(rung, scaleIndex));
}

// Replaces the first occurrence of each placeholder, all found in the page
// before any is replaced, so that an inserted text is never searched again.
QString ReplaceFirstOccurrences(const QString& page, const std::vector<std::pair<QString, QString>>& replacements)
{
    // Holds pointers into the caller's vector, which must not change until the replacing is done.
    std::vector<std::pair<qsizetype, const std::pair<QString, QString>*>> found;
    for (const auto& replacement : replacements) {
        const qsizetype at = page.indexOf(replacement.first);
        if (at >= 0)
            found.emplace_back(at, &replacement);
    }
    // Works from the back of the page, so a replacement does not move the positions still to come:
    // with finds at 10 and 50, the one at 50 goes first and 10 stays right.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QString result = page;
    for (const auto& [at, replacement] : found)
        result.replace(at, replacement->first.size(), replacement->second);
    return result;
}

void ReplaceLadder(QString& page, const Ladder& ladder, QChar which, const LadderPageTexts& texts)
{
    // Gives P01 to P07 for the ladder '0' and P11 to P17 for '1'. Rungs and gaps have one digit,
    // so no placeholder is the beginning of another.
    for (int rung = 1; rung <= LadderBodyCount; ++rung)
        page.replace(QStringLiteral("P%1%2").arg(which).arg(rung),
                     GlyphTag(texts.GlyphFolder, ladder.at(rung - 1).Body, rung, texts.ScaleIndex));
    for (int gap = 1; gap <= LadderBodyCount + 1; ++gap)
        page.replace(QStringLiteral("Length%1%2").arg(which).arg(gap), GapLengthText(ladder.at(gap - 1).Length));
}

}

Ladder LadderFrom(const std::vector<double>& bodyLongitudes, double reference)
{
    const ArcSeconds origin = DegToArcSec(reference);
    std::array<Rung, LadderBodyCount> rungs{};
    // The difference can be negative: a body at 10° counted from 350° gives -340°, which has to
    // become 20° for the sorting to hold. The at() call throws when the vector has fewer than
    // eight entries.
    for (int body = 1; body <= LadderBodyCount; ++body)
        rungs.at(body - 1) = {NormArcSec(static_cast<long long>(DegToArcSec(bodyLongitudes.at(body))) - origin), body};
    std::sort(rungs.begin(), rungs.end());
    Ladder ladder{};
    // Starting from 0 measures the first gap from the reference itself: arcs of 20° and 50° give
    // gaps of 20° and 30°.
    ArcSeconds previous = 0;
    for (int i = 0; i < LadderBodyCount; ++i) {
        ladder.at(i) = {rungs.at(i).Body, rungs.at(i).Arc - previous};
        previous = rungs.at(i).Arc;
    }
    // The remainder closes the circle, so the eight gaps add up to 360°.
    ladder.at(LadderBodyCount) = {LadderCircleEnd, ArcSecondsPerCircle - previous};
    return ladder;
}

QString GapLengthText(ArcSeconds length)
{
    // 45296 gives 12°, 34' and 56". The mark %2 stands twice in the pattern, and one arg fills
    // both with the narrow space.
    return QStringLiteral("%1°%2%3'%2%4\"")
        .arg(length / 3600)
        .arg(NarrowSpace)
        .arg(length / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(length % 60, 2, 10, QLatin1Char('0'));
}

int LadderGlyphSpacing(int rung, int scaleIndex)
{
    // At scale 0, rung 4 gets 5 and rungs 1 and 7 get 2; at scale 3 those outer rungs would come
    // to -1 and are held at 0.
    return std::max(0, 5 - std::abs(4 - rung) - scaleIndex);
}

QString FillLadderPage(const QString& page, const Ladder& fromAries, const Ladder& fromAscendant,
                       const LadderPageTexts& texts)
{
    QString filled = ReplaceFirstOccurrences(page, {
        {QStringLiteral("SCALE"), QString::number(texts.ScaleIndex + 13)},
        {QStringLiteral("FromAries"), EscapeHtml(texts.FromAries)},
        {QStringLiteral("FromAscendant"), EscapeHtml(texts.FromAscendant)},
    });
    filled.replace(QStringLiteral("Area"), EscapeHtml(texts.Area));
    filled.replace(QStringLiteral("P."), EscapeHtml(texts.PointAbbrev));
    filled.replace(QStringLiteral("LengthStr"), EscapeHtml(texts.Length));
    filled.replace(QStringLiteral("height=\"26\""), QStringLiteral("height=\"%1\"").arg(2 * texts.ScaleIndex + 26));
    ReplaceLadder(filled, fromAries, QLatin1Char('0'), texts);
    ReplaceLadder(filled, fromAscendant, QLatin1Char('1'), texts);
    // Has to follow the ladders, whose gap texts bring in degree signs. Those in the chart texts
    // inserted below are left as they are.
    filled.replace(QStringLiteral("°"), QStringLiteral("<font face=\"arial\">&deg;</font>"));
    const QString name = EscapeHtml(texts.ChartName);
    QString legend;
    // PointGlyphNames is indexed by body from 1, the legend's names from 0.
    for (int body = 1; body <= LadderBodyCount; ++body)
        legend += QStringLiteral("<span class=\"key\"><img src=\"%1%2.bmp\"> %3</span>")
                      .arg(texts.GlyphFolder, PointGlyphNames.at(body), EscapeHtml(texts.BodyNames.value(body - 1)));
    return ReplaceFirstOccurrences(filled, {
        {QStringLiteral("PlanetaryLadder"), EscapeHtml(texts.Caption) + QStringLiteral(" · ") + name},
        {QStringLiteral("UserName"), name},
        {QStringLiteral("ChartMoment"), EscapeHtml(texts.Moment)},
        {QStringLiteral("ChartPlace"), EscapeHtml(texts.Place)},
        {QStringLiteral("LadderLegend"), legend},
    });
}
