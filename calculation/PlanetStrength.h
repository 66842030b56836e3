#pragma once
// How strong a planet stands in a chart: a score from 1.0 to 5.9 built from
// its sign dignities, the signs of the Sun and the angles, its house, its
// aspect contacts, a fixed star of its own nature and its nearness to the
// angles; and whether a longitude lies on one of the user's critical degrees.

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Per point code 1-12: domicile 1, domicile 2, exaltation, detriment 1,
// detriment 2, fall, as sign numbers 1 (Aries) to 12 (Pisces); 0 = none.
using DignityRow = std::array<int, 6>;
extern const std::array<DignityRow, 13> PlanetDignityTable;

// A score as one integer digit and the first decimal, cut rather than
// rounded (3.999 gives "3.9"), but never a tenth lost to binary rounding
// (3 + 0.9 / 3, held as 3.2999..., gives "3.3").
QString FormatStrengthScore(double Score);

// Sum of the aspect contacts of Body with the planets and nodes. Positions is
// indexed by point code and must reach code 12; points not in use are skipped.
double GetAspectScore(int Body, const std::vector<double>& Positions);

// Strength of Body (1-12) as one integer digit and one decimal, cut rather
// than rounded ("3.6"); "" for any other body or a body not in use.
// StarFlags: character k is '1' when planet k (1-7) touches a fixed star of
// its own nature. Cusps: [1] the Ascendant, [10] the Midheaven.
void GetPlanetStrength(int Body, const std::vector<double>& Positions, QString& Text,
                       const QString& StarFlags, const std::vector<double>& Cusps);

// True when the longitude lies in the degree that begins at one of the codes
// (IsCriticalDegreeCode); other lines are ignored. Without codes, the
// critical degrees of LoadedHorarySettings.
bool IsCriticalDegree(double Longitude, const QStringList& Codes);
bool IsCriticalDegree(double Longitude);
