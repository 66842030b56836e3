#include "mainwindow/ChartPageView.h"

#include "foundation/Errors.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>

namespace {

// The hint's cream panel with a thin frame, as small as its text.
QLabel* NewHintPanel(QWidget* parent)
{
    auto* hint = new QLabel(parent);
    hint->setObjectName(QStringLiteral("Panel1"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("QLabel { background: rgb(255, 255, 225); color: black;"
                                       " border: 1px solid rgb(160, 160, 160); padding: 2px; }"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(13);
    hint->setFont(font);
    // The hint stands over the pictures; the mouse must keep reaching them.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->hide();
    return hint;
}

} // namespace

TChartPageView::TChartPageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    // A click on the page takes the keys, so the page's keys work after it;
    // hovering never takes them from a box being typed in.
    setFocusPolicy(Qt::ClickFocus);
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Image%1").arg(i));
        label->setMouseTracking(true);
        label->installEventFilter(this);
        label->hide();
        Images_[i] = label;
    }
    Panel1 = NewHintPanel(this);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    Label5->setStyleSheet(QStringLiteral("QLabel { color: rgb(51, 85, 119); background: transparent; }"));
    // It stands over the wheel's corner; the wheel keeps the mouse.
    Label5->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label5->hide();
}

QLabel* TChartPageView::Image(int Index) const
{
    if (Index < 1)
        ThrowIndexError(Index, static_cast<qsizetype>(Images_.size()));
    return CheckedAt(Images_, Index);
}

void TChartPageView::ShowPicture(const PagePicture& Picture, int Index)
{
    QLabel* label = Image(Index);
    label->setPixmap(QPixmap::fromImage(Picture.Image));
    label->setGeometry(Picture.Rect());
    label->setVisible(Picture.Visible && !Picture.Image.isNull());
}

void TChartPageView::FitToPictures()
{
    QRect bounds;
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i)
        if (Images_[i]->isVisibleTo(this))
            bounds |= Images_[i]->geometry();
    // A margin as wide as the page's own, so nothing touches the edge.
    resize(bounds.right() + 11, bounds.bottom() + 11);
}

void TChartPageView::ShowPage(const ChartPage& Page, ColorValue Background)
{
    SetBackground(Background);
    Panel1->hide();
    PointListHeld_ = false;
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i)
        ShowPicture(Page.Images.at(i), i);
    ShowMomentLabel(Page);
    FitToPictures();
}

void TChartPageView::ShowMomentLabel(const ChartPage& Page)
{
    Label5->setVisible(!Page.MomentLabel.isEmpty());
    if (Page.MomentLabel.isEmpty())
        return;
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(Page.MomentLabelPixelSize);
    Label5->setFont(font);
    Label5->setText(Page.MomentLabel);
    Label5->adjustSize();
    Label5->move(Page.MomentLabelCorner - QPoint(Label5->width(), Label5->height()));
    Label5->raise();
}

void TChartPageView::ShowPictures(const ChartPage& Page, std::initializer_list<int> Indexes)
{
    for (const int i : Indexes)
        ShowPicture(Page.Images.at(i), i);
    // The live clock repaints the data table and the point list every second;
    // the one held up stays up.
    if (PointListHeld_)
        HoldPointList(true);
    FitToPictures();
}

void TChartPageView::SetBackground(ColorValue Background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QtColor(Background));
    setPalette(colours);
}

int TChartPageView::PictureIndexOf(const QObject* watched) const
{
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i)
        if (Images_[i] == watched)
            return i;
    return 0;
}

void TChartPageView::ShowHint(QLabel* picture, const PageHint& hint)
{
    picture->setCursor(hint.Hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (hint.Text.isEmpty()) {
        Panel1->hide();
        return;
    }
    Panel1->setText(hint.Text);
    Panel1->adjustSize();
    const QPoint at = hint.AlignRight ? hint.At - QPoint(Panel1->width(), 0) : hint.At;
    Panel1->move(at);
    Panel1->raise();
    Panel1->show();
}

void TChartPageView::HideHint(QLabel* picture)
{
    picture->setCursor(Qt::ArrowCursor);
    Panel1->hide();
}

void TChartPageView::HoldPointList(bool held)
{
    PointListHeld_ = held;
    Image(DataTablePicture)->setVisible(!held);
    Image(PointListPicture)->setVisible(held);
}

void TChartPageView::Press(int index, QPoint at, Qt::MouseButton button)
{
    setFocus(Qt::MouseFocusReason);
    if (!HitContext)
        return;
    // Worked out before any of them runs: an action may draw another page.
    const std::vector<PageAction> actions = PageClickAt(HitContext(), index, at, button);
    for (const PageAction& action : actions) {
        if (action.Command == PageCommand::ShowPointList)
            HoldPointList(true);
        else if (PerformAction)
            PerformAction(action);
    }
}

bool TChartPageView::eventFilter(QObject* watched, QEvent* event)
{
    const int index = PictureIndexOf(watched);
    if (index == 0)
        return QWidget::eventFilter(watched, event);
    QLabel* picture = Images_[index];
    switch (event->type()) {
    case QEvent::MouseMove:
        if (HitContext)
            ShowHint(picture, PageHintAt(HitContext(), index, static_cast<QMouseEvent*>(event)->position().toPoint()));
        return false;
    case QEvent::Leave:
        HideHint(picture);
        return false;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Press(index, mouse->position().toPoint(), mouse->button());
        return true;
    }
    case QEvent::MouseButtonRelease:
        // Whatever the button and wherever it is let go, the data table
        // comes back once the point list was held up.
        if (PointListHeld_)
            HoldPointList(false);
        return true;
    case QEvent::MouseButtonDblClick:
        if (PerformAction) {
            PageAction reset;
            reset.Command = PageCommand::ResetDisplayOptions;
            PerformAction(reset);
        }
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
