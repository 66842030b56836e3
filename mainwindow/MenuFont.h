#pragma once
// The menu font of "Menu.dat" (UTF-8, six lines): name, size in points
// ("0" = derive it from the scale), then "1" for bold, italic, underline and
// strikeout. An empty name keeps the system's menu font.

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

// A larger size leaves no room for the menu bar (and a size near the
// largest integer removes it): a file that names one is damaged.
constexpr int LargestMenuFontSize = 72;

struct MenuFontSetting {
    QString Name;
    int PointSize = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool operator==(const MenuFontSetting&) const = default;
};

// Nothing for the system's font. A size that is 0, missing or no number is
// derived from the scale (the one formula of MenuFontSizeForScale); missing
// style lines are off.
std::optional<MenuFontSetting> ParseMenuFont(const QStringList& lines, int scaleIndex, double dpiFactor);
QStringList MenuFontLines(const std::optional<MenuFontSetting>& setting);
QFont MenuQFont(const MenuFontSetting& setting);
// The setting of a chosen font, its size held to LargestMenuFontSize.
MenuFontSetting MenuFontOf(const QFont& font);

// Read once at start-up: a size still to be derived is written back so that
// the file names the size in use.
std::optional<MenuFontSetting> ReadMenuFont(const QString& settingsFolder, int scaleIndex, double dpiFactor);
// The factory font with the size of the scale.
std::optional<MenuFontSetting> FactoryMenuFont(const QString& settingsFolder, int scaleIndex, double dpiFactor);
void WriteMenuFont(const QString& settingsFolder, const std::optional<MenuFontSetting>& setting);
