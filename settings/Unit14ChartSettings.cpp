/*
 * Builds the chart settings window and keeps its controls in step with the text lines in
 * ChartSettingsLines. The constructor reads the captions, creates the kind list, lays out three
 * columns and then connects the controls. InputSettings carries the lines into the controls, and
 * the handlers set in ConnectControls carry each user edit back into the same lines, so the two
 * must agree on every position and offset. The kind list works on those shared lines too: it calls
 * back to refill the window or show help, and Apply is handed to it.
 */
#include "settings/Unit14ChartSettings.h"

#include "calculation/ChartSettings.h"
#include "calculation/ChartSettingsEdits.h"
#include "calculation/OrbEdits.h"
#include "calculation/SettingsFiles.h"
#include "drawing/GlyphTables.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit13OrbSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm14* Form14 = nullptr;

namespace {

// Lines of the section "ChartSettings", counted from 0.
enum ChartLine {
    PointsLine = 0,
    SymbolsLine = 1,
    SymbolItemsLine = 2,
    RulerHeadingLine = 3,
    // One line holds all the ruler names, separated by '@'; SymbolItemsLine is packed the same
    // way.
    RulerNamesLine = 6,
    ReceptionLine = 7,
    FirstFlagLine = 8,
    RulershipLine = 12,
    FirstModeLine = 13,
    FirstOptionLine = 16,
    HouseSystemLine = 19,
    PolarLine = 20,
    // This caption takes two lines, 21 and 22, which is why the chart menu starts at 23.
    CuspOrbLine = 21,
    FirstChartMenuLine = 23,
    FirstChartMessageLine = 32,
    ChartNotWrittenLine = 40,
    // The number of lines the constructor reads; a line added to the section must raise it and
    // shift every later index.
    ChartLineCount = 41
};
constexpr int PointBoxCount = 24;
// Items 0 to 40 in steps of 15', so the list ends at 10° 00'.
constexpr int CuspOrbItems = 41;
// The polar list offers three systems starting with this number, so its item 0 stands for system
// 7.
constexpr int FirstPolarSystem = 7;

// Gives -1 when the character is not a digit, so callers that subtract a base get a negative item.
int DigitAt(const QString& text, int position) { return CharAt1(text, position).digitValue(); }

void ShowChecked(QCheckBox* box, bool on)
{
    // Keeps toggled from reaching any listener while the box is set from the lines.
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

} // namespace

// The order matters: the captions are read before any column uses them, the kind list exists
// before the option column takes its list box, and the controls are connected only after all three
// columns have created them.
TForm14::TForm14(const QStringList& kindNames, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    OpenLanguageSection(QStringLiteral("ChartSettings"));
    // The lines are read in sequence, so each index in Texts_ matches its ChartLine value only if
    // none is skipped.
    for (int line = 0; line < ChartLineCount; ++line)
        Texts_ << NextLanguageLine();

    KindMenuTexts menuTexts;
    menuTexts.MenuItems = Texts_.mid(FirstChartMenuLine, 9);
    menuTexts.Messages = Texts_.mid(FirstChartMessageLine, KindMessageCount);
    menuTexts.NotWritten = Texts_.value(ChartNotWrittenLine);
    // The list gets the address of ChartSettingsLines, so it and the edit handlers here work on
    // the same lines.
    Kinds = new TSettingsKindList(this, QStringLiteral("Chart"), &ChartSettingsLines, IsValidChartSettingsFile,
                                  kindNames, menuTexts);
    Kinds->Fill = [this] { InputSettings(); };
    Kinds->Help = [this] { Button2Click(); };
    Kinds->RepairKind = [](QChar kind) { LoadChartSettingsValue(kind); };

    // At the largest scales the columns outgrow a small screen: they scroll.
    QWidget* content = ScrollingContent(this);
    auto* layout = new QHBoxLayout(content);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(2 * ScaleIndex + 14);
    layout->addWidget(CreatePointColumn(), 0, Qt::AlignTop);
    layout->addWidget(CreateRulerTable(), 0, Qt::AlignTop);
    layout->addWidget(CreateOptionColumn(), 0, Qt::AlignTop);
    ConnectControls();
    FitToWorkArea(this);
}

QWidget* TForm14::CreatePointColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(new QLabel(Texts_.value(PointsLine), column));
    // The first point is shown as a fixed tick: the box is disabled, and no handler or refill
    // touches it.
    CheckBox0 = new QCheckBox(MainList91.value(1), column);
    CheckBox0->setChecked(true);
    CheckBox0->setEnabled(false);
    layout->addWidget(CheckBox0);
    for (int i = 1; i <= PointBoxCount; ++i) {
        // Box i stands for the point code at position i + 1 of the display order, so 24 boxes use
        // positions 2 to 25. ConnectControls and InputSettings use the same offset; changing it in
        // one place would tie a box to the wrong point.
        PointCheckBoxes[i] = new QCheckBox(MainList91.value(PointDisplayOrder.at(i + 1)), column);
        PointCheckBoxes[i]->setObjectName(QStringLiteral("Ch%1").arg(i));
        layout->addWidget(PointCheckBoxes[i]);
    }
    return column;
}

