/*
 * Checks palette loading, recolouring, glyph drawing, picture completeness, fonts, hotspots and
 * table scrolling by calling free functions and comparing what they return, paint or report. The
 * palette fixture points the global SettingsFolder at a temporary folder, so LoadPalette can
 * replace ColorScheme and leave files behind without touching the source tree. The glyph fixture
 * writes a small bitmap and resets the glyph cache around each test. Tests that count messages
 * create a RecordedMessages before the calls and read its requests afterwards.
 */
#include "drawing/DrawingKit.h"
#include "drawing/Palette.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "support/MessageHooks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Factory = (SourceTreeDataFolder() + QStringLiteral("/"));

class PaletteTest : public ::testing::Test {
protected:
    // The old folder is saved before it is overwritten, because TearDown puts that value back for
    // the tests that follow.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SavedSettings = SettingsFolder;
        SettingsFolder = Dir.path() + QStringLiteral("/Settings/");
        // QFile::copy creates no folders, so Default must exist before the palette is copied into
        // it.
        QDir().mkpath(SettingsFolder + QStringLiteral("Default"));
        ASSERT_TRUE(QFile::copy(Factory + QStringLiteral("Settings/Default/Palette.dat"),
                                SettingsFolder + QStringLiteral("Default/Palette.dat")));
    }
    void TearDown() override { SettingsFolder = SavedSettings; }
    // Writes the user palette beside the Default folder, so the factory copy stays intact as the
    // fallback. Returning the path lets a test nest the call inside ReadPaletteFile or
    // LoadPalette.
    QString Write(const QStringList& lines)
    {
        const QString path = SettingsFolder + QStringLiteral("Palette.dat");
        WriteTextLines(path, lines);
        return path;
    }
    // Gives a full palette of equal lines. A test then replaces single entries and knows that the
    // remaining lines cannot cause a failure.
    QStringList Twelve(const QString& fill) { return QStringList(PaletteLineCount, fill); }

    // The test framework builds a new fixture for each test, so each one starts with an empty
    // folder, which is removed with the object.
    QTemporaryDir Dir;
    QString SavedSettings;
};

TEST_F(PaletteTest, ReadsGreysTriplesAndIgnoresLinesAfterTheTwelfth)
{
    QStringList lines = Twelve(QStringLiteral("1,2,3"));
    lines[0] = QStringLiteral("128");
    lines[7] = QStringLiteral("0,0,255");
    // Unreadable on purpose: it stands after the last palette line, so it must not make the file
    // count as damaged.
    lines << QStringLiteral("not a colour");
    const auto palette = ReadPaletteFile(Write(lines));
    ASSERT_TRUE(palette.has_value());
    EXPECT_EQ(palette->BackgroundColor, RgbToColor(128, 128, 128));
    // A colour value holds red in its lowest byte and blue in its third, so 0,0,255 gives 255 *
    // 65536 = 16711680.
    EXPECT_EQ(palette->TextColor, 16711680);
    EXPECT_EQ(palette->ElementColors[3], RgbToColor(1, 2, 3));
}

TEST_F(PaletteTest, DamagedPaletteFallsBackToTheWholeFactoryPaletteWithOneMessage)
{
    const auto factory = ReadPaletteFile(SettingsFolder + QStringLiteral("Default/Palette.dat"));
    ASSERT_TRUE(factory.has_value());
    // One file is a line short, the other stops at an unreadable second line. Both begin with
    // valid 9,9,9 lines, so a loader that applied lines as it read them would leave a trace in
    // ColorScheme.
    for (const QStringList& lines : {Twelve(QStringLiteral("9,9,9")).mid(0, 11),
                                     QStringList{QStringLiteral("9,9,9"), QStringLiteral("x,1")}}) {
        // Cleared in each round, or the second file could pass on the factory colours left by the
        // first.
        ColorScheme = PaletteColors{};
        RecordedMessages messages;
        LoadPalette(Write(lines));
        EXPECT_EQ(ColorScheme, *factory) << "no line of the damaged file may be applied";
        EXPECT_EQ(messages.requests.size(), 1u);
    }
}

