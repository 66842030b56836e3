#pragma once
// The text pane of the help window and the text viewer: an HTML file shown
// read-only, reloaded by a double click, its links followed to the page that
// was clicked, and a pop-up menu and F2 for the export for translation.

#include "foundation/WaitCursor.h"

#include <QTextBrowser>

class QAction;
class QMenu;

class THelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit THelpBrowser(QWidget* parent = nullptr);
    // A browser filling Window, a few pixels in from its left edge.
    static THelpBrowser* FillWindow(QWidget* window);

    // Shows the HTML file, keeping the scroll position when the file is the
    // one already shown. False when the file cannot be read.
    bool LoadFile(const QString& path);
    QString shownFile() const { return ShownFile_; }
    // Text shown without a file: reload, export and the pop-up menu are off.
    void ShowText(const QString& html);
    void SetZoomPercent(int percent);
    // The export for translation and the reload act only on a text shown from
    // a file.
    bool hasFile() const { return !ShownFile_.isEmpty(); }
    // The text stays, but no longer counts as shown from its file.
    void ForgetFile() { ShownFile_.clear(); }
    // Writes the text as a plain page for a browser's translator to Path and
    // opens it in the browser.
    void ExportForTranslation(const QString& path);

    QMenu* PopupMenu1 = nullptr;
    QAction* MenuTranslateText = nullptr;

signals:
    void ReloadRequested();
    void TranslateRequested();
    // A link to another local HTML file.
    void HelpFileRequested(const QString& path);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void FollowLink(const QUrl& link);
    QString ShownFile_;
    int BasePointSize_ = 10;
};
