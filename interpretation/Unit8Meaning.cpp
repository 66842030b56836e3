/*
 * Shows the explanation of a chart or forecast factor in a text window and lets the user edit the
 * files behind it. The two opening methods set or clear the forecast context and go through Show,
 * which builds the page, marks one source file in the menu and displays the result. The editing
 * commands work on that marked file, and a timer compares its time stamp to redraw the page after
 * a save in the external editor. LastMeaningKey, LastMeaningChart and Forecast_ hold what is
 * needed to redraw the same factor. MeaningWindowLeft is above zero while the window stands aside
 * for another one and holds the left edge to return to.
 */
#include "interpretation/Unit8Meaning.h"

#include "calculation/ChartSettings.h"
#include "drawing/DrawingKit.h"
#include "drawing/Palette.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/HelpBrowser.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/StartupState.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Scaling.h"
#include "interpretation/ReportTexts.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"
#include "records/SectionTexts.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

// Stays null until MeaningWindow is first called, which creates the window then.
TForm8* Form8 = nullptr;

namespace {

// A saved edit shows up in the window within about two seconds.
constexpr int PollMilliseconds = 2000;
// The menu has this many fixed lines for source files; UpdateHeaderMenu hides those the current
// factor does not need.
constexpr int MenuHeaderCount = 7;
const QString TranslationPageName = QStringLiteral("HTML/Interpretation.htm");

// The man's and the woman's marks of the chart records.
QStringList RecordSexLetters()
{
    const QString marks = SectionText(LoadSectionTexts(QStringLiteral("Database"), 3), 3);
    // The empty first entry shifts the marks, so the man's is at index 1 and the woman's at index
    // 2.
    return {QString(), marks.left(1), marks.mid(1, 1)};
}

} // namespace

