// The image viewer scrolls only a picture that does not fit, saves with one
// overwrite question under a name safe for the file system, and after a
// colour change is repainted by the window that painted it.
#include "calculation/ChartSettings.h"
#include "calculation/Planets.h"
#include "drawing/ChartPanels.h"
#include "drawing/Palette.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "calculation/ChartPipeline.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"
#include "tables/ImageViewing.h"
#include "tables/PaletteRepaints.h"
#include "tables/Unit28Image.h"

#include <QFile>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// RGB32 has no transparency, so a pixel read back equals the fill colour exactly.
QImage Filled(int width, int height, Qt::GlobalColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

using ScrollPositionPair = std::pair<int, int>;

class ImageViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseLanguageForWindows(QStringLiteral("English"));
        Viewer.resize(400, 300);
    }
    ScrollPositionPair Position() const
    {
        return {Viewer.ScrollBox->horizontalScrollBar()->value(), Viewer.ScrollBox->verticalScrollBar()->value()};
    }
    // The window gets the same size for each picture, because the scroll range and the half-page
    // step depend on the viewport. Events are processed before returning so that the layout is
    // finished when a test reads the scroll bars.
    void Show(const QImage& picture)
    {
        Viewer.ShowPicture(picture, QStringLiteral("Radix"), {});
        Viewer.resize(400, 300);
        Viewer.show();
        QCoreApplication::processEvents();
    }
    TForm28 Viewer;
};

