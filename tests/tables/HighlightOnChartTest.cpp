// The highlighting window opened from the main window's synastry: the menu
// item reaches it with the chart's relationship and sexes, and Apply redraws
// the aspect grid with the new set. Pictures of the window and of the grid in
// every language are kept under /tmp/zorvane-renders/ for a look by eye.
#include "drawing/RenderSupport.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"
#include "support/MessageHooks.h"
#include "tables/Unit19Highlight.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// Image(4) holds the aspect grid. Turning its pixmap into a QImage gives a picture that can be
// compared pixel by pixel before and after Apply.
QImage GridPicture(const TForm1& form)
{
    return form.PageView->Image(4)->pixmap().toImage();
}

// The move event is built at the centre of the cell and delivered straight to the grid, so the
// real mouse pointer plays no part. CellRect has to describe the grid as laid out, so the window
// is shown before this is called.
void HoverOver(TPairGrid* grid, int row, int column)
{
    const QPointF at = grid->CellRect(row, column).center();
    QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &move);
}

class HighlightOnChart : public UserFolderTest {
protected:
    // The link is global, while the lambda a test puts there refers to that test's local
    // variables. It is emptied before the base class tears down, so nothing can call into a
    // finished test.
    void TearDown() override
    {
        PageLinks.openHighlighting = {};
        UserFolderTest::TearDown();
    }
};

TEST_F(HighlightOnChart, TheMenuItemOpensTheChartsTypeAndApplyRedrawsTheGrid)
{
    InstallFailingMessageHook();
    // A relation of -1 means the link has not been called; the relations used here are 1 and 2.
    struct Opening {
        int relation = -1;
        QChar g1, g2;
    } opened;
    std::function<void()> apply;
    PageLinks.openHighlighting = [&](int relation, QChar g1, QChar g2, std::function<void()> applied) {
        opened = {relation, g1, g2};
        // The callback is kept so that the test can play the part of the window's Apply button
        // later.
        apply = std::move(applied);
    };
    auto form = Start();
    QAction* item = form->ChartMenuItems.value(QStringLiteral("MenuHighlightingAspects"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F7));
    form->ApplyUserDataString(NatalRecord);
    EXPECT_FALSE(item->isVisible()) << "only a synastry has relationship types";
    form->MenuHighlightingAspectsClick();
    EXPECT_EQ(opened.relation, -1) << "a hidden item does nothing";
    form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
    ASSERT_TRUE(item->isVisible());
    // Qt sends activated for a choice made by the user and not for an index set in code, so the
    // signal is emitted by hand. Index 2 then arrives at the link as relation 2.
    emit form->ComboBox3->activated(2); // parent and child
    item->trigger();
    EXPECT_EQ(opened.relation, 2);
    EXPECT_EQ(opened.g1, QLatin1Char('F'));
    EXPECT_EQ(opened.g2, QLatin1Char('M'));
    ASSERT_TRUE(apply);
    const QImage before = GridPicture(*form);
    // Relation 2 belongs to the set with the letter C, so this is the file the grid draws from. It
    // must be on disk before apply() runs, since nothing else hands the new marks over.
    WriteTextLines(QStringLiteral("Settings/Highlight/C.dat"), QStringList(28, QString(30, QLatin1Char(' '))));
    apply();
    EXPECT_NE(GridPicture(*form), before) << "a set without marks dims every aspect";
    Stop(form);
}

TEST_F(HighlightOnChart, WindowAndGridInEveryLanguage)
{
    InstallFailingMessageHook();
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        // The language is chosen before Start so that the main window is built with its texts.
        UseLanguage(language);
        auto form = Start();
        form->ApplyUserDataString(NatalRecord);
        form->ApplyDataStr2(PartnerRecord, QLatin1Char('Y'));
        emit form->ComboBox3->activated(1);
        for (const QChar letter : {QLatin1Char('L'), QLatin1Char('C')}) {
            TForm19 window(form.get());
            // Relation 1 must lead to set L and relation 2 to set C; the check below stops the
            // test if the window picked another set.
            window.PrepareForChart(letter == 'L' ? 1 : 2, 'F', 'M', [] {});
            ASSERT_EQ(window.HighlightEditLetter, letter);
            window.show();
            EXPECT_FALSE(window.ComboBox1->currentText().isEmpty());
            HoverOver(window.StringGrid1, 11, 12); // Chiron and the node: a usable cell of every set
            QCoreApplication::sendPostedEvents();
            EXPECT_FALSE(window.Label2->text().isEmpty()) << language.toStdString();
            EXPECT_FALSE(window.Label3->text().isEmpty()) << language.toStdString();
            KeepRender(window.grab().toImage(), "highlight-" + language + "-" + letter);
            window.PopupMenu1->popup(window.pos());
            KeepRender(window.PopupMenu1->grab().toImage(), "highlight-menu-" + language);
            window.PopupMenu1->close();
        }
        const QImage grid = GridPicture(*form);
        KeepRender(grid, "highlight-grid-" + language);
        KeepRender(grid.copy(0, 0, grid.width(), 640), "highlight-grid-top-" + language);
        Stop(form);
    }
}

} // namespace
