// Every menu of the main window, for every chart kind, with the program's
// windows linked as the program links them: an item offered for the kind is
// enabled, and an enabled item does something when chosen.
#include "support/DeferredStart.h"
#include "calculation/Returns.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Strings.h"
#include "calculation/ChartKinds.h"
#include "foundation/Unit25Text.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/LiveChart.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/TablesMenu.h"
#include "mainwindow/UserFolder.h"
#include "program/ProgramWindows.h"
#include "records/ChartRecord.h"
#include "records/LocationChoice.h"
#include "records/SectionTexts.h"
#include "records/MainWindowLinks.h"
#include "records/TimeRegions.h"
#include "records/Unit3Database.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One letter per chart kind, twenty in all. The parameter list at INSTANTIATE_TEST_SUITE_P repeats
// these letters by hand, so a new kind has to be added in both places: here to be offered the
// items marked Every, there to be walked at all.
const QString Kinds = QStringLiteral("CNEIHDSLBURYGJTPWAXZ");
const QString Every = Kinds;
const QString Single = QStringLiteral("CNEIHDSLRGJTPWAXZ"); // every kind but the pairs Y, B, U

// The items each chart kind offers: shown and enabled.
struct Offer {
    // Not owned: it points at a string literal or into the static names array in Offers(), and
    // both last until the program ends.
    const char* Item;
    QString Kinds;
};

