/*
 * Lets the user compose search criteria for the chart database and runs the search. The four check
 * boxes each switch a block of controls; their handlers refill the dependent lists and end in
 * UpdateButtons. A search goes through Search, which lets SelectData turn the ticked blocks into
 * groups in Database->Criteria and then has the database window reload its list. List rows and
 * radio button ids double as indexes into letter strings and code tables, so captions, letters and
 * codes must stay in the same order. Handlers hang on user signals, so code that changes a control
 * must call its handler itself.
 */
#include "records/Unit7Selection.h"

#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "records/DatabaseSelection.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "records/Unit3Database.h"
#include "foundation/utils/Scaling.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

namespace {

// The button id of the kind whose numbers come from SelectionBodyCodes; the other three kinds
// number their objects 1 to 12.
constexpr int BodyObject = 0;
const QString ObjectKinds = QStringLiteral("PCRO");
// Indexed by the button id of RadioGroup3; the last one, id 3, is the relation between two objects
// and takes another path in SelectData.
const QString PositionKinds = QStringLiteral("SDHA");
const QString MotionLetters = QStringLiteral("DRST");
const QColor OffEditColour(255, 255, 238);

// The relation items: the aspect angles, the septiles, the receptions and identity.
QStringList RelationNames()
{
    // The place of a name in this list is its item number, which FillRelationList stores with the
    // entry and SelectData passes on. An insertion here must be matched by the item constants.
    QStringList names;
    for (int item = 0; item < SeptileItem; ++item)
        names << QString::number(AspectAngles[item]) + QChar(0x00B0);
    // One, two and three sevenths of the circle, rounded to minutes: 360 / 7 = 51.43 degrees,
    // which is 51°26'.
    names << QStringLiteral("51°26'") << QStringLiteral("102°51'") << QStringLiteral("154°17'");
    for (int reception = 0; reception < 4; ++reception)
        names << MainList172.value(reception);
    names << QStringLiteral("  ≡");
    return names;
}

// Quarter degrees from 0°15' to 15°00', then the same-sign option.
QStringList OrbNames(const QString& sameSign)
{
    QStringList names;
    for (int item = 0; item < SameSignOrbItem; ++item) {
        // Item 0 is one quarter degree. Item 6 gives 7 quarters: 7 / 4 = 1 degree and 7 % 4 * 15 =
        // 45 minutes, shown as 1°45'.
        const int quarters = item + 1;
        names << QString::number(quarters / 4) + QChar(0x00B0) + IntToStrZero(quarters % 4 * 15, 2) + QLatin1Char('\'');
    }
    names << sameSign;
    return names;
}

// Gives 360 rows, 30 for each sign. The fifth degree of the second sign is row 34, and SelectData
// adds 1 to make it degree 35 of the circle.
QStringList DegreeNames()
{
    QStringList names;
    for (int sign = 1; sign <= 12; ++sign)
        for (int degree = 1; degree <= 30; ++degree)
            names << IntToStrZero(degree, 2) + QLatin1Char(' ') + MainList94.value(sign);
    return names;
}

// Both ends are included. A line missing from the list becomes an empty item, so the rows after it
// keep their numbers.
QStringList ListItems(const QStringList& list, int first, int last)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << list.value(i);
    return items;
}

// Replaces the items and selects the row nearest to the one wanted, so -1 becomes row 0. An empty
// list is handled apart, because std::clamp must not get an upper bound below its lower one.
void SetItems(QComboBox* box, const QStringList& items, int chosen)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(items.isEmpty() ? -1 : std::clamp(chosen, 0, static_cast<int>(items.size()) - 1));
}

// Kinds R and O qualify with whatever number, P depends on the body, and C never qualifies.
bool IsReceptionObject(QChar kind, int number)
{
    return kind == QLatin1Char('R') || kind == QLatin1Char('O') || (kind == QLatin1Char('P') && CanBeReceptionBody(number));
}

} // namespace

