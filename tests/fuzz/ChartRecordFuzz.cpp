// A chart record line as the main window opens it: refused whole when incomplete, else read into
// its columns, its place's time-region rules loaded and its local time and zone offset resolved.
#include "FuzzSupport.h"

#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "mainwindow/ChartOpening.h"
#include "mainwindow/PlaceRules.h"
#include "records/ChartRecord.h"
#include "records/TimeRegions.h"

namespace {

// Copies the British region files from the source tree into the working folder once per process.
// They are not removed between inputs, so later inputs find them in place.
void PlaceRegionFixture()
{
    static bool placed = false;
    if (placed)
        return;
    placed = true;
    for (const QString& file : {QStringLiteral("TRData/gb/regions.dat"), QStringLiteral("TRData/gb/01.dat"),
                                QStringLiteral("TRData/gb/02.dat"), QStringLiteral("TRData/gb/03.dat"),
                                QStringLiteral("TRData/gb/04.dat"), QStringLiteral("TRData/timeregions/GB-London.tr")})
        PlaceFixtureFile(file, FactoryFileBytes(file));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceRegionFixture();
    for (const QString& line : TextLinesOf(bytes)) {
        const ChartRecordFields fields = ChartRecordFields::Parse(line);
        // These calls stand outside RunReader, so a ZError thrown by one of them escapes and ends
        // the run as a fault. They must cope with a line of whatever shape, complete or not.
        fields.Line();
        fields.TrimmedName();
        IsValidChartRecord(line);
        RectificationKey(line);
        RectificationFileName(line);
        QChar gender;
        const QChar kind = KindOfRecord(fields.Kind, QLatin1Char('C'), false, QLatin1Char('M'), gender);
        // Only a complete record of a listed kind goes on to have its time resolved.
        if (!IsCompleteChartRecord(line) || !QStringLiteral("CNEIHDSLBURYGJTPWAXZ").contains(kind))
            continue;
        // Each line has its own RunReader, so a refused line ends only its own work and the next
        // is still read.
        RunReader([&] {
            const QStringList rules = RulesOfLocation(fields.Location());
            const RecordTime time = ResolveRecordTime(fields.TimeMode, fields.LocalStamp, fields.UniversalStamp,
                                                      fields.Location(), PlaceClockOf(rules));
            // Throws ZError if the resolved time is not made of digits.
            TimestampToArray(time.LocalTime);
            WithLocalStamp(line, time.LocalTime);
        });
    }
    return 0;
}
