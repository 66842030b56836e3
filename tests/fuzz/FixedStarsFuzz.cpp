// The fixed-star catalogue file as the tables window reads it, placed for one fixed chart.
#include "FuzzSupport.h"

#include "calculation/ChartState.h"
#include "foundation/utils/TextFiles.h"
#include "tables/TextTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const ChartState& chart = FuzzChart();
    const QString path = QStringLiteral("Samples/FixedStars.dat");
    PlaceFuzzFile(path, bytes);
    RunReader([&] {
        try {
            BuildFixedStarsTable(ParseStarFile(ReadTextLines(path), path), TextTableChart{&chart, false, 5});
        } catch (const TableDataError&) {
            // The window names the file and the line.
        }
    });
    return 0;
}
