/*
 * Lists the strictures that hold for a chart and offers the commands on the rule file they come
 * from. OpenStrictures hands a StricturesInput to DisplayFactors, which keeps it in Input, reads
 * the rule file of its kind, has the tokens of the rules tested by IsFactor and fills the memo
 * with what holds. Refresh and a double click evaluate the stored Input again, as Default does
 * after restoring the file. The menu commands work on StricturesFileName, which is set only while
 * displaying, so a chart has to be displayed before they are used. Continue closes the window and
 * hands over to OpenQuestion after HandOverDelay.
 */
#include "horary/HoraryWindowsLink.h"
#include "horary/Unit22HoraryBefore.h"

#include "calculation/FactorFormulas.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "horary/Strictures.h"
#include "interpretation/ReportTexts.h"
#include "mainwindow/PageLinks.h"
#include "platform/Shell.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

TForm22* Form22 = nullptr;

namespace {

// The memo's cream background.
const QColor MemoColour(0xFF, 0xFE, 0xF7);
// The list is at least this many average characters wide and lines high; it
// widens to its longest line.
constexpr int MemoColumns = 60;
constexpr int MemoRows = 20;

// Lines of the section "HoraryBefore".
enum HoraryBeforeLine {
    // Counted from 0 and used as direct indexes into the loaded list, so the order has to match
    // the section; a new line goes before HoraryBeforeLineCount, which comes to 11 here and is the
    // number LoadSectionTexts is asked for. The question window takes its chart settings caption
    // from this section too, as position 4 counted from 1, which is ChartSettingsLine at index 3.
    CaptionLine,
    HeadingLine,
    RuleFileLine,
    ChartSettingsLine,
    AskRestoreLine1,
    AskRestoreLine2,
    RulesImportedLine,
    SaveAsLine,
    ImportLine,
    NothingHoldsLine,
    NoRulesLine,
    HoraryBeforeLineCount
};

} // namespace

TForm22::TForm22(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form22"));
    QFont font = this->font();
    // With ScaleIndex 2 and DpiFactor 1.5 this gives 12 / 1.5 = 8 points. The memo's minimum size
    // below is reckoned in characters and lines of this font, so the font is settled first.
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);

    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The bar stays visible even for a short list, so the room FitMemoTo adds for it is really
    // taken up.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, MemoColour);
    Memo1->setPalette(memoPalette);
    const QFontMetrics metrics(font);
    Memo1->setMinimumSize(metrics.averageCharWidth() * MemoColumns, metrics.lineSpacing() * MemoRows);
    // Keys arrive at the memo itself but mouse and context menu events at its viewport, so
    // eventFilter has to watch both.
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);

    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    Button3 = new QPushButton(this);
    Button4 = new QPushButton(this);
    Button5 = new QPushButton(this);
    connect(Button1, &QPushButton::clicked, this, &TForm22::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm22::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm22::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm22::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);

    ChooseFolder = FolderDialogOf(this);
    // The actions must exist before LoadTexts, which gives them their captions.
    CreateMenu();
    LoadTexts();
    RegisterHelpNeighbour(HelpNeighbour::HoraryBefore, this);
}

void TForm22::LoadTexts()
{
    const QStringList lines = LoadSectionTexts(QStringLiteral("HoraryBefore"), HoraryBeforeLineCount);
    setWindowTitle(lines[CaptionLine]);
    Label1->setText(lines[HeadingLine]);
    Button1->setText(ContinueCaption);
    Button2->setText(lines[RuleFileLine]);
    Button3->setText(lines[ChartSettingsLine]);
    Button4->setText(HelpCaption);
    Button5->setText(CloseCaption);
    AskRestoreStrictures = lines[AskRestoreLine1] + QStringLiteral("\r\n") + lines[AskRestoreLine2];
    StricturesImportedMessage = lines[RulesImportedLine];
    NoRulesMessage = lines[NoRulesLine];
    // The placeholder shows by itself while the memo is empty, so DisplayFactors needs no special
    // case when no rule holds.
    Memo1->setPlaceholderText(lines[NothingHoldsLine]);
    MenuEdit->setText(MainText187);
    MenuSave->setText(lines[SaveAsLine]);
    MenuImport->setText(lines[ImportLine]);
    MenuDefault->setText(DefaultCaption);
    MenuRefresh->setText(MainText183);
    MenuHelp->setText(HelpCaption);
}

void TForm22::CreateMenu()
{
    PopupMenu1 = new QMenu(this);
    const auto item = [this](const char* name, void (TForm22::*handler)()) {
        QAction* action = PopupMenu1->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MenuEdit = item("MenuEdit", &TForm22::MenuEditClick);
    MenuSave = item("MenuSave", &TForm22::MenuSaveClick);
    MenuImport = item("MenuImport", &TForm22::MenuImportClick);
    MenuDefault = item("MenuDefault", &TForm22::MenuDefaultClick);
    // The overload without a chart is the one wanted: it evaluates the stored Input again.
    MenuRefresh = item("MenuRefresh", qOverload<>(&TForm22::DisplayFactors));
    PopupMenu1->addSeparator();
    MenuHelp = item("MenuHelp", &TForm22::Button4Click);
    // Looked up at each opening, because the user's copy of the rule file may come or go while the
    // window is open. Without such a copy there is nothing to restore from, and Default stays
    // grey.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        MenuDefault->setEnabled(QFile::exists(FindReportFile(ReportCustomFolder(ReportFolder), StricturesFileName)));
    });
}