// Built once, on the first call, and shared by the tests that follow in the same process. An entry
// states only what must be offered: an item that shows up for a kind missing from its letters is
// not an error here.
const std::vector<Offer>& Offers()
{
    static const std::vector<Offer> offers = [] {
        std::vector<Offer> list = {
            // Chart menu
            {"MenuNewChart", Every},
            {"MenuDatabase", Every},
            {"MenuChangeData", QStringLiteral("NEIHD")},
            {"MenuCurrentLocation", QStringLiteral("C")},
            {"MenuCurrentSaveAs", QStringLiteral("C")},
            {"MenuCurrentPause", QStringLiteral("C")},
            {"MenuInterpretation", QStringLiteral("NRY")},
            {"MenuHoraryInterpretation", QStringLiteral("DH")},
            {"MenuAnimation", QStringLiteral("NIHDGJTPWAXZ")},
            {"MenuRectification", QStringLiteral("N")},
            {"MenuRelocation", QStringLiteral("N")},
            {"MenuNewLocation", QStringLiteral("R")},
            {"MenuNatalChart", QStringLiteral("R")},
            {"MenuRelocationHelp", QStringLiteral("R")},
            {"MenuSynastry", QStringLiteral("NY")},
            {"MenuPlanetaryStrength", QStringLiteral("H")},
            {"MenuChartSettings", Every},
            {"MenuAspectOrbs", Every},
            {"MenuHighlightingAspects", QStringLiteral("Y")},
            {"MenuOverview", Every},
            {"MenuCurrentChart", Every},
            {"MenuChartTableOfAspects", Every},
            {"MenuTableOfAspects", Every},
            {"MenuNewInstance", Every},
            {"MenuExit", Every},
            // Image menu
            {"MenuImageColorSettings", Every},
            {"MenuImageFontSettings", Every},
            {"MenuImageFontDefault", Every},
            {"MenuImageFontWindows", Every},
            {"MenuImageSaveChartAsPNG", Every},
            {"MenuImageCopyClipboard", Every},
            {"MenuImageColorVersion", Every},
            {"MenuImageMonoVersion", Every},
            {"MenuImageHelp", Every},
            // Forecast menu
            {"MenuForecastDaily", Every},
            {"MenuForecastMonthly", Every},
            {"MenuForecastForeLong", Every},
            {"MenuForecastSolarReturn", Every},
            {"MenuForecastLunarReturn", Every},
            {"MenuForecastProgressedChart", Every},
            {"MenuForecastRegressedChart", Every},
            {"MenuForecastTransits", Every},
            {"MenuForecastProgressions", Every},
            {"MenuForecastConvProgressions", Every},
            {"MenuForecastSolarArcDirections", Every},
            {"MenuForecastSymbolicDirections", Every},
            {"MenuForecastProfections", Every},
            {"MenuForecastHelp", Every},
            // Aspects and Houses menus: the pairs have neither series,
            // filters, derivative houses nor a thematic chart.
            {"MenuAspectsExact", Single},
            {"MenuAspectsPartile", Single},
            {"MenuAspectsApplying", Single},
            {"MenuAspectsSeparating", Single},
            {"MenuAspectOrbSettings", Single},
            {"MenuAspectsHelp", Single},
            {"MenuHousesDerivative", Single},
            {"MenuHousesThematic", Single},
            {"MenuHousesHelp", Single},
            // Tables menu
            {"MenuTablesArabicParts", Every},
            {"MenuTablesAsteroids", Every},
            {"MenuTablesFixedStars", Every},
            {"MenuTablesLongitudeMidpoints", Every},
            {"MenuTablesDeclinationMidpoints", Every},
            {"MenuTablesPlanetaryLadder", Every},
            {"MenuTablesAspectsIngress", Every},
            {"MenuTablesPlanetaryHours", Every},
            {"MenuTablesHelp", Every},
            // Sharing menu
            {"MenuSharingBackup", Every},
            {"MenuSharingRestore", Every},
            {"MenuSharingExport", Every},
            {"MenuSharingImport", Every},
            {"MenuSharingImportOld", Every},
            {"MenuSharingHelp", Every},
            // Help menu
            {"MenuHelpUsersGuide", Every},
            {"MenuHelpRelationships", Every},
            {"MenuHelpElectionalAstrology", Every},
            {"MenuHelpHoraryAstrology", Every},
            {"MenuHelpPlanetaryStrength", Every},
            {"MenuHelpTransits", Every},
            {"MenuHelpProgressions", Every},
            {"MenuHelpNatalArcsCalc", Every},
            {"MenuHelpNatalArcsInt", Every},
            {"MenuHelpNatalArcsSyn", Every},
            {"MenuHelpAbout", Every},
        };
        // The list keeps bare pointers into these byte arrays, so they have to be static. As
        // locals they would be destroyed when the lambda returns, and Item would dangle.
        static std::vector<QByteArray> names;
        names.reserve(40);
        for (int series = 1; series <= 9; ++series)
            names.push_back(QByteArrayLiteral("MenuAspectsSeries") + QByteArray::number(series));
        for (int position = 0; position < 4; ++position)
            names.push_back(QByteArrayLiteral("ChartPos") + QByteArray::number(position));
        for (int system = 1; system <= 9; ++system)
            names.push_back(QByteArrayLiteral("HouseSystem") + QByteArray::number(system));
        // The pointers are taken only after the last name is in place. Indexes 0 to 8 are the nine
        // series items, which the pairs do not have; 9 to 12 are ChartPos0 to ChartPos3 and 13 to
        // 21 are HouseSystem1 to HouseSystem9, offered for every kind.
        for (size_t i = 0; i < names.size(); ++i)
            list.push_back({names[i].constData(), i < 9 ? Single : Every});
        return list;
    }();
    return offers;
}

// Items whose windows later work builds. Nothing is asked of them yet; each
// leaves this list with its window.
const QStringList NotYetBuilt = {};

// Items that end this instance for a new one (language, scale, menu font)
// or the program: chosen once, on a birth chart, at the end.
bool EndsTheInstance(const QAction* item)
{
    // The menu is recognised by the object name of the action's parent. An action without a parent
    // gets an empty menu name, so it can match only by its own name.
    const QObject* menu = item->parent();
    const QString menuName = menu != nullptr ? menu->objectName() : QString();
    return item->objectName() == QLatin1String("MenuExit")
           || item->objectName() == QLatin1String("MenuImageFontSettings")
           || (menuName == QLatin1String("MenuLanguage") && item->objectName() != QLatin1String("MenuAddLanguage"))
           || menuName == QLatin1String("MenuScale");
}

