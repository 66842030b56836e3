/*
 * Lets the user choose a country, a region and a city in three linked boxes, or enter a new city
 * by name and coordinates. Lists holds the lines behind the boxes; item 0 of a box is its prompt,
 * so item i stands for line i - 1. A choice clears what hangs below it, fills the next box and
 * emits placeChanged. Manual mode swaps the city box for a name field and opens the coordinate
 * boxes; saving adds the city through Lists and then selects it like any other. Refilling a box is
 * silent, so the code calls the select handlers itself where they are needed.
 */
#include "records/PlacePicker.h"

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/Utils.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "platform/InputDialog.h"
#include "platform/Shell.h"
#include "records/PlaceCoordinates.h"
#include "records/PlaceTreeEdits.h"
#include "records/SectionTexts.h"
#include "records/TimeSettingsSection.h"
#include "records/TimeRegions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

const QColor PromptColour(150, 150, 150);
const QColor FavouriteColour(180, 0, 0);
const QColor SelectedRowColour(0xFF, 0xFF, 0xEE);
const QString MapAddress = QStringLiteral("https://www.google.com/maps/@");

// The rows of a place list: the prompt grey, favourites and the user's own
// cities dark red, all on a pale row where the list's choice stands, so the
// marked colours stay readable on the chosen row too.
class PlaceRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the whole row itself instead of calling the base class, whose own selection colours
    // would cover the marked ones. The text colour is the one FillPlaceBox stored under
    // ForegroundRole, black where there is none.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, selected ? SelectedRowColour : option.palette.color(QPalette::Base));
        const QVariant marked = index.data(Qt::ForegroundRole);
        painter->setPen(marked.canConvert<QColor>() ? marked.value<QColor>() : QColor(Qt::black));
        painter->setFont(RowFont(option.font));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        const int rowHeight = ScaledLength(17, ScaleFactor, DpiFactor);
        // Measured with the same bold or plain font that paint uses, so large scales do not clip
        // the text; the scaled 17 is the least height.
        return {natural.width(), std::max(rowHeight, QFontMetrics(RowFont(option.font)).height() + 2)};
    }

private:
    // Large interface scales draw the lists bold, as thin strokes blur there.
    static QFont RowFont(QFont font)
    {
        font.setBold(ScaleIndex > 3);
        return font;
    }
};

// Runs from 0 to Last inclusive, so an item's index equals its number. LockMinutesAtLimits relies
// on this when it picks item 0 for "00".
QStringList NumberItems(int last, int width)
{
    QStringList items;
    for (int i = 0; i <= last; ++i)
        items << IntToStrZero(i, width);
    return items;
}

QComboBox* NewPlaceBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setMaxVisibleItems(20);
    // The width follows the minimum length below and not the longest name, so the window does not
    // change size when a box is refilled.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(28);
    // setItemDelegate does not take ownership; the box is passed as parent so that the delegate is
    // deleted with it.
    box->setItemDelegate(new PlaceRowDelegate(box));
    return box;
}

QComboBox* NewCoordinateBox(QWidget* parent, const QStringList& items, bool editable, int maxLength)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setEditable(editable);
    // A box that is not editable has no line edit, and lineEdit() would return null.
    if (editable)
        box->lineEdit()->setMaxLength(maxLength);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

// Item 0 is the prompt; items 1..Marked are shown in the favourite colour.
void FillPlaceBox(QComboBox* box, const QString& prompt, const QStringList& names, int marked)
{
    // Blocked so that clearing and filling do not run the select handlers halfway, with names and
    // Lists out of step.
    box->blockSignals(true);
    box->clear();
    box->addItem(prompt);
    box->addItems(names);
    box->setItemData(0, PromptColour, Qt::ForegroundRole);
    for (int i = 1; i <= marked && i < box->count(); ++i)
        box->setItemData(i, FavouriteColour, Qt::ForegroundRole);
    box->setCurrentIndex(0);
    box->blockSignals(false);
}

