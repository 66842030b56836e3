#include "calculation/SettingsFiles.h"

#include "calculation/ChartSettings.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"

#include <QFile>

namespace {

QString BackupPathFor(const QString& path)
{
    return path + QLatin1Char('.') + NowUtcTimestamp() + QStringLiteral(".bak");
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
        ShowMsg(MainText159 + QStringLiteral("\n") + path + QStringLiteral(" \u2192 ") + backup);
    } else {
        WriteTextLines(path, factory);
    }
    return factory;
}

QString KindFileName(QChar kind)
{
    if (kind == QChar() || !ChartKindLetters.contains(kind))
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

std::optional<int> IntegerInRange(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = Trim(text).toInt(&ok, 10);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}
