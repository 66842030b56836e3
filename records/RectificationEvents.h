#pragma once
// The life events of a chart kept for rectifying its birth time: one file per
// chart (RectificationFileName), one event per line as eight digits KKMMYYYY
// (event kind 00..22, month 01..12, year), in the order they were entered.
//
// The file may have been restored, imported from the previous version or
// edited by hand, so every line is checked on reading: a line that is not an
// event, or an event beyond the list's limit, is dropped and counted, never
// handed on to the code that indexes by kind or event number.

#include <QString>
#include <QStringList>
#include <optional>

// Event kinds 0..RectificationEventKinds - 1.
constexpr int RectificationEventKinds = 23;
// The rating keeps one row per event, numbered in two digits by the pages.
constexpr int MaxRectificationEvents = 51;

struct RectificationEvent {
    int Kind = 0;  // 0..22
    int Month = 1; // 1..12
    int Year = 0;  // 0..9999
    bool operator==(const RectificationEvent&) const = default;
};

// The event of a line (trimmed first), or nothing when it is not exactly eight
// digits with a known kind and a month 1..12.
std::optional<RectificationEvent> ParseRectificationEvent(const QString& line);
// The eight-digit line of an event.
QString RectificationEventLine(const RectificationEvent& event);

struct RectificationEventList {
    QStringList Lines; // valid event lines, at most MaxRectificationEvents, in file order
    int DroppedLines = 0; // lines that were not events, and events beyond the limit
};

// The events of the file at Path; an empty list when there is no file. Blank
// lines are skipped without counting. A file that exists but cannot be read
// fails with the file error.
RectificationEventList ReadRectificationEvents(const QString& path);
// Writes the events as the whole file, atomically (CR LF line ends); fails with
// the file error when it cannot be written. Lines that are not events, and
// events beyond the limit, are not written.
void WriteRectificationEvents(const QString& path, const QStringList& lines);
