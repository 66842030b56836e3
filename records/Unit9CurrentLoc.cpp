/*
 * Asks for a place, and in the return modes also for a year and one of its returns, then hands the
 * answer to a callback the opener has set. Prepare chooses the mode and empties the lists of
 * returns; in a return mode SetReturnYears must come after it, because the search it starts does
 * nothing in the other modes. Apply turns the picker's city into a location string and passes it
 * to ApplyPlace or ApplyReturn, and it closes the window only when the callback returns true.
 * Every way of closing goes through done, which resets the picker for the next use.
 */
#include "records/Unit9CurrentLoc.h"

#include "calculation/ChartSettings.h"
#include "calculation/Returns.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "records/MainWindowLinks.h"
#include "records/FormKeys.h"
#include "records/PlacePicker.h"
#include "records/SectionTexts.h"
#include "records/Unit2NewChart.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm9* Form9 = nullptr;

namespace {

// These numbers pick lines of the NewChart texts, so they must change together with the order of
// that section.
constexpr int CurrentLocationTitleLine = 56;
constexpr int WhereNowLine = 57;
constexpr int ChoosePlaceLine = 58;
constexpr int WhereRelocatedLine = 67;
constexpr int ReturnYearLine = 68;
constexpr int PlaceLine = 16;
// It also serves as the number of Database lines to load, since this message is the only one the
// window takes from that section.
constexpr int NotAvailableLine = 14; // of the Database section

// The mode's kind letter is looked up in ChartKindLetters and its position picks the title, so
// letters and titles must stay in the same order.
QString ModeTitle(LocationWindowMode mode, const QString& currentLocationTitle)
{
    if (mode == LocationWindowMode::CurrentLocation)
        return currentLocationTitle;
    return ChartKindTitles.value(static_cast<int>(ChartKindLetters.indexOf(KindLetterOfMode(mode))));
}

} // namespace

// Checker is built from Texts, which works because the class declares Texts before it: members are
// initialised in the order of declaration, not in the order of this list.
TForm9::TForm9(QWidget* parent)
    : QDialog(parent)
    , Texts(LoadSectionTexts(QStringLiteral("NewChart"), NewChartTextCount))
    , Checker(Texts)
{
    FormCreate();
}

QString TForm9::Text(int line) const
{
    return SectionText(Texts, line);
}

void TForm9::FormCreate()
{
    DatabaseTexts = LoadSectionTexts(QStringLiteral("Database"), NotAvailableLine);
    QFont scaled = font();
    scaled.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(scaled);

    Label1 = new QLabel(this);
    Label2 = new QLabel(Text(ChoosePlaceLine), this);
    Panel2 = new QFrame(this);
    Label3 = new QLabel(Text(ReturnYearLine), Panel2);
    ComboBox4 = new QComboBox(Panel2);
    ComboBox4->setEditable(true);
    // A typed year is searched but not added to the list, so the items stay one per year from
    // first to last and an index can be computed from a year.
    ComboBox4->setInsertPolicy(QComboBox::NoInsert);
    ComboBox4->lineEdit()->setMaxLength(4);
    ComboBox1 = new QComboBox(Panel2);
    ComboBox1->setMinimumContentsLength(30);
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Panel3 = new QLabel(Panel2);
    Panel3->setFrameShape(QFrame::StyledPanel);
    Label4 = new QLabel(Text(PlaceLine), this);
    Picker = new PlacePicker(Texts, this);
    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(HelpCaption, this);
    Button3 = new QPushButton(CloseCaption, this);
    LayOut();

    // The activated signal comes only from a choice by the user, and editingFinished covers a
    // typed year when Enter is pressed or the focus leaves the box.
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Change(); });
    connect(ComboBox4->lineEdit(), &QLineEdit::editingFinished, this, [this] { ComboBox4Change(); });
    connect(Picker, &PlacePicker::placeChanged, this, [this] { UpdateApply(); });
    connect(Picker, &PlacePicker::countriesRenamed, this, [] {
        // Form2 is tested when the signal arrives, not when it is connected, so either window may
        // be created first.
        if (Form2)
            Form2->SetCountryComboBox();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { OpenHelpTopic(LocationHelpTopic(Mode), windowTitle()); });
    connect(Button3, &QPushButton::clicked, this, &TForm9::accept);
    // This has to follow the creation of all controls, as findChildren sees only those that exist;
    // it searches recursively and so reaches the controls inside Picker too.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    Prepare(Mode);
}

