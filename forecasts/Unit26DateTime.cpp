/*
 * Builds and runs the modal dialog in which the user sets a forecast's moment and options.
 * OpenForecastDialog makes a new dialog, Prepare lays it out for one purpose, and Apply turns the
 * widgets into a ForecastChoice, then a session, then a hand-over to the target window. The moment
 * lives in the calendar and boxes; DialogTime is the last normalised reading, and Filling stops
 * the calendar's signals from feeding back while code writes to the widgets. Factor switches run
 * from a flag string through FactorBoxesOf into Boxes and on to the check boxes, so a click
 * changes the flags first and the widgets last.
 */
#include "forecasts/Unit26DateTime.h"

#include "calculation/ChartSettings.h"
#include "forecasts/ForecastFactorFile.h"
#include "forecasts/ForecastStart.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/StartupState.h"
#include "foundation/WaitCursor.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Headings.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "records/ChartRecord.h"
#include "records/CurrentLocation.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "records/TimeRegions.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

TForm26* Form26 = nullptr;

namespace {

constexpr int DateTimeTextCount = 21;
constexpr int FirstFactorCaptionLine = 5;
// The database window's line that says a window does not exist yet.
constexpr int NotAvailableLine = 14;
// Milliseconds between closing the dialog and opening the window that shows the result.
constexpr int OpenTargetDelayMs = 300;

// Loads the database window's lines up to the one wanted and shows it, so the dialog needs no copy
// of that text among its own.
void ReportWindowMissing()
{
    ShowMsg(SectionText(LoadSectionTexts(QStringLiteral("Database"), NotAvailableLine), NotAvailableLine));
}

// A false return from the hand-over is reported to the user as a window that is not available.
void HandOverOrReport(const ForecastSession& session)
{
    if (!HandOverForecastSession(session))
        ReportWindowMissing();
}

// The year by UTC, which around New Year can differ from the year on the user's own clock.
int ThisYear() { return TimestampToArray(NowUtcTimestamp())[0]; }

} // namespace

// Both text lists are loaded in the initialiser list because FormCreate reads Texts while it
// builds the captions.
TForm26::TForm26(QWidget* parent)
    : QDialog(parent)
    , Texts(LoadSectionTexts(QStringLiteral("DateTime"), DateTimeTextCount))
    , Checker(LoadSectionTexts(QStringLiteral("NewChart"), NewChartTextCount))
{
    FormCreate();
}

void TForm26::FormCreate()
{
    // The scaled font is set before any child exists, so the children inherit it and the weekday
    // widths in CreateDatePanel are measured with the right size.
    QFont scaled = font();
    scaled.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(scaled);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(CreateDatePanel(), 0, Qt::AlignTop);
    layout->addWidget(CreateFactorPanel());
    // With a fixed size constraint the window follows its layout, so it shrinks and grows as
    // ShowLayout hides and shows panels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The transit settings changed while the dialog is open (its Aspect
    // Orbs, or a settings window): the house-system boxes follow the file,
    // the factors being chosen stay.
    SubscribeSettingsApplied(this, [this] {
        // A hidden dialog can skip this, since Prepare reads the settings again before a table
        // layout is shown.
        if (isVisible() && HasFactorPanel())
            ShowTransitHouseSystems();
    });
}