// What a user sees that a chosen item may change.
struct Snapshot {
    QString Title;
    QChar Kind;
    QString First;
    QString Second;
    // Cache keys stand for the pictures, so no pixels are compared. A page drawn anew into fresh
    // images counts as a change even when it looks the same.
    std::vector<qint64> Pictures;
    QSet<QWidget*> Windows;
    QString HelpTopic;
    bool HelpShown = false;
    bool ClockRunning = false;
    // Only an image on the clipboard is looked at, by its cache key.
    qint64 Clipboard = 0;
    QChar PickMode;
    // The defaulted comparison covers every field, so a field added here takes part in Choose's
    // verdict as soon as Take fills it.
    bool operator==(const Snapshot&) const = default;
};

class MenuWalkTest : public UserFolderTest {
protected:
    // Prepares the folder and the hooks but opens no window; each test calls StartForm itself. The
    // shell and input hooks only count their calls, and the input hook returns no value, so the
    // walk never waits for someone to type.
    void SetUp() override
    {
        UserFolderTest::SetUp();
        WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord});
        SetShellOpenHook([this](const QString&) { ++ShellOpens; });
        SetInputDialogHook([this](const InputRequest&) {
            ++Inputs;
            return std::optional<QString>();
        });
        NotAvailable = SectionText(LoadSectionTexts(QStringLiteral("Database"), 14), 14);
    }
    void TearDown() override
    {
        // Form is null when the test ended before StartForm or after a StopForm with no new start;
        // StopForm dereferences it and must not run then.
        if (Form)
            StopForm();
        // The hooks set in SetUp captured this fixture. They are replaced before it is destroyed,
        // or a later call would write to counters that no longer exist.
        InstallFailingShellHook();
        InstallCancellingInputHook();
        DatabasePickMode = QLatin1Char('0');
        UserFolderTest::TearDown();
    }

    // Start comes between the two connecting calls, since the second needs the finished form. The
    // callbacks below are assigned after both, so nothing those calls install can take their
    // place, and before show, so they are ready once the user could act.
    void StartForm()
    {
        ConnectWindowsBeforeMainWindow();
        Form = Start();
        ConnectWindowsToMainWindow(Form.get());
        Form->StartNewInstance = [this] { ++Restarts; };
        Form->ChooseMenuFont = [](const QFont&) { return std::optional<QFont>(QFont(QStringLiteral("DejaVu Sans"), 11)); };
        // The counter goes up before it is used, so the first picture is page-1.png, the next
        // page-2.png, and no save within a test meets an earlier file. It only numbers files:
        // Choose does not count it as an effect.
        Form->ChoosePngFile = [this](const QString&) {
            return Dir.filePath(QStringLiteral("page-%1.png").arg(++Pictures));
        };
        Form->resize(1200, 850);
        Form->show();
        ASSERT_TRUE(WaitForDeferredStart(*Form));
    }
    // Takes down what StartForm set up, so that StartForm can be called again in the same test.
    // The links are cleared while the form still exists, and Form1 is set to null before the form
    // is destroyed, so the global never points at a deleted window. Form must not be null on
    // entry.
    void StopForm()
    {
        DisconnectProgramWindows();
        ForecastMenuWindows = ForecastMenuLinks();
        ChartLinks = ChartWindowLinks();
        // A chosen item such as MenuExit may have closed the window already.
        if (Form->isVisible())
            Form->close();
        Form1 = nullptr;
        Form.reset();
        ForgetProgramWindows();
    }

    // Makes the record of the first return found for 2024 on Kyiv's clock: the Sun's for 'S', the
    // Moon's for any other letter. The letter also becomes the kind of the new record, so callers
    // pass 'S' or 'L' even when they are after 'B' or 'U'. The natal longitude goes out through
    // the pointer, which must not be null, because OpenReturnChart takes it next to the record.
    QString ReturnOf(QChar letter, double* natalLongitude)
    {
        const ChartRecordFields fields = ChartRecordFields::Parse(NatalRecord);
        const ReturnBody body = letter == QLatin1Char('S') ? ReturnBody::Sun : ReturnBody::Moon;
        const ReturnSearch search = FindReturns(body, {fields.LocalStamp, fields.UniversalStamp}, 2024,
                                                PlaceClockOf(LoadTimeRegionRules(QStringLiteral("UA-Kyiv"))));
        *natalLongitude = search.NatalLongitude;
        const ReturnMoment& moment = search.Moments.at(0);
        return MakeChartRecord(moment.Local, moment.Reading, moment.Universal, fields.TrimmedName(), letter,
                               ChartLocation(NatalRecord));
    }

    // The chart of Kind on the page, opened as the program opens it.
    void ShowKind(QChar kind)
    {
        // The character at index 53 of a record is its kind. For 'E' this gives the birth record
        // with only that character changed, and the birth record itself stays as it was.
        const auto recordOf = [](QChar letter) { return QString(NatalRecord).replace(53, 1, letter); };
        const auto open = [this](const QString& record) {
            // '0' is none of the tested kinds. If the record failed to set the kind, the check at
            // the end of ShowKind would see '0' and not a matching letter left by the chart
            // before.
            ChartKind = QLatin1Char('0');
            Form->ApplyUserDataString(record);
        };
        double longitude = 0;
        switch (kind.unicode()) {
        case 'C': Form->MenuCurrentChartClick(); break;
        case 'N': open(NatalRecord); break;
        case 'S':
        case 'L':
            open(NatalRecord);
            Form->OpenReturnChart(ReturnOf(kind, &longitude), longitude);
            break;
        case 'B':
        case 'U':
            open(NatalRecord);
            Form->OpenReturnChart(ReturnOf(kind == QLatin1Char('B') ? QLatin1Char('S') : QLatin1Char('L'), &longitude),
                                  longitude);
            // The pairs have no record of their own to open. The return is opened first as 'S' or
            // 'L', and the fourth radio button of the return panel then turns it into 'B' or 'U'.
            Form->ReturnRadioButtons[3]->click();
            break;
        case 'R':
            RelocationNatalRecord = NatalRecord;
            open(RelocationRecord(NatalRecord, QStringLiteral("51N29000W00gb01Greenwich")));
            break;
        case 'Y':
            // The pair is built in two steps: the birth chart first, then the partner's record as
            // the second chart under the letter 'Y'.
            open(NatalRecord);
            Form->ApplyDataStr2(PartnerRecord, kind);
            break;
        // Of the remaining letters, those in MovingChartKinds are opened for a fixed moment, noon
        // on 1 March 2026, so the result does not depend on the day the test runs. The others
        // differ from a birth chart only by the letter in the record.
        default:
            if (IsKindIn(kind, MovingChartKinds))
                Form->OpenTechniqueChart(NatalRecord, kind, {2026, 3, 1, 12, 0, 0});
            else
                open(recordOf(kind));
        }
        ASSERT_EQ(ChartKind, kind);
    }

    // Changes nothing, so Choose can call it on both sides of a trigger. The help and text windows
    // may not exist yet; a missing one counts as hidden and without a topic.
    Snapshot Take() const
    {
        Snapshot s;
        s.Title = Form->windowTitle();
        s.Kind = ChartKind;
        s.First = CurrentChartRecord;
        s.Second = SecondChartRecord;
        for (const PagePicture& picture : Form->ShownPage.Images)
            s.Pictures.push_back(picture.Image.cacheKey());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                s.Windows.insert(window);
        s.HelpTopic = Form6 != nullptr ? Form6->CurrentHelpTopic : QString();
        s.HelpShown = (Form6 != nullptr && Form6->isVisible()) || (Form25 != nullptr && Form25->isVisible());
        s.ClockRunning = Form->LiveClock->Running();
        s.Clipboard = QGuiApplication::clipboard()->image().cacheKey();
        s.PickMode = DatabasePickMode;
        return s;
    }

    // Chooses Item as a user would; modal windows it opens are closed at
    // once. True when anything the user could see came of it; a message that
    // the window is missing is a failure.
    bool Choose(QAction* item, const QString& where)
    {
        const Snapshot before = Take();
        // The three counters only ever go up, so comparing their sum is enough to notice that any
        // one of them moved.
        const int counts = ShellOpens + Inputs + Restarts;
        RecordedMessages messages;
        const int modals = WhileClosingModals([item] { item->trigger(); });
        // Taken before the clean-up below, which would otherwise wipe out the very changes being
        // looked for.
        const Snapshot after = Take();
        // EXPECT and not ASSERT, because gtest's ASSERT macros work only in functions that return
        // void.
        EXPECT_FALSE(messages.texts().contains(NotAvailable)) << where.toStdString();
        // Windows left open are closed: the next item starts from the page.
        for (QWidget* window : after.Windows)
            if (!before.Windows.contains(window) && window != Form.get())
                window->close();
        if (Form6 != nullptr)
            Form6->hide();
        if (Form25 != nullptr)
            Form25->hide();
        if (Form3 != nullptr)
            Form3->hide();
        // The pick mode is part of the snapshot, so it is put back for the next item to start from
        // the same value.
        DatabasePickMode = QLatin1Char('0');
        Form->PauseLiveClock();
        // The snapshots alone would miss effects that are over by now. A dialog that was opened
        // and closed again leaves both equal, but modals is then 1 and the item counts as working;
        // the same goes for a message or a counted hook.
        return !(after == before) || modals > 0 || !messages.requests.empty()
               || ShellOpens + Inputs + Restarts != counts;
    }

    // Every visible command item of the menu bar, by path.
    QList<std::pair<QString, QAction*>> Items() const
    {
        QList<std::pair<QString, QAction*>> items;
        // A std::function because the lambda calls itself for submenus. Hidden items and
        // separators are dropped, but disabled items are kept, so callers have to test isEnabled
        // themselves.
        const std::function<void(const QMenu*, const QString&)> collect = [&](const QMenu* menu, const QString& path) {
            for (QAction* item : menu->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                const QString at = path + QStringLiteral(" > ") + item->objectName();
                if (item->menu() != nullptr)
                    collect(item->menu(), at);
                else
                    items.append({at, item});
            }
        };
        for (QAction* top : Form->menuBar()->actions()) {
            if (!top->isVisible() || top->isSeparator())
                continue;
            if (top->menu() != nullptr) {
                // The Tables menu enables its items as it opens.
                emit top->menu()->aboutToShow();
                // Checked after the signal, as its handlers may change the menu's state. A
                // disabled top menu adds nothing, since a user could not open it.
                if (top->isEnabled())
                    collect(top->menu(), top->menu()->objectName());
            } else if (!Trim(top->text()).isEmpty()) {
                // An action placed straight on the menu bar is an item itself, unless its text is
                // blank.
                items.append({top->objectName(), top});
            }
        }
        return items;
    }

    // Gives null when the menu bar has no such item, so callers check the result. The pause item
    // is taken from the form's own member and not searched for in the menu bar.
    QAction* ItemNamed(const QString& name) const
    {
        if (name == QLatin1String("MenuCurrentPause"))
            return Form->MenuCurrentPause;
        return FindMenuBarItem(Form->menuBar(), name);
    }

    // Owns the main window: filled by StartForm, emptied by StopForm, and null outside that span.
    std::unique_ptr<TForm1> Form;
    QString NotAvailable;
    int ShellOpens = 0;
    int Inputs = 0;
    int Restarts = 0;
    int Pictures = 0;
};

