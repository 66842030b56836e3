/*
 * Turns the lines of a settings file into an optional font setting and back, and converts such a
 * setting to and from QFont. No setting stands for the system's font and is stored as blank lines.
 * Reading first checks the whole file, then parses it, and a size derived on the way goes straight
 * back to disk. The factory copy skips that check and takes its size from the scale.
 */
#include "mainwindow/MenuFont.h"

#include "calculation/SettingsFiles.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainSettings.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int MenuFontLineCount = 6;

// Counts lines from 1, as the file format does. A line past the end reads as empty and so as off.
bool IsOn(const QStringList& lines, int line)
{
    return Trim(lines.value(line - 1)) == QLatin1String("1");
}

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList LinesIfPresent(const QString& path)
{
    return QFileInfo::exists(path) ? ReadTextLines(path) : QStringList();
}

// Six lines; a name of printable characters, or none; a size of digits
// within the sizes a menu can be drawn in (0: derived from the scale).
bool IsMenuFontFile(const QStringList& lines)
{
    // Extra lines are tolerated; only a shorter file is refused.
    if (lines.size() < MenuFontLineCount)
        return false;
    for (const QChar c : lines.at(0))
        if (!c.isPrint() || c == QChar::ReplacementCharacter)
            return false;
    const QString size = Trim(lines.at(1));
    // Without a name the size is never used, so it may hold anything and the file still passes.
    return Trim(lines.at(0)).isEmpty()
           || (IsDigitString(size) && IntegerInRange(size, 0, LargestMenuFontSize).has_value());
}

} // namespace

std::optional<MenuFontSetting> ParseMenuFont(const QStringList& lines, int scaleIndex, double dpiFactor)
{
    const QString name = Trim(lines.value(0));
    if (name.isEmpty())
        return std::nullopt;
    MenuFontSetting setting;
    setting.Name = name;
    const int size = StrToIntDef(Trim(lines.value(1)), 0);
    // Zero, a missing line and text that is no number all arrive here as 0. The upper limit is not
    // applied here; IsMenuFontFile checks it beforehand.
    setting.PointSize = size > 0 ? size : MenuFontSizeForScale(scaleIndex, dpiFactor);
    setting.Bold = IsOn(lines, 3);
    setting.Italic = IsOn(lines, 4);
    setting.Underline = IsOn(lines, 5);
    setting.StrikeOut = IsOn(lines, 6);
    return setting;
}

QStringList MenuFontLines(const std::optional<MenuFontSetting>& setting)
{
    // Six blank lines pass IsMenuFontFile and parse back to no setting, so the choice of the
    // system's font survives a restart.
    if (!setting)
        return QStringList(MenuFontLineCount, QString());
    return {setting->Name,           QString::number(setting->PointSize), Flag(setting->Bold),
            Flag(setting->Italic),   Flag(setting->Underline),            Flag(setting->StrikeOut)};
}

QFont MenuQFont(const MenuFontSetting& setting)
{
    QFont font(setting.Name, setting.PointSize);
    font.setBold(setting.Bold);
    font.setItalic(setting.Italic);
    font.setUnderline(setting.Underline);
    font.setStrikeOut(setting.StrikeOut);
    return font;
}

MenuFontSetting MenuFontOf(const QFont& font)
{
    // QFont reports a point size of -1 when the font was sized in pixels. That becomes 0, which
    // the next read derives from the scale, while 96 is cut to 72.
    return {font.family(), font.pointSize() > 0 ? std::min(font.pointSize(), LargestMenuFontSize) : 0, font.bold(),
            font.italic(),  font.underline(),                           font.strikeOut()};
}

std::optional<MenuFontSetting> ReadMenuFont(const QString& settingsFolder, int scaleIndex, double dpiFactor)
{
    // A damaged file is put aside and replaced by the factory copy, with a word.
    const QStringList lines = LoadSettingsLines(JoinPath(settingsFolder, MenuFontFile),
                                                FactoryPath(settingsFolder, MenuFontFile), IsMenuFontFile);
    const std::optional<MenuFontSetting> setting = ParseMenuFont(lines, scaleIndex, dpiFactor);
    // The two numbers differ when the file gave no usable size: a line "0" reads as 0 while the
    // setting already holds the derived size.
    if (setting && StrToIntDef(Trim(lines.value(1)), 0) != setting->PointSize)
        WriteMenuFont(settingsFolder, setting);
    return setting;
}

std::optional<MenuFontSetting> FactoryMenuFont(const QString& settingsFolder, int scaleIndex, double dpiFactor)
{
    std::optional<MenuFontSetting> setting =
        ParseMenuFont(LinesIfPresent(FactoryPath(settingsFolder, MenuFontFile)), scaleIndex, dpiFactor);
    // Replaces even a positive size in the factory file, unlike ReadMenuFont, which keeps it.
    if (setting)
        setting->PointSize = MenuFontSizeForScale(scaleIndex, dpiFactor);
    return setting;
}

void WriteMenuFont(const QString& settingsFolder, const std::optional<MenuFontSetting>& setting)
{
    WriteTextLines(JoinPath(settingsFolder, MenuFontFile), MenuFontLines(setting));
}