// Gives -1 for empty or unreadable text. BuildCoordinateCode refuses a negative part, so an empty
// box cannot be saved as 0.
int NumberIn(const QComboBox* box)
{
    return StrToIntDef(Trim(box->currentText()), -1);
}

} // namespace

// Finds the item for the letters typed so far: a full match wins over an earlier longer name,
// otherwise the first name with that beginning is taken. With "Guinea-Bissau" before "Guinea",
// "gui" gives 0 and "guinea" gives 1. Returns -1 when nothing is typed or nothing fits.
int TypedPlaceItem(const QStringList& items, const QString& typed)
{
    if (typed.isEmpty())
        return -1;
    int first = -1;
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i].startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (items[i].size() == typed.size())
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

// Creates the controls, lays them out and connects them before anything is loaded, because
// EnableAnotherLocation and SetCountryComboBox at the end touch nearly every control.
PlacePicker::PlacePicker(const QStringList& texts, QWidget* parent)
    : QWidget(parent)
    , Texts(texts)
    , Checker(texts)
{
    ComboBox9 = NewPlaceBox(this);
    ComboBox10 = NewPlaceBox(this);
    ComboBox11 = NewPlaceBox(this);
    CheckBox1 = new QCheckBox(Text(34), this);
    Edit2 = new QLineEdit(this);
    Edit2->setMaxLength(50);
    Edit2->setVisible(false);
    ComboBox12 = NewCoordinateBox(this, NumberItems(90, 2), true, 2);
    ComboBox13 = NewCoordinateBox(this, NumberItems(59, 2), true, 2);
    ComboBox14 = NewCoordinateBox(this, {QStringLiteral("N"), QStringLiteral("S")}, false, 1);
    ComboBox15 = NewCoordinateBox(this, NumberItems(180, 3), true, 3);
    ComboBox16 = NewCoordinateBox(this, NumberItems(59, 2), true, 2);
    ComboBox17 = NewCoordinateBox(this, {QStringLiteral("E"), QStringLiteral("W")}, false, 1);
    BitBtn1 = new QPushButton(QStringLiteral("Google Maps"), this);
    Button7 = new QPushButton(Text(36), this);
    Button8 = new QPushButton(DeleteCaption, this);
    Button9 = new QPushButton(CancelCaption, this);
    Button8->setVisible(false);

    auto* coordinates = new QHBoxLayout;
    coordinates->setSpacing(2);
    for (QWidget* box : {ComboBox12, ComboBox13, ComboBox14})
        coordinates->addWidget(box);
    coordinates->addSpacing(8);
    for (QWidget* box : {ComboBox15, ComboBox16, ComboBox17})
        coordinates->addWidget(box);
    coordinates->addSpacing(8);
    coordinates->addWidget(BitBtn1);
    coordinates->addStretch(1);

    auto* manualButtons = new QHBoxLayout;
    manualButtons->addWidget(CheckBox1);
    manualButtons->addStretch(1);
    manualButtons->addWidget(Button7);
    manualButtons->addWidget(Button9);
    manualButtons->addWidget(Button8);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(3);
    layout->addWidget(ComboBox9, 0, 0);
    layout->addWidget(ComboBox10, 1, 0);
    layout->addWidget(ComboBox11, 2, 0);
    // Shares the grid cell of ComboBox11; EnableAnotherLocation shows one of the two and hides the
    // other.
    layout->addWidget(Edit2, 2, 0);
    layout->addLayout(coordinates, 3, 0);
    layout->addLayout(manualButtons, 4, 0);

    // currentIndexChanged also fires when code changes the index, which SelectPlace and
    // SaveManualLocation depend on.
    connect(ComboBox9, &QComboBox::currentIndexChanged, this, [this] { ComboBox9Select(); });
    connect(ComboBox10, &QComboBox::currentIndexChanged, this, [this] { ComboBox10Select(); });
    connect(ComboBox11, &QComboBox::currentIndexChanged, this, [this] { ComboBox11Select(); });
    // clicked comes from the user only, so the setChecked(false) calls elsewhere do not run this
    // handler again.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { SaveManualLocation(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { LeaveManualMode(); });
    for (QComboBox* box : {ComboBox12, ComboBox13, ComboBox15, ComboBox16}) {
        // activated is sent for the user's choice and not for values set by ShowCoordinates, so
        // coordinates shown by code are not checked here.
        connect(box, &QComboBox::activated, this, [this] { CheckCoordinateBoxes(); });
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this] { CheckCoordinateBoxes(); });
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    ComboBox9->installEventFilter(this);
    // While the list is open its view gets the keys, so the view is watched as well as the box.
    ComboBox9->view()->installEventFilter(this);
    ComboBox11->installEventFilter(this);
    EnableAnotherLocation(false);
    SetCountryComboBox();
}

