#pragma once
// What the mouse means over the chart page: the hint and cursor of a
// position, and what a click asks for (a meaning, the table of aspects, the
// point list, the live clock, another chart). Read from the hit lists the
// painters left in the page, without the window, so every picture's clicks
// can be checked on a page drawn off screen.

#include "mainwindow/ChartPage.h"
#include "mainwindow/PageLinks.h"

#include <QPoint>
#include <QString>
#include <vector>

// The page pictures that answer the mouse (ChartPage::Images indexes).
enum PagePictureIndex {
    WheelPicture = 1,
    HeaderPicture = 2,
    DataTablePicture = 3,
    PointTablePicture = 4,
    MoonPicture = 5,
    QuadrantPicture = 6,
    ElementPicture = 7,
    PointListPicture = 8,
};

// What the page's hit tests read besides the page itself.
struct PageHitContext {
    const ChartPage* Page = nullptr;
    QChar Kind = QLatin1Char('N');
    const ChartState* First = nullptr;
    // The second chart, or the moving points of a forecast.
    const ChartState* Second = nullptr;
    int ScaleIndex = 0;
    // Height of every panel hit box.
    int RowHeight = 16;
    bool LiveClockRunning = false;
};

enum class PageCommand {
    None,
    OpenMeaning,           // Key, Chart
    CloseMeaning,          // an outer-ring point of a forecast
    OpenTableOfAspects,
    ShowPointList,         // while a button other than the left is held in the wheel centre
    ToggleLiveClock,
    ChangeCurrentLocation,
    Relocation,
    BackToNatal,           // from a relocated chart
    FirstChartAlone,       // the first chart of a double chart as a single chart
    PartnerAlone,          // the partner's chart as a single chart
    KindOverview,          // the help topic of the chart kind
    OpenFindingPanel,
    SetAverageMotion,      // Value: the point code
    SetFindingWeight,      // Value: the significator 1..5
    ResetDisplayOptions,   // a double click: back to the plain page
};

struct PageAction {
    PageCommand Command = PageCommand::None;
    QString Key;
    MeaningChart Chart = MeaningChart::First;
    int Value = 0;
    // A synastry aspect replaces the table of aspects by its meaning.
    bool CloseTableOfAspects = false;
    bool operator==(const PageAction&) const = default;
};

PageAction MeaningAction(const QString& Key, MeaningChart Chart = MeaningChart::First);
PageAction CommandAction(PageCommand Command, int Value = 0);

struct PageHint {
    bool Hand = false;
    // " text " or empty for no hint.
    QString Text;
    // Page coordinates of the hint's top-left corner, or of its top-right
    // corner when AlignRight.
    QPoint At;
    bool AlignRight = false;
    bool operator==(const PageHint&) const = default;
};

// The hint and cursor over picture Picture at At (picture coordinates).
PageHint PageHintAt(const PageHitContext& Context, int Picture, QPoint At);
// The actions of a press of Button there, in the order they are taken.
std::vector<PageAction> PageClickAt(const PageHitContext& Context, int Picture, QPoint At, Qt::MouseButton Button);

// The wheel centre's box, shared by the hint and the click.
bool IsInWheelCentre(const PageHitContext& Context, QPoint At);
// The wheel entries (1..163) whose glyph box holds At, in index order.
std::vector<int> WheelEntriesAt(const PageHitContext& Context, QPoint At);

// Hands a meaning, a closing or the table of aspects to the linked windows;
// false for an action the main window takes itself.
bool PassToLinkedWindow(const PageAction& Action, const ChartPageLinks& Links);
