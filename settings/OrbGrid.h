#pragma once
// The painted grid of the orb settings window: a heading row of aspect
// angles, the 23 orb rows and the two line-style rows, drawn from the edited
// lines. It only shows and selects; the window decides what a click does.

#include <QStringList>
#include <QWidget>

constexpr int OrbGridRows = 26;
constexpr int OrbGridColumns = 23;
// Grid rows of the applying and separating line styles.
constexpr int ApplyingStyleRow = 24;
constexpr int SeparatingStyleRow = 25;

// The heading of orb-table column c (0 to 21).
QString OrbColumnHeading(int column);
// The text of a grid cell (row 1 to 25, column 1 to 22) of the lines; empty
// for the parallels of the rows that have none.
QString OrbGridCellText(const QStringList& lines, int row, int column);

class TOrbGrid : public QWidget {
    Q_OBJECT
public:
    explicit TOrbGrid(QWidget* parent = nullptr);

    // RowNames: the 25 names of column 0 (rows 1 to 25).
    void SetContents(const QStringList& lines, const QStringList& rowNames);
    int Row() const { return Row_; }
    int Column() const { return Column_; }
    void SelectCell(int row, int column);
    QRect CellRect(int row, int column) const;
    // Row and column of a point of the widget, each at least 0.
    QPoint CellAt(const QPoint& point) const;
    QSize sizeHint() const override;

signals:
    void EditRequested();
    void MarkRequested();
    // A right click on the name of an orb row.
    void CopyMenuRequested(int row, const QPoint& globalPos);
    void KeyPressed(int key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PaintCell(QPainter& painter, int row, int column);
    void PaintStyleCell(QPainter& painter, const QRect& cell, const QString& text);
    QStringList Texts_; // row-major, OrbGridRows x OrbGridColumns
    int CellWidth_ = 49;
    int CellHeight_ = 20;
    int Row_ = 1;
    int Column_ = 1;
};
