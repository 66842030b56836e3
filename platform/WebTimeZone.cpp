/*
 * Turns a local time at a place into universal time by asking a web service for the zone's
 * offsets. LoadTimeZoneServiceConfig supplies the address, key and timeout; LookupUniversalTime
 * then builds, sends and parses two requests in turn, the second at the moment the first one
 * estimated. A failure travels back as a TimeZoneReply with its outcome and detail, and the
 * universal time is set only after the second answer. Requests block the caller in a local event
 * loop that holds back user input.
 */
#include "platform/WebTimeZone.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Utils.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Download.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <cmath>

namespace {

constexpr long long UnixEpochFromYearOne = 62135596800LL;

ConnectionCheckHook& ConnectionCheck()
{
    static ConnectionCheckHook hook;
    return hook;
}

TimeZoneReply Failure(TimeZoneOutcome outcome, const QString& detail)
{
    TimeZoneReply reply;
    reply.outcome = outcome;
    reply.detail = detail;
    return reply;
}

// A whole number of seconds that fits an offset; anything else is no offset.
bool ReadOffset(const QJsonObject& object, const QString& name, int& seconds)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The range is checked before the cast, since converting a double that doesn't fit an int is
    // undefined. The limit is two days, 172800 seconds either way; 3600.5 is refused as not whole.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 86400.0 * 2)
        return false;
    seconds = static_cast<int>(number);
    return true;
}

constexpr int LongestTimeoutSeconds = 600;

bool IsServiceAddress(const QString& endpoint)
{
    // An empty address passes, so a file that names no service counts as intact and merely leaves
    // the service unconfigured.
    if (endpoint.isEmpty())
        return true;
    const QUrl url(endpoint, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
           && !url.host().isEmpty() && !endpoint.contains(QLatin1Char(' '));
}

// The address, the key (one word), the timeout in seconds (or none), and
// nothing after them but blank lines.
bool IsTimeZoneServiceFile(const QStringList& lines)
{
    const QString timeout = Trim(lines.value(2));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (!Trim(lines[i]).isEmpty())
            return false;
    }
    // value() gives an empty string past the end, so a file of fewer than three lines can be
    // checked too. The limit of three digits keeps toInt from overflowing; "600" passes and "601"
    // doesn't.
    return IsServiceAddress(Trim(lines.value(0))) && !Trim(lines.value(1)).contains(QLatin1Char(' '))
           && !Trim(lines.value(1)).contains(QLatin1Char('\t'))
           && (timeout.isEmpty()
               || (IsDigitString(timeout) && timeout.size() <= 3 && timeout.toInt() >= 1
                   && timeout.toInt() <= LongestTimeoutSeconds));
}

} // namespace

TimeZoneServiceConfig LoadTimeZoneServiceConfig(const QString& path)
{
    // Checked as every data file: a damaged one is kept aside and replaced by
    // the installed copy, which names the service without a key.
    const QStringList lines = QFileInfo::exists(path) ? ReadCheckedLines(path, IsTimeZoneServiceFile) : QStringList();
    TimeZoneServiceConfig config;
    config.endpoint = Trim(lines.value(0));
    config.key = Trim(lines.value(1));
    const int seconds = StrToIntDef(Trim(lines.value(2)), 0);
    // A missing or zero timeout keeps the default of 10000 ms; "30" gives 30000.
    if (seconds > 0 && seconds <= LongestTimeoutSeconds)
        config.timeoutMs = seconds * 1000;
    return config;
}

bool TimeZoneServiceReachable()
{
    return ConnectionCheck() ? ConnectionCheck()() : IsInternetConnected();
}

void SetConnectionCheckHook(ConnectionCheckHook hook)
{
    ConnectionCheck() = std::move(hook);
}

long long UnixTime(const TimeArray& time)
{
    return SecondsFromYearOne(time) - UnixEpochFromYearOne;
}

QString BuildTimeZoneRequest(const TimeZoneServiceConfig& config, const TimeArray& moment,
                             const QString& decimalLocation)
{
    // The parameters are appended directly, so the endpoint must already end with its "?". The key
    // is percent-encoded because a "&" or "#" in it would otherwise cut the query short.
    return config.endpoint + QStringLiteral("location=") + decimalLocation
           + QStringLiteral("&timestamp=") + QString::number(UnixTime(moment))
           + QStringLiteral("&key=") + QString::fromLatin1(QUrl::toPercentEncoding(config.key));
}

