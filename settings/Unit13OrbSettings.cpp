/*
 * Runs the dialog that edits one kind's orb table in memory. Each edit builds new lines from
 * OrbSettingsLines and puts them back there; edits of the grid then go through InputOrbs, which
 * refills the grid and the options. Kinds shares the same lines through a pointer: it loads and
 * saves them and calls back through Fill and MayApply. Two small frames float over the grid as
 * editors, with OrbEditCell holding the grid cell being edited; their contents reach the lines
 * only when confirmed, and the edited lines cannot be applied while one is open.
 */
#include "settings/Unit13OrbSettings.h"

#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "settings/OrbGrid.h"
#include "settings/SettingsKindList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <vector>

TForm13* Form13 = nullptr;

namespace {

// Lines of the section "OrbSettings", counted from 0.
enum OrbLine {
    TitleLine = 0,
    LineStyleLine = 1,
    RowNamesLine = 2,
    StyleRowNamesLine = 3,
    AspectNamesLine = 4,
    FirstMenuLine = 5,
    CoefficientLine = 14,
    CombinationLine = 15,
    WithCuspsLine = 16,
    RuleItemsLine = 17,
    SignsLine_ = 18,
    FirstMessageLine = 39,
    NotWrittenLine = 49,
    OrbLineCount = 50
};
// Messages O1 and O2; O3 to O10 are the kind menu's.
constexpr int EditorOpenMessage = FirstMessageLine;
constexpr int StyleEditorOpenMessage = FirstMessageLine + 1;

// Twelve names of three letters each, cut out by position: button 4 takes mid(12, 3), "Ora".
const QString PaletteOrder = QStringLiteral("BlaSilBroRedOraYelOliGrnAquTeaBluPur");
const QString SolidLineSample = QString(17, QChar(0x25AC));
constexpr int FirstStarItems = 41;
constexpr int SecondStarItems = 121;
constexpr int HighestPercent = 999;

QString DashedLineSample()
{
    QString sample(QChar(0x25AC));
    for (int i = 0; i < 11; ++i)
        sample += QStringLiteral("  ▬");
    return sample;
}

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QIcon Swatch(const QString& name, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(QColor::fromRgba(PaletteColorArgb(name)));
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, size - 1, size - 1);
    return QIcon(pixmap);
}

} // namespace

// An item's index times OrbStepMinutes is its value, and the star orb boxes count on that when
// they turn a choice back into minutes. 90 minutes become 90 / 60 = 1 and 90 % 60 = 30, shown as
// 01° 30'.
QStringList OrbStepItems(int count)
{
    QStringList items;
    for (int item = 0; item < count; ++item) {
        const int minutes = item * OrbStepMinutes;
        items << TwoDigits(minutes / 60) + QStringLiteral("° ") + TwoDigits(minutes % 60) + QLatin1Char('\'');
    }
    return items;
}

TForm13::TForm13(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    ReadTexts();
    setWindowTitle(OrbSettingsTitle);

    KindMenuTexts menuTexts;
    menuTexts.MenuItems = Texts_.mid(FirstMenuLine, 9);
    menuTexts.Messages = Texts_.mid(FirstMessageLine + 2, KindMessageCount);
    menuTexts.NotWritten = Texts_.value(NotWrittenLine);
    Kinds = new TSettingsKindList(this, QStringLiteral("Orbs"), &OrbSettingsLines, IsValidOrbSettingsFile,
                                  Texts_.mid(19, 20), menuTexts);
    // A newly loaded kind makes an open editor's cell value out of date, so filling also closes
    // the editors.
    Kinds->Fill = [this] {
        InputOrbs();
        CloseOrbEditors();
    };
    Kinds->MayApply = [this] { return MayApply(); };
    Kinds->Help = [this] { Button5Click(); };
    Kinds->RepairKind = [](QChar kind) { LoadOrbSettingsValue(kind); };

    QWidget* content = ScrollingContent(this);
    auto* layout = new QVBoxLayout(content);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(CreateGrid());
    layout->addWidget(CreateBottomPanel());
    // The editors are children of the content but not in its layout, so they can lie over the grid
    // where PlaceEditor puts them.
    CreateOrbEditor(content);
    CreateStyleEditor(content);
    // Only now does the list have the window's font to measure with.
    Kinds->FitList();
    ConnectOptions();
    CopyMenu = new QMenu(this);
    FitToWorkArea(this);
}