void TForm9::LayOut()
{
    auto* returns = new QGridLayout(Panel2);
    returns->setContentsMargins(0, 0, 0, 0);
    returns->addWidget(Label3, 0, 0);
    returns->addWidget(ComboBox4, 0, 1);
    // The list and the single-line panel share one cell, and Prepare shows just one of them.
    returns->addWidget(ComboBox1, 1, 0, 1, 3);
    returns->addWidget(Panel3, 1, 0, 1, 3);
    returns->setColumnStretch(2, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(Label2, 1, 0, 1, 2);
    grid->addWidget(Panel2, 2, 0, 1, 2);
    grid->addWidget(Label4, 3, 0, Qt::AlignTop);
    grid->addWidget(Picker, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3}) {
        // Without this QDialog would let Enter in a field press one of the buttons, while here
        // Enter is meant to move the focus on.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The window keeps to its size hint, so it shrinks or grows when Prepare hides or shows the
    // return panel.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm9::Prepare(LocationWindowMode mode)
{
    Mode = mode;
    setWindowTitle(ModeTitle(mode, Text(CurrentLocationTitleLine)));
    const bool returnMode = IsReturnMode(mode);
    // The return panel takes the header's place.
    Label1->setVisible(!returnMode);
    Label2->setVisible(!returnMode);
    Label1->setText(Text(mode == LocationWindowMode::Relocation ? WhereRelocatedLine : WhereNowLine));
    Panel2->setVisible(returnMode);
    const bool solar = mode == LocationWindowMode::SolarReturn;
    Panel3->setVisible(solar);
    ComboBox1->setVisible(!solar);
    ComboBox1->clear();
    Panel3->clear();
    // Moments from an earlier use must go along with the displayed texts, or ChosenReturn could
    // still hand one of them out.
    Returns.clear();
    UpdateApply();
}

void TForm9::SetCountryComboBox()
{
    Picker->SetCountryComboBox();
}

void TForm9::SetReturnYears(const ReturnYearList& years)
{
    Years = years;
    ComboBox4->blockSignals(true);
    ComboBox4->clear();
    for (int year = years.first; year <= years.last; ++year)
        ComboBox4->addItem(IntToStrZero(year, 4));
    // The items run without gaps from the first year, so with first 1990 and chosen 2024 the item
    // is 34.
    ComboBox4->setCurrentIndex(years.chosen - years.first);
    ComboBox4->blockSignals(false);
    ComboBox4Change();
}

void TForm9::ComboBox4Change()
{
    // Calls that come while the checker is refusing an entry are dropped, so that one bad year is
    // not checked and searched twice.
    if (!IsReturnMode(Mode) || Checker.refusing())
        return;
    // A chosen year before the first one would give a negative item, so the first item is the
    // fallback then.
    const int defaultItem = std::max(Years.chosen - Years.first, 0);
    Checker.Validate(ComboBox4, YearMin, defaultItem, YearMax);
    const int year = StrToIntDef(Trim(ComboBox4->currentText()), Years.chosen);
    ShowReturns(FindReturns ? FindReturns(year) : std::vector<Timestamp>{});
}

void TForm9::ShowReturns(const std::vector<Timestamp>& moments)
{
    // Items of ComboBox1 and elements of Returns correspond by index, and ChosenReturn relies on
    // that. Both displays are filled whatever the mode, since only the visible one matters.
    Returns = moments;
    ComboBox1->clear();
    Panel3->clear();
    for (const Timestamp& moment : moments)
        ComboBox1->addItem(FormatTimestampGmt(moment));
    if (!moments.empty())
        Panel3->setText(FormatTimestampGmt(moments.front()));
    // With no moments the index is -1, and LunarReturnToChoose is not asked to pick from an empty
    // list.
    ComboBox1->setCurrentIndex(moments.empty() ? -1 : LunarReturnToChoose(moments, TodayUniversal, ShownReturn));
    UpdateApply();
}

Timestamp TForm9::ChosenReturn() const
{
    // A solar return has no list to choose from, so the first moment counts. An index outside
    // Returns gives a default Timestamp, which ApplyReturn checks with isEmpty.
    const int item = Mode == LocationWindowMode::SolarReturn ? 0 : ComboBox1->currentIndex();
    return item >= 0 && item < static_cast<int>(Returns.size()) ? Returns[static_cast<size_t>(item)] : Timestamp();
}

void TForm9::UpdateApply()
{
    // Manual mode is enough without a city, because Button1Click saves the typed place before it
    // asks for one.
    Button1->setEnabled(Picker->cityChosen() || Picker->manualMode());
}

void TForm9::Button1Click()
{
    if (Picker->manualMode()) {
        if (Trim(Picker->Edit2->text()).isEmpty()) {
            ShowMsg(Text(37));
            Picker->Edit2->setFocus();
            return;
        }
        if (!Picker->SaveManualLocation())
            return;
    }
    // Tested after the manual place is saved, so both ways of entry must end with a chosen city
    // before the location is looked up.
    if (!Picker->cityChosen())
        return;
    const std::optional<QString> location =
        LocationOfCity(Picker->ChosenCityLine, Picker->ChosenCountryCode, Picker->ChosenRegionCode);
    if (!location) {
        ShowMsg(Text(21));
        return;
    }
    if (IsReturnMode(Mode) ? ApplyReturn(*location) : ApplyPlace(*location))
        accept();
}

bool TForm9::ApplyPlace(const QString& location)
{
    if (!ApplyLocation) {
        ShowMsg(SectionText(DatabaseTexts, NotAvailableLine));
        return false;
    }
    return ApplyLocation(location);
}

bool TForm9::ApplyReturn(const QString& location)
{
    if (!OpenReturn) {
        ShowMsg(SectionText(DatabaseTexts, NotAvailableLine));
        return false;
    }
    const Timestamp moment = ChosenReturn();
    // An empty moment leaves the window open without calling OpenReturn.
    return !moment.isEmpty() && OpenReturn(moment, location);
}

// The result passed in is ignored and Accepted is reported for Apply, Close and Escape alike, so a
// caller cannot learn from it whether a place was applied; the callbacks tell that.
void TForm9::done(int)
{
    Picker->LeaveManualMode();
    Picker->ComboBox9->setCurrentIndex(0);
    (IsReturnMode(Mode) ? static_cast<QWidget*>(ComboBox4) : Picker->ComboBox9)->setFocus();
    QDialog::done(QDialog::Accepted);
}

bool TForm9::eventFilter(QObject* watched, QEvent* event)
{
    if (IsEnterToMoveOn(watched, event, {Button1, Button2, Button3})) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
