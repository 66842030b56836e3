// "TimeZoneService.dat" as the new-chart window reads it, and the request it makes of it.
#include "FuzzSupport.h"

#include "platform/WebTimeZone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = QStringLiteral("Settings/TimeZoneService.dat");
    PlaceFuzzFile(path, FuzzBytes(data, size));
    RunReader([&path] {
        const TimeZoneServiceConfig config = LoadTimeZoneServiceConfig(path);
        FUZZ_CHECK(config.timeoutMs > 0);
        BuildTimeZoneRequest(config, {2024, 3, 31, 1, 30, 0}, QStringLiteral("50.4500,30.5233"));
    });
    return 0;
}
