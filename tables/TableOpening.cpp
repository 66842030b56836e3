/*
 * Creates the aspects and distances windows, feeds them from the main window's charts and
 * refreshes them when settings or colours change. MainWindowCharts gathers the globals into one
 * TableCharts, from which AspectTableOpeningOf and DistanceInputOf build what each window shows.
 * OpenTableOfAspects makes both windows on first use and fills the distances window while it is
 * closed; ShowDistances brings that one up when the aspects window asks for a point. Applied
 * settings rebuild the visible tables from newly gathered charts, whereas a colour change only
 * restyles them.
 */
#include "tables/TableOpening.h"

#include "calculation/ChartKinds.h"
#include "calculation/OrbSettings.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/TechniqueChart.h"
#include "mainwindow/Unit1Main.h"
#include "tables/PaletteRepaints.h"
#include "tables/Unit11Distances.h"
#include "foundation/utils/Scaling.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <cmath>

namespace {

// A place name that is empty or only blanks gives way to the coordinates.
QString PlaceOf(const ChartState& chart)
{
    const QString place = LocationPlaceText(chart.ChartLocation);
    return Trim(place).isEmpty() ? FormatLocationCoords(chart.ChartLocation) : place;
}

bool IsDouble(QChar kind) { return IsKindIn(kind, QStringLiteral("YBU")); }

QRect WorkArea()
{
    return WorkAreaOf(Form1);
}

void ShowDistances(int point)
{
    if (Form11 == nullptr)
        return;
    // A hidden window is drawn before it is placed, because its width comes from the finished
    // picture plus room for the vertical scroll bar. A window already on screen skips this, keeps
    // its place and only changes its point.
    if (!Form11->isVisible()) {
        Form11->SelectedPoint = point;
        Form11->DrawTable();
        const int width = Form11->Image1->width() + Form11->Scroll->verticalScrollBar()->sizeHint().width() + 2;
        const QRect table = Form10 ? Form10->frameGeometry() : WorkArea();
        Form11->PlaceWindow(DistancesWindowBounds, DistancesWindowPlace(table, WorkArea(), ScaleIndex, width));
    }
    Form11->ShowPoint(point);
}

// After settings are applied (the main window has recomputed first, having
// subscribed first) the open tables show its new aspects.
void RedrawAspectsTable()
{
    // A hidden aspects table can be skipped, since OpenTableOfAspects gives it newly gathered data
    // when it next opens.
    if (Form1 == nullptr || !Form10->isVisible())
        return;
    Form10->Reopen(AspectTableOpeningOf(MainWindowCharts(Form1->CurrentPageInput().Style)));
}

void RedrawDistancesTable()
{
    if (Form1 == nullptr || !Form11->isVisible())
        return;
    const TableCharts charts = MainWindowCharts(Form1->CurrentPageInput().Style);
    // The input goes in before DrawTable, which then paints the new aspects for the point already
    // selected.
    Form11->SetInput(charts.Style, DistanceInputOf(charts), AspectTableOpeningOf(charts).FileTitle);
    Form11->DrawTable();
}

void CreateTableWindows()
{
    Form10 = new TForm10;
    // The two tables stand as windows of their own, without a parent, so
    // they go with the main window they were made for: its language, scale
    // and charts are theirs.
    if (Form1 != nullptr)
        QObject::connect(Form1, &QObject::destroyed, [] {
            // The pointers are cleared as well as deleted, since the null tests elsewhere rely on
            // them and a later OpenTableOfAspects creates new windows only when Form10 is null.
            delete Form10;
            Form10 = nullptr;
            delete Form11;
            Form11 = nullptr;
        });
    Form10->SettingsChanged = [](const QStringList& settings) {
        AspectDisplaySettings = settings;
        // Only a double chart has its page in the main window redrawn when these settings change.
        if (IsDouble(ChartKind) && Form1 != nullptr)
            Form1->DrawChartPage();
    };
    Form10->OpenDistances = ShowDistances;
    // F5 opens the orb settings of the chart the table shows.
    auto* orbs = new QShortcut(QKeySequence(Qt::Key_F5), Form10);
    // Form10 as the context ends the connection with the window. The chart kind is read at the key
    // press, not when the shortcut is made.
    QObject::connect(orbs, &QShortcut::activated, Form10, [] {
        if (PageLinks.openOrbSettings)
            PageLinks.openOrbSettings(ChartKind);
    });
    // The bounds go into globals, which outlast the windows and are handed back to PlaceWindow at
    // the next opening.
    Form10->BoundsKept = [](const TableWindowBounds& bounds) { AspectsWindowBounds = bounds; };
    Form11 = new TForm11;
    Form11->BoundsKept = [](const TableWindowBounds& bounds) { DistancesWindowBounds = bounds; };
    SubscribeSettingsApplied(Form10, RedrawAspectsTable);
    SubscribeSettingsApplied(Form11, RedrawDistancesTable);
    // A colour change redraws the open tables in the main window's new colours.
    for (TTableWindow* window : {static_cast<TTableWindow*>(Form10), static_cast<TTableWindow*>(Form11)}) {
        // The window pointer is captured by value, as the loop variable is gone by the time a
        // repaint runs.
        RegisterPaletteRepaint(window, [window] {
            if (Form1 != nullptr)
                window->Restyle(Form1->CurrentPageInput().Style);
        });
    }
}

} // namespace

