/*
 * Shows the daily forecast table for one session and lets the user step through the days. Session_
 * holds the person, moment and factors; ShowDay calculates Data_ from it, and DrawTable paints the
 * picture and keeps its hotspots for clicks. A new session, a step and changed settings all update
 * Session_ first and then go through ShowDay. Natal arcs are kept in the session across steps and
 * calculated again only when the moment has moved far enough.
 */
#include "forecasts/Unit27DailyForecast.h"

#include "calculation/EqArcs.h"
#include "forecasts/ForecastDateLogic.h"
#include "forecasts/ForecastMeanings.h"
#include "forecasts/ForecastNatalTable.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/Unit26DateTime.h"
#include "foundation/Language.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/CurrentLocation.h"
#include "records/ChartRecord.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

TForm27* Form27 = nullptr;

namespace {

// Timestamps are fixed-width digit strings, so comparing them as text compares them in time. A
// step back from 2 January of year 1 still lands on 1 January, and a step forward from 30 December
// 3000 lands on the 31st.
const Timestamp FirstStepBack = QStringLiteral("00010102000000");
const Timestamp LastStepForward = QStringLiteral("30001231000000");
constexpr int PreviousDayHint = 8;

std::vector<ForecastHelpItem> DailyHelpItems()
{
    const auto caption = [](const char* name) { return MenuCaptions.value(QString::fromLatin1(name)); };
    return {{QStringLiteral("DailyForecast"), DailyForecastTitle},
            {QStringLiteral("TransitInt"), TransitsCaption},
            {QStringLiteral("ProgressionInt"), ProgressionsCaption},
            {QStringLiteral("NatalArcsCalc"), caption("MenuHelpNatalArcsCalc")},
            {QStringLiteral("NatalArcsInt"), caption("MenuHelpNatalArcsInt")}};
}

} // namespace

TForm27::TForm27(QWidget* parent)
    : TForecastTableWindow(parent, SectionLine(ReadLanguageSection(QStringLiteral("Forecast")), 2), DailyHelpItems())
{
    // The texts must be loaded before CreateButtons, which takes its captions from them.
    Texts_ = LoadDailyTableTexts();
    setWindowTitle(DailyForecastTitle);
    CreateButtons(Texts_.Forecast);
    Links.selectName = [] { StartForecastPick(Form1, QLatin1Char('D')); };
    Links.newDate = [this] { MenuForecastNewDateClick(); };
    Image1->installEventFilter(this);
}

void TForm27::CreateButtons(const QStringList& forecast)
{
    Button4 = new QPushButton(SectionLine(forecast, NatalChartLine), this);
    Button4->setFocusPolicy(Qt::NoFocus);
    ButtonRow->addWidget(Button4);
    AddStepButtons(PreviousDayHint);
    Links.showRadix = [this] { ShowForecastNatalTable(Session_, this); };
    // The button and the menu item look the link up at the moment of the click, so a link replaced
    // later takes effect for both.
    connect(Button4, &QPushButton::clicked, this, [this] { Links.showRadix(); });

    // New entries go in front of the Aspect Orbs item that the base window's menu already has,
    // followed by a separator.
    QAction* before = MenuForecastAspectOrbs;
    MenuForecastMonthly = new QAction(SectionLine(forecast, MonthlyLine), this);
    MenuForecastLongterm = new QAction(SectionLine(forecast, LongtermLine), this);
    MenuForecastRadix = new QAction(SectionLine(forecast, NatalChartLine), this);
    MenuForecast->insertActions(before, {MenuForecastMonthly, MenuForecastLongterm, MenuForecastRadix});
    MenuForecast->insertSeparator(before);
    connect(MenuForecastMonthly, &QAction::triggered, this, &TForm27::MenuForecastMonthlyClick);
    connect(MenuForecastLongterm, &QAction::triggered, this, &TForm27::MenuForecastLongtermClick);
    connect(MenuForecastRadix, &QAction::triggered, this, [this] { Links.showRadix(); });
}

// Steps depend on the moment shown, the other commands on whether their link is set. It runs on
// each show event as well as on each new day, so links set in between are picked up.
void TForm27::ShowCommandStates()
{
    const Timestamp shown = ArrayToTimestamp(Session_.Moment);
    EnableSteps(shown >= FirstStepBack, shown < LastStepForward);
    const bool radix = static_cast<bool>(Links.showRadix);
    Button4->setEnabled(radix);
    MenuForecastRadix->setEnabled(radix);
    MenuForecastMonthly->setEnabled(static_cast<bool>(ForecastLinks.showMonthly));
    MenuForecastLongterm->setEnabled(static_cast<bool>(ForecastLinks.showLongterm));
    MenuForecastAspectOrbs->setEnabled(static_cast<bool>(ForecastLinks.openTransitOrbs));
}

void TForm27::showEvent(QShowEvent* event)
{
    TForecastTableWindow::showEvent(event);
    ShowCommandStates();
}

// Style and highlight are set before ShowDay because drawing uses both.
void TForm27::ShowSession(const ForecastSession& Session, const QString& Location)
{
    Session_ = Session;
    Location_ = Location;
    Style = ScreenStyle();
    TakeHighlightOf(Session);
    ShowDay();
    OpenBesideMainWindow();
}

void TForm27::ShowDay()
{
    Data_ = CalcDailyForecast(Session_, Location_);
    ShowCommandStates();
    DrawTable();
}

