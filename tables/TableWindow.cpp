/*
 * Runs the common frame of a table window: a label in a scroll area that holds either a finished
 * pixmap or a paint function, with the popup menu, keys, wheel and remembered bounds around it. A
 * subclass shows its table through ShowPicture or ShowDrawing, each of which ends the other's
 * mode, and supplies a freshly drawn image through Picture when the user saves, copies or prints.
 * Placement starts from the saved bounds and is then fitted to the work area, while later moves
 * and resizes are reported back through BoundsKept. Style is the shared state: Restyle replaces
 * it, and the background and the saved or copied picture are drawn from it.
 */
#include "tables/TableWindow.h"

#include "drawing/PrintableOutput.h"
#include "drawing/TableNavigation.h"
#include "drawing/WholePicture.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "platform/Shell.h"
#include "records/MainWindowLinks.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A name absent from MenuCaptions is shown as it stands, so the menu entry keeps a text even
// without a caption.
QString MenuCaption(const char* name)
{
    return MenuCaptions.value(QString::fromLatin1(name), QString::fromLatin1(name));
}

// A cancelled dialog gives an empty string, which the save command takes as the order to do
// nothing.
QString AskForFile(QWidget* parent, const QString& proposed)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getSaveFileName(parent, QString(), QDir(folder).filePath(proposed),
                                        QStringLiteral("PNG (*.png)"));
}

// Zero cannot mark an unsaved position, since a window may well stand at zero, or at a negative
// place on a screen left of the main one.
constexpr int NeverPlaced = -999999;

} // namespace

// Each of the four values falls back by itself. Saved {50, -999999, 0, 400} over a fallback at 10,
// 20 sized 300 by 200 gives 50, 20 sized 300 by 400. The moves keep the size and the size setters
// keep the corner, so no step disturbs an earlier one.
QRect TableWindowGeometry(const TableWindowBounds& saved, const QRect& fallback)
{
    QRect geometry = fallback;
    if (saved[0] != NeverPlaced)
        geometry.moveLeft(saved[0]);
    if (saved[1] != NeverPlaced)
        geometry.moveTop(saved[1]);
    if (saved[2] > 0)
        geometry.setWidth(saved[2]);
    if (saved[3] > 0)
        geometry.setHeight(saved[3]);
    return geometry;
}

namespace {

// The picture's label: a pixmap, or a drawing painted where it is exposed.
class PictureLabel : public QLabel {
public:
    // Empty means the label is in pixmap mode. The rectangle handed over is in the label's own
    // coordinates, which are also the picture's.
    std::function<void(QPainter&, const QRect&)> PaintPart;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!PaintPart) {
            QLabel::paintEvent(event);
            return;
        }
        // Only the exposed rectangle is asked for, so scrolling a long table costs the strip that
        // came into view, not the whole drawing.
        QPainter canvas(this);
        PaintPart(canvas, event->rect());
    }
};

} // namespace

// The scroll area is created here but not put into a layout; until the window has one,
// FitToPicture does nothing.
TTableWindow::TTableWindow(QWidget* parent, const QString& helpTopic) : QWidget(parent, Qt::Window), HelpTopic(helpTopic)
{
    // The main window's close ends the program whatever table is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    Scroll = new QScrollArea(this);
    Image1 = new PictureLabel;
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Scroll->setWidget(Image1);
    // The label must keep the picture's own size: the scroll ranges, ShownPicture and FitToPicture
    // all depend on it.
    Scroll->setWidgetResizable(false);
    Scroll->setFrameShape(QFrame::NoFrame);
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(SaveTableAsPngCaption), &QAction::triggered, this,
            &TTableWindow::MenuSaveTableAsPNGClick);
    connect(PopupMenu1->addAction(MenuCaption("MenuImageCopyClipboard")), &QAction::triggered, this,
            &TTableWindow::MenuCopyClipboardClick);
    connect(PopupMenu1->addAction(MenuCaption("MenuImageColorVersion")), &QAction::triggered, this,
            [this] { PrintableVersion(QLatin1Char('C')); });
    connect(PopupMenu1->addAction(MenuCaption("MenuImageMonoVersion")), &QAction::triggered, this,
            [this] { PrintableVersion(QLatin1Char('M')); });
    ChooseSaveFile = [this](const QString& proposed) { return AskForFile(this, proposed); };
}

void TTableWindow::ShowPicture(const QImage& image)
{
    // The paint function goes first, because while one is set paintEvent ignores the pixmap.
    static_cast<PictureLabel*>(Image1)->PaintPart = nullptr;
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->resize(image.size());
    ShowBackground();
}

// The paint function is kept and called again at each exposure, so what it refers to must live
// until the next ShowPicture, ShowDrawing or ClearPicture.
void TTableWindow::ShowDrawing(QSize size, std::function<void(QPainter& canvas, const QRect& area)> paint)
{
    Image1->setPixmap(QPixmap());
    static_cast<PictureLabel*>(Image1)->PaintPart = std::move(paint);
    Image1->resize(size);
    // A new drawing of the same size causes no resize, and without this call the old one could
    // stay on the screen.
    Image1->update();
    ShowBackground();
}

