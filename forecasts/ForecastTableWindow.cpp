/*
 * Builds the shared frame of the forecast tables and keeps its highlight, menus, hotspots and step
 * buttons in agreement. The constructor creates the menus and layout and subscribes to setting and
 * colour changes; derived windows then add their buttons and draw the picture. Menu choices, the
 * red item and double clicks all change the area through ChooseHighlight, after which the caller
 * redraws if needed. Mouse events of the picture arrive through the event filter, which matches
 * moves against HotspotList and passes left clicks to PictureClicked. Closing resets the
 * highlight, the picture and the hotspots.
 */
#include "forecasts/ForecastTableWindow.h"

#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/Unit29HighlightForecast.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Scaling.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "records/MainWindowLinks.h"
#include "tables/PaletteRepaints.h"
#include "tables/Unit28Image.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int KindSubmenuItem = 11;
// Indices below 16 go into the Highlight menu itself, with 11 as the entry that opens the submenu;
// 16 to 27 go into that submenu.
constexpr int TopItemCount = 16;
const QString Ellipsis = QStringLiteral("…");

QString MenuCaption(const char* name)
{
    return MenuCaptions.value(QString::fromLatin1(name));
}

// The chosen area stands out in red at the right of the menu bar.
QString HighlightItemStyle()
{
    return QStringLiteral("QToolButton { background: rgb(204,0,0); color: rgb(255,255,221); border: 1px solid "
                          "rgb(204,0,0); padding: 1px %1px; }")
        .arg(ScaleIndex + 5);
}

} // namespace

QString HighlightedPictureName(const QString& base, const QString& kindName)
{
    const QString name = kindName.isEmpty() ? base : base + QStringLiteral(" · ") + kindName;
    // The blank is added after the cleaning, so it ends the name whatever SafeFileName does with
    // its text.
    return SafeFileName(name) + QLatin1Char(' ');
}

