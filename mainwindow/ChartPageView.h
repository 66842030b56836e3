#pragma once
// The chart page on screen: one label per picture (Image1 to Image9) on a
// widget as large as the pictures it holds, so the scroll area around it
// moves every picture by the scroll position. A panel can be replaced alone,
// which lets the live chart repaint the panels that change.

#include "mainwindow/ChartPage.h"

#include <QWidget>
#include <array>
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

private:
    void ShowPicture(const PagePicture& Picture, int Index);
    void FitToPictures();

    std::array<QLabel*, 10> Images_{};
};
