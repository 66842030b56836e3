/*
 * Plays the web time-zone service in the test's own thread: a connection's bytes are gathered
 * until the request header is complete, its target is logged, and the current mode decides what
 * goes back. In the normal mode the key is checked first, then the location text is looked up in a
 * fixed table and the period holding the timestamp supplies the offsets. Mode, delay and accepted
 * key are public and read when a request is handled, so a test sets them before it makes the call.
 * The caller must let Qt events run, or nothing is answered.
 */
#pragma once
// A web time-zone service on 127.0.0.1 for the tests: it answers from offsets
// that Python's zoneinfo produced, or in the failure mode a test asks for.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <QUrl>

// One period of constant offsets, in seconds. The total offset is standard plus daylight: -18000 +
// 3600 = -14400, four hours behind universal time.
struct ZoneChange {
    long long fromUnix; // first universal second of the period
    int standard;
    int daylight;
    const char* abbreviation;
};

// The location is compared as text, so a test must send exactly these digits. The periods must be
// in ascending order and at least one must be present, since Answer starts from the first.
struct StubZone {
    const char* location; // the request's location text
    const char* zoneId;
    std::vector<ZoneChange> changes;
};

// Offsets of 2021 by zoneinfo, one row per period:
//   python3 -c 'from zoneinfo import ZoneInfo; ...' stepping 2020-12-31..2022-01-01
//   in 15-minute steps and printing utcoffset()-dst(), dst() and tzname() at each change.
inline const std::vector<StubZone>& StubZones()
{
    // The first row of each zone starts at 2020-12-31 00:00 universal time. New York's summer time
    // ends at 1636264800, which is 2021-11-07 06:00.
    static const std::vector<StubZone> zones = {
        {"40.7167,-74.0000", "America/New_York", // 40N43 074W00 as the new-chart window sends it
         {{1609372800, -18000, 0, "EST"}, {1615705200, -18000, 3600, "EDT"}, {1636264800, -18000, 0, "EST"}}},
        {"40.7127,-74.0059", "America/New_York",
         {{1609372800, -18000, 0, "EST"}, {1615705200, -18000, 3600, "EDT"}, {1636264800, -18000, 0, "EST"}}},
        {"52.5166,13.3999", "Europe/Berlin",
         {{1609372800, 3600, 0, "CET"}, {1616893200, 3600, 3600, "CEST"}, {1635642000, 3600, 0, "CET"}}},
        {"28.6166,77.2166", "Asia/Kolkata", {{1609372800, 19800, 0, "IST"}}},
        {"-33.8666,151.2166", "Australia/Sydney",
         {{1609372800, 36000, 3600, "AEDT"}, {1617465600, 36000, 0, "AEST"}, {1633190400, 36000, 3600, "AEDT"}}},
    };
    return zones;
}

class TimeZoneStub : public QObject {
public:
    // ServerError fails at the HTTP level, Slow answers correctly but late, and Malformed and
    // TextOffset arrive with status 200 and a body that cannot be used.
    enum class Mode { Zoneinfo, ServerError, Slow, Malformed, TextOffset };

    Mode mode = Mode::Zoneinfo;
    int slowMs = 3000;
    QString acceptedKey = QStringLiteral("test-key");
    QStringList requests; // path and query of every request received

    TimeZoneStub()
    {
        // Port 0 lets the system choose a free port, so stubs can run side by side.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); });
    }

    QString endpoint() const
    {
        return QStringLiteral("http://127.0.0.1:%1/maps/api/timezone/json?").arg(server_.serverPort());
    }

private:
    void Accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Read(QTcpSocket* socket)
    {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        // A request may arrive in pieces; until the blank line that ends the header, the bytes
        // stay in pending_ for the next call.
        if (!buffer.contains("\r\n\r\n"))
            return;
        // "GET /maps/...?location=... HTTP/1.1" split at blanks has the target at index 1. It is
        // copied out before the remove below, which ends the life of buffer.
        const QByteArray target = buffer.split(' ').value(1);
        pending_.remove(socket);
        requests << QString::fromLatin1(target);
        // The host is only a filler to make a full address; the answer depends on the query alone.
        Respond(socket, QUrl(QStringLiteral("http://stub") + QString::fromLatin1(target)));
    }

    void Respond(QTcpSocket* socket, const QUrl& url)
    {
        switch (mode) {
        case Mode::ServerError:
            Send(socket, "500 Internal Server Error", "{}");
            return;
        case Mode::Slow: {
            // A client that gives up disconnects, and its socket is then deleted, possibly before
            // the timer fires; the guarded pointer turns null in that case.
            QPointer<QTcpSocket> guarded(socket);
            const QByteArray body = Answer(QUrlQuery(url));
            // Having the stub as context cancels the timer if the stub is destroyed first.
            QTimer::singleShot(slowMs, this, [guarded, body] {
                if (guarded)
                    Send(guarded, "200 OK", body);
            });
            return;
        }
        case Mode::Malformed:
            // The text breaks off inside the number, but Content-Length fits the shortened body,
            // so the transfer succeeds and only the reading of the JSON can fail.
            Send(socket, "200 OK", "{\n   \"dstOffset\" : 0,\n   \"rawOffset\" : 36");
            return;
        case Mode::TextOffset:
            Send(socket, "200 OK",
                 "{\"dstOffset\":0,\"rawOffset\":\"three\",\"status\":\"OK\",\"timeZoneId\":\"X\",\"timeZoneName\":\"X\"}");
            return;
        case Mode::Zoneinfo:
            Send(socket, "200 OK", Answer(QUrlQuery(url)));
            return;
        }
    }

    QByteArray Answer(const QUrlQuery& query) const
    {
        if (query.queryItemValue(QStringLiteral("key")) != acceptedKey)
            return "{\n   \"errorMessage\" : \"The provided API key is invalid.\",\n   \"status\" : \"REQUEST_DENIED\"\n}\n";
        const QString location = query.queryItemValue(QStringLiteral("location"));
        const long long moment = query.queryItemValue(QStringLiteral("timestamp")).toLongLong();
        for (const StubZone& zone : StubZones()) {
            if (location != QLatin1String(zone.location))
                continue;
            // The last period starting at or before the moment wins: 1636264800 gives EST, one
            // second less gives EDT. A moment before the first row, or a timestamp that is no
            // number (read as 0), gets the first row.
            const ZoneChange* current = &zone.changes.front();
            for (const ZoneChange& change : zone.changes)
                if (change.fromUnix <= moment)
                    current = &change;
            return QStringLiteral("{\n   \"dstOffset\" : %1,\n   \"rawOffset\" : %2,\n   \"status\" : \"OK\",\n"
                                  "   \"timeZoneId\" : \"%3\",\n   \"timeZoneName\" : \"%4\"\n}\n")
                .arg(current->daylight)
                .arg(current->standard)
                .arg(QLatin1String(zone.zoneId), QLatin1String(current->abbreviation))
                .toUtf8();
        }
        return "{\n   \"status\" : \"ZERO_RESULTS\"\n}\n";
    }

    static void Send(QTcpSocket* socket, const char* status, const QByteArray& body)
    {
        QByteArray response = QByteArray("HTTP/1.1 ") + status + "\r\nContent-Type: application/json\r\n"
                              + "Content-Length: " + QByteArray::number(body.size())
                              + "\r\nConnection: close\r\n\r\n" + body;
        socket->write(response);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    // Header bytes received so far, by connection; an entry is dropped once its request is
    // complete.
    QHash<QTcpSocket*, QByteArray> pending_;
};
