// Renders the glyph images of the chart page into data/Images/: point, sign,
// aspect, angle and Earth pictures in every size the drawing asks for, and
// the seven planets as transparent PNG pictures for the HTML pages, and the
// Moon-phase pictures of the month tables. The
// symbols come from DejaVu Sans and Symbola; the few the fonts lack are drawn
// here. Each image holds one ink colour (black, so that it can be tinted) on
// its key colour, anti-aliased against that key, which the drawing turns into
// coverage when it blits.
//
//   QT_QPA_PLATFORM=offscreen build/.../RenderGlyphs <source-dir>/data/Images

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const char* DejaVuFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* DejaVuBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* SymbolaFile = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

const QColor White(255, 255, 255);
const QColor PureRed(255, 0, 0);
const QColor Black(0, 0, 0);

// An outline of the text in the first font that has all its characters.
QPainterPath TextPath(const QString& text, bool bold)
{
    const QStringList files = bold ? QStringList{DejaVuBoldFile, SymbolaFile}
                                   : QStringList{DejaVuFile, SymbolaFile};
    for (const QString& file : files) {
        QRawFont raw(file, 200);
        bool hasAll = raw.isValid();
        for (const uint code : text.toUcs4())
            hasAll = hasAll && raw.supportsCharacter(code);
        if (!hasAll)
            continue;
        QPainterPath path;
        qreal x = 0;
        for (const quint32 index : raw.glyphIndexesForString(text)) {
            QPainterPath glyph = raw.pathForGlyph(index);
            path.addPath(glyph.translated(x, 0));
            x += raw.advancesForGlyphIndexes(QList<quint32>{index}).value(0).x();
        }
        return path;
    }
    std::fprintf(stderr, "no font holds %s\n", qPrintable(text));
    return {};
}

// Scales a shape to fill the box (keeping its proportions) and centres it.
QPainterPath FitIntoBox(const QPainterPath& path, const QRectF& box)
{
    const QRectF bounds = path.boundingRect();
    if (bounds.isEmpty())
        return path;
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    transform.translate(box.center().x(), box.center().y());
    transform.scale(scale, scale);
    transform.translate(-bounds.center().x(), -bounds.center().y());
    return transform.map(path);
}

QImage NewImage(int width, int height, const QColor& key)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(key);
    return image;
}

// Fills the shape and strokes its edge a little, which keeps thin strokes of
// the font dark at twelve pixels.
void PaintInk(QImage& image, const QPainterPath& shape, const QColor& ink, qreal embolden)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, ink);
    if (embolden > 0)
        painter.strokePath(shape, QPen(ink, embolden, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Pictures of several colours get hard edges against their key colour, so
// every pixel is either the key or a colour of the picture: an edge pixel
// blended with the key would show a fringe of the key colour.
QImage FlattenOnKey(const QImage& picture, const QColor& key)
{
    QImage result = NewImage(picture.width(), picture.height(), key);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() >= 128)
                result.setPixelColor(x, y, QColor(c.red(), c.green(), c.blue()));
        }
    return result;
}

