/*
 * Edits one rule line through combo boxes and writes the result into the rule files of the time
 * regions selected in a list. The opener puts the line into EditedRuleLine and calls SetData,
 * which turns its parts into item indexes; GetNewStr makes the way back from the indexes to a
 * line. The boxes and the line agree only because an item's index is its value less the first
 * value of the box. The change buttons check the selection, the date or a confirmation, hand the
 * work to ChangeRuleFiles or CopyRuleFiles, and end in Finish, which refreshes, closes and
 * reports. EditedRuleLine stays as it was opened, since it is what Replace and Delete look for in
 * the files.
 */
#include "records/Unit12TimeEdit.h"

#include "foundation/HelpBrowser.h"
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/Timestamps.h"
#include "platform/Shell.h"
#include "records/CountriesRegionsCities.h"
#include "records/SectionTexts.h"
#include "records/TimeSettingsSection.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"
#include "records/Unit5TimeSettings.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The buttons read this when they are pressed, not a copy made by SetData. Setting it while the
// editor is open changes which line is replaced or deleted, even though the boxes still show the
// earlier one.
QString EditedRuleLine;
TForm12* Form12 = nullptr;

namespace {

constexpr int ButtonCaptionsLine = 1;
constexpr int NoSelectionLine = 37;
constexpr int BaseDateLine = 38;
constexpr int AskDefaultLine = 41;
constexpr int AskImportRuleLine = 43;
constexpr int NotFoundLine = 44;

// Both ends are included, so the index of an item is its value less First: Numbers(0, 59, 2) has
// 60 items and Numbers(1, 31, 2) has the day 31 at index 30. SetData and GetNewStr count on this.
QStringList Numbers(int first, int last, int width)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << IntToStrZero(i, width);
    return items;
}

QComboBox* Box(const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setMaxVisibleItems(16);
    return box;
}

QStringList OffsetHourItems()
{
    QStringList items;
    for (int i = 0; i < OffsetHourItemCount; ++i)
        items << OffsetHourItemText(i);
    return items;
}

QStringList DayCodeItems()
{
    QStringList items;
    for (int i = 0; i < DayCodeCount; ++i)
        items << DayCodeItemText(i);
    return items;
}

// The order is the calendar's, as index + 1 is written as the month number. The names are the same
// in every interface language.
const QStringList MonthItems = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};

// "+00" is item 24, after the 24 items "–23" to "–00". Item 23, "–00", thus counts as negative
// although its hours are 0, which keeps the sign of an offset such as -00:01:15.
bool IsNegativeItem(int item) { return item < OffsetHourItem(false, 0); }
// The negative items count down to zero and the positive ones up from it: item 20 is "–03", 23 -
// 20 = 3, and item 26 is "+02", 26 - 24 = 2.
int HoursOfItem(int item) { return IsNegativeItem(item) ? 23 - item : item - OffsetHourItem(false, 0); }

QString Listed(const QString& headline, const QStringList& names)
{
    QString text = headline;
    for (const QString& name : names)
        text += QStringLiteral("\r\n  ") + name;
    return text;
}

} // namespace

