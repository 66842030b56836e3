/*
 * Builds a modal dialog that edits the preference flags, critical degrees and fixed star marks of
 * the horary settings file. OpenHoraryPreferences creates the one window, computes its stars for
 * the given time and loads the working file into it. The edited state lives in the check boxes, in
 * CriticalDegrees and in Stars; the two list widgets are views that are refilled from those with
 * their signals blocked, after which the dependent captions and buttons are updated by a direct
 * call. Saving writes the three parts, reloads LoadedHorarySettings and then tells the rest of the
 * program.
 */
#include "horary/Unit21HoraryPreferences.h"

#include "calculation/HorarySettings.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/utils/Headings.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "horary/CriticalDegreeEditor.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/MainWindowLinks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TForm21* Form21 = nullptr;

namespace {

constexpr int SectionLineCount = 53;
// Lines of the language section, counted from 0.
constexpr int FirstGroupCaptionLine = 1;
constexpr int AspectOrbsLine = 8;
constexpr int AddNewLine = 9;
constexpr int EditLine = 10;
constexpr int DeleteLine = 11;
constexpr int ClearLine = 12;
constexpr int SortHintByNameLine = 13;
constexpr int SortHintByLongitudeLine = 14;
constexpr int FirstPreferenceCaptionLine = 15;
constexpr int ImportedMessageLine = 52;

// Groups 6 and 7 get their layouts from functions of their own, so PreferenceGroups has to end
// before them: a widget takes a single layout.
constexpr int CriticalDegreeGroup = 6;
constexpr int StarGroup = 7;
constexpr int FixedStarsCaptionItem = 8; // of MainList118
constexpr int MaleficColumns = 5;

const QColor SelectedStarColour(0, 0, 187);
const QString MonospaceFace = QStringLiteral("DejaVu Sans Mono");

QStringList ReadSectionTexts()
{
    QStringList texts;
    OpenLanguageSection(QStringLiteral("HoraryPreferences"));
    for (int line = 0; line < SectionLineCount; ++line)
        texts << NextLanguageLine();
    return texts;
}

// Items run from 00 to count - 1, so an item's index is the number it shows; ListBox1Click and
// ComboBoxCode use the index as the value.
QStringList NumberItems(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << IntToStrZero(i, 2);
    return items;
}

// A list of fixed columns in the window's font size, bold at the largest scales.
QListWidget* CreateListBox(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The list texts are padded into columns, which line up in a fixed-width face. The size is
    // taken from the parent, so the window font must be set before the lists are created.
    QFont mono(MonospaceFace, parent->font().pointSize());
    mono.setBold(ScaleIndex > 3);
    list->setFont(mono);
    return list;
}

// U+202F is a narrow no-break space: the star title takes less room and does not wrap at it.
QString WithNarrowSpaces(QString text) { return text.replace(QLatin1Char(' '), QChar(0x202F)); }

} // namespace

TForm21::TForm21(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    Texts_ = ReadSectionTexts();
    setWindowTitle(Texts_.value(0));
    // Groups and their labels come first, because the functions called below put their controls
    // and layouts into them.
    for (int g = 0; g < static_cast<int>(Groups.size()); ++g) {
        Groups[g] = new QGroupBox(this);
        Groups[g]->setObjectName(QStringLiteral("GroupBox%1").arg(g + 1));
        GroupLabels[g] = new QLabel(Groups[g]);
        ShowGroupCaption(g);
    }
    CreatePreferenceBoxes();
    CreateCriticalDegreeEditor();
    CreateStarListBox();
    CreateButtons();
    LayOut();
    ChooseFolder = FolderDialogOf(this);
    // This first list, for 0 centuries, gives the star box its rows and width.
    // OpenHoraryPreferences replaces it with one for its own time.
    CreateStarList(0);
    InputListBoxItems();
}