QWidget* TForm26::CreateDatePanel()
{
    Panel1 = new QFrame(this);
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);

    Panel7 = new QFrame(Panel1);
    auto* calendarColumn = new QVBoxLayout(Panel7);
    calendarColumn->setContentsMargins(0, 0, 0, 0);
    calendarColumn->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        // The calendar's own header is switched off below, and these labels replace it. They and
        // setFirstDayOfWeek must use the same FirstWeekday, or the names would stand over the
        // wrong columns.
        WeekdayLabels[i] = new QLabel(MainList129.value(WeekdayOfCalendarColumn(FirstWeekday, i)), Panel7);
        WeekdayLabels[i]->setAlignment(Qt::AlignCenter);
        header->addWidget(WeekdayLabels[i], 1);
    }
    calendarColumn->addLayout(header);
    Calendar1 = new QCalendarWidget(Panel7);
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar1->setFirstDayOfWeek(CalendarFirstDay(FirstWeekday));
    Calendar1->setDateRange(QDate(YearMin, 1, 1), QDate(YearMax, 12, 31));
    // Seven equal columns, each wide enough for the longest weekday name.
    int dayWidth = 0;
    for (const QLabel* label : WeekdayLabels)
        dayWidth = std::max(dayWidth, label->fontMetrics().horizontalAdvance(label->text()));
    // If the widest name takes 60 pixels and ScaleFactor is 1, each column gets 68 and the
    // calendar at least 476.
    Calendar1->setMinimumWidth(7 * (dayWidth + RoundToInt(8 * ScaleFactor)));
    calendarColumn->addWidget(Calendar1);
    auto* clock = new QHBoxLayout;
    // These lists start at 0 because SetTime picks an item by using the hour, minute or second
    // itself as the index.
    ComboBox3 = NewTimeBox(Panel7, NumberItems(0, 23, 2), 2);
    ComboBox4 = NewTimeBox(Panel7, NumberItems(0, 59, 2), 2);
    ComboBox5 = NewTimeBox(Panel7, NumberItems(0, 59, 2), 2);
    Label1 = new QLabel(QStringLiteral("GMT"), Panel7);
    clock->addWidget(ComboBox3);
    clock->addWidget(ComboBox4);
    clock->addWidget(ComboBox5);
    clock->addWidget(Label1, 1);
    calendarColumn->addSpacing(4);
    calendarColumn->addLayout(clock);
    column->addWidget(Panel7);

    Panel8 = new QFrame(Panel1);
    Panel8->setFrameShape(QFrame::StyledPanel);
    auto* region = new QVBoxLayout(Panel8);
    RadioButton1 = new QRadioButton(SectionText(Texts, 1), Panel8);
    RadioButton2 = new QRadioButton(SectionText(Texts, 2), Panel8);
    RadioButton1->setChecked(true);
    Label3 = NewHeadingLabel(TimeRegionLabel, Panel8);
    ComboBox6 = new QComboBox(Panel8);
    ComboBox6->setMaxVisibleItems(12);
    Button9 = new QPushButton(TimeRegionEditorTitle, Panel8);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, Label3, ComboBox6, Button9})
        region->addWidget(w);
    column->addWidget(Panel8);

    Panel6 = new QFrame(Panel1);
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setMinimumHeight(RoundToInt(60 * ScaleFactor));
    column->addWidget(Panel6);

    auto* steps = new QHBoxLayout;
    Button4 = new QPushButton(QStringLiteral("<"), Panel1);
    Button3 = new QPushButton(MainText177, Panel1);
    Button5 = new QPushButton(QStringLiteral(">"), Panel1);
    steps->addWidget(Button4, 1);
    steps->addWidget(Button3, 2);
    steps->addWidget(Button5, 1);
    column->addLayout(steps);

    auto* date = new QHBoxLayout;
    ComboBox1 = new QComboBox(Panel1);
    // The month on its own, in the nominative the languages name it with.
    ComboBox1->addItems(MainList123.mid(1, 12));
    ComboBox1->setMaxVisibleItems(12);
    ComboBox2 = NewTimeBox(Panel1, NumberItems(YearMin, YearMax, 4), 4);
    date->addWidget(ComboBox1, 2);
    date->addWidget(ComboBox2, 1);
    column->addLayout(date);

    auto* buttons = new QGridLayout;
    Button1 = new QPushButton(ApplyCaption, Panel1);
    Button6 = new QPushButton(DefaultCaption, Panel1);
    // The menu caption is reused with its ellipsis removed.
    Button7 = new QPushButton(QString(MenuCaptions.value(QStringLiteral("MenuAspectOrbs"))).remove(QStringLiteral("\u2026")),
                              Panel1);
    Button8 = new QPushButton(HelpCaption, Panel1);
    Button2 = new QPushButton(CloseCaption, Panel1);
    buttons->addWidget(Button1, 0, 0);
    buttons->addWidget(Button6, 0, 1);
    buttons->addWidget(Button7, 1, 0, 1, 2);
    buttons->addWidget(Button8, 2, 0);
    buttons->addWidget(Button2, 2, 1);
    column->addSpacing(6);
    column->addLayout(buttons);
    column->addStretch(1);
    // As the default button, Apply answers Enter throughout the dialog; eventFilter holds that key
    // back in the number boxes.
    Button1->setDefault(true);

    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TForm26::Calendar1Change);
    connect(Calendar1, &QCalendarWidget::activated, this, &TForm26::Button1Click);
    // The activated signal of a combo box comes from the user alone, so setCurrentIndex in SetTime
    // does not come back here. The calendar's selectionChanged does fire on changes made by code,
    // which is why Filling is needed.
    connect(ComboBox1, &QComboBox::activated, this, &TForm26::ComboBox1Change);
    // The third value is an item index, not a number to show: the year's is counted from YearMin,
    // while for the clock boxes index and number are the same.
    const struct {
        QComboBox* box;
        int min, defaultItem, max;
    } numberBoxes[] = {{ComboBox2, YearMin, ThisYear() - YearMin, YearMax},
                       {ComboBox3, 0, 12, 23},
                       {ComboBox4, 0, 0, 59},
                       {ComboBox5, 0, 0, 59}};
    for (const auto& b : numberBoxes) {
        // The row is captured by copy because the table is local and the check runs long after
        // this method has returned.
        const std::function<void()> check = [this, b] { CheckTimeBox(b.box, b.min, b.defaultItem, b.max); };
        // Keyed by the line editor, since that is the object eventFilter receives as watched.
        EntryChecks.insert(b.box->lineEdit(), check);
        b.box->lineEdit()->installEventFilter(this);
        connect(b.box->lineEdit(), &QLineEdit::editingFinished, this, check);
        connect(b.box, &QComboBox::activated, this, &TForm26::ComboBox1Change);
    }
    connect(ComboBox6, &QComboBox::activated, this, &TForm26::ComboBox1Change);
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm26::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm26::RadioButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm26::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm26::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm26::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm26::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm26::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm26::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm26::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm26::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm26::Button9Click);
    return Panel1;
}

