/*
 * Shows help topics in a window that is moved to suit the registered windows open beside it.
 * OpenHelp turns a topic into a file, loads it, shows the window and passes the visible neighbours
 * to PositionHelpWindow. Files requested by the browser or dropped on the window go through
 * ShowHelpFile, which loads without placing. CurrentHelpFile and CurrentHelpTopic carry the choice
 * between these steps, while HelpWindowSavedLeft keeps the left edge from before the first
 * placement until closing restores it.
 */
#include "foundation/Unit6Help.h"

#include "foundation/HelpBrowser.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <map>

TForm6* Form6 = nullptr;
StoredHelpBounds StoredHelpWindowBounds;

namespace {

// The map does not own the windows: a QPointer turns null when its widget is destroyed, so a stale
// entry simply counts as not shown.
std::map<HelpNeighbour, QPointer<QWidget>>& Neighbours()
{
    static std::map<HelpNeighbour, QPointer<QWidget>> windows;
    return windows;
}

bool IsShown(HelpNeighbour kind)
{
    const auto found = Neighbours().find(kind);
    return found != Neighbours().end() && !found->second.isNull() && found->second->isVisible();
}

WindowPlace PlaceOf(HelpNeighbour kind)
{
    // Returning early also keeps the operator[] below from adding an empty entry for a kind never
    // registered.
    if (!IsShown(kind))
        return {};
    const QWidget* window = Neighbours()[kind];
    return {true, window->frameGeometry().left(), window->frameGeometry().width(), window->width()};
}

QRect WorkArea()
{
    return WorkAreaOf();
}

QString HelpFileNotFoundText(const QString& topic)
{
    const QString text = ErrorTexts.value(ErrorTextMissingHelp);
    return text.isEmpty() ? QStringLiteral("File Not Found") : text.arg(topic);
}

} // namespace

void RegisterHelpNeighbour(HelpNeighbour kind, QWidget* window)
{
    Neighbours()[kind] = window;
}

TForm6::TForm6(QWidget* mainWindow) : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Form6"));
    RichEdit1 = THelpBrowser::FillWindow(this);
    const QRect main = mainWindow ? mainWindow->frameGeometry() : QRect();
    const QScreen* screen = QApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableVirtualGeometry() : QRect();
    setGeometry(HelpInitialGeometry(WorkArea(), main, ScaleIndex, StoredHelpWindowBounds, desktop));
    // Needs the geometry set just above. A work area 1920 wide and a window 600 wide give 1310,
    // leaving 10 pixels at the right.
    HelpWindowMaxLeft = WorkArea().width() - width() - 10;
    setAcceptDrops(true);
    connect(RichEdit1, &THelpBrowser::ReloadRequested, this, &TForm6::LoadHelp);
    connect(RichEdit1, &THelpBrowser::TranslateRequested, this, &TForm6::MenuTranslateTextClick);
    connect(RichEdit1, &THelpBrowser::HelpFileRequested, this, &TForm6::ShowHelpFile);
}

void TForm6::OpenHelp(const QString& fileName, const QString& header)
{
    RichEdit1->clear();
    // Closing runs closeEvent, which undoes an earlier placement, so the new one starts from the
    // window's own left edge. It also leaves the window closed when the file turns out to be
    // missing.
    close();
    CurrentHelpTopic = fileName;
    CurrentHelpFile = HelpTopicPath(fileName);
    if (!QFileInfo::exists(CurrentHelpFile)) {
        ShowMsg(HelpFileNotFoundText(fileName));
        return;
    }
    LoadHelp();
    setWindowTitle(header);
    showNormal();
    static const HelpNeighbour order[] = {
        HelpNeighbour::Selection, HelpNeighbour::Meaning, HelpNeighbour::OrbSettings, HelpNeighbour::ChartSettings,
        HelpNeighbour::Animation, HelpNeighbour::Rectification, HelpNeighbour::HoraryStrength,
        HelpNeighbour::HoraryPreferences, HelpNeighbour::HoraryBefore, HelpNeighbour::HoraryQuestion,
        HelpNeighbour::HoraryInterpretation, HelpNeighbour::ForecastDate, HelpNeighbour::DailyForecast,
        HelpNeighbour::ForecastHighlight, HelpNeighbour::MonthlyTable, HelpNeighbour::LongtermTable,
        HelpNeighbour::Tables,
    };
    // Each visible neighbour moves the window in turn, so the last visible one in this order
    // settles the left edge.
    for (const HelpNeighbour kind : order) {
        if (IsShown(kind))
            PositionHelpWindow(kind, Neighbours()[kind]);
    }
    // Bounds kept from another screen or scale never leave it off this one.
    FitWindowToWorkArea(this, size());
}

