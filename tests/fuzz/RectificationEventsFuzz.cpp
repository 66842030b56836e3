// A chart's rectification event file as the rectification window reads it: each event listed
// with its date and kind, written back as the window saves it, then the first events through
// the pass and the rating (only the first: the pass computes a chart per event, and the file may
// hold fifty).
#include "FuzzSupport.h"

#include "foundation/utils/DateText.h"
#include "records/ChartRecord.h"
#include "records/RectificationEvents.h"
#include "rectification/RectificationPass.h"
#include "rectification/RectificationRating.h"

namespace {

constexpr qsizetype EventsThroughThePass = 2;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const ChartState& chart = FuzzChart();
    static const QString path =
        RectificationFileName(QStringLiteral("19800615143000L19800615113000Olena                   F50N27030E31ua12Kyiv"));
    static const RectificationNatal natal = RectificationNatalOf(chart);
    // The month-and-year pattern the list shows each event's date in.
    static const QString monthPattern =
        QString::fromUtf8(FactoryFileBytes(QStringLiteral("Languages/English/Pattern.dat"))).split(QLatin1Char('\n')).value(5).trimmed();
    static const QStringList kindNames = [] {
        QStringList names;
        for (int kind = 0; kind < RectificationEventKinds; ++kind)
            names << QStringLiteral("kind %1").arg(kind);
        return names;
    }();
    PlaceFuzzFile(path, bytes);
    RunReader([&] {
        const RectificationEventList events = ReadRectificationEvents(path);
        FUZZ_CHECK(events.Lines.size() <= MaxRectificationEvents);
        for (const QString& line : events.Lines) {
            const std::optional<RectificationEvent> event = ParseRectificationEvent(line);
            FUZZ_CHECK(event.has_value());
            FUZZ_CHECK(event->Kind >= 0 && event->Kind < RectificationEventKinds);
            FUZZ_CHECK(RectificationEventLine(*event) == line);
            FormatDate({event->Year, event->Month, 15, 0, 0, 0}, monthPattern);
        }
        // What the window saves is what it listed, and reads back with nothing dropped.
        WriteRectificationEvents(path, events.Lines);
        const RectificationEventList again = ReadRectificationEvents(path);
        FUZZ_CHECK(again.Lines == events.Lines);
        FUZZ_CHECK(again.DroppedLines == 0);

        const QStringList first = events.Lines.mid(0, EventsThroughThePass);
        const RectificationPassResult pass = RunRectificationPass(natal, first, 10, kindNames);
        const std::vector<CandidateRating> ratings = RateCandidates(pass.EventHitList, first);
        ByRating(ratings);
    });
    return 0;
}
