// Solar and lunar returns against the Swiss Ephemeris' own tool: the moment
// at which swetest's longitude of the body passes the birth longitude,
// found by scanning hours, then minutes, then seconds.

#include "Swetest.h"
#include "calculation/Returns.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Timestamps.h"

#include <gtest/gtest.h>

namespace {

QString SwetestBody(ReturnBody body)
{
    return body == ReturnBody::Sun ? QStringLiteral("-p0") : QStringLiteral("-p1");
}

// swetest's longitudes of Body from Start on, Count rows StepSeconds apart.
std::vector<double> SwetestLongitudes(ReturnBody body, const Timestamp& start, int count, int stepSeconds)
{
    const TimeArray t = TimestampToArray(start);
    const QStringList lines = RunSwetest(
        {QStringLiteral("-b%1.%2.%3").arg(t[2]).arg(t[1]).arg(t[0]),
         QStringLiteral("-ut%1:%2:%3").arg(t[3]).arg(t[4], 2, 10, QLatin1Char('0')).arg(t[5], 2, 10, QLatin1Char('0')),
         SwetestBody(body), QStringLiteral("-fTl"), QStringLiteral("-n%1").arg(count),
         QStringLiteral("-s%1s").arg(stepSeconds), QStringLiteral("-head")});
    std::vector<double> longitudes;
    for (const SwetestRow& row : ParseSwetestRows(lines))
        longitudes.push_back(row.Values.empty() ? 0.0 : row.Values.back());
    EXPECT_EQ(static_cast<int>(longitudes.size()), count);
    return longitudes;
}

// The first row at or after which the body has passed Natal, -1 when it never does.
int FirstPassage(const std::vector<double>& longitudes, double natal)
{
    for (size_t i = 0; i + 1 < longitudes.size(); ++i)
        if (Norm180(longitudes[i] - natal) < 0 && Norm180(longitudes[i + 1] - natal) >= 0)
            return static_cast<int>(i);
    return -1;
}

// The second, within the Step-long interval from Start, nearest to the passage.
Timestamp PassageToTheSecond(ReturnBody body, Timestamp start, int step, double natal)
{
    for (const int finer : {60, 1}) {
        if (finer >= step)
            continue;
        const int row = FirstPassage(SwetestLongitudes(body, start, step / finer + 1, finer), natal);
        EXPECT_GE(row, 0);
        start = AddSecondsTimestamp(start, row * finer);
        step = finer;
    }
    const std::vector<double> ends = SwetestLongitudes(body, start, 2, 1);
    return std::abs(Norm180(ends[1] - natal)) < std::abs(Norm180(ends[0] - natal)) ? AddSecondsTimestamp(start, 1)
                                                                                    : start;
}

// Every passage of the year, by a scan of its hours.
std::vector<Timestamp> BruteForceReturns(ReturnBody body, int year, double natal)
{
    const Timestamp start = QString::number(year) + QStringLiteral("0101000000");
    const int hours = static_cast<int>(SecondsBetween(start, QString::number(year + 1) + QStringLiteral("0101000000")) / 3600);
    const std::vector<double> longitudes = SwetestLongitudes(body, start, hours + 1, 3600);
    std::vector<Timestamp> passages;
    for (int i = 0; i < hours; ++i)
        if (Norm180(longitudes[i] - natal) < 0 && Norm180(longitudes[i + 1] - natal) >= 0)
            passages.push_back(PassageToTheSecond(body, AddSecondsTimestamp(start, i * 3600), 3600, natal));
    // The passage of the year's last hour may fall in the next year.
    if (!passages.empty() && passages.back().left(4).toInt() != year)
        passages.pop_back();
    return passages;
}

double SwetestLongitudeAt(ReturnBody body, const Timestamp& moment)
{
    return SwetestLongitudes(body, moment, 1, 1).at(0);
}

long long SecondsApart(const Timestamp& a, const Timestamp& b)
{
    return std::llabs(SecondsBetween(a, b));
}

const PlaceClock Greenwich = FixedOffsetClock(0);

} // namespace

TEST(Returns, SolarReturnOfABirthSunAtZeroAriesIsTheMarchEquinox)
{
    // The birth at the March equinox of 1990, found to the second.
    const Timestamp birth = PassageToTheSecond(ReturnBody::Sun, QStringLiteral("19900320000000"), 86400, 0.0);
    const ReturnSearch search = FindReturns(ReturnBody::Sun, {birth, birth}, 2024, Greenwich);

    EXPECT_NEAR(Norm180(search.NatalLongitude), 0.0, 1.0 / 3600);
    ASSERT_EQ(search.Moments.size(), 1u);
    const Timestamp equinox = PassageToTheSecond(ReturnBody::Sun, QStringLiteral("20240320000000"), 86400, 0.0);
    EXPECT_EQ(equinox.left(12), QStringLiteral("202403200306"));
    EXPECT_LE(SecondsApart(search.Moments[0].Universal, equinox), 1) << search.Moments[0].Universal.toStdString();
}