void TForm6::LoadHelp()
{
    const WaitCursor wait;
    RichEdit1->LoadFile(CurrentHelpFile);
    RichEdit1->SetZoomPercent(HelpZoomPercent(ScaleIndex, DpiFactor));
}

void TForm6::PositionHelpWindow(HelpNeighbour kind, QWidget* form)
{
    if (!form || !form->isVisible())
        return;
    // Zero means nothing is saved. Only the first placement records the edge; a second neighbour
    // would otherwise save a position that is already moved.
    if (HelpWindowSavedLeft == 0)
        HelpWindowSavedLeft = frameGeometry().left();
    HelpPlacementState state;
    state.helpWidth = frameGeometry().width();
    state.helpClientWidth = width();
    state.maxLeft = HelpWindowMaxLeft;
    state.orbSettings = PlaceOf(HelpNeighbour::OrbSettings);
    state.chartSettings = PlaceOf(HelpNeighbour::ChartSettings);
    state.horaryPreferences = PlaceOf(HelpNeighbour::HoraryPreferences);
    state.horaryWindowOpen = IsShown(HelpNeighbour::HoraryPreferences) || IsShown(HelpNeighbour::HoraryBefore)
                             || IsShown(HelpNeighbour::HoraryQuestion) || IsShown(HelpNeighbour::HoraryInterpretation);
    state.textViewerVisible = false;
    const WindowPlace place{true, form->frameGeometry().left(), form->frameGeometry().width(), form->width()};
    move(HelpWindowLeft(kind, place, state), y());
}

std::array<int, 4> TForm6::KeptBounds() const
{
    // A maximized window thus keeps its normal size; the plain geometry serves when no valid
    // normal one exists.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
    // Placed beside another window, it returns to its own left edge.
    const int left = HelpWindowSavedLeft > 0 ? HelpWindowSavedLeft : normal.x();
    return {left, normal.y(), normal.width(), normal.height()};
}

// Sets both roles because Window colours the widget's own background and Base that of text views
// inheriting the palette.
void SetTextWindowColour(QWidget* window, const QColor& colour)
{
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::Base, colour);
    window->setPalette(colours);
    window->setAutoFillBackground(true);
}

QString TForm6::TranslationPagePath() const
{
    // With an empty DataFolder, language "English" and topic "Orbs" this gives
    // "HTML/English-Orbs.htm", relative to the working directory.
    return DataFolder + QStringLiteral("HTML/") + LanguageName + QLatin1Char('-') + CurrentHelpTopic
           + QStringLiteral(".htm");
}

void TForm6::MenuTranslateTextClick()
{
    RichEdit1->ExportForTranslation(TranslationPagePath());
}

void TForm6::ShowHelpFile(const QString& path)
{
    CurrentHelpFile = path;
    // Drops only the last suffix: "Orbs.v2.htm" becomes "Orbs.v2". The topic must follow the file,
    // since the export path is built from it.
    CurrentHelpTopic = QFileInfo(path).completeBaseName();
    LoadHelp();
}

void TForm6::closeEvent(QCloseEvent* event)
{
    // Resetting to zero lets the next opening record a fresh left edge.
    if (HelpWindowSavedLeft > 0) {
        move(HelpWindowSavedLeft, y());
        HelpWindowSavedLeft = 0;
    }
    event->accept();
}

void TForm6::dragEnterEvent(QDragEnterEvent* event)
{
    // Any URL is let in here; whether it names a local file is checked at the drop.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TForm6::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // Only the first of several dropped files is shown.
    const QString path = urls.first().toLocalFile();
    ShowHelpFile(path);
    setWindowTitle(QFileInfo(path).fileName());
    event->acceptProposedAction();
}