TimeZoneReply ParseTimeZoneAnswer(const QByteArray& answer)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Failure(TimeZoneOutcome::Refused, QStringLiteral("not a JSON object"));
    const QJsonObject object = document.object();
    const QString status = object.value(QStringLiteral("status")).toString();
    if (status != QStringLiteral("OK"))
        return Failure(TimeZoneOutcome::Refused, status.isEmpty() ? QStringLiteral("no status") : status);
    TimeZoneReply reply;
    const QJsonValue zoneId = object.value(QStringLiteral("timeZoneId"));
    const QJsonValue zoneName = object.value(QStringLiteral("timeZoneName"));
    // Offsets read before a later field fails are dropped, as Failure returns a fresh reply.
    if (!ReadOffset(object, QStringLiteral("rawOffset"), reply.offsets.standard)
        || !ReadOffset(object, QStringLiteral("dstOffset"), reply.offsets.daylight) || !zoneId.isString()
        || !zoneName.isString())
        return Failure(TimeZoneOutcome::Refused, QStringLiteral("incomplete answer"));
    reply.outcome = TimeZoneOutcome::Answered;
    reply.offsets.zoneId = zoneId.toString();
    reply.offsets.zoneName = zoneName.toString();
    return reply;
}

TimeZoneReply RequestTimeZone(const QString& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    // This timeout limits a stall without data, while the deadline timer below limits the whole
    // request, so a slow trickle can't prolong it.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // Aborting emits finished, which ends the loop below.
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A reply already finished would have sent its quit before the loop ran, and exec would then
    // wait for nothing.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // An aborted reply is closed, so reading it is skipped.
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    reply->deleteLater();

    // The order matters: an abort also sets an error, so timeouts are told apart first. An HTTP
    // error comes next, to report "HTTP 404" rather than the network text; without any response
    // the status is 0 and the error text is used.
    if (timedOut || error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError)
        return Failure(TimeZoneOutcome::TimedOut, QStringLiteral("timeout"));
    if (status >= 400)
        return Failure(TimeZoneOutcome::DownloadFailed, QStringLiteral("HTTP ") + QString::number(status));
    if (error != QNetworkReply::NoError)
        return Failure(TimeZoneOutcome::DownloadFailed, errorText);
    return ParseTimeZoneAnswer(body);
}

TimeZoneLookup LookupUniversalTime(const TimeZoneServiceConfig& config, const TimeArray& local,
                                   const QString& decimalLocation)
{
    TimeZoneLookup lookup;
    if (!config.configured()) {
        lookup.reply = Failure(TimeZoneOutcome::NotConfigured, QString());
        return lookup;
    }
    const auto universalOf = [&local](const TimeZoneOffsets& offsets) {
        // Offsets count east as positive, so they are subtracted: 12:00 local with 3600 standard
        // and 3600 daylight is 10:00 universal.
        return AddSecondsArray(local, -CheckedAdd(offsets.standard, offsets.daylight));
    };
    lookup.reply = RequestTimeZone(BuildTimeZoneRequest(config, local, decimalLocation), config.timeoutMs);
    if (lookup.reply.outcome != TimeZoneOutcome::Answered)
        return lookup;
    // Example: a zone at -18000 gains 3600 daylight from 07:00 universal. Local 03:30, read as
    // universal, falls before the change and gives the estimate 08:30; asked again there, the
    // service adds the daylight offset, and the result is 07:30.
    const TimeArray estimate = universalOf(lookup.reply.offsets);
    // The second reply replaces the first even when it fails, so no offsets from the estimate
    // reach the caller as an answer. The two requests together may take twice the timeout.
    lookup.reply = RequestTimeZone(BuildTimeZoneRequest(config, estimate, decimalLocation), config.timeoutMs);
    if (lookup.reply.outcome == TimeZoneOutcome::Answered)
        lookup.universal = universalOf(lookup.reply.offsets);
    return lookup;
}