QWidget* TForm26::CreateFactorPanel()
{
    Panel3 = new QFrame(this);
    Panel3->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(Panel3);
    Label2 = NewHeadingLabel(SectionText(Texts, 3), Panel3);
    column->addWidget(Label2);
    Panel5 = NewHeadingLabel(QString(2, NarrowSpace) + SectionText(Texts, 4) + QString(2, NarrowSpace), Panel3);
    for (int i = 0; i < ForecastFactorCount; ++i) {
        if (i == 7) {
            column->addSpacing(RoundToInt(8 * ScaleFactor));
            column->addWidget(Panel5);
        }
        auto* box = new QCheckBox(SectionText(Texts, FirstFactorCaptionLine + i), Panel3);
        box->setObjectName(QStringLiteral("CB") + QChar(u'a' + i));
        FactorCheckBoxes[i] = box;
        column->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, i] { CheckBoxOnClick(i); });
    }
    column->addStretch(1);
    for (int i = 0; i < 2; ++i) {
        HouseSystemCombos[i] = new QComboBox(Panel3);
        HouseSystemCombos[i]->setMaxVisibleItems(9);
        column->addWidget(HouseSystemCombos[i]);
    }
    // The first combo offers entries 1 to 9 of the names and the second only 7 to 9, so the same
    // index means different systems in the two. Convert indexes with the item function that
    // belongs to the combo.
    HouseSystemCombos[0]->addItems(HouseSystemNames.mid(1, 9));
    HouseSystemCombos[1]->addItems(HouseSystemNames.mid(7, 3));
    return Panel3;
}

bool TForm26::HasFactorPanel() const { return IsTablePurpose(Purpose); }

// The order matters. FillRegions needs Record and ShowLayout needs Purpose; ShowLayout enables
// Apply before SetForecast may disable it again; SetTime comes after the layout because it sets
// the step buttons and the planetary-hours label for the purpose.
void TForm26::Prepare(ForecastPurpose purpose, const QString& record, const TimeArray& preset)
{
    Purpose = purpose;
    Record = record;
    FillRegions();
    ShowLayout();
    if (HasFactorPanel())
        SetForecast();
    SetTime(preset);
    setWindowTitle(DialogCaption());
}

