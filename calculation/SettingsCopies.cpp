/*
 * Copies settings files kind by kind and gathers the outcome as strings of kind letters. The three
 * copying functions choose a source and a target folder and hand them to CopyEachKind, while
 * SaveToKinds writes the given lines itself. A kind that fails does not stop the kinds after it.
 * CopyExternalToKinds alone looks at all its sources before it writes.
 */
#include "calculation/SettingsCopies.h"

#include "calculation/ChartSettings.h"
#include "calculation/SettingsFiles.h"
#include "foundation/utils/TextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

// KindFileName raises the range error for an unknown letter, which ends the whole call without a
// report.
QString KindFile(const QString& folder, QChar kind) { return JoinPath(folder, KindFileName(kind)); }

QString FactoryFolder(const QString& kindFolder) { return JoinPath(kindFolder, QStringLiteral("Default")); }

void Record(SettingsCopyReport& report, QChar kind, bool done) { (done ? report.Copied : report.Failed) += kind; }

SettingsCopyReport CopyEachKind(const QString& sourceFolder, const QString& targetFolder, const QString& kinds)
{
    SettingsCopyReport report;
    for (const QChar kind : kinds) {
        const QString source = KindFile(sourceFolder, kind);
        if (!QFileInfo(source).isFile())
            report.Missing += kind;
        else
            Record(report, kind, CopyFileOver(source, KindFile(targetFolder, kind)));
    }
    return report;
}

} // namespace

SettingsCopyReport SaveToKinds(const QString& kindFolder, const QStringList& lines, const QString& kinds)
{
    SettingsCopyReport report;
    for (const QChar kind : kinds)
        Record(report, kind, TryWriteTextLines(KindFile(kindFolder, kind), lines));
    return report;
}

SettingsCopyReport CopyFactoryToKinds(const QString& kindFolder, const QString& kinds)
{
    return CopyEachKind(FactoryFolder(kindFolder), kindFolder, kinds);
}

SettingsCopyReport CopyExternalToKinds(const QString& kindFolder, const QString& externalFolder,
                                       const QString& kinds, const SettingsFileCheck& isValid)
{
    SettingsCopyReport checked;
    for (const QChar kind : kinds) {
        const QString source = KindFile(externalFolder, kind);
        if (!QFileInfo(source).isFile())
            checked.Missing += kind;
        else if (!isValid(source))
            checked.Invalid += kind;
    }
    // The pass above only reads, so returning here leaves every kind's file as it was, and Copied
    // is empty.
    if (!checked.Missing.isEmpty() || !checked.Invalid.isEmpty())
        return checked;
    return CopyEachKind(externalFolder, kindFolder, kinds);
}

SettingsCopyReport SaveSnapshot(const QString& kindFolder, const QString& targetFolder)
{
    QString kinds;
    for (const QChar kind : ChartKindLetters) {
        // A kind without a file is left out instead of being reported as missing. With no files at
        // all the report stays empty, which Succeeded counts as false.
        if (QFileInfo(KindFile(kindFolder, kind)).isFile())
            kinds += kind;
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(targetFolder)) {
        SettingsCopyReport report;
        report.Failed = kinds;
        return report;
    }
    return CopyEachKind(kindFolder, targetFolder, kinds);
}
