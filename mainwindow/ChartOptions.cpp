// The main window's dialogs for a point's average daily motion and for a
// finding weight, reached from the point table and the finding panel, and
// the opening of the location window for the chart shown.

#include "calculation/Returns.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/ChartOptionInput.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/PlaceRules.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/Unit1Main.h"
#include "platform/InputDialog.h"
#include "records/TimeRegions.h"
#include "records/ChartRecord.h"
#include "records/PlacePicker.h"
#include "records/SectionTexts.h"
#include "records/Unit3Database.h"
#include "records/Unit9CurrentLoc.h"

#include <QAction>
#include <QDateTime>

namespace {

// The new-chart section's line that names the years a chart can be kept for.
constexpr int YearOutOfRangeLine = 29;

EntryDialogs PlatformEntryDialogs()
{
    return {
        [](const QString& title, const QString& prompt, const QString& value) {
            return RunInputDialog({title, prompt, value});
        },
        [](const QString& title, const QString& question) { return AskYesNo(title, question); },
        [](const QString& text) { ShowMsg(text); },
    };
}

// The titles of the five finding significators: the ruler of the 2nd house,
// the Moon, the Part of Fortune, the ruler of Fortune's sign, Venus.
QString FindingWeightTitle(int n)
{
    switch (n) {
    case 1: return MainText247;
    case 2: return BodyNames.value(2);
    case 3: return BodyNames.value(20);
    case 4: return MainText248;
    default: return BodyNames.value(4);
    }
}

} // namespace

void TForm1::SetAverageDailyMotion(int index)
{
    if (index < 0 || index >= AverageMotions.size())
        return;
    const EntryTexts texts{BodyNames.value(index), AverageMotionPrompt, AskAllAverageDefaults};
    const std::optional<EntryChoice> choice = AskAverageMotion(PlatformEntryDialogs(), texts, AverageMotions.at(index),
                                                               DefaultAverageMotions.value(index));
    if (!choice)
        return;
    QStringList motions = AverageMotions;
    if (choice->AllDefaults)
        motions = ReadAverageMotions(SettingsFolder, true);
    else
        motions[index] = choice->Value;
    WriteAverageMotions(SettingsFolder, motions);
    AverageMotions = motions;
    FormRefresh();
}

void TForm1::SetFindingPoints(int n)
{
    if (n < 1 || n > BuiltInFindingWeights.size() || n > FindingPoints.size())
        return;
    const QString title = FindingWeightTitle(n);
    const EntryTexts texts{title, FindingPointPrompt, AskAllFindingDefaults};
    const std::optional<EntryChoice> choice = AskFindingWeight(
        PlatformEntryDialogs(), texts, FindingPoints.at(n - 1), BuiltInFindingWeights.at(n - 1));
    if (!choice)
        return;
    if (!choice->AllDefaults) {
        FindingPoints = WithFindingWeight(FindingPoints, n, choice->Value.at(0));
    } else {
        try {
            FindingPoints = WithFactoryFindingWeights(FindingPoints, ReadFindingPoints(SettingsFolder, true));
        } catch (const ZError& error) {
            ShowMsg(ErrorMessageText(error) + QStringLiteral("\n\n") + MsgFindingWeightsKept);
            return;
        }
    }
    // Kept with the other main settings when the program closes.
    RedrawPanels({ElementPicture});
}

void EnsureLocationWindow(TForm1* mainWindow)
{
    if (Form9 != nullptr)
        return;
    Form9 = new TForm9(mainWindow);
    QObject::connect(Form9, &QObject::destroyed, [] { Form9 = nullptr; });
}

void TForm1::OpenLocation(LocationWindowMode mode)
{
    EnsureLocationWindow(this);
    if (Form3 != nullptr && Form3->isVisible())
        Form3->hide();
    if (mode != LocationWindowMode::CurrentLocation)
        PauseLiveClock();
    Form9->Prepare(mode);
    Form9->ApplyLocation = [this, mode](const QString& location) {
        return mode == LocationWindowMode::CurrentLocation ? KeepCurrentLocation(location) : OpenRelocation(location);
    };
    Form9->SetCountryComboBox();
    const QString& place = FirstChart.ChartLocation;
    Form9->Picker->SelectPlace(Copy1(place, 12, 2), Copy1(place, 14, 2), place.left(11));
    if (IsReturnMode(mode)) {
        // A return on the page belongs to the pair its panel was made for.
        const bool natalShown = !ReturnPanelShown();
        const QString natalRecord = natalShown ? CurrentChartRecord : ShownReturn.Natal;
        const QString shownRecord = natalShown ? CurrentChartRecord : ShownReturn.Return;
        ConnectReturnSearch(mode, natalRecord);
        // The list gives the returns in universal time; the year in force
        // follows the birthday on the user's calendar.
        Form9->TodayUniversal = NowUtcTimestamp();
        Form9->ShownReturn = natalShown ? Timestamp() : ChartRecordFields::Parse(shownRecord).UniversalStamp;
        Form9->SetReturnYears(ReturnYearsFor(mode, DateTimeToTimestamp(QDateTime::currentDateTime()), natalRecord,
                                             shownRecord, natalShown, YearMin, YearMax));
    }
    // The meaning and the aspects shown belong to the chart the location
    // window is about to replace.
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    if (PageLinks.closeTableOfAspects)
        PageLinks.closeTableOfAspects();
    PlaceBeside(Form9, this, 250);
    Form9->exec();
}

