/*
 * Drives one window that is in either of two states: an event list with an inline editor, or a
 * list of rated candidate birth times. OpenRectification stores the record, chart and event file
 * name, and each edit then goes through WriteEvents, which writes the file and reads it back so
 * that EventLines_ and ListBox1 share one row order. Button4Click runs the pass over those lines
 * and leaves the page in PageHtml_ and the ratings in two orders, which the sort, table and save
 * handlers draw on. Whether Panel1 and Panel5 are hidden is itself the state, so SetButtonsEnabled
 * has to follow every show or hide of them.
 */
#include "rectification/Unit18Rectification.h"

#include "drawing/Palette.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/MainWindowLinks.h"
#include "records/RectificationEvents.h"
#include "rectification/RectificationPage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Null until it is assigned elsewhere; the constructor does not set it.
TForm18* Form18 = nullptr;

namespace {

// Lines of the "Rectification" language section.
enum : int {
    CaptionLine = 1,
    AddNewLine = 2,
    EditEntryLine = 3,
    DeleteEntryLine = 4,
    TableLine = 6,
    RatingLine = 7,
    ExactitudeLine = 8,
    MinutesLine = 9,
    FirstKindLine = 10,
    EventTitleLine = 33,
    EventSubtitleLine = 34,
    SortByTimeHintLine = 35,
    SortByRatingHintLine = 36,
    NearLine = 37,
    ProgressionPrefixLine = 38,
    TransitPrefixLine = 39,
    DroppedLinesLine = 40,
};
// Lines of the "Animation" section shared with the animation's Save Data.
enum : int {
    SaveDataLine = 11,
    NotMovedLine = 19,
    AddQuestionLine = 20,
    ReplaceQuestionLine = 21,
    AddedLine = 22,
    ReplacedLine = 23,
};
constexpr int EventDatePattern = 6; // month and year
// The darker grey marks the header whose order the list is in.
const QString ActiveSortColour = QStringLiteral("color: #808080");
const QString OtherSortColour = QStringLiteral("color: #c0c0c0");

} // namespace