// Slashes and colons become hyphens, so "12/05/2026, 10:30" turns into "12-05-2026, 10-30", and a
// space stays before the extension. The extension is added just once, and an empty path stays
// empty instead of becoming ".png".
TEST(ImageViewing, ProposedNameIsSafeAndEndsWithASpace)
{
    EXPECT_EQ(ProposedPictureName(QStringLiteral("Radix · 12/05/2026, 10:30")),
              QStringLiteral("Radix · 12-05-2026, 10-30 .png"));
    EXPECT_EQ(WithPngExtension(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(WithPngExtension(QStringLiteral("/tmp/a .png")), QStringLiteral("/tmp/a .png"));
    EXPECT_EQ(WithPngExtension(QString()), QString());
}

TEST_F(ImageViewerTest, KeysAndWheelScrollOnlyAPictureThatDoesNotFit)
{
    const std::vector<int> keys = {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Right};
    Show(Filled(100, 100, Qt::white));
    for (const int key : keys) {
        QTest::keyClick(&Viewer, static_cast<Qt::Key>(key));
        EXPECT_EQ(Position(), ScrollPositionPair(0, 0)) << key;
    }
    // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user.
    QWheelEvent down(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Viewer.ScrollBox->viewport(), &down);
    EXPECT_EQ(Position(), ScrollPositionPair(0, 0));

    Show(Filled(2000, 3000, Qt::white));
    // Page Down moves by half the visible height. Both values are read after Show, when the large
    // picture has set the scroll range.
    const int half = Viewer.ScrollBox->viewport()->height() / 2;
    const int bottom = Viewer.ScrollBox->verticalScrollBar()->maximum();
    // Each position builds on the one before, so the order matters. Down gives y = 50, Page Down
    // adds half a viewport, and Up takes the 50 away again, leaving half. End and Home change y
    // and keep x at 50 until Left brings it back to 0.
    const std::vector<std::pair<int, ScrollPositionPair>> moves = {
        {Qt::Key_Down, {0, 50}}, {Qt::Key_PageDown, {0, 50 + half}}, {Qt::Key_Right, {50, 50 + half}},
        {Qt::Key_Up, {50, half}}, {Qt::Key_End, {50, bottom}}, {Qt::Key_Home, {50, 0}}, {Qt::Key_Left, {0, 0}},
    };
    for (const auto& [key, expected] : moves) {
        QTest::keyClick(&Viewer, static_cast<Qt::Key>(key));
        EXPECT_EQ(Position(), expected) << key;
    }
    // The keys left the view at 0, 0, so the same notch that did nothing to the small picture now
    // shows its full step of 48 pixels.
    QCoreApplication::sendEvent(Viewer.ScrollBox->viewport(), &down);
    EXPECT_EQ(Position(), ScrollPositionPair(0, 48));
}

TEST_F(ImageViewerTest, EscapeAndF2WorkWhetherThePictureFitsOrNot)
{
    // Escape closes the window at the end of the first round; Show opens it again for the large
    // picture.
    for (const QImage& picture : {Filled(50, 50, Qt::white), Filled(2000, 3000, Qt::white)}) {
        Show(picture);
        QTest::keyClick(&Viewer, Qt::Key_F2);
        EXPECT_TRUE(Viewer.PopupMenu1->isVisible());
        // The menu is closed first, so that Escape is tried on the viewer itself and not on an
        // open menu.
        Viewer.PopupMenu1->hide();
        QTest::keyClick(&Viewer, Qt::Key_Escape);
        EXPECT_FALSE(Viewer.isVisible());
    }
}

TEST_F(ImageViewerTest, SavingOverAnExistingFileAsksOnceAndNoWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Radix .png"));
    // The file has to exist for the question to be asked, and its bytes are not a picture, so any
    // write to it can be told from the old content.
    WriteFileBytes(path, QByteArray("old"));
    Show(Filled(30, 20, Qt::red));
    QString proposed;
    // This stands in for the save dialog: it records the proposed name and always picks the
    // existing file.
    Viewer.AskSavePath = [&](const QString& name) {
        proposed = name;
        return path;
    };
    InstallFailingShellHook();
    {
        // Questions are answered with No while this object lives. Comparing the whole list of
        // texts proves that the overwrite question came once and nothing else was asked.
        RecordedMessages messages(ButtonNo);
        Viewer.MenuSaveTableAsPNGClick();
        EXPECT_EQ(messages.texts(), QStringList{AskOverwriteFile});
    }
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Radix .png")));
    EXPECT_EQ(ReadFileBytes(path), QByteArray("old"));

    QStringList opened;
    // After Yes the saved picture is opened through the shell, so the target is recorded here
    // instead of starting a program.
    SetShellOpenHook([&](const QString& target) { opened << target; });
    {
        RecordedMessages messages(ButtonYes);
        Viewer.MenuSaveTableAsPNGClick();
        EXPECT_EQ(messages.requests.size(), 1u);
    }
    EXPECT_EQ(opened, QStringList{path});
    // Reading the file back as a 30 by 20 image shows that the old bytes were replaced by a real
    // picture.
    EXPECT_EQ(QImage(path).size(), QSize(30, 20));
    // The recording hook refers to the local list, so it is replaced before that list goes out of
    // scope.
    InstallFailingShellHook();
}

TEST_F(ImageViewerTest, AColourChangeRepaintsThePictureByItsOwnPainter)
{
    int first = 0;
    int second = 0;
    // The third argument is the painter: a palette repaint calls it and shows the image it
    // returns. White turning to blue proves that the result reached the window, and the counter
    // proves a single call.
    Viewer.ShowPicture(Filled(10, 10, Qt::white), QStringLiteral("Radix"), [&] {
        ++first;
        return Filled(10, 10, Qt::blue);
    });
    Viewer.show();
    RepaintPaletteWindows();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(Viewer.Picture().pixelColor(0, 0), QColor(Qt::blue));

    // Another window's picture: only its painter repaints from now on.
    Viewer.ShowPicture(Filled(10, 10, Qt::white), QStringLiteral("Day"), [&] {
        ++second;
        return Filled(10, 10, Qt::green);
    });
    RepaintPaletteWindows();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Viewer.Picture().pixelColor(0, 0), QColor(Qt::green));

    // A hidden viewer is left out of the repaint, so the second painter's count stays at 1.
    Viewer.hide();
    RepaintPaletteWindows();
    EXPECT_EQ(second, 1);
}

// A natal table of a real chart, as the forecast windows hand it over.
QImage NatalTable()
{
    // The ephemeris path has to be set before CalculateChart, which needs it for the positions.
    SetEphemerisPath();
    ChartSettingsValues settings;
    settings.PointFlags = QString(62, QLatin1Char('1'));
    ChartState chart;
    chart.TimeBasis = QLatin1Char('G');
    chart.ChartTime = {1879, 3, 14, 10, 50, 0};
    // The UTC stamp is made from the chart time with no zone shift, so 10:50 is taken as universal
    // time.
    chart.ChartUtcStamp = ArrayToTimestamp(chart.ChartTime);
    chart.GeoPosition = {48.4, 10.0};
    CalculateChart(chart, ChartRequest{}, settings, OrbSettingsValues{});
    PageStyle style;
    style.Colors = *ReadPaletteFile((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Palette.dat")));
    // The current text colour is a separate field, so it is copied from the palette after the
    // palette has been read.
    style.CurrentTextColor = style.Colors.TextColor;
    style.ImageFolder = (SourceTreeDataFolder() + QStringLiteral("/Images/"));
    return DrawPointList(style, QLatin1Char('N'), chart);
}

TEST_F(ImageViewerTest, ShowsAChartPictureInEachLanguage)
{
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        // A new viewer is built after each change of language, so its menu texts are made in that
        // language.
        TForm28 viewer;
        // NatalTable serves twice: called here for the first picture, and passed uncalled as the
        // painter for later colour changes.
        viewer.ShowPicture(NatalTable(), PointNames.value(1) + QStringLiteral(" · 14/03/1879"), NatalTable);
        viewer.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(viewer.Picture().isNull());
        // The four actions include separators, which have no text and are let through by the loop
        // below.
        EXPECT_EQ(viewer.PopupMenu1->actions().size(), 4);
        for (const QAction* item : viewer.PopupMenu1->actions())
            EXPECT_TRUE(item->isSeparator() || !item->text().isEmpty());
        SaveWindowPicture(viewer, QStringLiteral("ImageViewer-") + language);
        viewer.PopupMenu1->popup(viewer.pos());
        SaveWindowPicture(*viewer.PopupMenu1, QStringLiteral("ImageViewerMenu-") + language);
        viewer.PopupMenu1->hide();
    }
}

} // namespace
