/*
 * Builds a modal dialog for the horary strength numbers and carries them between its controls and
 * the settings file. The constructor reads the captions, creates the input controls and then lays
 * them out; the order matters because the layout functions place controls that must already exist.
 * Loading fills StrengthSettingsValues and InputSettings shows it, while WindowNumbers goes the
 * other way and starts from that same vector. Applying, backing up and the check on closing go
 * through WindowNumbers. Imported or factory numbers stay in the window until they are applied or
 * saved on closing.
 */
#include "horary/Unit20HoraryStrength.h"

#include "drawing/GlyphTables.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Headings.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "horary/StrengthSettingsItems.h"
#include "records/MainWindowLinks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

TForm20* Form20 = nullptr;

namespace {

// Lines of the section "HoraryStrength", counted from 0.
enum StrengthTextLine {
    TitleLine = 0,
    EssentialDignitiesLine = 1,
    EssentialDebilitiesLine = 2,
    AccidentalDignitiesLine = 3,
    AccidentalDebilitiesLine = 4,
    PositionToSunLine = 5,
    OrientalLine = 6,
    OccidentalLine = 7,
    HousePlacementLine = 8,
    AverageMotionLine = 9,
    EssentialModeCaptionLine = 10,
    FirstEssentialModeLine = 11,
    FirstRowCaptionLine = 13,
    SpicaOrbTextLine = 46,
    RegulusOrbTextLine = 47,
    AlgolOrbTextLine = 48,
    FastTextLine = 49,
    SlowTextLine = 50,
    FirstOptionTextLine = 51,
    ImportedLine = 56,
    StrengthTextLineCount = 57
};

// Rows of the weight lines 0-56 on screen.
constexpr int LastEssentialDignity = 6;
// A block starts one row after the limit before it: rows 0-6, 7-9, 10-21 and 22-32. The rows index
// WeightBoxes and RowLabels directly, so moving a limit puts a weight under another heading.
constexpr int LastEssentialDebility = 9;
constexpr int LastAccidentalDignity = 21;
constexpr int LastAccidentalDebility = 32;
// Rows from 33 on have no entry in RowLabels and are placed by CreateSunAndHouseGrid: 33-38, 39-44
// and 45-56, that is 6 + 6 + 12 boxes.
constexpr int FirstOrientalLine = 33;
constexpr int FirstOccidentalLine = 39;
constexpr int FirstHouseLine = 45;
constexpr int SunPointCount = 6; // Moon to Saturn
constexpr int HouseCount = 12;
// The lines whose rows carry a second control beside them.
constexpr int FastRowLine = 11;
constexpr int SlowRowLine = 23;
constexpr int SpicaRowLine = 20;
constexpr int RegulusRowLine = 21;
constexpr int AlgolRowLine = 32;

constexpr int MotionButtonsPerRow = 11;

// Grid columns of a weight column: the box and its caption.
enum WeightColumn { BoxColumn, CaptionColumn, WeightColumnCount };

QFrame* NewSeparator(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Folder and file name are joined without a separator, so SettingsFolder has to end with one.
QString HoraryWorkingFile() { return SettingsFolder + HoraryFileName; }
QString HoraryFactoryFile() { return SettingsFolder + QStringLiteral("Default/") + HoraryFileName; }

// Gives the check a single signature that can be passed as a callback; IsValidHorarySettings also
// accepts a file path, as the preferences window uses it.
bool IsValidHoraryLines(const QStringList& lines) { return IsValidHorarySettings(lines); }

} // namespace

TForm20::TForm20(QWidget* parent, StrengthWindowLinks links) : QDialog(parent), Links(std::move(links))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    // The font is set before the controls exist, since they inherit it and CreateButtonGrid
    // measures their size hints. With ScaleIndex 2 and DpiFactor 1.5 the size is 12 / 1.5 = 8
    // points.
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    ReadTexts();
    setWindowTitle(Texts_.value(TitleLine));
    CreateControls();
    LayOut();
    ChooseFolder = FolderDialogOf(this);
    // Zeros fill the vector until the first load, because InputSettings and WindowNumbers index it
    // with at(), which throws on a vector that is too short.
    StrengthSettingsValues.assign(HoraryNumberCount, 0);
}