// Database has to be set before FormCreate runs, which connects to its ComboBox1 and reads its
// criteria through UpdateButtons.
TForm7::TForm7(TForm3* database, int scaleIndex)
    : QDialog(database), Database(database)
{
    Form7 = this;
    FormCreate(scaleIndex);
    RegisterHelpNeighbour(HelpNeighbour::Selection, this);
}

// Gives each button its index in items as id, which the callers use as an index later. Items must
// hold at least one entry, since the first button is checked unconditionally. The button group
// belongs to the box and goes with it.
QGroupBox* TForm7::NewRadioGroup(const QString& caption, const QStringList& items, QButtonGroup*& buttons)
{
    auto* group = new QGroupBox(caption.isEmpty() ? QString() : QLatin1Char(' ') + caption + QLatin1Char(' '), this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(1);
    buttons = new QButtonGroup(group);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], group);
        buttons->addButton(button, i);
        layout->addWidget(button);
    }
    buttons->button(0)->setChecked(true);
    return group;
}

void TForm7::FormCreate(int scaleIndex)
{
    // The font comes first: the child widgets inherit it, and the field and list widths below are
    // measured with it.
    QFont formFont = font();
    formFont.setPointSize(qRound((scaleIndex + 10) / DpiFactor));
    setFont(formFont);
    Texts = LoadSectionTexts(QStringLiteral("Selection"), 16);
    NewChartTexts = LoadSectionTexts(QStringLiteral("NewChart"), 20);
    MotionNames = ListItems(LoadSectionTexts(QStringLiteral("Meaning"), 19), 15, 18);
    setWindowTitle(SectionText(Texts, 1));

    CheckBox1 = new QCheckBox(SectionText(NewChartTexts, 7), this);
    ComboBox1 = new QComboBox(this);
    // Keeps at most three entries, because SelectData looks the chosen row up in a string of three
    // letters.
    ComboBox1->addItems(SectionText(NewChartTexts, 8).split(QLatin1Char('@')).mid(0, 3));
    CheckBox2 = new QCheckBox(SectionText(Texts, 2), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Label3 = new QLabel(QStringLiteral("–"), this);
    for (QLineEdit* edit : {Edit1, Edit2}) {
        edit->setMaxLength(4);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
        // textEdited fires for typing but not for setText or clear, so restoring or emptying the
        // years from code does not start the check.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { YearEdited(edit); });
    }

    CheckBox3 = new QCheckBox(SectionText(Texts, 8), this);
    const QStringList objectKinds = SectionText(Texts, 10).split(QLatin1Char('@'));
    RadioGroup2 = NewRadioGroup(SectionText(Texts, 9), objectKinds, FirstKind);
    RadioGroup3 = NewRadioGroup(SectionText(Texts, 11), SectionText(Texts, 12).split(QLatin1Char('@')), PositionKind);
    RadioGroup4 = NewRadioGroup(SectionText(Texts, 13), objectKinds, SecondKind);
    ComboBox2 = new QComboBox(this);
    ComboBox3 = new QComboBox(this);
    ComboBox4 = new QComboBox(this);
    ComboBox5 = new QComboBox(this);
    ComboBox6 = new QComboBox(this);
    Label1 = new QLabel(SectionText(Texts, 14), this);
    Label2 = new QLabel(SectionText(Texts, 15), this);
    const int listWidth = fontMetrics().horizontalAdvance(QStringLiteral("0")) * 22;
    for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6})
        box->setMinimumWidth(listWidth);
    ComboBox3->setMaxVisibleItems(20);
    ComboBox6->setMaxVisibleItems(20);

    CheckBox4 = new QCheckBox(SectionText(Texts, 3), this);
    RadioGroup5 = NewRadioGroup(QString(), MotionNames, MotionKind);
    ComboBox7 = new QComboBox(this);
    ComboBox7->setMinimumWidth(listWidth);

    Button1 = new QPushButton(SectionText(Texts, 4), this);
    Button2 = new QPushButton(SectionText(Texts, 5), this);
    Button3 = new QPushButton(SectionText(Texts, 6), this);
    Button4 = new QPushButton(SectionText(Texts, 7), this);
    Button5 = new QPushButton(HelpCaption, this);
    Button6 = new QPushButton(CloseCaption, this);

    auto* sexRow = new QHBoxLayout;
    sexRow->addWidget(CheckBox1);
    sexRow->addWidget(ComboBox1);
    sexRow->addStretch();
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(CheckBox2);
    yearRow->addWidget(Edit1);
    yearRow->addWidget(Label3);
    yearRow->addWidget(Edit2);
    yearRow->addStretch();

    auto* objects = new QGridLayout;
    objects->addWidget(RadioGroup2, 0, 0);
    objects->addWidget(RadioGroup3, 0, 1);
    objects->addWidget(RadioGroup4, 0, 2);
    objects->addWidget(ComboBox2, 1, 0);
    objects->addWidget(ComboBox3, 1, 1);
    objects->addWidget(ComboBox4, 1, 2);
    auto* relation = new QGridLayout;
    relation->addWidget(Label1, 0, 0);
    relation->addWidget(ComboBox5, 0, 1);
    relation->addWidget(Label2, 1, 0);
    relation->addWidget(ComboBox6, 1, 1);
    objects->addLayout(relation, 2, 2);

    auto* motionRow = new QHBoxLayout;
    motionRow->addWidget(CheckBox4, 0, Qt::AlignTop);
    motionRow->addWidget(RadioGroup5);
    motionRow->addWidget(ComboBox7, 0, Qt::AlignTop);
    motionRow->addStretch();

    auto* searchButtons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        searchButtons->addWidget(button);
    auto* closeButtons = new QHBoxLayout;
    closeButtons->addStretch();
    closeButtons->addWidget(Button5);
    closeButtons->addWidget(Button6);
    // Buttons in a dialog are auto-default otherwise, and Enter in a year field would press one of
    // them.
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sexRow);
    layout->addLayout(yearRow);
    layout->addWidget(CheckBox3);
    layout->addLayout(objects);
    layout->addSpacing(6);
    layout->addLayout(motionRow);
    layout->addSpacing(6);
    layout->addLayout(searchButtons);
    layout->addLayout(closeButtons);

    // clicked is not emitted by setChecked, so UpdateButtons and closeEvent call the handlers
    // themselves after unticking a box.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    // A new kind of object can change whether receptions are possible, so the relation list is
    // rebuilt after the object list.
    connect(FirstKind, &QButtonGroup::idClicked, this, [this](int kind) {
        FillObjectList(ComboBox2, kind);
        FillRelationList();
    });
    connect(SecondKind, &QButtonGroup::idClicked, this, [this](int kind) {
        FillObjectList(ComboBox4, kind);
        FillRelationList();
    });
    connect(PositionKind, &QButtonGroup::idClicked, this, [this] { RadioGroup3Click(); });
    // activated reports choices of the user alone; refilling these boxes from code does not come
    // back here.
    connect(ComboBox2, &QComboBox::activated, this, [this] { FillRelationList(); });
    connect(ComboBox4, &QComboBox::activated, this, [this] { FillRelationList(); });
    connect(ComboBox5, &QComboBox::activated, this, [this] { ComboBox5Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Search(true, false); });
    connect(Button2, &QPushButton::clicked, this, [this] { Search(false, false); });
    connect(Button3, &QPushButton::clicked, this, [this] { Search(true, true); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { OpenHelpTopic(QStringLiteral("Selection"), windowTitle()); });
    connect(Button6, &QPushButton::clicked, this, [this] { close(); });
    // The sex criterion depends on the list chosen in the database window, so a change there must
    // refresh this window too.
    connect(Database->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { UpdateButtons(); });

    // The object lists are filled before the check box handlers run, because CheckBox3Click leads
    // to FillRelationList, which reads the chosen objects. The handlers then bring the controls
    // into their switched-off state.
    FillObjectList(ComboBox2, BodyObject);
    FillObjectList(ComboBox4, BodyObject);
    CheckBox1Click();
    CheckBox2Click();
    CheckBox3Click();
    CheckBox4Click();
    UpdateButtons();
}