// Components outside 0-255 would draw the page in colours nobody chose
// (negative ones black on black).
TEST_F(PaletteTest, ComponentsOutOfRangeAreDamageAndTheDamagedFileIsKeptAside)
{
    const auto factory = ReadPaletteFile(SettingsFolder + QStringLiteral("Default/Palette.dat"));
    // A negative triple, a grey above 255, one component above 255, too few components and too
    // many.
    const QStringList damaged = {QStringLiteral("-1,-1,-1"), QStringLiteral("256"), QStringLiteral("0,0,999"),
                                 QStringLiteral("1,2"), QStringLiteral("1,2,3,4")};
    // Created outside the loop, so the requests add up: five damaged files must give five
    // messages.
    RecordedMessages messages;
    for (const QString& line : damaged) {
        QStringList lines = Twelve(QStringLiteral("9,9,9"));
        lines[7] = line;
        LoadPalette(Write(lines));
        EXPECT_EQ(ColorScheme, *factory) << line.toStdString();
    }
    ASSERT_EQ(messages.requests.size(), damaged.size());
    EXPECT_TRUE(messages.texts()[0].contains(SettingsFolder + QStringLiteral("Palette.dat")));
    // Each load must keep its damaged file under a name of its own; a repeated name would leave
    // fewer than five.
    EXPECT_EQ(QDir(SettingsFolder).entryList({QStringLiteral("Palette.dat.*.damaged")}).size(), damaged.size());
    // After the last load the user file itself holds the factory colours, so a further start would
    // read it without damage.
    EXPECT_EQ(ReadPaletteFile(SettingsFolder + QStringLiteral("Palette.dat")), factory);
    // The limits 0 and 255 are valid, and so are blanks around a number. PaletteOfLines is called
    // directly, so no file is written.
    for (const QString& line : {QStringLiteral("0,0,0"), QStringLiteral("255,255,255"), QStringLiteral(" 12 , 0,255")}) {
        QStringList lines = Twelve(line);
        EXPECT_TRUE(PaletteOfLines(lines).has_value()) << line.toStdString();
    }
}

TEST_F(PaletteTest, MissingUserAndFactoryPalettesStillGiveAUsablePalette)
{
    // The user palette is never written in this test, so with the factory copy gone neither file
    // exists and the built-in values of PaletteColors are what remains.
    QFile::remove(SettingsFolder + QStringLiteral("Default/Palette.dat"));
    RecordedMessages messages;
    LoadPalette(SettingsFolder + QStringLiteral("Palette.dat"));
    EXPECT_EQ(ColorScheme, PaletteColors{});
}

TEST(FactoryPalettes, AllThreeParseAndPrintedTextIsBlack)
{
    for (const QString& name : {QStringLiteral("Palette.dat"), QStringLiteral("Palette-C.dat"),
                                QStringLiteral("Palette-M.dat")}) {
        const auto palette = ReadPaletteFile(Factory + QStringLiteral("Settings/Default/") + name);
        ASSERT_TRUE(palette.has_value()) << name.toStdString();
        // The screen palette may use a coloured text; the other two must have black, which is
        // colour value 0.
        if (name != QStringLiteral("Palette.dat")) {
            EXPECT_EQ(palette->TextColor, 0);
        }
    }
    const auto mono = ReadPaletteFile(Factory + QStringLiteral("Settings/Default/Palette-M.dat"));
    for (const ColorValue element : mono->ElementColors)
        EXPECT_EQ(RedOf(element), BlueOf(element)) << "the monochrome page holds greys only";
}

TEST(AspectSeries, MatchesItsRowAndNothingWithoutASeries)
{
    struct Case { int angle; int series; bool expected; };
    // Angle 0 belongs to series 1 but not to series 0, and series 9 has a row while 10 has none. A
    // series number without a row must answer false, whatever the angle.
    for (const Case c : {Case{0, 1, true}, Case{1, 3, true}, Case{30, 3, true}, Case{90, 3, false},
                         Case{502, 4, true}, Case{888, 8, true}, Case{100, 9, true},
                         Case{0, 0, false}, Case{90, 0, false}, Case{90, 10, false}})
        EXPECT_EQ(IsAspectInSeries(c.angle, c.series), c.expected) << c.angle << " in " << c.series;
}

