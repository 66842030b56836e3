#include "tables/Unit28Image.h"

#include "drawing/PrintableOutput.h"
#include "drawing/TableNavigation.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"
#include "tables/ImageViewing.h"
#include "tables/PaletteRepaints.h"
#include "foundation/utils/Scaling.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWheelEvent>

TForm28* Form28 = nullptr;

TForm28::TForm28(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    FormCreate();
}

void TForm28::FormCreate()
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFocusPolicy(Qt::StrongFocus);
    ScrollBox = new QScrollArea(this);
    ScrollBox->setFocusPolicy(Qt::NoFocus);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setBackgroundRole(QPalette::Base);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1 = new QLabel;
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox->setWidget(Image1);
    ScrollBox->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);

    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(SaveTableAsPngCaption), &QAction::triggered, this,
            &TForm28::MenuSaveTableAsPNGClick);
    connect(PopupMenu1->addAction(MenuCaptions.value(QStringLiteral("MenuImageCopyClipboard"))), &QAction::triggered,
            this, &TForm28::MenuCopyClipboardClick);
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(CloseCaption), &QAction::triggered, this, &QWidget::close);

    AskSavePath = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("PNG (*.png)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    RegisterPaletteRepaint(this, [this] { RepaintPicture(); });
}

void TForm28::SetPicture(const QImage& picture)
{
    Image = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
    Image1->resize(picture.size());
}

void TForm28::ShowPicture(const QImage& picture, const QString& caption, std::function<QImage()> repaint)
{
    Painter = std::move(repaint);
    SetPicture(picture);
    setWindowTitle(caption);
    const QRect area = WorkAreaOf(parentWidget() != nullptr ? parentWidget() : this);
    const int margin = ScrollBox->verticalScrollBar()->sizeHint().width();
    resize(std::min(picture.width() + margin, area.width() - 40), std::min(picture.height() + margin, area.height() - 80));
    ScrollTo(0, 0);
}

void TForm28::RepaintPicture()
{
    if (!Painter)
        return;
    // Keep the place the user scrolled to.
    const int horizontal = ScrollBox->horizontalScrollBar()->value();
    const int vertical = ScrollBox->verticalScrollBar()->value();
    SetPicture(Painter());
    ScrollTo(horizontal, vertical);
}

void TForm28::ScrollTo(int horizontal, int vertical)
{
    // The scroll bars clamp to their range, so a picture that fits never moves.
    ScrollBox->horizontalScrollBar()->setValue(horizontal);
    ScrollBox->verticalScrollBar()->setValue(vertical);
}

void TForm28::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        close();
        return;
    }
    if (OpensPopupMenu(key)) {
        PopupMenu1->popup(pos() + QPoint(100, 200));
        return;
    }
    const ScrollPosition now{ScrollBox->horizontalScrollBar()->value(), ScrollBox->verticalScrollBar()->value()};
    const ScrollPosition next = ScrollForKey(key, now, ScrollBox->viewport()->height());
    if (next == now) {
        QWidget::keyPressEvent(event);
        return;
    }
    ScrollTo(next.Horizontal, next.Vertical);
}

bool TForm28::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ScrollBox->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const ScrollPosition now{ScrollBox->horizontalScrollBar()->value(), ScrollBox->verticalScrollBar()->value()};
        const ScrollPosition next = ScrollForWheel(wheel->angleDelta().y(), now);
        ScrollTo(next.Horizontal, next.Vertical);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        PopupMenu1->popup(menu->globalPos() + QPoint(-30, 30));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm28::MenuSaveTableAsPNGClick()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = WithPngExtension(AskSavePath(JoinPath(folder, ProposedPictureName(windowTitle()))));
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) && !AskYesNo(ProgramTitle, AskOverwriteFile))
        return;
    if (SaveChartAsPNG(Image, path))
        ShellOpen(path);
}

void TForm28::MenuCopyClipboardClick()
{
    QGuiApplication::clipboard()->setImage(Image);
    ShowMsg(MsgImageCopied);
}