// Qt::Window gives the widget its own frame although it has a parent. Widgets and layout come
// first, because the default width further down is taken from the size hint of the finished
// layout.
TForm8::TForm8(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form8"));
    Texts = LoadMeaningTexts();
    Captions = LoadInterpretationTexts();
    SexLetters_ = RecordSexLetters();

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text field's own menu is switched off, since eventFilter opens PopupMenu1 on a right
    // press instead.
    RichEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    // Two filters are needed: mouse presses arrive at the viewport, key presses at the text field
    // itself.
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit1->installEventFilter(this);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13 + ScaleIndex);
    RichEdit1->document()->setDefaultFont(font);

    Panel1 = new QLabel(QStringLiteral("  ") + Texts.EditingHint, this);
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);
    Panel1->setStyleSheet(QStringLiteral("color: rgb(119, 119, 153);"));
    QFont hintFont = Panel1->font();
    // The hint never falls below 8 points: ScaleIndex 0 and DpiFactor 1.25 would give 6.4, which
    // is raised to 8.
    hintFont.setPointSize(std::max(8, RoundToInt((ScaleIndex + 8) / DpiFactor)));
    Panel1->setFont(hintFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(ScaleIndex + 4, 5, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(RichEdit1, 1);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    for (int i = 0; i < MenuHeaderCount; ++i) {
        MenuHeaders[i] = PopupMenu1->addAction(QString());
        MenuHeaders[i]->setObjectName(QStringLiteral("MenuHeader%1").arg(i + 1));
        MenuHeaders[i]->setCheckable(true);
        connect(MenuHeaders[i], &QAction::triggered, this, [this, i] { MenuHeaderClick(i); });
    }
    PopupMenu1->addSeparator();
    const auto item = [this](int caption, void (TForm8::*handler)()) {
        QAction* action = PopupMenu1->addAction(Texts.MenuCaptions[caption]);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MenuEditSourceText = item(0, &TForm8::MenuEditSourceTextClick);
    MenuDisplayModified = item(1, &TForm8::MenuDisplayModifiedClick);
    MenuDisplayOriginal = item(2, &TForm8::MenuDisplayOriginalClick);
    MenuContinueEditing = item(3, &TForm8::MenuContinueEditingClick);
    MenuReturnOriginalText = item(4, &TForm8::MenuReturnOriginalTextClick);
    MenuDisplayModified->setCheckable(true);
    MenuDisplayOriginal->setCheckable(true);
    PopupMenu1->addSeparator();
    MenuTranslateText = item(5, &TForm8::MenuTranslateTextClick);
    PopupMenu1->addSeparator();
    MenuHelp = PopupMenu1->addAction(HelpCaption);
    connect(MenuHelp, &QAction::triggered, this, &TForm8::MenuHelpClick);
    // The edit state is looked up whenever the menu is about to open, because a copy can appear or
    // vanish on disk in between.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm8::PopupMenu1Popup);

    Timer1 = new QTimer(this);
    Timer1->setInterval(PollMilliseconds);
    connect(Timer1, &QTimer::timeout, this, &TForm8::Timer1Timer);
    // The timer runs for the whole life of the window; Timer1Timer returns at once while the
    // window is hidden.
    Timer1->start();

    // As wide as the laid-out hint line needs, or the window would widen
    // itself past its place when first shown.
    const int width = MeaningWindowBounds[2] > 0 ? MeaningWindowBounds[2]
                                                  : std::max(minimumSizeHint().width(), RoundToInt(ScaleFactor * 520));
    // A stored size above zero wins. Otherwise a ScaleFactor of 1.5 gives a height of 675 and a
    // width of at least 780.
    const int height = MeaningWindowBounds[3] > 0 ? MeaningWindowBounds[3] : RoundToInt(ScaleFactor * 450);
    resize(width, height);
    if (MeaningWindowBounds[0] != NoStoredPosition && MeaningWindowBounds[1] != NoStoredPosition &&
        MeaningWindowBounds[2] > 0) {
        move(MeaningWindowBounds[0], MeaningWindowBounds[1]);
        // A restored position counts as placed, so the first display does not move the window
        // beside the main one.
        Placed_ = true;
    }
    RegisterHelpNeighbour(HelpNeighbour::Meaning, this);
}

MeaningDisplay TForm8::BuildDisplay(const QString& key, bool displayOriginal, MeaningChart chart) const
{
    // The values are matched by position, so their order must follow the fields of MeaningSources.
    // Without a main window or its combo box, the relationship index falls back to 0.
    const MeaningSources sources{FirstChart,
                                 SecondChart,
                                 chart == MeaningChart::Second,
                                 ChartKind,
                                 Form1 && Form1->ComboBox3 ? Form1->ComboBox3->currentIndex() : 0,
                                 SignRulers,
                                 SignRulers2,
                                 HouseCuspOrb,
                                 CalcState[0],
                                 AverageMotions,
                                 ReportFolder,
                                 LegacyCodePageOf(LanguageName),
                                 displayOriginal,
                                 Texts,
                                 Captions,
                                 SexLetters_,
                                 Forecast_ ? &*Forecast_ : nullptr};
    return BuildMeaningDisplay(key, sources);
}

void TForm8::OpenMeaning(const QString& key, bool displayOriginal, MeaningChart chart)
{
    // A chart's factor is explained with the chart alone, never with a
    // forecast clicked before.
    Forecast_.reset();
    Show(key, displayOriginal, chart);
}

void TForm8::OpenForecastMeaning(const QString& key, const ForecastMeaningContext& context)
{
    // The context is kept, not just passed on, because the timer and the menu commands call Show
    // directly and would otherwise lose the forecast on a redraw.
    Forecast_ = context;
    Show(key, false, MeaningChart::First);
}

void TForm8::Show(const QString& key, bool displayOriginal, MeaningChart chart)
{
    // Must be worked out before the last key and chart are overwritten below, or every call would
    // look like a repeat.
    const bool sameFactor = key == LastMeaningKey && chart == LastMeaningChart && isVisible();
    const MeaningDisplay display = BuildDisplay(key, displayOriginal, chart);
    LastMeaningKey = key;
    LastMeaningChart = chart;
    ShowingShippedText = display.ShowingShippedText;
    HeaderMenuList = display.HeaderMenuList;
    // A new factor starts at its first file (its relationship's, in a
    // synastry); the same factor shown again keeps the file the user marked.
    const QChar pair = GetPairTypeChar(QString(FirstChart.ChartGender) + SecondChart.ChartGender,
                                       Form1 && Form1->ComboBox3 ? Form1->ComboBox3->currentIndex() : 0);
    // The marked index is clamped because the list was just rebuilt and may have become shorter.
    SelectedHeaderIndex = sameFactor ? ClampHeaderIndex(SelectedHeaderIndex, HeaderMenuList)
                                     : DefaultHeaderIndex(HeaderMenuList, pair);
    UpdateHeaderMenu();
    SetMenuHeaderY(SelectedHeaderIndex);
    // Needs the new list and index, so it comes after both. It also takes a fresh time stamp,
    // which stops the timer from reporting the same save again.
    FollowMarkedHeader();
    ShowDisplay(display);
    if (!display.Notice.isEmpty())
        ShowMsg(display.Notice);
    if (!display.MissingFiles.isEmpty()) {
        QStringList paths;
        for (const QString& file : display.MissingFiles)
            paths << ReportFolder + file;
        // One message for the click, however many of its files are missing.
        ShowMsg(ErrorText(ErrorTextMissingReport).arg(paths.join(QLatin1Char('\n'))));
    }
}

// The main window becomes the parent and so destroys this window along with itself.
TForm8* MeaningWindow()
{
    if (Form8 == nullptr)
        Form8 = new TForm8(Form1);
    return Form8;
}

void TForm8::ShowDisplay(const MeaningDisplay& display)
{
    SetTextWindowColour(this, QtColor(ColorScheme.TextWindowColor));
    RenderMeaningPage(display.Page, *RichEdit1->document(), ScaleIndex);
    // Moving the cursor to the start also brings the view back to the top of the new page.
    RichEdit1->moveCursor(QTextCursor::Start);
    // The hint's visibility doubles as a switch: keyPressEvent opens the menu on F2 only while the
    // hint is shown.
    Panel1->setVisible(display.EditingHint);
    setWindowTitle(display.Caption);
    if (isMinimized())
        showNormal();
    // Shown first: only a shown window has the frame its place must allow for.
    show();
    if (!Placed_) {
        PlaceBesideMainWindow();
        Placed_ = true;
    } else {
        // A window already placed stays where it is and is only fitted to the work area again.
        StandAt(x(), y());
    }
    raise();
    // Focus goes to the window and not to the text field, so Escape and F2 reach keyPressEvent
    // directly.
    setFocus();
}

void TForm8::StandAt(int left, int top)
{
    move(left, top);
    FitWindowToWorkArea(this, size());
}

void TForm8::PlaceBesideMainWindow()
{
    if (!Form1) {
        // With no main window to stand beside, the current place is kept and only fitted to the
        // screen.
        StandAt(x(), y());
        return;
    }
    const QRect main = Form1->frameGeometry();
    StandAt(MeaningLeftBesideMain(main, frameGeometry().width(), WorkAreaOf(this)), main.top());
}

void TForm8::PlaceMeaningBeside(QWidget* form)
{
    if (!form || !form->isVisible())
        return;
    // A window already moved aside goes back first, so its home position is not replaced by the
    // temporary one. Moved from 300 to 900, it returns to 300 before the second move, and 300 is
    // remembered again.
    if (MeaningWindowLeft > 0) {
        StandAt(MeaningWindowLeft, y());
        MeaningWindowLeft = 0;
    }
    // Stored before the move, because the move triggers moveEvent, and KeepBounds then has to save
    // this left edge instead of the temporary one.
    MeaningWindowLeft = x();
    StandAt(MeaningLeftBeside(form->frameGeometry(), frameGeometry().width(), WorkAreaOf(this)), y());
}

void TForm8::UpdateHeaderMenu()
{
    for (int i = 0; i < MenuHeaderCount; ++i) {
        MenuHeaders[i]->setVisible(i < HeaderMenuList.size());
        // The caption is everything after the first dollar sign, so "A$B" shows as "B". Indexes
        // past the end of the list give an empty caption.
        MenuHeaders[i]->setText(HeaderMenuList.value(i).section(QLatin1Char('$'), 1));
    }
}

// Makes the checkable entries act like a radio group. The marked entry is disabled, so clicking it
// cannot clear its tick.
void TForm8::SetMenuHeaderY(int index)
{
    for (int i = 0; i < MenuHeaderCount; ++i) {
        MenuHeaders[i]->setChecked(i == index);
        MenuHeaders[i]->setEnabled(i != index);
    }
}

void TForm8::SetDefaultMenu()
{
    SelectedHeaderIndex = 0;
    SetMenuHeaderY(0);
}

QString TForm8::MarkedFileName() const
{
    return QFileInfo(MeaningFilePath).fileName();
}

// The file the editing commands work on is always the one the menu marks.
void TForm8::FollowMarkedHeader()
{
    const MeaningEditTarget target = EditTargetOf(HeaderMenuList, SelectedHeaderIndex, ReportFolder);
    MeaningFilePath = target.ShippedPath;
    MeaningCustomPath = target.CustomPath;
    // This stamp is the baseline against which the timer detects a later save.
    MeaningCustomAge = FileStampOf(MeaningCustomPath);
}

// Only the target of the editing commands changes; the displayed page already covers the factor
// and is not redrawn.
void TForm8::MenuHeaderClick(int index)
{
    SelectedHeaderIndex = ClampHeaderIndex(index, HeaderMenuList);
    SetMenuHeaderY(SelectedHeaderIndex);
    FollowMarkedHeader();
}

void TForm8::PopupMenu1Popup()
{
    // With no marked file the copy is not looked up, and the text counts as unedited.
    const bool edited = !MeaningFilePath.isEmpty() && IsReportCopyEdited(ReportFolder, MarkedFileName());
    const MeaningMenuState s = MeaningMenuStateOf(edited, ShowingShippedText);
    MenuEditSourceText->setVisible(s.EditVisible);
    for (QAction* action : {MenuDisplayModified, MenuDisplayOriginal, MenuContinueEditing, MenuReturnOriginalText})
        action->setVisible(s.ModifiedItemsVisible);
    MenuDisplayOriginal->setChecked(s.DisplayOriginalChecked);
    MenuDisplayOriginal->setEnabled(s.DisplayOriginalEnabled);
    MenuDisplayModified->setChecked(s.DisplayModifiedChecked);
    MenuDisplayModified->setEnabled(s.DisplayModifiedEnabled);
}

void TForm8::MenuEditSourceTextClick()
{
    if (MeaningFilePath.isEmpty())
        return;
    // A copy that cannot be made is told; the editor is never sent to a file that is not there.
    if (MakeReportCopy(ReportFolder, MarkedFileName()) == ReportCopyResult::Failed)
        ThrowFileError(MeaningCustomPath);
    MeaningCustomPath = FindReportFile(ReportCustomFolder(ReportFolder), MarkedFileName());
    // The stamp is taken after the copy is made, so the timer does not mistake the new copy for an
    // edit by the user.
    MeaningCustomAge = FileStampOf(MeaningCustomPath);
    ShellOpen(MeaningCustomPath);
}

void TForm8::Timer1Timer()
{
    if (!isVisible() || MeaningCustomPath.isEmpty())
        return;
    const FileStamp now = FileStampOf(MeaningCustomPath);
    // A missing copy is passed over, as some editors remove the file for a moment while saving.
    // The next tick that finds it with a new stamp redraws the page.
    if (!now.Exists || now == MeaningCustomAge)
        return;
    // The key and chart are unchanged, so Show keeps the file the user marked; the false argument
    // brings up the edited text.
    Show(LastMeaningKey, false, LastMeaningChart);
}

void TForm8::MenuDisplayOriginalClick()
{
    Show(LastMeaningKey, true, LastMeaningChart);
}

void TForm8::MenuDisplayModifiedClick()
{
    Show(LastMeaningKey, false, LastMeaningChart);
}

void TForm8::MenuContinueEditingClick()
{
    // Switches from the shipped text to the edited one first, so the window shows the text that
    // the editor opens.
    if (ShowingShippedText)
        MenuDisplayModifiedClick();
    MenuEditSourceTextClick();
}

void TForm8::MenuReturnOriginalTextClick()
{
    if (MeaningFilePath.isEmpty() || !AskYesNo(ProgramTitle, Texts.MeaningText9))
        return;
    if (!RemoveReportCopy(ReportFolder, MarkedFileName()))
        ThrowFileError(MeaningCustomPath);
    // The redraw has to be asked for here, because the timer ignores a copy that no longer exists.
    Show(LastMeaningKey, false, LastMeaningChart);
}

void TForm8::MenuTranslateTextClick()
{
    const QString path = DataFolder + TranslationPageName;
    {
        const WaitCursor wait;
        // The page is built from the text as displayed, one entry per line, so it follows
        // whichever version the window shows at the moment.
        WriteTranslationPage(path, BuildTranslationPage(RichEdit1->toPlainText().split(QLatin1Char('\n')),
                                                        RichEdit1->width(), ScaleIndex));
    }
    // The block above has ended by now, which restores the normal cursor before the browser is
    // started.
    ShellOpen(path);
}

void TForm8::MenuHelpClick()
{
    if (Form6)
        Form6->OpenHelp(QStringLiteral("Editing"), Texts.MeaningText8);
}

void TForm8::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        if (Panel1->isVisible())
            PopupMenu1->popup(pos() + QPoint(100, 100));
        // F2 is used up even when no menu opens.
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm8::eventFilter(QObject* watched, QEvent* event)
{
    // The text field would otherwise receive F2 itself when it has the focus, so the key is handed
    // to the window's own handler.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == RichEdit1->viewport()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // A right press is swallowed in either case, but the menu opens only when the page has
            // source files to work on.
            if (!HeaderMenuList.isEmpty())
                PopupMenu1->popup(mouse->globalPosition().toPoint() + QPoint(-30, 30));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The steps depend on their order: the window first returns from its temporary place, then its
// bounds are stored. Clearing the key makes the next opening start at the default file even for
// the same factor, and the forecast is dropped with it.
void TForm8::closeEvent(QCloseEvent* event)
{
    if (MeaningWindowLeft > 0) {
        StandAt(MeaningWindowLeft, y());
        MeaningWindowLeft = 0;
    }
    KeepBounds();
    SetDefaultMenu();
    LastMeaningKey.clear();
    Forecast_.reset();
    QWidget::closeEvent(event);
}

void TForm8::KeepBounds()
{
    // Where the user had it, not where it stands beside a table window.
    const QRect bounds = normalGeometry();
    const int left = MeaningWindowLeft > 0 ? MeaningWindowLeft : x();
    // The size comes from normalGeometry, so a maximised window stores the size it would return
    // to. With a home position of 300 and the window standing at 900, 300 is stored as the left
    // edge.
    MeaningWindowBounds = {left, y(), bounds.width(), bounds.height()};
}

void TForm8::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moves that arrive while the window is hidden leave the stored bounds alone.
    if (isVisible())
        KeepBounds();
}

void TForm8::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        KeepBounds();
}