// The language lines come one after another from the opened section, so they must be read without
// gaps for the enum values to match the positions in Texts_. Lines are appended, so a second call
// would add a second set behind the first.
void TForm20::ReadTexts()
{
    OpenLanguageSection(QStringLiteral("HoraryStrength"));
    for (int line = 0; line < StrengthTextLineCount; ++line)
        Texts_ << NextLanguageLine();
}

QLabel* TForm20::NewHeading(int line)
{
    QLabel* label = NewHeadingLabel(Texts_.value(line), this);
    Headings_.push_back(label);
    return label;
}

QComboBox* TForm20::NewItemBox(const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems(items);
    // The drop-down shows as many rows as there are weights, so the weight lists open without
    // scrolling.
    box->setMaxVisibleItems(StrengthWeightItems().size());
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

void TForm20::CreateControls()
{
    const QStringList weights = StrengthWeightItems();
    for (int line = 0; line < HoraryWeightCount; ++line)
        WeightBoxes[line] = NewItemBox(QStringLiteral("Cm%1").arg(line), weights);
    for (int row = 0; row < StrengthRowCaptionCount; ++row) {
        RowLabels[row] = new QLabel(Texts_.value(FirstRowCaptionLine + row), this);
        // The boxes are created before this loop because a label needs its box as buddy. Boxes
        // 33-56 get no such label.
        RowLabels[row]->setBuddy(WeightBoxes[row]);
    }
    const QStringList orbs = StarOrbItems();
    const QStringList percents = PercentItems();
    ComboBox1 = NewItemBox(QStringLiteral("ComboBox1"), orbs);
    ComboBox2 = NewItemBox(QStringLiteral("ComboBox2"), orbs);
    ComboBox3 = NewItemBox(QStringLiteral("ComboBox3"), orbs);
    ComboBox4 = NewItemBox(QStringLiteral("ComboBox4"), percents);
    ComboBox5 = NewItemBox(QStringLiteral("ComboBox5"), percents);

    RadioGroup1 = new QGroupBox(QLatin1Char(' ') + Texts_.value(EssentialModeCaptionLine) + QLatin1Char(' '), this);
    EssentialModes = new QButtonGroup(this);
    auto* modes = new QVBoxLayout(RadioGroup1);
    for (int mode = 0; mode < 2; ++mode) {
        auto* button = new QRadioButton(Texts_.value(FirstEssentialModeLine + mode), RadioGroup1);
        // The button id is the mode number itself: InputSettings finds the button by it and
        // WindowNumbers reads it back with checkedId().
        EssentialModes->addButton(button, mode);
        modes->addWidget(button);
    }
    for (int option = 0; option < StrengthOptionCount; ++option) {
        OptionBoxes[option] = new QCheckBox(Texts_.value(FirstOptionTextLine + option), this);
        OptionBoxes[option]->setObjectName(QStringLiteral("CheckBox%1").arg(option + 1));
    }

    for (int entry = 0; entry < AverageMotionButtonCount; ++entry) {
        // Index 0 of PointDisplayOrder is skipped: button 0 takes the code at index 1 and button
        // 21 the one at index 22, so the table must reach that far.
        const int code = PointDisplayOrder[entry + 1];
        auto* button = new QPushButton(PointNames.value(code), this);
        button->setObjectName(QStringLiteral("Buttons%1").arg(code));
        button->setToolTip(BodyNames.value(code));
        button->setCursor(Qt::PointingHandCursor);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // another control could then trigger one of them.
        button->setAutoDefault(false);
        // Decided once, from the links given to the constructor. Assigning Links later does not
        // change which buttons are enabled.
        button->setEnabled(static_cast<bool>(Links.setAverageDailyMotion));
        connect(button, &QPushButton::clicked, this, [this, code] { SetAverageDailyMotion(code); });
        MotionButtons[entry] = button;
    }

    const QString aspectOrbs = MenuCaptions.value(QStringLiteral("MenuAspectOrbs"));
    // Captions and buttons run in parallel by position: index 2 joins InitialCaption, Button3 and
    // the object name "Button3". Reordering one list alone would put a caption on another command.
    const QStringList captions = {ApplyCaption,   BackupCaption, InitialCaption, ExternalCaption,
                                  DefaultCaption, aspectOrbs,    HelpCaption,    CloseCaption};
    std::array<QPushButton**, 8> buttons = {&Button1, &Button2, &Button3, &Button4,
                                            &Button5, &Button6, &Button7, &Button8};
    for (int i = 0; i < 8; ++i) {
        *buttons[i] = new QPushButton(captions[i], this);
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    }
    Button6->setEnabled(static_cast<bool>(Links.openHoraryOrbs));
    connect(Button1, &QPushButton::clicked, this, &TForm20::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm20::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm20::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm20::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm20::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm20::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm20::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &QDialog::close);
}

void TForm20::AddWeightRows(QGridLayout* grid, int firstLine, int lastLine, int firstRow)
{
    for (int line = firstLine; line <= lastLine; ++line) {
        const int row = firstRow + line - firstLine;
        grid->addWidget(WeightBoxes[line], row, BoxColumn);
        grid->addWidget(RowLabels[line], row, CaptionColumn);
    }
}

void TForm20::AddSideControl(QGridLayout* grid, int line, int firstLine, int textLine, QComboBox* box, bool percent)
{
    // The row's caption moves into a line of its own with the second control,
    // so that the column is only as wide as its widest row.
    const int row = line - firstLine + 1;
    // removeWidget takes the label out of the grid without deleting or hiding it, which frees it
    // for the row's own layout.
    grid->removeWidget(RowLabels[line]);
    auto* cell = new QHBoxLayout;
    cell->setSpacing(ScaleIndex + 4);
    cell->addWidget(RowLabels[line]);
    cell->addSpacing(ScaleIndex + 8);
    cell->addWidget(new QLabel(Texts_.value(textLine), this));
    cell->addWidget(box);
    if (percent)
        cell->addWidget(new QLabel(QStringLiteral("%"), this));
    cell->addStretch(1);
    grid->addLayout(cell, row, CaptionColumn);
}

QGridLayout* TForm20::CreateDignityColumn()
{
    auto* grid = new QGridLayout;
    grid->addWidget(NewHeading(EssentialDignitiesLine), 0, BoxColumn, 1, WeightColumnCount);
    AddWeightRows(grid, 0, LastEssentialDignity, 1);
    // The heading and seven dignities fill rows 0-7, so the separator is on row 6 + 2 = 8, the
    // next heading on 9, the three debilities on 10-12, a gap on 13 and the mode group on 14.
    const int separatorRow = LastEssentialDignity + 2;
    grid->addWidget(NewSeparator(this, QFrame::HLine), separatorRow, BoxColumn, 1, WeightColumnCount);
    grid->addWidget(NewHeading(EssentialDebilitiesLine), separatorRow + 1, BoxColumn, 1, WeightColumnCount);
    AddWeightRows(grid, LastEssentialDignity + 1, LastEssentialDebility, separatorRow + 2);
    grid->setRowMinimumHeight(separatorRow + 5, ScaleIndex + 12);
    grid->addWidget(RadioGroup1, separatorRow + 6, BoxColumn, 1, WeightColumnCount);
    return grid;
}

// Both accidental columns are built here. The side controls come last because they move captions
// that AddWeightRows has just placed.
QGridLayout* TForm20::CreateAccidentalColumn(int headingLine, int firstLine, int lastLine,
                                             std::initializer_list<SideControl> sides)
{
    auto* grid = new QGridLayout;
    grid->addWidget(NewHeading(headingLine), 0, BoxColumn, 1, WeightColumnCount);
    AddWeightRows(grid, firstLine, lastLine, 1);
    for (const SideControl& side : sides)
        AddSideControl(grid, side.Line, firstLine, side.TextLine, side.Box, side.Percent);
    return grid;
}

QGridLayout* TForm20::CreateAccidentalDignityColumn()
{
    return CreateAccidentalColumn(AccidentalDignitiesLine, LastEssentialDebility + 1, LastAccidentalDignity,
                                  {{FastRowLine, FastTextLine, ComboBox4, true},
                                   {SpicaRowLine, SpicaOrbTextLine, ComboBox1, false},
                                   {RegulusRowLine, RegulusOrbTextLine, ComboBox2, false}});
}

QGridLayout* TForm20::CreateAccidentalDebilityColumn()
{
    const int first = LastAccidentalDignity + 1;
    QGridLayout* grid = CreateAccidentalColumn(AccidentalDebilitiesLine, first, LastAccidentalDebility,
                                               {{SlowRowLine, SlowTextLine, ComboBox5, true},
                                                {AlgolRowLine, AlgolOrbTextLine, ComboBox3, false}});
    // Weight rows 22-32 end on grid row 11, so the options begin at 32 - 22 + 2 = 12 and run to
    // row 16.
    int row = LastAccidentalDebility - first + 2;
    for (QCheckBox* option : OptionBoxes)
        grid->addWidget(option, row++, BoxColumn, 1, WeightColumnCount);
    return grid;
}

QGridLayout* TForm20::CreateSunAndHouseGrid()
{
    auto* grid = new QGridLayout;
    grid->addWidget(NewHeading(PositionToSunLine), 0, 0, 1, HouseCount + 1);
    // Column 0 is kept for the row headings, so the first point is in column 1. The last one,
    // point 5, has code 7 and uses boxes 33 + 5 = 38 and 39 + 5 = 44.
    for (int point = 0; point < SunPointCount; ++point) {
        // Points 2-7: the Moon to Saturn.
        auto* name = new QLabel(PointNames.value(point + 2), this);
        grid->addWidget(name, 1, point + 1, Qt::AlignHCenter);
        grid->addWidget(WeightBoxes[FirstOrientalLine + point], 2, point + 1, Qt::AlignHCenter);
        grid->addWidget(WeightBoxes[FirstOccidentalLine + point], 3, point + 1, Qt::AlignHCenter);
    }
    grid->addWidget(NewHeading(OrientalLine), 2, 0);
    grid->addWidget(NewHeading(OccidentalLine), 3, 0);
    grid->setRowMinimumHeight(4, ScaleIndex + 6);
    grid->addWidget(NewHeading(HousePlacementLine), 5, 0, 1, HouseCount + 1);
    // House 1 uses box 45 and house 12 box 56, the last weight. The houses share the grid, and so
    // the column widths, with the points above.
    for (int house = 0; house < HouseCount; ++house) {
        grid->addWidget(new QLabel(QString::number(house + 1), this), 6, house + 1, Qt::AlignHCenter);
        grid->addWidget(WeightBoxes[FirstHouseLine + house], 7, house + 1, Qt::AlignHCenter);
    }
    return grid;
}

QWidget* TForm20::CreateButtonGrid()
{
    auto* panel = new QWidget(this);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::array<QPushButton*, 8> buttons = {Button1, Button2, Button3, Button4,
                                                 Button5, Button6, Button7, Button8};
    // One width for all, so that the two columns line up.
    int width = 0;
    for (QPushButton* button : buttons)
        width = std::max(width, button->sizeHint().width());
    for (int i = 0; i < 8; ++i) {
        buttons[i]->setMinimumWidth(width);
        // The buttons fill the grid row by row: Button6, at i = 5, goes to row 2, column 1.
        grid->addWidget(buttons[i], i / 2, i % 2);
    }
    return panel;
}

QGridLayout* TForm20::CreateMotionButtons()
{
    auto* grid = new QGridLayout;
    grid->addWidget(NewHeading(AverageMotionLine), 0, 0, 1, MotionButtonsPerRow);
    // Row 0 holds the heading, so entry 10 ends row 1 and entry 11 starts row 2 at column 0.
    for (int entry = 0; entry < AverageMotionButtonCount; ++entry)
        grid->addWidget(MotionButtons[entry], entry / MotionButtonsPerRow + 1, entry % MotionButtonsPerRow);
    return grid;
}

void TForm20::LayOut()
{
    const int gap = ScaleIndex + 6;
    auto* weights = new QHBoxLayout;
    weights->setSpacing(gap * 2);
    const std::array<QGridLayout*, 3> columns = {CreateDignityColumn(), CreateAccidentalDignityColumn(),
                                                 CreateAccidentalDebilityColumn()};
    for (QGridLayout* column : columns) {
        column->setVerticalSpacing(2);
        column->setColumnStretch(CaptionColumn, 1);
        // The three columns have different numbers of rows; top alignment keeps the shorter ones
        // from being spread over the height of the tallest.
        column->setAlignment(Qt::AlignTop);
        if (column != columns.front())
            weights->addWidget(NewSeparator(this, QFrame::VLine));
        weights->addLayout(column);
    }
    auto* right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(CreateButtonGrid());
    auto* middle = new QHBoxLayout;
    middle->setSpacing(gap * 3);
    middle->addLayout(CreateSunAndHouseGrid());
    middle->addStretch(1);
    middle->addLayout(right);
    auto* layout = new QVBoxLayout(ScrollingContent(this));
    // The content keeps the size its layout asks for, so the boxes are not squeezed when the
    // window around them is smaller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(gap);
    layout->addLayout(weights);
    layout->addWidget(NewSeparator(this, QFrame::HLine));
    layout->addLayout(middle);
    layout->addWidget(NewSeparator(this, QFrame::HLine));
    layout->addLayout(CreateMotionButtons());
}

void TForm20::OpenStrengthSettings()
{
    // The numbers are loaded before the window is shown. An exception from the load leaves this
    // method before exec(), so no window opens.
    Button3Click();
    FitToWorkArea(this);
    PlaceAtRightOf(this, parentWidget(), 20, 5);
    exec();
}

void TForm20::InputSettings()
{
    for (int line = 0; line < HoraryWeightCount; ++line)
        ShowComboItem(WeightBoxes[line], StrengthSettingsValues.at(line));
    const std::array<QComboBox*, 5> boxes = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    for (int i = 0; i < 5; ++i)
        ShowComboItem(boxes[i], StrengthSettingsValues.at(SpicaOrbLine + i));
    // button() returns null for an id other than 0 or 1, and the mode shown before then stays
    // checked.
    if (QAbstractButton* mode = EssentialModes->button(StrengthSettingsValues.at(EssentialModeLine)))
        mode->setChecked(true);
    for (int option = 0; option < StrengthOptionCount; ++option)
        OptionBoxes[option]->setChecked(StrengthSettingsValues.at(CombustInSunSignLine + option) == 1);
}

std::vector<int> TForm20::WindowNumbers() const
{
    std::vector<int> numbers = StrengthSettingsValues;
    // What is stored is the index of the chosen item, not its text, so the order of the item lists
    // is part of the file's meaning. An index of -1 leaves the loaded number in place and thus
    // does not count as a change.
    const auto take = [&numbers](int line, const QComboBox* box) {
        if (box->currentIndex() >= 0)
            numbers.at(line) = box->currentIndex();
    };
    for (int line = 0; line < HoraryWeightCount; ++line)
        take(line, WeightBoxes[line]);
    const std::array<const QComboBox*, 5> boxes = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5};
    for (int i = 0; i < 5; ++i)
        take(SpicaOrbLine + i, boxes[i]);
    if (EssentialModes->checkedId() >= 0)
        numbers.at(EssentialModeLine) = EssentialModes->checkedId();
    for (int option = 0; option < StrengthOptionCount; ++option)
        numbers.at(CombustInSunSignLine + option) = OptionBoxes[option]->isChecked() ? 1 : 0;
    return numbers;
}

