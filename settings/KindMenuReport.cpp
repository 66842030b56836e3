/*
 * Turns the result of a copy between kinds into message text, and list rows into kind letters.
 * Both conversions rest on the position of a letter in SettingsKindOrder, so the kind names passed
 * in must follow that same order.
 */
#include "settings/KindMenuReport.h"

#include <algorithm>

namespace {

QString NamesOf(const QString& kinds, const QStringList& kindNames)
{
    QStringList names;
    for (const QChar kind : kinds) {
        // indexOf gives -1 for a letter outside the order, and value() then falls back to the
        // letter itself, so an unknown kind still appears in the message.
        const int row = static_cast<int>(SettingsKindOrder.indexOf(kind));
        names << kindNames.value(row, QString(kind)).trimmed();
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

QString CopyProblemText(const SettingsCopyReport& report, const QStringList& kindNames, const CopyProblemTexts& texts)
{
    QStringList problems;
    if (!report.Missing.isEmpty())
        problems << texts.Missing + QLatin1Char('\n') + NamesOf(report.Missing, kindNames);
    if (!report.Invalid.isEmpty())
        problems << texts.Invalid + QLatin1Char('\n') + NamesOf(report.Invalid, kindNames);
    if (!report.Failed.isEmpty())
        problems << texts.NotWritten.arg(NamesOf(report.Failed, kindNames));
    // Nothing found to copy at all (a snapshot of an empty folder) is no success either.
    if (problems.isEmpty() && report.Copied.isEmpty())
        problems << texts.Missing;
    return problems.join(QStringLiteral("\n\n"));
}

QString KindLettersOfRows(const QList<int>& rows)
{
    QList<int> ordered = rows;
    // Rows 14 and 0 give "CT".
    std::sort(ordered.begin(), ordered.end());
    QString letters;
    for (const int row : ordered) {
        if (row >= 0 && row < SettingsKindOrder.size())
            letters += SettingsKindOrder.at(row);
    }
    return letters;
}
