/*
 * Turns event lines into checked values and back. Reading and writing both pass through
 * ValidEvents, so the same limit and form hold on either side.
 */
#include "records/RectificationEvents.h"

#include "foundation/utils/TextFiles.h"

std::optional<RectificationEvent> ParseRectificationEvent(const QString& line)
{
    const QString text = line.trimmed();
    if (text.size() != 8)
        return std::nullopt;
    // Testing each character also keeps out signs, which toInt would accept, as in "+5".
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    RectificationEvent event;
    event.Kind = text.left(2).toInt();
    event.Month = text.mid(2, 2).toInt();
    event.Year = text.mid(4, 4).toInt();
    // "05071984" gives kind 5, month 7, year 1984; "23011990" is refused because kinds end at 22.
    if (event.Kind >= RectificationEventKinds || event.Month < 1 || event.Month > 12)
        return std::nullopt;
    return event;
}

QString RectificationEventLine(const RectificationEvent& event)
{
    return QStringLiteral("%1%2%3")
        .arg(event.Kind, 2, 10, QLatin1Char('0'))
        .arg(event.Month, 2, 10, QLatin1Char('0'))
        .arg(event.Year, 4, 10, QLatin1Char('0'));
}

namespace {

RectificationEventList ValidEvents(const QStringList& lines)
{
    RectificationEventList list;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<RectificationEvent> event = ParseRectificationEvent(line);
        // With 51 events kept, a 52nd valid one is counted as dropped.
        if (!event || list.Lines.size() >= MaxRectificationEvents) {
            ++list.DroppedLines;
            continue;
        }
        // The line is rebuilt from the parsed event, so surrounding blanks disappear.
        list.Lines.append(RectificationEventLine(*event));
    }
    return list;
}

} // namespace

RectificationEventList ReadRectificationEvents(const QString& path)
{
    return ValidEvents(ReadTextLines(path));
}

void WriteRectificationEvents(const QString& path, const QStringList& lines)
{
    WriteTextLines(path, ValidEvents(lines).Lines);
}
