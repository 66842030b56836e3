#include "drawing/DrawingKit.h"

#include "drawing/GlyphTables.h"
#include "drawing/GraphTexts.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

// ---- Style ----------------------------------------------------------------

int PageStyle::T(double v) const
{
    return static_cast<int>(std::trunc(v * ScaleFactor()));
}

QString PageStyle::PlanetFolder() const
{
    return ImageFolder + QStringLiteral("Planet-%1/").arg(GlyphSize());
}

QString PageStyle::AspectFolder() const
{
    return ImageFolder + QStringLiteral("Aspect-%1/").arg(GlyphSize());
}

QString PageStyle::SignFolder() const
{
    return ImageFolder + QStringLiteral("Sign-%1/").arg(GlyphSize());
}

QString PageStyle::StarGlyphFolder() const
{
    return ImageFolder + QStringLiteral("Planet-%1/").arg(ScaleIndex / 2 * 2 + 10);
}

PageStyle PrintableStyle(const PageStyle& screen, QChar mode)
{
    PageStyle style = screen;
    style.Colors = ReadPaletteOrFactory(PrintablePalettePath(mode));
    style.WindowScaleIndex = screen.WindowScaleIndex >= 0 ? screen.WindowScaleIndex : screen.ScaleIndex;
    style.ScaleIndex = 5;
    style.RenderMode = mode == QLatin1Char('M') ? 2 : 1;
    style.CurrentTextColor = 0;
    return style;
}

QColor QtColor(ColorValue color)
{
    const ColorValue plain = ResolveSystemColor(color);
    return QColor(RedOf(plain), GreenOf(plain), BlueOf(plain));
}

ColorValue RgbTimes(int red, int green, int blue, int factor)
{
    return RgbToColor(red * factor, green * factor, blue * factor);
}

// ---- Lines and circles ------------------------------------------------------

void DrawLine(QPainter& canvas, int x1, int y1, int x2, int y2)
{
    canvas.drawLine(x1, y1, x2, y2);
}

void DrawCircle(QPainter& canvas, int x, int y, int r)
{
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(QRect(x - r, y - r, 2 * r, 2 * r));
    canvas.restore();
}

void DrawCircleAA(QPainter& canvas, const QPen& pen, int x, int y, int r)
{
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(QRectF(x - r - 1, y - r - 1, 2 * r, 2 * r));
    canvas.restore();
}

// ---- Glyph pictures ---------------------------------------------------------

namespace {

struct GlyphKey {
    QString path;
    ColorValue key;
    ColorValue tint;
    bool operator==(const GlyphKey&) const = default;
};

size_t qHash(const GlyphKey& k, size_t seed = 0)
{
    return ::qHash(k.path, seed) ^ ::qHash(k.key) ^ (::qHash(k.tint) << 1);
}

QHash<GlyphKey, QImage>& GlyphCache()
{
    static QHash<GlyphKey, QImage> cache;
    return cache;
}

// One message for the first missing picture: the live chart redraws every
// second, and a lost images folder would otherwise raise dozens of boxes.
bool& MissingPictureReported()
{
    static bool reported = false;
    return reported;
}

// Glyphs are black ink anti-aliased over the key colour: such a pixel is
// read as black with the coverage of its largest step away from the key, and
// only this ink takes the tint. Any other colour of a picture is opaque.
constexpr int BlackInkLimit = 80;

QImage CoverageImage(const QImage& source, ColorValue keyColor, ColorValue tint)
{
    const QColor key = QtColor(keyColor);
    const int k[3] = {key.red(), key.green(), key.blue()};
    const QColor tintColor = tint >= 0 ? QtColor(tint) : QColor();
    QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    QImage result(rgb.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int p[3] = {qRed(in[x]), qGreen(in[x]), qBlue(in[x])};
            int step = 0;
            for (int c = 0; c < 3; ++c)
                step = std::max(step, std::abs(p[c] - k[c]));
            if (step == 0) {
                out[x] = 0;
                continue;
            }
            const double a = step / 255.0;
            int ink[3];
            for (int c = 0; c < 3; ++c)
                ink[c] = std::clamp(static_cast<int>(std::lround(k[c] + (p[c] - k[c]) / a)), 0, 255);
            if (std::max({ink[0], ink[1], ink[2]}) >= BlackInkLimit) {
                out[x] = qRgb(p[0], p[1], p[2]);
                continue;
            }
            const QColor color = tint >= 0 ? tintColor : QColor(Qt::black);
            out[x] = qRgba(static_cast<int>(std::lround(color.red() * a)),
                           static_cast<int>(std::lround(color.green() * a)),
                           static_cast<int>(std::lround(color.blue() * a)), step);
        }
    }
    return result;
}

