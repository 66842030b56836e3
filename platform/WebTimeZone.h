#pragma once
// The web time-zone service: for a place and a universal moment it answers the
// zone's standard and daylight-saving offsets. The service's address and key
// are the user's (a settings file); without a key the feature is off. Every
// request has a deadline, and every way a request can fail reaches the caller
// as an outcome, never as an offset of zero.

#include "foundation/utils/Timestamps.h"

#include <QByteArray>
#include <QString>
#include <functional>

struct TimeZoneServiceConfig {
    QString endpoint; // the address up to and including the "?" of the query
    QString key;
    int timeoutMs = 10000;

    bool configured() const { return !endpoint.isEmpty() && !key.isEmpty(); }
};

// Line 1 the endpoint, line 2 the key, line 3 (optional) the timeout in
// seconds. A missing file or empty lines leave the service unconfigured.
TimeZoneServiceConfig LoadTimeZoneServiceConfig(const QString& path);

// Whether the network can be reached at all. A lookup asks this first, so a
// computer without a connection is told so at once instead of after a timeout.
bool TimeZoneServiceReachable();
// Replaces the connection check (tests); an empty hook restores the system's.
using ConnectionCheckHook = std::function<bool()>;
void SetConnectionCheckHook(ConnectionCheckHook hook);

// Seconds since 1970-01-01 00:00:00 of a moment read as universal time.
long long UnixTime(const TimeArray& time);

// The request for a moment and a location given as "latitude,longitude" in
// decimal degrees (south and west negative).
QString BuildTimeZoneRequest(const TimeZoneServiceConfig& config, const TimeArray& moment,
                             const QString& decimalLocation);

struct TimeZoneOffsets {
    int standard = 0; // seconds east of Greenwich
    int daylight = 0;
    QString zoneId;
    QString zoneName;
};

enum class TimeZoneOutcome {
    Answered,
    NotConfigured,
    DownloadFailed, // no connection, refused, or an HTTP error status
    TimedOut,
    Refused,        // an answer without the OK status, or not the expected document
};

struct TimeZoneReply {
    TimeZoneOutcome outcome = TimeZoneOutcome::Refused;
    TimeZoneOffsets offsets;
    QString detail; // what went wrong, for the message: a status, an HTTP code, a network error
};

// Reads the service's JSON answer. Any field missing or of the wrong type
// refuses the whole answer.
TimeZoneReply ParseTimeZoneAnswer(const QByteArray& answer);

// One request, waited for in a local event loop up to the config's timeout.
TimeZoneReply RequestTimeZone(const QString& url, int timeoutMs);

struct TimeZoneLookup {
    TimeZoneReply reply;    // the deciding (second) answer, or the first failure
    TimeArray universal;    // the universal time of the local moment when answered
};

// Universal time of a local moment at a place: a first request with the local
// time read as universal time estimates the moment, a second request at that
// estimate decides the offsets (they differ near a daylight-saving change).
TimeZoneLookup LookupUniversalTime(const TimeZoneServiceConfig& config, const TimeArray& local,
                                   const QString& decimalLocation);
