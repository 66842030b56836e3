// Chart and orb settings globals until the calculation layer is linked in.
#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"

QString ChartPointFlags;
int SymbolLevels = 1;
QString RulershipOptions;
QStringList OrbAspectsApplying;
QStringList OrbAspectsSeparating;
SignTable SignRulers{5, 4, 3, 2, 1, 3, 4, 10, 6, 7, 8, 9};