QString PlacePicker::Text(int line) const
{
    return SectionText(Texts, line);
}

// Loads the country lists anew and goes back to the prompt, which drops the chosen place.
// FillPlaceBox sends no signal, so ComboBox9Select is called directly to clear the rest and report
// the change.
void PlacePicker::SetCountryComboBox()
{
    LoadCountryLists(Lists);
    QStringList names;
    for (const QString& line : Lists.CountryList)
        names << line.mid(2);
    FillPlaceBox(ComboBox9, Text(17), names, static_cast<int>(Lists.TopCountryList.size()));
    ComboBox9Select();
}

// Empties everything that depends on the country, without emitting; ComboBox9Select sends the
// signal once the new state is complete.
void PlacePicker::ClearLocation()
{
    ChosenCountryCode.clear();
    ChosenCountryName.clear();
    ChosenRegionCode.clear();
    ChosenRegionName.clear();
    ChosenTimeRegion.clear();
    ChosenCityLine.clear();
    // LoadedRulesRegion may keep its name: ComboBox11Select loads again whenever the rules are
    // empty.
    TimeRegionRules.clear();
    RegionChosen = false;
    Lists.RegionList.clear();
    Lists.CityList.clear();
    Lists.CustomCityLines.clear();
    Lists.RegionCityLines.clear();
    FillPlaceBox(ComboBox10, Text(18), {}, 0);
    FillPlaceBox(ComboBox11, Text(19), {}, 0);
    ClearAnotherLocation();
    Button8->setVisible(false);
}

void PlacePicker::ComboBox9Select()
{
    ClearLocation();
    const int item = ComboBox9->currentIndex();
    if (item > 0) {
        const QString line = CheckedAt(Lists.CountryList, item - 1);
        ChosenCountryCode = line.left(2);
        ChosenCountryName = line.mid(2);
        // The region names appear with the prompt chosen, so region and city stay open until the
        // user goes on.
        FillPlaceBox(ComboBox10, Text(18), BuildRegionList(Lists, ChosenCountryCode), 0);
    }
    emit placeChanged();
}

// Clears the old region and city before looking at the new item, so on the prompt nothing of the
// earlier region remains chosen.
void PlacePicker::ComboBox10Select()
{
    ChosenRegionCode.clear();
    ChosenRegionName.clear();
    ChosenTimeRegion.clear();
    ChosenCityLine.clear();
    TimeRegionRules.clear();
    Lists.CityList.clear();
    FillPlaceBox(ComboBox11, Text(19), {}, 0);
    Button8->setVisible(false);
    const int item = ComboBox10->currentIndex();
    RegionChosen = item > 0;
    if (!RegionChosen) {
        ClearAnotherLocation();
        emit placeChanged();
        return;
    }
    const QString line = CheckedAt(Lists.RegionList, item - 1);
    ChosenRegionCode = line.left(2);
    // A line "01North@Zone" gives the code "01", the name "North" and the time region "Zone";
    // without an '@' the time region is empty.
    ChosenRegionName = line.mid(2).section(QLatin1Char('@'), 0, 0);
    ChosenTimeRegion = line.section(QLatin1Char('@'), 1);
    RefillCityBox();
    emit placeChanged();
}

