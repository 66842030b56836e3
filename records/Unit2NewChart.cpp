/*
 * Takes the local time, place and time mode of a chart, works out its universal time and builds
 * the chart record from it. Changes of time, mode or place lead to SetTimeParameters, which
 * empties the panel, computes it anew and lets ShowTimePanel fill it and enable Button1. The web
 * service is a side path: ShowWebOffsets puts its answer in place of the computed time until the
 * next SetTimeParameters. Button1Click saves what the last of these left in EnteredUniversalTime.
 * EditedChartRecord tells StoreRecord which record to replace, and every way of closing passes
 * through done, which resets the form.
 */
#include "records/Unit2NewChart.h"

#include "calculation/ChartSettings.h"
#include "foundation/HelpText.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "platform/WebTimeZone.h"
#include "records/ChartDatabase.h"
#include "records/CurrentLocation.h"
#include "records/DatabaseList.h"
#include "records/DatabaseLock.h"
#include "records/MainWindowLinks.h"
#include "records/ChartRecord.h"
#include "records/NewChartRecord.h"
#include "records/Unit9CurrentLoc.h"
#include "records/FormKeys.h"
#include "records/PlacePicker.h"
#include "records/SectionTexts.h"
#include "records/Unit5TimeSettings.h"
#include "records/TimeRegions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// SetInitialData looks this letter up in ChartKindLetters; its position less one is the item of
// ComboBox18.
QChar NewChartKind = QLatin1Char('N');
// The code here reads these stamps and doesn't set them. "Now" in this window is therefore the
// moment in NowUniversalStamp, not the clock's, and they must be filled before the first
// computation.
Timestamp NowUniversalStamp;
Timestamp NowUtcPlusYear;
Timestamp TimeRegionDataStamp;
Timestamp TimeRegionDataLimit;
TForm2* Form2 = nullptr;