void TForm13::ReadTexts()
{
    OpenLanguageSection(QStringLiteral("OrbSettings"));
    // Lines come in sequence, so all fifty are read in order and afterwards picked by index. A
    // line with several names separates them with @.
    for (int line = 0; line < OrbLineCount; ++line)
        Texts_ << NextLanguageLine();
    OrbSettingsTitle = Texts_.value(TitleLine);
    OrbRowNames_ = Texts_.value(RowNamesLine).split(QLatin1Char('@'));
    OrbStyleRowNames_ = Texts_.value(StyleRowNamesLine).split(QLatin1Char('@'));
    OrbAspectNames_ = Texts_.value(AspectNamesLine).split(QLatin1Char('@'));
}

QStringList TForm13::RowNames() const
{
    // Name n, counted from 0, belongs to grid row n + 1: ten names from MainList91, thirteen from
    // this window's own texts and two for the style rows make the 25 that SetContents expects.
    QStringList names = MainList91.mid(1, 10);
    for (int i = 0; i < OrbRowCount - 10; ++i)
        names << OrbRowNames_.value(i);
    names << OrbStyleRowNames_.value(0) << OrbStyleRowNames_.value(1);
    return names;
}

QWidget* TForm13::CreateGrid()
{
    StringGrid1 = new TOrbGrid;
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    connect(StringGrid1, &TOrbGrid::EditRequested, this, &TForm13::StringGrid1DblClick);
    connect(StringGrid1, &TOrbGrid::MarkRequested, this, &TForm13::ToggleOrbMark);
    connect(StringGrid1, &TOrbGrid::CopyMenuRequested, this, &TForm13::ShowRowCopyMenu);
    connect(StringGrid1, &TOrbGrid::KeyPressed, this, &TForm13::GridKey);
    return StringGrid1;
}

void TForm13::CreateOrbEditor(QWidget* area)
{
    Panel1 = new QFrame(area);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setAutoFillBackground(true);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The dash takes item 0 and shifts the steps by one, so this box is read and set through
    // OrbMinutesOfItem and OrbEditorItem, not by multiplying the index.
    ComboBox1->addItem(QStringLiteral("    —"));
    ComboBox1->addItems(OrbStepItems(HighestOrbMinutes / OrbStepMinutes + 1));
    ComboBox1->setMaxVisibleItems(20);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    // Otherwise QDialog could let Return press this button while another control has the focus.
    Button1->setAutoDefault(false);
    auto* layout = new QHBoxLayout(Panel1);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addWidget(ComboBox1);
    layout->addWidget(Button1);
    Panel1->adjustSize();
    Panel1->hide();
    connect(Button1, &QPushButton::clicked, this, &TForm13::Button1Click);
}

void TForm13::CreateStyleEditor(QWidget* area)
{
    Panel2 = new QFrame(area);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::Panel);
    Panel2->setAutoFillBackground(true);
    Label1 = new QLabel(Panel2);
    auto* group = new QGroupBox(QLatin1Char(' ') + Texts_.value(LineStyleLine) + QLatin1Char(' '), Panel2);
    RadioGroup1 = new QButtonGroup(Panel2);
    auto* groupLayout = new QVBoxLayout(group);
    const QStringList styles = {QStringLiteral(" ─────────"), QStringLiteral(" ─ ─ ─ ─ ─ ─")};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(styles.at(i), group);
        // The id tells the styles apart later: 0 is solid, 1 dashed.
        RadioGroup1->addButton(radio, i);
        groupLayout->addWidget(radio);
    }
    auto* colours = new QGridLayout;
    const int swatch = RoundToInt(16 * ScaleFactor);
    for (int i = 0; i < 12; ++i) {
        const QString name = PaletteOrder.mid(3 * i, 3);
        BitBtn[i] = new QToolButton(Panel2);
        BitBtn[i]->setIcon(Swatch(name, swatch));
        BitBtn[i]->setIconSize(QSize(swatch, swatch));
        colours->addWidget(BitBtn[i], i / 6, i % 6);
        // The name is captured by value, as the loop's variable is gone when the button is
        // clicked. The click changes just the choice and its preview; Button2Click writes the
        // lines.
        connect(BitBtn[i], &QToolButton::clicked, this, [this, name] {
            OrbLineColour = name;
            ShowLinePreview();
        });
    }
    Panel4 = new QLabel(Panel2);
    Panel4->setAlignment(Qt::AlignCenter);
    Panel4->setFrameShape(QFrame::StyledPanel);
    QFont preview = Panel4->font();
    preview.setPointSize(ScaleIndex / 2 + 6);
    Panel4->setFont(preview);
    Button2 = new QPushButton(ApplyCaption, Panel2);
    Button3 = new QPushButton(CloseCaption, Panel2);
    for (QPushButton* button : {Button2, Button3})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* layout = new QVBoxLayout(Panel2);
    layout->addWidget(Label1);
    layout->addWidget(group);
    layout->addLayout(colours);
    layout->addWidget(Panel4);
    layout->addLayout(buttons);
    Panel2->adjustSize();
    Panel2->hide();
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { ShowLinePreview(); });
    connect(Button2, &QPushButton::clicked, this, &TForm13::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm13::CloseOrbEditors);
}

