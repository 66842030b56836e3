/*
 * Reads settings files through the checked readers, which repair them, and gets or sets single
 * values in their lines. A line is a label in columns 1-5 and a value from column 7; LabelsMatch
 * compares the first part, SettingsValue and WithSettingsValue handle the second. The editing
 * functions take the list by value and return the changed copy, so the caller's list stays as it
 * was.
 */
#include "calculation/SettingsFiles.h"

#include "calculation/ChartSettings.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Utils.h"

#include <QFileInfo>

QStringList LoadSettingsLines(const QString& path, const QString& factoryPath,
                              const SettingsLinesCheck& isValid)
{
    // The "Default" copy is a data file like any other: repaired from the
    // installed tree before it repairs the user's file.
    ReadCheckedLines(factoryPath, isValid);
    return ReadCheckedLines(path, factoryPath, isValid);
}

QStringList LoadSettingsLines(const QString& path, const QString& factoryPath, int closedLines,
                              const SettingsLinesCheck& isValid)
{
    // The factory copy comes first here too, since the next call may take it as the source for the
    // user's file.
    ReadCheckedLinesClosedTo(factoryPath, InstalledCopyOf(factoryPath), closedLines, isValid);
    return ReadCheckedLinesClosedTo(path, factoryPath, closedLines, isValid);
}

QString KindFileName(QChar kind)
{
    // Checked before the name is built, so that only a known letter can become part of a path.
    if (!ChartKindLetters.contains(kind))
        ThrowRangeError(QStringLiteral("chart kind"));
    return QString(kind) + QStringLiteral(".dat");
}

QStringList ReadReferenceLines(const QString& path)
{
    const QString installed = InstalledCopyOf(path);
    // Without an installed copy there is nothing to compare with, so the file's own lines are
    // taken unchecked; when both are absent the damaged-factory error is raised.
    if (!QFileInfo(installed).isFile()) {
        if (!QFileInfo(path).isFile())
            ThrowDamagedFactoryError(path);
        return ReadTextLines(path);
    }
    const QStringList labels = ReadTextLines(installed);
    // Only the number of lines and their labels must agree; a difference from column 6 on does not
    // cause a repair.
    return ReadCheckedLines(path, installed, [&labels](const QStringList& lines) {
        return lines.size() == labels.size() && LabelsMatch(lines, labels, static_cast<int>(labels.size()));
    });
}

namespace {

// Whether two lines start with one label: their first five characters, a short line's
// padded with blanks. Compared in place, as every settings file read compares all its lines.
bool SameLabel(QStringView line, QStringView reference)
{
    constexpr qsizetype LabelWidth = 5;
    for (qsizetype k = 0; k < LabelWidth; ++k) {
        if (CharOrBlank(line, k) != CharOrBlank(reference, k))
            return false;
    }
    return true;
}

QStringView LineAt(const QStringList& lines, int i)
{
    // A line past the end reads as empty and so as a blank label: it matches a blank reference
    // line and no other.
    return i >= 0 && i < lines.size() ? QStringView(lines[i]) : QStringView();
}

} // namespace

bool LabelsMatch(const QStringList& lines, const QStringList& reference, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!SameLabel(LineAt(lines, i), LineAt(reference, i)))
            return false;
    }
    return true;
}

QString SettingsValue(const QStringList& lines, int line) { return CopyFrom1(lines.value(line - 1), 7); }

QString OneValueText(const QStringList& lines)
{
    QString text;
    // Nothing is put between the pieces: "ab " and " cd" give "abcd".
    for (const QString& line : lines)
        text += Trim(line);
    return text;
}

std::optional<int> IntegerInRange(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = Trim(text).toInt(&ok, 10);
    // An empty text, other characters or a number too large for int clear ok; both limits belong
    // to the range.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

QStringList WithSettingsValue(QStringList lines, int line, const QString& value)
{
    if (line < 1 || line > lines.size())
        return lines;
    lines[line - 1] = PadRightTo(lines[line - 1], 6) + value;
    return lines;
}

QStringList WithTextAt(QStringList lines, int line, int column, const QString& text)
{
    if (line < 1 || line > lines.size() || column < 1)
        return lines;
    QString& target = lines[line - 1];
    // Text of 3 characters at column 5 needs a line of 4 + 3 = 7 characters; replace then
    // overwrites columns 5-7 and shifts nothing.
    if (target.size() < column - 1 + text.size())
        target = target.leftJustified(column - 1 + static_cast<int>(text.size()), QLatin1Char(' '));
    target.replace(column - 1, text.size(), text);
    return lines;
}

// The width is a minimum: 5 gives "005", 1234 stays "1234".
QString MinutesText(int minutes) { return QStringLiteral("%1").arg(minutes, 3, 10, QLatin1Char('0')); }