QWidget* TForm14::CreateRulerTable()
{
    auto* table = new QWidget(this);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(ScaleIndex + 6);
    for (int k = 0; k < 3; ++k)
        grid->addWidget(new QLabel(Texts_.value(RulerHeadingLine + k), table), 0, k + 1, 1, k == 2 ? 2 : 1);
    const QStringList names = Texts_.value(RulerNamesLine).split(QLatin1Char('@'));
    for (int j = 0; j < 12; ++j) {
        grid->addWidget(new QLabel(MainList93.value(j + 1), table), j + 1, 0, Qt::AlignRight);
        for (int k = 0; k < 4; ++k) {
            auto* box = new QComboBox(table);
            box->setObjectName(QStringLiteral("Cm%1%2").arg(k).arg(j));
            box->addItems(names);
            box->setMaxVisibleItems(names.size());
            box->setMinimumWidth(RoundToInt(110 * ScaleFactor));
            RulerBoxes[k][j] = box;
            grid->addWidget(box, j + 1, k + 1);
        }
    }
    // Row 13, below the twelve signs, takes the spare height so that the rows stay together.
    grid->setRowStretch(13, 1);
    return table;
}

QWidget* TForm14::CreateOptionColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto addHeading = [column, layout](const QString& text) { layout->addWidget(new QLabel(text, column)); };

    auto* symbols = new QGroupBox(QChar(0x202F) + Texts_.value(SymbolsLine) + QLatin1Char(' '), column);
    auto* symbolLayout = new QVBoxLayout(symbols);
    RadioGroup1 = new QButtonGroup(column);
    const QStringList levels = Texts_.value(SymbolItemsLine).split(QLatin1Char('@'));
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(levels.value(i), symbols);
        // The ids 0 to 2 are one less than the level digit stored in the lines.
        RadioGroup1->addButton(radio, i);
        symbolLayout->addWidget(radio);
    }
    layout->addWidget(symbols);

    addHeading(Texts_.value(RulershipLine));
    ComboBox1 = new QComboBox(column);
    ComboBox1->addItems(Texts_.mid(FirstModeLine, 3));
    layout->addWidget(ComboBox1);
    addHeading(Texts_.value(ReceptionLine));
    for (int n = 1; n <= 7; ++n) {
        if (n == 5)
            layout->addSpacing(ScaleIndex + 6);
        CheckBox[n] = new QCheckBox(Texts_.value(n <= 4 ? FirstFlagLine + n - 1 : FirstOptionLine + n - 5), column);
        CheckBox[n]->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        layout->addWidget(CheckBox[n]);
    }
    layout->addSpacing(ScaleIndex + 6);
    auto* houses = new QGridLayout;
    houses->addWidget(new QLabel(Texts_.value(HouseSystemLine), column), 0, 0);
    houses->addWidget(new QLabel(Texts_.value(PolarLine), column), 0, 1);
    ComboBox2 = new QComboBox(column);
    // Entry 0 of the names is left out, so item 0 is system 1 and the stored number is always item
    // + 1.
    ComboBox2->addItems(HouseSystemNames.mid(1, 9));
    ComboBox3 = new QComboBox(column);
    ComboBox3->addItems(HouseSystemNames.mid(FirstPolarSystem, 3));
    houses->addWidget(ComboBox2, 1, 0);
    houses->addWidget(ComboBox3, 1, 1);
    houses->addWidget(new QLabel(Texts_.value(CuspOrbLine) + QLatin1Char('\n') + Texts_.value(CuspOrbLine + 1), column),
                      2, 0, Qt::AlignBottom);
    ComboBox4 = new QComboBox(column);
    ComboBox4->addItems(OrbStepItems(CuspOrbItems));
    ComboBox4->setMaxVisibleItems(20);
    houses->addWidget(ComboBox4, 3, 0);
    layout->addLayout(houses);
    layout->addSpacing(ScaleIndex + 6);

    auto* bottom = new QHBoxLayout;
    QListWidget* list = Kinds->ListBox1;
    // The list box was created with the kind list; here it moves into this column to be laid out
    // beside the buttons.
    list->setParent(column);
    Kinds->FitList();
    bottom->addWidget(list, 1);
    auto* buttons = new QVBoxLayout;
    Button1 = new QPushButton(ApplyCaption, column);
    Button2 = new QPushButton(HelpCaption, column);
    Button3 = new QPushButton(CloseCaption, column);
    for (QPushButton* button : {Button1, Button2, Button3}) {
        // Otherwise Enter in the dialog could press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    connect(Button1, &QPushButton::clicked, this, &TForm14::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm14::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    return column;
}

