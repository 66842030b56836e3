#pragma once
// The help window: one help topic of the interface language at a time,
// placed beside the window that asked for help.

#include "foundation/HelpPlacement.h"

#include <QWidget>
#include <array>

class THelpBrowser;

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* mainWindow = nullptr);

    // Shows the topic with Header as the caption; a topic without a file is
    // told in a message and leaves the window closed.
    void OpenHelp(const QString& fileName, const QString& header);
    void LoadHelp();
    // Places the help window beside Form when Form is visible.
    void PositionHelpWindow(HelpNeighbour kind, QWidget* form);
    void MenuTranslateTextClick();
    // Left, top, width and height as the help settings keep them: the
    // window's own, not those of a minimized or maximized state.
    std::array<int, 4> KeptBounds() const;
    // The page the export for translation writes for the topic shown.
    QString TranslationPagePath() const;

    THelpBrowser* RichEdit1 = nullptr;
    QString CurrentHelpTopic;
    QString CurrentHelpFile;
    int HelpWindowSavedLeft = 0;
    int HelpWindowMaxLeft = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowHelpFile(const QString& path);
};

// The palette's text-window colour as the background of a window and of
// the text it shows.
void SetTextWindowColour(QWidget* window, const QColor& colour);

// Help bounds stored in the help settings by the main window.
extern StoredHelpBounds StoredHelpWindowBounds;
// The windows beside which help is placed register here when they are created.
void RegisterHelpNeighbour(HelpNeighbour kind, QWidget* window);

extern TForm6* Form6;