// The boxes are filled before any signal is connected. Adding the first items to an empty box
// changes its current index, which would otherwise run the change handlers while later boxes are
// still uncreated pointers.
TForm12::TForm12(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , Texts(LoadSectionTexts(QStringLiteral("TimeSettings"), TimeSettingsTextCount))
{
    QFont windowFont = font();
    windowFont.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(windowFont);
    ChooseFolder = FolderDialogOf(this);

    // Qt's default tab order is the order of creation, so the boxes are made in the order the rows
    // show them. The years start at 1, which puts year 1980 at index 1979, and end ten years after
    // the current one. The hour boxes run to 24 and have 25 items.
    ComboBox4 = Box(Numbers(1, QDate::currentDate().year() + 10, 4), this);
    ComboBox3 = Box(MonthItems, this);
    ComboBox2 = Box(Numbers(1, 31, 2), this);
    ComboBox5 = Box(Numbers(0, 24, 2), this);
    ComboBox6 = Box(Numbers(0, 59, 2), this);
    ComboBox7 = Box(Numbers(0, 59, 2), this);
    Label6 = new QLabel(this);
    ComboBox1 = Box(OffsetHourItems(), this);
    ComboBox8 = Box(Numbers(0, 59, 2), this);
    ComboBox9 = Box(Numbers(0, 59, 2), this);
    ComboBox10 = Box(OffsetHourItems(), this);
    ComboBox11 = Box(Numbers(0, 59, 2), this);
    ComboBox12 = Box(Numbers(0, 59, 2), this);
    ComboBox14 = Box(DayCodeItems(), this);
    ComboBox13 = Box(MonthItems, this);
    ComboBox15 = Box(Numbers(0, 24, 2), this);
    ComboBox16 = Box(Numbers(0, 59, 2), this);
    ComboBox17 = Box(Numbers(0, 59, 2), this);
    ComboBox19 = Box(DayCodeItems(), this);
    ComboBox18 = Box(MonthItems, this);
    ComboBox20 = Box(Numbers(0, 24, 2), this);
    ComboBox21 = Box(Numbers(0, 59, 2), this);
    ComboBox22 = Box(Numbers(0, 59, 2), this);
    // The column headings of the time settings window.
    const QStringList headings = {Text(2), Text(3), Text(4), Text(5), Text(6)};
    for (int i = 0; i < 5; ++i)
        Labels[i] = new QLabel(headings[i], this);
    ListBox1 = new QListWidget(this);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A caption line with fewer than five parts leaves the last buttons blank, because value()
    // returns an empty string past the end of the list.
    const QStringList captions = SplitText(QStringLiteral("@"), Text(ButtonCaptionsLine));
    Button1 = new QPushButton(captions.value(0), this);
    Button2 = new QPushButton(captions.value(1), this);
    Button3 = new QPushButton(captions.value(2), this);
    Button4 = new QPushButton(captions.value(3), this);
    Button5 = new QPushButton(captions.value(4), this);
    Button6 = new QPushButton(CloseCaption, this);

    // The stretch at the end keeps the boxes of a row together at the left. The row has no parent
    // until addLayout hands it to the grid.
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets)
            line->addWidget(widget);
        line->addStretch();
        return line;
    };
    auto* grid = new QGridLayout;
    grid->addWidget(Labels[0], 0, 0);
    grid->addLayout(row({ComboBox4, ComboBox3, ComboBox2, ComboBox5, ComboBox6, ComboBox7, Label6}), 0, 1);
    grid->addWidget(Labels[1], 1, 0);
    grid->addLayout(row({ComboBox1, ComboBox8, ComboBox9}), 1, 1);
    grid->addWidget(Labels[2], 2, 0);
    grid->addLayout(row({ComboBox10, ComboBox11, ComboBox12}), 2, 1);
    grid->addWidget(Labels[3], 3, 0);
    grid->addLayout(row({ComboBox14, ComboBox13, ComboBox15, ComboBox16, ComboBox17}), 3, 1);
    grid->addWidget(Labels[4], 4, 0);
    grid->addLayout(row({ComboBox19, ComboBox18, ComboBox20, ComboBox21, ComboBox22}), 4, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(grid);
    top->addWidget(ListBox1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The window takes its size from the layout and can't be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The list is measured in the window's font, so the scaled font must be set before this. The
    // height limit of six boxes makes a long list scroll instead of stretching the window.
    ListBox1->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW-Wwwwwwwwwwwww")) + 30);
    ListBox1->setMaximumHeight(ComboBox1->sizeHint().height() * 6);

    // The clock boxes are connected too, although they leave the weekday alone: whether the base
    // line may be replaced depends on all six standing at their first item.
    for (QComboBox* box : {ComboBox4, ComboBox3, ComboBox2, ComboBox5, ComboBox6, ComboBox7})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ComboBox4Change(); });
    for (QComboBox* box : {ComboBox10, ComboBox11, ComboBox12})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { ComboBox10Change(); });
    connect(Button1, &QPushButton::clicked, this, &TForm12::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm12::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm12::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm12::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm12::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &QDialog::close);
    // The time settings window disabled its time-region box while the
    // editor is open.
    connect(this, &QDialog::finished, this, [this] {
        // QDialog reports finished for the Close button, the title bar and the close() in Finish
        // alike, so the box is freed on each way out. With a parent of another class the cast
        // gives null and nothing is done.
        if (auto* owner = qobject_cast<TForm5*>(parentWidget()))
            owner->ComboBox1->setEnabled(true);
    });
}

