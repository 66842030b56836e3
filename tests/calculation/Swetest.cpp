/*
 * Runs the command-line tool as a child process and turns its printed text into numbers, with
 * process trouble or a lacking header value reported as a test failure, not an exception.
 */
#include "Swetest.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

QStringList RunSwetest(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/swetest"),
                  arguments + QStringList{QStringLiteral("-eswe"), QStringLiteral("-edir") + EphemerisFolder,
                                          QStringLiteral("-g,")});
    // Does not stop the test: after 30 seconds or a failed start, whatever was printed is still
    // returned, so callers check the count.
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::vector<SwetestRow> ParseSwetestRows(const QStringList& lines)
{
    std::vector<SwetestRow> rows;
    bool failed = false;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("error:"))) {
            failed = true;
            continue;
        }
        const QStringList fields = line.split(QLatin1Char(','));
        // A line without a gap leaves the error mark pending for the next real row.
        if (fields.size() < 2)
            continue;
        SwetestRow row;
        row.Failed = failed;
        failed = false;
        // Skipping the name makes Values[0] the first number: for "-fPls" the longitude, with the
        // speed in Values[1].
        for (int i = 1; i < fields.size(); ++i)
            row.Values.push_back(fields[i].trimmed().toDouble());
        rows.push_back(row);
    }
    return rows;
}

double SwetestHeaderValue(const QStringList& lines, const QString& label)
{
    const QRegularExpression number(QRegularExpression::escape(label) + QStringLiteral("\\s*([-0-9.]+)"));
    for (const QString& line : lines) {
        const auto match = number.match(line);
        if (match.hasMatch())
            return match.captured(1).toDouble();
    }
    ADD_FAILURE() << "swetest printed no " << label.toStdString();
    return 0.0;
}