QRect AspectsWindowPlace(const QRect& Main, const QRect& WorkArea, double ScaleFactor)
{
    const int width = static_cast<int>(std::lround(ScaleFactor * 800));
    // Right of the main window, pulled back to stay 15 pixels inside the work area. With a work
    // area 1920 wide, factor 1 and a main window at 300 that is 1000 wide, this is min(1300, 1105)
    // = 1105, which overlaps it. With the main window at 900 the 800 pixels fit on its left, and
    // the window goes to 100.
    int left = std::min(Main.x() + Main.width(), WorkArea.x() + WorkArea.width() - width - 15);
    if (width < Main.x() - WorkArea.x())
        left = Main.x() - width;
    return QRect(left, WorkArea.y() + 5, width, WorkArea.height() - 5);
}

QRect DistancesWindowPlace(const QRect& Table, const QRect& WorkArea, int ScaleIndex, int Width)
{
    // Allows for 36 rows and is cut to the work area: at scale 0 the sum is 1037, so a work area
    // 1040 high gives 1030.
    const int height = std::min(24 * ScaleIndex + 245 + 36 * (2 * ScaleIndex + 22), WorkArea.height() - 10);
    // Left of the aspects table, reaching 15 pixels over its edge, but at least 10 inside the work
    // area: a table at 1105 and a width of 700 give 420, a table at 500 gives 10.
    const int left = std::max(Table.x() - Width + 15, WorkArea.x() + 10);
    return QRect(left, WorkArea.y() + 5, Width, height);
}

TableCharts MainWindowCharts(const PageStyle& Style)
{
    TableCharts charts;
    charts.Style = Style;
    charts.Kind = ChartKind;
    // Both are pointers to the global charts, not copies, so they follow later changes. Second is
    // set whatever the kind, which is why DistanceInputOf and the file title also test for a
    // double chart.
    charts.First = &FirstChart;
    charts.Second = &SecondChart;
    // Without a current list the first chart's own aspects are shown.
    charts.Aspects = CurrentAspectList ? *CurrentAspectList : FirstChart.AspectList;
    charts.DisplaySettings = AspectDisplaySettings;
    charts.ApplyingStyles = OrbAspectsApplying;
    charts.SeparatingStyles = OrbAspectsSeparating;
    charts.KindName = ChartKindName;
    // A technique chart measures its moving points, at the moment it shows.
    if (const QString moment = TechniqueMomentText(ChartKind, SecondChart); !moment.isEmpty()) {
        // Moving points and moment are set together, and only when the kind yields a moment text.
        charts.Moving = &TechniqueMovingPoints;
        charts.Moment = moment;
    }
    return charts;
}

AspectTableOpening AspectTableOpeningOf(const TableCharts& Charts)
{
    AspectTableOpening opening;
    opening.Style = Charts.Style;
    opening.Table.Kind = Charts.Kind;
    opening.Table.Aspects = Charts.Aspects;
    opening.Table.ApplyingStyles = Charts.ApplyingStyles;
    opening.Table.SeparatingStyles = Charts.SeparatingStyles;
    AspectTitleParts parts;
    parts.Kind = Charts.Kind;
    parts.Name = Charts.First->ChartName;
    parts.SecondName = Charts.Second ? Charts.Second->ChartName : QString();
    parts.KindName = Charts.KindName;
    parts.Place = PlaceOf(*Charts.First);
    parts.Moment = Charts.Moment;
    if (Charts.Kind == QLatin1Char('C')) {
        // The current moment has no name: the title says what and when it is.
        parts.KindName = ChartKindTitles.value(0);
        // Changes the title alone; opening.Moment below still takes the moment from Charts.
        parts.Moment = FormatTimestamp(ArrayToTimestamp(Charts.First->ChartTime));
    }
    opening.Table.Title = AspectTableTitle(parts);
    opening.DisplaySettings = Charts.DisplaySettings;
    opening.FileTitle = Charts.First->ChartFileName;
    if (IsDouble(Charts.Kind) && Charts.Second)
        opening.FileTitle += QStringLiteral(" - ") + Charts.Second->ChartFileName;
    opening.Moment = Charts.Moment;
    return opening;
}

DistanceTableInput DistanceInputOf(const TableCharts& Charts)
{
    DistanceTableInput input;
    input.Kind = Charts.Kind;
    input.Aspects = Charts.Aspects;
    input.ApplyingStyles = Charts.ApplyingStyles;
    input.SeparatingStyles = Charts.SeparatingStyles;
    input.Moment = Charts.Moment;
    FillChartDistances(input.Arrays.Positions, input.Arrays.Declinations, *Charts.First);
    // A double chart takes precedence over moving points. With neither, the second arrays keep
    // their zeros.
    if (IsDouble(Charts.Kind) && Charts.Second)
        FillChartDistances(input.Arrays.Positions2, input.Arrays.Declinations2, *Charts.Second);
    else if (Charts.Moving)
        FillMovingDistances(input.Arrays, *Charts.Moving);
    return input;
}

void OpenTableOfAspects()
{
    if (Form1 == nullptr)
        return;
    Form1->PauseLiveClock();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    if (Form10 == nullptr)
        CreateTableWindows();
    // Closed before its input is replaced, so distances of the earlier chart do not stay on
    // screen; the next ShowDistances draws from the new input.
    Form11->close();
    const TableCharts charts = MainWindowCharts(Form1->CurrentPageInput().Style);
    const AspectTableOpening opening = AspectTableOpeningOf(charts);
    Form11->SetInput(charts.Style, DistanceInputOf(charts), opening.FileTitle);
    // A table already on screen keeps its position and only gets new contents.
    if (!Form10->isVisible())
        Form10->PlaceWindow(AspectsWindowBounds,
                            AspectsWindowPlace(Form1->frameGeometry(), WorkArea(), charts.Style.ScaleFactor()));
    Form10->Open(opening);
}

void CloseTableOfAspects()
{
    // Form10 is null until the table is first opened and again once the main window is gone.
    if (Form10 != nullptr)
        Form10->close();
}