TForm12::~TForm12()
{
    // Only the editor the global names clears it; destroying another instance leaves the pointer
    // alone.
    if (Form12 == this)
        Form12 = nullptr;
}

QString TForm12::Text(int line) const { return SectionText(Texts, line); }

// Filling the list anew drops the earlier selection. When CurrentTimeRegion isn't among the names
// nothing is selected, and the buttons then ask for a selection.
void TForm12::SetTimeRegionList()
{
    ListBox1->clear();
    ListBox1->addItems(TimeRegionNames());
    for (int i = 0; i < ListBox1->count(); ++i) {
        if (ListBox1->item(i)->text() == CurrentTimeRegion) {
            ListBox1->item(i)->setSelected(true);
            // Moves the keyboard position to the row without touching the selection made just
            // before.
            ListBox1->setCurrentRow(i, QItemSelectionModel::Current);
        }
    }
}

// EditedRuleLine must be set first. The handlers run in between, while the boxes still show a
// mixture of the old and the new line, so only the two calls at the end leave a state that counts.
void TForm12::SetData()
{
    const RuleLineParts parts = ParseRuleLine(EditedRuleLine);
    // A value beyond the box goes to its nearest end, a minute of 75 to item 59. An index out of
    // range would leave the box without a choice, and GetNewStr would then read -1 from it.
    const auto set = [](QComboBox* box, int index) { box->setCurrentIndex(qBound(0, index, box->count() - 1)); };
    set(ComboBox4, parts.Year - 1);
    set(ComboBox3, parts.Month - 1);
    set(ComboBox2, parts.Day - 1);
    set(ComboBox5, parts.Hour);
    set(ComboBox6, parts.Minute);
    set(ComboBox7, parts.Second);
    set(ComboBox1, OffsetHourItem(parts.StandardNegative, parts.StandardHours));
    set(ComboBox8, parts.StandardMinutes);
    set(ComboBox9, parts.StandardSeconds);
    set(ComboBox10, OffsetHourItem(parts.SavingNegative, parts.SavingHours));
    set(ComboBox11, parts.SavingMinutes);
    set(ComboBox12, parts.SavingSeconds);
    set(ComboBox14, parts.StartDayItem);
    set(ComboBox13, parts.StartMonth - 1);
    set(ComboBox15, parts.StartHour);
    set(ComboBox16, parts.StartMinute);
    set(ComboBox17, parts.StartSecond);
    set(ComboBox19, parts.EndDayItem);
    set(ComboBox18, parts.EndMonth - 1);
    set(ComboBox20, parts.EndHour);
    set(ComboBox21, parts.EndMinute);
    set(ComboBox22, parts.EndSecond);
    Button3->setEnabled(!IsBaseRuleLine(EditedRuleLine));
    // Called even if the boxes reported changes: a box set to the item it already shows sends no
    // signal, yet the new line may differ from the last in being the base line or not.
    ComboBox4Change();
    ComboBox10Change();
}

