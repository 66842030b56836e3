// The Arabic parts file as the tables window reads it (the shipped file's repair included), every
// part's formula evaluated on one fixed chart by day and by night.
#include "FuzzSupport.h"

#include "calculation/ChartState.h"
#include "foundation/Folders.h"
#include "tables/TextTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const ChartState& chart = FuzzChart();
    const QString path = ReportFolder + QStringLiteral("ArabicParts.txt");
    PlaceFuzzFile(path, bytes);
    RunReader([&] {
        try {
            const std::vector<ArabicPart> parts = ReadArabicParts(ReadArabicPartsLines(path));
            for (const ArabicPart& part : parts) {
                EvaluatePartFormula(part.Formula, chart, false);
                EvaluatePartFormula(part.Formula, chart, true);
            }
            for (const bool night : {false, true})
                BuildArabicPartsTable(parts, TextTableChart{&chart, night, 5}, QStringLiteral("?"));
        } catch (const TableDataError&) {
            // The window names the file and the line.
        }
    });
    return 0;
}