QStringList TForm20::CreatePointList() const
{
    // Everything but the numbers comes from the working file, even while the window shows imported
    // or factory numbers.
    HorarySettings settings = LoadHorarySettings(SettingsFolder);
    settings.Numbers = WindowNumbers();
    return HorarySettingsLines(settings);
}

// The comparison is with the working file, not with StrengthSettingsValues, so imported or factory
// numbers that differ count as a change until they are saved.
bool TForm20::HasUnsavedChanges() const { return LoadHorarySettings(SettingsFolder).Numbers != WindowNumbers(); }

void TForm20::SaveWindowNumbers()
{
    // A damaged working file is replaced by the factory copy first (and the
    // user told), so that the write keeps a usable second half.
    LoadHorarySettings(SettingsFolder);
    WriteStrengthHalf(HoraryWorkingFile(), WindowNumbers());
}

void TForm20::SetAverageDailyMotion(int pointCode)
{
    if (Links.setAverageDailyMotion)
        Links.setAverageDailyMotion(pointCode);
}

void TForm20::Button1Click()
{
    // Saving comes first, so that a refresh which reads the working file finds the new numbers.
    SaveWindowNumbers();
    if (Links.refreshChart)
        Links.refreshChart();
}

void TForm20::Button2Click() { BackupSettingsFile(ChooseFolder, HoraryFileName, CreatePointList()); }

