#pragma once
// The chart page on screen: one label per picture (Image1 to Image9) on a
// widget as large as the pictures it holds, so the scroll area around it
// moves every picture by the scroll position. A panel can be replaced alone,
// which lets the live chart repaint the panels that change. The pictures
// answer the mouse: a hint and the hand over what can be clicked, and the
// click's actions handed to the main window.

#include "mainwindow/ChartPage.h"
#include "mainwindow/PageHits.h"

#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>

class QLabel;

class TChartPageView : public QWidget {
    Q_OBJECT
public:
    explicit TChartPageView(QWidget* parent = nullptr);

    // Shows every picture of Page at its place, the page in Background.
    void ShowPage(const ChartPage& Page, ColorValue Background);
    // Replaces only the pictures of Indexes (1-9).
    void ShowPictures(const ChartPage& Page, std::initializer_list<int> Indexes);
    void SetBackground(ColorValue Background);
    // Image<Index>, 1-9.
    QLabel* Image(int Index) const;
    // The hover hint.
    QLabel* Hint() const { return Panel1; }
    // A moving chart's moment beside the data table.
    QLabel* MomentLabel() const { return Label5; }
    // Whether the point list stands in for the data table while a button is
    // held in the wheel centre.
    bool PointListHeld() const { return PointListHeld_; }

    // The page and chart the mouse is read against, and the main window's
    // part of a click; both set by the main window.
    std::function<PageHitContext()> HitContext;
    std::function<void(const PageAction&)> PerformAction;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPicture(const PagePicture& Picture, int Index);
    void ShowMomentLabel(const ChartPage& Page);
    void FitToPictures();
    int PictureIndexOf(const QObject* watched) const;
    void ShowHint(QLabel* picture, const PageHint& hint);
    void HideHint(QLabel* picture);
    void Press(int index, QPoint at, Qt::MouseButton button);
    void HoldPointList(bool held);

    std::array<QLabel*, 10> Images_{};
    QLabel* Panel1 = nullptr;
    QLabel* Label5 = nullptr;
    bool PointListHeld_ = false;
};
