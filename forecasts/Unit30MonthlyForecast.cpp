/*
 * Shows one month of a person's forecast and turns clicks on it into further windows. ShowSession
 * stores the session, sets the month and calls DrawTable; that lays the table out from the cached
 * MonthData, keeps the drawing's hotspots for PictureClicked and hands its painter to the base
 * window. The step buttons change month and session moment together, renew the natal arcs if they
 * are too far away and draw again. Year_ and Month_ decide which month is drawn, so they must be
 * set before DrawTable.
 */
#include "forecasts/Unit30MonthlyForecast.h"

#include "calculation/EqArcs.h"
#include "forecasts/ForecastDateLogic.h"
#include "forecasts/ForecastMeanings.h"
#include "forecasts/ForecastNatalTable.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/Unit26DateTime.h"
#include "foundation/Language.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/CurrentLocation.h"
#include "records/ChartRecord.h"
#include "foundation/utils/Scaling.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <cstdlib>

TForm30* Form30 = nullptr;

namespace {

// Lines of the "Forecast" section.
// The date dialog's heading of the forecast factors.
constexpr int FactorPanelLine = 3;
// Must not exceed the size of the MenuForecastMonths array in the header, which the constructor
// fills by this count.
constexpr int RecentMonthItems = 5;

// Reads the section anew, because the constructor needs a line for the base class before Texts_
// exists.
QString ForecastLine(int number) { return SectionLine(ReadLanguageSection(QStringLiteral("Forecast")), number); }

std::vector<ForecastHelpItem> MonthlyHelpItems()
{
    return {{QStringLiteral("MonthlyForecast"), MonthlyForecastTitle},
            {QStringLiteral("TransitInt"), TransitsCaption},
            {QStringLiteral("ProgressionInt"), ProgressionsCaption},
            {QStringLiteral("NatalArcsCalc"), MenuCaptions.value(QStringLiteral("MenuHelpNatalArcsCalc"))},
            {QStringLiteral("NatalArcsInt"), MenuCaptions.value(QStringLiteral("MenuHelpNatalArcsInt"))}};
}

// The day of the month a clicked event belongs to: a transit of a day
// carries the day + 50, a slow transit of the month the day it was found
// on; any other event is taken in the middle of the month.
int EventDayOf(const QString& key, int daysInMonth)
{
    // The last two characters as a number, 0 if they are none. A key starting with "mt" and ending
    // in 67 gives day 17; ending in 85 it would give 35, which no month has, so the next test
    // decides.
    const int last = StrToIntDef(key.right(2), 0);
    if (key.startsWith(QStringLiteral("mt")) && last > 50 && last - 50 <= daysInMonth)
        return last - 50;
    // The marker stands just before the two digits: a key starting with "m" and ending in "D07"
    // gives day 7. Keys shorter than three characters have no marker and end at the 16th.
    const QChar marker = key.size() >= 3 ? key.at(key.size() - 3) : QChar();
    if (key.startsWith(QLatin1Char('m')) && QStringLiteral("~EDR").contains(marker) && !marker.isNull() &&
        last >= 1 && last <= daysInMonth)
        return last;
    return 16;
}

// Zero padding gives a fixed width, such as "202403" for March 2024, so comparing stamps as text
// compares them in time, and the first six characters of a Timestamp can be matched against one.
QString MonthStamp(int year, int month) { return IntToStrZero(year, 4) + IntToStrZero(month, 2); }

QPushButton* NewButton(const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TForm30::TForm30(QWidget* parent)
    : TForecastTableWindow(parent, ForecastLine(NewTableLine), MonthlyHelpItems())
{
    NowStamp = [] { return NowUtcTimestamp(); };
    Texts_.Forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    Texts_.FactorPanelTitle = SectionLine(ReadLanguageSection(QStringLiteral("DateTime")), FactorPanelLine);
    const QString natal = SectionLine(Texts_.Forecast, NatalChartLine);
    Button4 = NewButton(natal);
    Button5 = NewButton(SectionLine(Texts_.Forecast, ScrollToTopLine));
    Button6 = NewButton(natal);
    ButtonRow->addWidget(Button4);
    AddStepButtons(PreviousMonthLine);
    const auto lower = AddLowerStepRow({Button5, Button6});
    Button7 = lower[0];
    Button8 = lower[1];
    Button9 = lower[2];
    // Session_ is read when the call is made, so the natal table belongs to the session shown then
    // and not to the one at construction.
    Links.showRadix = [this] { ShowForecastNatalTable(Session_, this); };
    // The buttons go through Links.showRadix at click time, so a replaced link takes effect.
    // Calling an empty one would throw, which is why UpdateLinks disables the buttons in that
    // case.
    for (QPushButton* button : {Button4, Button6})
        connect(button, &QPushButton::clicked, this, [this] { Links.showRadix(); });
    connect(Button5, &QPushButton::clicked, this, &TForm30::ScrollToTop);

    // The table's own items above Close: the long-term table, the natal
    // table and the months shown lately.
    QAction* close = MenuForecastClose;
    MenuForecastLongterm = new QAction(SectionLine(Texts_.Forecast, LongtermLine), this);
    MenuForecastRadix = new QAction(natal, this);
    MenuForecast->insertAction(close, MenuForecastLongterm);
    MenuForecast->insertAction(close, MenuForecastRadix);
    MenuForecast->insertSeparator(close);
    // Items are numbered from 1 and k is captured by value, so each keeps its own number. They
    // stay hidden until UpdateRecentMonths has a month for them.
    for (int k = 1; k <= RecentMonthItems; ++k) {
        QAction* item = new QAction(this);
        item->setObjectName(QStringLiteral("MenuForecast%1").arg(k));
        item->setVisible(false);
        MenuForecast->insertAction(close, item);
        connect(item, &QAction::triggered, this, [this, k] { MenuForecastMonthClick(k); });
        MenuForecastMonths[k - 1] = item;
    }
    MenuForecast->insertSeparator(close);
    connect(MenuForecastLongterm, &QAction::triggered, this, &TForm30::MenuForecastLongtermClick);
    connect(MenuForecastRadix, &QAction::triggered, this, [this] { Links.showRadix(); });

    Links.newDate = [this] { MenuForecastNewTableClick(); };
    Links.selectName = [] {
        if (Form1 != nullptr)
            StartForecastPick(Form1, QLatin1Char('M'));
    };
    Image1->installEventFilter(this);
    // Comes last because it touches buttons and menu actions created above.
    UpdateLinks();
}

void TForm30::UpdateLinks()
{
    const bool radix = static_cast<bool>(Links.showRadix);
    for (QWidget* button : {static_cast<QWidget*>(Button4), static_cast<QWidget*>(Button6)})
        button->setEnabled(radix);
    MenuForecastRadix->setEnabled(radix);
    MenuForecastLongterm->setEnabled(static_cast<bool>(ForecastLinks.showLongterm));
}

void TForm30::showEvent(QShowEvent* event)
{
    // Links may be set after the window was made, so their state is looked up again at each
    // showing.
    UpdateLinks();
    TForecastTableWindow::showEvent(event);
}


void TForm30::ShowSession(const ForecastSession& Session)
{
    // The recent months belong to one person.
    if (Session.Record != Session_.Record)
        MonthHistory.clear();
    // Must follow the comparison above; once assigned, the records would always match and another
    // person's months would stay in the menu.
    Session_ = Session;
    ShowMonth(Session.Moment[0], Session.Moment[1]);
    UpdateLinks();
    // Done before drawing, because LayOut asks for the highlight kind.
    TakeHighlightOf(Session);
    DrawTable();
    OpenBesideMainWindow();
    raise();
    activateWindow();
}

// Only sets the month and the step buttons. Session_.Moment stays as it is, and drawing is left to
// the caller.
void TForm30::ShowMonth(int year, int month)
{
    Year_ = year;
    Month_ = month;
    UpdateMonthButtons();
}

void TForm30::UpdateMonthButtons()
{
    const QString stamp = MonthStamp(Year_, Month_);
    // Stepping back ends at January of year 1 and stepping forward at December 3000: at "300012"
    // the second test is false.
    EnableSteps(stamp > QStringLiteral("000101"), stamp < QStringLiteral("300012"));
}

std::shared_ptr<const MonthlyMonthData> TForm30::MonthData() const
{
    const std::array<double, 2> location = ParseLocationCoords(CurrentLocation);
    // Computed only when session, month or place no longer fit the key. A new object replaces the
    // old one instead of changing it, so a drawing that still holds the former month keeps valid
    // data.
    if (!Data_ || !IsKeyOf(Data_->Key, Session_, Year_, Month_, location))
        Data_ = std::make_shared<const MonthlyMonthData>(CalcMonthlyData(Session_, Year_, Month_, location));
    return Data_;
}

MonthlyDrawing TForm30::LayOut(const PageStyle& style) const
{
    MonthlyDrawInput input;
    input.Session = &Session_;
    input.Texts = &Texts_;
    input.HighlightKind = HighlightKind();
    // Highlight lines are fetched for each layout and are no part of the month data's key, so
    // newly applied marks show without computing the month again.
    input.HighlightLines = AppliedHighlightLines();
    input.Location = ParseLocationCoords(CurrentLocation);
    input.LocationString = CurrentLocation;
    return LayOutMonthlyTable(input, MonthData(), style);
}

void TForm30::DrawTable()
{
    if (Session_.Record.isEmpty())
        return;
    // Override cursors stack, so each one set needs its restore at the end; a return added in
    // between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The painter below captures the drawing by value, since it can run after this method has
    // ended. Hotspots come from the same drawing, so clicks match what is seen.
    const MonthlyDrawing drawing = LayOut(Style);
    HotspotList = drawing.Hotspots();
    // Painted where it is shown: the month is several screens tall.
    ShowDrawing(drawing.Size(), [drawing](QPainter& canvas, const QRect& area) { drawing.Paint(canvas, area); });
    setWindowTitle(drawing.Title() + QStringLiteral("  ·  ") + ChartRecordFields::Parse(Session_.Record).TrimmedName());
    UpdateRecentMonths(drawing.Title());
    QApplication::restoreOverrideCursor();
}

QImage TForm30::Picture(const PageStyle& style, QChar) const { return LayOut(style).Image(); }

QString TForm30::ProposedFileName() const
{
    return HighlightedPictureName(ChartRecordFields::Parse(Session_.Record).TrimmedName() + QLatin1Char(' ') + MonthStamp(Year_, Month_),
                                  HighlightKindName());
}

void TForm30::SettingsApplied()
{
    // The session is renewed first, because both the table and an open natal table are refreshed
    // from it.
    Session_ = WithAppliedSettings(Session_);
    DrawTable();
    RefreshForecastNatalTable(Session_, this);
}

// Any letter other than F at this place of the record counts as not a woman's chart.
bool TForm30::IsWomansChart() const { return CharAt1(Session_.Record, 54) == QLatin1Char('F'); }

int TForm30::HotspotHeight(const QString& action) const
{
    // A day's cell reaches down over its weekday.
    return action.startsWith(QStringLiteral("Open")) ? Style.DrawFontSize() + 24 : Style.DrawFontSize();
}

void TForm30::UpdateRecentMonths(const QString& title)
{
    // The six characters of the stamp lead the entry so that MenuForecastMonthClick can read the
    // month back; mid(6) cuts them off for the menu text.
    const QString line = MonthStamp(Year_, Month_) + title;
    AddRecentMonth(MonthHistory, line);
    const QStringList menu = RecentMonthMenu(MonthHistory, line);
    for (int k = 0; k < RecentMonthItems; ++k) {
        MenuForecastMonths[k]->setVisible(k < menu.size());
        MenuForecastMonths[k]->setText(menu.value(k).mid(6));
    }
}

void TForm30::KeepNatalArcsNear()
{
    const Timestamp moment = ArrayToTimestamp(Session_.Moment);
    // The distance counts in both directions. Within reach the arcs already computed stay in use;
    // beyond it the window is restarted at the session's moment.
    if (std::llabs(SecondsBetween(Session_.NatalArcs.Stamp, moment)) <= NatalArcReach)
        return;
    Session_.NatalArcs.Stamp = moment;
    Session_.SecondMoment = NatalArcWindowEnd(Session_.Moment);
    // Cleared before the flag is tested, so that with natal arcs switched off no events of the
    // former window remain.
    Session_.NatalArcs.Events.clear();
    if (CharAt1(Session_.FactorFlags, 1) == QLatin1Char('1')) {
        Session_.NatalArcs.Events = CalcNatalArcs(Session_.Record, Session_.Moment, Session_.SecondMoment,
                                                  Session_.TechniqueOf(QLatin1Char('N')).Aberration);
    }
}

void TForm30::MoveToMonth(int year, int month)
{
    // The step buttons pass month 0 or 13 at the turn of the year and rely on this call: 2024 with
    // month 0 becomes December 2023. Year and month are therefore taken from the result, not from
    // the arguments.
    const TimeArray moment = NormalizeDateTime({year, month, 16, 0, 0, 0});
    Session_.Moment = moment;
    ShowMonth(moment[0], moment[1]);
    // Needs the new Session_.Moment set above, as it measures the distance from there.
    KeepNatalArcsNear();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    DrawTable();
}

void TForm30::Button1Click() { MoveToMonth(Year_, Month_ - 1); }

void TForm30::Button3Click() { MoveToMonth(Year_, Month_ + 1); }

void TForm30::Button2Click()
{
    const Timestamp now = NowStamp();
    // The session takes the present moment even when its month is already on show; the table is
    // then not drawn again and an open meaning window stays.
    Session_.Moment = TimestampToArray(now);
    if (now.left(6) == MonthStamp(Year_, Month_))
        return;
    const TimeArray moment = TimestampToArray(now);
    ShowMonth(moment[0], moment[1]);
    KeepNatalArcsNear();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    DrawTable();
}

void TForm30::MenuForecastMonthClick(int k)
{
    // Item k is entry k - 1 of the menu list. An index outside it yields an empty string, which
    // the length test turns away.
    const QString line = RecentMonthMenu(MonthHistory, MonthStamp(Year_, Month_)).value(k - 1);
    if (line.size() < 6)
        return;
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    // An entry starting with "202403" gives year 2024 and month 3.
    ShowMonth(line.left(4).toInt(), line.mid(4, 2).toInt());
    DrawTable();
}

void TForm30::PictureClicked(int x, int y)
{
    bool newTable = false;
    int day = 0;
    // Every hotspot under the click is visited. Events open their meaning at once, while a new
    // table or a day is only noted, the later hit replacing the earlier, so that at most one of
    // the two opens after the loop.
    for (const QString& entry : HotspotList) {
        const Hotspot spot = ParseHotspot(entry);
        if (!HotspotContains(spot, x, y, HotspotHeight(spot.Action)))
            continue;
        if (spot.Action.startsWith(QStringLiteral("New"))) {
            newTable = true;
            day = 0;
        } else if (spot.Action.startsWith(QStringLiteral("Open"))) {
            // "Open17" gives day 17; text that is no number gives 0, which opens nothing.
            day = spot.Action.mid(4).toInt();
            newTable = false;
        } else {
            const int clicked = EventDayOf(spot.Action, DaysInMonth(Month_, Year_));
            const Timestamp noon = ArrayToTimestamp({Year_, Month_, clicked, 12, 0, 0});
            // Noon is taken on the session's clock and converted to universal time; a session
            // without a clock uses it unchanged.
            const Timestamp universal = Session_.Clock ? Session_.Clock->ToUniversal(noon) : noon;
            OpenTableMeaning(this, spot.Action,
                             ForecastMeaningContextOf(Session_, TimestampToArray(universal), Year_, Month_));
        }
    }
    if (newTable)
        MenuForecastNewTableClick();
    else if (day >= 1)
        OpenDailyForecast(day);
}

void TForm30::OpenDailyForecast(int Day)
{
    if (!ForecastLinks.showDaily)
        return;
    // The day is shown at noon on the clock of the table's region.
    const Timestamp noon = ArrayToTimestamp({Year_, Month_, Day, 12, 0, 0});
    const Timestamp universal = Session_.Clock ? Session_.Clock->ToUniversal(noon) : noon;
    // The daily table gets a session derived from this one, so the moment of the monthly window
    // does not move.
    ForecastLinks.showDaily(OpenedSession(Session_, ForecastPurpose::Daily, TimestampToArray(universal)));
}

void TForm30::MenuForecastLongtermClick()
{
    if (!ForecastLinks.showLongterm)
        return;
    // The middle of the month shown stands for the whole month, as it does in MoveToMonth.
    ForecastLinks.showLongterm(OpenedSession(Session_, ForecastPurpose::Longterm, {Year_, Month_, 16, 0, 0, 0}));
}

void TForm30::MenuForecastNewTableClick()
{
    OpenForecastDialogForPick(Session_.Record, QLatin1Char('m'), {Year_, Month_, 16, 0, 0, 0});
}

void ShowMonthlyForecast(const ForecastSession& Session)
{
    if (Form30 == nullptr)
        Form30 = new TForm30(Form1);
    // Restyled before the session is shown, because ShowSession draws at once with the window's
    // Style. The window is made on the first call and used again afterwards.
    Form30->Restyle(Form30->ScreenStyle());
    Form30->ShowSession(Session);
}