// Also brings back the star group's normal title and colour after ListBox2Click has put a star's
// position there.
void TForm21::ShowGroupCaption(int group)
{
    const QString caption =
        group == StarGroup ? MainList118.value(FixedStarsCaptionItem) : Texts_.value(FirstGroupCaptionLine + group);
    GroupLabels[group]->setText(QLatin1Char(' ') + caption + QLatin1Char(' '));
    SetLabelColour(GroupLabels[group], HeadingColour());
}

void TForm21::CreatePreferenceBoxes()
{
    for (int g = 0; g < static_cast<int>(PreferenceGroups.size()); ++g) {
        auto* layout = new QGridLayout(Groups[g]);
        layout->setVerticalSpacing(RoundToInt(2 * ScaleFactor));
        layout->addWidget(GroupLabels[g], 0, 0, 1, g == MaleficGroup ? MaleficColumns : 1);
        for (int box = PreferenceGroups[g].FirstBox; box <= PreferenceGroups[g].LastBox; ++box) {
            // A negative caption index marks a box without a text line of its own; it is named
            // after the point it stands for.
            const int caption = PreferenceCaptionIndex(box);
            const QString text = caption >= 0 ? Texts_.value(FirstPreferenceCaptionLine + caption)
                                              : PointNames.value(MaleficPointOf(box));
            auto* check = new QCheckBox(text, Groups[g]);
            check->setObjectName(QStringLiteral("Ch%1").arg(box));
            Boxes[box] = check;
            const int offset = box - PreferenceGroups[g].FirstBox;
            if (g == MaleficGroup) {
                // Five boxes to a row below the label: offset 7 goes to row 1 + 7 / 5 = 2, column
                // 7 % 5 = 2. These boxes are not connected to CheckBoxOnClick, so a click on one
                // changes no other.
                layout->addWidget(check, 1 + offset / MaleficColumns, offset % MaleficColumns);
            } else {
                layout->addWidget(check, 1 + offset, 0);
                // clicked is sent for the user's action but not for setChecked(), so
                // CheckBoxOnClick can set the boxes without calling itself, and loading a file
                // does not run the link rules.
                connect(check, &QCheckBox::clicked, this, [this, box] { CheckBoxOnClick(box); });
            }
        }
        // rowCount() is the first unused row; giving it the stretch keeps the boxes together at
        // the top of a taller group.
        layout->setRowStretch(layout->rowCount(), 1);
    }
}

void TForm21::CreateCriticalDegreeEditor()
{
    QGroupBox* group = Groups[CriticalDegreeGroup];
    ListBox1 = CreateListBox(QStringLiteral("ListBox1"), group);
    ComboBox1 = new QComboBox(group);
    // Index 0 of the list is left out, so combo index 0 is sign 1. Filling an empty combo box
    // selects its first item and sends currentIndexChanged, so the items go in before the
    // connections: ComboBox1Change uses buttons that do not exist yet.
    ComboBox1->addItems(MainList93.mid(1, 12));
    ComboBox2 = new QComboBox(group);
    ComboBox2->addItems(NumberItems(30));
    ComboBox3 = new QComboBox(group);
    ComboBox3->addItems(NumberItems(60));
    ComboBox4 = new QComboBox(group);
    ComboBox4->addItems(NumberItems(60));
    const std::array<QComboBox*, 4> combos = {ComboBox1, ComboBox2, ComboBox3, ComboBox4};
    for (int i = 0; i < 4; ++i) {
        combos[i]->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        combos[i]->setMaxVisibleItems(12);
        connect(combos[i], &QComboBox::currentIndexChanged, this, &TForm21::ComboBox1Change);
    }
    Button9 = new QPushButton(Texts_.value(AddNewLine), group);
    Button10 = new QPushButton(Texts_.value(EditLine), group);
    Button11 = new QPushButton(Texts_.value(DeleteLine), group);
    Button12 = new QPushButton(Texts_.value(ClearLine), group);
    const std::array<QPushButton*, 4> buttons = {Button9, Button10, Button11, Button12};
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setObjectName(QStringLiteral("Button%1").arg(i + 9));
        buttons[i]->setAutoDefault(false);
    }
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TForm21::ListBox1Click);
    connect(Button9, &QPushButton::clicked, this, &TForm21::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm21::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TForm21::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TForm21::Button12Click);
    // The filter lets Delete in this list act like the delete button; see eventFilter.
    ListBox1->installEventFilter(this);

    auto* layout = new QGridLayout(group);
    layout->addWidget(GroupLabels[CriticalDegreeGroup], 0, 0, 1, 4);
    layout->addWidget(ListBox1, 1, 0, 1, 4);
    layout->addWidget(ComboBox1, 2, 0);
    layout->addWidget(ComboBox2, 2, 1);
    layout->addWidget(ComboBox3, 2, 2);
    layout->addWidget(ComboBox4, 2, 3);
    layout->addWidget(Button9, 3, 0);
    layout->addWidget(Button10, 3, 1);
    layout->addWidget(Button11, 3, 2);
    layout->addWidget(Button12, 3, 3);
    layout->setRowStretch(1, 1);
}