// The parameter is added in a subclass so that MenuWalkTest itself stays usable with TEST_F for
// tests that need no kind.
class MenuWalkKindTest : public MenuWalkTest, public ::testing::WithParamInterface<char> {};

TEST_P(MenuWalkKindTest, OffersItsItemsAndEveryEnabledItemWorks)
{
    const QChar kind = QLatin1Char(GetParam());
    StartForm();
    ShowKind(kind);
    // What the kind offers is there and enabled, each menu as it opens.
    Items();
    for (const Offer& offer : Offers()) {
        const QString name = QString::fromLatin1(offer.Item);
        if (!offer.Kinds.contains(kind) || NotYetBuilt.contains(name))
            continue;
        const QAction* item = ItemNamed(name);
        ASSERT_NE(item, nullptr) << offer.Item;
        // An item can be enabled inside a disabled menu, where nobody could choose it, so the
        // action of the owning menu is tested too. An item whose parent is not a menu is judged by
        // itself.
        const auto* owner = qobject_cast<const QMenu*>(item->parent());
        const QAction* menu = owner != nullptr ? owner->menuAction() : nullptr;
        EXPECT_TRUE(item->isVisible() && item->isEnabled() && (menu == nullptr || menu->isEnabled())) << offer.Item;
    }
    // Every item the kind shows enabled does something.
    const std::pair<QString, QString> shown{CurrentChartRecord, SecondChartRecord};
    // Together with the two records this describes the page under test. The loop below compares
    // against it to tell whether a chosen item has led away from it.
    const bool panel = Form->ReturnPanelShown();
    QStringList names;
    for (const auto& [path, item] : Items())
        if (item->isEnabled() && !NotYetBuilt.contains(item->objectName()) && !EndsTheInstance(item))
            names << item->objectName();
    // Guards the loop below, which would pass without testing anything if the list came out empty
    // or nearly so.
    EXPECT_GT(names.size(), 40);
    for (const QString& name : names) {
        // Looked up by name each time and not kept as a pointer from the first pass, since the
        // items chosen in between may have changed the menus.
        QAction* item = ItemNamed(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        // EXPECT lets the walk go on after an item that does nothing, so one run names all of
        // them.
        EXPECT_TRUE(Choose(item, name)) << name.toStdString() << " did nothing";
        // An item that opened another chart leaves it; the next starts from
        // the kind under test again.
        if (ChartKind != kind || CurrentChartRecord != shown.first || SecondChartRecord != shown.second
            || Form->ReturnPanelShown() != panel)
            ShowKind(kind);
    }
}

// The last argument names each test by its letter, so a failure shows the kind, as in a name
// ending in /C. These names must be unique, so no letter may be listed twice.
INSTANTIATE_TEST_SUITE_P(EveryKind, MenuWalkKindTest,
                         ::testing::Values('C', 'N', 'E', 'I', 'H', 'D', 'S', 'L', 'B', 'U', 'R', 'Y', 'G', 'J', 'T',
                                           'P', 'W', 'A', 'X', 'Z'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

// The language, scale and menu-font items start the program anew, and Exit
// ends it: each is chosen once, on a birth chart.
TEST_F(MenuWalkTest, ItemsThatEndTheInstanceDoSo)
{
    StartForm();
    ShowKind(QLatin1Char('N'));
    QStringList names;
    // A checked item is the choice already in force, so it is left out.
    for (const auto& [path, item] : Items())
        if (item->isEnabled() && EndsTheInstance(item) && !item->isChecked())
            names << item->objectName();
    EXPECT_GE(names.size(), 4);
    // Names and not pointers: StopForm destroys the window with its actions in each round, and the
    // next item has to be found in the new one.
    for (const QString& name : names) {
        QAction* item = ItemNamed(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const int restarts = Restarts;
        EXPECT_TRUE(Choose(item, name)) << name.toStdString() << " did nothing";
        // A new instance raises the counter through the replaced StartNewInstance, while an exit
        // shows only in the closed window. Either is accepted for any of the items.
        EXPECT_TRUE(Restarts > restarts || !Form->isVisible()) << name.toStdString();
        StopForm();
        // The item just chosen may have switched the language, so English is set again while no
        // window is open, before the next one starts.
        UseLanguage(QStringLiteral("English"));
        StartForm();
        ShowKind(QLatin1Char('N'));
    }
}

} // namespace
