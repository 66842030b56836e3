// The Image menu's colour settings item opens the colour window over the
// main window, and a colour chosen there is on the chart page at once.
#include "drawing/Palette.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"
#include "support/MessageHooks.h"
#include "tables/ColorSettingsLink.h"
#include "tables/TableOpening.h"
#include "tables/Unit10Aspects.h"
#include "tables/Unit15ColorSettings.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

int PixelsOf(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

class ColorMenuTest : public UserFolderTest {};

TEST_F(ColorMenuTest, AColourChosenInTheWindowIsOnThePageAtOnce)
{
    auto form = Start();
    ConnectColorSettings(form.get());
    QAction* item = form->findChild<QAction*>(QStringLiteral("MenuImageColorSettings"));
    ASSERT_NE(item, nullptr);
    bool shown = false;
    // The window is modal: act in it once it runs, then close it.
    QTimer::singleShot(0, [&] {
        ASSERT_NE(Form15, nullptr);
        shown = Form15->isVisible();
        Form15->ChooseColor = [](const QColor&, QWidget*) { return QColor(10, 200, 30); };
        Form15->PanelDblClick(1);
        Form15->Button4->click();
    });
    item->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ReadTextLines(UserPalettePath()).value(1), QStringLiteral("10,200,30"));
    EXPECT_EQ(ColorScheme.WheelBackgroundColor, RgbToColor(10, 200, 30));
    EXPECT_GT(PixelsOf(form->PageView->Image(1)->pixmap().toImage(), QColor(10, 200, 30)), 100);
    Stop(form);
    PageLinks.openColorSettings = nullptr;
}

TEST_F(ColorMenuTest, AnOpenTableOfAspectsTakesTheNewColourAtOnce)
{
    auto form = Start();
    ConnectColorSettings(form.get());
    OpenTableOfAspects();
    ASSERT_NE(Form10, nullptr);
    ASSERT_TRUE(Form10->isVisible());
    const QColor chosen(10, 200, 30);
    ASSERT_EQ(PixelsOf(Form10->Image1->pixmap().toImage(), chosen), 0);
    QTimer::singleShot(0, [&] {
        Form15->ChooseColor = [&](const QColor&, QWidget*) { return chosen; };
        Form15->PanelDblClick(0); // the page background, which the table is painted on
        Form15->Button4->click();
    });
    form->findChild<QAction*>(QStringLiteral("MenuImageColorSettings"))->trigger();
    EXPECT_GT(PixelsOf(Form10->Image1->pixmap().toImage(), chosen), 100);
    CloseTableOfAspects();
    Stop(form);
    PageLinks.openColorSettings = nullptr;
}

} // namespace