void PlacePicker::RefillCityBox()
{
    // The list is built before the counts below are read, since they describe the region now
    // shown.
    const QStringList names = BuildCityList(Lists, ChosenCountryCode, ChosenRegionCode);
    // The user's cities are coloured only beside shipped ones; in a region with no shipped cities,
    // or in edit mode, the colour would tell nothing apart.
    const bool userCitiesMarked = !Lists.RegionCityLines.isEmpty() && !TimeRegionEditMode();
    FillPlaceBox(ComboBox11, Text(19), names, userCitiesMarked ? static_cast<int>(Lists.CustomCityLines.size()) : 0);
}

// Takes over the chosen city: its line, the rules of its time region and its coordinates. On the
// prompt the city line is left empty and the delete button hidden.
void PlacePicker::ComboBox11Select()
{
    const int item = ComboBox11->currentIndex();
    ChosenCityLine.clear();
    if (item < 1) {
        Button8->setVisible(false);
        emit placeChanged();
        return;
    }
    Button8->setVisible(CanDeleteCity(Lists, item - 1));
    ChosenCityLine = CheckedAt(Lists.CityList, item - 1);
    // The rules depend on the time region and not on the city, so they are loaded again only when
    // the region differs or no rules are held.
    if (LoadedRulesRegion != ChosenTimeRegion || TimeRegionRules.isEmpty())
        TimeRegionRules = LoadTimeRegionRules(ChosenTimeRegion);
    LoadedRulesRegion = ChosenTimeRegion;
    ShowCoordinates(ChosenCityLine.left(11));
    Edit2->clear();
    emit placeChanged();
}

// Selects a place from its codes, top down. Each setCurrentIndex runs the select handler at once
// and fills the list searched next, so the order cannot be changed. An unknown code ends the
// search and leaves the levels above it chosen.
void PlacePicker::SelectPlace(const QString& countryCode, const QString& regionCode, const QString& coordinateCode)
{
    const auto indexOf = [](const QStringList& lines, int keyLength, const QString& key) {
        // Returns the box item, one more than the line index because of the prompt.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].left(keyLength) == key)
                return i + 1;
        return -1;
    };
    const int country = indexOf(Lists.CountryList, 2, countryCode);
    if (country < 0)
        return;
    ComboBox9->setCurrentIndex(country);
    const int region = indexOf(Lists.RegionList, 2, regionCode);
    if (region < 0)
        return;
    ComboBox10->setCurrentIndex(region);
    const int city = indexOf(Lists.CityList, 11, coordinateCode);
    if (city > 0)
        ComboBox11->setCurrentIndex(city);
}

bool PlacePicker::manualMode() const
{
    return CheckBox1->isChecked();
}

void PlacePicker::ClearAnotherLocation()
{
    ShowCoordinates(QStringLiteral("00N00000E00"));
    // Outside manual mode this is left out, because it would enable the minute boxes that
    // EnableAnotherLocation keeps closed.
    if (manualMode())
        LockMinutesAtLimits();
}

void PlacePicker::ShowCoordinates(const QString& code)
{
    const CoordinateEntry entry = EntryFromCoordinateCode(code);
    ComboBox12->setCurrentText(IntToStrZero(entry.latitudeDegrees, 2));
    ComboBox13->setCurrentText(IntToStrZero(entry.latitudeMinutes, 2));
    ComboBox14->setCurrentIndex(entry.south ? 1 : 0);
    ComboBox15->setCurrentText(IntToStrZero(entry.longitudeDegrees, 3));
    ComboBox16->setCurrentText(IntToStrZero(entry.longitudeMinutes, 2));
    ComboBox17->setCurrentIndex(entry.west ? 1 : 0);
}

