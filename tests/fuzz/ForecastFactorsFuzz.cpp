// "Forecast.dat" as the forecast date dialog reads it: always seventeen switches.
#include "FuzzSupport.h"

#include "forecasts/ForecastFactorFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(ForecastFactorPath(), FuzzBytes(data, size));
    RunReader([] {
        const QString flags = LoadForecastFactorFlags();
        FUZZ_CHECK(flags.size() == 17);
        for (const QChar c : flags)
            FUZZ_CHECK(c == QLatin1Char('0') || c == QLatin1Char('1'));
    });
    return 0;
}
