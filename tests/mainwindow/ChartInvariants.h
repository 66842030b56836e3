/*
 * Checks the slot layout of a computed chart, where -1 marks a slot without a place.
 */
#pragma once
// What every reader of a computed chart relies on.

#include "mainwindow/MainCharts.h"

#include <gtest/gtest.h>

inline void ExpectChartInvariants(const ChartState& chart)
{
    EXPECT_EQ(chart.PointLongitudes.at(0), -1.0);
    for (int i = 26; i <= 50; ++i)
        EXPECT_EQ(chart.PointLongitudes.at(i), -1.0) << i;
    for (int i = 1; i <= 12; ++i) {
        // Slots 51 to 62 repeat cusps 1 to 12 and carry no speed, so both arrays must change
        // together.
        EXPECT_EQ(chart.PointLongitudes.at(50 + i), chart.HouseCusps.at(i)) << i;
        EXPECT_EQ(chart.LongitudeSpeeds.at(50 + i), 0.0) << i;
    }
    for (int p = 1; p <= 25; ++p) {
        const double longitude = chart.PointLongitudes.at(p);
        EXPECT_TRUE(longitude == -1.0 || (longitude >= 0 && longitude < 360)) << p << " " << longitude;
    }
    EXPECT_EQ(chart.MotionLetters.size(), 25);
    EXPECT_EQ(chart.Armc, chart.HouseCusps.at(13));
}
