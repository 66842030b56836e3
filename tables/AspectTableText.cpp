/*
 * Turns the aspect list, whose items are fixed-column strings, into the rows, texts and colours of
 * the table. ParseAspectItem splits an item, TableAdmitsAspect filters it by its fields, and
 * AspectRowEntries uses both to collect one row; the caller measures the texts and LayOutRow wraps
 * them. The filter boxes, the filter and the settings line share one order of nine flags, so a
 * change of order must reach all the functions that convert between them. Nothing here keeps state
 * between calls.
 */
#include "tables/AspectTableText.h"

#include "calculation/ChartKinds.h"
#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "drawing/GlyphTables.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <cmath>

namespace {


// G and J have a technique name too but do not count as moving here, so their rows are not greyed.
bool IsMovingKind(QChar kind) { return IsKindIn(kind, QStringLiteral("TPWAXZ")); }

bool IsReception(int aspect) { return aspect > 500 && aspect < 600; }

// An aspect to an antiscion is stored as its angle plus 200: 290 is a 90 to an antiscion.
bool IsAntiscion(int aspect) { return aspect > 199 && aspect < 400; }

// Table numbering: cusps 51-62 are rows 26-37.
int TablePoint(int code) { return code > 50 ? code - 25 : code; }

QString AngleWord(int angle)
{
    switch (angle) {
    // The list holds whole degrees, so the multiples of a seventh of the circle get their decimals
    // back here: 360 / 7 = 51.43.
    case 51: return QStringLiteral("51.43") + NarrowSpace + QStringLiteral("·");
    case 102: return QStringLiteral("102.86") + NarrowSpace + QStringLiteral("·");
    case 154: return QStringLiteral("154.29") + NarrowSpace + QStringLiteral("·");
    case 777: return QStringLiteral("ll ");
    case 888: return QStringLiteral("-ll- ");
    default: break;
    }
    // Code 501 picks the first word of the list; a code beyond its end gives an empty word.
    if (IsReception(angle))
        return MainList172.value(angle - 501) + NarrowSpace + QLatin1Char('-');
    return QString::number(angle) + NarrowSpace + QStringLiteral("·");
}

// The letter's case carries the exactness: a capital is a partile aspect and gains the third mark.
// A letter other than these four adds nothing, not even the space.
QString OrbMarks(QChar letter)
{
    const auto mark = [](int position) { return QString(CharAt1(ForecastMarkLetters, position)); };
    if (letter == QLatin1Char('A'))
        return NarrowSpace + mark(1) + mark(3);
    if (letter == QLatin1Char('S'))
        return NarrowSpace + mark(2) + mark(3);
    if (letter == QLatin1Char('a'))
        return NarrowSpace + mark(1);
    if (letter == QLatin1Char('s'))
        return NarrowSpace + mark(2);
    return QString();
}

} // namespace

AspectItemFields ParseAspectItem(const QString& item)
{
    // Columns count from 1. "0109004A 7200" gives points 1 and 4, aspect 90, letter A and 7200 arc
    // seconds, which is 2 degrees. Column 9 is skipped, and a blank orb counts as 0.
    AspectItemFields f;
    f.Point1 = StrToIntChecked(Copy1(item, 1, 2));
    f.Aspect = StrToIntChecked(Copy1(item, 3, 3));
    f.Point2 = StrToIntChecked(Copy1(item, 6, 2));
    f.Letter = CharAt1(item, 8);
    const QString orb = Trim(CopyFrom1(item, 10));
    f.OrbSeconds = orb.isEmpty() ? 0 : StrToIntChecked(orb);
    return f;
}

AspectBoxes BoxesForKind(const QStringList& AspectDisplaySettings, QChar Kind)
{
    const AspectDisplayFilter f = AspectFilterForKind(AspectDisplaySettings, Kind);
    AspectBoxes boxes;
    boxes.Checked = {f.Major, f.Minor, f.Parallels, f.Cusps, f.Antiscia, f.Receptions,
                     f.Applying, f.Separating, f.PartileOnly};
    boxes.Enabled.fill(true);
    // Disabling a box leaves its Checked value as the settings have it, so the stored choice is
    // not lost for the kind.
    boxes.Enabled[2] = !IsKindIn(Kind, QStringLiteral("AXZ"));
    boxes.Enabled[4] = !IsMovingKind(Kind);
    boxes.Enabled[5] = boxes.Enabled[4];
    return boxes;
}

