// The main window's dialogs for a point's average daily motion and for a
// finding weight, reached from the point table and the finding panel.

#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/ChartOptionInput.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/MainSettings.h"
#include "mainwindow/Unit1Main.h"
#include "platform/InputDialog.h"

namespace {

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