// Ticking starts at the first entry; unticking leaves the box blank with row -1, which SelectData
// skips.
void TForm7::CheckBox1Click()
{
    ComboBox1->setEnabled(CheckBox1->isChecked());
    ComboBox1->setCurrentIndex(CheckBox1->isChecked() ? 0 : -1);
    UpdateButtons();
}

// Switching off keeps the typed years in the remembered fields and blanks the edits; switching on
// puts them back. ClearSelectionCriteria empties the remembered years, so a cleared search does
// not bring them back.
void TForm7::CheckBox2Click()
{
    const bool on = CheckBox2->isChecked();
    if (on) {
        Edit1->setText(RememberedFromYear);
        Edit2->setText(RememberedToYear);
    } else {
        RememberedFromYear = Edit1->text();
        RememberedToYear = Edit2->text();
        Edit1->clear();
        Edit2->clear();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Edit2, Label3})
        control->setEnabled(on);
    for (QLineEdit* edit : {Edit1, Edit2}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::Base) : OffEditColour);
        edit->setPalette(palette);
    }
    UpdateButtons();
}

void TForm7::CheckBox3Click()
{
    const bool on = CheckBox3->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{RadioGroup2, RadioGroup3, ComboBox2, ComboBox3})
        control->setEnabled(on);
    // Runs after the loop because it has the last word on ComboBox3, which stays disabled for a
    // relation even when the block is on.
    RadioGroup3Click();
    UpdateButtons();
}