AspectDisplayFilter FilterOfBoxes(const AspectBoxStates& Checked)
{
    AspectDisplayFilter f;
    f.Major = Checked[0];
    f.Minor = Checked[1];
    f.Parallels = Checked[2];
    f.Cusps = Checked[3];
    f.Antiscia = Checked[4];
    f.Receptions = Checked[5];
    f.Applying = Checked[6];
    f.Separating = Checked[7];
    f.PartileOnly = Checked[8];
    return f;
}

QString KindLineOfBoxes(QChar Kind, const AspectBoxStates& Checked)
{
    QString line(Kind);
    for (const bool checked : Checked)
        line += BoolToChar(checked);
    return line;
}

QStringList WithKindLine(QStringList AspectDisplaySettings, QChar Kind, const QString& Line)
{
    // A letter not found gives -1, which CheckedAt refuses, so no other kind's line is
    // overwritten.
    const int index = static_cast<int>(ChartKindLetters.indexOf(Kind));
    CheckedAt(AspectDisplaySettings, index) = Line;
    return AspectDisplaySettings;
}

bool TableAdmitsAspect(const AspectDisplayFilter& Filter, const AspectItemFields& Item)
{
    if (!GridAdmitsAspect(Filter, Item.Point1, Item.Aspect, Item.Point2))
        return false;
    // Receptions leave here because the applying, separating and partile tests below do not
    // concern them.
    if (Item.Aspect >= 500 && Item.Aspect <= 700)
        return true;
    const QChar letter = Item.Letter;
    if (letter.toLower() == QLatin1Char('a') && !Filter.Applying)
        return false;
    if (letter.toLower() == QLatin1Char('s') && !Filter.Separating)
        return false;
    // Only a lower-case letter is rejected, so an item whose letter has no case passes the partile
    // filter.
    return !(Filter.PartileOnly && letter.isLower());
}

bool IsAspectRowGreyed(QChar Kind, int Row)
{
    if (!IsMovingKind(Kind))
        return false;
    // Row 22 is grey for all the moving kinds. A, X and Z keep rows 23 to 37 live, while T, P and
    // W grey them as well.
    const bool unmovedPoint = Row == 11 || (Row >= 13 && Row <= 16) || Row == 19 || Row == 22;
    if (IsKindIn(Kind, QStringLiteral("AXZ")))
        return unmovedPoint;
    return unmovedPoint || Row >= 22;
}