QString TForm26::DialogCaption() const
{
    const QString name = ChartRecordFields::Parse(Record).TrimmedName();
    const QString separator = NarrowSpace + QStringLiteral(" \u00B7 ") + NarrowSpace;
    switch (Purpose) {
    case ForecastPurpose::Daily: return DailyForecastTitle + separator + name;
    case ForecastPurpose::Monthly: return MonthlyForecastTitle + separator + name;
    case ForecastPurpose::Longterm: return name;
    case ForecastPurpose::AspectsIngress: return AspectsIngressCaption;
    case ForecastPurpose::PlanetaryHours: return PlanetaryHoursCaption;
    case ForecastPurpose::AnimationMoment: return RectificationText2;
    }
    return {};
}

// Offers the region of the chart's own place, or that of the current location when there is no
// record, and starts in local time.
void TForm26::FillRegions()
{
    ComboBox6->clear();
    ComboBox6->addItems(TimeRegionNames());
    const QString region = Record.isEmpty() ? CurrentLocationRegion : GetTimeRegionName(ChartLocation(Record));
    // Filling an empty combo selects its first item. Clearing that leaves the result to
    // SelectComboItem alone.
    ComboBox6->setCurrentIndex(-1);
    SelectComboItem(ComboBox6, region);
    // Stored before RadioButton1Click runs, because that method restores this index if the combo
    // was disabled. It is called directly, as setChecked does not emit clicked.
    SavedRegionIndex = ComboBox6->currentIndex();
    RadioButton1->setChecked(true);
    RadioButton1Click();
}