void TTableWindow::ClearPicture()
{
    static_cast<PictureLabel*>(Image1)->PaintPart = nullptr;
    Image1->clear();
}

// The paint function decides the mode, as in paintEvent: a drawing has no pixmap to hand out and
// is painted afresh at the label's full size.
QImage TTableWindow::ShownPicture() const
{
    const auto& paint = static_cast<const PictureLabel*>(Image1)->PaintPart;
    if (!paint)
        return Image1->pixmap().toImage();
    return PaintedWhole(Image1->size(), paint);
}

void TTableWindow::ShowBackground()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QtColor(Style.Colors.BackgroundColor));
    setPalette(palette);
    setAutoFillBackground(true);
    // The viewport gets the same colour so that the space beside a small picture does not stand
    // out from it.
    Scroll->viewport()->setPalette(palette);
    Scroll->viewport()->setAutoFillBackground(true);
}

// A hidden window only keeps the new style; it takes effect at the next DrawTable.
void TTableWindow::Restyle(const PageStyle& style)
{
    Style = style;
    if (isVisible())
        DrawTable();
}

void TTableWindow::MenuSaveTableAsPNGClick()
{
    const QString path = ChooseSaveFile(ProposedFileName() + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    // The picture is drawn anew for the file instead of being taken from the screen, and the file
    // is opened only when saving succeeded.
    if (SaveChartAsPNG(Picture(Style, QLatin1Char('P')), path))
        ShellOpen(path);
}

void TTableWindow::MenuCopyClipboardClick()
{
    QGuiApplication::clipboard()->setImage(Picture(Style, QLatin1Char('P')));
    ShowMsg(MsgImageCopied);
}

void TTableWindow::PrintableVersion(QChar Mode)
{
    // Override cursors stack, so each one set needs its restore; a return added between the two
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenPrintableVersion(Style, Mode, [this, Mode](const PageStyle& style) { return Picture(style, Mode); },
                         [](const QString& path) { ShellOpen(path); });
    QApplication::restoreOverrideCursor();
}

void TTableWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelpTopic(HelpTopic, windowTitle());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (OpensPopupMenu(event->key())) {
        PopupMenu1->popup(mapToGlobal(QPoint(100, 200)));
        return;
    }
    const ScrollPosition now{Scroll->horizontalScrollBar()->value(), Scroll->verticalScrollBar()->value()};
    const ScrollPosition next = ScrollForKey(event->key(), now, Scroll->viewport()->height());
    // A key that would not move the picture is left to the base class, so it is not swallowed
    // here.
    if (next == now) {
        QWidget::keyPressEvent(event);
        return;
    }
    Scroll->horizontalScrollBar()->setValue(next.Horizontal);
    Scroll->verticalScrollBar()->setValue(next.Vertical);
}

void TTableWindow::wheelEvent(QWheelEvent* event)
{
    const ScrollPosition now{Scroll->horizontalScrollBar()->value(), Scroll->verticalScrollBar()->value()};
    Scroll->verticalScrollBar()->setValue(ScrollForWheel(event->angleDelta().y(), now).Vertical);
    // Accepted even when the picture is already at its end, so the wheel does not go on to a
    // parent widget.
    event->accept();
}

void TTableWindow::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu1->popup(event->globalPos() + QPoint(0, 20));
}

void TTableWindow::PlaceWindow(const TableWindowBounds& saved, const QRect& fallback)
{
    setGeometry(TableWindowGeometry(saved, fallback));
    // Bounds kept from another screen or scale never leave it off this one.
    FitWindowToWorkArea(this, size());
}

void TTableWindow::FitToPicture()
{
    QLayout* own = layout();
    if (own == nullptr)
        return;
    // The scroll area's own size hint is capped and remembers an old picture:
    // the layout is asked for the rest and the picture added whole.
    own->invalidate();
    const QSize hint = sizeHint();
    const int index = own->indexOf(Scroll);
    // The index is -1 when the scroll area sits in a nested layout; its own hint then stands in.
    const QSize scrollHint = index >= 0 ? own->itemAt(index)->sizeHint() : Scroll->sizeHint();
    const int frame = 2 * Scroll->frameWidth();
    const QMargins margins = own->contentsMargins();
    // Width for the vertical scroll bar is added in advance, so that its appearance does not cover
    // the picture's right edge.
    const QSize picture = Image1->size() + QSize(frame + Scroll->verticalScrollBar()->sizeHint().width(), frame);
    // The scroll area's share of the height is exchanged for the picture's: a hint of 300 with 200
    // for the scroll area and a picture of 900 gives 1000.
    const QSize wanted(std::max(hint.width(), picture.width() + margins.left() + margins.right()),
                       hint.height() - scrollHint.height() + picture.height());
    FitWindowToWorkArea(this, wanted.expandedTo(minimumSizeHint()));
}

// Bounds set before the window is shown are not reported, so placing a hidden window does not
// count as the user's move.
void TTableWindow::KeepBounds()
{
    if (!isVisible() || !BoundsKept)
        return;
    // For a maximized window the normal geometry is kept, so that the restored size is remembered
    // and not the full screen.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    BoundsKept({normal.x(), normal.y(), normal.width(), normal.height()});
}

void TTableWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    KeepBounds();
}

void TTableWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    KeepBounds();
}
