#include "drawing/WheelGeometry.h"

#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <algorithm>
#include <cmath>

namespace {

int TruncProduct(double r, double trig)
{
    return static_cast<int>(std::trunc(r * trig));
}

} // namespace

QPoint WheelGeometry::P(double L, double r) const
{
    return QPoint(W - d * TruncProduct(r, CosDeg(L - A)), W + TruncProduct(r, SinDeg(L - A)));
}

double WheelGeometry::ArcAngle(double L) const
{
    return d > 0 ? 180.0 + (L - A) : -(L - A);
}

double WheelGeometry::ArcSweep(double L1, double L2) const
{
    return d > 0 ? L2 - L1 : L1 - L2;
}

WheelGeometry MakeWheelGeometry(int V, int SymbolLevels, double Ascendant, int ChartPositionIndex)
{
    WheelGeometry g;
    g.V = V;
    g.W = V / 2;
    g.R3 = static_cast<int>(std::trunc(g.W - 0.06 * V));
    g.R2 = static_cast<int>(std::trunc(g.W - 0.105 * V));
    g.R1 = static_cast<int>(std::trunc(g.W - 0.18 * V)) - 12 * (SymbolLevels - 1);
    g.A = ChartPositionIndex <= 1 ? Ascendant : 0.0;
    g.d = ChartPositionIndex == 0 || ChartPositionIndex == 2 ? -1 : 1;
    return g;
}

QString SpreadGlyph::Entry() const
{
    return IntToStrZero(Code, 2) + QString::number(Level) + QString::number(Angle, 'g', 15);
}

namespace {

// Each glyph after the first goes one ring further out while it stands
// closer than Gap to the one before, and from index SymbolLevels on at least
// Gap after the glyph on the same ring, so no two glyphs of a stellium meet.
void SpreadPass(std::vector<SpreadGlyph>& glyphs, double gap, int symbolLevels)
{
    for (size_t i = 1; i < glyphs.size(); ++i) {
        glyphs[i].Level = glyphs[i].Angle < glyphs[i - 1].Angle + gap
                              ? (glyphs[i - 1].Level + 1) % symbolLevels
                              : 0;
        if (i >= static_cast<size_t>(symbolLevels))
            glyphs[i].Angle = std::max(glyphs[i].Angle, glyphs[i - symbolLevels].Angle + gap);
    }
}

// Only a cluster that reaches across 0 degrees needs to start again after it:
// the last glyph was pushed past 360, or the first stands less than Gap after
// the last going on through 0 degrees.
bool NeedsWrap(const std::vector<SpreadGlyph>& glyphs, double gap)
{
    if (glyphs.size() < 2)
        return !glyphs.empty() && glyphs.back().Angle >= 360.0;
    const double last = glyphs.back().Angle;
    return last >= 360.0 || Norm360(glyphs.front().Angle - last) < gap;
}

} // namespace

std::vector<SpreadGlyph> SpreadWheelGlyphs(const QString& PointList, int Extra, int SymbolLevels)
{
    QStringList entries = SplitText(QStringLiteral("$"), PointList);
    entries.removeAll(QString());
    entries.sort();
    std::vector<SpreadGlyph> glyphs;
    for (const QString& entry : entries) {
        SpreadGlyph glyph;
        bool ok = false;
        glyph.Angle = Copy1(entry, 1, 6).toDouble(&ok);
        if (!ok)
            glyph.Angle = 0;
        glyph.Code = StrToIntChecked(Copy1(entry, 7, 2));
        glyphs.push_back(glyph);
    }
    const int levels = std::clamp(SymbolLevels, 1, 3);
    const double gap = levels + 3 + Extra;
    SpreadPass(glyphs, gap, levels);
    if (NeedsWrap(glyphs, gap)) {
        for (SpreadGlyph& glyph : glyphs)
            glyph.Level = 0;
        glyphs.front().Angle = Norm360(glyphs.back().Angle + gap);
        const double start = glyphs.front().Angle;
        for (size_t i = 0; i < glyphs.size(); ++i)
            glyphs[i].Angle = std::max(glyphs[i].Angle, start + 0.0001 * i);
        SpreadPass(glyphs, gap, levels);
    }
    return glyphs;
}

QStringList SpreadEntries(const std::vector<SpreadGlyph>& glyphs)
{
    QStringList result;
    for (const SpreadGlyph& glyph : glyphs)
        result << glyph.Entry();
    return result;
}
