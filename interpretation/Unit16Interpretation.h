#pragma once
// The interpretation window: the user ticks the sections of the report of the
// chart shown and presses Apply to write the report page and open it in the
// browser. A right click on a section's box opens the menu of its source text:
// edit a copy in the user's text editor, drop the copy, import edited texts
// from an exchange folder or make such a folder of one's own copies.

#include "interpretation/InterpretationReport.h"
#include "interpretation/InterpretationSections.h"
#include "interpretation/InterpretationTexts.h"
#include "interpretation/MeaningTexts.h"

#include <QDialog>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

// What the main window hands the window when it opens it.
struct InterpretationOpening {
    ReportChart Chart;
    QString SectionFlags; // which sections a natal report remembers (character i + 1 for box i)
    // Told the flags after a natal chart's box is ticked or unticked.
    std::function<void(const QString& flags)> KeepSectionFlags;
    QString RelationText; // the relationship type chosen for a synastry
    int RelationIndex = 0;
    ColorValue Background = 0xFFFFFF;
    int Left = 0; // where the window stands
};

class TForm16 : public QDialog {
    Q_OBJECT
public:
    explicit TForm16(QWidget* parent = nullptr);

    // Lays the window out for the chart of Opening; the caller shows it.
    void Prepare(const InterpretationOpening& opening);

    void CheckBoxOnClick(int box);
    // A press on box Box: the section's menu state, and with the right
    // button the menu itself.
    void CheckBoxMouseDown(int box, Qt::MouseButton button);
    void MenuSynastryClick(QChar letter);
    void MenuEditSourceTextClick();
    void MenuContinueEditingClick();
    void MenuReturnOriginalTextClick();
    void MenuImportFileClick();
    void MenuImportAllFilesClick();
    void MenuCreateExternalFolderClick();
    void MenuEditingInstructionsClick();
    void MenuHelpClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    std::array<QCheckBox*, ReportSectionCount> SectionCheckBoxes{};
    QMenu* PopupMenu1 = nullptr;
    std::array<QAction*, 7> MenuSynastry{}; // L, M, F, C, R, I, B
    QAction* MenuHeader = nullptr;
    QAction* MenuEditSourceText = nullptr;
    QAction* MenuContinueEditing = nullptr;
    QAction* MenuReturnOriginalText = nullptr;
    QAction* MenuImportFile = nullptr;
    QAction* MenuImportAllFiles = nullptr;
    QAction* MenuCreateExternalFolder = nullptr;
    QAction* MenuSeparator = nullptr;
    QAction* MenuEditingInstructions = nullptr;
    QAction* MenuHelp = nullptr;

    InterpretationTexts Captions;
    MeaningTexts Texts;
    QString SectionSourceName; // file name of the section's text last pressed
    QChar SourcePairLetter;    // the synastry texts the section menu works on
    // The folder picker; a test answers instead of the user.
    std::function<QString(const QString& caption, const QString& startFolder)> ChooseFolder;
    // The report written last, as a path in the data folder.
    QString LastReportPath;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString ChooseExchangeFolder();
    // Source file path -> the name of the user's copy it replaces.
    void Import(const QList<std::pair<QString, QString>>& files);
    InterpretationOpening Opening_;
    QStringList SexMarks_; // the man's and the woman's
};

extern TForm16* Form16;
