/*
 * Checks the platform helpers against real things instead of mocks: downloads from a loopback HTTP
 * server, child processes running sleep, stamps of a freshly written file, and a hook that stands
 * in for opening documents. The server lives in the same thread as the test, so DownloadFile has
 * to let Qt events run while it waits, or no answer would be sent. The process tests share the
 * list of started programs behind StartProgram and KillProcessByName, so each ends what it started
 * before the next one counts on an empty list.
 */
#include "foundation/utils/Timestamps.h"
#include "platform/Download.h"
#include "platform/FileTimes.h"
#include "platform/Processes.h"
#include "platform/Shell.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/types.h>

namespace {

// A one-route HTTP server on 127.0.0.1 that answers every request with a
// fixed status and body, or never answers at all.
class LocalServer : public QObject {
public:
    // With silent set, status and body are ignored: the request is read and the connection stays
    // open, so the client can only end by its own timeout.
    LocalServer(QByteArray status, QByteArray body, bool silent = false)
        : status_(std::move(status)), body_(std::move(body)), silent_(silent)
    {
        // No port is given, so the system picks a free one; url() reads it back.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The socket is the context object, so the handler goes away together with the
            // connection.
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                if (silent_)
                    return;
                socket->write("HTTP/1.1 " + status_ + "\r\nContent-Length: " + QByteArray::number(body_.size())
                              + "\r\nConnection: close\r\n\r\n" + body_);
                // Closes only after the written bytes have gone out, so the answer is not cut
                // short.
                socket->disconnectFromHost();
            });
        });
    }
    QString url(const QString& path = "/answer") const
    {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }

private:
    QTcpServer server_;
    QByteArray status_, body_;
    bool silent_;
};

} // namespace

TEST(Download, SuccessReplacesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("GoogleAPI.dat");
    WriteBytes(path, "old");
    LocalServer server("200 OK", "{\"status\": \"OK\"}");
    EXPECT_TRUE(DownloadFile(server.url(), path, 5000));
    EXPECT_EQ(FileBytes(path), "{\"status\": \"OK\"}");
    // A leftover .tmp would mean the download was not moved into place.
    EXPECT_FALSE(QFile::exists(path + ".tmp"));
}

TEST(Download, FailuresLeaveTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("TimeRegions.htm");
    LocalServer notFound("404 Not Found", "no such page");
    LocalServer serverError("500 Internal Server Error", "oops");
    LocalServer silent("", "", true);
    // Listening and closing again yields a port number on which nobody answers, so the connection
    // is refused.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString closedUrl = QString("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    const QString urls[] = {notFound.url(), serverError.url(), closedUrl, "not a url at all"};
    for (const QString& url : urls) {
        // Written anew for each address, so damage done in one round cannot show up in the next.
        WriteBytes(path, "old");
        EXPECT_FALSE(DownloadFile(url, path, 5000)) << url.toStdString();
        EXPECT_EQ(FileBytes(path), "old") << url.toStdString();
    }
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(DownloadFile(silent.url(), path, 300)) << "a server that never answers times out";
    // Ten times the 300 ms limit, leaving room for a slow machine while still catching a call that
    // ignores its timeout.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(FileBytes(path), "old");
}

TEST(Processes, EndsOnlyTheProgramsItStarted)
{
    // Started through QProcess directly, so StartProgram knows nothing of it although the name is
    // the same.
    QProcess foreign;
    foreign.start("sleep", {"30"});
    ASSERT_TRUE(foreign.waitForStarted());

    ASSERT_TRUE(StartProgram("sleep", {"30"}));
    // Neither the folder nor the case matches what was started; only the name sleep is compared.
    EXPECT_TRUE(KillProcessByName("/some/other/folder/SLEEP")) << "file name only, letter case ignored";
    EXPECT_FALSE(KillProcessByName("sleep")) << "nothing of ours is left to end";
    EXPECT_FALSE(KillProcessByName("ZUpdate.exe"));
    EXPECT_EQ(foreign.state(), QProcess::Running) << "a process the program did not start is never touched";
    foreign.kill();
    foreign.waitForFinished();
    EXPECT_FALSE(StartProgram("/no/such/program", {}));
}

// The parent process of a running process, from the kernel's own record.
static qint64 ParentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // pid (name) state ppid ...: the name may hold blanks, so read after its ')'.
    const QByteArray text = stat.readAll();
    // For "1234 (sleep) S 1200 ..." the text after ") " splits into "S", "1200", ..., so field 1
    // is the parent.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

// A second instance started from this one must not be ended with it: it is
// no child of this process, so nothing this process owns ends it when it
// exits, and it closes (and saves) on its own.
TEST(Processes, ADetachedProgramIsNoChildOfThisOne)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath("pid");
    // $$ is the shell's own process number, and exec turns that same process into sleep, so the
    // number in the file is that of the sleep.
    const QString script = QStringLiteral("echo $$ > '%1'; exec sleep 30").arg(pidFile);
    ASSERT_TRUE(StartDetachedProgram("sh", {"-c", script}));
    QElapsedTimer clock;
    clock.start();
    qint64 pid = 0;
    // The shell creates the file before echo fills it; empty text converts to 0 and the loop tries
    // again, for at most five seconds.
    while (pid <= 0 && clock.elapsed() < 5000) {
        QThread::msleep(20);
        pid = FileBytes(pidFile).trimmed().toLongLong();
    }
    ASSERT_GT(pid, 0);
    EXPECT_NE(ParentOf(pid), QCoreApplication::applicationPid());
    EXPECT_FALSE(KillProcessByName("sleep")) << "the updater's ending never reaches it";
    // Signal 0 delivers nothing; a result of 0 only says that the process exists.
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), 0) << "still running";
    ::kill(static_cast<pid_t>(pid), SIGKILL);

    // The updater, in contrast, is this program's child, so it can be ended.
    ASSERT_TRUE(StartProgram("sleep", {"30"}));
    EXPECT_TRUE(KillProcessByName("sleep"));
    EXPECT_FALSE(StartDetachedProgram("/no/such/program", {}));
}

TEST(FileTimes, StampsOfAFile)
{
    QTemporaryDir dir;
    // A missing file gives the first moment of year 1, not an empty text; the empty text is the
    // answer to an unknown kind letter.
    EXPECT_EQ(GetFileTimestamp(dir.filePath("missing"), 'W'), "00010101000000");
    const QString path = dir.filePath("file.txt");
    WriteBytes(path, "x");
    // Compared as seconds, because stamps as digits jump at a minute's end: 115959 and 120000 are
    // one second apart.
    const long long now = SecondsFromYearOne(TimestampToArray(NowUtcTimestamp()));
    for (QChar kind : {'C', 'A', 'W'}) {
        const Timestamp stamp = GetFileTimestamp(path, kind);
        EXPECT_LE(std::llabs(SecondsFromYearOne(TimestampToArray(stamp)) - now), 5) << stamp.toStdString();
    }
    EXPECT_EQ(GetFileTimestamp(path, 'X'), "");
}

TEST(Shell, OpenGoesThroughTheHookInTests)
{
    QStringList opened;
    SetShellOpenHook([&](const QString& target) { opened << target; });
    ShellOpen("HTML/Page.htm");
    ShellOpen("https://example.org/help.php?lang=en");
    // The hook holds a reference to the local list, so it must be taken out before the test
    // returns.
    SetShellOpenHook({});
    EXPECT_EQ(opened, QStringList({"HTML/Page.htm", "https://example.org/help.php?lang=en"}));
    EXPECT_TRUE(GetDesktopFolder().endsWith('/'));
}
