/*
 * Shows one month of the sky as a day-by-day picture and opens a day's positions in a separate
 * viewer. ShowAspectsIngress creates the window on first use, hands it the session and place, and
 * draws it if it was hidden; ShowMonth draws by itself only when the window is visible. DrawTable
 * gets the month from ShownMonth, which recalculates only when month, region name or place has
 * changed, and then paints it. PictureClicked reads the hotspots of that last painting, so they
 * are replaced along with the picture.
 */
#include "forecasts/Unit32AspectIngress.h"

#include "calculation/OrbSettings.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/Unit26DateTime.h"
#include "foundation/Language.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "tables/Unit28Image.h"
#include "foundation/utils/Scaling.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

TForm32* Form32 = nullptr;

namespace {

constexpr int FirstYear = 1;
constexpr int LastYear = 3000;
// The day cell's hotspot reaches over the day number and the weekday.
constexpr int DayCellExtra = 24;

// An empty region means the clock is GMT; otherwise the region's name follows a narrow no-break
// space and a dot.
QString ZoneText(const QString& region)
{
    return region.isEmpty() ? QStringLiteral(" GMT") : QStringLiteral("\u202F\u2219 ") + region;
}

} // namespace

TForm32::TForm32(QWidget* parent)
    : TForecastTableWindow(parent, SectionLine(ReadLanguageSection(QStringLiteral("Forecast")), NewTableLine),
                           {{QStringLiteral("AspectsIngress"), AspectsIngressCaption}})
{
    ForecastLines = ReadLanguageSection(QStringLiteral("Forecast"));
    // The sky's month belongs to no person: no other name, no highlighting,
    // no technique orbs.
    MenuForecastName->setVisible(false);
    MenuForecastAspectOrbs->setVisible(false);
    MenuHighlight->menuAction()->setVisible(false);
    AddStepButtons(PreviousMonthLine);
    Button4 = new QPushButton(SectionLine(ForecastLines, ScrollToTopLine), this);
    Button4->setFocusPolicy(Qt::NoFocus);
    const auto lower = AddLowerStepRow({Button4});
    Button5 = lower[0];
    Button6 = lower[1];
    Button7 = lower[2];
    connect(Button4, &QPushButton::clicked, this, &TForm32::ScrollToTop);
    Links.newDate = [this] { MenuNewTableClick(); };
    // Set here so that Button2Click can call it without a check; a replacement has to be callable
    // too.
    Now = [] { return TimestampToArray(NowUtcTimestamp()); };
}

void TForm32::ShowSession(const ForecastSession& NewSession, const QString& Location)
{
    // Session and place are stored before ShowMonth, because both are part of the key that decides
    // whether the month must be calculated again.
    Session = NewSession;
    const auto coords = ParseLocationCoords(Location);
    Place = {coords[0], coords[1]};
    PlaceText = LocationPlaceText(Location);
    ShowMonth(Session.Moment.at(0), Session.Moment.at(1));
}

void TForm32::ShowMonth(int Year, int Month)
{
    AspectIngressYear = Year;
    AspectIngressMonth = Month;
    // Year and month become one number that sorts by time: December 2000 is 200012 and January
    // 2001 is 200101. The step back ends at 101, January of year 1, and the step forward at
    // 300012, December 3000.
    const int shown = Year * 100 + Month;
    EnableSteps(shown > FirstYear * 100 + 1, shown < LastYear * 100 + 12);
    // A hidden window is not painted here; ShowAspectsIngress draws it once before opening it.
    if (isVisible())
        DrawTable();
}

const SkyMonth& TForm32::ShownMonth()
{
    // Colours and orbs are not in the key, as they affect only the painting. A new region or place
    // forces a calculation even for the same month.
    const auto key = std::make_tuple(AspectIngressYear, AspectIngressMonth, Session.RegionName, Place);
    if (!Computed || ComputedFor != key) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Computed = CalcSkyMonth(AspectIngressYear, AspectIngressMonth, Session.Clock, Place);
        QApplication::restoreOverrideCursor();
        // Recorded only after the calculation has returned, so a month whose calculation throws is
        // tried again at the next request.
        ComputedFor = key;
        ++MonthsComputed;
    }
    return *Computed;
}

SkyMonthPage TForm32::Page() const
{
    // The orb value is loaded for each painting, so a changed setting shows at the next repaint
    // without a new calculation.
    return {Session.RegionName, PlaceText, ForecastLines, LoadOrbSettingsValue(QLatin1Char('C')).Applying};
}

QString TForm32::MonthTitle() const
{
    return MainList123.value(AspectIngressMonth) + QLatin1Char(' ') + QString::number(AspectIngressYear);
}

void TForm32::DrawTable()
{
    // Month 0 means that no session has been shown yet.
    if (AspectIngressMonth == 0)
        return;
    const PictureAndHotspots picture = PaintSkyMonth(ShownMonth(), Page(), Style);
    HotspotList = picture.Hotspots;
    ShowPicture(picture.Image);
    setWindowTitle(AspectsIngressCaption + QStringLiteral("  \u2022  ") + MonthTitle());
}

