// "Highlight.dat" as the forecast tables read it, then asked about events of every technique for
// every life area.
#include "FuzzSupport.h"

#include "calculation/ForecastHighlight.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/") + HighlightFileName, FuzzBytes(data, size));
    RunReader([] {
        const QStringList lines = LoadHighlightLines(QStringLiteral("Settings/"));
        const QStringList houseLinks(40, QStringLiteral("100000000001"));
        const QString record = QStringLiteral("19800615143000L19800615113000Olena                   F50N27030E31ua12Kyiv");
        for (int kind = -1; kind <= HighlightKindCount; ++kind) {
            for (const char* key : {"T01000002", "P05090010", "W10180035", "A03060026", "X11120013", "Z02000001",
                                    "T", "", "P99999999"})
                IsEventHighlighted(kind, QLatin1String(key), record, lines, houseLinks);
        }
    });
    return 0;
}
