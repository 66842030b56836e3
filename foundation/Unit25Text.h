#pragma once
// The text viewer: one text, the user's guide or a text a window writes,
// shown read-only. The opener loads the text, sizes and places the window.

#include <QColor>
#include <QWidget>

class THelpBrowser;

class TForm25 : public QWidget {
    Q_OBJECT
public:
    explicit TForm25(QWidget* parent = nullptr);

    // Shows an HTML file; false when it cannot be read.
    bool OpenTextFile(const QString& path, const QString& caption);
    // Shows a text written by a window: no reload, export or pop-up menu.
    void ShowText(const QString& html, const QString& caption);
    void RichEdit1DblClick();
    // A text from a file takes the palette's text-window colour, a text a
    // window writes its table colour.
    void SetPaletteColours(const QColor& textWindow, const QColor& table);
    void MenuTranslateTextClick();
    QString TranslationPagePath() const;

    THelpBrowser* RichEdit1 = nullptr;
    // The file shown; empty when the text did not come from a file.
    QString TextViewerFile;

private:
    void ApplyPaletteColour();
    QColor TextWindowColour_ = Qt::white;
    QColor TableColour_ = Qt::white;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The user's guide of the interface language.
QString UserGuidePath();

extern TForm25* Form25;