void TForm20::Button3Click()
{
    StrengthSettingsValues = LoadHorarySettings(SettingsFolder).Numbers;
    InputSettings();
}

void TForm20::Button4Click()
{
    const std::optional<QStringList> lines = ReadSettingsFileFromFolder(ChooseFolder, HoraryFileName, IsValidHoraryLines);
    if (!lines)
        return;
    // The result is dereferenced without a test: this relies on the lines having passed
    // IsValidHoraryLines, and on that check accepting nothing that HorarySettingsOf rejects.
    StrengthSettingsValues = HorarySettingsOf(*lines)->Numbers;
    InputSettings();
    ShowMsg(Texts_.value(ImportedLine));
}

void TForm20::Button5Click()
{
    const std::optional<HorarySettings> factory =
        HorarySettingsOf(ReadCheckedLines(HoraryFactoryFile(), IsValidHoraryLines));
    // Fills the window but writes no file, so the factory numbers take effect with Apply or a save
    // on closing.
    StrengthSettingsValues = factory->Numbers;
    InputSettings();
}

void TForm20::Button6Click()
{
    if (Links.openHoraryOrbs)
        Links.openHoraryOrbs();
}

void TForm20::Button7Click() { OpenHelpTopic(QStringLiteral("HoraryStrength"), windowTitle()); }

// QDialog::reject() would hide the window without a close event; going through close() brings
// Escape to the question in closeEvent.
void TForm20::reject() { close(); }

void TForm20::closeEvent(QCloseEvent* event)
{
    // A working file that cannot be read is told, and the window still closes:
    // there is nothing sound to compare with or to save into.
    bool changed = false;
    try {
        changed = HasUnsavedChanges();
    } catch (const ZError& error) {
        ShowMsg(ErrorMessageText(error));
    }
    if (changed && !AskSaveBeforeClosing(event, [this] { SaveWindowNumbers(); }))
        return;
    Button1->setFocus();
    // Accepting hides the dialog, which ends exec(). QDialog::closeEvent is not called, because it
    // calls reject(), and that leads back to close().
    event->accept();
}