// Daily, planetary hours and animation get the calendar; monthly and aspects-and-ingress get the
// region panel with month and year; long-term gets its own frame and the year alone. Hidden
// widgets keep their values, and ReadDialogTime still reads them.
void TForm26::ShowLayout()
{
    const bool calendar = Purpose == ForecastPurpose::Daily || Purpose == ForecastPurpose::PlanetaryHours ||
                          Purpose == ForecastPurpose::AnimationMoment;
    const bool region = Purpose == ForecastPurpose::Monthly || Purpose == ForecastPurpose::AspectsIngress;
    Panel7->setVisible(calendar);
    Panel8->setVisible(region);
    Panel6->setVisible(Purpose == ForecastPurpose::Longterm);
    ComboBox1->setVisible(Purpose != ForecastPurpose::Longterm);
    const bool clock = Purpose != ForecastPurpose::PlanetaryHours;
    for (QComboBox* box : {ComboBox3, ComboBox4, ComboBox5})
        box->setVisible(clock);
    // The label has two uses: beside the clock it says GMT, and without the clock it is centred
    // and ShowPlanetaryWeek writes the week into it.
    Label1->setAlignment(clock ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
    if (clock)
        Label1->setText(QStringLiteral("GMT"));
    const bool factors = HasFactorPanel();
    Panel3->setVisible(factors);
    for (QPushButton* button : {Button6, Button7, Button8})
        button->setVisible(factors);
    // A table layout shows exactly one of the two combos, depending on whether the chart needs a
    // polar house system.
    HouseSystemCombos[0]->setVisible(factors && !NeedsPolarHouseSystem(Record));
    HouseSystemCombos[1]->setVisible(factors && NeedsPolarHouseSystem(Record));
    Button1->setEnabled(true);
}

// WorkingFactorFlags holds the switches as loaded or clicked, and Boxes is what they mean for this
// Purpose. Recompute Boxes whenever the flags change, before ShowFactorBoxes.
void TForm26::SetForecast()
{
    WorkingFactorFlags = LoadForecastFactorFlags();
    Boxes = FactorBoxesOf(Purpose, WorkingFactorFlags);
    ShowFactorBoxes();
    ShowTransitHouseSystems();
}

void TForm26::ShowTransitHouseSystems()
{
    const ChartSettingsValues transit = LoadChartSettingsValue(QLatin1Char('T'));
    // A stored system without an item in the combo gives index -1, which leaves the combo blank.
    HouseSystemCombos[0]->setCurrentIndex(HouseSystemItem(transit.HouseSystem).value_or(-1));
    HouseSystemCombos[1]->setCurrentIndex(PolarHouseSystemItem(transit.PolarSystem).value_or(-1));
}

// Copies Boxes to the widgets. setChecked does not emit clicked, so this cannot loop back into
// CheckBoxOnClick. Apply stays enabled in layouts without factors, whatever Boxes says.
void TForm26::ShowFactorBoxes()
{
    for (int i = 0; i < ForecastFactorCount; ++i) {
        FactorCheckBoxes[i]->setEnabled(Boxes.Enabled[i]);
        FactorCheckBoxes[i]->setChecked(Boxes.Checked[i]);
    }
    for (QComboBox* combo : HouseSystemCombos)
        combo->setEnabled(Boxes.HouseSystemsEnabled);
    Button1->setEnabled(!HasFactorPanel() || Boxes.ApplyEnabled);
}

// Qt has already toggled the box when clicked arrives, so isChecked gives the new state while
// Boxes still describes the old one. All boxes are then worked out anew, since their enabled
// states come from the flags too.
void TForm26::CheckBoxOnClick(int box)
{
    WorkingFactorFlags = FlagsAfterClick(WorkingFactorFlags, Boxes, box, FactorCheckBoxes[box]->isChecked());
    Boxes = FactorBoxesOf(Purpose, WorkingFactorFlags);
    ShowFactorBoxes();
}

// Writes a moment into all the widgets; it needs at least six entries, from year to second. March,
// for example, selects month item 2. DialogTime is set before the last two calls because both read
// it.
void TForm26::SetTime(const TimeArray& time)
{
    const TimeArray shown = DialogMoment(time.at(0), time.at(1), time.at(2), time.at(3), time.at(4), time.at(5));
    Filling = true;
    ComboBox1->setCurrentIndex(shown[1] - 1);
    ComboBox2->setCurrentIndex(shown[0] - YearMin);
    Calendar1->setSelectedDate(QDate(shown[0], shown[1], shown[2]));
    Calendar1->setCurrentPage(shown[0], shown[1]);
    // The clamps keep the index within the list: a second of 60 would select item 59.
    ComboBox3->setCurrentIndex(std::clamp(shown[3], 0, 23));
    ComboBox4->setCurrentIndex(std::clamp(shown[4], 0, 59));
    ComboBox5->setCurrentIndex(std::clamp(shown[5], 0, 59));
    Filling = false;
    DialogTime = shown;
    ShowStepButtons();
    ShowPlanetaryWeek();
}

// Reads the widgets, not DialogTime, so text still being typed counts. The clock and year boxes
// are read as text because an entry need not match the selected item. The day comes from the
// calendar, even where it is hidden. Ranges and clock defaults match the numberBoxes table.
TimeArray TForm26::ReadDialogTime()
{
    const int month = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentIndex() + 1
                                                     : NumberOfText(ComboBox1->currentText(), 1, 12, 1);
    return DialogMoment(YearOfText(ComboBox2->currentText(), ThisYear()), month, Calendar1->selectedDate().day(),
                        NumberOfText(ComboBox3->currentText(), 0, 23, 12),
                        NumberOfText(ComboBox4->currentText(), 0, 59, 0),
                        NumberOfText(ComboBox5->currentText(), 0, 59, 0));
}

// Checks one typed entry and then brings the calendar and buttons into line with it.
// editingFinished also fires when a box loses focus, so a check can arrive while Checker is still
// refusing an entry; that one is dropped.
void TForm26::CheckTimeBox(QComboBox* box, int min, int defaultItem, int max)
{
    if (Checker.refusing())
        return;
    // An empty year box that still has the focus is being typed into.
    if (box == ComboBox2 && box->hasFocus() && Trim(box->currentText()).isEmpty())
        return;
    Checker.Validate(box, min, defaultItem, max);
    ComboBox1Change();
}

// Serves every month, year, clock and region choice. It moves the calendar but does not write to
// the boxes, unlike SetTime. Without the Filling guard, setting the date would run Calendar1Change
// and from there SetTime.
void TForm26::ComboBox1Change()
{
    if (Filling)
        return;
    // The calendar follows the month and year boxes; its day is kept where
    // the month has it.
    const TimeArray moment = ReadDialogTime();
    Filling = true;
    Calendar1->setSelectedDate(QDate(moment[0], moment[1], moment[2]));
    Calendar1->setCurrentPage(moment[0], moment[1]);
    Filling = false;
    DialogTime = moment;
    ShowStepButtons();
    ShowPlanetaryWeek();
}

void TForm26::Calendar1Change()
{
    if (Filling)
        return;
    // The calendar's keys may cross into another month: the boxes follow.
    const QDate date = Calendar1->selectedDate();
    // This reading mixes the calendar's new day with the boxes' old month. Going from 31 January
    // to 1 February first gives 1 January, so year, month and day are all overwritten; only the
    // clock part is kept.
    TimeArray moment = ReadDialogTime();
    moment[0] = date.year();
    moment[1] = date.month();
    moment[2] = date.day();
    SetTime(moment);
}

void TForm26::ShowStepButtons()
{
    const StepButtonStates steps = StepButtonsFor(Purpose, DialogTime);
    Button4->setEnabled(steps.Back);
    Button5->setEnabled(steps.Forward);
}

void TForm26::ShowPlanetaryWeek()
{
    if (Purpose != ForecastPurpose::PlanetaryHours)
        return;
    Label1->setText(FormatDate(DialogTime, DatePatterns[3]) + QStringLiteral(" \u2013 ") +
                    FormatDate(PlanetaryWeekEnd(DialogTime), DatePatterns[3]));
}

// The combo's enabled state tells whether the region has already been put aside. A second click on
// the Greenwich button therefore does not overwrite SavedRegionIndex with -1, and going back to
// local time restores the earlier region.
void TForm26::RadioButton1Click()
{
    const bool local = RadioButton1->isChecked();
    if (!local && ComboBox6->isEnabled()) {
        SavedRegionIndex = ComboBox6->currentIndex();
        ComboBox6->setCurrentIndex(-1);
    } else if (local && !ComboBox6->isEnabled()) {
        ComboBox6->setCurrentIndex(SavedRegionIndex);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, ComboBox6, Button9})
        w->setEnabled(local);
}