namespace {

// The background tells the state of the panel: teal for computed, dark red for a refused time,
// dark blue for a time with two readings, purple for offsets of the web service.
// ClearTimeParameters returns it to teal.
const QColor ComputedColour(0x00, 0x80, 0x80);
const QColor ErrorColour(0x80, 0x00, 0x00);
const QColor AmbiguousColour(0x00, 0x00, 0x80);
const QColor WebColour(0x80, 0x00, 0x80);
const QColor LiveText(0xEE, 0xEE, 0xEE);
const QColor UnusedText(0xBA, 0xBA, 0xBA);
const QColor UniversalTextColour(0xFF, 0xFF, 0xCC);
const QString LabelSeparator = QStringLiteral("\u202F: \u202F");
// The hints without the web service, for a folder that has none configured.
constexpr int NoRulesHintLine = 69;
constexpr int OutOfDateHintLine = 70;

// By palette, not style sheet: a style sheet would cut the label off from
// the window's scaled font.
void SetTextColour(QWidget* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The number a box shows, or Fallback when its text is not one.
int BoxNumber(const QComboBox* box, int fallback)
{
    bool ok = false;
    const int value = Trim(box->currentText()).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// Checker is built from Texts, so Texts has to stay declared before it in the class: members are
// initialised in the order of declaration.
TForm2::TForm2(QWidget* parent)
    : QDialog(parent)
    , Texts(LoadSectionTexts(QStringLiteral("NewChart"), NewChartTextCount))
    , Checker(Texts)
{
    FormCreate();
}

QString TForm2::Text(int line) const
{
    return SectionText(Texts, line);
}

// The order matters: the scaled font comes before the widgets measured by it, LayOut needs all
// widgets, the event filter reaches only children that exist by then, and ClearForm fills them
// last.
void TForm2::FormCreate()
{
    DatabaseTexts = LoadSectionTexts(QStringLiteral("Database"), 15);
    setWindowTitle(Text(1));
    ApplyInterfaceScale();

    Label1 = new QLabel(Text(3), this);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(24);
    Label2 = new QLabel(Text(7), this);
    ComboBox1 = new QComboBox(this);
    // At most three items, in the order M, F, O that ComboBox18Select uses to find a record's
    // letter.
    ComboBox1->addItems(SplitText(QStringLiteral("@"), Text(8)).mid(0, 3));
    Label16 = new QLabel(Text(9), this);
    ComboBox18 = new QComboBox(this);
    ComboBox18->addItems(ChartKindNames);
    Label3 = new QLabel(Text(10), this);
    ComboBox2 = NewTimeBox(this, NumberItems(1, 31, 2), 2);
    // Entry 0 of MonthNames is skipped, so item index + 1 is the month.
    ComboBox3 = NewTimeBox(this, MonthNames.mid(1, 12), 16); // month names, or a typed number
    ComboBox4 = NewTimeBox(this, NumberItems(YearMin, YearMax, 4), 4);
    Label15 = new QLabel(this);
    QStringList hours;
    for (int h = 0; h < 24; ++h)
        hours << GetHoursOption(h);
    ComboBox5 = NewTimeBox(this, hours, 12); // "07 AM" with a 12-hour pattern
    ComboBox6 = NewTimeBox(this, NumberItems(0, 59, 2), 2);
    ComboBox7 = NewTimeBox(this, NumberItems(0, 59, 2), 2);
    ComboBox8 = new QComboBox(this);
    // Three modes in the order of the letters L, G and S. The index is cast to TimeModeChoice in
    // PanelInput, so the two orders must agree.
    ComboBox8->addItems(SplitText(QStringLiteral("@"), Text(11)).mid(0, 3));

    Panel2 = new QFrame(this);
    Panel2->setAutoFillBackground(true);
    Label4 = new QLabel(Panel2);
    Label5 = new QLabel(Panel2);
    Label6 = new QLabel(Panel2);
    Label7 = new QLabel(Panel2);
    Panel6 = new QFrame(Panel2);
    RadioButton1 = new QRadioButton(QStringLiteral("<"), Panel6);
    RadioButton2 = new QRadioButton(QStringLiteral(">"), Panel6);
    RadioButton1->setToolTip(Text(53));
    RadioButton2->setToolTip(Text(54));
    RadioButton1->setChecked(true);
    Button5 = new QPushButton(QStringLiteral("G"), Panel2);
    Button5->setFixedWidth(Button5->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 12);

    Label8 = new QLabel(Text(16), this);
    Picker = new PlacePicker(Texts, this);
    CheckBox2 = new QCheckBox(Text(40), this);
    CheckBox2->setChecked(true);
    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(HelpCaption, this);
    Button3 = new QPushButton(CloseCaption, this);
    Button6 = new QPushButton(Text(51), this);
    Panel7 = new QLabel(this);
    Panel7->setWordWrap(true);
    QFont statusFont = font();
    statusFont.setPointSize(ScaledFontSize(9, ScaleIndex, DpiFactor));
    Panel7->setFont(statusFont);
    LayOut();

    const auto dateChanged = [this] { ComboBox4Select(); };
    for (QComboBox* box : {ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6, ComboBox7}) {
        // "activated" comes only from a choice by the user. SetDateTime can therefore set box
        // after box without a computation for each half-changed date.
        connect(box, &QComboBox::activated, this, dateChanged);
        // Catches numbers typed instead of chosen. lineEdit() is null for a box that isn't
        // editable, so NewTimeBox has to make editable ones.
        connect(box->lineEdit(), &QLineEdit::editingFinished, this, dateChanged);
    }
    connect(ComboBox8, &QComboBox::activated, this, [this] { SetTimeParameters(); });
    connect(ComboBox18, &QComboBox::activated, this, [this] { ComboBox18Select(); });
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { SetTimeParameters(); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { SetTimeParameters(); });
    connect(Picker, &PlacePicker::countriesRenamed, this, [] {
        if (Form9)
            Form9->SetCountryComboBox();
    });
    connect(Picker, &PlacePicker::placeChanged, this, [this] {
        // SetTimeParameters returns early without a city and then leaves this state alone; without
        // the reset the state of the former place would remain.
        NewChartZoneState = NeutralZoneState;
        SetTimeParameters();
        // A region being edited is the one chosen here: choosing another
        // ends the edit.
        if (Form5 && Form5->Panel10->isVisibleTo(Form5) && !Form5->RegionKey.isEmpty() &&
            Form5->RegionKey != Picker->ChosenCountryCode + QLatin1Char('\\') + Picker->ChosenRegionCode)
            Form5->CloseAllPanels();
        // An open settings window follows to the new time region. Another city in the same region
        // doesn't reload it.
        if (Form5 && Form5->isVisible() && !Picker->ChosenTimeRegion.isEmpty() &&
            Picker->ChosenTimeRegion != CurrentTimeRegion)
            Form5->OpenFor(Picker->ChosenTimeRegion);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { OpenHelpTopic(QStringLiteral("InitialData"), windowTitle()); });
    connect(Button3, &QPushButton::clicked, this, &TForm2::accept);
    connect(Button6, &QPushButton::clicked, this, [this] {
        OpenTimeSettings(Picker->ChosenTimeRegion, QPoint(200, Form5 ? Form5->y() : y()), parentWidget());
    });
    // The rules shown follow the place chosen here, and go with this window.
    connect(this, &QDialog::finished, this, [] {
        if (Form5)
            Form5->hide();
    });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Panel7, &QLabel::linkActivated, this, [this] { Button5Click(); });
    // findChildren goes through all levels, so the line edits inside the boxes get the filter too.
    // A widget created later would have to be given it separately.
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    ClearForm();
}

void TForm2::ApplyInterfaceScale()
{
    QFont scaled = font();
    scaled.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(scaled);
}

void TForm2::LayOut()
{
    const int gap = 2;
    // The date boxes stand in the order of the language's date pattern.
    const QString pattern = DatePatterns[1];
    // The place of each part in the pattern sorts its box: in "[d].[m].[y]" they are found at 1, 5
    // and 9, which gives day, month, year. A part the pattern lacks has -1 and comes first; the
    // stable sort keeps day, month, year among equals.
    std::vector<std::pair<qsizetype, QComboBox*>> dateOrder = {
        {pattern.indexOf(QStringLiteral("d]")), ComboBox2},
        {pattern.indexOf(QStringLiteral("m]")), ComboBox3},
        {pattern.indexOf(QStringLiteral("y]")), ComboBox4}};
    std::stable_sort(dateOrder.begin(), dateOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    auto* times = new QHBoxLayout;
    times->setSpacing(gap);
    for (QWidget* box : {ComboBox5, ComboBox6, ComboBox7, ComboBox8})
        times->addWidget(box);
    times->addStretch(1);
    auto* dates = new QHBoxLayout;
    dates->setSpacing(gap);
    for (const auto& entry : dateOrder)
        dates->addWidget(entry.second);
    dates->addSpacing(4);
    dates->addWidget(Label15);
    dates->addStretch(1);

    auto* readings = new QHBoxLayout(Panel6);
    readings->setContentsMargins(0, 0, 0, 0);
    readings->addWidget(RadioButton1);
    readings->addWidget(RadioButton2);
    auto* panel = new QGridLayout(Panel2);
    panel->setVerticalSpacing(2);
    panel->addWidget(Label4, 0, 0);
    panel->addWidget(Label5, 1, 0);
    panel->addWidget(Label6, 2, 0);
    panel->addWidget(Label7, 3, 0);
    panel->addWidget(Panel6, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignTop);
    panel->addWidget(Button5, 2, 1, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    panel->setColumnStretch(0, 1);
    // Each row keeps the height of a line while its label is empty or hidden, so the window
    // doesn't jump as the panel changes state.
    for (int row = 0; row < 4; ++row)
        panel->setRowMinimumHeight(row, fontMetrics().height() + 2);
    SetTextColour(RadioButton1, LiveText);
    SetTextColour(RadioButton2, LiveText);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1, 1, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(Label16, 1, 2, Qt::AlignRight);
    grid->addWidget(ComboBox18, 1, 3);
    grid->addWidget(Label3, 2, 0);
    grid->addLayout(times, 2, 1, 1, 3);
    grid->addLayout(dates, 3, 1, 1, 3);
    grid->addWidget(Panel2, 4, 1, 1, 3);
    grid->addWidget(Label8, 5, 0, Qt::AlignTop);
    grid->addWidget(Picker, 5, 1, 1, 3);
    grid->addWidget(CheckBox2, 6, 1, 1, 3);
    grid->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button6}) {
        // Otherwise Enter in a field would press one of these buttons, as dialogs do with
        // auto-default buttons. Here Enter moves on to the next control instead.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->addWidget(Panel7);

    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, ComboBox18);
    setTabOrder(ComboBox18, ComboBox5);
    setTabOrder(ComboBox5, ComboBox6);
    setTabOrder(ComboBox6, ComboBox7);
    setTabOrder(ComboBox7, ComboBox8);
    // The chain runs through the sorted boxes, so Tab follows the order the language shows.
    setTabOrder(ComboBox8, dateOrder[0].second);
    setTabOrder(dateOrder[0].second, dateOrder[1].second);
    setTabOrder(dateOrder[1].second, dateOrder[2].second);
    setTabOrder(dateOrder[2].second, Picker->ComboBox9);
    setTabOrder(Picker->ComboBox9, Picker->ComboBox10);
    setTabOrder(Picker->ComboBox10, Picker->ComboBox11);
    setTabOrder(Picker->ComboBox11, CheckBox2);
    setTabOrder(CheckBox2, Button1);
}

// Without an "a" in the time pattern the hour is two digits, "07". Otherwise the part from the
// character before the "a" on is put after the hour: in "[h]:[nn] [am]" the "a" is at 10, so
// mid(9) gives "[am]" and the hour is formatted by "[h] [am]".
QString TForm2::GetHoursOption(int hour) const
{
    const QString pattern = DatePatterns[9];
    const qsizetype am = pattern.indexOf(QLatin1Char('a'), 0, Qt::CaseInsensitive);
    if (am < 0)
        return IntToStrZero(hour, 2);
    return FormatTime({1, 1, 1, hour, 0, 0}, QStringLiteral("[h] ") + pattern.mid(std::max<qsizetype>(am - 1, 0)));
}

void TForm2::SetCountryComboBox()
{
    Picker->SetCountryComboBox();
}

void TForm2::PrepareOpening(bool editing)
{
    setWindowTitle(Text(editing ? 2 : 1));
    CheckBox2->setText(Text(editing ? 41 : 40));
    CheckBox2->setChecked(true);
    // While a chart is edited the box stays checked and locked, so Button1Click always stores the
    // edited record.
    CheckBox2->setEnabled(!editing);
}

void TForm2::SetDateTime(const QString& Data)
{
    // A short stamp is filled up with zeros: "19850412" becomes "19850412000000", midnight of that
    // day.
    const TimeArray time = TimestampToArray(PadRightTo(Data.left(14), 14).replace(QLatin1Char(' '), QLatin1Char('0')));
    ComboBox2->setCurrentIndex(time[2] - 1);
    ComboBox3->setCurrentIndex(time[1] - 1);
    ComboBox4->setCurrentIndex(time[0] - YearMin);
    ComboBox5->setCurrentIndex(time[3]);
    ComboBox6->setCurrentIndex(time[4]);
    ComboBox7->setCurrentIndex(time[5]);
    // Setting the boxes by code doesn't start a computation, so the entered time is brought up to
    // date here. The panel isn't: the caller has to run SetTimeParameters or clear it.
    EnteredLocalTime = GetFormTime();
    EnteredLocalText = ArrayToTimestamp(EnteredLocalTime);
    Label15->setText(IsExistingDate(EnteredLocalTime) ? WeekdayNames.value(WeekdayOf(EnteredLocalTime)) : QString());
}

TimeArray TForm2::GetFormTime() const
{
    // The entry as typed: a day the month lacks stays that day, so the time
    // panel refuses it instead of carrying it into the next month.
    const int day = BoxNumber(ComboBox2, 0);
    // The box normally shows a name, which is no number, so the index + 1 counts. A typed "4" is
    // taken as April.
    const int month = BoxNumber(ComboBox3, ComboBox3->currentIndex() + 1);
    const int year = BoxNumber(ComboBox4, 0);
    // With a 12-hour pattern the hour text isn't a number either: "07 PM" is item 19, and the
    // index gives hour 19. A day or year that is missing or zero becomes 1.
    return {year > 0 ? year : 1,       month > 0 ? month : ComboBox3->currentIndex() + 1,
            day > 0 ? day : 1,         BoxNumber(ComboBox5, ComboBox5->currentIndex()),
            BoxNumber(ComboBox6, 0),   BoxNumber(ComboBox7, 0)};
}

void TForm2::ComboBox4Select()
{
    // A refusal moves the focus, and a box that loses it reports editingFinished, which leads back
    // here. Without this return one bad entry could bring a second message.
    if (Checker.refusing())
        return;
    // A chart with offsets of the web service leaves the mode without a choice. Once its time is
    // changed it counts as local time again.
    if (ComboBox8->currentIndex() < 0)
        ComboBox8->setCurrentIndex(0);
    // defaultItem is an item index, not a value: for the year it is DefaultYear less YearMin, for
    // the hour item 12, which is noon.
    const struct {
        QComboBox* box;
        int min, defaultItem, max;
    } ranges[] = {{ComboBox2, 1, 0, 31},  {ComboBox3, 1, 0, 12}, {ComboBox4, YearMin, DefaultYear - YearMin, YearMax},
                  {ComboBox5, 0, 12, 23}, {ComboBox6, 0, 0, 59}, {ComboBox7, 0, 0, 59}};
    // One refusal at a time: the first bad box takes the focus and the message.
    for (const auto& range : ranges)
        if (!Checker.Validate(range.box, range.min, range.defaultItem, range.max))
            break;
    EnteredLocalTime = GetFormTime();
    EnteredLocalText = ArrayToTimestamp(EnteredLocalTime);
    Label15->setText(IsExistingDate(EnteredLocalTime) ? WeekdayNames.value(WeekdayOf(EnteredLocalTime)) : QString());
    SetTimeParameters();
}

// Sets the window up for the chosen kind; item 0, or no choice, is a birth. SetInitialData relies
// on this running before it selects the record's own place, because a birth always goes to the
// current location here.
void TForm2::ComboBox18Select()
{
    const int kind = ComboBox18->currentIndex();
    const bool birth = kind <= 0;
    Label1->setText(Text(birth ? 3 : 4));
    Label2->setEnabled(birth);
    ComboBox1->setEnabled(birth);
    ComboBox1->setCurrentIndex(birth ? 0 : -1);
    // A birth gets back the letter of the record being edited. Without such a letter the search
    // gives -1 and the first item stays.
    const qsizetype sex = QStringLiteral("MFO").indexOf(ChartRecordFields::Parse(EditedChartRecord).Kind);
    if (birth && sex >= 0)
        ComboBox1->setCurrentIndex(static_cast<int>(sex));

    // The place first: "now" is the clock time there.
    if (Picker->ChosenCountryCode.isEmpty() || birth)
        Picker->SelectPlace(Copy1(CurrentLocation, 12, 2), Copy1(CurrentLocation, 14, 2), CurrentLocation.left(11));
    const Timestamp entered = ArrayToTimestamp(GetFormTime());
    const Timestamp now = NowAtPlace();
    const Timestamp noon = now.left(8) + QStringLiteral("120000");
    const Timestamp defaultDate = IntToStrZero(DefaultYear, 4) + QStringLiteral("0101120000");
    // A time is replaced only if it is itself one of the three defaults, so an entry by the user
    // survives a change of kind. If now is 20240610143000, noon is 20240610120000: item 2 turns
    // the first into the second, and items 1, 3 and 4 turn it back.
    if (birth && (entered == noon || entered == now))
        SetDateTime(defaultDate);
    else if ((kind == 1 || kind == 3 || kind == 4) && (entered == noon || entered == defaultDate))
        SetDateTime(now);
    else if (kind == 2 && (entered == now || entered == defaultDate))
        SetDateTime(noon);
    ComboBox4Select();
}

Timestamp TForm2::NowAtPlace() const
{
    if (Picker->hasTimeRegion())
        return UniversalToLocal(NowUniversalStamp, Picker->TimeRegionRules).Local;
    // Without a time region the clock is local mean time, which depends on the longitude alone;
    // 15° east is one hour ahead of Greenwich.
    return AddSecondsTimestamp(NowUniversalStamp, LocalMeanOffset(Picker->eastLongitude()));
}

void TForm2::SetInitialData(const QString& Data)
{
    const ChartRecordFields record = ChartRecordFields::Parse(Data);
    QString name = record.TrimmedName();
    // Button1Click writes these two texts for an empty name, so they are turned back into an empty
    // field.
    if (name == Text(5) || name == Text(6))
        name.clear();
    Edit1->setText(name);
    SetDateTime(Data);
    const qsizetype mode = QStringLiteral("LGSA").indexOf(record.TimeMode);
    // "A" is at 3 and 3 % 3 = 0, so it starts as local time and is dealt with at the end. "+"
    // isn't found and gives -1, which ComboBox18Select turns into local time by way of
    // ComboBox4Select.
    ComboBox8->setCurrentIndex(mode < 0 ? -1 : static_cast<int>(mode % 3));
    ComboBox18->setCurrentIndex(static_cast<int>(ChartKindLetters.indexOf(NewChartKind)) - 1);
    ComboBox18Select();
    // Such a record has no place or universal time to take over. The form keeps the date and the
    // place that ComboBox18Select chose.
    if (record.UniversalStamp.startsWith(QLatin1Char('X')) || record.Country.startsWith(QLatin1Char('0'))
        || Data.size() < ChartRecordMinLength)
        return;
    Picker->SelectPlace(record.Country, record.Region, record.CoordinateCode);
    // "+" marks the second reading of a local time that occurs twice. setChecked doesn't send
    // clicked, so the choice must stand before SetTimeParameters reads it.
    RadioButton1->setChecked(true);
    if (record.TimeMode == QLatin1Char('+'))
        RadioButton2->setChecked(true);
    SetTimeParameters();
    if (record.TimeMode == QLatin1Char('A')) {
        // The universal time is taken from the record and not computed again. This must follow
        // SetTimeParameters, which would wipe it out. The offsets passed are mere zeros, so their
        // labels are cleared and only the GMT line remains.
        ComboBox8->setCurrentIndex(-1);
        ShowWebOffsets(TimestampToArray(record.UniversalStamp), QString(), 0, 0);
        Label4->clear();
        Label5->clear();
        Label6->clear();
    }
}

void TForm2::SetPanelColour(const QColor& colour)
{
    QPalette palette = Panel2->palette();
    palette.setColor(QPalette::Window, colour);
    Panel2->setPalette(palette);
    // The weekday label stands outside the panel and takes its colour only for the three special
    // states; otherwise it is teal.
    SetTextColour(Label15, colour == ErrorColour || colour == AmbiguousColour || colour == WebColour ? colour
                                                                                                     : ComputedColour);
}

// The starting point for each new state of the panel. It undoes what the show methods leave
// behind, such as hidden labels, the "X" on Button5 and WebOffsetApplied.
void TForm2::ClearTimeParameters()
{
    SetPanelColour(ComputedColour);
    for (QLabel* label : {Label4, Label5, Label6, Label7}) {
        label->clear();
        label->setVisible(true);
        SetTextColour(label, LiveText);
    }
    SetTextColour(Label7, UniversalTextColour);
    // EnteredUniversalTime keeps its old value, so the disabled button is what prevents a chart
    // from being saved with the time of an earlier entry.
    Button1->setEnabled(false);
    Button5->setText(QStringLiteral("G"));
    Button5->setVisible(false);
    Panel6->setVisible(false);
    Panel7->clear();
    Panel = TimePanelResult();
    WebOffsetApplied = false;
}

// Reads EnteredLocalTime and NewChartZoneState as they stand, so SetTimeParameters has to set both
// before calling this.
TimePanelInput TForm2::PanelInput() const
{
    TimePanelInput input;
    input.local = EnteredLocalTime;
    // No chosen mode counts as the first one, local time, as it does elsewhere in this window.
    const int mode = std::max(ComboBox8->currentIndex(), 0);
    input.mode = static_cast<TimeModeChoice>(mode);
    input.secondReading = RadioButton2->isChecked();
    input.eastLongitude = Picker->eastLongitude();
    input.hasTimeRegion = Picker->hasTimeRegion();
    input.zone = NewChartZoneState;
    input.nowLocal = NowAtPlace();
    input.nowUtcPlusYear = NowUtcPlusYear;
    input.dataStamp = TimeRegionDataStamp;
    input.dataLimit = TimeRegionDataLimit;
    input.yearMin = YearMin;
    input.yearMax = YearMax;
    return input;
}

void TForm2::SetTimeParameters()
{
    ClearTimeParameters();
    EnteredLocalTime = GetFormTime();
    EnteredLocalText = ArrayToTimestamp(EnteredLocalTime);
    // Without a finished place there is no longitude or rule to compute with, so only the date is
    // tested.
    if (!Picker->cityChosen() || Picker->manualMode()) {
        // A day the month lacks is shown at once, not only once a city is chosen.
        if (!IsExistingDate(EnteredLocalTime))
            ShowProblem(TimePanelProblem::InvalidDate);
        else // Apply in manual mode first stores the new city, then computes with it.
            Button1->setEnabled(Picker->manualMode());
        return;
    }
    const bool local = std::max(ComboBox8->currentIndex(), 0) == 0;
    // The rules are asked only for a local time on an existing date in a known time region. In all
    // other cases the neutral state replaces the one left from the last computation.
    NewChartZoneState = local && Picker->hasTimeRegion() && IsExistingDate(EnteredLocalTime)
                            ? GetTimeRegionState(EnteredLocalText, Picker->TimeRegionRules)
                            : NeutralZoneState;
    Panel = ComputeTimePanel(PanelInput());
    ShowTimePanel(Panel);
}

QString TForm2::UniversalText(const TimeArray& time) const
{
    return FormatTime(time, QStringLiteral("[H]:[nn]:[ss] · ")) + FormatDate(time, DatePatterns[3]);
}

QString TForm2::DaylightText(int daylight) const
{
    return daylight == 0 ? Text(15) : FormatUtcOffset(daylight);
}

// Expects a cleared panel: Button1 is already disabled then and stays so, which keeps a refused
// time from being saved.
void TForm2::ShowProblem(TimePanelProblem problem)
{
    SetPanelColour(ErrorColour);
    switch (problem) {
    case TimePanelProblem::InvalidDate:
        Label5->setText(Text(22));
        break;
    case TimePanelProblem::Gap:
    case TimePanelProblem::FutureGap:
        Label4->setText(Text(23));
        Label5->setText(Text(problem == TimePanelProblem::Gap ? 24 : 25));
        break;
    case TimePanelProblem::NoTimeRegion:
        Label4->setText(Text(WebServiceConfigured() ? 47 : NoRulesHintLine));
        Label4->setWordWrap(true);
        break;
    case TimePanelProblem::YearTooEarly:
    case TimePanelProblem::YearTooLate:
        Label4->setText(Text(problem == TimePanelProblem::YearTooEarly ? 26 : 27) + QLatin1Char(' ') + Text(28));
        Label4->setWordWrap(true);
        break;
    case TimePanelProblem::None:
        break;
    }
    // These two would show an offset and a universal time, which don't exist for a refused entry.
    // ClearTimeParameters makes them visible again.
    Label6->setVisible(false);
    Label7->setVisible(false);
}

void TForm2::ShowTimePanel(const TimePanelResult& result)
{
    Label4->setWordWrap(false);
    if (result.state == TimePanelState::Error) {
        ShowProblem(result.problem);
        return;
    }
    // This is the time Button1Click writes into the record.
    EnteredUniversalTime = result.universal;
    const int mode = std::max(ComboBox8->currentIndex(), 0);
    // A time that occurs twice, as when clocks are set back, still has a result: the radio buttons
    // pick the reading, and the chart can be saved. The text set here also keeps the out-of-date
    // hint below from taking its place.
    if (result.state == TimePanelState::Ambiguous) {
        Panel6->setVisible(true);
        SetPanelColour(AmbiguousColour);
        Panel7->setText(Text(52));
    }
    Label4->setText(Text(12) + LabelSeparator + Picker->ChosenTimeRegion);
    // Mode 0 shows both offsets, mode 2 only the standard one, and mode 1 neither, because the
    // entry is already universal time. What isn't used is greyed below.
    Label5->setText(Text(13) + LabelSeparator + (mode == 1 ? QString() : FormatUtcOffset(result.standardOffset)));
    Label6->setText(Text(14) + LabelSeparator + (mode == 0 ? DaylightText(result.daylightOffset) : QString()));
    Label7->setText(QStringLiteral("GMT") + LabelSeparator + UniversalText(result.universal));
    if (mode != 0) {
        SetTextColour(Label4, UnusedText);
        SetTextColour(Label6, UnusedText);
        SetTextColour(Label5, mode == 1 ? UnusedText : LiveText);
    }
    Button1->setEnabled(true);
    const bool service = WebServiceConfigured();
    // Only a configured service is offered: the hint links to it.
    if (result.mayBeOutOfDate && Panel7->text().isEmpty())
        Panel7->setText(service ? QStringLiteral("<a href=\"web\">") + EscapeHtml(Text(55)) + QStringLiteral("</a>")
                                : EscapeHtml(Text(OutOfDateHintLine)));
    Button5->setVisible(true);
    // The service is asked about a local clock time, so the button works in local mode only.
    Button5->setEnabled(mode == 0);
    Button5->setToolTip(service ? QStringLiteral("Google Maps Time Zone API") : Text(44));
}

bool TForm2::WebServiceConfigured() const
{
    // The file is read at each call, so a service configured while the window is open counts from
    // the next update of the panel.
    return LoadTimeZoneServiceConfig(SettingsFolder + QStringLiteral("TimeZoneService.dat")).configured();
}

void TForm2::ShowWebOffsets(const TimeArray& universal, const QString& zoneId, int standard, int daylight)
{
    // Must come first, as it resets the flag, the colour and the button text that are set below.
    ClearTimeParameters();
    EnteredUniversalTime = universal;
    WebOffsetApplied = true;
    SetPanelColour(WebColour);
    Label4->setText(zoneId);
    Label5->setText(Text(13) + LabelSeparator + FormatUtcOffset(standard));
    Label6->setText(Text(14) + LabelSeparator + DaylightText(daylight));
    Label7->setText(QStringLiteral("GMT") + LabelSeparator + UniversalText(universal));
    Button1->setEnabled(true);
    // Button5 now leads back: with WebOffsetApplied set, a click recomputes from the time region's
    // rules.
    Button5->setText(QStringLiteral("X"));
    Button5->setVisible(true);
    Button5->setEnabled(true);
}

void TForm2::Button5Click()
{
    // Going back to the time region's offsets asks nothing of the network.
    if (WebOffsetApplied) {
        SetTimeParameters();
        return;
    }
    const TimeZoneServiceConfig config = LoadTimeZoneServiceConfig(SettingsFolder + QStringLiteral("TimeZoneService.dat"));
    if (!config.configured()) {
        ShowMsg(Text(44));
        return;
    }
    if (!TimeZoneServiceReachable()) {
        ShowMsg(Text(42));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The override cursor is taken off right after the call, before a message can show. Each
    // outcome but Answered returns below and leaves the panel as it was.
    const TimeZoneLookup lookup = LookupUniversalTime(
        config, EnteredLocalTime, CoordsToDecimalText(ParseLocationCoords(Picker->GetFormLocationString())));
    QApplication::restoreOverrideCursor();
    const TimeZoneReply& reply = lookup.reply;
    switch (reply.outcome) {
    case TimeZoneOutcome::NotConfigured:
        ShowMsg(Text(44));
        return;
    case TimeZoneOutcome::DownloadFailed:
    case TimeZoneOutcome::TimedOut:
        ShowMsg(Text(45) + QStringLiteral("\r\n\r\n") + reply.detail);
        return;
    case TimeZoneOutcome::Refused:
        ShowMsg(Text(46) + QStringLiteral("\r\n\r\n") + reply.detail);
        return;
    case TimeZoneOutcome::Answered:
        break;
    }
    const QString blank = QStringLiteral("\r\n\r\n");
    const QString question = Text(48) + QStringLiteral(":  ") + reply.offsets.zoneId + blank + Text(49)
                             + QStringLiteral(":  ") + reply.offsets.zoneName + blank + Text(13) + QStringLiteral(":  ")
                             + FormatUtcOffset(reply.offsets.standard) + blank + Text(14) + QStringLiteral(":  ")
                             + DaylightText(reply.offsets.daylight) + blank + QStringLiteral("GMT:  ")
                             + UniversalText(lookup.universal) + blank + Text(50);
    // The answer is applied only after the user has seen the zone, the offsets and the resulting
    // time and agreed; a no keeps the computed values.
    if (AskYesNo(QString(), question))
        ShowWebOffsets(lookup.universal, reply.offsets.zoneId, reply.offsets.standard, reply.offsets.daylight);
}

bool TForm2::StoreRecord(const QString& record)
{
    const QString edited = EditedChartRecord;
    // Save As carries only a timestamp as the edited record: it matches no
    // line, so the chart is added rather than replacing anything.
    const bool written = WithDatabaseLock([&] {
        if (!edited.isEmpty() && ContainsRecord(LoadChartDatabase(), edited))
            ReplaceChartRecord(edited, record);
        else
            AddChartRecord(record);
    });
    if (!written)
        ShowMsg(SectionText(DatabaseTexts, 15));
    // False means that nothing was stored; the message has been shown by then, and Button1Click
    // keeps the window and its entry open.
    return written;
}

void TForm2::Button1Click()
{
    if (Picker->manualMode()) {
        if (Trim(Picker->Edit2->text()).isEmpty()) {
            ShowMsg(Text(37));
            Picker->Edit2->setFocus();
            return;
        }
        // A refused new city ends the save: the chart never takes the city chosen before.
        if (!Picker->SaveManualLocation() || !Button1->isEnabled())
            return;
    }
    // In manual mode the button is also enabled before anything is computed, so an empty universal
    // time ends the save here.
    if (!Button1->isEnabled() || EnteredUniversalTime.empty())
        return;
    const int kind = std::max(ComboBox18->currentIndex(), 0);
    NewChartEntry entry;
    entry.local = ArrayToTimestamp(EnteredLocalTime);
    // "A" marks offsets taken from the web service. SetInitialData knows by it that the stored
    // universal time must not be computed again.
    entry.modeLetter = WebOffsetApplied ? QLatin1Char('A') : Panel.modeLetter;
    entry.universal = EnteredUniversalTime;
    entry.name = Trim(Edit1->text()).isEmpty() ? Text(kind > 0 ? 6 : 5) : Trim(Edit1->text());
    entry.sexOrKind = SexOrKindLetter(std::max(ComboBox1->currentIndex(), 0), kind);
    entry.cityLine = Picker->ChosenCityLine;
    entry.countryCode = Picker->ChosenCountryCode;
    entry.regionCode = Picker->ChosenRegionCode;
    const QString record = BuildChartRecord(entry);
    // Storing comes before opening, so a chart that couldn't be written isn't opened. Unchecked,
    // the chart is opened without being stored.
    if (CheckBox2->isChecked() && !StoreRecord(record))
        return;
    // Has to come before accept, which clears the form by way of done.
    if (ChartLinks.openChart)
        ChartLinks.openChart(record);
    else
        ShowMsg(SectionText(DatabaseTexts, 14));
    EditedChartRecord.clear();
    accept();
}

void TForm2::ClearForm()
{
    Edit1->clear();
    ComboBox1->setCurrentIndex(0);
    SetDateTime(IntToStrZero(DefaultYear, 4) + QStringLiteral("0101120000"));
    ComboBox8->setCurrentIndex(0);
    // Setting the kind by code doesn't run ComboBox18Select, so the label and the state of
    // ComboBox1 are set by hand after it.
    ComboBox18->setCurrentIndex(0);
    ComboBox1->setEnabled(true);
    Label1->setText(Text(3));
    Picker->LeaveManualMode();
    Picker->ComboBox9->setCurrentIndex(0);
    // Last, so that nothing a change of the picker put on the panel remains.
    ClearTimeParameters();
}

void TForm2::FormClose()
{
    ClearForm();
    Edit1->setFocus();
    // Otherwise the next chart entered could replace the record edited before.
    EditedChartRecord.clear();
    setWindowTitle(Text(1));
}

// QDialog sends accept, reject and closing by the title bar through here, so the form is reset on
// each of them. The code passed in is dropped and the result is always Accepted: a caller can't
// tell a cancelled entry from a saved one by it.
void TForm2::done(int)
{
    FormClose();
    QDialog::done(QDialog::Accepted);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    // An Enter accepted here moves the focus on, and returning true swallows it, so that neither
    // the control nor the dialog acts on the key as well.
    if (IsEnterToMoveOn(watched, event, {Button1, Button2, Button3})) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
