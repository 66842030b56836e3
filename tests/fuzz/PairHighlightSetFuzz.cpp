// An aspect-pair highlight set as the main window loads the sets, then asked for every pair of
// points, every relationship and every pair of sexes.
#include "FuzzSupport.h"

#include "drawing/AspectPairs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/Highlight/C.dat"), FuzzBytes(data, size));
    RunReader([] {
        const PairHighlightSets sets = LoadPairHighlightSets(QStringLiteral("Settings/Highlight/"));
        for (int relation = 0; relation <= 6; ++relation) {
            for (const char* sexes : {"MF", "FM", "MM", "FF", "CI"}) {
                for (int p1 = -1; p1 <= 40; ++p1) {
                    for (int p2 = -1; p2 <= 40; p2 += 3)
                        IsPairExcluded(sets, relation, QLatin1Char(sexes[0]), QLatin1Char(sexes[1]), p1, p2);
                }
            }
        }
    });
    return 0;
}
