#pragma once
// What every table window shares: the picture in a scroll area, the popup
// menu (save as PNG, copy, colour and monochrome printable versions), the
// keys and wheel that move the picture, and F1 for the window's help topic.
// A window supplies its picture in a given style and its proposed file name.

#include "drawing/DrawingKit.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

// Left, top, width and height as the help settings keep a window; -999999
// for a position never saved, 0 for a size never saved.
using TableWindowBounds = std::array<int, 4>;
// The saved bounds where they were saved, the fallback's elsewhere.
QRect TableWindowGeometry(const TableWindowBounds& saved, const QRect& fallback);

class QLabel;
class QMenu;
class QPainter;
class QScrollArea;

class TTableWindow : public QWidget {
    Q_OBJECT
public:
    TTableWindow(QWidget* parent, const QString& helpTopic);

    // Draws the screen picture again.
    virtual void DrawTable() = 0;
    // A new palette or scale: a shown table is drawn again in it at once.
    void Restyle(const PageStyle& style);

    void MenuSaveTableAsPNGClick();
    void MenuCopyClipboardClick();
    // The picture at the printable scale in the printable palette, written
    // and shown in the browser; the screen picture is left as it is.
    void PrintableVersion(QChar Mode);

    // The file the picture is saved to ("" when cancelled); the file dialog,
    // which asks before replacing a file, unless a test answers.
    std::function<QString(const QString& proposed)> ChooseSaveFile;

    // Told the window's bounds whenever the user moves or resizes it.
    std::function<void(const TableWindowBounds& bounds)> BoundsKept;
    void PlaceWindow(const TableWindowBounds& saved, const QRect& fallback);
    // Sizes the window to its laid-out content with the whole picture shown,
    // within the work area; the rest of a larger picture scrolls.
    void FitToPicture();

    QScrollArea* Scroll = nullptr;
    QLabel* Image1 = nullptr;
    // The picture as it is shown, whole (a drawing painted at once).
    QImage ShownPicture() const;
    QMenu* PopupMenu1 = nullptr;

protected:
    // The picture for a file or the clipboard ('P', in Style) or a printable
    // page ('C', 'M', in the printable style given).
    virtual QImage Picture(const PageStyle& style, QChar mode) const = 0;
    virtual QString ProposedFileName() const = 0;
    void ShowPicture(const QImage& image);
    // Shows a picture of Size painted a part at a time, as the window shows
    // it: Paint draws the part Area of the picture on Canvas.
    void ShowDrawing(QSize size, std::function<void(QPainter& canvas, const QRect& area)> paint);
    // Lets the picture go, a drawing's pieces with it.
    void ClearPicture();

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    PageStyle Style;

private:
    void KeepBounds();
    void ShowBackground();

    QString HelpTopic;
};