QWidget* TForm13::CreateBottomPanel()
{
    auto* panel = new QWidget;
    auto* options = new QGridLayout;
    const auto label = [panel](const QString& text) { return new QLabel(text, panel); };
    const auto combo = [panel](const char* name, const QStringList& items) {
        auto* box = new QComboBox(panel);
        box->setObjectName(QLatin1String(name));
        box->addItems(items);
        box->setMaxVisibleItems(20);
        return box;
    };
    ComboBox2 = combo("ComboBox2", OrbStepItems(FirstStarItems));
    ComboBox3 = combo("ComboBox3", OrbStepItems(SecondStarItems));
    const QStringList rules = Texts_.value(RuleItemsLine).split(QLatin1Char('@'));
    ComboBox4 = combo("ComboBox4", rules);
    ComboBox5 = combo("ComboBox5", rules);
    const auto spin = [panel](const char* name) {
        auto* box = new QSpinBox(panel);
        box->setObjectName(QLatin1String(name));
        box->setRange(0, HighestPercent);
        return box;
    };
    SpinEdit1 = spin("SpinEdit1");
    SpinEdit2 = spin("SpinEdit2");
    CheckBox1 = new QCheckBox(Texts_.value(SignsLine_), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    options->addWidget(label(MainList118.value(8)), 0, 0, 1, 2);
    options->addWidget(label(QStringLiteral("1 V C N")), 1, 0);
    options->addWidget(ComboBox2, 1, 1);
    options->addWidget(label(QStringLiteral("2 3 4")), 2, 0);
    options->addWidget(ComboBox3, 2, 1);
    options->addWidget(label(Texts_.value(CombinationLine)), 0, 3);
    options->addWidget(ComboBox4, 1, 3);
    options->addWidget(label(Texts_.value(WithCuspsLine)), 2, 3, Qt::AlignBottom);
    options->addWidget(ComboBox5, 3, 3);
    options->addWidget(label(Texts_.value(CoefficientLine)), 0, 5, 1, 3);
    options->addWidget(label(OrbStyleRowNames_.value(0)), 1, 5);
    options->addWidget(SpinEdit1, 1, 6);
    options->addWidget(label(QStringLiteral("%")), 1, 7);
    options->addWidget(label(OrbStyleRowNames_.value(1)), 2, 5);
    options->addWidget(SpinEdit2, 2, 6);
    options->addWidget(label(QStringLiteral("%")), 2, 7);
    options->addWidget(CheckBox1, 3, 5, 1, 3);
    options->setColumnMinimumWidth(2, 2 * ScaleIndex + 12);
    options->setColumnMinimumWidth(4, 2 * ScaleIndex + 12);

    Button4 = new QPushButton(ApplyCaption, panel);
    Button5 = new QPushButton(HelpCaption, panel);
    Button6 = new QPushButton(CloseCaption, panel);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {Button4, Button5, Button6}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    connect(Button4, &QPushButton::clicked, this, &TForm13::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm13::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &QDialog::close);

    // The kind list was created under the window; here it moves into the panel, while Kinds keeps
    // using it through the same pointer.
    QListWidget* list = Kinds->ListBox1;
    list->setParent(panel);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 0, Qt::AlignTop);
    layout->addSpacing(ScaleIndex + 10);
    layout->addLayout(options);
    layout->addStretch();
    layout->addLayout(buttons);
    return panel;
}