// A new QImage has undefined pixels, so it is filled before use. White is also the colour that the
// ReplaceColor tests search for and the key of the glyph bitmap.
QImage WhiteImage(int side = 40)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(ReplaceColor, CornersIncludedAndDegenerateRectanglesChangeNothing)
{
    QImage image = WhiteImage();
    // Both corners are the same point, so exactly one pixel changes; were the far corner excluded,
    // nothing would. 0x0000FF is red here, as red is the lowest byte.
    ReplaceColor(image, 5, 5, 5, 5, 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(6, 5), QColor(255, 255, 255));
    QImage untouched = WhiteImage();
    // The rectangle runs from 9 back to 8 and is empty. In the next call -1 is the colour searched
    // for and matches no pixel. A negative new colour, by contrast, throws.
    ReplaceColor(untouched, 9, 0, 8, 10, 0xFFFFFF, 0);
    ReplaceColor(untouched, 0, 0, 10, 10, -1, 0);
    EXPECT_EQ(untouched, WhiteImage());
    EXPECT_THROW(ReplaceColor(untouched, 0, 0, 1, 1, 0xFFFFFF, -5), ZError);
}

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Glyphs are cached between draws, so each test starts and ends with an empty cache and
        // cannot be served a picture from another one.
        ResetGlyphCache();
        // A black bar with an anti-aliased grey edge on the white key.
        QImage glyph = WhiteImage(6);
        for (int y = 0; y < 6; ++y) {
            glyph.setPixelColor(2, y, Qt::black);
            glyph.setPixelColor(3, y, QColor(128, 128, 128));
        }
        Path = Dir.path() + QStringLiteral("/Planet-12/bar.bmp");
        // QImage::save does not create folders, so this one has to exist first.
        QDir().mkpath(Dir.path() + QStringLiteral("/Planet-12"));
        ASSERT_TRUE(glyph.save(Path, "BMP"));
    }
    void TearDown() override { ResetGlyphCache(); }
    QTemporaryDir Dir;
    QString Path;
};

TEST_F(GlyphTest, KeyColourIsTransparentAndTintCoversExactlyTheInk)
{
    QImage canvasImage = WhiteImage(20);
    canvasImage.fill(QColor(0, 200, 0));
    {
        // The painter ends with the block, so the drawing is finished before pixels are read.
        QPainter canvas(&canvasImage);
        // Drawn at 10,10, the bitmap's black column 2 lands on x = 12 and its grey column 3 on x =
        // 13.
        DrawBitmapFile(canvas, Path, 10, 10, 0xFFFFFF, RgbToColor(200, 0, 0));
    }
    EXPECT_EQ(canvasImage.pixelColor(11, 12), QColor(0, 200, 0)) << "white is transparent";
    EXPECT_EQ(canvasImage.pixelColor(12, 12), QColor(200, 0, 0)) << "the ink takes the tint";
    const QColor edge = canvasImage.pixelColor(13, 12);
    // Grey 128 lies halfway between ink and key, so it covers about half: 200 / 2 = 100 red from
    // the tint and 200 / 2 = 100 green from the background. The tolerance of 3 takes up rounding.
    EXPECT_NEAR(edge.red(), 100, 3) << "the edge blends tint and background";
    EXPECT_NEAR(edge.green(), 100, 3);
    EXPECT_EQ(canvasImage.pixelColor(14, 12), QColor(0, 200, 0));
}

TEST_F(GlyphTest, OpaqueWithoutATransparentColour)
{
    QImage canvasImage = WhiteImage(20);
    canvasImage.fill(Qt::blue);
    {
        QPainter canvas(&canvasImage);
        // A transparent colour of -1 means none, so the white parts cover the blue. Without a tint
        // the ink keeps its own black.
        DrawBitmapFile(canvas, Path, 0, 0, -1);
    }
    EXPECT_EQ(canvasImage.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(canvasImage.pixelColor(2, 0), QColor(Qt::black));
}

TEST_F(GlyphTest, MissingPicturesDrawFramesAndAreReportedOnce)
{
    const QString missing = Dir.path() + QStringLiteral("/Planet-14/none.bmp");
    QImage canvasImage = WhiteImage(40);
    RecordedMessages messages;
    {
        QPainter canvas(&canvasImage);
        DrawBitmapFile(canvas, missing, 2, 2, 0xFFFFFF);
        DrawBitmapFile(canvas, missing, 20, 20, 0xFFFFFF);
        // A second missing file in the same folder: it still adds no message, and the one message
        // names the first file.
        DrawBitmapFile(canvas, Dir.path() + QStringLiteral("/Planet-14/other.bmp"), 20, 2, 0xFFFFFF);
    }
    EXPECT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.texts().value(0).contains(missing));
    EXPECT_NE(canvasImage.pixelColor(2, 2), QColor(Qt::white)) << "frame corner";
    // A 14-pixel frame drawn at 20 covers 20 to 33, so 20 + 13 is its opposite corner.
    EXPECT_NE(canvasImage.pixelColor(20 + 13, 20 + 13), QColor(Qt::white)) << "14-pixel frame";
}