// The location window lists the year's returns in universal time; the
// chosen one opens with the clock time of the place chosen for it.
void TForm1::ConnectReturnSearch(LocationWindowMode mode, const QString& natalRecord)
{
    const ReturnBody body = mode == LocationWindowMode::SolarReturn ? ReturnBody::Sun : ReturnBody::Moon;
    const ChartRecordFields natal = ChartRecordFields::Parse(natalRecord);
    const ReturnNatal birth{natal.LocalStamp, natal.UniversalStamp};
    Form9->FindReturns = [body, birth](int year) {
        std::vector<Timestamp> moments;
        for (const ReturnMoment& moment : FindReturns(body, birth, year, FixedOffsetClock(0)).Moments)
            moments.push_back(moment.Universal);
        return moments;
    };
    const double natalLongitude = ReturnNatalLongitude(body, birth);
    Form9->OpenReturn = [this, natal, natalLongitude, mode](const Timestamp& universal, const QString& location) {
        const ReturnMoment moment = ReturnMomentAt(universal, PlaceClockOf(RulesOfLocation(location)));
        // A return near the turn of the last or first year lies in another
        // year on the place's clock, where no chart can be kept.
        if (!IsYearWithinLimits(moment.Local, YearMin, YearMax)) {
            ShowMsg(SectionText(LoadSectionTexts(QStringLiteral("NewChart"), YearOutOfRangeLine), YearOutOfRangeLine));
            return false;
        }
        OpenReturnChart(MakeChartRecord(moment.Local, moment.Reading, universal, natal.TrimmedName(),
                                        KindLetterOfMode(mode), location),
                        natalLongitude);
        return true;
    };
}

bool TForm1::KeepCurrentLocation(const QString& location)
{
    try {
        WriteCurrentLocation(SettingsFolder, location);
    } catch (const ZError& error) {
        ShowMsg(ErrorMessageText(error));
        return false;
    }
    MenuCurrentChartClick();
    return true;
}

bool TForm1::OpenRelocation(const QString& location)
{
    // Relocating a relocation keeps the birth chart both were made from.
    const QString record = RelocationRecord(CurrentChartRecord, location);
    if (ChartKind == QLatin1Char('N'))
        RelocationNatalRecord = CurrentChartRecord;
    ApplyUserDataString(record);
    return true;
}

void TForm1::MenuNatalChartClick()
{
    if (RelocationNatalRecord.isEmpty())
        return;
    if (Form3 != nullptr && Form3->isVisible())
        Form3->hide();
    ApplyUserDataString(RelocationNatalRecord);
}

bool TForm1::ConnectLocationMenuItem(const QString& itemName, QAction* item)
{
    static const std::pair<const char*, LocationWindowMode> openers[] = {
        {"MenuCurrentLocation", LocationWindowMode::CurrentLocation},
        {"MenuRelocation", LocationWindowMode::Relocation},
        {"MenuNewLocation", LocationWindowMode::Relocation},
    };
    for (const auto& [name, mode] : openers)
        if (itemName == QLatin1String(name)) {
            connect(item, &QAction::triggered, this, [this, mode = mode] { OpenLocation(mode); });
            return true;
        }
    if (itemName == QLatin1String("MenuNatalChart")) {
        connect(item, &QAction::triggered, this, &TForm1::MenuNatalChartClick);
        return true;
    }
    if (itemName == QLatin1String("MenuRelocationHelp")) {
        item->setText(HelpCaption);
        item->setShortcut(Qt::Key_F9);
        connect(item, &QAction::triggered, this,
                [this] { OpenHelpTopic(LocationHelpTopic(LocationWindowMode::Relocation), ChartKindName); });
        return true;
    }
    return false;
}