QImage TForm32::Picture(const PageStyle& style, QChar) const
{
    // This method is const and cannot calculate, so it paints the month calculated last and
    // returns an empty image before there is one.
    if (!Computed)
        return {};
    return PaintSkyMonth(*Computed, Page(), style).Image;
}

QString TForm32::ProposedFileName() const
{
    return HighlightedPictureName(AspectsIngressCaption + QStringLiteral(" · ") + MonthTitle(), QString());
}

int TForm32::HotspotHeight(const QString& action) const
{
    return Style.DrawFontSize() + (action.startsWith(OpenDayAction) ? DayCellExtra : 0);
}


void TForm32::PictureClicked(int X, int Y)
{
    bool newTable = false;
    int day = 0;
    // The loop runs through all entries and only notes a new table or a day. Those actions wait
    // until it has ended, since a DrawTable reached from them would replace the list being read.
    for (const QString& entry : HotspotList) {
        const Hotspot spot = ParseHotspot(entry);
        if (!HotspotContains(spot, X, Y, HotspotHeight(spot.Action)))
            continue;
        // Of the title and the day cells the last hit decides; every meaning
        // hit opens at once.
        if (spot.Action == NewTableAction) {
            newTable = true;
            day = 0;
        } else if (spot.Action.startsWith(OpenDayAction)) {
            // Text that is not a number gives 0, which the range test after the loop drops.
            day = spot.Action.mid(OpenDayAction.size()).toInt();
            newTable = false;
        } else if (PageLinks.openMeaning) {
            PageLinks.openMeaning(spot.Action, false, MeaningChart::First);
            if (PageLinks.placeMeaningBeside)
                PageLinks.placeMeaningBeside(this);
        }
    }
    if (newTable)
        MenuNewTableClick();
    else if (day >= 1 && day <= 31)
        OpenDailyPlanets(day);
}

void TForm32::Button1Click()
{
    // From January 2024 this asks for month 0 of 2024 and relies on the normalization to make it
    // December 2023. Day 16 exists in every month, so the day cannot push the result into a
    // neighbouring one.
    const TimeArray t = NormalizeDateTime({AspectIngressYear, AspectIngressMonth - 1, 16, 0, 0, 0});
    ShowMonth(t[0], t[1]);
}

void TForm32::Button3Click()
{
    const TimeArray t = NormalizeDateTime({AspectIngressYear, AspectIngressMonth + 1, 16, 0, 0, 0});
    ShowMonth(t[0], t[1]);
}

void TForm32::Button2Click()
{
    // Read once, so that year and month come from the same instant even at the turn of a month.
    const TimeArray now = Now();
    if (now[0] != AspectIngressYear || now[1] != AspectIngressMonth)
        ShowMonth(now[0], now[1]);
}

void TForm32::MenuNewTableClick()
{
    OpenForecastDialog(QString(), ForecastPurpose::AspectsIngress, {AspectIngressYear, AspectIngressMonth, 1, 0, 0, 0});
}

void TForm32::OpenDailyPlanets(int Day)
{
    // PictureClicked lets any day up to 31 through; here the length of the shown month decides, so
    // the 31st of a 30-day month opens nothing.
    if (Day < 1 || Day > DaysInMonth(AspectIngressMonth, AspectIngressYear))
        return;
    DailyPositionsDay = Day;
    const TimeArray noon = {AspectIngressYear, AspectIngressMonth, Day, 12, 0, 0};
    DailyPositionsPage page{FormatDate(noon, DatePatterns[3]) + QStringLiteral(", 12:00:00") + ZoneText(Session.RegionName),
                            MainList118.value(1), MainList118.value(2), AverageMotions};
    const std::vector<NoonPosition> rows = CalcDailyPositions(AspectIngressYear, AspectIngressMonth, Day, Session.Clock);
    // Rows and page are held by value, so the viewer can repaint this day after the window has
    // moved to another month. The style is asked for at each painting and follows colour changes.
    const auto paint = [this, rows, page] { return PaintDailyPositions(rows, page, ScreenStyle()); };
    if (Form28 == nullptr)
        Form28 = new TForm28(Form1);
    // The viewer is hidden while its picture, position and size change, and showNormal brings it
    // back.
    Form28->close();
    Form28->ShowPicture(paint(), MonthTitle(), paint);
    // The viewer's right edge meets this window's left edge, but its left edge stays at 5 or more:
    // with this window at 300 and a viewer 500 wide, -200 becomes 5.
    Form28->move(std::max(5, x() - Form28->frameGeometry().width()), y());
    FitWindowToWorkArea(Form28, Form28->size());
    Form28->showNormal();
    Form28->raise();
}

void ShowAspectsIngress(const ForecastSession& Session, const QString& Location)
{
    // A window of the main window's, closed and deleted with it.
    if (Form32 == nullptr)
        Form32 = new TForm32(Form1);
    // Noted before the session is handed over: a visible window is drawn by ShowMonth, a hidden
    // one by the branch below, so the session's month is not painted twice.
    const bool shown = Form32->isVisible();
    Form32->Restyle(Form32->ScreenStyle());
    Form32->ShowSession(Session, Location);
    if (!shown) {
        Form32->DrawTable();
        Form32->OpenBesideMainWindow();
    }
    Form32->raise();
}
