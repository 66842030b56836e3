#pragma once
// Where a moving body stands against an aspect to a natal point, as a value
// whose sign changes when the aspect perfects: the conjunction and the
// opposition by the side the body stands on, the other aspects by whether
// the separation is wider or narrower than the aspect's angle.

#include <cmath>

inline double SignedFromExact(double moving, double natal, double angle)
{
    const double ahead = std::fmod(moving - natal + 720.0, 360.0);
    if (angle == 0.0)
        return ahead > 180.0 ? ahead - 360.0 : ahead;
    if (angle == 180.0)
        return ahead - 180.0;
    return (ahead > 180.0 ? 360.0 - ahead : ahead) - angle;
}