// The flags are taken from Boxes, the state on screen for this purpose, rather than from
// WorkingFactorFlags. With Greenwich time the region name stays empty.
ForecastChoice TForm26::CurrentChoice()
{
    ForecastChoice choice;
    choice.Purpose = Purpose;
    choice.Record = Record;
    choice.DialogTime = ReadDialogTime();
    if (HasFactorPanel())
        choice.FactorFlags = FlagsOfBoxes(Boxes);
    choice.LocalTime = RadioButton1->isChecked();
    choice.RegionName = choice.LocalTime ? ComboBox6->currentText() : QString();
    return choice;
}

void TForm26::Button1Click()
{
    const ForecastChoice choice = CurrentChoice();
    if (Purpose == ForecastPurpose::PlanetaryHours) {
        // The page opens beside the dialog, which stays for another week.
        HandOverOrReport(PrepareForecastSession(choice));
        return;
    }
    // The choice gets no house systems from CurrentChoice, so they go into the transit settings
    // before the session is prepared.
    if (HasFactorPanel())
        SaveForecastHouseSystems();
    ForecastSession session;
    {
        // The inner block ends the wait cursor before the dialog closes.
        const WaitCursor wait;
        session = PrepareForecastSession(choice);
    }
    // accept passes through done, which stores the factors. The timer's lambda holds its own copy
    // of the session and has qApp as context, so it still runs if this dialog is deleted during
    // the delay.
    accept();
    // The modal dialog is gone before the target window shows.
    QTimer::singleShot(OpenTargetDelayMs, qApp, [session] { HandOverOrReport(session); });
}

void TForm26::Button2Click() { reject(); }

void TForm26::Button3Click() { SetTime(TimestampToArray(NowUtcTimestamp())); }