quint32 LittleEndianAt(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

bool IsWholePictureFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return bytes.contains(QByteArrayLiteral("IEND\xAE\x42\x60\x82"));
    if (!bytes.startsWith("BM"))
        return true;
    // The file header (14 bytes), then the picture header: 12 bytes of 16-bit
    // fields in the oldest BMPs, 40 bytes or more of 32-bit fields in the others.
    constexpr int FileHeaderSize = 14;
    constexpr int CoreHeaderSize = 12;
    if (bytes.size() < FileHeaderSize + CoreHeaderSize)
        return false;
    const bool core = LittleEndianAt(bytes, FileHeaderSize, 4) == CoreHeaderSize;
    if (!core && bytes.size() < FileHeaderSize + 40)
        return false;
    const qint64 fileSize = LittleEndianAt(bytes, 2, 4);
    const qint64 pixelsAt = LittleEndianAt(bytes, 10, 4);
    const qint64 width = core ? LittleEndianAt(bytes, 18, 2) : static_cast<qint32>(LittleEndianAt(bytes, 18, 4));
    const qint64 height = core ? LittleEndianAt(bytes, 20, 2) : static_cast<qint32>(LittleEndianAt(bytes, 22, 4));
    const qint64 bitsPerPixel = LittleEndianAt(bytes, core ? 24 : 28, 2);
    const qint64 compression = core ? 0 : LittleEndianAt(bytes, 30, 4);
    if (bytes.size() < fileSize)
        return false;
    // Uncompressed rows are padded to four bytes.
    const qint64 rowBytes = (std::abs(width) * bitsPerPixel + 31) / 32 * 4;
    return compression != 0 || bytes.size() >= pixelsAt + rowBytes * std::abs(height);
}

namespace {

// A picture of the data folder; a damaged one (one that does not load, or
// holds fewer bytes than its header says it needs) is replaced by its
// installed copy. Null when it is missing or no valid copy is left.
QImage LoadPictureFile(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return {};
    // The check decodes the picture; the last bytes it passes are the ones
    // returned, so their picture is kept rather than decoded again.
    QImage picture;
    try {
        ReadCheckedBytes(fileName, [&picture](const QByteArray& bytes) {
            picture = IsWholePictureFile(bytes) ? QImage::fromData(bytes) : QImage();
            return !picture.isNull();
        });
        return picture;
    } catch (const ZError&) {
        return {};
    }
}

QImage PreparedGlyph(const QString& fileName, ColorValue keyColor, ColorValue tint)
{
    const GlyphKey key{fileName, keyColor, tint};
    auto found = GlyphCache().constFind(key);
    if (found != GlyphCache().constEnd())
        return *found;
    const QImage source = LoadPictureFile(fileName);
    QImage prepared;
    if (!source.isNull())
        prepared = keyColor >= 0 ? CoverageImage(source, keyColor, tint)
                                 : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    GlyphCache().insert(key, prepared);
    return prepared;
}

// The side of the pictures in a folder such as "Planet-14/", 12 when unknown.
int PlaceholderSide(const QString& fileName)
{
    const QString folder = fileName.section(QLatin1Char('/'), -2, -2);
    const int dash = folder.lastIndexOf(QLatin1Char('-'));
    bool ok = false;
    const int side = dash >= 0 ? folder.mid(dash + 1).toInt(&ok) : 0;
    return ok && side > 0 && side <= 64 ? side : 12;
}

void DrawPlaceholder(QPainter& canvas, const QString& fileName, int x, int y)
{
    const int side = PlaceholderSide(fileName);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(160, 160, 160), 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(x, y, side - 1, side - 1);
    canvas.restore();
    if (!MissingPictureReported()) {
        MissingPictureReported() = true;
        ShowMsg(MsgImageMissing.arg(fileName));
    }
}

} // namespace

void DrawBitmapFile(QPainter& canvas, const QString& fileName, int x, int y,
                    ColorValue transparentColor, ColorValue tint)
{
    const QImage glyph = PreparedGlyph(fileName, transparentColor, tint);
    if (glyph.isNull()) {
        DrawPlaceholder(canvas, fileName, x, y);
        return;
    }
    canvas.drawImage(x, y, glyph);
}