TEST(Returns, SolarReturnFollowsTheBirthLongitudeToTheSecond)
{
    struct Case {
        const char* birthLocal;
        const char* birthUniversal;
        int year;
    };
    // A leap-day birth, a birth on the last evening of the year, and one
    // far from the equinox where one correction step would be off by a minute.
    const Case cases[] = {
        {"19640229063000", "19640229053000", 2023},
        {"19751231233000", "19751231213000", 2031},
        {"19580704120000", "19580704160000", 2026},
    };
    for (const Case& c : cases) {
        const ReturnNatal natal{QString::fromLatin1(c.birthLocal), QString::fromLatin1(c.birthUniversal)};
        const double natalLongitude = SwetestLongitudeAt(ReturnBody::Sun, natal.Universal);
        const ReturnSearch search = FindReturns(ReturnBody::Sun, natal, c.year, Greenwich);
        ASSERT_EQ(search.Moments.size(), 1u) << c.birthUniversal;
        EXPECT_NEAR(Norm180(search.NatalLongitude - natalLongitude), 0.0, 0.1 / 3600);
        const Timestamp found = search.Moments[0].Universal;
        const Timestamp reference =
            PassageToTheSecond(ReturnBody::Sun, AddSecondsTimestamp(found, -86400), 2 * 86400, natalLongitude);
        EXPECT_LE(SecondsApart(found, reference), 1) << c.birthUniversal << " " << found.toStdString();
    }
}

TEST(Returns, LunarReturnsOfAYearMatchABruteForceScan)
{
    // Births whose Moon returns 30 min before the end of 2023 (the month's jump
    // from the return before lands in 2024), 30 min after it (never listed
    // for 2023), and 1 h after its start (the first of the year).
    struct Case {
        const char* birth;
        int year;
        const char* firstDay;
        const char* lastDay;
    };
    const Case cases[] = {
        {"20231231233000", 2023, "20230", "20231231"},
        {"20240101003000", 2023, "20230", "202312"},
        {"19990101010000", 1999, "19990101", "199912"},
    };
    for (const auto& [birth, year, firstDay, lastDay] : cases) {
        const Timestamp natal = QString::fromLatin1(birth);
        const double natalLongitude = SwetestLongitudeAt(ReturnBody::Moon, natal);
        const std::vector<Timestamp> reference = BruteForceReturns(ReturnBody::Moon, year, natalLongitude);
        ASSERT_FALSE(reference.empty());
        EXPECT_TRUE(reference.front().startsWith(QLatin1String(firstDay))) << reference.front().toStdString();
        EXPECT_TRUE(reference.back().startsWith(QLatin1String(lastDay))) << reference.back().toStdString();
        const ReturnSearch search = FindReturns(ReturnBody::Moon, {natal, natal}, year, Greenwich);
        ASSERT_EQ(search.Moments.size(), reference.size()) << birth;
        for (size_t i = 0; i < reference.size(); ++i)
            EXPECT_LE(SecondsApart(search.Moments[i].Universal, reference[i]), 1)
                << birth << " " << search.Moments[i].Universal.toStdString() << " " << reference[i].toStdString();
    }
}

TEST(Returns, ReturnLinesCarryTheirUniversalMoment)
{
    const QString item = ReturnItemText(QStringLiteral("20240320030624"));
    EXPECT_EQ(item.size(), 64);
    EXPECT_EQ(ReturnItemMoment(item), QStringLiteral("20240320030624"));
    EXPECT_TRUE(ReturnItemMoment(item.left(60)).isEmpty());
}

TEST(Returns, ListOpensOnTheReturnInForceOrTheOneShown)
{
    std::vector<Timestamp> moments;
    for (const char* moment : {"20250110220000", "20250207040000", "20250306120000"})
        moments.push_back(QString::fromLatin1(moment));
    const struct {
        const char* Today;
        const char* Shown;
        int Chosen;
    } cases[] = {
        {"20250101000000", "", 0},                // before the year's first: the first
        {"20250207000000", "", 1},                // a return later on the same universal day
        {"20250207035959", "", 1},
        {"20250305235959", "", 1},
        {"20260101000000", "", 2},                // a past year: its last
        {"20250220000000", "20250306120000", 2},  // the return on the page wins
        {"20250220000000", "20240306120000", 0},  // a return of another year on the page: the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(LunarReturnToChoose(moments, QString::fromLatin1(c.Today), QString::fromLatin1(c.Shown)), c.Chosen)
            << c.Today;
}
