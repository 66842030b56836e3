#include "mainwindow/MainSettings.h"

#include "calculation/ChartKinds.h"
#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartRecord.h"

#include <QFile>
#include <functional>
#include <optional>

namespace {

constexpr int MainLineCount = 10;
constexpr int HelpLineCount = 16;
constexpr int OptionFlagCount = 12;
constexpr int FindingLength = 12;
constexpr int FindingWeightCount = 5;
constexpr int AspectDisplayFlagCount = 9;

// Reads the user's file through Parse; when that finds nothing it can use,
// the factory copy is parsed instead, and a factory copy that fails too is a
// broken installation, reported with the file error.
template <typename T>
T ReadWithFallback(const QString& settingsFolder, const QString& fileName,
                   const std::function<std::optional<T>(const QString& path)>& parse)
{
    if (std::optional<T> value = parse(JoinPath(settingsFolder, fileName)))
        return *value;
    const QString factory = FactoryPath(settingsFolder, fileName);
    if (std::optional<T> value = parse(factory))
        return *value;
    ThrowFileError(factory);
}

std::optional<QStringList> ReadExistingLines(const QString& path)
{
    if (!QFile::exists(path))
        return std::nullopt;
    try {
        return ReadTextLines(path);
    } catch (const ZError&) {
        return std::nullopt;
    }
}

// A line of a one-value-per-line file holding an integer: the first word of
// the line, the rest of the line skipped.
std::optional<int> IntegerLine(const QString& line)
{
    const QString word = Trim(line).section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const int value = word.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<std::vector<int>> IntegerLines(const QStringList& lines, int first, int count)
{
    std::vector<int> values;
    for (int i = first; i < first + count; ++i) {
        if (i >= lines.size())
            return std::nullopt;
        const std::optional<int> value = IntegerLine(lines[i]);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
    }
    return values;
}

WindowBounds BoundsAt(const std::vector<int>& values, size_t first)
{
    return {values.at(first), values.at(first + 1), values.at(first + 2), values.at(first + 3)};
}

QStringList BoundsLines(const WindowBounds& bounds)
{
    QStringList lines;
    for (const int value : bounds)
        lines << QString::number(value);
    return lines;
}

std::optional<MainFileSettings> ParseMainSettings(const QString& path)
{
    const std::optional<QStringList> lines = ReadExistingLines(path);
    if (!lines || lines->size() < MainLineCount - 1)
        return std::nullopt;
    const std::optional<std::vector<int>> numbers = IntegerLines(*lines, 3, 6);
    const std::optional<int> scale = IntegerLine(lines->at(1));
    const QString language = Trim(lines->at(0));
    if (!numbers || !scale || *scale < 0 || *scale > ScaleIndexMax || language.isEmpty())
        return std::nullopt;
    MainFileSettings settings;
    settings.LanguageName = language;
    settings.ScaleIndex = *scale;
    settings.WindowStateText = Trim(lines->at(2));
    settings.MainWindowBounds = BoundsAt(*numbers, 0);
    settings.AutoPlacedLeft = numbers->at(4);
    settings.AutoPlacedHeight = numbers->at(5);
    settings.MainOptionFlags = NormalizeOptionFlags(lines->value(MainLineCount - 1));
    return settings;
}

std::optional<HelpFileSettings> ParseHelpSettings(const QString& path)
{
    const std::optional<QStringList> lines = ReadExistingLines(path);
    if (!lines)
        return std::nullopt;
    const std::optional<std::vector<int>> numbers = IntegerLines(*lines, 0, HelpLineCount);
    if (!numbers)
        return std::nullopt;
    return HelpFileSettings{BoundsAt(*numbers, 0), BoundsAt(*numbers, 4), BoundsAt(*numbers, 8),
                            BoundsAt(*numbers, 12)};
}

// A whole-text file: all lines trimmed and joined; nothing when missing.
std::optional<QString> ReadWholeText(const QString& path)
{
    if (!QFile::exists(path))
        return std::nullopt;
    try {
        return LoadTextFile(path, QString());
    } catch (const ZError&) {
        return std::nullopt;
    }
}

bool IsFlagText(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    return true;
}

bool IsFindingText(const QString& text)
{
    return text.size() == FindingLength && IsDigitString(text.left(FindingWeightCount))
        && IsFlagText(text.mid(FindingWeightCount));
}

bool IsAspectDisplayList(const QStringList& lines)
{
    if (lines.size() < ChartKindLetters.size())
        return false;
    for (qsizetype i = 0; i < ChartKindLetters.size(); ++i) {
        const QString line = Trim(lines[i]);
        if (line.size() != 1 + AspectDisplayFlagCount || line[0] != ChartKindLetters[i]
            || !IsFlagText(line.mid(1)))
            return false;
    }
    return true;
}

} // namespace

QString FactoryPath(const QString& settingsFolder, const QString& fileName)
{
    return JoinPath(JoinPath(settingsFolder, FactorySubfolder), fileName);
}

QString NormalizeOptionFlags(const QString& text)
{
    return (Trim(text) + QString(OptionFlagCount + 1, QLatin1Char('1'))).left(OptionFlagCount);
}

MainFileSettings ReadMainSettings(const QString& settingsFolder)
{
    return ReadWithFallback<MainFileSettings>(settingsFolder, MainSettingsFile, ParseMainSettings);
}

void WriteMainSettings(const QString& settingsFolder, const MainFileSettings& settings)
{
    QStringList lines{settings.LanguageName, QString::number(settings.ScaleIndex),
                      settings.WindowStateText};
    lines << BoundsLines(settings.MainWindowBounds) << QString::number(settings.AutoPlacedLeft)
          << QString::number(settings.AutoPlacedHeight) << settings.MainOptionFlags;
    WriteTextLines(JoinPath(settingsFolder, MainSettingsFile), lines);
}

MainFileSettings ResetMainSettings(const QString& languageName, int scaleIndex,
                                   const QString& mainOptionFlags)
{
    MainFileSettings settings;
    settings.LanguageName = languageName;
    settings.ScaleIndex = scaleIndex;
    settings.WindowStateText = QStringLiteral("0");
    settings.MainOptionFlags = mainOptionFlags;
    return settings;
}

HelpFileSettings ReadHelpSettings(const QString& settingsFolder, bool fromFactory)
{
    if (fromFactory) {
        const QString factory = FactoryPath(settingsFolder, HelpSettingsFile);
        if (std::optional<HelpFileSettings> settings = ParseHelpSettings(factory))
            return *settings;
        ThrowFileError(factory);
    }
    return ReadWithFallback<HelpFileSettings>(settingsFolder, HelpSettingsFile, ParseHelpSettings);
}

void WriteHelpSettings(const QString& settingsFolder, const HelpFileSettings& settings)
{
    QStringList lines;
    lines << BoundsLines(settings.HelpWindowBounds) << BoundsLines(settings.MeaningWindowBounds)
          << BoundsLines(settings.AspectsWindowBounds) << BoundsLines(settings.DistancesWindowBounds);
    WriteTextLines(JoinPath(settingsFolder, HelpSettingsFile), lines);
}

int ReadChartPosition(const QString& settingsFolder)
{
    return ReadWithFallback<int>(settingsFolder, ChartPositionFile,
                                 [](const QString& path) -> std::optional<int> {
                                     const std::optional<QString> text = ReadWholeText(path);
                                     if (!text)
                                         return std::nullopt;
                                     const std::optional<int> value = IntegerLine(*text);
                                     if (!value || *value < 0 || *value > ChartPositionMax)
                                         return std::nullopt;
                                     return value;
                                 });
}

void WriteChartPosition(const QString& settingsFolder, int chartPositionIndex)
{
    SaveTextUtf8(JoinPath(settingsFolder, ChartPositionFile), QString::number(chartPositionIndex));
}

QString ReadFindingPoints(const QString& settingsFolder)
{
    return ReadWithFallback<QString>(settingsFolder, FindingFile,
                                     [](const QString& path) -> std::optional<QString> {
                                         const std::optional<QString> text = ReadWholeText(path);
                                         if (!text || !IsFindingText(*text))
                                             return std::nullopt;
                                         return text;
                                     });
}

void WriteFindingPoints(const QString& settingsFolder, const QString& findingPoints)
{
    SaveTextUtf8(JoinPath(settingsFolder, FindingFile), findingPoints);
}

QString ReadCoordinatorUrl(const QString& settingsFolder)
{
    return ReadWithFallback<QString>(settingsFolder, CoordinatorFile,
                                     [](const QString& path) -> std::optional<QString> {
                                         const std::optional<QString> text = ReadWholeText(path);
                                         if (!text || text->isEmpty())
                                             return std::nullopt;
                                         return text;
                                     });
}

bool IsAverageMotionText(const QString& text)
{
    if (text.size() != AverageMotionWidth || (text[0] != QLatin1Char('+') && text[0] != QLatin1Char('-')))
        return false;
    const QString digits = text.mid(1);
    if (digits.count(QLatin1Char('.')) != 1 || digits.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : digits)
        if (c != QLatin1Char('.') && !c.isDigit())
            return false;
    return true;
}

QStringList ReadAverageMotions(const QString& settingsFolder, bool fromFactory)
{
    const auto parse = [](const QString& path) -> std::optional<QStringList> {
        std::optional<QStringList> lines = ReadExistingLines(path);
        if (!lines || lines->size() < AverageMotionCount)
            return std::nullopt;
        for (QString& line : *lines) {
            line = Trim(line);
            if (!IsAverageMotionText(line))
                return std::nullopt;
        }
        return lines;
    };
    if (!fromFactory)
        return ReadWithFallback<QStringList>(settingsFolder, AverageFile, parse);
    const QString factory = FactoryPath(settingsFolder, AverageFile);
    if (std::optional<QStringList> lines = parse(factory))
        return *lines;
    ThrowFileError(factory);
}

void WriteAverageMotions(const QString& settingsFolder, const QStringList& averageMotions)
{
    WriteTextLines(JoinPath(settingsFolder, AverageFile), averageMotions);
}

QStringList ReadAspectDisplay(const QString& settingsFolder)
{
    return ReadWithFallback<QStringList>(settingsFolder, AspectDisplayFile,
                                         [](const QString& path) -> std::optional<QStringList> {
                                             std::optional<QStringList> lines = ReadExistingLines(path);
                                             if (!lines || !IsAspectDisplayList(*lines))
                                                 return std::nullopt;
                                             for (QString& line : *lines)
                                                 line = Trim(line);
                                             return lines;
                                         });
}

void WriteAspectDisplay(const QString& settingsFolder, const QStringList& aspectDisplaySettings)
{
    WriteTextLines(JoinPath(settingsFolder, AspectDisplayFile), aspectDisplaySettings);
}

QString ReadCurrentLocation(const QString& settingsFolder)
{
    constexpr int ShortestLocation = 15;
    const QString text = ReadWholeText(JoinPath(settingsFolder, CurrentLocationFile)).value_or(QString());
    return text.size() < ShortestLocation ? DefaultLocation : text;
}

void WriteCurrentLocation(const QString& settingsFolder, const QString& currentLocation)
{
    SaveTextUtf8(JoinPath(settingsFolder, CurrentLocationFile), currentLocation);
}

void WriteMenuFontSize(const QString& settingsFolder, int pointSize)
{
    constexpr int MenuLineCount = 6;
    const QString path = JoinPath(settingsFolder, MenuFontFile);
    QStringList lines = ReadExistingLines(path).value_or(QStringList());
    if (lines.size() < MenuLineCount)
        lines = ReadExistingLines(FactoryPath(settingsFolder, MenuFontFile)).value_or(QStringList());
    while (lines.size() < MenuLineCount)
        lines << QString();
    lines[1] = QString::number(pointSize);
    WriteTextLines(path, lines);
}

int MenuFontSizeForScale(int scaleIndex, double dpiFactor)
{
    return RoundToInt((scaleIndex / 2.0 + 10) / dpiFactor);
}