QString FormatOrbTenths(double Degrees)
{
    // Rounding to whole tenths before splitting lets the carry work: 5.97 becomes 60 tenths and so
    // "6.0". The sign is dropped.
    const int tenths = RoundToInt(std::fabs(Degrees) * 10.0);
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

QString AspectEntryText(const QString& Item)
{
    const AspectItemFields f = ParseAspectItem(Item);
    const int angle = IsAntiscion(f.Aspect) ? f.Aspect - 200 : f.Aspect;
    QString text = AngleWord(angle) + NarrowSpace;
    if (IsAntiscion(f.Aspect))
        text += QStringLiteral("ã.");
    text += PointNames.value(TablePoint(f.Point2));
    // Tests the angle after the 200 came off. Codes 777 and 888 lie above 700 and so show an orb;
    // receptions do not.
    if (angle < 500 || angle > 700)
        text += QStringLiteral(" [") + FormatOrbTenths(AngleDistance(f.OrbSeconds / 3600.0)) + OrbMarks(f.Letter)
                + QLatin1Char(']');
    return Trim(text);
}

std::vector<AspectEntry> AspectRowEntries(const QStringList& Aspects, const AspectDisplayFilter& Filter, int Point)
{
    std::vector<AspectEntry> entries;
    for (const QString& item : Aspects) {
        const AspectItemFields f = ParseAspectItem(item);
        // An item appears only in the row of its first point; to show in both rows, the list must
        // hold it both ways round. Cusp code 51 is compared as table point 26.
        if (!TableAdmitsAspect(Filter, f) || TablePoint(f.Point1) != Point || f.Point2 < 1)
            continue;
        AspectEntry entry;
        entry.Item = item;
        entry.Text = AspectEntryText(item);
        entry.Angle = IsAntiscion(f.Aspect) ? f.Aspect - 200 : f.Aspect;
        entry.Separating = f.Letter.toLower() == QLatin1Char('s');
        entries.push_back(entry);
    }
    return entries;
}

QString AspectStyleName(int Angle, bool Separating, const QStringList& ApplyingStyles,
                        const QStringList& SeparatingStyles, bool Monochrome)
{
    if (Monochrome)
        return QStringLiteral("Bla");
    // An angle missing from AspectAngles falls back to the first column's style.
    int column = 0;
    for (int k = 0; k < static_cast<int>(AspectAngles.size()); ++k)
        if (AspectAngles[k] == Angle)
            column = k;
    // The name is the three characters after the style line's first one; a missing line gives an
    // empty name.
    return (Separating ? SeparatingStyles : ApplyingStyles).value(column).mid(1, 3);
}

ColorValue AspectEntryColor(const AspectEntry& Entry, const QStringList& ApplyingStyles,
                            const QStringList& SeparatingStyles, bool Monochrome)
{
    // Tested before the monochrome choice, so receptions stay teal on a monochrome page too.
    if (IsReception(Entry.Angle))
        return RgbToColor(0, 153, 170);
    const QString name = AspectStyleName(Entry.Angle, Entry.Separating, ApplyingStyles, SeparatingStyles, Monochrome);
    return PaletteColorOnLight(name);
}

std::vector<EntryPlace> LayOutRow(const std::vector<int>& Widths, int First, int Gap, int Right)
{
    std::vector<EntryPlace> places;
    int x = First;
    int line = 0;
    for (const int width : Widths) {
        if (x > First && x + width + Gap - 2 > Right) {
            x = First;
            ++line;
        }
        places.push_back({x, line});
        x += width + Gap;
    }
    return places;
}

int AspectRowAt(const std::array<int, 38>& RowY, int X, int Y, int ScaleIndex, int NameRight, int FontHeight)
{
    if (X <= ScaleIndex + 10 || X >= NameRight)
        return 0;
    // Only the name's own height counts, so the space beside an entry's second or later line gives
    // 0.
    for (int row = 1; row <= 37; ++row)
        if (RowY[row] < Y && Y < RowY[row] + FontHeight)
            return row;
    return 0;
}

QString TechniqueName(QChar Kind)
{
    // The position in this string is also the index into ForecastKindNames, so both must keep the
    // same order.
    const int index = static_cast<int>(QStringLiteral("GJTPWAXZ").indexOf(Kind));
    return index < 0 ? QString() : ForecastKindNames.value(index);
}

QString AspectTableTitle(const AspectTitleParts& Parts)
{
    const QString dot = QStringLiteral(" · ");
    if (Parts.Kind == QLatin1Char('Y'))
        return Parts.Name + QStringLiteral("  \u2500  ") + Parts.SecondName;
    if (!TechniqueName(Parts.Kind).isEmpty())
        return Parts.Name + dot + TechniqueName(Parts.Kind) + dot + Parts.Moment;
    if (Parts.Kind == QLatin1Char('R'))
        return Parts.Name + dot + Parts.KindName + dot + Parts.Place;
    if (Parts.Kind == QLatin1Char('C'))
        return Parts.KindName + dot + Parts.Moment;
    return Parts.Name;
}

QString TableFileName(const QString& FileTitle, const QString& Words, QChar Kind, const QString& Moment)
{
    const QString dot = QStringLiteral(" · ");
    QString name = FileTitle + dot + Words;
    // Narrower than the title's test: a G or J table has its technique in the title but not in the
    // file name.
    if (IsMovingKind(Kind))
        name += dot + TechniqueName(Kind) + dot + Moment;
    return SafeFileName(name);
}