// Joins the boxes in the order of the coordinate code, where each letter stands before the
// minutes: 51, 29, N and 000, 00, E give "51N29000E00". Unreadable boxes count as 0 and no range
// is checked, unlike in SaveManualLocation.
QString PlacePicker::GetFormLocationString() const
{
    const auto digits = [](const QComboBox* box, int width) { return IntToStrZero(std::max(NumberIn(box), 0), width); };
    return digits(ComboBox12, 2) + ComboBox14->currentText() + digits(ComboBox13, 2) + digits(ComboBox15, 3)
           + ComboBox17->currentText() + digits(ComboBox16, 2);
}

// Uses the chosen city and not the coordinate boxes; without a city the result is 0.
double PlacePicker::eastLongitude() const
{
    return EastLongitudeOf(EntryFromCoordinateCode(ChosenCityLine.left(11)));
}

// Switches the controls between choosing a city and entering one. The three place boxes are closed
// during entry, so the region that will receive the new city cannot change under it.
void PlacePicker::EnableAnotherLocation(bool on)
{
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox12, ComboBox13, ComboBox14, ComboBox15,
                                                            ComboBox16, ComboBox17, Button7, Button9, BitBtn1})
        control->setEnabled(on);
    Button7->setVisible(on);
    Button9->setVisible(on);
    Edit2->setVisible(on);
    ComboBox11->setVisible(!on);
    for (QComboBox* box : {ComboBox9, ComboBox10, ComboBox11})
        box->setEnabled(!on);
    // The caption tells BitBtn1Click which of its two steps comes next, so each switch starts
    // again from the map step.
    BitBtn1->setText(QStringLiteral("Google Maps"));
    if (on) {
        Button8->setVisible(false);
        Edit2->setFocus();
    } else {
        Edit2->clear();
        Button8->setVisible(cityChosen() && CanDeleteCity(Lists, ComboBox11->currentIndex() - 1));
    }
}

// Qt has already changed the tick when this runs, so isChecked gives the new state. A region is
// required because a new city is stored under its country and region codes.
void PlacePicker::CheckBox1Click()
{
    if (!RegionChosen) {
        CheckBox1->setChecked(false);
        ShowMsg(Text(35));
        return;
    }
    if (!CheckBox1->isChecked()) {
        ShowChosenCityAgain();
        return;
    }
    // The tick is already set, so this also frees minute boxes that an earlier limit had locked.
    ClearAnotherLocation();
    EnableAnotherLocation(true);
    emit placeChanged();
}

void PlacePicker::LeaveManualMode()
{
    if (!manualMode())
        return;
    // Unticked first, because ClearAnotherLocation asks manualMode and would otherwise still treat
    // the boxes as open.
    CheckBox1->setChecked(false);
    ShowChosenCityAgain();
}

// The hidden city box kept its item during manual mode, so no index change would bring the city
// back; its handler is called directly.
void PlacePicker::ShowChosenCityAgain()
{
    ClearAnotherLocation();
    ComboBox11Select();
    EnableAnotherLocation(false);
    emit placeChanged();
}

void PlacePicker::CheckCoordinateBoxes()
{
    // While Checker is refusing a value a further call returns at once, so one wrong entry is not
    // checked again from inside its own refusal.
    if (!manualMode() || Checker.refusing())
        return;
    const struct {
        QComboBox* box;
        int max;
    } ranges[] = {{ComboBox12, 90}, {ComboBox13, 59}, {ComboBox15, 180}, {ComboBox16, 59}};
    for (const auto& range : ranges)
        if (!Checker.Validate(range.box, 0, 0, range.max))
            break;
    LockMinutesAtLimits();
}

