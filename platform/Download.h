#pragma once
// Downloading a web address to a file. The download waits in a local event
// loop for at most the timeout; the target file is replaced only by a
// complete answer with a success status, so a failure leaves the old file as
// it was.

#include <QString>

constexpr int DefaultDownloadTimeoutMs = 20000;

// True when Url was downloaded to Path.
bool DownloadFile(const QString& url, const QString& path, int timeoutMs = DefaultDownloadTimeoutMs);

// False only when the system reports that no network is reachable; true when
// it is reachable or the system cannot tell (the download then reports).
bool IsInternetConnected();