// Every shipped picture is whole; cut anywhere short of its end it is not,
// though a cut BMP often still loads (drawn mangled).
TEST(PictureFiles, EveryShippedPictureIsWholeAndEveryCutOneIsNot)
{
    QDirIterator it(SourceTreeDataFolder() + QStringLiteral("/Images"), {QStringLiteral("*.bmp"), QStringLiteral("*.png")},
                    QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(IsWholePictureFile(bytes)) << file.fileName().toStdString();
        // Half the file, one byte short, and 60 bytes. QByteArray::left returns the whole array
        // when asked for more than it holds, so the last cut relies on pictures longer than 60
        // bytes.
        for (const qsizetype cut : {bytes.size() / 2, bytes.size() - 1, qsizetype(60)})
            EXPECT_FALSE(IsWholePictureFile(bytes.left(cut))) << file.fileName().toStdString() << " cut at " << cut;
        ++checked;
    }
    // Guards against a wrong folder, where the loop would find nothing and the test would pass
    // without checking a picture.
    EXPECT_GT(checked, 300);
}

TEST(CanvasFont, ColourFactorTurnsTextBlack)
{
    QImage image = WhiteImage();
    QPainter canvas(&image);
    // The last argument scales the colour: 1 keeps 255,0,0 and 0 turns it into black.
    SetCanvasFont(canvas, QStringLiteral("Verdana"), 18, 255, 0, 0, 1);
    EXPECT_EQ(canvas.pen().color(), QColor(255, 0, 0));
    SetCanvasFont(canvas, QStringLiteral("Verdana"), 18, 255, 0, 0, 0);
    EXPECT_EQ(canvas.pen().color(), QColor(0, 0, 0));
    EXPECT_NEAR(TextHeight(canvas, QStringLiteral("Ag")), 18, 2) << "height is the cell height";
}

TEST(Hotspots, StrictInsideTestAndFieldsAfterATag)
{
    const QString entry = FormatHotspot(100, 200, 30, QStringLiteral("0112001a+00360"));
    // Left, top and width take five digits each, 00100 00200 00030, and the action follows from
    // character 15.
    EXPECT_EQ(entry.left(15), QStringLiteral("001000020000030"));
    const Hotspot spot = ParseHotspot(entry);
    // With height 16 the spot spans 100 to 130 and 200 to 216, and its edges do not count: 129 and
    // 215 are inside, 130 and 216 outside.
    for (const auto& [x, y, inside] : {std::tuple{101, 201, true}, std::tuple{129, 215, true},
                                       std::tuple{100, 201, false}, std::tuple{130, 201, false},
                                       std::tuple{101, 216, false}})
        EXPECT_EQ(HotspotContains(spot, x, y, 16), inside) << x << "," << y;
    const QStringList list = {QStringLiteral("tag123") + entry, QStringLiteral("tag123") + FormatHotspot(0, 0, 5, "x")};
    // The last argument is the length of the tag to skip, six characters for tag123. The point
    // lies in the first spot and outside the second, which is 5 wide.
    EXPECT_EQ(HotspotActionsAt(list, 110, 205, 16, 6), QStringList{spot.Action});
    // 100000 needs six digits and would shift the fields after it, so it is refused.
    EXPECT_THROW(FormatHotspot(100000, 0, 1, "x"), ZError);
}

} // namespace

#include "drawing/TableNavigation.h"

namespace {

TEST(TableNavigation, KeysAndWheel)
{
    const ScrollPosition start{100, 400};
    struct Case { int key; ScrollPosition expected; };
    // A page step is half the view height in whole pixels: 601 / 2 = 300, so 400 becomes 100 or
    // 700. Arrows move by 50, and an unrelated key returns the start unchanged.
    for (const Case c : {Case{Qt::Key_PageUp, {100, 100}}, Case{Qt::Key_PageDown, {100, 700}},
                         Case{Qt::Key_End, {100, 50000}}, Case{Qt::Key_Home, {100, 0}},
                         Case{Qt::Key_Left, {50, 400}}, Case{Qt::Key_Right, {150, 400}},
                         Case{Qt::Key_Up, {100, 350}}, Case{Qt::Key_Down, {100, 450}}, Case{Qt::Key_A, start}})
        EXPECT_EQ(ScrollForKey(c.key, start, 601), c.expected) << c.key;
    // The wheel moves by 0.4 of its delta: 120 gives 48, so 400 becomes 352. -121 gives 48.4, cut
    // to 48, hence 448.
    EXPECT_EQ(ScrollForWheel(120, start), (ScrollPosition{100, 352}));
    EXPECT_EQ(ScrollForWheel(-121, start), (ScrollPosition{100, 448}));
    EXPECT_TRUE(OpensPopupMenu(Qt::Key_F2));
    EXPECT_FALSE(OpensPopupMenu(Qt::Key_F1));
}

} // namespace