// At the pole and at the date line there are no minutes beyond the degrees.
void PlacePicker::LockMinutesAtLimits()
{
    // With 90 in the latitude degrees the minutes go to "00" and are closed; with 89 they open
    // again. Otherwise an entry such as 90°30' could be typed and would be refused only on saving.
    const auto lock = [](const QComboBox* degrees, QComboBox* minutes, int limit) {
        const bool atLimit = NumberIn(degrees) >= limit;
        if (atLimit)
            minutes->setCurrentIndex(0);
        minutes->setEnabled(!atLimit);
    };
    lock(ComboBox12, ComboBox13, 90);
    lock(ComboBox15, ComboBox16, 180);
}

// Shows why a new city was refused; false when it was added.
bool PlacePicker::RefuseNewCity(const CityAddResult& result, const QString& code)
{
    switch (result.Outcome) {
    case CityAddOutcome::Added:
        return false;
    case CityAddOutcome::CoordinatesTaken:
        ShowMsg(Text(39) + QStringLiteral("\r\n\r\n") + result.ExistingName + QStringLiteral(" • ")
                + FormatLocationCoords(code));
        return true;
    case CityAddOutcome::EmptyName:
        ShowMsg(Text(37));
        return true;
    case CityAddOutcome::BadCharacter:
        ShowMsg(Text(66));
        return true;
    case CityAddOutcome::NameTaken:
        ShowMsg(Text(38));
        return true;
    }
    return true;
}

// Saves the typed city and chooses it. A refused range or name keeps manual mode and the typed
// values, so the user can correct them; the result is true only if the new city ends up chosen.
bool PlacePicker::SaveManualLocation()
{
    const QString name = Trim(Edit2->text());
    CoordinateEntry entry;
    entry.latitudeDegrees = NumberIn(ComboBox12);
    entry.latitudeMinutes = NumberIn(ComboBox13);
    entry.south = ComboBox14->currentIndex() == 1;
    entry.longitudeDegrees = NumberIn(ComboBox15);
    entry.longitudeMinutes = NumberIn(ComboBox16);
    entry.west = ComboBox17->currentIndex() == 1;
    const std::optional<QString> code = BuildCoordinateCode(entry);
    if (!code) {
        ShowMsg(Text(21));
        Edit2->setFocus();
        return false;
    }
    if (RefuseNewCity(AddCity(Lists, ChosenCountryCode, ChosenRegionCode, *code, name), *code)) {
        Edit2->setFocus();
        return false;
    }
    // Manual mode ends before the box is refilled, so that the new city is chosen in an open,
    // visible list.
    CheckBox1->setChecked(false);
    EnableAnotherLocation(false);
    // Forces ComboBox11Select to load the rules again for the new city.
    LoadedRulesRegion.clear();
    RefillCityBox();
    const QStringList& all = Lists.CityList;
    // Looks for the whole line, code and name, because the box has just been rebuilt and its order
    // is not known here. RefillCityBox left the prompt chosen, so setting the index runs
    // ComboBox11Select.
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
        if (all[i] == *code + name) {
            ComboBox11->setCurrentIndex(i + 1);
            break;
        }
    ComboBox11->setFocus();
    return cityChosen();
}

// The Delete key reaches this too, even while the button is hidden, so both the chosen item and
// the right to delete it are tested here.
void PlacePicker::Button8Click()
{
    const int item = ComboBox11->currentIndex();
    if (item < 1)
        return;
    if (!CanDeleteCity(Lists, item - 1)) {
        ShowMsg(Text(33));
        return;
    }
    QString question = Text(32);
    const qsizetype name = question.indexOf(QStringLiteral("[$$]"));
    // Puts the city name in place of the four-character marker; a text without the marker is asked
    // as it stands.
    if (name >= 0)
        question.replace(name, 4, Trim(CheckedAt(Lists.CityList, item - 1).mid(11)));
    if (!AskYesNo(QString(), question))
        return;
    DeleteCity(Lists, ChosenCountryCode, ChosenRegionCode, item - 1);
    LoadedRulesRegion.clear();
    RefillCityBox();
    // Refilling was silent, so this call drops the deleted city from ChosenCityLine and reports
    // the change.
    ComboBox11Select();
}

