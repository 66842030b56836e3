/*
 * Checks the decisions taken when a stored record is opened: which local time and zone offset
 * apply, what kind of chart it becomes, and whether the text is complete enough to read. The
 * functions get all they need as arguments, and the clock rules of a place come in as a pair of
 * conversions. That lets a fixed twelve-hour clock stand for the zone database. Most checks run
 * from tables, with one row per case.
 */
#include "mainwindow/ChartOpening.h"
#include "records/ChartRecord.h"

#include <gtest/gtest.h>

namespace {

// A place twelve hours east of Greenwich all year.
const PlaceClock TwelveEast = {[](const Timestamp& local) { return AddSecondsTimestamp(local, -43200); },
                               [](const Timestamp& universal) { return AddSecondsTimestamp(universal, 43200); }};

TEST(ChartOpening, RecordTimeByTimeMode)
{
    const QString place = QStringLiteral("36S51174E46nz01Auckland");
    const QString noRegion = QStringLiteral("36S51174E460000Auckland");
    const QString local = QStringLiteral("20260701120000");
    // Saved with 3 hours between local and universal time, whatever the rules say.
    const QString utc = QStringLiteral("20260701090000");
    // Offsets are in seconds: 43200 is the twelve hours of the place's rules, 10800 the three
    // hours between the two saved times. Only modes L and R with a region use the rules. Region
    // 0000 falls back to the saved difference, 12:00 - 09:00.
    const struct {
        QChar mode;
        QString location;
        const char* local;
        int offset;
    } cases[] = {
        {QLatin1Char('L'), place, "20260701120000", 43200},
        {QLatin1Char('L'), noRegion, "20260701120000", 10800},
        {QLatin1Char('G'), place, "20260701120000", 10800},
        {QLatin1Char('S'), place, "20260701120000", 10800},
        {QLatin1Char('A'), place, "20260701120000", 10800},
        {QLatin1Char('-'), place, "20260701120000", 10800},
        {QLatin1Char('+'), place, "20260701120000", 10800},
        // A relocation keeps its universal time; its local time is the new place's.
        {QLatin1Char('R'), place, "20260701210000", 43200},
        {QLatin1Char('R'), noRegion, "20260701120000", 10800},
    };
    for (const auto& c : cases) {
        // For R with a region the local time is worked out anew: 09:00 universal plus 12 hours
        // gives 21:00, not the saved 12:00.
        const RecordTime time = ResolveRecordTime(c.mode, local, utc, c.location, TwelveEast);
        EXPECT_EQ(time.LocalTime, QString::fromLatin1(c.local)) << QString(c.mode).toStdString();
        EXPECT_EQ(time.ZoneOffset, c.offset) << QString(c.mode).toStdString();
    }
}

TEST(ChartOpening, KindOfRecord)
{
    // F, M and O are genders and give a natal chart, N, unless a double chart is open. B and U
    // need the return flag and a current record whose letter matches the return, S or L.
    const struct {
        QChar letter, currentKind;
        bool returnWithNatal;
        QChar currentRecordLetter, expectedKind, expectedGender;
    } cases[] = {
        {QLatin1Char('F'), QLatin1Char('C'), false, QLatin1Char('M'), QLatin1Char('N'), QLatin1Char('F')},
        {QLatin1Char('M'), QLatin1Char('0'), false, QLatin1Char('M'), QLatin1Char('N'), QLatin1Char('M')},
        {QLatin1Char('O'), QLatin1Char('N'), false, QLatin1Char('M'), QLatin1Char('N'), QLatin1Char('O')},
        {QLatin1Char('H'), QLatin1Char('N'), false, QLatin1Char('M'), QLatin1Char('H'), QLatin1Char('H')},
        {QLatin1Char('R'), QLatin1Char('N'), false, QLatin1Char('M'), QLatin1Char('R'), QLatin1Char('R')},
        // A technique letter sets the kind and leaves the gender alone.
        {QLatin1Char('T'), QLatin1Char('N'), false, QLatin1Char('M'), QLatin1Char('T'), QLatin1Char('?')},
        {QLatin1Char('G'), QLatin1Char('Y'), false, QLatin1Char('M'), QLatin1Char('G'), QLatin1Char('?')},
        // A double chart keeps its kind.
        {QLatin1Char('F'), QLatin1Char('Y'), false, QLatin1Char('M'), QLatin1Char('Y'), QLatin1Char('F')},
        {QLatin1Char('S'), QLatin1Char('B'), true, QLatin1Char('S'), QLatin1Char('B'), QLatin1Char('S')},
        // A return shown with the natal chart.
        {QLatin1Char('M'), QLatin1Char('S'), true, QLatin1Char('S'), QLatin1Char('B'), QLatin1Char('M')},
        {QLatin1Char('F'), QLatin1Char('L'), true, QLatin1Char('L'), QLatin1Char('U'), QLatin1Char('F')},
    };
    for (const auto& c : cases) {
        // KindOfRecord changes gender through a reference. The question mark is no real letter, so
        // finding it afterwards proves that the argument was left alone.
        QChar gender = QLatin1Char('?');
        EXPECT_EQ(KindOfRecord(c.letter, c.currentKind, c.returnWithNatal, c.currentRecordLetter, gender),
                  c.expectedKind)
            << QString(c.letter).toStdString();
        EXPECT_EQ(gender, c.expectedGender) << QString(c.letter).toStdString();
    }
}

TEST(ChartOpening, IncompleteRecordsAreRefused)
{
    // The parts add up to the minimum length: 14 + 1 + 14 + 24 + 1 + 15 = 69. The city name may be
    // empty, and 68 characters are already too few.
    const QString record = QStringLiteral("19800101120000L19800101110000")
                         + QStringLiteral("Test person             ") + QStringLiteral("M")
                         + QStringLiteral("51N29000E00gb01");
    ASSERT_EQ(record.size(), ChartRecordMinLength);
    EXPECT_TRUE(IsCompleteChartRecord(record));
    EXPECT_TRUE(IsCompleteChartRecord(record + QStringLiteral("Greenwich")));
    EXPECT_FALSE(IsCompleteChartRecord(record.left(68)));
    EXPECT_FALSE(IsCompleteChartRecord(QString()));
    QString badTime = record;
    // Index 20 falls in the universal time, which fills 15 to 28, so a full length alone is not
    // enough.
    badTime[20] = QLatin1Char('x');
    EXPECT_FALSE(IsCompleteChartRecord(badTime));
}

} // namespace
