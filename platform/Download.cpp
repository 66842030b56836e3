/*
 * Fetches an address into memory and writes the target only after the whole body has arrived.
 * DownloadFile checks its arguments, Fetch runs the request in a nested event loop, and
 * TryWriteFileBytes comes last. IsInternetConnected stands apart: the download does not call it.
 */
#include "platform/Download.h"

#include "foundation/utils/TextFiles.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <optional>

namespace {

// The answer's body, or no value when the request failed, timed out or the
// server answered with an error status.
std::optional<QByteArray> Fetch(const QUrl& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Always a fresh copy: a cached answer could be an outdated time-zone reply.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    // The transfer timeout above only limits silence between bytes; this timer limits the whole
    // request. A server sending one byte a second would never meet the first but is cut off by the
    // second.
    QTimer deadline;
    deadline.setSingleShot(true);
    // The abort makes the reply emit finished, which ends the loop through the next connection.
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A quit before exec is lost, so a reply already finished must not enter the loop.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // An address without HTTP, such as a local file, has no status, which reads as 0 and is
    // accepted below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QByteArray> body;
    if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
        body = reply->readAll();
    delete reply;
    return body;
}

} // namespace

bool DownloadFile(const QString& url, const QString& path, int timeoutMs)
{
    const QUrl address(url);
    if (!address.isValid() || path.isEmpty())
        return false;
    const std::optional<QByteArray> body = Fetch(address, timeoutMs);
    if (!body)
        return false;
    return TryWriteFileBytes(path, *body);
}

bool IsInternetConnected()
{
    if (!QNetworkInformation::instance() && !QNetworkInformation::loadDefaultBackend())
        return true;
    const QNetworkInformation* info = QNetworkInformation::instance();
    return info == nullptr || info->reachability() != QNetworkInformation::Reachability::Disconnected;
}
