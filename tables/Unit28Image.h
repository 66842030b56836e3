#pragma once
// The image viewer: a scrolling window that shows one picture painted by
// another window (the natal tables of the forecast windows). It draws
// nothing itself; it remembers who painted the picture, so a colour change
// has the picture repainted by that same painter.

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QScrollArea;

class TForm28 : public QWidget {
    Q_OBJECT
public:
    explicit TForm28(QWidget* parent = nullptr);

    // Shows Picture under Caption and sizes the window to it within the
    // screen; Repaint paints the picture again with the palette in force.
    void ShowPicture(const QImage& picture, const QString& caption, std::function<QImage()> repaint);
    // The picture again from the painter that gave it.
    void RepaintPicture();
    const QImage& Picture() const { return Image; }

    void MenuSaveTableAsPNGClick();
    void MenuCopyClipboardClick();

    // The save dialog, replaceable by tests: the chosen path, "" when
    // cancelled. It never asks about an existing file; the viewer does.
    std::function<QString(const QString& proposed)> AskSavePath;

    QScrollArea* ScrollBox = nullptr;
    QLabel* Image1 = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void SetPicture(const QImage& picture);
    void ScrollTo(int horizontal, int vertical);

    QImage Image;
    std::function<QImage()> Painter;
};

extern TForm28* Form28;