// Switching on starts again at the first motion and the first body. The row in ComboBox7 is the
// index into MotionBodyCodes, so the names are added in the order of that table.
void TForm7::CheckBox4Click()
{
    const bool on = CheckBox4->isChecked();
    RadioGroup5->setEnabled(on);
    ComboBox7->setEnabled(on);
    if (on) {
        MotionKind->button(0)->setChecked(true);
        QStringList names;
        for (const PointCode code : MotionBodyCodes)
            names << BodyNames.value(code);
        SetItems(ComboBox7, names, 0);
    } else {
        // Switched off, the list shows the check box caption as its one item. Its row is 0, not
        // -1, so SelectData has to test the check box as well.
        SetItems(ComboBox7, {SectionText(Texts, 3)}, 0);
    }
    UpdateButtons();
}

// Years are digits only: anything else is refused at once, so that a year
// is never compared as "00-5".
void TForm7::YearEdited(QLineEdit* edit)
{
    // Empty text passes, so deleting a year brings no message.
    if (IsDigitString(edit->text()) || edit->text().isEmpty())
        return;
    QApplication::beep();
    edit->clear();
    ShowMsg(SectionText(NewChartTexts, 20));
}

void TForm7::FillObjectList(QComboBox* list, int kind)
{
    QStringList names;
    if (kind == BodyObject) {
        for (const PointCode code : SelectionBodyCodes)
            names << MainList91.value(code);
    } else {
        names = ListItems(MainList98, 1, 12);
    }
    // Lists of equal length keep the chosen row: going from one twelve-item kind to another leaves
    // the seventh item chosen. A different length starts at the first row.
    const bool sameLength = list->count() == names.size();
    SetItems(list, names, sameLength ? list->currentIndex() : 0);
}