// The reverse of SetData, so a part added to one must be added to the other. Years, months and
// days add 1 to the index; clock parts and day codes are the index itself.
QString TForm12::GetNewStr() const
{
    RuleLineParts parts;
    parts.Year = ComboBox4->currentIndex() + 1;
    parts.Month = ComboBox3->currentIndex() + 1;
    parts.Day = ComboBox2->currentIndex() + 1;
    parts.Hour = ComboBox5->currentIndex();
    parts.Minute = ComboBox6->currentIndex();
    parts.Second = ComboBox7->currentIndex();
    parts.StandardNegative = IsNegativeItem(ComboBox1->currentIndex());
    parts.StandardHours = HoursOfItem(ComboBox1->currentIndex());
    parts.StandardMinutes = ComboBox8->currentIndex();
    parts.StandardSeconds = ComboBox9->currentIndex();
    // For an amount of one hour the box stands at item 25, which gives not negative and 25 - 24 =
    // 1.
    parts.SavingNegative = IsNegativeItem(ComboBox10->currentIndex());
    parts.SavingHours = HoursOfItem(ComboBox10->currentIndex());
    parts.SavingMinutes = ComboBox11->currentIndex();
    parts.SavingSeconds = ComboBox12->currentIndex();
    parts.StartDayItem = ComboBox14->currentIndex();
    parts.StartMonth = ComboBox13->currentIndex() + 1;
    parts.StartHour = ComboBox15->currentIndex();
    parts.StartMinute = ComboBox16->currentIndex();
    parts.StartSecond = ComboBox17->currentIndex();
    parts.EndDayItem = ComboBox19->currentIndex();
    parts.EndMonth = ComboBox18->currentIndex() + 1;
    parts.EndHour = ComboBox20->currentIndex();
    parts.EndMinute = ComboBox21->currentIndex();
    parts.EndSecond = ComboBox22->currentIndex();
    // The start and end boxes are read even while disabled; with an amount of zero BuildRuleLine
    // leaves them out of the line.
    return BuildRuleLine(parts);
}

// Builds the line and parses it again, so the date tested is the one that would be written.
bool TForm12::DateShownExists() const
{
    return IsCalendarDate(ParseRuleLine(GetNewStr()));
}

void TForm12::ComboBox4Change()
{
    const int year = ComboBox4->currentIndex() + 1;
    const int month = ComboBox3->currentIndex() + 1;
    const int day = ComboBox2->currentIndex() + 1;
    const int days = DaysInMonth(month, year);
    // The day is cut to the month's last because QDate has no weekday for a date that doesn't
    // exist. 31 February 2023 shows the weekday of the 28th, Tuesday, and the red colour below
    // tells that the day is wrong.
    const QDate date(year, month, qMin(day, days));
    Label6->setText(WeekdayNames.value(date.dayOfWeek()));
    Label6->setStyleSheet(day > days ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,128,128)"));
    const bool dateAtBase = ComboBox4->currentIndex() == 0 && ComboBox3->currentIndex() == 0 &&
                            ComboBox2->currentIndex() == 0 && ComboBox5->currentIndex() == 0 &&
                            ComboBox6->currentIndex() == 0 && ComboBox7->currentIndex() == 0;
    // The base line may only be replaced by a line with the same start, so Edit is off while its
    // date is moved. Other lines have no such limit here; Button1Click tests whether their date
    // exists.
    Button1->setEnabled(!IsBaseRuleLine(EditedRuleLine) || dateAtBase);
}

// An amount other than "+00", 00, 00 counts as daylight saving, a negative one too. Boxes that are
// disabled keep their items, so an amount set to zero and back brings the same start and end
// again.
void TForm12::ComboBox10Change()
{
    const bool saving = ComboBox10->currentIndex() != OffsetHourItem(false, 0) || ComboBox11->currentIndex() != 0 ||
                        ComboBox12->currentIndex() != 0;
    for (QComboBox* box : {ComboBox13, ComboBox14, ComboBox15, ComboBox16, ComboBox17, ComboBox18, ComboBox19,
                           ComboBox20, ComboBox21, ComboBox22})
        box->setEnabled(saving);
}

QStringList TForm12::SelectedTimeRegions() const
{
    QStringList names;
    // Goes through the rows because selectedItems() promises no order.
    for (int i = 0; i < ListBox1->count(); ++i) {
        if (ListBox1->item(i)->isSelected())
            names << ListBox1->item(i)->text();
    }
    return names;
}

// Not a plain test: it shows the message itself when nothing is selected, so callers just return.
bool TForm12::HasSelection()
{
    if (!SelectedTimeRegions().isEmpty())
        return true;
    ShowMsg(Text(NoSelectionLine));
    return false;
}

