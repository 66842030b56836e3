#pragma once
// The tzdata release the shipped rule files are built from is kept in the
// source tree (tools/tzdata), so the zoneinfo checks compare against that
// release on every machine, whatever tzdata the machine has installed.

#include "foundation/SourceTree.h"
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

inline QString PinnedTzdataFolder()
{
    return (SourceTreeFolder() + QStringLiteral("/tools/tzdata"));
}

// The pinned release compiled by zic into a temporary folder of TZif files.
struct CompiledTzdata {
    QTemporaryDir Dir;
    QString Error; // empty when the zones were compiled

    CompiledTzdata()
    {
        QString zic = QStandardPaths::findExecutable(QStringLiteral("zic"));
        if (zic.isEmpty()) // root's tools are not always on the path
            zic = QStandardPaths::findExecutable(QStringLiteral("zic"),
                                                 {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (zic.isEmpty()) {
            Error = QStringLiteral("zic not found");
            return;
        }
        QProcess process;
        process.start(zic, {QStringLiteral("-d"), Dir.path(), PinnedTzdataFolder() + QStringLiteral("/tzdata.zi")});
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            Error = QStringLiteral("zic failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    }
    QString path() const { return Dir.path(); }
};