// Works in two presses, told apart by the button's caption. The first opens the map near the
// region's first shipped city, or at a fixed place if there is none; the second reads the
// coordinates the user has copied there.
void PlacePicker::BitBtn1Click()
{
    if (BitBtn1->text() == QStringLiteral("Google Maps")) {
        BitBtn1->setText(QStringLiteral("Input"));
        const QString first = Lists.RegionCityLines.value(0, QStringLiteral("51N29000E00")).left(11);
        ShellOpen(MapAddress + MapCentreOf(first) + QStringLiteral(",6z"));
        ClearAnotherLocation();
        ShowMsg(Text(65));
        return;
    }
    // Goes back to the map step before the text is read, so after a refused text the next press
    // opens the map again.
    BitBtn1->setText(QStringLiteral("Google Maps"));
    Edit2->setFocus();
    ClearAnotherLocation();
    CoordinateEntry entry;
    switch (ReadPastedCoordinates(QApplication::clipboard()->text(), entry)) {
    case PastedCoordinates::NotCoordinates:
        ShowMsg(Text(64));
        return;
    case PastedCoordinates::OutOfRange:
        ShowMsg(Text(21));
        return;
    case PastedCoordinates::Read:
        break;
    }
    // For "48.8566, 2.3522" this shows 48N51 and 002E21. A result of Read has already passed the
    // range check that BuildCoordinateCode repeats, so the zero code is only a fallback.
    ShowCoordinates(BuildCoordinateCode(entry).value_or(QStringLiteral("00N00000E00")));
    LockMinutesAtLimits();
    // Emptied after success only; a refused text stays on the clipboard.
    QApplication::clipboard()->clear();
    ShowMsg(Edit2->text().isEmpty() ? Text(62) + QStringLiteral("\r\n") + Text(63) : Text(62));
}

// Adds or removes the chosen country as a favourite, after a question. The reload moves the
// country to another place in the list and returns the box to its prompt.
void PlacePicker::ChangeFavourite(bool add)
{
    const int item = ComboBox9->currentIndex();
    if (item < 1)
        return;
    // Favourites fill items 1 to the size of TopCountryList: with 3 of them item 3 is a favourite
    // and item 4 is not. Asking for the state it already has does nothing.
    const bool favourite = item <= Lists.TopCountryList.size();
    if (favourite == add || !AskYesNo(QString(), Text(add ? 30 : 31)))
        return;
    const QString code = CheckedAt(Lists.CountryList, item - 1).left(2);
    if (add)
        AddFavouriteCountry(Lists, code);
    else
        RemoveFavouriteCountry(Lists, code);
    SetCountryComboBox();
}

void PlacePicker::ResetCountryNames(bool all)
{
    const int item = ComboBox9->currentIndex();
    if (item < 1 || !AskYesNo(QString(), Text(all ? 61 : 60)))
        return;
    // The code is kept because the names decide the order of the list, and the item number may
    // mean another country after the reset.
    const QString code = CheckedAt(Lists.CountryList, item - 1).left(2);
    if (all)
        ResetAllCountryNames(Lists);
    else
        ResetCountryName(Lists, item - 1);
    ShowCountryAgain(code);
}

void PlacePicker::ShowCountryAgain(const QString& code)
{
    // The country stays chosen; its regions wait until it is chosen again.
    SetCountryComboBox();
    for (int i = 0; i < Lists.CountryList.size(); ++i)
        if (Lists.CountryList[i].left(2) == code) {
            // With signals blocked the box shows the country while ChosenCountryCode stays empty
            // and no regions are loaded.
            ComboBox9->blockSignals(true);
            ComboBox9->setCurrentIndex(i + 1);
            ComboBox9->blockSignals(false);
        }
}

