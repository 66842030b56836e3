#pragma once
// Runs swetest, the Swiss Ephemeris' own command-line program, as the
// independent reference of the computed charts.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

inline QStringList Swetest(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("swetest"), arguments);
    EXPECT_TRUE(process.waitForFinished(20000));
    return QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// swetest on the library's own files, as numbers split at "," without a header.
inline QStringList Reference(const QStringList& arguments)
{
    return Swetest(arguments + QStringList{QStringLiteral("-head"), QStringLiteral("-g,"), QStringLiteral("-eswe"),
                                           QStringLiteral("-edir/usr/share/libswe/ephe")});
}

// The numbers of one output line split at ",".
inline std::vector<double> Numbers(const QString& line)
{
    std::vector<double> values;
    for (const QString& part : line.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.push_back(part.trimmed().toDouble());
    return values;
}
