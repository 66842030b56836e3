/*
 * Asks swetest for the forecast points at one moment and compares a moving chart with the answer.
 * The points are fetched twice, for ecliptic and for equatorial values, and joined row by row, so
 * both calls must list the same bodies in the same order. A row's index is its slot number, which
 * is how the comparison pairs the two sides.
 */
#include "ForecastReference.h"

#include "Swetest.h"
#include "foundation/utils/Angles.h"

#include <gtest/gtest.h>

std::vector<ReferencePoint> ReferenceSlots(double jd)
{
    // The forecast slots in swetest's letters; the south node is the true node turned round.
    const QString bodies = QStringLiteral("0123456789DtBA");
    auto run = [&](const char* format) {
        return ParseSwetestRows(RunSwetest({QStringLiteral("-bj") + QString::number(jd, 'f', 8), QStringLiteral("-ut"),
                                            QStringLiteral("-p") + bodies, QStringLiteral("-f") + QLatin1String(format),
                                            QStringLiteral("-head")}));
    };
    const auto ecliptic = run("Pls");
    const auto equatorial = run("Padss");
    // An ASSERT cannot be used in a function that returns a value. A short answer is reported
    // here, the loop stops at its end, and the size check in ExpectForecastPoints then fails.
    EXPECT_EQ(ecliptic.size(), 14u);
    EXPECT_EQ(equatorial.size(), 14u);
    std::vector<ReferencePoint> rows;
    for (int k = 0; k < 14 && k < int(ecliptic.size()) && k < int(equatorial.size()); ++k) {
        rows.push_back({ecliptic[k].Values[0], ecliptic[k].Values[1], equatorial[k].Values[1],
                        equatorial[k].Values[4]});
        // Fourteen bodies give fifteen slots. A true node at 200 degrees puts the south node at
        // 20, with the same speed and the declination and its speed negated.
        if (k == 11) // the south node after the true node
            rows.push_back({Norm360(rows.back().Longitude + 180), rows.back().Speed, -rows.back().Declination,
                            -rows.back().DeclinationSpeed});
    }
    return rows;
}

void ExpectForecastPoints(std::span<const MovingPoint> points, const std::vector<ReferencePoint>& reference,
                          int lastSlot, double tolerance, const std::string& where)
{
    ASSERT_EQ(reference.size(), size_t(ForecastPointSlots));
    for (int slot = 0; slot <= lastSlot; ++slot) {
        const MovingPoint& p = points[slot];
        const ReferencePoint& r = reference[slot];
        const std::string at = where + " slot " + std::to_string(slot);
        ASSERT_TRUE(p.InUse) << at;
        EXPECT_LT(AngleDistance(p.Longitude - r.Longitude), tolerance) << at;
        EXPECT_NEAR(p.Speed, r.Speed, 1e-4) << at;
        // The tolerance alone would let a wrong direction pass near a station: 0.00004 and
        // -0.00004 differ by less than 0.0001.
        EXPECT_EQ(p.Speed < 0, r.Speed < 0) << at;
        ASSERT_TRUE(p.HasDeclination) << at;
        EXPECT_NEAR(p.Declination, r.Declination, tolerance) << at;
        EXPECT_NEAR(p.DeclinationSpeed, r.DeclinationSpeed, 1e-4) << at;
    }
}