TForecastTableWindow::TForecastTableWindow(QWidget* parent, const QString& newCaption,
                                           const std::vector<ForecastHelpItem>& helpItems)
    : TTableWindow(parent, helpItems.empty() ? QString() : helpItems.front().Topic)
{
    const QStringList forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    // The names must be read before CreateMenus, which labels the highlight items from them.
    KindNames_ = HighlightKindNames(forecast);
    CreateMenus(forecast, newCaption, helpItems);
    ButtonRow = new QHBoxLayout;
    ButtonRow->setContentsMargins(4, 2, 4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addLayout(ButtonRow);
    layout->addWidget(Scroll, 1);
    // Without tracking, Qt reports mouse moves only while a button is held, and the hand cursor
    // would not follow the pointer over the hotspots.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    SubscribeHighlightApplied(this, [this] { DrawTable(); });
    // A hidden window skips the work of preparing its table again.
    SubscribeSettingsApplied(this, [this] {
        if (isVisible())
            SettingsApplied();
    });
    // This is a default that the owner may replace: the repaint below reads the member each time
    // it runs, so a later replacement takes effect.
    ScreenStyle = [] { return Form1 != nullptr ? Form1->CurrentPageInput().Style : PageStyle(); };
    RegisterPaletteRepaint(this, [this] { Restyle(ScreenStyle()); });
}

void TForecastTableWindow::CreateMenus(const QStringList& forecast, const QString& newCaption,
                                       const std::vector<ForecastHelpItem>& helpItems)
{
    MainMenu1 = new QMenuBar(this);
    MenuForecast = MainMenu1->addMenu(MenuCaption("MenuForecast"));
    MenuForecastName = MenuForecast->addAction(SectionLine(forecast, SelectNameLine) + Ellipsis);
    MenuForecastNewDate = MenuForecast->addAction(newCaption + Ellipsis);
    MenuForecastAspectOrbs = MenuForecast->addAction(SectionLine(forecast, AspectOrbsLine) + Ellipsis);
    MenuForecastAspectOrbs->setShortcut(Qt::Key_F5);
    MenuForecast->addSeparator();
    MenuForecastClose = MenuForecast->addAction(CloseCaption);
    // The link is called without a test here and in the next command. An empty std::function would
    // throw, so the commands rely on showEvent to disable them while their links are empty.
    connect(MenuForecastName, &QAction::triggered, this, [this] { Links.selectName(); });
    connect(MenuForecastNewDate, &QAction::triggered, this, [this] { Links.newDate(); });
    connect(MenuForecastAspectOrbs, &QAction::triggered, this, [] {
        if (ForecastLinks.openTransitOrbs)
            ForecastLinks.openTransitOrbs();
    });
    connect(MenuForecastClose, &QAction::triggered, this, &QWidget::close);
    addAction(MenuForecastAspectOrbs);

    MenuHighlight = MainMenu1->addMenu(SectionLine(forecast, HighlightMenuLine));
    CreateHighlightMenu();
    // CreateHighlightMenu makes these two actions without text, since it is not given the language
    // lines; their captions are set here.
    MenuCancelHighlight->setText(SectionLine(forecast, CancelHighlightLine));
    MenuHighlightPreferences->setText(SectionLine(forecast, HighlightPreferencesLine) + Ellipsis);

    // The Image menu offers what the popup menu offers; the popup adds the
    // new date above and Close below.
    MenuImage = MainMenu1->addMenu(MenuCaption("MenuImage"));
    // The actions are copied before the popup gets its extra entries, so the Image menu stays
    // without them. Both menus share the same QAction objects, and a change of state shows in
    // both.
    MenuImage->addActions(PopupMenu1->actions());
    // The former first action marks the insertion point: the new date goes above it, then the
    // separator between the two.
    QAction* first = PopupMenu1->actions().value(0);
    PopupMenu1->insertAction(first, MenuForecastNewDate);
    PopupMenu1->insertSeparator(first);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(MenuForecastClose);

    MenuHelp = MainMenu1->addMenu(HelpCaption);
    for (const ForecastHelpItem& item : helpItems) {
        connect(MenuHelp->addAction(item.Caption), &QAction::triggered, this,
                [item] { OpenHelpTopic(item.Topic, item.Caption); });
    }

    MenuHighlightItem = new QToolButton(MainMenu1);
    MenuHighlightItem->setObjectName(QStringLiteral("MenuHighlightItem"));
    MenuHighlightItem->setStyleSheet(HighlightItemStyle());
    MenuHighlightItem->hide();
    connect(MenuHighlightItem, &QToolButton::clicked, this, &TForecastTableWindow::CancelHighlight);
    MainMenu1->setCornerWidget(MenuHighlightItem, Qt::TopRightCorner);
}

void TForecastTableWindow::CreateHighlightMenu()
{
    QMenu* submenu = nullptr;
    for (int index = 0; index < static_cast<int>(HighlightItems.size()); ++index) {
        const QString name = KindNames_.value(index);
        if (index == KindSubmenuItem) {
            // Index 11 comes before 16 in the loop, so the submenu exists by the time the later
            // items need it. Its menu action is stored to keep the array aligned with the menu
            // indices, but it gets no check mark and no highlight command.
            submenu = MenuHighlight->addMenu(name);
            HighlightItems[index] = submenu->menuAction();
            continue;
        }
        QAction* item = (index < TopItemCount ? MenuHighlight : submenu)->addAction(name);
        item->setObjectName(QStringLiteral("HL%1").arg(index));
        item->setCheckable(true);
        // Qt has already toggled the item's check when this runs; ChooseHighlight then sets the
        // checks again from the chosen area.
        connect(item, &QAction::triggered, this, [this, index] { SetHighlight(index); });
        HighlightItems[index] = item;
    }
    MenuHighlight->addSeparator();
    MenuCancelHighlight = MenuHighlight->addAction(QString());
    MenuCancelHighlight->setEnabled(false);
    connect(MenuCancelHighlight, &QAction::triggered, this, &TForecastTableWindow::CancelHighlight);
    MenuHighlight->addSeparator();
    MenuHighlightPreferences = MenuHighlight->addAction(QString());
    connect(MenuHighlightPreferences, &QAction::triggered, this, &TForecastTableWindow::OpenHighlightPreferences);
}

QString TForecastTableWindow::HighlightKindName() const
{
    return HighlightKind_ < 0 ? QString() : KindNames_.value(HighlightKind_);
}

bool TForecastTableWindow::IsAreaIndex(int menuIndex) const
{
    // Item 11 only holds the submenu; it is no area of its own.
    return menuIndex >= 0 && menuIndex != KindSubmenuItem && menuIndex < static_cast<int>(HighlightItems.size());
}

void TForecastTableWindow::ChooseHighlight(int menuIndex)
{
    // An index that names no area, such as -1, 11 or 28, clears the highlight.
    HighlightKind_ = IsAreaIndex(menuIndex) ? menuIndex : -1;
    for (int index = 0; index < static_cast<int>(HighlightItems.size()); ++index) {
        // Setting a check from code does not emit triggered, so this loop cannot start
        // SetHighlight again.
        if (index != KindSubmenuItem)
            HighlightItems[index]->setChecked(index == HighlightKind_);
    }
    MenuCancelHighlight->setEnabled(HighlightKind_ >= 0);
    // The menu bar sizes its corner item only as it is shown: a longer name
    // would be cut if the item stayed shown while it changed.
    MenuHighlightItem->hide();
    MenuHighlightItem->setText(HighlightKindName());
    MenuHighlightItem->setVisible(HighlightKind_ >= 0);
    // The hook runs last, so an override already finds the new kind, name and menu state. Drawing
    // is left to the callers, because closing the window or taking over a highlight must not draw
    // here.
    HighlightChanged();
}

void TForecastTableWindow::SetHighlight(int menuIndex)
{
    if (!IsAreaIndex(menuIndex))
        return;
    // With area 5 shown, choosing 5 passes -1 and cancels it, while choosing 8 switches to 8.
    ChooseHighlight(menuIndex == HighlightKind_ ? -1 : menuIndex);
    DrawTable();
}

void TForecastTableWindow::CancelHighlight()
{
    ChooseHighlight(-1);
    DrawTable();
}

void TForecastTableWindow::TakeHighlightOf(const ForecastSession& Session)
{
    // An empty value keeps this window's own area. A value of -1 is still a value: the opening
    // table had no highlight, so this one is cleared too.
    if (Session.HighlightTaken)
        ChooseHighlight(*Session.HighlightTaken);
}

ForecastSession TForecastTableWindow::OpenedSession(const ForecastSession& Own, ForecastPurpose Purpose,
                                                    const TimeArray& Moment) const
{
    // A table read in the place's own time opens the next one in it too, also
    // where the place has no region and the clock is the record's own offset.
    ForecastSession opened =
        PrepareForecastSession({Purpose, Own.Record, Moment, Own.FactorFlags, Own.RegionName, Own.Clock.has_value()});
    // Set even when it is -1, so that the opened table drops an old area of its own.
    opened.HighlightTaken = HighlightKind_;
    return opened;
}

ForecastSession TForecastTableWindow::WithAppliedSettings(const ForecastSession& Own) const
{
    ForecastSession session =
        PrepareForecastSession({Own.Purpose, Own.Record, Own.Moment, Own.FactorFlags, Own.RegionName, Own.Clock.has_value()});
    // PrepareForecastSession leaves this field empty, so it is carried over by hand; otherwise the
    // renewed session would lose what the opening table had passed on.
    session.HighlightTaken = Own.HighlightTaken;
    return session;
}

void TForecastTableWindow::OpenHighlightPreferences()
{
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    // One preferences window serves all forecast tables through the global pointer. It is made at
    // the first request and reused afterwards.
    if (Form29 == nullptr) {
        // A window of its own, without a parent: it goes with the main window
        // whose language it speaks.
        Form29 = new TForm29;
        if (Form1 != nullptr)
            QObject::connect(Form1, &QObject::destroyed, [] {
                // Without a parent Qt would not delete it with the main window, so this does. The
                // pointer is reset so that a later request makes a new window instead of using the
                // deleted one.
                delete Form29;
                Form29 = nullptr;
            });
    }
    Form29->OpenPreferences(HighlightKind_, IsWomansChart());
}

void TForecastTableWindow::ScrollToTop() { Scroll->verticalScrollBar()->setValue(0); }

int TForecastTableWindow::HotspotHeight(const QString&) const { return Style.DrawFontSize(); }

void TForecastTableWindow::UpdateCursor(int x, int y)
{
    bool over = false;
    for (const QString& entry : HotspotList) {
        // The tag length tells the parser how many leading characters belong to the window's own
        // tag, so HotspotTagLength must match the entries the window puts in the list.
        const Hotspot spot = ParseHotspot(entry, HotspotTagLength);
        if (HotspotContains(spot, x, y, HotspotHeight(spot.Action))) {
            over = true;
            break;
        }
    }
    Image1->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool TForecastTableWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A move sets the cursor and still goes on to the base class, as do presses of other buttons.
    // A left press ends here. Its position is relative to the picture, not to the scroll area, so
    // scrolling needs no correction.
    if (watched == Image1 && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        UpdateCursor(at.x(), at.y());
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QPoint at = mouse->position().toPoint();
            PictureClicked(at.x(), at.y());
            return true;
        }
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick) {
        if (HighlightKind_ >= 0)
            CancelHighlight();
        // Consumed even without a highlight, so the double click does not travel up from the
        // picture to mouseDoubleClickEvent. Qt sends an ordinary press before it, so
        // PictureClicked has already run once for the first click.
        return true;
    }
    return TTableWindow::eventFilter(watched, event);
}

void TForecastTableWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    // This handles double clicks that reach the window itself, outside the picture.
    if (HighlightKind_ >= 0)
        CancelHighlight();
    event->accept();
}

void TForecastTableWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TTableWindow::keyPressEvent(event);
}

std::array<QPushButton*, 3> TForecastTableWindow::NewStepButtons(const QStringList& hints)
{
    static const QString captions[] = {QStringLiteral("<"), QStringLiteral("="), QStringLiteral(">")};
    // The order matches the captions and hints: index 0 steps back, 1 returns to the present, 2
    // steps on. EnableSteps relies on it.
    static constexpr void (TForecastTableWindow::*clicks[])() = {
        &TForecastTableWindow::Button1Click, &TForecastTableWindow::Button2Click, &TForecastTableWindow::Button3Click};
    std::array<QPushButton*, 3> buttons{};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new QPushButton(captions[i], this);
        buttons[i]->setToolTip(hints.value(i));
        // Without focus the buttons leave the keyboard to the window, so a click on one does not
        // take the keys away from the table.
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        // All three are measured by "<", so they come out equally wide: a sign of 8 pixels gives 8
        // * 3 + 16 = 40.
        buttons[i]->setFixedWidth(buttons[i]->fontMetrics().horizontalAdvance(QStringLiteral("<")) * 3 + 16);
        // Through the virtual call, so that each table's own step runs.
        connect(buttons[i], &QPushButton::clicked, this, [this, click = clicks[i]] { (this->*click)(); });
    }
    // Each set is recorded here so that EnableSteps reaches the upper and the lower row alike.
    StepButtons_.push_back(buttons);
    return buttons;
}