// Steps start from what the boxes say now, so an entry not yet checked is included.
void TForm26::Button4Click() { SetTime(StepBack(Purpose, ReadDialogTime())); }

void TForm26::Button5Click() { SetTime(StepForward(Purpose, ReadDialogTime())); }

// Puts the factors and both house combos back to their defaults, systems 2 and 9. Both numbers
// must have an item, as the results are dereferenced unchecked. The combos reach the settings only
// on Apply or closing.
void TForm26::Button6Click()
{
    WorkingFactorFlags = RestoreDefaultForecastFactorFlags();
    Boxes = FactorBoxesOf(Purpose, WorkingFactorFlags);
    ShowFactorBoxes();
    HouseSystemCombos[0]->setCurrentIndex(*HouseSystemItem(2));
    HouseSystemCombos[1]->setCurrentIndex(*PolarHouseSystemItem(9));
}

void TForm26::Button7Click()
{
    if (!ForecastLinks.openTransitOrbs)
        return ReportWindowMissing();
    ForecastLinks.openTransitOrbs();
}

void TForm26::Button8Click()
{
    // Each table's dialog has its own topic; the other layouts have no Help.
    switch (Purpose) {
    case ForecastPurpose::Daily: OpenHelpTopic(QStringLiteral("ForecastDateTime"), DailyForecastTitle); break;
    case ForecastPurpose::Monthly: OpenHelpTopic(QStringLiteral("ForecastMonth"), MonthlyForecastTitle); break;
    case ForecastPurpose::Longterm: OpenHelpTopic(QStringLiteral("ForecastLongterm"), LongtermForecastTitle); break;
    default: break;
    }
}

// The button is disabled with Greenwich time, when the combo is blank, so the text handed over is
// the local region's.
void TForm26::Button9Click()
{
    if (!ForecastLinks.openTimeSettings)
        return ReportWindowMissing();
    ForecastLinks.openTimeSettings(ComboBox6->currentText());
}

// Writes both combos although one is hidden; the hidden one still carries the value
// ShowTransitHouseSystems gave it.
void TForm26::SaveForecastHouseSystems()
{
    SaveChartHouseSystems(QLatin1Char('T'), HouseSystemOfItem(HouseSystemCombos[0]->currentIndex()),
                          PolarHouseSystemOfItem(HouseSystemCombos[1]->currentIndex()));
}

// Both accept and reject end here, so Close and Escape keep the changed factors just as Apply
// does.
void TForm26::done(int result)
{
    if (HasFactorPanel()) {
        SaveForecastFactorFlags(FlagsOfBoxes(Boxes));
        SaveForecastHouseSystems();
    }
    QDialog::done(result);
}

// The check is called directly because the swallowed key never reaches the line editor, which
// would otherwise report the end of editing. Passing the key on would let the default button apply
// the dialog.
bool TForm26::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && EntryChecks.contains(watched)) {
            EntryChecks.value(watched)();
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void OpenForecastDialog(const QString& Record, ForecastPurpose Purpose, const TimeArray& Preset)
{
    // A fresh dialog speaks the current interface language and scale; the
    // pointer never outlives the dialog, whichever window owned it.
    delete Form26;
    Form26 = new TForm26(QApplication::activeWindow());
    // Clears the pointer both when the line above deletes an old dialog and when a parent window
    // destroys it. After exec returns the dialog still exists, hidden, until one of these happens.
    QObject::connect(Form26, &QObject::destroyed, [] { Form26 = nullptr; });
    Form26->Prepare(Purpose, Record, Preset);
    Form26->exec();
}

// PickPreset chooses the starting moment from the mode, the current UTC time and the table's
// moment. Nothing is opened for a mode without a purpose.
bool OpenForecastDialogForPick(const QString& Record, QChar Mode, const TimeArray& TableMoment)
{
    const std::optional<ForecastPurpose> purpose = PurposeOfPickMode(Mode);
    if (!purpose)
        return false;
    OpenForecastDialog(Record, *purpose, PickPreset(Mode, TimestampToArray(NowUtcTimestamp()), TableMoment));
    return true;
}
