#pragma once
// The time-zone reference of the tests: Python's zoneinfo run as a
// subprocess on the pinned tzdata release (PinnedTzdata.h), the one the
// shipped rule files are built from, whatever the machine has installed.

#include "foundation/utils/Timestamps.h"
#include "records/PinnedTzdata.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

namespace zoneinfo_reference {

// Argument 1 names the zone; "local" then converts the universal
// timestamps read from standard input ("reading" adds the time-mode letter:
// 'L' a clock time that occurs once, '-' or '+' the first or second of two), "changes FIRST LAST" lists the
// universal moments from which the zone's total offset changes in those
// years (found on a three-hour grid, then to the second).
inline const char* const Script = R"(
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

zone = ZoneInfo(sys.argv[1])

def stamp(t):
    return "%04d%02d%02d%02d%02d%02d" % (t.year, t.month, t.day, t.hour, t.minute, t.second)

def offset(t):
    return t.astimezone(zone).utcoffset()

if sys.argv[2] == "local":
    for line in sys.stdin.read().split():
        t = datetime.strptime(line, "%Y%m%d%H%M%S").replace(tzinfo=timezone.utc)
        print(stamp(t.astimezone(zone)))
elif sys.argv[2] == "reading":
    for line in sys.stdin.read().split():
        local = datetime.strptime(line, "%Y%m%d%H%M%S").replace(tzinfo=timezone.utc).astimezone(zone)
        naive = local.replace(tzinfo=None)
        doubled = naive.replace(tzinfo=zone, fold=0).utcoffset() != naive.replace(tzinfo=zone, fold=1).utcoffset()
        print(stamp(local) + (("+" if local.fold else "-") if doubled else "L"))
else:
    t = datetime(int(sys.argv[3]), 1, 1, tzinfo=timezone.utc)
    end = datetime(int(sys.argv[4]) + 1, 1, 1, tzinfo=timezone.utc)
    step = 3 * 3600
    while t < end:
        if offset(t + timedelta(seconds=step)) != offset(t):
            low, high = 0, step
            while high - low > 1:
                middle = (low + high) // 2
                if offset(t + timedelta(seconds=middle)) == offset(t):
                    low = middle
                else:
                    high = middle
            print(stamp(t + timedelta(seconds=high)))
        t += timedelta(seconds=step)
)";

inline QStringList Run(const QStringList& arguments, const QByteArray& input = {})
{
    static const CompiledTzdata pinned;
    EXPECT_TRUE(pinned.Error.isEmpty()) << pinned.Error.toStdString();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PYTHONTZPATH"), pinned.path());
    QProcess python;
    python.setProcessEnvironment(environment);
    python.start(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), QString::fromLatin1(Script)} + arguments);
    python.write(input);
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(120000)) << "zoneinfo did not answer";
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromLatin1(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace zoneinfo_reference

// The local clock readings of universal moments in a zone, one per moment.
inline QStringList ZoneinfoLocalTimes(const QString& zone, const QStringList& universalMoments)
{
    const QStringList result =
        zoneinfo_reference::Run({zone, QStringLiteral("local")}, universalMoments.join(QLatin1Char('\n')).toLatin1());
    EXPECT_EQ(result.size(), universalMoments.size()) << zone.toStdString();
    return result;
}

// The universal moments from which the zone's clock shows another offset,
// in the years FirstYear to LastYear.
inline QStringList ZoneinfoChanges(const QString& zone, int firstYear, int lastYear)
{
    return zoneinfo_reference::Run(
        {zone, QStringLiteral("changes"), QString::number(firstYear), QString::number(lastYear)});
}

// The local clock readings of universal moments with their time-mode letters.
inline QStringList ZoneinfoLocalReadings(const QString& zone, const QStringList& universalMoments)
{
    const QStringList result = zoneinfo_reference::Run({zone, QStringLiteral("reading")},
                                                       universalMoments.join(QLatin1Char('\n')).toLatin1());
    EXPECT_EQ(result.size(), universalMoments.size()) << zone.toStdString();
    return result;
}