void TForm21::CreateStarListBox()
{
    QGroupBox* group = Groups[StarGroup];
    ListBox2 = CreateListBox(QStringLiteral("ListBox2"), group);
    ListBox2->installEventFilter(this);
    Button13 = new QToolButton(group);
    Button13->setText(QString(QChar(0x2261)));
    Button13->setObjectName(QStringLiteral("Button13"));
    connect(ListBox2, &QListWidget::currentRowChanged, this, &TForm21::ListBox2Click);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TForm21::ListBox2DblClick);
    connect(Button13, &QToolButton::clicked, this, &TForm21::Button13Click);

    auto* title = new QHBoxLayout;
    title->addWidget(GroupLabels[StarGroup], 1);
    title->addWidget(Button13);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(title);
    layout->addWidget(ListBox2, 1);
}

void TForm21::CreateButtons()
{
    const QStringList captions = {ApplyCaption,   BackupCaption,
                                  InitialCaption, ExternalCaption,
                                  DefaultCaption, Texts_.value(AspectOrbsLine),
                                  HelpCaption,    CloseCaption};
    // The position ties caption, object name and slot together: Buttons[5] is "Button6". Other
    // code refers to these positions, such as Buttons[0] in closeEvent and Buttons[5] in
    // OpenHoraryPreferences.
    for (int i = 0; i < static_cast<int>(Buttons.size()); ++i) {
        Buttons[i] = new QPushButton(captions.value(i), this);
        Buttons[i]->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        Buttons[i]->setAutoDefault(false);
    }
    connect(Buttons[0], &QPushButton::clicked, this, &TForm21::Button1Click);
    connect(Buttons[1], &QPushButton::clicked, this, &TForm21::Button2Click);
    connect(Buttons[2], &QPushButton::clicked, this, &TForm21::Button3Click);
    connect(Buttons[3], &QPushButton::clicked, this, &TForm21::Button4Click);
    connect(Buttons[4], &QPushButton::clicked, this, &TForm21::Button5Click);
    connect(Buttons[5], &QPushButton::clicked, this, &TForm21::Button6Click);
    connect(Buttons[6], &QPushButton::clicked, this, &TForm21::Button7Click);
    connect(Buttons[7], &QPushButton::clicked, this, &QDialog::close);
}