void ResetGlyphCache()
{
    GlyphCache().clear();
    MissingPictureReported() = false;
}

// ---- Fonts and text ---------------------------------------------------------

namespace {

QString FamilyFor(const QString& name)
{
    const QString lower = name.toLower();
    if (lower.contains(QStringLiteral("courier")))
        return QStringLiteral("DejaVu Sans Mono");
    if (lower.contains(QStringLiteral("times")) || lower.contains(QStringLiteral("georgia")))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

// DejaVu's cell (ascent + descent) is 1.164 em.
constexpr double CellPerEm = 1.164;

} // namespace

void SetCanvasFont(QPainter& canvas, const QString& name, int height, int red, int green, int blue,
                   int colorFactor)
{
    QFont font(FamilyFor(name));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height / CellPerEm))));
    font.setHintingPreference(QFont::PreferFullHinting);
    canvas.setFont(font);
    SetFontColor(canvas, RgbTimes(red, green, blue, colorFactor));
}

void SetFontColor(QPainter& canvas, ColorValue color)
{
    canvas.setPen(QPen(QtColor(color), 1));
}

void TextOut(QPainter& canvas, int x, int y, const QString& text)
{
    canvas.drawText(QPointF(x, y + QFontMetricsF(canvas.font()).ascent()), text);
}

void TextOutClipped(QPainter& canvas, int x, int y, int clipRight, const QString& text)
{
    canvas.save();
    // Within the part being painted, where a window paints a part at a time.
    canvas.setClipRect(QRect(x, y, std::max(0, clipRight - x), 4 * canvas.font().pixelSize()), Qt::IntersectClip);
    TextOut(canvas, x, y, text);
    canvas.restore();
}

int TextWidth(const QPainter& canvas, const QString& text)
{
    // Measuring shapes the text anew every time, some thirty thousand instructions; a table
    // measures the same names, codes and numbers thousands of times, so a width is kept by its
    // font and text. Qt gives the same font and text the same width as long as the process runs.
    thread_local QHash<std::pair<QFont, QString>, int> widths;
    std::pair<QFont, QString> key(canvas.font(), text);
    if (const auto known = widths.constFind(key); known != widths.cend())
        return *known;
    constexpr qsizetype KeptWidths = 50000;
    if (widths.size() >= KeptWidths)
        widths.clear();
    const int width = QFontMetrics(key.first).horizontalAdvance(text);
    widths.insert(std::move(key), width);
    return width;
}

int TextHeight(const QPainter& canvas, const QString& /*text*/)
{
    return QFontMetrics(canvas.font()).height();
}

// ---- Recolouring -----------------------------------------------------------

void ReplaceColor(QImage& image, int x1, int y1, int x2, int y2, ColorValue oldColor,
                  ColorValue newColor)
{
    if (oldColor < 0)
        return;
    if (newColor < 0)
        ThrowRangeError(QStringLiteral("ReplaceColor"));
    const QRgb from = QtColor(oldColor).rgb();
    const QRgb to = QtColor(newColor).rgb();
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, image.width() - 1);
    const int bottom = std::min(y2, image.height() - 1);
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if ((image.pixel(x, y) | 0xFF000000u) == from)
                image.setPixel(x, y, to);
}

void FloodFill(QImage& image, int x, int y, ColorValue surface, ColorValue fill)
{
    const QRgb from = QtColor(surface).rgb();
    const QRgb to = QtColor(fill).rgb();
    const auto isSurface = [&](int px, int py) {
        return image.rect().contains(px, py) && (image.pixel(px, py) | 0xFF000000u) == from;
    };
    if (from == to || !isSurface(x, y))
        return;
    std::vector<QPoint> pending{QPoint(x, y)};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!isSurface(p.x(), p.y()))
            continue;
        image.setPixel(p, to);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (isSurface(p.x() + step.x(), p.y() + step.y()))
                pending.push_back(p + step);
    }
}

// ---- Fixed-star contacts ----------------------------------------------------