// Only what the user does writes a line: the fill runs with the signals blocked.
void TForm13::ConnectOptions()
{
    connect(ComboBox2, &QComboBox::activated, this,
            [this](int item) { Store(WithStarOrb(OrbSettingsLines, 1, item * OrbStepMinutes)); });
    connect(ComboBox3, &QComboBox::activated, this,
            [this](int item) { Store(WithStarOrb(OrbSettingsLines, 2, item * OrbStepMinutes)); });
    connect(ComboBox4, &QComboBox::activated, this,
            [this](int item) { Store(WithOrbRule(OrbSettingsLines, false, item)); });
    connect(ComboBox5, &QComboBox::activated, this,
            [this](int item) { Store(WithOrbRule(OrbSettingsLines, true, item)); });
    // Unlike activated, valueChanged is also emitted when code changes the value with setValue,
    // which is why InputOrbs has to block signals.
    connect(SpinEdit1, &QSpinBox::valueChanged, this,
            [this](int value) { Store(WithOrbPercent(OrbSettingsLines, true, value)); });
    connect(SpinEdit2, &QSpinBox::valueChanged, this,
            [this](int value) { Store(WithOrbPercent(OrbSettingsLines, false, value)); });
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool on) { Store(WithConsiderSigns(OrbSettingsLines, on)); });
}

// No refill is needed: the control that was changed already shows its new value.
void TForm13::Store(const QStringList& lines) { OrbSettingsLines = lines; }

void TForm13::OpenOrbSettings(QChar kind)
{
    // Loading reads the file anew at each opening, so edits left unapplied last time are gone.
    // exec() then returns only when the window is closed.
    Kinds->OpenOn(kind);
    exec();
}

void TForm13::InputOrbs()
{
    StringGrid1->SetContents(OrbSettingsLines, RowNames());
    const QList<QWidget*> options = {ComboBox2, ComboBox3, ComboBox4, ComboBox5, SpinEdit1, SpinEdit2, CheckBox1};
    // A signal blocker cannot be copied, so the vector holds pointers; they restore the signals
    // when the function ends, after the last control is set.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* option : options)
        blockers.push_back(std::make_unique<QSignalBlocker>(option));
    // Takes a one-based line number, skips the line's first six characters and trims the rest. A
    // missing line gives an empty text, which toInt reads as 0.
    const auto value = [this](int line) { return Trim(OrbSettingsLines.value(line - 1).mid(6)); };
    // A stored orb beyond the last item shows as the last item; the line itself stays as it is.
    ComboBox2->setCurrentIndex(std::min(OrbStepItem(value(StarOrbLine).toInt()), ComboBox2->count() - 1));
    ComboBox3->setCurrentIndex(std::min(OrbStepItem(value(StarOrbLine + 1).toInt()), ComboBox3->count() - 1));
    const QString rule = value(RuleLine);
    // The digits 0 and 1 pick items 0 and 1, and another character picks item 2. A rule "01" sets
    // ComboBox4 to item 0 and ComboBox5 to item 1.
    const auto ruleItem = [](QChar digit) { return digit == QLatin1Char('0') ? 0 : digit == QLatin1Char('1') ? 1 : 2; };
    ComboBox4->setCurrentIndex(ruleItem(CharAt1(rule, 1)));
    ComboBox5->setCurrentIndex(ruleItem(CharAt1(rule, 2)));
    SpinEdit1->setValue(value(ApplyingLine).toInt());
    SpinEdit2->setValue(value(SeparatingLine).toInt());
    CheckBox1->setChecked(CharAt1(value(SignsLine), 1) == QLatin1Char('1'));
    setWindowTitle(OrbSettingsTitle + QStringLiteral("  •  ") + Kinds->KindName(Kinds->Kind()));
}

void TForm13::CloseOrbEditors()
{
    // Closes without writing, so an unfinished entry is dropped. The grid is enabled before it
    // gets the focus, which a disabled widget cannot take.
    Panel1->hide();
    Panel2->hide();
    StringGrid1->setEnabled(true);
    StringGrid1->setFocus();
}

