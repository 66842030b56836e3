/*
 * Shows a person's year as one tall table picture and turns clicks on it into further windows.
 * ShowSession stores the session, and ShowYear then sets the year, the step buttons and the table,
 * so the session must be in place before a year is drawn. DrawTable takes the picture and its
 * clickable rectangles from a single LayOut call, which reads the year through a cache;
 * PictureClicked later looks a click up in those rectangles. The natal table, new date and name
 * picking are reached through function objects in Links, which the constructor fills.
 */
#include "forecasts/Unit31LongtermForecast.h"

#include "forecasts/ForecastDateLogic.h"
#include "forecasts/ForecastMeanings.h"
#include "forecasts/ForecastNatalTable.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/LongtermPicture.h"
#include "forecasts/Unit26DateTime.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/ChartRecord.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

TForm31* Form31 = nullptr;

namespace {

constexpr int TitleCount = 14;
constexpr int FirstYearHintLine = 14;
constexpr int OpenLinkExtraHeight = 24;

QString NameOf(const QString& record) { return ChartRecordFields::Parse(record).TrimmedName(); }

int CurrentUtcYear() { return TimestampToArray(NowUtcTimestamp()).at(0); }

} // namespace

TForm31::TForm31(QWidget* parent)
    : TForecastTableWindow(parent, SectionLine(ReadLanguageSection(QStringLiteral("Forecast")), NewTableLine),
                           {{QStringLiteral("LongtermForecast"), LongtermForecastTitle},
                            {QStringLiteral("TransitInt"), TransitsCaption},
                            {QStringLiteral("ProgressionInt"), ProgressionsCaption}})
{
    const QStringList forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    // The titles are 14 consecutive lines of the language section, so their order there is the
    // order the layout receives.
    for (int i = 0; i < TitleCount; ++i)
        Titles << SectionLine(forecast, FirstTitleLine + i);
    // Entries of HotspotList begin with a month tag of this length. PictureClicked cuts the tag
    // off again to learn which month block was hit, so both must use the same number.
    HotspotTagLength = LongtermHotspotTag;
    const auto button = [this](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Button4 = button(SectionLine(forecast, NatalChartLine));
    Button5 = button(SectionLine(forecast, ScrollToTopLine));
    Button6 = button(Button4->text());
    ButtonRow->addWidget(Button4);
    AddStepButtons(FirstYearHintLine);
    const auto lower = AddLowerStepRow({Button5, Button6});
    Button7 = lower[0];
    Button8 = lower[1];
    Button9 = lower[2];
    connect(Button5, &QPushButton::clicked, this, &TForm31::ScrollToTop);

    MenuForecastRadix = new QAction(Button4->text(), this);
    MenuForecast->insertAction(MenuForecastAspectOrbs, MenuForecastRadix);
    // The buttons and the menu entry below call through Links when they are triggered instead of
    // binding the function now, so a later replacement of showRadix reaches them all.
    Links.showRadix = [this] { ShowForecastNatalTable(Session_, this); };
    Links.newDate = [this] { OpenDateDialog(); };
    Links.selectName = [] {
        if (Form1 != nullptr)
            StartForecastPick(Form1, QLatin1Char('F'));
    };
    for (QPushButton* b : {Button4, Button6})
        connect(b, &QPushButton::clicked, this, [this] { Links.showRadix(); });
    connect(MenuForecastRadix, &QAction::triggered, this, [this] { Links.showRadix(); });
}

void TForm31::ShowSession(const ForecastSession& Session)
{
    // The session and its highlight are taken before ShowYear, which draws from both at once.
    Session_ = Session;
    TakeHighlightOf(Session);
    ShowYear(CheckedAt(Session.Moment, 0));
    OpenBesideMainWindow();
    raise();
    activateWindow();
}

void TForm31::ShowYear(int Year)
{
    // Clamping here covers every caller, so a step past either limit redraws the limit year
    // instead of leaving the range.
    Year_ = std::clamp(Year, YearMin, YearMax);
    UpdateYearButtons();
    // An open meaning belongs to the year shown before, so it is closed before the table changes.
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    DrawTable();
}

void TForm31::UpdateYearButtons()
{
    EnableSteps(Year_ > YearMin, Year_ < YearMax);
}

void TForm31::Button1Click() { ShowYear(Year_ - 1); }
void TForm31::Button2Click()
{
    // When the current year is already shown nothing is redrawn, and an open meaning stays open.
    if (Year_ != CurrentUtcYear())
        ShowYear(CurrentUtcYear());
}
void TForm31::Button3Click() { ShowYear(Year_ + 1); }

void TForm31::DrawTable()
{
    if (Session_.Record.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LongtermDrawing drawing = LayOut(Style);
    QApplication::restoreOverrideCursor();
    setWindowTitle(QString::number(Year_) + QStringLiteral("  \u00B7  ") + NameOf(Session_.Record));
    // Replaced together with the picture from the same drawing; rectangles of another layout would
    // send clicks to the wrong entries.
    HotspotList = drawing.Hotspots();
    // Painted where it is shown: the whole year is many screens tall.
    ShowDrawing(drawing.Size(), [drawing](QPainter& canvas, const QRect& area) { drawing.Paint(canvas, area); });
}

// Lays the year out afresh in the given style and leaves HotspotList alone, so the table on screen
// keeps its own clickable rectangles.
QImage TForm31::Picture(const PageStyle& style, QChar) const { return LayOut(style).Image(); }

LongtermDrawing TForm31::LayOut(const PageStyle& style) const
{
    LongtermPictureInput input;
    // The input holds pointers to the cached year and to the window's session, not copies. It is
    // used up within this call, before anything else asks the cache for a year.
    input.Year = &Cache.Get(Session_, Year_);
    input.Session = &Session_;
    input.Titles = Titles;
    input.HighlightKind = HighlightKind();
    input.HighlightLines = AppliedHighlightLines();
    // Month names are offered as links only while a handler for the monthly table is set;
    // OpenMonthlyForecast tests the same handler.
    input.MonthsOpen = static_cast<bool>(ForecastLinks.showMonthly);
    return LayOutLongtermTable(input, style);
}

QString TForm31::ProposedFileName() const
{
    return HighlightedPictureName(NameOf(Session_.Record) + QStringLiteral(" \u00B7 ") + QString::number(Year_),
                                  HighlightKindName());
}

void TForm31::SettingsApplied()
{
    // The stored session is replaced first, since both the table and the natal table are redrawn
    // from it.
    Session_ = WithAppliedSettings(Session_);
    DrawTable();
    RefreshForecastNatalTable(Session_, this);
}

bool TForm31::IsWomansChart() const { return CharAt1(Session_.Record, 54) == QLatin1Char('F'); }

int TForm31::HotspotHeight(const QString& action) const
{
    // With a font size of 12, an action beginning with Open is clickable over a height of 36, any
    // other over 12.
    return Style.DrawFontSize() + (action.startsWith(QStringLiteral("Open")) ? OpenLinkExtraHeight : 0);
}


void TForm31::PictureClicked(int x, int y)
{
    // The first entry that contains the point decides and ends the search, so list order matters
    // where rectangles overlap.
    for (const QString& entry : HotspotList) {
        const Hotspot spot = ParseHotspot(entry, HotspotTagLength);
        if (!HotspotContains(spot, x, y, HotspotHeight(spot.Action)))
            continue;
        // "New" must match whole, while "Open" is a prefix followed by the month: "Open7" gives 7.
        // Text without a number gives 0, which OpenMonthlyForecast rejects. Whatever remains is
        // taken as the key of an event.
        if (spot.Action == QStringLiteral("New"))
            Links.newDate();
        else if (spot.Action.startsWith(QStringLiteral("Open")))
            OpenMonthlyForecast(StrToIntDef(spot.Action.mid(4), 0));
        else
            OpenEventMeaning(entry.left(HotspotTagLength), spot.Action);
        return;
    }
}

void TForm31::OpenEventMeaning(const QString& MonthKey, const QString& Key)
{
    // The month follows a four-digit year, so "202603" gives 3. Unreadable text counts as 1, and
    // the clamp keeps the value usable for DaysInMonth.
    const int month = std::clamp(StrToIntDef(MonthKey.mid(4, 2), 1), 1, 12);
    // A transit of the month is taken on the day it was found, any other
    // event in the middle of the month.
    const int last = StrToIntDef(Key.right(2), 0);
    // A key that carries a day ends in a marker and two digits. A key shorter than three
    // characters yields a null marker and so counts as having no day.
    const QChar marker = Key.size() >= 3 ? Key.at(Key.size() - 3) : QChar();
    // Marker and day must both fit: in April a key ending in "D09" gives the 9th, but one ending
    // in "D31" exceeds the 30 days and falls back to the 16th.
    const bool found = QStringLiteral("~EDR").contains(marker) && !marker.isNull() && last >= 1 &&
                       last <= DaysInMonth(month, Year_);
    const TimeArray moment = {Year_, month, found ? last : 16, 12, 0, 0};
    OpenTableMeaning(this, Key, ForecastMeaningContextOf(Session_, moment, Year_, month));
}

void TForm31::OpenMonthlyForecast(int Month)
{
    if (!ForecastLinks.showMonthly || Month < 1 || Month > 12)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ForecastSession month = OpenedSession(Session_, ForecastPurpose::Monthly, {Year_, Month, 16, 0, 0, 0});
    QApplication::restoreOverrideCursor();
    ForecastLinks.showMonthly(month);
}

void TForm31::OpenDateDialog()
{
    TForm26 dialog(this);
    // The dialog starts from January of the year now shown, which the year buttons may have moved
    // away from the session's own moment.
    dialog.Prepare(ForecastPurpose::Longterm, Session_.Record, {Year_, 1, 16, 0, 0, 0});
    dialog.exec();
}