// Only what the user does writes a line: clicks and choices, never the fill.
void TForm14::ConnectControls()
{
    // The lambdas capture this reference to the shared lines, not a local copy, so it stays valid
    // after the method returns. Each handler replaces the whole list with the edited result.
    QStringList& lines = ChartSettingsLines;
    for (int i = 1; i <= PointBoxCount; ++i) {
        const int code = PointDisplayOrder.at(i + 1);
        connect(PointCheckBoxes[i], &QCheckBox::clicked, this,
                [&lines, code](bool on) { lines = WithPointShown(lines, code, on); });
    }
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 12; ++j)
            connect(RulerBoxes[k][j], &QComboBox::activated, this,
                    [&lines, k, j](int item) { lines = WithSignRuler(lines, k, j, item); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [&lines](int id) { lines = WithSymbolLevels(lines, id + 1); });
    for (int n = 1; n <= 4; ++n)
        connect(CheckBox[n], &QCheckBox::clicked, this, [&lines, n](bool on) { lines = WithReceptionFlag(lines, n, on); });
    const std::array<ChartOption, 3> options = {ChartOption::Topocentric, ChartOption::Aberration, ChartOption::NightBirth};
    for (int n = 5; n <= 7; ++n) {
        const ChartOption option = options.at(n - 5);
        connect(CheckBox[n], &QCheckBox::clicked, this,
                [&lines, option](bool on) { lines = WithChartOption(lines, option, on); });
    }
    connect(ComboBox1, &QComboBox::activated, this, [&lines](int item) { lines = WithReceptionMode(lines, item + 1); });
    connect(ComboBox2, &QComboBox::activated, this, [&lines](int item) { lines = WithHouseSystem(lines, item + 1); });
    // Item 1 is stored as system 8; InputSettings subtracts the same 7 to find the item again.
    connect(ComboBox3, &QComboBox::activated, this,
            [&lines](int item) { lines = WithPolarHouseSystem(lines, item + FirstPolarSystem); });
    // The line keeps minutes, not an item number: with steps of 15', item 6 becomes 90.
    connect(ComboBox4, &QComboBox::activated, this,
            [&lines](int item) { lines = WithCuspOrb(lines, item * OrbStepMinutes); });
}

void TForm14::OpenChartSettings(QChar kind)
{
    // The kind must be opened first, since exec returns only when the window closes.
    Kinds->OpenOn(kind);
    exec();
}

// Reads the lines by number: 1 points, 2 symbol level, 3 to 5 options, 6 reception, 7 to 10
// rulers, 11 and 12 house systems, 13 cusp orb. It changes only the controls, so it can run again
// whenever the lines are replaced.
void TForm14::InputSettings()
{
    const auto value = [this](int line) { return SettingsValue(ChartSettingsLines, line); };
    const QString points = value(1);
    for (int i = 1; i <= PointBoxCount; ++i)
        ShowChecked(PointCheckBoxes[i], CharAt1(points, PointDisplayOrder.at(i + 1)) == QLatin1Char('1'));
    {
        const QSignalBlocker blocker(RadioGroup1);
        // A digit outside 1 to 3, or none at all, finds no button, and the earlier choice then
        // stays.
        if (QAbstractButton* level = RadioGroup1->button(DigitAt(value(2), 1) - 1))
            level->setChecked(true);
    }
    for (int k = 0; k < 4; ++k) {
        // The twelve codes start at the second field, hence j + 1; a missing field reads as code
        // 0.
        const QStringList codes = value(7 + k).split(QLatin1Char(','));
        for (int j = 0; j < 12; ++j)
            ShowComboItem(RulerBoxes[k][j], RulerItemOfCode(Trim(codes.value(j + 1)).toInt()));
    }
    // The first character is the mode and the next four are flags: "21010" selects the second mode
    // and ticks boxes 1 and 3.
    const QString reception = value(6);
    ShowComboItem(ComboBox1, DigitAt(reception, 1) - 1);
    for (int n = 1; n <= 4; ++n)
        ShowChecked(CheckBox[n], CharAt1(reception, n + 1) == QLatin1Char('1'));
    for (int n = 5; n <= 7; ++n)
        ShowChecked(CheckBox[n], CharAt1(value(n - 2), 1) == QLatin1Char('1'));
    ShowComboItem(ComboBox2, DigitAt(value(11), 1) - 1);
    ShowComboItem(ComboBox3, DigitAt(value(12), 1) - FirstPolarSystem);
    ShowComboItem(ComboBox4, OrbStepItem(Trim(value(13)).toInt()));
    setWindowTitle(TitleText() + QStringLiteral("  •  ") + Kinds->KindName(Kinds->Kind()));
}

QString TForm14::TitleText() const
{
    // Takes the menu caption without its ellipsis; the window title and the help page share it.
    return MenuCaptions.value(QStringLiteral("MenuChartSettings")).replace(QStringLiteral("…"), QString());
}

void TForm14::Button1Click() { Kinds->MenuApplyCustomClick(); }

void TForm14::Button2Click()
{
    if (Form6 != nullptr)
        Form6->OpenHelp(QStringLiteral("ChartSettings"), TitleText());
}

void TForm14::keyPressEvent(QKeyEvent* event)
{
    // F4 and F2 are handled here and not passed on; other keys go to QDialog, which keeps Escape
    // closing the window.
    if (event->key() == Qt::Key_F4) {
        Kinds->SelectAll();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        Kinds->PopupAt(Kinds->ListBox1->mapToGlobal(QPoint(-20, 0)));
        return;
    }
    QDialog::keyPressEvent(event);
}
