#include "mainwindow/ChartPageView.h"

#include "foundation/Errors.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>

TChartPageView::TChartPageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Image%1").arg(i));
        label->hide();
        Images_[i] = label;
    }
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
    for (int i = 1; i < static_cast<int>(Images_.size()); ++i)
        ShowPicture(Page.Images.at(i), i);
    FitToPictures();
}

void TChartPageView::ShowPictures(const ChartPage& Page, std::initializer_list<int> Indexes)
{
    for (const int i : Indexes)
        ShowPicture(Page.Images.at(i), i);
    FitToPictures();
}

void TChartPageView::SetBackground(ColorValue Background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QtColor(Background));
    setPalette(colours);
}