void TForm21::LayOut()
{
    const int gap = ScaleIndex + 6;
    auto* left = new QVBoxLayout;
    left->setSpacing(gap);
    left->addWidget(Groups[0]);
    left->addWidget(Groups[1]);
    left->addWidget(Groups[MaleficGroup]);
    left->addStretch(1);
    auto* lightAndFrustration = new QHBoxLayout;
    lightAndFrustration->setSpacing(gap);
    lightAndFrustration->addWidget(Groups[2]);
    lightAndFrustration->addWidget(Groups[3]);
    auto* degreesAndStars = new QHBoxLayout;
    degreesAndStars->setSpacing(gap);
    degreesAndStars->addWidget(Groups[CriticalDegreeGroup], 1);
    degreesAndStars->addWidget(Groups[StarGroup], 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(gap);
    right->addLayout(lightAndFrustration);
    right->addWidget(Groups[5]);
    right->addLayout(degreesAndStars, 1);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(gap);
    buttons->addStretch(1);
    for (QPushButton* button : Buttons)
        buttons->addWidget(button);
    auto* layout = new QHBoxLayout(ScrollingContent(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(gap);
    layout->addLayout(left);
    layout->addLayout(right);
    layout->addLayout(buttons);
    // The lists show a useful number of lines whatever the scale.
    const int lines = 10;
    // Two pixels are added per line: with a font height of 16 the lists get at least 10 * 18 = 180
    // pixels.
    const int lineHeight = QFontMetrics(ListBox2->font()).height() + 2;
    ListBox1->setMinimumHeight(lines * lineHeight);
    ListBox2->setMinimumHeight(lines * lineHeight);
}

void TForm21::CreateStarList(double julianCenturies)
{
    // The marks are taken from the old list before it is replaced and then put on the new one, so
    // a change of time keeps the user's choice. The name width must be known before the rows are
    // measured and filled.
    const QString marks = StarMarksOf(Stars);
    Stars = ::CreateStarList(julianCenturies);
    ApplyStarMarks(Stars, marks);
    StarNameWidth_ = StarNameWidth(Stars);
    FitStarListWidth();
    SetStarOrder();
}

void TForm21::FitStarListWidth()
{
    const QFontMetrics metrics(ListBox2->font());
    int widest = 0;
    for (const HoraryStarEntry& star : Stars)
        widest = std::max(widest, metrics.horizontalAdvance(StarItemText(star, StarNameWidth_)));
    // Frame on both sides, the scroll bar and two average characters are added to the widest row,
    // so that a vertical scroll bar does not cover the text.
    const int frame = 2 * ListBox2->frameWidth() + ListBox2->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ListBox2->setMinimumWidth(widest + frame + metrics.averageCharWidth() * 2);
}

void TForm21::InputSettings(const QString& path) { InputSettings(ReadHorarySettings(path)); }

void TForm21::InputSettings(const HorarySettings& settings)
{
    // CharAt1 counts from 1, so box 0 reads the first character. A character other than "1" leaves
    // the box unticked.
    for (int box = 0; box < PreferenceBoxCount; ++box)
        Boxes[box]->setChecked(CharAt1(settings.HoraryPreferenceFlags, box + 1) == QLatin1Char('1'));
    ApplyStarMarks(Stars, settings.StarMarkFlags);
    CriticalDegrees = settings.CriticalDegreeList;
    SetStarOrder();
    InputListBoxItems();
    ListBox2->setCurrentRow(-1);
    // The refill ran with signals blocked, and setting row -1 on a list that has no current row
    // sends nothing, so the title is reset by a direct call.
    ListBox2Click();
}

// One character per box in box order: ticked, unticked, ticked gives "101". InputSettings reads
// the flags in the same order.
QString TForm21::PreferenceFlagsOfBoxes() const
{
    QString flags;
    for (const QCheckBox* box : Boxes)
        flags += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

QString TForm21::WorkingFilePath() const { return SettingsFolder + HoraryFileName; }

QStringList TForm21::CreatePreferenceList() const
{
    return PreferenceHalfLines(WorkingFilePath(), PreferenceFlagsOfBoxes(), StarMarksOf(Stars), CriticalDegrees);
}

bool TForm21::HasUnsavedChanges() const
{
    // A working file that cannot be read holds nothing of what the window shows.
    if (!IsValidHorarySettings(WorkingFilePath()))
        return true;
    const HorarySettings saved = ReadHorarySettings(WorkingFilePath());
    // The saved marks are applied to a copy of the current stars, so both sides of the comparison
    // are written by StarMarksOf for the same list. Critical degrees are compared in order, so the
    // same degrees in another order count as a change.
    HoraryStarList savedStars = Stars;
    ApplyStarMarks(savedStars, saved.StarMarkFlags);
    return PreferenceFlagsOfBoxes() != saved.HoraryPreferenceFlags.left(HoraryFlagCount) ||
           StarMarksOf(Stars) != StarMarksOf(savedStars) || CriticalDegrees != saved.CriticalDegreeList;
}

void TForm21::SetStarOrder()
{
    // StarOrder_ maps a list row to an index in Stars. With the order 2, 0, 1 the first row shows
    // Stars[2]; Stars itself is not rearranged, so marks stay with their stars when the sorting
    // changes.
    StarOrder_ = StarDisplayOrder(Stars, StarListByName);
    Button13->setToolTip(Texts_.value(StarListByName ? SortHintByNameLine : SortHintByLongitudeLine));
    FillStarItems();
}

void TForm21::FillStarItems()
{
    // Without the blocker, clearing the list could run ListBox2Click in the middle of the refill.
    // Callers have to refresh the title afterwards.
    const QSignalBlocker blocker(ListBox2);
    ListBox2->clear();
    for (const int index : StarOrder_)
        ListBox2->addItem(StarItemText(Stars[index], StarNameWidth_));
}

void TForm21::ListBox2Click()
{
    const int row = ListBox2->currentRow();
    // No selection, or a row outside the order list, shows the group's plain caption instead of a
    // star.
    if (row < 0 || row >= static_cast<int>(StarOrder_.size())) {
        ShowGroupCaption(StarGroup);
        return;
    }
    const HoraryStarEntry& star = Stars[StarOrder_[row]];
    const QString position = FormatSignPosition(FormatLongitude({}, star.Longitude));
    GroupLabels[StarGroup]->setText(WithNarrowSpaces(QLatin1Char(' ') + position + QStringLiteral(" · ") +
                                                     star.Name + QLatin1Char(' ')));
    SetLabelColour(GroupLabels[StarGroup], SelectedStarColour);
}

void TForm21::ListBox2DblClick()
{
    const int row = ListBox2->currentRow();
    if (row < 0 || row >= static_cast<int>(StarOrder_.size()))
        return;
    HoraryStarEntry& star = Stars[StarOrder_[row]];
    // The mark is changed in Stars through the row mapping, and just this row's text is rewritten,
    // so selection and scroll position stay. Enter reaches this method too, through eventFilter.
    star.Marked = !star.Marked;
    ListBox2->item(row)->setText(StarItemText(star, StarNameWidth_));
}

void TForm21::Button13Click()
{
    StarListByName = !StarListByName;
    SetStarOrder();
    if (isVisible())
        ListBox2->setFocus();
    // The refill dropped the selection, so the first star is chosen, or none in an empty list. The
    // direct call below covers the case where the row does not change and no signal comes.
    ListBox2->setCurrentRow(ListBox2->count() > 0 ? 0 : -1);
    ListBox2Click();
}

void TForm21::CheckBoxOnClick(int box)
{
    // The flags already contain the click. LinkedPreferenceFlags returns the whole string after
    // the rules for this box, and it must hold a character for each box, since it is indexed
    // without a check.
    const QString flags = LinkedPreferenceFlags(PreferenceFlagsOfBoxes(), box);
    for (int i = 0; i < PreferenceBoxCount; ++i)
        Boxes[i]->setChecked(flags[i] == QLatin1Char('1'));
}

void TForm21::InputListBoxItems()
{
    // The blocker lasts to the end of the method, so the combos and buttons are updated once, by
    // the direct call in the last line.
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    for (const QString& code : CriticalDegrees)
        ListBox1->addItem(CriticalDegreeText(code));
    ListBox1->setCurrentRow(-1);
    ListBox1Click();
}

void TForm21::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    const std::optional<CriticalDegreeParts> parts = CriticalDegreePartsOf(CriticalDegrees.value(row));
    // Signs count from 1 and the combo from 0, the other three parts are equal to their index:
    // sign 4, degree 15 becomes indexes 3 and 15. Without parts the four combos are emptied with
    // -1.
    const std::array<std::pair<QComboBox*, int>, 4> values = {
        {{ComboBox1, parts ? parts->Sign - 1 : -1},
         {ComboBox2, parts ? parts->Degree : -1},
         {ComboBox3, parts ? parts->Minute : -1},
         {ComboBox4, parts ? parts->Second : -1}}};
    for (const auto& [combo, index] : values) {
        // Four separate signals would run ComboBox1Change on a half-changed position; it is called
        // once after the loop instead.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    }
    ComboBox1Change();
}

void TForm21::ComboBox1Change()
{
    // Adding needs a complete position, editing a complete position and a selected row, deleting a
    // selected row, and clearing a list that is not empty.
    const bool chosen = !ComboBoxCode().isEmpty();
    const bool selected = ListBox1->currentRow() >= 0;
    Button9->setEnabled(chosen);
    Button10->setEnabled(chosen && selected);
    Button11->setEnabled(selected);
    Button12->setEnabled(!CriticalDegrees.isEmpty());
}

QString TForm21::ComboBoxCode() const
{
    // One combo without a choice makes the whole code empty, which callers take as "no position".
    // Otherwise indexes 3, 15, 30 and 0 stand for sign 4, degree 15, minute 30, second 0.
    for (const QComboBox* combo : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        if (combo->currentIndex() < 0)
            return QString();
    return CriticalDegreeCodeOf(ComboBox1->currentIndex() + 1, ComboBox2->currentIndex(), ComboBox3->currentIndex(),
                                ComboBox4->currentIndex());
}

void TForm21::SelectCriticalDegree(int index)
{
    InputListBoxItems();
    if (isVisible())
        ListBox1->setFocus();
    // Set after the focus, because an item view without a current item may pick one when it gains
    // focus. An index past the end, such as 0 after the last degree was deleted, selects nothing.
    ListBox1->setCurrentRow(index < ListBox1->count() ? index : -1);
}

void TForm21::Button9Click()
{
    const QString code = ComboBoxCode();
    if (!code.isEmpty())
        SelectCriticalDegree(AddCriticalDegree(CriticalDegrees, code));
}

void TForm21::Button10Click()
{
    const QString code = ComboBoxCode();
    if (code.isEmpty())
        return;
    // The replacement may yield no index; list and selection are then not refreshed. Otherwise the
    // returned index is selected, as the entry need not stay in its old row.
    const std::optional<int> index = ReplaceCriticalDegree(CriticalDegrees, ListBox1->currentRow(), code);
    if (index)
        SelectCriticalDegree(*index);
}

void TForm21::Button11Click()
{
    const int row = ListBox1->currentRow();
    // The row is tested here although the button is disabled without a selection, because the
    // Delete key calls this method directly. The test precedes the question, so nothing is asked
    // when there is nothing to delete.
    if (row < 0 || row >= CriticalDegrees.size() || !AskYesNo(ProgramTitle, AskDeleteSelected))
        return;
    CriticalDegrees.removeAt(row);
    SelectCriticalDegree(0);
}

void TForm21::Button12Click()
{
    if (CriticalDegrees.isEmpty() || !AskYesNo(ProgramTitle, AskClear))
        return;
    CriticalDegrees.clear();
    InputListBoxItems();
}

bool TForm21::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == ListBox2 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ListBox2DblClick();
            // Returning true ends the handling of the key, so Enter does not travel on to the
            // dialog, which could press a default button.
            return true;
        }
        if (watched == ListBox1 && key == Qt::Key_Delete) {
            Button11Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm21::SaveToWorkingFile()
{
    // A damaged working file is first replaced by the factory copy, so that
    // the strength half written back is a sound one.
    LoadHorarySettings(SettingsFolder);
    WritePreferenceHalf(WorkingFilePath(), PreferenceFlagsOfBoxes(), StarMarksOf(Stars), CriticalDegrees);
    // The settings held in memory are read back from the file just written, so both agree before
    // Button1Click notifies others.
    LoadedHorarySettings = ReadHorarySettings(WorkingFilePath());
}

void TForm21::Button1Click()
{
    // Saving must come first: it renews LoadedHorarySettings, which the notified code and the
    // judgement may read.
    SaveToWorkingFile();
    NotifySettingsApplied();
    if (RebuildJudgement)
        RebuildJudgement();
}

void TForm21::Button2Click() { BackupSettingsFile(ChooseFolder, HoraryFileName, CreatePreferenceList()); }

void TForm21::Button3Click() { InputSettings(LoadHorarySettings(SettingsFolder)); }

void TForm21::Button4Click()
{
    const std::optional<QStringList> lines = ReadSettingsFileFromFolder(
        ChooseFolder, HoraryFileName, [](const QStringList& candidate) { return IsValidHorarySettings(candidate); });
    if (!lines)
        return;
    // The lines have passed the check given above, and the dereference without a test relies on
    // that check accepting nothing that HorarySettingsOf rejects.
    InputSettings(*HorarySettingsOf(*lines));
    ShowMsg(Texts_.value(ImportedMessageLine));
}

// Shows the factory copy in the window; the working file keeps its content until Apply or a save
// on closing.
void TForm21::Button5Click() { InputSettings(SettingsFolder + QStringLiteral("Default/") + HoraryFileName); }

void TForm21::Button6Click()
{
    if (PageLinks.openOrbSettings)
        PageLinks.openOrbSettings(QLatin1Char('H'));
}

void TForm21::Button7Click() { OpenHelpTopic(QStringLiteral("HoraryPreferences"), windowTitle()); }

void TForm21::reject() { close(); }

void TForm21::closeEvent(QCloseEvent* event)
{
    // What was discarded never reaches the judgement.
    if (HasUnsavedChanges()
        && !AskSaveBeforeClosing(
            event, [this] { Button1Click(); }, [this] { InputSettings(LoadHorarySettings(SettingsFolder)); }))
        return;
    Buttons[0]->setFocus();
    event->accept();
}

void TForm21::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The frame and the final layout are known only now.
    FitWindowToWorkArea(this, size());
}

void OpenHoraryPreferences(double julianCenturies, std::function<void()> rebuildJudgement)
{
    if (Form21 == nullptr) {
        Form21 = new TForm21(Form1);
        // The window is a child of Form1 and goes with it. Clearing the pointer then makes the
        // next call build a new window instead of using a deleted one.
        QObject::connect(Form21, &QObject::destroyed, [] { Form21 = nullptr; });
    }
    Form21->RebuildJudgement = std::move(rebuildJudgement);
    // Set before CreateStarList, which sorts by it. The stars in turn come before InputSettings,
    // which puts the saved marks on the current list.
    Form21->StarListByName = true;
    Form21->CreateStarList(julianCenturies);
    Form21->InputSettings(LoadHorarySettings(SettingsFolder));
    // Refreshed at each opening, since the window may be older than the link.
    Form21->Buttons[5]->setEnabled(static_cast<bool>(PageLinks.openOrbSettings));
    // Near the top left corner of the work area, clear of a panel along the
    // screen's top or left edge; kept inside it once shown.
    const QRect work = WorkAreaOf(Form21);
    Form21->move(work.left() + 5, work.top() + 25);
    FitToWorkArea(Form21);
    Form21->exec();
}
