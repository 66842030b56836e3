#pragma once
// The main window: start-up and shutdown, the chart of the current moment,
// opening chart records into the chart state, and the menus that reach every
// other window.

#include "mainwindow/ChartPage.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/PageHits.h"
#include "mainwindow/MenuFont.h"
#include "mainwindow/PageInputs.h"
#include "mainwindow/ReturnPanel.h"
#include "mainwindow/TechniqueChart.h"
#include "platform/Processes.h"
#include "records/LocationChoice.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QSpinBox;
class QActionGroup;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class LiveChartClock;
class TChartPageView;

// Starts Program detached as another instance beside this one; when it
// cannot start, the user is told so in the interface language.
bool StartInstanceOf(const QString& program);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens a chart record as the chart shown; a record too short for its
    // fixed columns or of no known kind fails with the range error, and
    // nothing of it is taken over.
    void ApplyUserDataString(const QString& Data);
    // Opens Data as the second chart of a double chart of kind ChType (Y, B, U).
    void ApplyDataStr2(const QString& Data, QChar ChType);
    // The chart of the current moment at the user's current location.
    void GetCurrentChartSettings();
    // Recomputes whatever is shown with the settings files as they now are.
    void FormRefresh();
    void CalculateChart();
    void StopCurrentTime();
    // Commands that open another window stop the live clock of a current
    // chart; the chart of the last tick stays.
    void PauseLiveClock();
    void MenuCurrentChartClick();
    void MenuHighlightingAspectsClick();
    // The help topic of the chart kind shown.
    void MenuOverviewClick();
    // Lays out and paints the page of the chart state, single or double.
    void DrawChartPage();
    // A synastry's relationship type for its interpretation: the automatic
    // choice becomes love for a man and a woman, and the general type for two
    // persons of one sex or a pair with an event; the page follows the type.
    RelationChoice ChooseInterpretationRelation();
    const PairHighlightSets& ShownPairHighlights() const { return PairHighlights; }
    // What the page of the shown chart is drawn from.
    ChartPageInput CurrentPageInput() const;
    // The screen page with black text as a PNG file; a failure is reported.
    bool SaveChartPageAsPng(const QString& path);
    void CopyChartPage();
    // What the page's hit tests read: the page shown and its charts.
    PageHitContext CurrentHitContext() const;
    // The main window's part of a click on the page; the meaning window and
    // the table of aspects are reached through PageLinks.
    void PerformPageAction(const PageAction& action);
    void OpenPrintableVersionClick(QChar mode);
    void MenuHelpUsersGuideClick();
    // The average daily motion of point Index, asked until a value fits or
    // the user cancels; kept in the settings at once.
    void SetAverageDailyMotion(int index);
    // Finding weight N (1-5), kept with the main settings at close.
    void SetFindingPoints(int n);
    // The location window for Mode, on the place of the chart shown.
    void OpenLocation(LocationWindowMode mode);
    void ConnectReturnSearch(LocationWindowMode mode, const QString& natalRecord);
    // Back from a relocation to the birth chart it was made from.
    void MenuNatalChartClick();
    // Opens a return record (kind 'S' or 'L') for the birth chart shown and
    // shows the return panel; ReturnLongitude is the birth longitude of the
    // returning body, which the return chart shows in its place.
    void OpenReturnChart(const QString& returnRecord, double returnLongitude);
    // The return panel's ×: back to the birth chart alone; nothing while the
    // panel is hidden.
    void Button5Click();
    // The return panel's +: the same kind of return again for the pair's
    // birth chart, asking anew for the year and the place.
    void Button6Click();
    bool ReturnPanelShown() const;
    // Shows the birth chart of Record as a chart of the moving technique
    // Technique (TPWAXZ) at the universal Moment: computed with that kind's
    // settings, the moving points on the inner ring. The record is kept as it
    // is stored; the technique lives in the chart kind alone.
    // Only the moving points of WheelSlots are drawn on the wheel.
    void OpenTechniqueChart(const QString& record, QChar technique, const TimeArray& moment,
                            const TechniqueWheelSlots& wheelSlots = EveryWheelSlot);
    // The technique chart shown, moved to another moment; nothing while
    // another kind is shown. The wheel keeps the points it showed.
    void MoveTechniqueChart(const TimeArray& moment);
    void MoveTechniqueChart(const TimeArray& moment, const TechniqueWheelSlots& wheelSlots);
    // While the animation window is open the windows that would change the
    // chart under it are out of reach; unlocking gives every item back the
    // state the chart shown gives it.
    void LockMenusForAnimation(QChar kind);
    void UnlockMenusAfterAnimation();
    bool MenusLockedForAnimation() const { return !AnimationLockKind.isNull(); }

    TChartPageView* PageView = nullptr;
    // The page shown, with the hit lists the page's clicks and hints read.
    ChartPage ShownPage;
    LiveChartClock* LiveClock = nullptr;
    // The relationship type of a synastry page.
    QComboBox* ComboBox3 = nullptr;
    // Shown from the Houses menu: the house whose derivative numbering the
    // wheel adds, and the thematic chart's panel with its cusp and point.
    QSpinBox* SpinEdit1 = nullptr;
    QFrame* Panel2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    // The finding chart's extra points, opened from its Moon panel.
    QFrame* Panel3 = nullptr;
    std::array<QCheckBox*, FindingPointFlagCount> FindingPointBoxes{};
    // The return panel: natal, solar return, lunar return, with the natal chart.
    QFrame* Panel4 = nullptr;
    std::array<QRadioButton*, 4> ReturnRadioButtons{};
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;

    QMenu* MenuLanguage = nullptr;
    QMenu* MenuScale = nullptr;
    QAction* MenuCurrentChart = nullptr;
    QAction* MenuCurrentPause = nullptr;
    // Items of the Chart menu by name, for the states that follow the kind.
    QHash<QString, QAction*> ChartMenuItems;
    // Chart menu items whose window the program has; the others stay disabled.
    QSet<QAction*> WorkingChartItems;
    QAction* MenuHelpUsersGuide = nullptr;
    // The Help menu's topics, each opening its page in the help window.
    QList<QAction*> HelpTopicItems;
    QTimer* Timer1 = nullptr; // the live chart's clock, once a second
    QTimer* Timer2 = nullptr; // the placement after a start that reset the geometry, once
    QTimer* Timer4 = nullptr; // the deferred start-up, once
    // Starts another instance of the program, detached: it outlives this one
    // and saves its own settings when it closes.
    std::function<void()> StartNewInstance = [] { StartInstanceOf(QCoreApplication::applicationFilePath()); };
    // The font dialog of the menu font and the save dialog of the chart
    // picture; tests replace them. Nothing when the user cancels.
    std::function<std::optional<QFont>(const QFont& current)> ChooseMenuFont;
    std::function<QString(const QString& proposedPath)> ChoosePngFile;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void Timer4Timer();
    void Timer2Timer();
    QRect WorkArea() const;
    // The help window and the text viewer take the palette's colours.
    void RecolourTextWindows();
    // Escape and the keys that move the page; false for any other key.
    bool HandlePageKey(int key);
    void ScrollPageByWheel(int wheelDelta);
    // The live clock's step: the chart for the local time now.
    void Timer1Recompute(const TimeArray& localNow);
    // A language or scale change writes every settings file before the new
    // instance starts, so the two instances never race for them.
    void ApplySettings(QAction* item);
    QString CurrentWindowState() const;
    WindowBounds CurrentWindowBounds() const;
    void FormClose();
    // The help window's bounds for the help settings; until it exists, the
    // bounds read at start.
    void KeepHelpWindowBounds();
    void CreateMenus();
    void CreateChartMenu();
    // Connects the Chart menu's items of the location window; false for any other item.
    bool ConnectLocationMenuItem(const QString& itemName, QAction* item);
    void CreateImageMenu();
    QAction* AddMenuItem(QMenu* menu, const char* name, const std::function<void()>& handler);
    void MenuImageSaveChartAsPNGClick();
    void MenuImageFontSettingsClick();
    void MenuImageFontDefaultClick();
    void MenuImageFontWindowsClick();
    // Keeps the new menu font, writes every settings file and starts the
    // program anew with it; this instance then closes without saving again.
    void RestartWithMenuFont(const std::optional<MenuFontSetting>& setting);
    // Saves every settings file, starts the new instance and closes this one.
    void RestartProgram();
    void ApplyMenuFont();
    void CreateAspectsMenu();
    void CreatePositionMenu();
    void AddHouseMenuItems();
    // Keeps System in the kind's chart settings and redraws; systems that
    // divide no polar sky are refused there with a message.
    void SetHouseSystem(int system);
    void CreateHelpMenu();
    void MenuHelpAboutClick();
    void CreateLiveClock();
    void CreateRelationBox();
    void PlaceRelationBox();
    // The chart and orb settings of a kind, with the user's palette that the
    // settings windows may have changed.
    void LoadKindSettings(QChar kind);
    void ApplyMenuState();
    void SetPageBackground();
    // Takes a chart record over into the chart state and computes it, without
    // drawing: a double chart opens two records before its page is drawn. A
    // technique letter opens it as that kind instead of the record's own.
    void OpenRecord(const QString& Data, QChar technique = QChar());
    // Drops the moving chart, its points and aspects, of the technique chart
    // shown last.
    void ForgetTechniqueChart();
    void SetMenuItemVisible(const char* name, bool visible);
    void SetMenuItemEnabled(const char* name, bool enabled);
    // Runs a Chart menu item whose window the program has; nothing otherwise.
    void TriggerChartMenuItem(const char* name);
    // Record as a single chart, leaving the double chart.
    void ShowChartAlone(const QString& record);
    // Back to the plain page: no aspect series or filter, no derivative
    // houses, no thematic chart. The live chart may be recomputed even when
    // none was set.
    void ResetDisplayOptions(bool refreshLiveChart);
    bool HasDisplayOptions() const;
    void CreateHouseControls();
    void PlaceHouseControls();
    void HideHouseControls();
    void MenuHousesDerivativeClick();
    void MenuHousesThematicChart();
    void MenuHousesHelpClick();
    // A help topic in the help window, under Header.
    void OpenHelpTopic(const QString& topic, const QString& header);
    void CreateFindingPanel();
    void CreateReturnPanel();
    void PlaceReturnPanel();
    bool ReturnShownWithNatal() const;
    // The view the panel's radio buttons name.
    ReturnView CheckedReturnView() const;
    // A view of the return pair the panel was made for; the linked windows,
    // which showed the other view, close first.
    void ShowReturnView(ReturnView view);
    // The same without closing them: a redraw of the view shown.
    void OpenReturnView(ReturnView view);
    // The return the panel belongs to is over: the panel hides and nothing
    // of that return is used again.
    void EndReturn();
    void OpenFindingPanel();
    void ShowFindingPointFlags(const std::array<bool, FindingPointFlagCount>& flags);
    // Keeps the boxes' flags in the finding text and recomputes the chart.
    void ApplyFindingPointFlags();
    void CloseLinkedWindows();
    void RedrawPanels(std::initializer_list<int> indexes);
    void SetAspectChoice(const AspectMenuChoice& choice);
    void AddLanguageMenuItems();
    void AddScaleMenuItems();
    void SetWindowGeometry();
    void SetChartCaption();
    // Name, kind, time mode, settings and place of a record.
    void LoadRecordIdentity(const QString& Data, QChar kind, QChar gender);
    void SetChartPlace(const QString& location);
    // Keeps Location as the user's place and shows the current moment there;
    // false (the user told) when it cannot be written.
    bool KeepCurrentLocation(const QString& location);
    // The chart shown, moved to Location; a birth chart is kept for going back.
    bool OpenRelocation(const QString& location);
    // The live chart's local time now, with the offset in force now.
    void SetCurrentMoment();

    QScrollArea* PageScroll = nullptr;
    QActionGroup* LanguageGroup = nullptr;
    QActionGroup* ScaleGroup = nullptr;
    QMenu* MenuAspects = nullptr;
    QMenu* MenuImage = nullptr;
    std::array<QAction*, 10> AspectSeriesItems{};
    std::array<QAction*, 4> AspectFilterItems{};
    QMenu* MenuPosition = nullptr;
    QMenu* MenuHouses = nullptr;
    // The birth chart and the return the return panel was made for; empty
    // while the panel is hidden.
    ReturnPair ShownReturn;
    // True while the return panel opens one of its own views: any other
    // chart opened ends the return.
    bool OpeningReturnView = false;
    AspectMenuChoice AspectChoice;
    // The moving points the technique chart shown draws on its wheel.
    TechniqueWheelSlots ShownWheelSlots = EveryWheelSlot;
    // The kind the animation window was opened on while it is open; null otherwise.
    QChar AnimationLockKind;
    void ApplyAnimationLock();
    PairHighlightSets PairHighlights;
    RelationChoice Relation;
};

extern TForm1* Form1;

// Creates the location window on first use.
void EnsureLocationWindow(TForm1* mainWindow);