void TForm13::PlaceEditor(QWidget* editor, int row, int column)
{
    // A hidden widget's layout may not be settled yet; without these calls sizeHint could be stale
    // and the limits below wrong.
    editor->ensurePolished();
    editor->layout()->activate();
    editor->resize(editor->sizeHint());
    const QRect cell = StringGrid1->CellRect(row, column);
    const QPoint gridAt = StringGrid1->pos();
    // Opens just right of the cell, held back by the grid's right edge. In a grid 1202 wide at x =
    // 0, a last cell with right() = 1198 asks for 1200; an editor 150 wide is moved to 1052.
    const int left = std::min(gridAt.x() + cell.right() + 2, gridAt.x() + StringGrid1->width() - editor->width());
    int top = gridAt.y() + cell.top() - 2;
    // The style editor opens below the grid's last rows; it stays inside the window.
    top = std::min(top, editor->parentWidget()->height() - editor->height());
    // The zero limits come last, so an editor too large for the space still shows its upper left
    // corner.
    editor->move(std::max(0, left), std::max(0, top));
    editor->raise();
    editor->show();
}

void TForm13::StringGrid1DblClick()
{
    // The grid stays usable beside the orb editor, so the selection may have moved; it goes back
    // to the cell being edited, which must be finished first.
    if (!Panel1->isHidden()) {
        StringGrid1->SelectCell(OrbEditCell.y(), OrbEditCell.x());
        ShowMsg(Texts_.value(EditorOpenMessage));
        return;
    }
    const int row = StringGrid1->Row();
    const int column = StringGrid1->Column();
    if (row == 0 || column == 0)
        return;
    if (row <= OrbRowCount && !IsEditableOrbCell(row - 1, column - 1))
        return;
    // x is the column and y the row, both counted with the headings; the orb functions want one
    // less.
    OrbEditCell = QPoint(column, row);
    if (row <= OrbRowCount)
        OpenOrbEditor();
    else
        OpenStyleEditor();
}

void TForm13::OpenOrbEditor()
{
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(OrbEditorItem(OrbCellContent(OrbSettingsLines, OrbEditCell.y() - 1, OrbEditCell.x() - 1)));
    Panel2->hide();
    PlaceEditor(Panel1, OrbEditCell.y(), OrbEditCell.x());
    ComboBox1->setFocus();
}

void TForm13::OpenStyleEditor()
{
    const bool applying = OrbEditCell.y() == ApplyingStyleRow;
    const QString style = OrbGridCellText(OrbSettingsLines, OrbEditCell.y(), OrbEditCell.x());
    Label1->setText(OrbAspectNames_.value(OrbEditCell.x() - 1) + QStringLiteral(" − ")
                    + OrbStyleRowNames_.value(applying ? 0 : 1));
    // The text is a line sign and a colour name: "~Blu" checks the dashed button and sets the
    // colour to Blu. Both must be set before the preview reads them.
    RadioGroup1->button(style.startsWith(QLatin1Char('~')) ? 1 : 0)->setChecked(true);
    OrbLineColour = style.mid(1, 3);
    ShowLinePreview();
    Panel1->hide();
    PlaceEditor(Panel2, OrbEditCell.y(), OrbEditCell.x());
    // Unlike with the orb editor, the grid is shut off until the editor closes, so the selection
    // cannot be moved in it meanwhile.
    StringGrid1->setEnabled(false);
    Button2->setFocus();
}

void TForm13::ShowLinePreview()
{
    Panel4->setText(RadioGroup1->checkedId() == 1 ? DashedLineSample() : SolidLineSample);
    QPalette colours = Panel4->palette();
    colours.setColor(QPalette::WindowText, QColor::fromRgba(PaletteColorArgb(OrbLineColour)));
    Panel4->setPalette(colours);
}

// OK writes the cell whose editor was opened, wherever the selection has gone since.
void TForm13::Button1Click()
{
    KeepEdit(WithOrbCell(OrbSettingsLines, OrbEditCell.y() - 1, OrbEditCell.x() - 1,
                         OrbMinutesOfItem(ComboBox1->currentIndex())));
}

