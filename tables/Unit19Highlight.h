#pragma once
// The aspect-pair highlighting window: for each relationship type of a
// synastry, the pairs of points (one of each partner) whose aspects the
// double chart's grid shows in full colour. A click marks or unmarks a pair;
// Apply writes the set and the main window redraws its grid.

#include "tables/HighlightEditorLogic.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

// The 29 x 29 grid: a header row and column of point names, the pairs below.
class TPairGrid : public QWidget {
    Q_OBJECT
public:
    explicit TPairGrid(QWidget* parent = nullptr);
    void SetContents(QChar letter, const PairMarks& marks, const QStringList& headerNames);
    // The pair under the selection flips, unless it is a header or unusable.
    void ToggleSelected();
    void SelectCell(int row, int column);
    const PairMarks& Marks() const { return Marks_; }
    // Row and column (0 = header) of a point of the widget, -1 outside.
    std::pair<int, int> CellAt(const QPoint& point) const;
    QRect CellRect(int row, int column) const;
    QSize sizeHint() const override;

signals:
    void Hovered(int row, int column); // -1, -1 when the mouse leaves
    void MenuRequested(const QPoint& globalPos);
    void MenuKey();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintHeader(QPainter& painter, int row, int column);
    void PaintPair(QPainter& painter, int row, int column);
    QChar Letter_ = QLatin1Char('L');
    PairMarks Marks_{};
    QStringList HeaderNames_;
    int HeaderWidth_ = 0;
    int HeaderHeight_ = 0;
    int CellWidth_ = 0;
    int CellHeight_ = 0;
    int SelectedRow_ = PairGridSize;
    int SelectedColumn_ = PairGridSize - 1;
};

class TForm19 : public QDialog {
    Q_OBJECT
public:
    explicit TForm19(QWidget* parent = nullptr);

    // Fills the type list for the main window's relationship item and the
    // sexes of the two charts and loads that type's set; Applied runs after
    // every Apply so that the main window reloads the sets and redraws.
    void PrepareForChart(int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied);
    // The same, then shown modally.
    void OpenHighlighting(int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied);

    void LoadSettings();
    void InputSettings();
    void OpenFrom(QChar letter);
    void Button1Click();
    void Button3Click();
    void MenuOpenCustomSettingsClick();
    void MenuOpenDeveloperSettingsClick();
    void MenuOpenFromExternalFolderClick();
    void MenuSaveCurrentSettingsClick();
    void StringGrid1Hovered(int row, int column);

    TPairGrid* StringGrid1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* MenuOpenFrom = nullptr;

    QChar HighlightEditLetter = QLatin1Char('L');
    QStringList HighlightEditList;
    // Asks for a folder (caption, start folder); "" when cancelled. Tests
    // replace it, so that no dialog opens.
    std::function<QString(const QString& caption, const QString& startFolder)> ChooseFolder;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenu();
    void RebuildOpenFromMenu();
    void ShowCaptionLine();
    QString SetPath(QChar letter) const;
    QString DeveloperSetPath(QChar letter) const;
    QString PointName(int point) const;
    QString PartnerName(int point, int markIndex) const;
    void ShowMenuAt(const QPoint& globalPos);
    QStringList Texts_;      // section "Highlight"
    QString SexMarks_;       // the man's and the woman's record letters
    std::function<void()> Applied_;
};

extern TForm19* Form19;
