#include "calculation/SettingsFiles.h"

#include "calculation/ChartSettings.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <QFile>

namespace {

// A name beside the file that no earlier backup holds.
QString BackupPathFor(const QString& path)
{
    const QString stem = path + QLatin1Char('.') + NowUtcTimestamp();
    QString backup = stem + QStringLiteral(".bak");
    for (int n = 2; QFile::exists(backup); ++n)
        backup = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bak");
    return backup;
}

} // namespace

QStringList LoadSettingsLines(const QString& path, const QString& factoryPath,
                              const SettingsLinesCheck& isValid)
{
    if (QFile::exists(path)) {
        const QStringList lines = ReadTextLines(path);
        if (isValid(lines))
            return lines;
    }
    const QStringList factory = ReadTextLines(factoryPath);
    if (!QFile::exists(factoryPath) || !isValid(factory))
        ThrowFileError(factoryPath);
    if (QFile::exists(path)) {
        const QString backup = BackupPathFor(path);
        if (!QFile::rename(path, backup))
            ThrowFileError(path);
        WriteTextLines(path, factory);
        ShowMsg(ErrorTexts.value(ErrorTextSettingsReplaced) + QStringLiteral("\n") + backup);
    } else {
        WriteTextLines(path, factory);
    }
    return factory;
}

QString KindFileName(QChar kind)
{
    if (!ChartKindLetters.contains(kind))
        ThrowRangeError(QStringLiteral("chart kind"));
    return QString(kind) + QStringLiteral(".dat");
}

QStringList ReadReferenceLines(const QString& path)
{
    if (!QFile::exists(path))
        ThrowFileError(path);
    return ReadTextLines(path);
}

bool LabelsMatch(const QStringList& lines, const QStringList& reference, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString label = PadRightTo(Copy1(lines.value(i), 1, 5), 5);
        const QString expected = PadRightTo(Copy1(reference.value(i), 1, 5), 5);
        if (label != expected)
            return false;
    }
    return true;
}

QString SettingsValue(const QStringList& lines, int line) { return CopyFrom1(lines.value(line - 1), 7); }

std::optional<int> IntegerInRange(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = Trim(text).toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}
