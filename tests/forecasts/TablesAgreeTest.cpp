// The long-term and the monthly tables date a slow transit on the same local
// day of the person's region, also when it perfects in the hours between the
// region's midnight and Greenwich's: for Tokyo (UT + 9 h) those hours belong
// to the next local date, which a table counting universal days would miss.
#include "AspectReference.h"
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/LongtermYear.h"
#include "forecasts/MonthlyForecastData.h"
#include "foundation/SourceTree.h"
#include "mainwindow/SwetestLines.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

const QString Tokyo = QStringLiteral("JP-Tokyo");
const QString TransitsOnly = QStringLiteral("00000010000000000");
// Born 12 April 1985 at noon UT in London.
const QString Birth = QStringLiteral("19850412120000");

class TablesAgree : public ForecastLanguageFolder {
protected:
    void SetUp() override
    {
        ForecastLanguageFolder::SetUp();
        SetEphemerisPath();
        const QString file = QStringLiteral("TRData/timeregions/") + Tokyo + QStringLiteral(".tr");
        CopyFileInto((SourceTreeDataFolder() + QStringLiteral("/")) + file, DataFolder + file);
        ASSERT_TRUE(CopyTree((SourceTreeDataFolder() + QStringLiteral("/Ephemeris/")), DataFolder + QStringLiteral("Ephemeris/")));
        LoadEclipseLists();
    }
    static ForecastSession SessionOf(ForecastPurpose purpose, int month)
    {
        return PrepareForecastSession(
            {purpose, PersonRecord(QStringLiteral("Anna"), Birth), {2026, month, 1, 0, 0, 0}, TransitsOnly, Tokyo});
    }
};

// Longitude of body 0 (Sun) .. 9 (Pluto) at a universal moment, from swetest.
double ReferenceLongitude(int body, const QDateTime& universal)
{
    const QStringList lines = Swetest({QStringLiteral("-b") + universal.toString(QStringLiteral("d.M.yyyy")),
                                       QStringLiteral("-ut") + universal.toString(QStringLiteral("HH:mm:ss")),
                                       QStringLiteral("-p%1").arg(body), QStringLiteral("-fl"), QStringLiteral("-head"),
                                       QStringLiteral("-g,"), QStringLiteral("-eswe"),
                                       QStringLiteral("-edir/usr/share/libswe/ephe")});
    return Numbers(lines.value(0)).at(0);
}

QDateTime TokyoMidnight(const QDate& day) { return QDateTime(day, QTime(0, 0), QTimeZone("Asia/Tokyo")).toUTC(); }

} // namespace

TEST_F(TablesAgree, ATransitFallsOnTheSameLocalDayInTheYearAndInTheMonth)
{
    const ForecastSession yearSession = SessionOf(ForecastPurpose::Longterm, 1);
    ASSERT_TRUE(yearSession.Clock.has_value());
    const LongtermYear year = CalcLongtermYear(yearSession, 2026);
    int exact = 0;
    int beforeGreenwichMidnight = 0;
    for (int m = 1; m <= 12; ++m) {
        const MonthlyMonthData month = CalcMonthlyData(SessionOf(ForecastPurpose::Monthly, m), 2026, m, {35.68, 139.77});
        QStringList monthly;
        for (const MonthEvent& e : month.MonthTransits)
            monthly << e.Item();
        for (const MonthEvent& e : year.Months.at(m - 1).Transits) {
            SCOPED_TRACE(e.Item().toStdString());
            EXPECT_TRUE(monthly.contains(e.Item())) << "month " << m;
            const ForecastAspect& a = e.Aspect;
            if (e.Mark != QLatin1Char('E') || a.Natal > 10 || a.Angle > 180)
                continue;
            // Exact during the local day before the one the event is dated.
            const QDate day = QDate(2026, m, e.Day).addDays(-1);
            const double natal = ReferenceLongitude(a.Natal - 1, QDateTime(QDate(1985, 4, 12), QTime(12, 0), QTimeZone::utc()));
            const auto offExact = [&](const QDateTime& at) {
                return SignedFromExact(ReferenceLongitude(a.Moving - 1, at), natal, ExactAngle(a.Angle));
            };
            const double atLocalStart = offExact(TokyoMidnight(day));
            EXPECT_LE(atLocalStart * offExact(TokyoMidnight(day.addDays(1))), 0.0);
            ++exact;
            // Before Greenwich's midnight that begins the same date: still the
            // previous universal day.
            beforeGreenwichMidnight += atLocalStart * offExact(QDateTime(day, QTime(0, 0), QTimeZone::utc())) <= 0.0;
        }
    }
    EXPECT_GE(exact, 1);
    EXPECT_GE(beforeGreenwichMidnight, 1);
    RecordProperty("exact", exact);
    RecordProperty("before_greenwich_midnight", beforeGreenwichMidnight);
}
