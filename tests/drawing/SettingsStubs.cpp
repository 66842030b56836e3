// Chart and orb settings globals until the calculation layer is linked in.
#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"

QString ChartPointFlags;
int SymbolLevels = 1;
QString RulershipOptions;
QStringList OrbAspectsApplying;
QStringList OrbAspectsSeparating;