// Builds the widgets of both states once; afterwards they are only shown, hidden and refilled. The
// editor and the result panel start hidden and the list is empty, so the closing SetButtonsEnabled
// leaves adding an event possible but not editing, deleting or continuing.
TForm18::TForm18(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form18"));
    // Must come before the first call of Text or KindNames, which read from Texts_.
    Texts_ = ReadLanguageSection(QStringLiteral("Rectification"));
    QFont font = this->font();
    // A larger DpiFactor gives a smaller point size: ScaleIndex 2 with a factor of 2 gives (2 +
    // 10) / 2 = 6 points.
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    setWindowTitle(Text(CaptionLine));
    // Both lists line up their columns by padding with spaces, and the sort headers are sized in
    // digit widths, so the font must have a fixed pitch.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(font.pointSize());
    fixed.setBold(ScaleIndex > 3);

    // The button is first a child of the window; the layout it is added to moves it to that
    // layout's own widget. This is why hiding Panel1, Panel5 or the list page hides its buttons as
    // well.
    const auto button = [this](QPushButton*& target, const QString& name, const QString& caption) {
        target = new QPushButton(caption, this);
        target->setObjectName(name);
        target->setAutoDefault(false);
    };
    auto* root = new QVBoxLayout(this);

    // The list state: the events, the editor, the exactitude.
    auto* listPage = new QWidget(this);
    ListPage_ = listPage;
    auto* list = new QVBoxLayout(listPage);
    list->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(listPage);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Several rows can be selected for deletion, while editing works on the current row alone.
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setFont(fixed);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { background: #fff7e7 }"));
    // Room for 52 characters: the date column of DisplayEventList takes 16 + 3 = 19, which leaves
    // 33 for the kind name.
    ListBox1->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0')) * 52, 260);
    ListBox1->installEventFilter(this);
    list->addWidget(ListBox1);
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] { SetButtonsEnabled(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button2Click(); });

    auto* editing = new QHBoxLayout;
    button(Button1, QStringLiteral("Button1"), Text(AddNewLine));
    button(Button2, QStringLiteral("Button2"), Text(EditEntryLine));
    button(Button3, QStringLiteral("Button3"), Text(DeleteEntryLine));
    for (QPushButton* b : {Button1, Button2, Button3})
        editing->addWidget(b);
    list->addLayout(editing);

    Panel1 = new QFrame(listPage);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* editor = new QHBoxLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(KindNames());
    ComboBox1->setMaxVisibleItems(23);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Entry 0 is skipped, so index 0 is month 1; Button2Click subtracts 1 from the month and
    // Button7Click adds it again.
    ComboBox2->addItems(MainList123.mid(1, 12));
    ComboBox2->setMaxVisibleItems(12);
    ComboBox3 = new QComboBox(Panel1);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setMaxVisibleItems(20);
    button(Button7, QStringLiteral("Button7"), ApplyCaption);
    button(Button8, QStringLiteral("Button8"), CancelCaption);
    editor->addWidget(ComboBox1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox2, ComboBox3, Button7, Button8})
        editor->addWidget(w);
    // Key events go to the widget that has the focus, so each editor widget needs the filter for
    // Escape to cancel from any of them.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, ComboBox3, Button7, Button8})
        w->installEventFilter(this);
    Panel1->hide();
    list->addWidget(Panel1);

    auto* exactitude = new QHBoxLayout;
    Label2 = new QLabel(Text(ExactitudeLine), listPage);
    Label2->setObjectName(QStringLiteral("Label2"));
    ComboBox4 = new QComboBox(listPage);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    for (int minutes = 10; minutes <= 60; minutes += 10)
        ComboBox4->addItem(QString::number(minutes));
    // Index 2 is 30 minutes, (2 + 1) * 10. Filling the box and choosing the default must stay
    // ahead of the connect below: the handler clears ListBox2, which is created only further down.
    ComboBox4->setCurrentIndex(2);
    Label3 = new QLabel(Text(MinutesLine), listPage);
    Label3->setObjectName(QStringLiteral("Label3"));
    exactitude->addWidget(Label2);
    exactitude->addWidget(ComboBox4);
    exactitude->addWidget(Label3);
    exactitude->addStretch();
    list->addLayout(exactitude);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] { ComboBox4Change(); });
    root->addWidget(listPage);

    // The result state: the rated candidates.
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* result = new QVBoxLayout(Panel5);
    result->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(Text(RatingLine), Panel5);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: #555555"));
    result->addWidget(Label1);
    auto* sorting = new QHBoxLayout;
    sorting->setSpacing(0);
    Panel8 = new QPushButton(QStringLiteral("▲▼"), Panel5);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setToolTip(Text(SortByTimeHintLine));
    Panel9 = new QPushButton(QStringLiteral("▼"), Panel5);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setToolTip(Text(SortByRatingHintLine));
    // A provisional width; SetRatingListBox sets both header widths anew whenever it fills the
    // list.
    Panel9->setFixedWidth(QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0')) * 7);
    for (QPushButton* p : {Panel8, Panel9}) {
        p->setFlat(true);
        p->setAutoDefault(false);
        sorting->addWidget(p);
    }
    sorting->addStretch();
    result->addLayout(sorting);
    connect(Panel8, &QPushButton::clicked, this, [this] { Panel8Click(); });
    connect(Panel9, &QPushButton::clicked, this, [this] { Panel9Click(); });
    ListBox2 = new QListWidget(Panel5);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    ListBox2->setMinimumHeight(300);
    ListBox2->setFont(fixed);
    ListBox2->setStyleSheet(QStringLiteral("QListWidget { background: #fff7e7 }"));
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { Button10Click(); });
    result->addWidget(ListBox2);
    auto* resultButtons = new QHBoxLayout;
    button(Button10, QStringLiteral("Button10"), SectionLine(ReadLanguageSection(QStringLiteral("Animation")), SaveDataLine));
    button(Button5, QStringLiteral("Button5"), Text(TableLine));
    button(Button11, QStringLiteral("Button11"), BackCaption);
    for (QPushButton* b : {Button10, Button5, Button11})
        resultButtons->addWidget(b);
    result->addLayout(resultButtons);
    Panel5->hide();
    root->addWidget(Panel5);

    auto* bottom = new QHBoxLayout;
    button(Button4, QStringLiteral("Button4"), ContinueCaption);
    button(Button9, QStringLiteral("Button9"), HelpCaption);
    button(Button6, QStringLiteral("Button6"), CloseCaption);
    bottom->addWidget(Button4);
    bottom->addStretch();
    bottom->addWidget(Button9);
    bottom->addWidget(Button6);
    root->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { close(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(QStringLiteral("Rectification"), windowTitle()); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
    SetButtonsEnabled();
}

// Lines are counted from 1, as in the enums above.
QString TForm18::Text(int line) const
{
    return SectionLine(Texts_, line);
}

QStringList TForm18::KindNames() const
{
    return Texts_.mid(FirstKindLine - 1, RectificationEventKinds);
}

int TForm18::ExactitudeMinutes() const
{
    return (ComboBox4->currentIndex() + 1) * 10;
}

// Always starts in the list state, whatever the window showed before. The event file name has to
// be set and the file made to exist before DisplayEventList reads it, and the state is settled
// before the window is shown.
void TForm18::OpenRectification(const QString& record, const ChartState& chart)
{
    Record_ = record;
    Chart_ = chart;
    // The candidates are read on the clock of the birthplace.
    Rectified_ = RectifiedChartOf(record);
    EventFile_ = RectificationFileName(record);
    EnsureFile(QFileInfo(EventFile_).absolutePath(), QFileInfo(EventFile_).fileName());
    Panel1->hide();
    Panel5->hide();
    ListPage_->show();
    // Forgetting the last file makes the notice about dropped lines appear again at each opening,
    // even for the same file.
    ShownDroppedFor_.clear();
    DisplayEventList();

    const int currentYear = QDate::currentDate().year();
    // The birth year is kept between YearMin and the current year. With a birth in 1980 and the
    // current year 2025 the box offers 1979 to 2026; a chart dated 2030 counts as 2025 and gives
    // 2024 to 2026.
    const int y = std::min(std::max(chart.ChartTime.at(0), YearMin), currentYear);
    const int z = std::min(currentYear + 1, YearMax);
    ComboBox3->clear();
    for (int year = y - 1; year <= z; ++year)
        ComboBox3->addItem(IntToStrZero(year, 4));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    // The list starts one year before y, so index 1 is y itself; the min covers a list that is too
    // short to have it.
    ComboBox3->setCurrentIndex(std::min(1, ComboBox3->count() - 1));
    SetButtonsEnabled();
    show();
    StandBesideMainWindow();
    raise();
    ListBox1->setFocus();
}

void TForm18::StandBesideMainWindow()
{
    // Sized and placed once shown, when its laid-out content and its frame are known.
    adjustSize();
    if (Form1 != nullptr)
        PlaceAtRightOf(this, Form1, 40, frameGeometry().width() - width());
}

// Adds one row per event line, so row i of ListBox1 is EventLines_[i]. The edit and delete
// handlers index by row and depend on this.
void TForm18::DisplayEventList()
{
    const RectificationEventList events = ReadRectificationEvents(EventFile_);
    EventLines_ = events.Lines;
    ListBox1->clear();
    for (const QString& line : EventLines_) {
        // The result is used without a test, so each line in events.Lines has to be one that
        // parses.
        const RectificationEvent event = *ParseRectificationEvent(line);
        // An event has no day; the 15th only completes the date and does not show in the text.
        const QString date = FormatDate({event.Year, event.Month, 15, 0, 0, 0}, DatePatterns[EventDatePattern]);
        ListBox1->addItem(date.leftJustified(16, QLatin1Char(' ')) + QStringLiteral("   ")
                          + KindNames().value(event.Kind));
    }
    SetButtonsEnabled();
    // Tell once per file what was left out; the next write drops it.
    if (events.DroppedLines > 0 && ShownDroppedFor_ != EventFile_) {
        ShownDroppedFor_ = EventFile_;
        ShowMsg(Text(DroppedLinesLine).arg(events.DroppedLines));
    }
}

void TForm18::SetButtonsEnabled()
{
    // isHidden tells whether the panel itself was hidden. isVisible would be false for both panels
    // as long as the window is not on screen, and OpenRectification calls this before show().
    const bool busy = !Panel1->isHidden() || !Panel5->isHidden();
    ListBox1->setEnabled(!busy);
    ComboBox4->setEnabled(!busy);
    // At the limit a new event can be added only after one is deleted; existing ones can still be
    // edited.
    Button1->setEnabled(!busy && ListBox1->count() < MaxRectificationEvents);
    const bool any = !busy && ListBox1->count() > 0;
    Button2->setEnabled(any);
    Button3->setEnabled(any);
    Button4->setEnabled(any);
}

// Reading the file back replaces EventLines_, so the list shows what was really stored. The rows
// are rebuilt, which loses the selection.
void TForm18::WriteEvents(const QStringList& lines)
{
    WriteRectificationEvents(EventFile_, lines);
    DisplayEventList();
}

void TForm18::SelectYear(int year)
{
    const QString text = IntToStrZero(year, 4);
    int index = ComboBox3->findText(text);
    if (index < 0) {
        // An event outside the offered years keeps its own year.
        index = 0;
        // Comparing as text gives the order of the years because they are padded to four digits:
        // "0987" sorts before "1979". An inserted year stays on offer until OpenRectification
        // refills the box.
        while (index < ComboBox3->count() && ComboBox3->itemText(index) < text)
            ++index;
        ComboBox3->insertItem(index, text);
    }
    ComboBox3->setCurrentIndex(index);
}

// An empty EditedEventLine_ with row -1 tells Button7Click to append. The editor keeps the values
// it last held.
void TForm18::Button1Click()
{
    if (EventLines_.size() >= MaxRectificationEvents)
        return;
    EditedEventLine_.clear();
    EditedRow_ = -1;
    Panel1->show();
    SetButtonsEnabled();
    ComboBox1->setFocus();
}

void TForm18::Button2Click()
{
    const int row = ListBox1->currentRow();
    // A row can stay current after it has been deselected, so the selection is tested too. The row
    // test comes first because there is no current item when the row is -1.
    if (row < 0 || row >= EventLines_.size() || !ListBox1->currentItem()->isSelected()) {
        ShowMsg(MainText225);
        return;
    }
    EditedEventLine_ = EventLines_[row];
    EditedRow_ = row;
    const RectificationEvent event = *ParseRectificationEvent(EditedEventLine_);
    ComboBox1->setCurrentIndex(event.Kind);
    ComboBox2->setCurrentIndex(event.Month - 1);
    SelectYear(event.Year);
    Panel1->show();
    SetButtonsEnabled();
    ComboBox1->setFocus();
}

void TForm18::Button3Click()
{
    QList<int> rows;
    for (QListWidgetItem* item : ListBox1->selectedItems())
        rows << ListBox1->row(item);
    if (rows.isEmpty()) {
        ShowMsg(MainText227);
        return;
    }
    if (!AskYesNo(ProgramTitle, rows.size() > 1 ? AskDeleteSelectedMany : AskDeleteSelected))
        return;
    // Removal goes from the bottom up, so the rows still to be removed keep their numbers. With
    // rows 1 and 3 in rising order, removing 1 would move the old row 4 to place 3, and the wrong
    // event would go.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    QStringList lines = EventLines_;
    for (int row : rows)
        if (row < lines.size())
            lines.removeAt(row);
    WriteEvents(lines);
}

// Replaces the edited row, or appends when nothing is being edited or that row no longer exists.
// Going by row and not by text means that, of two identical events, only the chosen one changes.
void TForm18::Button7Click()
{
    // A box without a selection has index -1; the max turns that into kind 0.
    const RectificationEvent event{std::max(0, ComboBox1->currentIndex()), ComboBox2->currentIndex() + 1,
                                   ComboBox3->currentText().toInt()};
    QStringList lines = EventLines_;
    if (!EditedEventLine_.isEmpty() && EditedRow_ >= 0 && EditedRow_ < lines.size())
        lines[EditedRow_] = RectificationEventLine(event);
    else if (lines.size() < MaxRectificationEvents)
        lines << RectificationEventLine(event);
    EditedEventLine_.clear();
    EditedRow_ = -1;
    // Must precede WriteEvents, which ends in SetButtonsEnabled: with the editor still showing,
    // the list would stay disabled and could not take the focus.
    Panel1->hide();
    WriteEvents(lines);
    ListBox1->setFocus();
}

// Leaves the event file untouched, since the editor's values go nowhere before Apply.
void TForm18::Button8Click()
{
    EditedEventLine_.clear();
    EditedRow_ = -1;
    Panel1->hide();
    SetButtonsEnabled();
    ListBox1->setFocus();
}

// The rows were rated for the former exactitude and no longer apply. The box is disabled while the
// result panel is shown, so this happens only in the list state.
void TForm18::ComboBox4Change()
{
    ListBox2->clear();
}

// Old results are cleared first, so a run that finds no candidate leaves none behind. In that case
// the window stays in the list state.
void TForm18::Button4Click()
{
    ListBox2->clear();
    ByTime_.clear();
    ByScore_.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RectificationPassResult pass =
        RunRectificationPass(RectificationNatalOf(Chart_), EventLines_, ExactitudeMinutes(), KindNames());
    RectificationPageTexts texts;
    texts.WindowCaption = windowTitle();
    texts.ChartName = Chart_.ChartName;
    texts.ChartTime = Chart_.ChartTime;
    texts.ChartLocation = Chart_.ChartLocation;
    texts.ExactitudeText = ComboBox4->currentText();
    texts.MinutesCaption = Label3->text();
    // The page takes seconds: 30 minutes become 1800.
    texts.ExactitudeSeconds = ExactitudeMinutes() * 60;
    texts.RatingCaption = Label1->text();
    texts.KindNames = KindNames();
    texts.NearLabel = Text(NearLine);
    texts.EventTitle = Text(EventTitleLine);
    texts.EventSubtitle = Text(EventSubtitleLine);
    texts.ProgressionPrefix = Text(ProgressionPrefixLine);
    texts.TransitPrefix = Text(TransitPrefixLine);
    texts.FontSize = font().pointSize();
    texts.ScaleIndex = ScaleIndex;
    texts.BackgroundColor = ColorToHtml(ColorScheme.BackgroundColor);
    // The page is kept without the rating rows; Button5Click adds them in the order then shown.
    PageHtml_ = BuildRectificationPage(pass, texts);
    ByTime_ = RateCandidates(pass.EventHitList, EventLines_);
    // Restored ahead of the early return, so that a run without candidates does not leave the wait
    // cursor on.
    QApplication::restoreOverrideCursor();
    if (ByTime_.empty())
        return;
    ByScore_ = ByRating(ByTime_);
    SetRatingListBox(ByScore_);
    ListPage_->hide();
    Panel5->show();
    StandBesideMainWindow();
    // The headers must match the list just filled with ByScore_, because the sort handlers read
    // the current order from these captions.
    Panel8->setText(QStringLiteral("▲▼"));
    Panel8->setStyleSheet(OtherSortColour);
    Panel9->setText(QStringLiteral("▼"));
    Panel9->setStyleSheet(ActiveSortColour);
    SetButtonsEnabled();
    ListBox2->setFocus();
}

// Goes through the ratings twice: the widest time text must be known before any row can be padded
// to it.
void TForm18::SetRatingListBox(const std::vector<CandidateRating>& ratings)
{
    ListBox2->clear();
    QStringList locals;
    int width = 0;
    for (const CandidateRating& candidate : ratings) {
        locals << CandidateLocalText(Rectified_, candidate.Offset);
        width = std::max(width, static_cast<int>(locals.back().size()));
    }
    // The row text is also data: Button10Click gets the offset back from it with OffsetOfRow, and
    // Button5Click passes it to the page. A change to the row format has to keep both working.
    for (size_t i = 0; i < ratings.size(); ++i)
        ListBox2->addItem(RatingRow(ratings[i], locals[static_cast<int>(i)], width + 4));
    // The sort headers stand over the times and over the ratings.
    const int digit = QFontMetrics(ListBox2->font()).horizontalAdvance(QLatin1Char('0'));
    const int inset = ListBox2->frameWidth() + 4;
    // Covers 10 + width + 4 characters less half a digit. With 8-pixel digits and a widest text of
    // 20 characters that is 34 * 8 - 4 = 268 pixels, plus the inset.
    Panel8->setFixedWidth(inset + digit * (10 + width + 4) - digit / 2);
    Panel9->setFixedWidth(digit * 5);
    if (ListBox2->count() > 0)
        ListBox2->setCurrentRow(0);
}

// The caption holds the sort state. From "▲▼" or "▼" a click gives "▲" and the order of ByTime_;
// from "▲" it gives "▼" and the reverse. Only a copy is reversed, so ByTime_ keeps its order for
// the next click.
void TForm18::Panel8Click()
{
    Panel9->setText(QStringLiteral("▲▼"));
    Panel9->setStyleSheet(OtherSortColour);
    Panel8->setStyleSheet(ActiveSortColour);
    std::vector<CandidateRating> list = ByTime_;
    if (Panel8->text() != QStringLiteral("▲")) {
        Panel8->setText(QStringLiteral("▲"));
    } else {
        Panel8->setText(QStringLiteral("▼"));
        std::reverse(list.begin(), list.end());
    }
    SetRatingListBox(list);
}

// Mirrors Panel8Click with "▼" as the first order. Since Button4Click already sets "▼", the first
// click after a run reverses the list.
void TForm18::Panel9Click()
{
    Panel8->setText(QStringLiteral("▲▼"));
    Panel8->setStyleSheet(OtherSortColour);
    Panel9->setStyleSheet(ActiveSortColour);
    std::vector<CandidateRating> list = ByScore_;
    if (Panel9->text() != QStringLiteral("▼")) {
        Panel9->setText(QStringLiteral("▼"));
    } else {
        Panel9->setText(QStringLiteral("▲"));
        std::reverse(list.begin(), list.end());
    }
    SetRatingListBox(list);
}

// The rows are taken from the list as it stands, so the table follows the sort order chosen in the
// window.
void TForm18::Button5Click()
{
    QStringList rows;
    for (int i = 0; i < ListBox2->count(); ++i)
        rows << ListBox2->item(i)->text();
    const QString page = FinishRectificationPage(PageHtml_, rows, ScaleIndex > 3);
    const QString path = RectificationTableFileName();
    // mkpath also succeeds when the folder already exists, so only a real failure gets to the
    // error.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        ThrowFileError(path);
    WriteFileBytes(path, page.toUtf8());
    ShellOpen(path);
}

// Also runs on a double click in the list. Without a current row it takes the first, and it does
// nothing when the list is empty or the row yields no offset.
void TForm18::Button10Click()
{
    if (ListBox2->count() == 0)
        return;
    if (ListBox2->currentRow() < 0)
        ListBox2->setCurrentRow(0);
    const std::optional<int> seconds = OffsetOfRow(ListBox2->currentItem()->text());
    if (!seconds)
        return;
    const QStringList animation = ReadLanguageSection(QStringLiteral("Animation"));
    // Answers the questions that SaveRectifiedChart asks while it works. NotMoved is only a
    // message, so its answer is always false.
    const auto ask = [&animation](SaveQuestion question) {
        switch (question) {
        case SaveQuestion::NotMoved: ShowMsg(SectionLine(animation, NotMovedLine)); return false;
        case SaveQuestion::AddAsNew: return AskYesNo(ProgramTitle, SectionLine(animation, AddQuestionLine));
        case SaveQuestion::ReplaceStart: return AskYesNo(ProgramTitle, SectionLine(animation, ReplaceQuestionLine));
        }
        return false;
    };
    const RectifiedSave save = SaveRectifiedChart(Rectified_, *seconds, ask, [](const QString& text) { ShowMsg(text); });
    if (save.Outcome == SaveOutcome::NotWritten)
        ThrowFileError(DatabaseFileName());
    // Any other outcome saved nothing to go on with; the ratings stay on screen for another
    // choice.
    if (save.Outcome != SaveOutcome::Added && save.Outcome != SaveOutcome::Replaced)
        return;
    // Returns to the list state before the main window is given the new record; OpenRectification
    // then loads the events for that record.
    Button11Click();
    if (Form1 != nullptr)
        Form1->ApplyUserDataString(save.NewRecord);
    ShowMsg(SectionLine(animation, save.Outcome == SaveOutcome::Added ? AddedLine : ReplacedLine));
    // The corrected chart, with its events under the new key.
    if (Form1 != nullptr && CurrentChartRecord == save.NewRecord)
        OpenRectification(CurrentChartRecord, FirstChart);
    else
        OpenRectification(save.NewRecord, Chart_);
}

// The ratings stay in memory but are out of reach, since Continue clears and works them out again.
void TForm18::Button11Click()
{
    Panel5->hide();
    ListPage_->show();
    SetButtonsEnabled();
    ListBox1->setFocus();
}

// Returning true ends the handling of the key, so the list or box does not act on it as well.
// Other keys take their normal course.
bool TForm18::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ListBox1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Button2Click();
            return true;
        }
        if (watched == ListBox1 && key == Qt::Key_Delete) {
            Button3Click();
            return true;
        }
        if (watched != ListBox1 && key == Qt::Key_Escape && Panel1->isVisible()) {
            Button8Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Puts the window back into the list state for its next showing and drops an unfinished edit
// without saving. Emptying EditedEventLine_ is enough for that, as Button7Click tests it before it
// uses EditedRow_.
void TForm18::closeEvent(QCloseEvent* event)
{
    Panel1->hide();
    Panel5->hide();
    ListPage_->show();
    EditedEventLine_.clear();
    // With no current row, Edit Entry answers with a message until a row is chosen again.
    ListBox1->setCurrentRow(-1);
    SetButtonsEnabled();
    QWidget::closeEvent(event);
}