void TForm22::DisplayFactors(const StricturesInput& input)
{
    Input = input;
    DisplayFactors();
}

// Reads the rule file afresh on each call, so changes made in an editor show as soon as this runs
// again.
void TForm22::DisplayFactors()
{
    // The member hides the function of the same name, hence the leading colons.
    StricturesFileName = ::StricturesFileName(Input.Kind);
    // Whether the two buttons work is decided here, so OpenQuestion has to be assigned before the
    // strictures are displayed; assigned later, Continue stays grey until the next refresh.
    Button1->setEnabled(static_cast<bool>(OpenQuestion));
    Button3->setEnabled(static_cast<bool>(PageLinks.openChartSettings));
    // Emptied before the file is read, so that a read that throws does not leave the strictures of
    // an earlier chart on show.
    Memo1->clear();
    const QStringList rules = ReadStricturesRules(ReportFolder, StricturesFileName, LegacyCodePageOf(LanguageName));
    const FactorChart chart{Input.Chart, Input.Rulers, Input.CriticalDegrees};
    const QStringList shown = ListStrictures(rules, [&chart](const QString& token) { return IsFactor(token, chart); });
    Memo1->setPlainText(shown.join(QLatin1Char('\n')));
    FitMemoTo(shown);
}

// Sets only the minimum width and leaves the height alone. With an average character of 8 pixels
// the floor is 480; a longest line of 700 plus 35 for frame, margins, bar and one spare character
// gives 735. On a work area of 1920 the limit is 1728, so a line of 2500 pixels is wrapped at that
// width.
void TForm22::FitMemoTo(const QStringList& lines)
{
    const QFontMetrics metrics(Memo1->font());
    int widest = metrics.averageCharWidth() * MemoColumns;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int chrome = 2 * (Memo1->frameWidth() + static_cast<int>(Memo1->document()->documentMargin()))
                     + Memo1->verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth();
    // Beyond most of the screen the lines wrap instead.
    const int limit = WorkAreaOf(this).width() * 9 / 10;
    Memo1->setMinimumWidth(std::min(widest + chrome, limit));
}

// The order matters: displaying sets the memo's minimum width, adjustSize then takes it into the
// window's size, and only a window of its final size can be placed well. exec returns when the
// window is closed.
void TForm22::OpenStrictures(const StricturesInput& input)
{
    DisplayFactors(input);
    PlaceBesideMainWindow();
    exec();
}

void TForm22::PlaceBesideMainWindow()
{
    adjustSize();
    PlaceAtRightOf(this, parentWidget(), 90, 10);
}

void TForm22::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Starting on Button1 lets Enter go straight on to the question; while the button is disabled
    // it cannot take the focus.
    Button1->setFocus();
}

void TForm22::Button1Click()
{
    if (!OpenQuestion)
        return;
    // Closing ends the modal exec, and the timer then opens the question from the event loop
    // instead of from within this click. OpenQuestion is tested again when the timer fires, as it
    // may have been emptied in between; with this window as context, the call is dropped if the
    // window is destroyed first.
    close();
    QTimer::singleShot(HandOverDelay, this, [this] {
        if (OpenQuestion)
            OpenQuestion();
    });
}

void TForm22::Button2Click()
{
    PopupMenuAt(mapToGlobal(Memo1->geometry().topLeft() + QPoint(100, 100)));
}

void TForm22::Button3Click()
{
    if (PageLinks.openChartSettings)
        PageLinks.openChartSettings(Input.Kind);
}

void TForm22::Button4Click()
{
    OpenHelpTopic(StricturesHelpTopic(Input.Kind), windowTitle());
}

void TForm22::PopupMenuAt(const QPoint& globalPoint)
{
    PopupMenu1->popup(globalPoint);
}

void TForm22::MenuEditClick()
{
    // The list is not evaluated again here; the edited rules show after Refresh or a double click
    // on the memo.
    ShellOpen(StricturesCopyForEditing(ReportFolder, StricturesFileName));
}

void TForm22::MenuSaveClick()
{
    const QString folder = ChooseFolder(SaveToFolderPrompt, GetDesktopFolder());
    // An empty folder means the dialog was cancelled.
    if (!folder.isEmpty())
        SaveStricturesTo(ReportFolder, StricturesFileName, folder);
}

void TForm22::MenuImportClick()
{
    ImportFromChosenFolder(ChooseFolder, ReportFolder, StricturesFileName, {}, NoRulesMessage, StricturesImportedMessage,
                           [this] { DisplayFactors(); });
}

void TForm22::MenuDefaultClick()
{
    if (!AskYesNo(ProgramTitle, AskRestoreStrictures))
        return;
    RestoreShippedStrictures(ReportFolder, StricturesFileName);
    DisplayFactors();
}

// F2, a double click and the context menu request are handled here and swallowed. Returning true
// keeps the memo from selecting a word on the double click and from opening its own context menu
// over PopupMenu1.
bool TForm22::eventFilter(QObject* watched, QEvent* event)
{
    const QPoint memoCorner = mapToGlobal(Memo1->geometry().topLeft());
    if (watched == Memo1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        PopupMenuAt(memoCorner + QPoint(80, 100));
        return true;
    }
    if (watched == Memo1->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            DisplayFactors();
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            PopupMenuAt(static_cast<QContextMenuEvent*>(event)->globalPos() + QPoint(5, 5));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
