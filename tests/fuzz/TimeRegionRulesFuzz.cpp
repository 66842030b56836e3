// A time region's rule file as a chart's opening reads it, and the region's clock asked across
// the centuries in both directions and for both readings of a doubled hour.
#include "PlaceFixture.h"

#include "records/TimeRegions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceCountryFixture();
    PlaceFuzzFile(TimeRegionsFolder() + QStringLiteral("GB-London.tr"), bytes);
    RunReader([] {
        const QStringList rules = LoadTimeRegionRules(QStringLiteral("GB-London"));
        const PlaceClock clock = PlaceClockOf(rules);
        (void)clock;
        for (const char* moment : {"00010101000000", "18000101120000", "19160521013000", "19461006023000",
                                   "19800615120000", "20241027013000", "20240331013000", "29991231235959"}) {
            const Timestamp stamp = QLatin1String(moment);
            GetTimeRegionOffsets(stamp, rules);
            const LocalReading local = UniversalToLocal(stamp, rules);
            for (const QChar reading : {QLatin1Char('-'), QLatin1Char('+'), QLatin1Char('L')})
                LocalToUniversal(local.Local, rules, reading);
        }
    });
    return 0;
}
