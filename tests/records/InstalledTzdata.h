#pragma once
// The shipped rule files are built from one tzdata release; the zoneinfo
// checks hold only against that release, so they are skipped (with the
// reason) on a machine with another one.

#include <QFile>
#include <QString>

inline QString InstalledTzdataVersion()
{
    QFile file(QStringLiteral("/usr/share/zoneinfo/tzdata.zi"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString first = QString::fromUtf8(file.readLine()).trimmed();
    return first.startsWith(QLatin1String("# version ")) ? first.mid(10) : QString();
}

// True when data/SOURCES.md names the installed release as the source.
inline bool ShippedFromInstalledTzdata()
{
    QFile sources(QStringLiteral(ZORVANE_FACTORY_DATA "/SOURCES.md"));
    const QString version = InstalledTzdataVersion();
    return !version.isEmpty() && sources.open(QIODevice::ReadOnly)
           && QString::fromUtf8(sources.readAll()).contains(QStringLiteral("tzdata ") + version + QLatin1Char(' '));
}

#define SKIP_UNLESS_SHIPPED_TZDATA()                                                                              \
    if (!ShippedFromInstalledTzdata())                                                                             \
    GTEST_SKIP() << "installed tzdata " << InstalledTzdataVersion().toStdString()                                  \
                 << " is not the release the rule files were built from: run tools/generate_trdata.py"