namespace {

// The glyph of the planet whose digit is Digit; fails with the conversion error.
QString StarPlanetGlyphFile(const PageStyle& style, QChar digit)
{
    return PointGlyphFile(style.StarGlyphFolder(), StrToIntChecked(QString(digit)));
}

// A contact "Name (C p1 p2)" as drawn: the text up to the bracket, the
// planets of the star's nature as glyphs ('0' for none) and the hit key.
struct StarContactParts {
    QString Head;
    QChar Planet1;
    QChar Planet2;
    QString Key;
};

StarContactParts SplitStarContact(const QString& text)
{
    QString s = text + QStringLiteral("000");
    const int open = s.indexOf(QLatin1Char('('));
    if (open < 0)
        ThrowConversionError(text);
    s.replace(open, 1, QString(QChar(0x202F)) + QLatin1Char('('));
    const int p = Pos1(QStringLiteral("("), s);
    StarContactParts parts;
    parts.Head = Copy1(s, 1, p + 1);
    parts.Planet1 = CharAt1(s, p + 3);
    parts.Planet2 = CharAt1(s, p + 5);
    parts.Key = CharAt1(s, p + 1) + QString(parts.Planet1) + parts.Planet2 + Copy1(s, 1, p - 3);
    return parts;
}

// Offsets from the text's left edge of the first glyph, of the last glyph
// and of the closing bracket.
struct StarContactOffsets {
    int FirstGlyph;
    int LastGlyph;
    int Close;
};

StarContactOffsets StarContactLayout(const QPainter& canvas, const PageStyle& style, const StarContactParts& parts)
{
    const int si = style.ScaleIndex;
    const int first = TextWidth(canvas, parts.Head) + si + 5;
    const int last = parts.Planet2 == QLatin1Char('0') ? first : first + 14 + si;
    return {first, last, last + 14 + si};
}

} // namespace

int StarContactTextWidth(const QPainter& canvas, const PageStyle& style, const QString& text)
{
    if (text.isEmpty())
        return 0;
    return StarContactLayout(canvas, style, SplitStarContact(text)).Close
           + TextWidth(canvas, QStringLiteral(")"));
}

QString DrawStarContactText(QPainter& canvas, const PageStyle& style, const QString& text, int x,
                            int y)
{
    if (text.isEmpty())
        return {};
    const StarContactParts parts = SplitStarContact(text);
    const StarContactOffsets at = StarContactLayout(canvas, style, parts);
    SetFontColor(canvas, style.CurrentTextColor);
    TextOut(canvas, x, y, parts.Head);
    DrawBitmapFile(canvas, StarPlanetGlyphFile(style, parts.Planet1), x + at.FirstGlyph, y + 4, 0xFFFFFF,
                   style.CurrentTextColor);
    if (parts.Planet2 != QLatin1Char('0'))
        DrawBitmapFile(canvas, StarPlanetGlyphFile(style, parts.Planet2), x + at.LastGlyph, y + 4, 0xFFFFFF,
                       style.CurrentTextColor);
    TextOut(canvas, x + at.Close, y, QStringLiteral(")"));
    SetFontColor(canvas, 0);
    return IntToStrZero(x, 4) + IntToStrZero(x + at.LastGlyph + 20, 4) + IntToStrZero(y, 4) + parts.Key;
}

// ---- Hotspots ---------------------------------------------------------------

QString FormatHotspot(int x, int y, int w, const QString& action)
{
    for (const int value : {x, y, w})
        if (value < 0 || value > 99999)
            ThrowRangeError(QStringLiteral("hotspot"));
    return IntToStrZero(x, 5) + IntToStrZero(y, 5) + IntToStrZero(w, 5) + action;
}

Hotspot ParseHotspot(const QString& entry, int tagLength)
{
    Hotspot spot;
    spot.X = StrToIntChecked(Copy1(entry, tagLength + 1, 5));
    spot.Y = StrToIntChecked(Copy1(entry, tagLength + 6, 5));
    spot.W = StrToIntChecked(Copy1(entry, tagLength + 11, 5));
    spot.Action = CopyFrom1(entry, tagLength + 16);
    return spot;
}

bool HotspotContains(const Hotspot& spot, int x, int y, int height)
{
    return spot.X < x && x < spot.X + spot.W && spot.Y < y && y < spot.Y + height;
}

QStringList HotspotActionsAt(const QStringList& list, int x, int y, int height, int tagLength)
{
    QStringList actions;
    for (const QString& entry : list) {
        const Hotspot spot = ParseHotspot(entry, tagLength);
        if (HotspotContains(spot, x, y, height))
            actions << spot.Action;
    }
    return actions;
}
