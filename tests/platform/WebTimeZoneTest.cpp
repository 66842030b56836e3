/*
 * Follows a time-zone lookup from the settings file through the request address and the parsed
 * answer to the universal time, using the local stub in place of the web service. A lookup makes
 * two requests: the first takes the local time as if it were universal, the second settles which
 * offset holds near a clock change. The failure tests then check that each kind of trouble has its
 * own outcome: not configured, refused by content, failed in transport, or timed out. Where a
 * refused lookup's time is checked, it must be empty, so a caller cannot mistake it for a real
 * moment.
 */
#include "platform/WebTimeZone.h"

#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Strings.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"
#include "platform/TimeZoneStub.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The key must equal the stub's acceptedKey, or each answer becomes REQUEST_DENIED. Five seconds
// is ample for a local reply; the timeout test passes a shorter limit.
TimeZoneServiceConfig StubConfig(const TimeZoneStub& stub, int timeoutMs = 5000)
{
    TimeZoneServiceConfig config;
    config.endpoint = stub.endpoint();
    config.key = QStringLiteral("test-key");
    config.timeoutMs = timeoutMs;
    return config;
}

} // namespace

TEST(WebTimeZone, UnixTimeCountsFromTheEpoch)
{
    EXPECT_EQ(UnixTime({1970, 1, 1, 0, 0, 0}), 0);
    EXPECT_EQ(UnixTime({2021, 11, 7, 6, 0, 0}), 1636264800); // date -ud 2021-11-07T06:00 +%s
    // Moments before 1970 count backwards and are not cut off at 0, which birth dates need.
    EXPECT_EQ(UnixTime({1969, 12, 31, 23, 59, 59}), -1);
}

TEST(WebTimeZone, RequestCarriesLocationTimestampAndKey)
{
    TimeZoneServiceConfig config;
    config.endpoint = QStringLiteral("http://127.0.0.1:1/maps/api/timezone/json?");
    config.key = QStringLiteral("a+b");
    // The endpoint already ends in "?", so the parameters follow directly. The plus sign in the
    // key must become %2B, since a bare plus in a query can be read as a blank; the comma in the
    // location stays as it is.
    EXPECT_EQ(BuildTimeZoneRequest(config, {1970, 1, 1, 0, 0, 0}, QStringLiteral("50.5000,-10.2500")),
              QStringLiteral("http://127.0.0.1:1/maps/api/timezone/json?location=50.5000,-10.2500&timestamp=0&key=a%2Bb"));
}

// The lines are endpoint, key and timeout in seconds. A missing file and an empty key both count
// as not configured, which is a normal state and not damage.
TEST(WebTimeZone, ConfigComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TimeZoneService.dat"));
    EXPECT_FALSE(LoadTimeZoneServiceConfig(path).configured());
    WriteTextLines(path, {QStringLiteral("https://example.invalid/json?"), QString()});
    EXPECT_FALSE(LoadTimeZoneServiceConfig(path).configured());
    WriteTextLines(path, {QStringLiteral("https://example.invalid/json?"), QStringLiteral(" k-1 "), QStringLiteral("3")});
    const TimeZoneServiceConfig config = LoadTimeZoneServiceConfig(path);
    EXPECT_TRUE(config.configured());
    EXPECT_EQ(config.key, QStringLiteral("k-1"));
    // The file's 3 seconds are held as 3000 milliseconds.
    EXPECT_EQ(config.timeoutMs, 3000);
}