// Asks for a new name until one is accepted or the dialog is cancelled, which changes nothing. A
// refusal shows its reason, and the next dialog starts again from the present name.
void PlacePicker::RenameChosenCountry()
{
    const int item = ComboBox9->currentIndex();
    if (item < 1)
        return;
    const QString code = CheckedAt(Lists.CountryList, item - 1).left(2);
    const QStringList refusals = LoadSectionTexts(QStringLiteral("TimeSettings"), TimeSettingsTextCount);
    for (;;) {
        const std::optional<QString> answer = RunInputDialog({ComboBox9->currentText(), Text(59), {}});
        if (!answer)
            return;
        // The same rename as the time settings window's: in edit mode it
        // reaches the tree's country list too.
        switch (RenameCountryInTree(Lists, item - 1, *answer)) {
        case CountryRenameOutcome::EmptyName:
            ShowMsg(SectionText(refusals, 61));
            // Goes on with the surrounding loop and asks again, while a break would leave the
            // switch and reach the break that ends the loop.
            continue;
        case CountryRenameOutcome::NameTaken:
            ShowMsg(SectionText(refusals, 63));
            continue;
        case CountryRenameOutcome::BadName:
            ShowMsg(SectionText(refusals, 62));
            continue;
        case CountryRenameOutcome::Renamed:
            break;
        }
        break;
    }
    ShowCountryAgain(code);
    emit countriesRenamed();
}

// Collects the typed letters and chooses the country they lead to, as "g" and "u" in quick
// succession look for "gu". Returns false when no name begins that way, and the choice then stays.
bool PlacePicker::TypeIntoCountryBox(const QString& text)
{
    // A pause longer than the system's interval, or an item chosen in some other way since, starts
    // a new word.
    if (!SinceTyped.isValid() || SinceTyped.elapsed() > QApplication::keyboardInputInterval()
        || ComboBox9->currentIndex() != TypedItem)
        Typed.clear();
    SinceTyped.start();
    Typed += text;
    QStringList names;
    // The prompt is left out of the search, which is why 1 is added to the result below.
    for (int i = 1; i < ComboBox9->count(); ++i)
        names << ComboBox9->itemText(i);
    const int found = TypedPlaceItem(names, Typed);
    if (found < 0)
        return false;
    TypedItem = found + 1;
    ComboBox9->setCurrentIndex(found + 1);
    // An open list marks its own current row, which has to be moved along with the box.
    if (ComboBox9->view()->isVisible())
        ComboBox9->view()->setCurrentIndex(ComboBox9->model()->index(found + 1, 0));
    return true;
}

// Gives the country and city boxes their keys. Returning true keeps a handled key from the box,
// which would otherwise also act on it; other events go on as usual.
bool PlacePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        // Qt's own search goes on from the item shown and knows no exact
        // name: the favourites at the top and a short name would be missed.
        const bool typing = !press->text().isEmpty() && press->text().at(0).isPrint()
                            && !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Printable letters are taken even when no country fits, so Qt's own search never sees
        // them. A blank counts as a letter, which lets names of several words be typed.
        if ((watched == ComboBox9 || watched == ComboBox9->view()) && typing) {
            TypeIntoCountryBox(press->text());
            return true;
        }
        // Tested on the box and not on its view, so these keys do not change favourites while the
        // list is open.
        if (watched == ComboBox9 && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
            ChangeFavourite(key == Qt::Key_Insert);
            return true;
        }
        if (watched == ComboBox9 && key == Qt::Key_F2) {
            RenameChosenCountry();
            return true;
        }
        if (watched == ComboBox9 && (key == Qt::Key_F7 || key == Qt::Key_F8)) {
            ResetCountryNames(key == Qt::Key_F8);
            return true;
        }
        if (watched == ComboBox11 && key == Qt::Key_Delete) {
            Button8Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
