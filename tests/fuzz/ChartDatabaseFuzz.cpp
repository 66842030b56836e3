// The chart database as the program reads it in every encoding it accepts, and written back
// unchanged: no line, readable or not, may be lost or altered on the way.
#include "FuzzSupport.h"

#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    PlaceFuzzFile(DatabaseFileName(), bytes);
    RunReader([] {
        const ChartDatabaseLines read = ReadChartDatabase();
        for (const QString& line : read.Lines) {
            if (IsReadableDatabaseLine(line))
                ChartRecordFields::Parse(line).TrimmedName();
        }
        SaveChartDatabase(read.Lines);
        const ChartDatabaseLines again = ReadChartDatabase();
        FUZZ_CHECK(again.Lines == read.Lines);
        FUZZ_CHECK(again.UnreadableLines == read.UnreadableLines);
    });
    return 0;
}