QImage TransparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void Save(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    // The format follows the name: BMP for the drawing, PNG for the pages.
    if (!image.save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

qreal EmboldenFor(int size) { return size <= 12 ? 0.55 : size <= 14 ? 0.5 : 0.45; }

void PaintSymbol(QImage& image, const QPainterPath& shape)
{
    const int size = image.width();
    const qreal margin = 0.5 + EmboldenFor(size) / 2;
    PaintInk(image, FitIntoBox(shape, QRectF(margin, margin, size - 2 * margin, size - 2 * margin)),
             Black, EmboldenFor(size));
}

QImage SymbolImage(const QPainterPath& shape, int size, const QColor& key)
{
    QImage image = NewImage(size, size, key);
    PaintSymbol(image, shape);
    return image;
}

// For the HTML pages: the ink on a transparent ground, so that the glyph sits
// on any cell colour.
QImage TransparentSymbolImage(const QPainterPath& shape, int size)
{
    QImage image = TransparentImage(size, size);
    PaintSymbol(image, shape);
    return image;
}

// ---- Symbols of our own, on a unit box of 100 x 100 --------------------------

QPainterPath StrokedPath(const std::function<void(QPainterPath&)>& draw, qreal width)
{
    QPainterPath centre;
    draw(centre);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(centre).simplified();
}

// Proserpina: a small circle on a staff crossed twice.
QPainterPath ProserpinaShape()
{
    return StrokedPath([](QPainterPath& p) {
        p.addEllipse(QPointF(50, 22), 16, 16);
        p.moveTo(50, 38); p.lineTo(50, 96);
        p.moveTo(30, 60); p.lineTo(70, 60);
        p.moveTo(34, 78); p.lineTo(66, 78);
    }, 10);
}

// Selena, the white moon: an open crescent over a cross.
QPainterPath SelenaShape()
{
    return StrokedPath([](QPainterPath& p) {
        p.moveTo(72, 8);
        p.arcTo(QRectF(20, 6, 60, 60), 60, 240);
        p.moveTo(72, 8);
        p.quadTo(44, 36, 72, 64);
        p.moveTo(46, 66); p.lineTo(46, 96);
        p.moveTo(30, 82); p.lineTo(62, 82);
    }, 9);
}

// The contraparallel: two staffs crossed by two short bars.
QPainterPath ContraparallelShape()
{
    return StrokedPath([](QPainterPath& p) {
        p.moveTo(36, 6); p.lineTo(36, 94);
        p.moveTo(64, 6); p.lineTo(64, 94);
        p.moveTo(18, 38); p.lineTo(82, 38);
        p.moveTo(18, 62); p.lineTo(82, 62);
    }, 10);
}

// A bar under another symbol: the mean node and the mean apogee.
QPainterPath WithUnderBar(const QPainterPath& symbol)
{
    const QRectF b = symbol.boundingRect();
    QPainterPath path = symbol;
    const qreal bar = b.height() * 0.11;
    path.addRect(QRectF(b.left(), b.bottom() + bar * 0.9, b.width(), bar));
    return path;
}

// The septile and novile families: a digit of the division beside the letter,
// which keeps them readable at twelve pixels where a fraction would not be.
QPainterPath LetterShape(const QString& text) { return TextPath(text, true); }

struct NamedShape {
    QString name;
    QPainterPath shape;
};

QList<NamedShape> PointShapes()
{
    const auto text = [](const QString& t) { return TextPath(t, false); };
    return {
        {"sun", text(QString(QChar(0x2609)))}, {"moo", text(QString(QChar(0x263D)))},
        {"mer", text(QString(QChar(0x263F)))}, {"ven", text(QString(QChar(0x2640)))},
        {"mar", text(QString(QChar(0x2642)))}, {"jup", text(QString(QChar(0x2643)))},
        {"sat", text(QString(QChar(0x2644)))}, {"ura", text(QString(QChar(0x2645)))},
        {"nep", text(QString(QChar(0x2646)))}, {"plu", text(QString(QChar(0x2647)))},
        {"nno", text(QString(QChar(0x260A)))}, {"sno", text(QString(QChar(0x260B)))},
        {"chi", text(QString(QChar(0x26B7)))}, {"cer", text(QString(QChar(0x26B3)))},
        {"pal", text(QString(QChar(0x26B4)))}, {"jun", text(QString(QChar(0x26B5)))},
        {"ves", text(QString(QChar(0x26B6)))}, {"tli", text(QString(QChar(0x26B8)))},
        {"mli", WithUnderBar(text(QString(QChar(0x26B8))))},
        {"frt", text(QString(QChar(0x2297)))},
        {"vtx", LetterShape("Vx")}, {"avx", LetterShape("Ax")},
        {"pro", ProserpinaShape()}, {"sel", SelenaShape()},
        {"mno", WithUnderBar(text(QString(QChar(0x260A))))},
    };
}

QList<NamedShape> AspectShapes()
{
    const auto text = [](const QString& t) { return TextPath(t, false); };
    return {
        {"000", text(QString(QChar(0x260C)))}, {"030", text(QString(QChar(0x26BA)))},
        {"060", text(QString(QChar(0x26B9)))}, {"120", text(QString(QChar(0x25B3)))},
        {"150", text(QString(QChar(0x26BB)))}, {"090", text(QString(QChar(0x25A1)))},
        {"180", text(QString(QChar(0x260D)))}, {"045", text(QString(QChar(0x2220)))},
        {"135", text(QString(QChar(0x26BC)))}, {"072", LetterShape("Q")},
        {"036", LetterShape("D")}, {"108", LetterShape("tD")}, {"144", LetterShape("bQ")},
        {"040", LetterShape("N")}, {"020", LetterShape("V")}, {"080", LetterShape("bN")},
        {"100", LetterShape("tN")}, {"051", LetterShape("S")}, {"102", LetterShape("bS")},
        {"154", LetterShape("tS")}, {"777", text(QString(QChar(0x2225)))},
        {"888", ContraparallelShape()},
    };
}

void RenderSignFolder(const QString& root, int size)
{
    const QString folder = QString("%1/Sign-%2/").arg(root).arg(size);
    for (int sign = 1; sign <= 12; ++sign)
        Save(SymbolImage(TextPath(QString(QChar(0x2648 + sign - 1)), false), size, PureRed),
             folder + QString::number(sign) + ".bmp");
    // A pale disc under each sign glyph so that it reads on every element colour.
    QImage background = TransparentImage(2 * size, 2 * size);
    QPainterPath disc;
    disc.addEllipse(QPointF(size, size), size * 0.62, size * 0.62);
    PaintInk(background, disc, QColor(255, 255, 250), 0);
    Save(FlattenOnKey(background, Black), folder + "Bg.bmp");
}

void RenderAngleMarkers(const QString& root)
{
    const QStringList names = {"Asc", "IC", "Dsc", "MC"};
    const QStringList labels = {"As", "IC", "Ds", "MC"};
    for (int i = 0; i < names.size(); ++i) {
        for (const int size : {20, 24, 28}) {
            for (const bool mono : {false, true}) {
                QImage image = TransparentImage(size, size);
                QPainterPath disc;
                disc.addEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
                PaintInk(image, disc, mono ? QColor(60, 60, 60) : QColor(0, 0, 170), 0);
                QPainterPath inner;
                inner.addEllipse(QRectF(2, 2, size - 4, size - 4));
                PaintInk(image, inner, White, 0);
                const qreal m = size * 0.24;
                PaintInk(image, FitIntoBox(TextPath(labels[i], true),
                                           QRectF(m, m, size - 2 * m, size - 2 * m)),
                         mono ? Black : QColor(0, 0, 170), 0);
                image = FlattenOnKey(image, PureRed);
                if (!mono)
                    Save(image, QString("%1/Angles/%2-%3.bmp").arg(root, names[i]).arg(size));
                else if (size == 28)
                    Save(image, QString("%1/Angles/%2-M.bmp").arg(root, names[i]));
            }
        }
    }
}

// The Earth as a small globe: ocean, two land masses and the graticule.
QImage EarthImage(int size, bool mono)
{
    QImage image = TransparentImage(size, size);
    const QRectF globe(1, 1, size - 2, size - 2);
    QPainterPath disc;
    disc.addEllipse(globe);
    PaintInk(image, disc, mono ? QColor(235, 235, 235) : QColor(70, 130, 200), 0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(disc);
    const qreal s = size / 50.0;
    QPainterPath land;
    land.moveTo(12 * s, 14 * s);
    land.cubicTo(20 * s, 6 * s, 28 * s, 12 * s, 24 * s, 20 * s);
    land.cubicTo(22 * s, 26 * s, 26 * s, 34 * s, 20 * s, 42 * s);
    land.cubicTo(14 * s, 38 * s, 8 * s, 26 * s, 12 * s, 14 * s);
    land.moveTo(30 * s, 10 * s);
    land.cubicTo(40 * s, 8 * s, 46 * s, 18 * s, 42 * s, 24 * s);
    land.cubicTo(38 * s, 30 * s, 32 * s, 22 * s, 30 * s, 10 * s);
    painter.fillPath(land, mono ? QColor(160, 160, 160) : QColor(90, 160, 80));
    painter.setPen(QPen(mono ? QColor(90, 90, 90) : QColor(230, 240, 255), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(size * 0.3, 1, size * 0.4, size - 2));
    painter.drawLine(QPointF(1, size / 2.0), QPointF(size - 1, size / 2.0));
    painter.drawLine(QPointF(size / 2.0, 1), QPointF(size / 2.0, size - 1));
    painter.setClipping(false);
    painter.setPen(QPen(mono ? Black : QColor(30, 60, 120), 1.2));
    painter.drawEllipse(globe);
    painter.end();
    return FlattenOnKey(image, PureRed);
}

// ---- Moon phases ---------------------------------------------------------------

// The phase letters and the Sun-Moon elongation each shows (the eclipses at
// new and full moon); the lit part is seen from the northern hemisphere.
struct PhaseShape {
    char letter;
    int elongation;
};
const PhaseShape MoonPhases[] = {{'n', 0},   {'x', 60},  {'1', 90},  {'g', 125}, {'f', 180},
                                 {'w', 235}, {'3', 270}, {'c', 300}, {'s', 0},   {'l', 180}};
// Picture sides by the size index of the tables (scale index div 2).
const int MoonPhaseSides[] = {16, 19, 22};

// The lit part of a disc at an elongation: the half towards the Sun, less
// (crescent) or more (gibbous) the half-ellipse of the terminator.
QPainterPath LitPart(const QRectF& disc, int elongation)
{
    const double angle = elongation * M_PI / 180.0;
    const bool waxing = elongation < 180;
    QPainterPath half;
    half.moveTo(disc.center().x(), disc.top());
    half.arcTo(disc, 90, waxing ? -180 : 180);
    half.closeSubpath();
    const double rx = std::fabs(std::cos(angle)) * disc.width() / 2;
    QPainterPath terminator;
    terminator.addEllipse(disc.center(), rx, disc.height() / 2);
    if (elongation % 180 == 0)
        return elongation == 0 ? QPainterPath() : [&] { QPainterPath whole; whole.addEllipse(disc); return whole; }();
    return std::cos(angle) > 0 ? half.subtracted(terminator) : half.united(terminator);
}

// Grey pictures stand beside the events a highlight leaves out.
QImage MoonPhaseImage(const PhaseShape& phase, int side, bool grey)
{
    QImage image = TransparentImage(side, side);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(1, 1, side - 2, side - 2);
    const QColor dark = grey ? QColor(196, 196, 196) : QColor(62, 68, 92);
    const QColor lit = grey ? QColor(238, 238, 238) : QColor(250, 232, 150);
    const QColor rim = grey ? QColor(183, 183, 183) : QColor(40, 40, 48);
    painter.setPen(Qt::NoPen);
    painter.setBrush(phase.letter == 'l' && !grey ? QColor(150, 60, 40) : dark);
    painter.drawEllipse(disc);
    painter.fillPath(LitPart(disc, phase.letter == 'l' ? 0 : phase.elongation), lit);
    painter.setBrush(Qt::NoBrush);
    if (phase.letter == 's') {
        // The corona around the dark Moon of a solar eclipse.
        painter.setPen(QPen(grey ? QColor(220, 220, 220) : QColor(255, 196, 60), std::max(1.0, side / 9.0)));
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        painter.setPen(QPen(rim, 1.0));
        painter.drawEllipse(disc);
    }
    return image;
}

void SavePng(const QImage& image, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Letter, size index and 0 (in colour) or 1 (grey), as the tables name them.
void RenderMoonPhases(const QString& root)
{
    for (const PhaseShape& phase : MoonPhases)
        for (int size = 0; size < 3; ++size)
            for (const bool grey : {false, true})
                SavePng(MoonPhaseImage(phase, MoonPhaseSides[size], grey),
                        QString("%1/MoonPhase/%2%3%4.png").arg(root).arg(QChar(phase.letter)).arg(size).arg(grey ? 1 : 0));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: RenderGlyphs <Images folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : {10, 12, 14, 16}) {
        for (const NamedShape& point : PointShapes())
            Save(SymbolImage(point.shape, size, White),
                 QString("%1/Planet-%2/%3.bmp").arg(root).arg(size).arg(point.name));
    }
    // The seven planets that rule days and hours, for the planetary-hours page.
    constexpr int PagePlanetCount = 7;
    for (const int size : {12, 14, 16}) {
        for (const NamedShape& point : PointShapes().first(PagePlanetCount))
            Save(TransparentSymbolImage(point.shape, size),
                 QString("%1/Planet-%2/%3.png").arg(root).arg(size).arg(point.name));
    }
    for (const int size : {12, 14, 16}) {
        for (const NamedShape& aspect : AspectShapes())
            Save(SymbolImage(aspect.shape, size, White),
                 QString("%1/Aspect-%2/%3.bmp").arg(root).arg(size).arg(aspect.name));
        RenderSignFolder(root, size);
    }
    RenderAngleMarkers(root);
    Save(EarthImage(50, false), root + "/Earth-50.bmp");
    Save(EarthImage(60, false), root + "/Earth-60.bmp");
    Save(EarthImage(60, true), root + "/Earth-M.bmp");
    RenderMoonPhases(root);
    return 0;
}
