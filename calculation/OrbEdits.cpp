/*
 * Translates between a table cell's four content characters, arc-minutes and list items, and
 * rewrites single values in settings held as a list of lines. Each rewrite returns a list: the
 * input as it came when a row, column or value is refused, otherwise one with the new characters
 * put in by WithTextAt or WithSettingsValue. Nothing is kept between calls, so a caller must carry
 * the returned list on to the next edit. Cells are read with ParseOrbCell, which the loader uses
 * too, so grid and loader agree on what a cell means.
 */
#include "calculation/OrbEdits.h"

#include "calculation/OrbSettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/Utils.h"
#include "foundation/utils/Colours.h"

#include <cstdlib>
#include <optional>

namespace {

// 1800 / 15 + 1 = 121: item 0 is "not used" and item 1 stands for 0 minutes, so the steps start
// one later.
constexpr int HighestEditorItem = HighestOrbMinutes / OrbStepMinutes + 1;
constexpr int HighestFirstStarOrb = 600;
constexpr int HighestPercent = 999;
// Rows from the Ascendant on have no parallels.
constexpr int FirstRowWithoutParallels = 16;
constexpr int FirstParallelColumn = 20;

// Column of the first content character of orb-table column c (counted from 1).
int ContentColumn(int column) { return 5 * column + 6; }

// ParseOrbCell counts from the blank that separates cells; without it each content character would
// be read one place off.
std::optional<int> ContentMinutes(const QString& content) { return ParseOrbCell(QLatin1Char(' ') + content); }

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QStringList WithCellContent(const QStringList& lines, int row, int column, const QString& content)
{
    return WithTextAt(lines, FirstOrbLine + row, ContentColumn(column), content);
}

} // namespace

QString OrbCellDisplay(const QString& content)
{
    const auto minutes = ContentMinutes(content);
    if (!minutes)
        return content;
    // Tested before the sign is dropped, or "-001" would show as an orb of one minute.
    if (*minutes == OrbNotUsed)
        return QStringLiteral("—");
    const int magnitude = *minutes == OrbMarkedZero ? 0 : std::abs(*minutes);
    // The mark is taken from the text because a marked zero has lost its sign in the magnitude;
    // "-630" shows as "-10° 30'".
    const QString mark = content.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString();
    return mark + TwoDigits(magnitude / 60) + QStringLiteral("° ") + TwoDigits(magnitude % 60) + QLatin1Char('\'');
}

QString OrbCellText(int minutes)
{
    if (minutes == OrbNotUsed)
        return QStringLiteral("-001");
    if (minutes < 0 || minutes > HighestOrbMinutes)
        return {};
    // One character holds the hundreds and runs past '9' in code order: 600 gives " 600", 1050
    // gives " :50" and 1800 gives " B00".
    return QLatin1Char(' ') + QChar(u'0' + minutes / 100) + TwoDigits(minutes % 100);
}

int OrbEditorItem(const QString& content)
{
    const auto minutes = ContentMinutes(content);
    if (!minutes || *minutes == OrbNotUsed)
        return 0;
    const int magnitude = *minutes == OrbMarkedZero ? 0 : std::abs(*minutes);
    // 640 / 15 + 1 is item 43, which stands for 630 minutes. The parser accepts cells above 1800,
    // so 2000 would give item 134 and is held at the last item.
    return std::min(magnitude / OrbStepMinutes + 1, HighestEditorItem);
}

int OrbMinutesOfItem(int item) { return item <= 0 ? OrbNotUsed : (item - 1) * OrbStepMinutes; }

QString OrbCellContent(const QStringList& lines, int row, int column)
{
    // FirstOrbLine counts from 1, the list from 0. A row past the end of the list reads as an
    // empty line, which the padding turns into four blanks.
    return OrbFileCell(lines.value(FirstOrbLine - 1 + row), column).mid(1);
}

bool IsEditableOrbCell(int row, int column)
{
    return row >= 0 && row < OrbRowCount && column >= 0 && column < OrbColumnCount &&
           !(row >= FirstRowWithoutParallels && column >= FirstParallelColumn);
}

QStringList WithOrbCell(const QStringList& lines, int row, int column, int minutes)
{
    const QString content = OrbCellText(minutes);
    if (!IsEditableOrbCell(row, column) || content.isEmpty())
        return lines;
    return WithCellContent(lines, row, column, content);
}

QStringList WithOrbMarkToggled(const QStringList& lines, int row, int column)
{
    if (!IsEditableOrbCell(row, column))
        return lines;
    const QString content = OrbCellContent(lines, row, column);
    const auto minutes = ContentMinutes(content);
    if (!minutes || *minutes == OrbNotUsed)
        return lines;
    const QString mark = content.startsWith(QLatin1Char('-')) ? QStringLiteral(" ") : QStringLiteral("-");
    // Only the mark character is written and the three after it stay: " 600" becomes "-600" and
    // back again.
    return WithCellContent(lines, row, column, mark);
}

QStringList WithOrbRowCopied(const QStringList& lines, int target, int source)
{
    // Column 0 is editable in every valid row, so asking for it tests the row number alone.
    if (target == source || !IsEditableOrbCell(target, 0) || !IsEditableOrbCell(source, 0))
        return lines;
    QStringList result = lines;
    for (int c = 0; c < OrbColumnCount; ++c) {
        // Between a row from 16 on and an earlier one, copying stops at column 19. Marks travel
        // with the content.
        if (IsEditableOrbCell(target, c) && IsEditableOrbCell(source, c))
            result = WithCellContent(result, target, c, OrbCellContent(lines, source, c));
    }
    return result;
}

QStringList WithOrbLineStyle(const QStringList& lines, bool applying, int column, const QString& style)
{
    const bool known = style.size() == 4 && (style[0] == QLatin1Char('_') || style[0] == QLatin1Char('~')) &&
                       IsPaletteName(style.mid(1));
    if (!known || column < 0 || column >= OrbColumnCount)
        return lines;
    // Style lines share the columns of the orb table: the style of column 3 starts at character
    // 21, as its orbs do.
    return WithTextAt(lines, applying ? ApplyingStyleLine : SeparatingStyleLine, ContentColumn(column), style);
}

QStringList WithStarOrb(const QStringList& lines, int which, int minutes)
{
    const int highest = which == 1 ? HighestFirstStarOrb : HighestOrbMinutes;
    if ((which != 1 && which != 2) || minutes < 0 || minutes > highest)
        return lines;
    return WithSettingsValue(lines, StarOrbLine + which - 1, MinutesText(minutes));
}

// There is no "not used" entry here, unlike in OrbEditorItem, so item 0 is 0 minutes: 50 gives
// item 3.
int OrbStepItem(int minutes) { return std::max(minutes, 0) / OrbStepMinutes; }

QStringList WithOrbRule(const QStringList& lines, bool withCusps, int rule)
{
    if (rule < 0 || rule > 2)
        return lines;
    // Both rules stand on one line as neighbouring characters, so each must stay a single digit to
    // leave the other in place.
    return WithTextAt(lines, RuleLine, withCusps ? 8 : 7, QString::number(rule));
}

QStringList WithOrbPercent(const QStringList& lines, bool applying, int percent)
{
    if (percent < 0 || percent > HighestPercent)
        return lines;
    return WithSettingsValue(lines, applying ? ApplyingLine : SeparatingLine, QString::number(percent));
}

QStringList WithConsiderSigns(const QStringList& lines, bool consider)
{
    return WithTextAt(lines, SignsLine, 7, consider ? QStringLiteral("1") : QStringLiteral("0"));
}
