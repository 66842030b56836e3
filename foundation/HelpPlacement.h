#pragma once
// Where the help window stands: its first size and place, and its left edge
// beside the window that asked for help, kept clear of the settings windows
// that a horary judgement keeps open. Pure functions over window rectangles.

#include <QRect>

// The windows the help window places itself beside, in the order it looks
// at them; the last visible one wins.
enum class HelpNeighbour {
    Selection, Meaning, OrbSettings, ChartSettings, Animation, Rectification, HoraryStrength,
    HoraryPreferences, HoraryBefore, HoraryQuestion, HoraryInterpretation, ForecastDate, DailyForecast,
    ForecastHighlight, MonthlyTable, LongtermTable, Tables,
};

struct WindowPlace {
    bool visible = false;
    int left = 0;
    int width = 0;       // with the frame
    int clientWidth = 0; // without it
};

struct HelpPlacementState {
    int helpWidth = 0;
    int helpClientWidth = 0;
    int maxLeft = 0; // the largest left edge that keeps the help window on the screen
    WindowPlace orbSettings;
    WindowPlace chartSettings;
    WindowPlace horaryPreferences;
    bool horaryWindowOpen = false; // preferences, considerations, question or interpretation
    bool textViewerVisible = false;
};

// The help window's left edge for help asked by Form of the given kind.
int HelpWindowLeft(HelpNeighbour kind, const WindowPlace& form, const HelpPlacementState& state);

// Bounds kept in the help settings; NoStoredPosition and 0 mean none.
constexpr int NoStoredPosition = -999999;
struct StoredHelpBounds {
    int left = NoStoredPosition;
    int top = NoStoredPosition;
    int width = 0;
    int height = 0;
};
int HelpDefaultWidth(int scaleIndex);
// The user's guide in the text viewer: as wide as the help window, nearly
// the work area's height, right of the main window where that fits and left
// of it where the main window leaves room.
QRect UserGuideGeometry(const QRect& workArea, const QRect& mainWindow, int scaleIndex);
// Whether enough of a window lies on the screens' work area to reach it: a
// position kept from a screen that is gone would leave it out of sight.
bool LiesOnScreen(const QRect& window, const QRect& workArea);
// Desktop is the work area of all screens together (the work area alone
// when empty): stored bounds that lie out of its reach are not used.
QRect HelpInitialGeometry(const QRect& workArea, const QRect& mainWindow, int scaleIndex,
                          const StoredHelpBounds& stored, const QRect& desktop = QRect());
