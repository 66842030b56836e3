// An aspect-pair highlight set as the main window loads the sets, then asked for pairs of points
// at both ends of the grid, in its middle and outside it, for every relationship and every pair
// of sexes. (Asking for every pair took 20,000 questions an input and ran six inputs a second.)
#include "FuzzSupport.h"

#include "drawing/AspectPairs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlaceFuzzFile(QStringLiteral("Settings/Highlight/C.dat"), FuzzBytes(data, size));
    RunReader([] {
        const PairHighlightSets sets = LoadPairHighlightSets(QStringLiteral("Settings/Highlight/"));
        const int points[] = {-1, 0, 1, 9, 10, 11, 12, 13, 14, 18, 26, 29, 36, 37, 38, 40};
        for (int relation = 0; relation <= 6; ++relation) {
            for (const char* sexes : {"MF", "FM", "MM", "FF", "CI"}) {
                for (const int p1 : points) {
                    for (const int p2 : points)
                        IsPairExcluded(sets, relation, QLatin1Char(sexes[0]), QLatin1Char(sexes[1]), p1, p2);
                }
            }
        }
    });
    return 0;
}