void TForm13::Button2Click()
{
    // Builds the form OpenStyleEditor reads: solid blue is "_Blu".
    const QString style = (RadioGroup1->checkedId() == 1 ? QLatin1Char('~') : QLatin1Char('_')) + OrbLineColour;
    KeepEdit(WithOrbLineStyle(OrbSettingsLines, OrbEditCell.y() == ApplyingStyleRow, OrbEditCell.x() - 1, style));
}

void TForm13::KeepEdit(const QStringList& lines)
{
    // The editor closes even when nothing changed; only a real change needs a refill.
    CloseOrbEditors();
    if (lines == OrbSettingsLines)
        return;
    OrbSettingsLines = lines;
    InputOrbs();
}

void TForm13::ToggleOrbMark()
{
    const int row = StringGrid1->Row();
    const int column = StringGrid1->Column();
    // A right click or F8 can also come from a heading or a style row, which are left alone here.
    if (row < 1 || row > OrbRowCount || column < 1)
        return;
    OrbSettingsLines = WithOrbMarkToggled(OrbSettingsLines, row - 1, column - 1);
    InputOrbs();
    // An open orb editor may still show the cell's old value, so it is closed unwritten. The style
    // editor needs no such step: while it is open the disabled grid sends no request.
    Panel1->hide();
    StringGrid1->setEnabled(true);
    StringGrid1->setFocus();
}

void TForm13::ShowRowCopyMenu(int row, const QPoint& globalPos)
{
    const QStringList names = RowNames();
    // The entries depend on the row clicked, so the menu is rebuilt each time. popup() returns at
    // once, and each entry carries copies of its two row numbers for the later click.
    CopyMenu->clear();
    for (int source = 1; source <= OrbRowCount; ++source) {
        if (source == row)
            continue;
        QAction* item = CopyMenu->addAction(names.value(row - 1) + QStringLiteral(" « ") + names.value(source - 1));
        connect(item, &QAction::triggered, this, [this, row, source] { CopyRow(row, source); });
    }
    CopyMenu->popup(globalPos);
}

void TForm13::CopyRow(int target, int source)
{
    OrbSettingsLines = WithOrbRowCopied(OrbSettingsLines, target - 1, source - 1);
    InputOrbs();
}

bool TForm13::MayApply()
{
    // An open editor can hold a value that is not in the lines yet, and applying now would save
    // them without it.
    if (!Panel1->isHidden()) {
        ShowMsg(Texts_.value(EditorOpenMessage));
        return false;
    }
    if (!Panel2->isHidden()) {
        ShowMsg(Texts_.value(StyleEditorOpenMessage));
        return false;
    }
    return true;
}

void TForm13::Button4Click() { Kinds->MenuApplyCustomClick(); }

void TForm13::Button5Click()
{
    if (Form6 != nullptr)
        Form6->OpenHelp(QStringLiteral("OrbSettings"), OrbSettingsTitle);
}

void TForm13::GridKey(int key)
{
    switch (key) {
    // Closes the editors, not the window: the key is not passed on to QDialog, which would close
    // the dialog on Escape.
    case Qt::Key_Escape: CloseOrbEditors(); break;
    case Qt::Key_F2: Kinds->PopupAt(mapToGlobal(QPoint(Kinds->ListBox1->x() - 20, 300))); break;
    case Qt::Key_F4: Kinds->SelectAll(); break;
    default: break;
    }
}

void TForm13::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (ComboBox1->hasFocus() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Button1Click();
        return;
    }
    // These keys reach the dialog when a control other than the grid has the focus, for instance
    // while the style editor is open, and get the same treatment as in the grid.
    if (key == Qt::Key_Escape || key == Qt::Key_F2 || key == Qt::Key_F4) {
        GridKey(key);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm13::mousePressEvent(QMouseEvent* event)
{
    // The grid waits while the line style is being chosen.
    if (!Panel2->isHidden())
        QApplication::beep();
    QDialog::mousePressEvent(event);
}

void TForm13::closeEvent(QCloseEvent* event)
{
    // The window is kept for the next opening, so it is left without an open editor; an entry not
    // confirmed is lost.
    CloseOrbEditors();
    Kinds->ListBox1->setFocus();
    QDialog::closeEvent(event);
}
