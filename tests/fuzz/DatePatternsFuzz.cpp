// "Pattern.dat" of a language the user added, read with the section "Main", then every date
// pattern used on moments across the years.
#include "LanguageFixture.h"

#include "foundation/utils/DateText.h"
#include "foundation/utils/Timestamps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceLanguageFixture();
    PlaceFuzzFile(AddedLanguageFolder + QStringLiteral("Pattern.dat"), bytes);
    LoadAddedLanguage([] {
        for (const char* moment : {"00010101000000", "19800615143005", "20241231235959", "30001231120000"}) {
            const Timestamp stamp = QLatin1String(moment);
            const TimeArray time = TimestampToArray(stamp);
            for (const QString& pattern : DatePatterns) {
                FormatDate(time, pattern);
                FormatTime(time, pattern);
            }
            FormatTimestamp(stamp);
            FormatTimestampGmt(stamp);
        }
    });
    return 0;
}