// Refills the position list for the chosen kind of position and switches between the two forms of
// the criterion: one object at a place, or a relation between two objects. The refill puts
// ComboBox3 back on its first row.
void TForm7::RadioGroup3Click()
{
    const int position = PositionKind->checkedId();
    const bool on = CheckBox3->isChecked();
    const bool relation = on && position == 3;
    switch (position) {
    case 0: SetItems(ComboBox3, ListItems(MainList93, 1, 12), 0); break;
    case 1: SetItems(ComboBox3, DegreeNames(), 0); break;
    case 2: SetItems(ComboBox3, ListItems(MainList97, 1, 12), 0); break;
    default: ComboBox3->clear(); break;
    }
    ComboBox3->setEnabled(on && !relation);
    // ComboBox5 must have its new state before FillRelationList is called, since ComboBox5Change
    // reads from it whether a relation is being asked for.
    for (QWidget* control : std::initializer_list<QWidget*>{RadioGroup4, ComboBox4, ComboBox5, Label1})
        control->setEnabled(relation);
    FillRelationList();
}

// The receptions are offered only between objects that can be planets.
void TForm7::FillRelationList()
{
    // Remembers the item number rather than the row, because rows move when the receptions come or
    // go. An empty box has no data and counts as item 0.
    const int chosen = ComboBox5->currentData().isValid() ? ComboBox5->currentData().toInt() : 0;
    const bool receptions = IsReceptionObject(ObjectKindLetter(FirstKind), ObjectNumber(FirstKind, ComboBox2))
                            && IsReceptionObject(ObjectKindLetter(SecondKind), ObjectNumber(SecondKind, ComboBox4));
    const QStringList names = RelationNames();
    ComboBox5->clear();
    for (int item = 0; item < RelationItemCount; ++item) {
        // Without receptions the identity follows directly on the septiles, so its row differs
        // from its item number; the number is therefore stored as item data.
        if (receptions || item < FirstReceptionItem || item == IdentityItem)
            ComboBox5->addItem(names[item], item);
    }
    // A chosen reception that is no longer offered is not found, and the first aspect takes its
    // place.
    const int index = ComboBox5->findData(chosen);
    ComboBox5->setCurrentIndex(index < 0 ? 0 : index);
    ComboBox5Change();
}

// Offers an orb for aspects and septiles, but not for receptions and identity. The orb list is
// filled just when empty, so going from one aspect to another keeps the chosen orb, while passing
// through a reception resets it to 0°15'.
void TForm7::ComboBox5Change()
{
    const bool relation = ComboBox5->isEnabled();
    const bool orb = relation && ComboBox5->currentData().toInt() < FirstReceptionItem;
    const int chosen = ComboBox6->currentIndex();
    if (orb && ComboBox6->count() == 0)
        SetItems(ComboBox6, OrbNames(SectionText(Texts, 16)), chosen);
    else if (!orb)
        ComboBox6->clear();
    ComboBox6->setEnabled(orb);
    Label2->setEnabled(orb);
}

// checkedId is -1 when no button is checked; that counts as the first kind.
QChar TForm7::ObjectKindLetter(const QButtonGroup* group) const
{
    return ObjectKinds.at(std::max(group->checkedId(), 0));
}

// For bodies the row is looked up in SelectionBodyCodes; for the other kinds it is the row plus
// one, so row 0 is number 1.
int TForm7::ObjectNumber(const QButtonGroup* group, const QComboBox* list) const
{
    const int index = std::max(list->currentIndex(), 0);
    return group->checkedId() == BodyObject ? SelectionBodyCodes.at(index) : index + 1;
}

