#pragma once
// The tables window: one text table of the Tables menu in the upper pane,
// the rows of it that stand in a chosen aspect to a point or degree in the
// lower pane; selecting, copying and saving either pane; and for the Arabic
// parts the editing of the formulas in the user's own copy, which the table
// follows by itself. The window keeps its own copy of the chart it was built
// from, so the live clock moving the main window's chart never empties it.

#include "foundation/SettingsFileCommands.h"
#include "tables/TextTables.h"

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTimer;

// The texts of the language section "Tables".
struct TablesTexts {
    QStringList Headings;          // the seven heading lines
    QString EditLink, EditHint, OrbCaption, SelectAll, Save;
    QString EditFormulas, DisplayModified, DisplayOriginal, ContinueEditing, ReturnOriginal;
    QString ReturnOriginalQuestion;
    QStringList AspectNames;       // conjunction, sextile, square, trine, opposition, parallel, contraparallel
    QString UnparsableMark, BadDataLine, CopyFailed, SaveFailed;
};
TablesTexts LoadTablesTexts();

// What a table is built from: the chart as it was when the table was asked
// for, and the chart settings it reads.
struct TablesChart {
    ChartState Chart;
    bool NightOption = false;
    double CuspOrb = 0;
    QChar Kind;
};

// The heading and the rows as copied or saved: heading, a line of dashes one
// longer, then the rows.
QStringList TableExportLines(const QString& heading, const QStringList& rows);
// A plain rich-text document of Lines in a fixed-pitch font.
QByteArray RtfDocument(const QStringList& lines);

class TForm33 : public QWidget {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);
    ~TForm33() override;

    // Builds Kind from Source; on success replaces the table and shows the
    // window, on a data error tells it and keeps what was shown.
    bool OpenTable(TextTableKind Kind, const TablesChart& Source);

    void ComboBox1Change();
    void UpdateTablesMenu();
    void Label4Click();
    void Timer1Timer();
    void MenuSelect1Click();
    void MenuSelect2Click();
    void MenuCopy1Click();
    void MenuCopy2Click();
    void MenuSave1Click();
    void MenuSave2Click();
    void MenuEditFormulasClick();
    void MenuDisplayModifiedClick();
    void MenuDisplayOriginalClick();
    void MenuContinueEditingClick();
    void MenuReturnOriginalClick();
    void MenuClose1Click();
    void Button1Click();

    // The table shown and where its Arabic parts come from.
    const TextTable& Table() const { return Table_; }
    bool ShowsShipped() const { return Shipped_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    QPlainTextEdit* RichEdit1;
    QPlainTextEdit* RichEdit2;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QSpinBox* SpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QAction* MenuSelect1;
    QAction* MenuCopy1;
    QAction* MenuSave1;
    QAction* MenuSep;
    QAction* MenuEditFormulas;
    QAction* MenuDisplayModified;
    QAction* MenuDisplayOriginal;
    QAction* MenuContinueEditing;
    QAction* MenuReturnOriginal;
    QAction* MenuClose1;
    QAction* MenuSelect2;
    QAction* MenuCopy2;
    QAction* MenuSave2;
    QAction* MenuClose2;
    QTimer* Timer1;
    // Separators over the two panes.
    std::array<QFrame*, 4> UpperSeparators{};
    std::array<QFrame*, 4> LowerSeparators{};
    // The folder dialog; tests hand their own.
    FolderChooser ChooseFolder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Rebuild(bool shipped);
    void ShowBuilt(const TextTable& table);
    void FillFilterLists();
    void PlaceSeparators();
    void CopyPane(QPlainTextEdit* pane, const QStringList& rows);
    void SavePane(bool lower);
    QString Heading() const;
    QString SaveName(bool lower) const;
    QStringList LowerRows() const;

    TablesTexts Texts_;
    TablesChart Source_;
    TextTable Table_;
    std::vector<int> Filtered_;
    bool Shipped_ = false;
    QDateTime LastCustomAge_;
};

extern TForm33* Form33;

// The Tables menu's text table of the chart shown in the main window.
void OpenTextTable(TextTableKind Kind);