// A settings file an editor or a colleague damaged is handled as every data file: kept aside,
// replaced by the installed copy (which names the service and no key), the user told once.
TEST(WebTimeZone, ADamagedSettingsFileIsKeptAsideAndReplaced)
{
    QTemporaryDir dir;
    // DataFolder is shared by the whole program, so the old value is kept and put back at the end
    // for the tests that follow.
    const QString saved = DataFolder;
    DataFolder = dir.path() + QLatin1Char('/');
    const QString path = DataFolder + QStringLiteral("Settings/TimeZoneService.dat");
    ASSERT_TRUE(QDir().mkpath(DataFolder + QStringLiteral("Settings")));
    const QStringList installed = ReadTextLines(FactoryDataFolder() + QStringLiteral("/Settings/TimeZoneService.dat"));
    // In turn: a control character in the key, a timeout that is no number, one too large for a
    // 32-bit int, an address that is not a web address, and a line too many. The first literal is
    // split after \x01 because a hex escape takes in further hex digits, and the "e" of "ey" would
    // become part of it.
    const std::vector<QByteArray> damages = {
        "https://example.invalid/json?\r\nk\x01" "ey\r\n5\r\n",
        "https://example.invalid/json?\r\nkey\r\nfive\r\n",
        "https://example.invalid/json?\r\nkey\r\n99999999999\r\n",
        "ftp://example.invalid/\r\nkey\r\n",
        "https://example.invalid/json?\r\nkey\r\n5\r\nmore\r\n",
    };
    for (const QByteArray& damage : damages) {
        SCOPED_TRACE(damage.toStdString());
        WriteBytes(path, damage);
        // Made anew in each round, so the count of one message belongs to this damage alone.
        RecordedMessages messages;
        const TimeZoneServiceConfig config = LoadTimeZoneServiceConfig(path);
        EXPECT_EQ(config.endpoint, Trim(installed.value(0)));
        EXPECT_FALSE(config.configured());
        EXPECT_EQ(messages.texts().size(), 1);
        const QStringList aside = QDir(DataFolder + QStringLiteral("Settings")).entryList({QStringLiteral("*.damaged")});
        ASSERT_EQ(aside.size(), 1);
        QFile file(DataFolder + QStringLiteral("Settings/") + aside[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damage) << "the damaged file is kept as it was";
        // The next round again expects exactly one .damaged file, so this one has to go.
        file.remove();
    }
    DataFolder = saved;
}

// Expected universal times from zoneinfo:
//   datetime(y, m, d, h, n, tzinfo=ZoneInfo(zone)).astimezone(timezone.utc)
TEST(WebTimeZone, LookupMatchesZoneinfo)
{
    struct Case {
        const char* location;
        TimeArray local;
        // The result expected for the local time; standard and daylight are the offsets in seconds
        // that hold at that moment.
        TimeArray universal;
        const char* zoneId;
        int standard, daylight;
    };
    const Case cases[] = {
        // fall-back day: the local-as-universal estimate is still in summer time, the second request decides
        {"40.7127,-74.0059", {2021, 11, 7, 3, 30, 0}, {2021, 11, 7, 8, 30, 0}, "America/New_York", -18000, 0},
        {"40.7127,-74.0059", {2021, 7, 4, 12, 0, 0}, {2021, 7, 4, 16, 0, 0}, "America/New_York", -18000, 3600},
        {"52.5166,13.3999", {2021, 3, 28, 3, 30, 0}, {2021, 3, 28, 1, 30, 0}, "Europe/Berlin", 3600, 3600},
        {"52.5166,13.3999", {2021, 12, 24, 0, 30, 0}, {2021, 12, 23, 23, 30, 0}, "Europe/Berlin", 3600, 0},
        {"28.6166,77.2166", {2021, 1, 15, 5, 30, 0}, {2021, 1, 15, 0, 0, 0}, "Asia/Kolkata", 19800, 0},
        {"-33.8666,151.2166", {2021, 1, 10, 10, 0, 0}, {2021, 1, 9, 23, 0, 0}, "Australia/Sydney", 36000, 3600},
    };
    TimeZoneStub stub;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        // The log is emptied so that the count and the first entry below belong to this case.
        stub.requests.clear();
        const TimeZoneLookup lookup = LookupUniversalTime(StubConfig(stub), c.local, QLatin1String(c.location));
        ASSERT_EQ(lookup.reply.outcome, TimeZoneOutcome::Answered) << lookup.reply.detail.toStdString();
        EXPECT_EQ(ArrayToTimestamp(lookup.universal), ArrayToTimestamp(c.universal));
        EXPECT_EQ(lookup.reply.offsets.zoneId, QLatin1String(c.zoneId));
        EXPECT_EQ(lookup.reply.offsets.standard, c.standard);
        EXPECT_EQ(lookup.reply.offsets.daylight, c.daylight);
        // Two requests are expected even where the zone has no clock change, as in Kolkata.
        ASSERT_EQ(stub.requests.size(), 2);
        // Shows that the first request carries the local time unconverted, as if it were
        // universal.
        EXPECT_TRUE(stub.requests[0].contains(QStringLiteral("timestamp=%1").arg(UnixTime(c.local))));
    }
}

TEST(WebTimeZone, ServiceRefusalsAreReportedWithTheirStatus)
{
    TimeZoneStub stub;
    const TimeArray local{2021, 6, 1, 12, 0, 0};

    // The stub has no row for this location, so it answers ZERO_RESULTS, still with HTTP status
    // 200; the refusal comes from the body's status field.
    const TimeZoneLookup ocean = LookupUniversalTime(StubConfig(stub), local, QStringLiteral("0.0000,-30.0000"));
    EXPECT_EQ(ocean.reply.outcome, TimeZoneOutcome::Refused);
    EXPECT_EQ(ocean.reply.detail, QStringLiteral("ZERO_RESULTS"));
    EXPECT_TRUE(ocean.universal.empty());

    TimeZoneServiceConfig badKey = StubConfig(stub);
    badKey.key = QStringLiteral("wrong");
    // The location is one the stub knows, so the wrong key alone causes the refusal.
    const TimeZoneLookup denied = LookupUniversalTime(badKey, local, QStringLiteral("52.5166,13.3999"));
    EXPECT_EQ(denied.reply.outcome, TimeZoneOutcome::Refused);
    EXPECT_EQ(denied.reply.detail, QStringLiteral("REQUEST_DENIED"));
    // One request for each of the two lookups above.
    EXPECT_EQ(stub.requests.size(), 2); // no second request after a refusal
}