// Repaints from the existing Data_ without calculating. The hotspots must be replaced together
// with the picture, or clicks would be matched against the old layout.
void TForm27::DrawTable()
{
    const DailyTablePicture picture =
        DrawDailyTable(Style, Data_, Texts_, HighlightKind(), AppliedHighlightLines(), QLatin1Char('0'));
    ShowPicture(picture.Image);
    HotspotList = picture.Hotspots;
}

// Draws the same data in another style and mode, leaving the window's picture and hotspots alone.
QImage TForm27::Picture(const PageStyle& style, QChar mode) const
{
    return DrawDailyTable(style, Data_, Texts_, HighlightKind(), AppliedHighlightLines(), mode).Image;
}

QString TForm27::ProposedFileName() const
{
    const QString name = ChartRecordFields::Parse(Session_.Record).TrimmedName();
    return HighlightedPictureName(name + QStringLiteral(" · ") + FormatTimestampGmt(ArrayToTimestamp(Session_.Moment)),
                                  HighlightKindName());
}

// The session takes the new settings first, so the day's table and the natal table are both
// refreshed from the same values.
void TForm27::SettingsApplied()
{
    Session_ = WithAppliedSettings(Session_);
    ShowDay();
    RefreshForecastNatalTable(Session_, this);
}

bool TForm27::IsWomansChart() const { return CharAt1(Session_.Record, 54) == QLatin1Char('F'); }

void TForm27::HighlightChanged()
{
    const QString kind = HighlightKindName();
    setWindowTitle(kind.isEmpty() ? DailyForecastTitle : DailyForecastTitle + QStringLiteral("  •  ") + kind);
}

// One point can carry several actions. A new date is only noted in the loop and opened afterwards,
// because its dialog is modal and would hold up the remaining meanings.
void TForm27::PictureClicked(int x, int y)
{
    bool newDate = false;
    for (const QString& action : HotspotActionsAt(HotspotList, x, y, Style.DrawFontSize())) {
        if (action == QStringLiteral("NewDate")) {
            newDate = true;
            continue;
        }
        OpenTableMeaning(this, action,
                         ForecastMeaningContextOf(Session_, Session_.Moment, Session_.Moment.at(0), Session_.Moment.at(1)));
    }
    if (newDate)
        MenuForecastNewDateClick();
}


// Every step and the jump to now pass through here. An open meaning is closed first, as it belongs
// to the moment being left.
void TForm27::MoveTo(const TimeArray& Moment)
{
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    // The day arithmetic carries a seventh slot along; the moment is six.
    const TimeArray normal = NormalizeDateTime(Moment);
    Session_.Moment.assign(normal.begin(), normal.begin() + 6);
    const Timestamp stamp = ArrayToTimestamp(Session_.Moment);
    // The stored arcs serve while the new moment lies within NatalArcReach seconds of their stamp,
    // in either direction. Beyond that the stamp and window end move along, and the events are
    // calculated again only if the first factor is on.
    if (std::llabs(SecondsBetween(Session_.NatalArcs.Stamp, stamp)) > NatalArcReach) {
        Session_.SecondMoment = NatalArcWindowEnd(Session_.Moment);
        Session_.NatalArcs.Stamp = stamp;
        if (CharAt1(Session_.FactorFlags, 1) == QLatin1Char('1')) {
            Session_.NatalArcs.Events = CalcNatalArcs(Session_.Record, Session_.Moment, Session_.SecondMoment,
                                                      Session_.TechniqueOf(QLatin1Char('N')).Aberration);
        }
    }
    ShowDay();
}

// A step is 86400 seconds, so the GMT clock time stays: 1 March 2024 12:00 goes back to 29
// February 12:00.
void TForm27::Button1Click() { MoveTo(AddSecondsArray(Session_.Moment, -86400)); }

void TForm27::Button2Click() { MoveTo(TimestampToArray(NowUtcTimestamp())); }

void TForm27::Button3Click() { MoveTo(AddSecondsArray(Session_.Moment, 86400)); }

void TForm27::MenuForecastNewDateClick()
{
    // The dialog opens for the person shown, whatever the database window
    // has selected meanwhile.
    OpenForecastDialogForPick(Session_.Record, QLatin1Char('d'), Session_.Moment);
}

// Opens the table for the moment shown; any purpose but Monthly takes the long-term link. An unset
// link does nothing, and its menu item is disabled by ShowCommandStates.
void TForm27::OpenPeriodTable(ForecastPurpose Purpose)
{
    const auto& link = Purpose == ForecastPurpose::Monthly ? ForecastLinks.showMonthly : ForecastLinks.showLongterm;
    if (!link)
        return;
    link(OpenedSession(Session_, Purpose, Session_.Moment));
}

void TForm27::MenuForecastMonthlyClick() { OpenPeriodTable(ForecastPurpose::Monthly); }

void TForm27::MenuForecastLongtermClick() { OpenPeriodTable(ForecastPurpose::Longterm); }

// The window is created once and reused, so a new session replaces the one shown. showNormal also
// brings it back when it was minimised.
void ShowDailyForecast(const ForecastSession& Session)
{
    if (Form27 == nullptr)
        Form27 = new TForm27(Form1);
    Form27->ShowSession(Session, CurrentLocation);
    Form27->showNormal();
    Form27->raise();
    Form27->activateWindow();
}
