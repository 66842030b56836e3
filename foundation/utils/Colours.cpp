#include "foundation/utils/Colours.h"

#include "foundation/Errors.h"
#include "foundation/utils/Strings.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

namespace {

const QString PaletteNames = QStringLiteral("BlaSilBroRedOraYelOliGrnAquTeaBluPur");

struct Rgb {
    int red, green, blue;
};

constexpr Rgb BasicPalette[12] = {
    {0, 0, 0},     {200, 200, 200}, {160, 0, 0},   {255, 0, 0},   {245, 190, 0}, {255, 255, 0},
    {160, 160, 0}, {0, 110, 0},     {0, 255, 255}, {150, 180, 180}, {0, 0, 255}, {180, 0, 160}};

const Rgb& BasicEntry(const QString& name)
{
    const int position = name.isEmpty() ? -1 : static_cast<int>(PaletteNames.indexOf(name));
    return BasicPalette[position < 0 ? 0 : position / 3];
}

struct StandardColor {
    ColorValue value;
    const char* name;
};

// The platform's standard colour constants, as older settings stored them.
constexpr StandardColor StandardColors[] = {
    {0, "Bla"},        {128, "Bro"},      {255, "Red"},      {32768, "Grn"},     {65280, "Grn"},
    {32896, "Oli"},    {65535, "Yel"},    {8388608, "Blu"},  {16711680, "Blu"},  {8388736, "Pur"},
    {16711935, "Pur"}, {8421376, "Tea"},  {8421504, "Sil"},  {12632256, "Sil"},  {16776960, "Aqu"}};

int ClampComponent(int value) { return std::clamp(value, 0, 255); }

} // namespace

ColorValue RgbToColor(int red, int green, int blue)
{
    return ClampComponent(red) + ClampComponent(green) * 256 + ClampComponent(blue) * 65536;
}

int RedOf(ColorValue color) { return color & 0xFF; }
int GreenOf(ColorValue color) { return (color >> 8) & 0xFF; }
int BlueOf(ColorValue color) { return (color >> 16) & 0xFF; }

ColorValue ResolveSystemColor(ColorValue color)
{
    if (color >= 0)
        return color;
    const QPalette palette = QApplication::palette();
    const QColor shown = color == SystemColorWindowText ? palette.color(QPalette::WindowText)
                                                        : palette.color(QPalette::Window);
    return RgbToColor(shown.red(), shown.green(), shown.blue());
}

ColorValue RgbTextToColor(const QString& text)
{
    const QString full = text.contains(QLatin1Char(',')) ? text : text + QLatin1Char(',') + text + QLatin1Char(',') + text;
    const QStringList parts = SplitText(QStringLiteral(","), full);
    return RgbToColor(StrToIntChecked(Trim(CheckedAt(parts, 0))), StrToIntChecked(Trim(CheckedAt(parts, 1))),
                      StrToIntChecked(Trim(CheckedAt(parts, 2))));
}

QString ColorToRgbText(ColorValue color)
{
    return QStringLiteral("%1,%2,%3").arg(RedOf(color)).arg(GreenOf(color)).arg(BlueOf(color));
}

ColorValue PaletteColor(const QString& name)
{
    const Rgb& entry = BasicEntry(name);
    return RgbToColor(entry.red, entry.green, entry.blue);
}

std::uint32_t PaletteColorArgb(const QString& name)
{
    const Rgb& entry = BasicEntry(name);
    return 0xFF000000u | (static_cast<std::uint32_t>(entry.red) << 16)
           | (static_cast<std::uint32_t>(entry.green) << 8) | static_cast<std::uint32_t>(entry.blue);
}

QString ColorToPaletteName(ColorValue color)
{
    for (const StandardColor& standard : StandardColors) {
        if (standard.value == color)
            return QString::fromLatin1(standard.name);
    }
    for (int i = 0; i < 12; ++i) {
        const QString name = PaletteNames.mid(i * 3, 3);
        if (PaletteColor(name) == color)
            return name;
    }
    return {};
}

ColorValue DimColor(ColorValue color, double factor)
{
    if (color < 0)
        ThrowRangeError(QStringLiteral("system colour"));
    if (color == RgbToColor(150, 180, 180))
        return RgbToColor(0, 110, 0);
    const auto dim = [factor](int component) { return RoundToInt(component / factor) & 0xFF; };
    return RgbToColor(dim(RedOf(color)), dim(GreenOf(color)), dim(BlueOf(color)));
}

ColorValue PaletteColorOnLight(const QString& name)
{
    static const QStringList lightNames = {QStringLiteral("Sil"), QStringLiteral("Ora"), QStringLiteral("Yel"),
                                           QStringLiteral("Aqu"), QStringLiteral("Tea")};
    const ColorValue color = PaletteColor(name);
    return lightNames.contains(name) ? DimColor(color, 1.6) : color;
}

QString ColorToHtml(ColorValue color)
{
    const ColorValue plain = ResolveSystemColor(color);
    return QStringLiteral("%1%2%3")
        .arg(RedOf(plain), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(plain), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(plain), 2, 16, QLatin1Char('0'));
}

bool IsPaletteName(const QString& name)
{
    return name.size() == 3 && PaletteNames.indexOf(name) % 3 == 0;
}
