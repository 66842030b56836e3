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

// The numbers of one output line split at ",".
inline std::vector<double> Numbers(const QString& line)
{
    std::vector<double> values;
    for (const QString& part : line.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.push_back(part.trimmed().toDouble());
    return values;
}