// Adds one group for each ticked block to the criteria already there and removes nothing. A caller
// that wants a fresh search has to call ClearSelectionCriteria first.
void TForm7::SelectData()
{
    SelectionCriteria& criteria = Database->Criteria;
    if (CheckBox1->isChecked() && ComboBox1->currentIndex() >= 0)
        AddCriterionGroup(criteria.SexCriterion, QString(QStringLiteral("MFO").at(ComboBox1->currentIndex())));
    if (CheckBox2->isChecked())
        AddCriterionGroup(criteria.YearCriterion, YearGroup(Edit1->text(), Edit2->text()));
    if (CheckBox3->isChecked()) {
        const QChar first = ObjectKindLetter(FirstKind);
        const int firstNumber = ObjectNumber(FirstKind, ComboBox2);
        const int position = std::max(PositionKind->checkedId(), 0);
        // A relation needs both objects, the item number of the relation and the orb row, with -1
        // where no orb applies. The other positions need the first object and a number counted
        // from 1.
        if (position == 3) {
            AddCriterionGroup(criteria.PositionCriterion,
                              RelationGroup(first, firstNumber, ObjectKindLetter(SecondKind),
                                            ObjectNumber(SecondKind, ComboBox4), ComboBox5->currentData().toInt(),
                                            ComboBox6->isEnabled() ? ComboBox6->currentIndex() : -1));
        } else {
            AddCriterionGroup(criteria.PositionCriterion, PositionGroup(first, firstNumber, PositionKinds.at(position),
                                                                        ComboBox3->currentIndex() + 1));
        }
    }
    if (CheckBox4->isChecked() && ComboBox7->currentIndex() >= 0)
        AddCriterionGroup(criteria.MotionCriterion, MotionGroup(MotionLetters.at(std::max(MotionKind->checkedId(), 0)),
                                                                MotionBodyCodes.at(ComboBox7->currentIndex())));
}

// Leaves the year edits alone, so Search can clear first and SelectData still finds the years on
// the screen.
void TForm7::ClearSelectionCriteria()
{
    Database->Criteria = {};
    RememberedFromYear.clear();
    RememberedToYear.clear();
}

// Button1 replaces the criteria, Button2 adds to them, and Button3 replaces them with
// AddToSelection set. The flag is set before LoadDatabase and dropped right after, so that a later
// load does not inherit it.
void TForm7::Search(bool clearFirst, bool addToSelection)
{
    if (clearFirst)
        ClearSelectionCriteria();
    SelectData();
    AddToSelection = addToSelection;
    Database->SetUnsortedList();
    Database->LoadDatabase();
    AddToSelection = false;
    UpdateButtons();
}

// Reloads the database list with empty criteria; the check boxes and their controls stay as they
// are.
void TForm7::Button4Click()
{
    ClearSelectionCriteria();
    AddToSelection = false;
    Database->LoadDatabase();
    UpdateButtons();
}

void TForm7::UpdateButtons()
{
    const bool natal = Database->ComboBox1->currentIndex() <= 0;
    // With another list than the first chosen, the sex criterion is unticked. CheckBox1Click calls
    // UpdateButtons again, but the box is off by then, so the nesting ends there.
    if (!natal && CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
        CheckBox1Click();
    }
    CheckBox1->setEnabled(natal);
    // A new search needs a ticked block, while adding, Button3 and clearing need criteria already
    // in force.
    Button1->setEnabled(CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked()
                        || CheckBox4->isChecked());
    const bool active = !Database->Criteria.IsEmpty();
    for (QPushButton* button : {Button2, Button3, Button4})
        button->setEnabled(active);
}

void TForm7::showEvent(QShowEvent* event)
{
    // Beside the database window, kept on the screen.
    const QRect area = WorkAreaOf(Database);
    // Starts at the right edge of the database window unless that would leave less than 5 pixels
    // on the right. With the area ending at 1919 and a width of 600, left is at most 1314. The
    // area's left edge wins when the window is too wide.
    const int left = std::min(Database->frameGeometry().right(), area.right() - frameGeometry().width() - 5);
    move(std::max(left, area.left()), Database->frameGeometry().top());
    UpdateButtons();
    QDialog::showEvent(event);
}

void TForm7::closeEvent(QCloseEvent* event)
{
    // setChecked does not run the click handlers, so they are called below to blank and disable
    // the controls.
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        box->setChecked(false);
    CheckBox1Click();
    CheckBox2Click();
    CheckBox3Click();
    CheckBox4Click();
    Edit1->clear();
    Edit2->clear();
    // Closing ends the selection: criteria in force are dropped and the list is loaded without
    // them. With none in force the reload is spared.
    if (!Database->Criteria.IsEmpty())
        Button4Click();
    QDialog::closeEvent(event);
}