TEST(WebTimeZone, BrokenAnswersAreRefusedNotReadAsZero)
{
    TimeZoneStub stub;
    // Both bodies arrive complete with HTTP status 200, so the outcome is Refused and not
    // DownloadFailed.
    for (const TimeZoneStub::Mode mode : {TimeZoneStub::Mode::Malformed, TimeZoneStub::Mode::TextOffset}) {
        stub.mode = mode;
        const TimeZoneLookup lookup =
            LookupUniversalTime(StubConfig(stub), {2021, 6, 1, 12, 0, 0}, QStringLiteral("52.5166,13.3999"));
        EXPECT_EQ(lookup.reply.outcome, TimeZoneOutcome::Refused);
        EXPECT_TRUE(lookup.universal.empty());
    }
    // An offset must be a whole number of seconds: 0.5 is refused, not rounded, even though the
    // status says OK.
    EXPECT_EQ(ParseTimeZoneAnswer("{\"status\":\"OK\",\"dstOffset\":0.5,\"rawOffset\":0,\"timeZoneId\":\"\","
                                  "\"timeZoneName\":\"\"}").outcome,
              TimeZoneOutcome::Refused);
    // Valid JSON, but a list where an object is required.
    EXPECT_EQ(ParseTimeZoneAnswer("[]").outcome, TimeZoneOutcome::Refused);
}

TEST(WebTimeZone, TransportFailuresAreReported)
{
    TimeZoneStub stub;
    stub.mode = TimeZoneStub::Mode::ServerError;
    const TimeZoneLookup serverError =
        LookupUniversalTime(StubConfig(stub), {2021, 6, 1, 12, 0, 0}, QStringLiteral("52.5166,13.3999"));
    EXPECT_EQ(serverError.reply.outcome, TimeZoneOutcome::DownloadFailed);
    // The detail carries the HTTP status number, which tells a failing server from one that cannot
    // be reached.
    EXPECT_EQ(serverError.reply.detail, QStringLiteral("HTTP 500"));

    quint16 closedPort = 0;
    {
        // The probe finds a free port and gives it up at the end of the block, so the lookup below
        // meets a port where nothing listens.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    TimeZoneServiceConfig refused;
    refused.endpoint = QStringLiteral("http://127.0.0.1:%1/maps/api/timezone/json?").arg(closedPort);
    refused.key = QStringLiteral("test-key");
    const TimeZoneLookup noServer = LookupUniversalTime(refused, {2021, 6, 1, 12, 0, 0}, QStringLiteral("1,1"));
    EXPECT_EQ(noServer.reply.outcome, TimeZoneOutcome::DownloadFailed);
    // Only checked for being present, since the wording of a refused connection comes from Qt or
    // the system.
    EXPECT_FALSE(noServer.reply.detail.isEmpty());
}

TEST(WebTimeZone, SlowAnswerEndsAtTheTimeout)
{
    TimeZoneStub stub;
    stub.mode = TimeZoneStub::Mode::Slow;
    stub.slowMs = 3000;
    QElapsedTimer clock;
    clock.start();
    const TimeZoneLookup lookup =
        LookupUniversalTime(StubConfig(stub, 300), {2021, 6, 1, 12, 0, 0}, QStringLiteral("52.5166,13.3999"));
    EXPECT_EQ(lookup.reply.outcome, TimeZoneOutcome::TimedOut);
    // The limit is 300 ms and the stub answers after 3000, so staying under 2500 proves that the
    // lookup did not wait for the answer.
    EXPECT_LT(clock.elapsed(), 2500);
}

TEST(WebTimeZone, WithoutKeyNothingIsAsked)
{
    TimeZoneStub stub;
    TimeZoneServiceConfig config = StubConfig(stub);
    // The endpoint still points to the running stub, so the empty key is the only reason to stop,
    // and a request sent anyway would reach the stub's log.
    config.key.clear();
    const TimeZoneLookup lookup = LookupUniversalTime(config, {2021, 6, 1, 12, 0, 0}, QStringLiteral("1,1"));
    EXPECT_EQ(lookup.reply.outcome, TimeZoneOutcome::NotConfigured);
    EXPECT_TRUE(stub.requests.isEmpty());
}
