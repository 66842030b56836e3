#pragma once
// The frame every forecast table window shares: the picture in its scroll
// area with the keys, the wheel and the popup menu of every table window, a
// menu bar (Forecast, Highlight, Image, Help), the life area chosen for
// highlighting with its red item at the right of the menu bar, the hand
// cursor over clickable events, Escape to close, the "<", "=" and ">"
// buttons. A window supplies its picture, its hotspots, its help topics and
// what a step of its buttons is.

#include "drawing/DrawingKit.h"
#include "forecasts/ForecastSession.h"
#include "tables/TableWindow.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;

// The windows a forecast table opens that sit above it or are not built yet;
// the command of an empty link is disabled. Aspect Orbs opens the transit
// orbs as the date dialog's button does (ForecastLinks.openTransitOrbs).
struct ForecastTableLinks {
    std::function<void()> selectName;  // a forecast of another person
    std::function<void()> newDate;     // the date dialog for the same person
    std::function<void()> showRadix;   // the natal table of the person shown
};

// A help item of the window's Help menu.
struct ForecastHelpItem {
    QString Topic;
    QString Caption;
};

// The file name proposed for a picture: the window's own part and, with a
// highlight, the name of its life area; safe as a file name.
QString HighlightedPictureName(const QString& base, const QString& kindName);

class TForecastTableWindow : public TTableWindow {
    Q_OBJECT
public:
    // NewCaption names the command that reopens the date dialog ("New Date"
    // for a day, "New Table" for a month or a year).
    TForecastTableWindow(QWidget* parent, const QString& newCaption, const std::vector<ForecastHelpItem>& helpItems);

    // The Highlight menu's index of the life area shown, -1 for none.
    int HighlightKind() const { return HighlightKind_; }
    QString HighlightKindName() const;
    // Choosing the area shown again cancels it; every change redraws.
    void SetHighlight(int menuIndex);
    void CancelHighlight();
    // A table opened from another one shows the area that one shows; after
    // the date dialog's Apply a table keeps its own. Nothing is drawn yet:
    // the session handed over draws the table.
    void TakeHighlightOf(const ForecastSession& Session);
    // The preferences window on the area shown, for this window's chart.
    void OpenHighlightPreferences();
    void ScrollToTop();
    // The first opening: the window at the size of its table within the work
    // area, beside the main window (at its right, or at its left where the
    // screen has room for the whole window there). A window shown keeps the
    // place and size the user gave it.
    void OpenBesideMainWindow();
    // A left click on the picture at (x, y); the right button opens the
    // popup menu instead.
    virtual void PictureClicked(int /*x*/, int /*y*/) {}

    ForecastTableLinks Links;
    // The screen's style after a colour change (the main window's); the
    // shown table is drawn again in it.
    std::function<PageStyle()> ScreenStyle;
    // Clickable rectangles of the picture (FormatHotspot entries, each after
    // HotspotTagLength characters of the window's own).
    QStringList HotspotList;
    int HotspotTagLength = 0;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* MenuForecast = nullptr;
    QMenu* MenuHighlight = nullptr;
    QMenu* MenuImage = nullptr;
    QMenu* MenuHelp = nullptr;
    QAction* MenuForecastName = nullptr;
    QAction* MenuForecastNewDate = nullptr;
    QAction* MenuForecastAspectOrbs = nullptr;
    QAction* MenuForecastClose = nullptr;
    QAction* MenuCancelHighlight = nullptr;
    QAction* MenuHighlightPreferences = nullptr;
    // By menu index; item 11 holds the submenu of items 16-27.
    std::array<QAction*, 28> HighlightItems{};
    // The red item that names the area shown; a click cancels it.
    QToolButton* MenuHighlightItem = nullptr;
    // The window's own buttons above the picture.
    QHBoxLayout* ButtonRow = nullptr;
    // "<", "=" and ">" at the right of the row above the picture.
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

    // What "<", "=" and ">" do: a step back, the present, a step on; each
    // table tells what its step is.
    virtual void Button1Click() = 0;
    virtual void Button2Click() = 0;
    virtual void Button3Click() = 0;

protected:
    // Button1-3 at the right of the row above the picture, with the hints of
    // the three "Forecast" lines from firstHintLine.
    void AddStepButtons(int firstHintLine);
    // A row below the picture, for a long table read to its end: the buttons
    // given at its left edge, "<", "=" and ">" again at its right (returned).
    std::array<QPushButton*, 3> AddLowerStepRow(const QList<QPushButton*>& left);
    // "<" and ">" of both rows.
    void EnableSteps(bool back, bool on);
    // The session another table is opened with: this table's person, factors
    // and region at the moment given, and the area this table shows.
    ForecastSession OpenedSession(const ForecastSession& Own, ForecastPurpose Purpose, const TimeArray& Moment) const;
    // After an Apply of the chart or orb settings, while the window is shown:
    // the table works its events out again with the settings now in force,
    // for the same person and moment. The sky's month only draws again.
    virtual void SettingsApplied() { DrawTable(); }
    // Own prepared again from the settings files: the same person, moment,
    // factors and clock.
    ForecastSession WithAppliedSettings(const ForecastSession& Own) const;
    // Whether the forecast person is a woman (the kinds of love and
    // partnership have a line for each sex).
    virtual bool IsWomansChart() const { return false; }
    // Height of a hotspot's rectangle: a text row.
    virtual int HotspotHeight(const QString& action) const;
    // The caption and anything else that names the area; the frame redraws.
    virtual void HighlightChanged() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateMenus(const QStringList& forecast, const QString& newCaption,
                     const std::vector<ForecastHelpItem>& helpItems);
    void CreateHighlightMenu();
    // The one path that changes the area: the kind, the menu's check, the
    // cancel item, the red item and whatever else the window names it in.
    void ChooseHighlight(int menuIndex);
    bool IsAreaIndex(int menuIndex) const;
    void UpdateCursor(int x, int y);
    std::array<QPushButton*, 3> NewStepButtons(const QStringList& hints);

    // Every "<", "=" and ">" of the window, above and below the picture.
    std::vector<std::array<QPushButton*, 3>> StepButtons_;

    QStringList KindNames_;
    int HighlightKind_ = -1;
};