// Each list gets its own headline, and an empty one is left out. If there is nothing to tell, the
// editor closes without a message.
void TForm12::Finish(const QStringList& missing, const QStringList& notWritten, const QString& done)
{
    if (RulesChanged)
        RulesChanged();
    QStringList parts;
    if (!done.isEmpty())
        parts << done;
    if (!missing.isEmpty())
        parts << Listed(MsgRuleFilesMissing, missing);
    if (!notWritten.isEmpty())
        parts << Listed(MsgRuleFilesNotWritten, notWritten);
    // Closing comes before the message, as the editor stays on top of other windows.
    close();
    if (!parts.isEmpty())
        ShowMsg(parts.join(QStringLiteral("\r\n\r\n")));
}

void TForm12::Button1Click()
{
    if (!HasSelection())
        return;
    const bool dateAtBase = ComboBox4->currentIndex() == 0 && ComboBox3->currentIndex() == 0 &&
                            ComboBox2->currentIndex() == 0 && ComboBox5->currentIndex() == 0 &&
                            ComboBox6->currentIndex() == 0 && ComboBox7->currentIndex() == 0;
    // The button is normally disabled in this state; the test here puts the date back to
    // 0001-01-01 00:00:00 and leaves the files alone.
    if (IsBaseRuleLine(EditedRuleLine) && !dateAtBase) {
        ShowMsg(Text(BaseDateLine));
        for (QComboBox* box : {ComboBox4, ComboBox3, ComboBox2, ComboBox5, ComboBox6, ComboBox7})
            box->setCurrentIndex(0);
        ComboBox4Change();
        return;
    }
    if (!DateShownExists())
        return ShowMsg(MsgNoSuchDate);
    // The lambda limits the life of the wait cursor to the file work, so it is gone before Finish
    // shows a message. The other handlers do the same.
    const RuleFilesResult result = [this] {
        WaitCursor wait;
        return ChangeRuleFiles(SelectedTimeRegions(), RuleFileChange::Replace, EditedRuleLine, GetNewStr());
    }();
    Finish(result.Missing, result.NotWritten, {});
}

// The opened line isn't passed on and stays in the files, so a new line may be built from the base
// line as well.
void TForm12::Button2Click()
{
    if (!HasSelection())
        return;
    if (!DateShownExists())
        return ShowMsg(MsgNoSuchDate);
    const RuleFilesResult result = [this] {
        WaitCursor wait;
        return ChangeRuleFiles(SelectedTimeRegions(), RuleFileChange::Add, {}, GetNewStr());
    }();
    Finish(result.Missing, result.NotWritten, {});
}

// What goes is the line as it was opened, whatever the boxes show by now. That is why the date in
// them isn't tested.
void TForm12::Button3Click()
{
    if (IsBaseRuleLine(EditedRuleLine))
        return ShowMsg(MsgBaseLineKept);
    if (!HasSelection())
        return;
    if (!AskYesNo(windowTitle(), AskDeleteRuleLine))
        return;
    const RuleFilesResult result = [this] {
        WaitCursor wait;
        return ChangeRuleFiles(SelectedTimeRegions(), RuleFileChange::Delete, EditedRuleLine, {});
    }();
    Finish(result.Missing, result.NotWritten, {});
}

void TForm12::Button4Click()
{
    if (!HasSelection())
        return;
    if (AskYesNo(windowTitle(), Text(AskDefaultLine)))
        CopyTR(TRDataBackupFolder());
}

void TForm12::Button5Click()
{
    if (!HasSelection())
        return;
    if (!AskYesNo(windowTitle(), Text(AskImportRuleLine)))
        return;
    const QString folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
    // An empty folder means that the choice was cancelled; the files and the editor stay as they
    // are.
    if (!folder.isEmpty())
        CopyTR(folder);
}

void TForm12::CopyTR(const QString& folder)
{
    const RuleFilesResult result = [this, &folder] {
        WaitCursor wait;
        return CopyRuleFiles(SelectedTimeRegions(), folder);
    }();
    QString done = MsgSaved;
    if (!result.Missing.isEmpty())
        done += QStringLiteral("\r\n\r\n") + Listed(Text(NotFoundLine), result.Missing);
    // The regions without a source file are already listed in the text passed as done, under a
    // headline of their own. Passing them as missing too would list them twice.
    Finish({}, result.NotWritten, done);
}
