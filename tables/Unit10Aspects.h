#pragma once
// The table of aspects: every aspect of the chart shown, in the row of its
// first point, filtered by nine boxes that are kept per chart kind. A click
// on an aspect opens its meaning, a click on a point's name its distances.

#include "tables/AspectTablePicture.h"
#include "tables/TableWindow.h"

#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QTimer;

// Everything the table shows, handed in when it opens.
struct AspectTableOpening {
    PageStyle Style;
    AspectTableInput Table;
    // "AspectDisplay.dat", one line per chart kind.
    QStringList DisplaySettings;
    // The chart part of the proposed file names.
    QString FileTitle;
    // Date and time of a moving chart.
    QString Moment;
};

class TForm10 : public TTableWindow {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);

    // Fills the window, sets the boxes of the kind, draws once and shows it.
    void Open(const AspectTableOpening& Opening);
    // The window shows another opening where it is, as it is.
    void Reopen(const AspectTableOpening& Opening);
    // The boxes of the current kind, set without writing the settings or
    // drawing; the caller draws once afterwards.
    void SetCheckBoxes();
    void DrawTable() override;
    // A box changed by the user: while the window is shown, the kind's line
    // is rewritten and the table drawn again.
    void CheckBox1Click();

    const QStringList& DisplaySettings() const { return Opening.DisplaySettings; }
    // The last screen drawing, with its hit lists.
    const AspectTablePicture& Shown() const { return ShownPicture; }
    // A left click on the picture at (x, y).
    void ClickPicture(int x, int y);

    // The settings after the user changed a box (the program keeps them and
    // repaints the double-chart grid).
    std::function<void(const QStringList& settings)> SettingsChanged;
    // A click on a point's name (table numbering).
    std::function<void(int point)> OpenDistances;

    QLabel* Label1 = nullptr;
    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    std::array<QCheckBox*, 9> CheckBox{};

protected:
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateCheckBoxes();
    AspectDisplayFilter CurrentFilter() const;
    int TableWidth() const;
    void HoverPicture(int x, int y, const QPoint& global);
    void RedrawForWidth();

    AspectTableOpening Opening;
    AspectTablePicture ShownPicture;
    QTimer* ResizeTimer = nullptr;
};

extern TForm10* Form10;