void TForecastTableWindow::AddStepButtons(int firstHintLine)
{
    const QStringList forecast = ReadLanguageSection(QStringLiteral("Forecast"));
    const auto buttons = NewStepButtons({SectionLine(forecast, firstHintLine), SectionLine(forecast, firstHintLine + 1),
                                         SectionLine(forecast, firstHintLine + 2)});
    Button1 = buttons[0];
    Button2 = buttons[1];
    Button3 = buttons[2];
    ButtonRow->addStretch(1);
    for (QPushButton* button : buttons)
        ButtonRow->addWidget(button);
}

std::array<QPushButton*, 3> TForecastTableWindow::AddLowerStepRow(const QList<QPushButton*>& left)
{
    // The hints are taken from the upper buttons, so AddStepButtons must have run first; until
    // then Button1 to Button3 are null. They go on pointing to the upper row afterwards.
    const auto buttons = NewStepButtons({Button1->toolTip(), Button2->toolTip(), Button3->toolTip()});
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 2, 4, 2);
    for (QPushButton* button : left)
        row->addWidget(button);
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    // The cast holds because the constructor installs a QVBoxLayout. The row is appended after the
    // scroll area and therefore lies below the picture.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    return buttons;
}

void TForecastTableWindow::EnableSteps(bool back, bool on)
{
    // The middle button is left alone: returning to the present does not depend on either limit.
    for (const auto& buttons : StepButtons_) {
        buttons[0]->setEnabled(back);
        buttons[2]->setEnabled(on);
    }
}

void TForecastTableWindow::OpenBesideMainWindow()
{
    if (isVisible())
        return;
    // Shown first: only a shown window has the frame its place must allow for.
    show();
    FitToPicture();
    if (Form1 != nullptr) {
        PlaceAtRightOf(this, Form1, 0, 8);
        const QRect area = WorkAreaOf(Form1);
        const QRect main = Form1->frameGeometry();
        const int width = frameGeometry().width();
        // The window moves left only when the gap there is wider than its whole frame. With the
        // main window 900 pixels from the area's edge, a frame of 800 moves to 100 pixels from
        // that edge; with a gap of 600 it stays at the right.
        if (main.left() - area.left() > width)
            move(main.left() - width, y());
        FitWindowToWorkArea(this, size());
    }
}

void TForecastTableWindow::showEvent(QShowEvent* event)
{
    // Checked at each showing, so links filled after construction count, but one filled while the
    // window is visible takes effect at the next showing.
    MenuForecastName->setEnabled(static_cast<bool>(Links.selectName));
    MenuForecastNewDate->setEnabled(static_cast<bool>(Links.newDate));
    MenuForecastAspectOrbs->setEnabled(static_cast<bool>(ForecastLinks.openTransitOrbs));
    TTableWindow::showEvent(event);
}

void TForecastTableWindow::closeEvent(QCloseEvent* event)
{
    ScrollToTop();
    // The next opening starts without an area unless a session brings one. ChooseHighlight is
    // called directly because CancelHighlight would also draw the table that is being cleared.
    ChooseHighlight(-1);
    ClearPicture();
    // Old rectangles would otherwise still turn the cursor into a hand over the emptied picture.
    HotspotList.clear();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    // The meaning page and the image viewer are shared windows that may show something from this
    // table, so they close with it.
    if (Form28 != nullptr)
        Form28->close();
    TTableWindow::closeEvent(event);
}
