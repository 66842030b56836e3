#pragma once
// The meaning window: what a clicked factor of the chart is and what the
// interpretation texts say of it, with the user's own versions of those
// texts. The user edits a text in an outside editor on a copy in the report
// folder's "Custom/"; the window notices the save and shows the text again.

#include "interpretation/InterpretationTexts.h"
#include "interpretation/MeaningDispatch.h"
#include "interpretation/MeaningTexts.h"
#include "interpretation/MeaningWindowLogic.h"
#include "mainwindow/PageLinks.h"

#include <QWidget>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTextEdit;
class QTimer;

class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);

    // Shows the meaning of Key for the chart the factor belongs to.
    // DisplayOriginal shows the shipped texts even where an edited copy exists.
    void OpenMeaning(const QString& key, bool displayOriginal, MeaningChart chart = MeaningChart::First);
    // Shows the meaning of a forecast table's key, explained with the
    // forecast it was clicked in.
    void OpenForecastMeaning(const QString& key, const ForecastMeaningContext& context);
    // Stands beside Form (a table window) while it is visible; closing the
    // meaning window puts it back where it stood before.
    void PlaceMeaningBeside(QWidget* form);

    void SetMenuHeaderY(int index);
    void SetDefaultMenu();
    void MenuHeaderClick(int index);
    void PopupMenu1Popup();
    void MenuEditSourceTextClick();
    void MenuDisplayModifiedClick();
    void MenuDisplayOriginalClick();
    void MenuContinueEditingClick();
    void MenuReturnOriginalTextClick();
    void MenuTranslateTextClick();
    void MenuHelpClick();
    void Timer1Timer();

    QTextEdit* RichEdit1 = nullptr;
    QLabel* Panel1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    std::array<QAction*, 7> MenuHeaders{};
    QAction* MenuEditSourceText = nullptr;
    QAction* MenuDisplayModified = nullptr;
    QAction* MenuDisplayOriginal = nullptr;
    QAction* MenuContinueEditing = nullptr;
    QAction* MenuReturnOriginalText = nullptr;
    QAction* MenuTranslateText = nullptr;
    QAction* MenuHelp = nullptr;
    QTimer* Timer1 = nullptr;

    MeaningTexts Texts;
    InterpretationTexts Captions;

    QString LastMeaningKey;
    MeaningChart LastMeaningChart = MeaningChart::First;
    QString MeaningFilePath;   // the shipped text the marked header names
    QString MeaningCustomPath; // its copy
    FileStamp MeaningCustomAge;
    bool ShowingShippedText = false;
    int SelectedHeaderIndex = 0; // 0-6: the marked header entry
    int MeaningWindowLeft = 0;   // where to return after standing beside a table window
    QStringList HeaderMenuList;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows Key with the forecast context in force (the re-shows of the
    // same key keep it).
    void Show(const QString& key, bool displayOriginal, MeaningChart chart);
    MeaningDisplay BuildDisplay(const QString& key, bool displayOriginal, MeaningChart chart) const;
    void ShowDisplay(const MeaningDisplay& display);
    void UpdateHeaderMenu();
    void FollowMarkedHeader();
    QString MarkedFileName() const;
    void PlaceBesideMainWindow();
    // Every placement of the window ends here: its whole frame stays within
    // the work area (a window larger than the work area shrinks to it).
    void StandAt(int left, int top);
    // The main window writes them to the settings when the program ends.
    void KeepBounds();
    bool Placed_ = false;
    QStringList SexLetters_;
    std::optional<ForecastMeaningContext> Forecast_;
};

extern TForm8* Form8;

// The meaning window, made on first use as a window of the main window's,
// so that closing the main window still ends the program.
TForm8* MeaningWindow();
