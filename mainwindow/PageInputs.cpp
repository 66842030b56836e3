/*
 * Gathers the main window's globals and menu choices into the values the chart page draws from.
 * The two aspect functions take the menu choice by value and return a changed copy, so the caller
 * has to store the result. That choice passes through MainWheelOptions into wheel options, which
 * MainPageInput joins with a page style and the state of the charts.
 */
#include "mainwindow/PageInputs.h"

#include "calculation/ChartKinds.h"
#include "drawing/AspectPairs.h"
#include "drawing/Palette.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Scaling.h"
#include "mainwindow/AnimationMoment.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/TechniqueChart.h"

// Series 0 stands for no series. With series 3 chosen, choosing 3 again gives 0 and an empty
// caption, while choosing 5 gives 5 with the new caption.
AspectMenuChoice ChooseAspectSeries(AspectMenuChoice Choice, int Series, const QString& Caption)
{
    const bool clear = Choice.Series == Series;
    Choice.Series = clear ? 0 : Series;
    Choice.SeriesCaption = clear ? QString() : Caption;
    return Choice;
}

AspectMenuChoice ToggleAspectFilter(AspectMenuChoice Choice, AspectFilterItem Item)
{
    // Each filter has one partner it cannot be combined with.
    const auto toggle = [](bool& item, bool& partner) {
        // The partner is cleared only when the item goes on. With Partile set, toggling Exact sets
        // Exact and clears Partile; toggling Exact once more leaves both off.
        item = !item;
        if (item)
            partner = false;
    };
    switch (Item) {
    case AspectFilterItem::Exact: toggle(Choice.Exact, Choice.Partile); break;
    case AspectFilterItem::Partile: toggle(Choice.Partile, Choice.Exact); break;
    case AspectFilterItem::Applying: toggle(Choice.Applying, Choice.Separating); break;
    case AspectFilterItem::Separating: toggle(Choice.Separating, Choice.Applying); break;
    }
    return Choice;
}

PageStyle ScreenPageStyle()
{
    PageStyle style;
    style.Colors = ColorScheme;
    style.ScaleIndex = ScaleIndex;
    style.RenderMode = 0;
    style.CurrentTextColor = ColorScheme.TextColor;
    // The folder name is appended without a separator, so DataFolder has to end in one.
    style.ImageFolder = DataFolder + QStringLiteral("Images/");
    return style;
}

namespace {

WheelOptions::Filter MenuFilter(bool checked, const char* itemName)
{
    return {checked, MenuCaptions.value(QString::fromLatin1(itemName))};
}

} // namespace

WheelOptions MainWheelOptions(const AspectMenuChoice& Aspects, int PositionIndex, int DerivativeHouse)
{
    WheelOptions options;
    options.ChartPositionIndex = PositionIndex;
    options.DerivativeHouse = DerivativeHouse;
    options.AspectSeries = Aspects.Series;
    options.AspectSeriesCaption = Aspects.SeriesCaption;
    options.Exact = MenuFilter(Aspects.Exact, "MenuAspectsExact");
    options.Partile = MenuFilter(Aspects.Partile, "MenuAspectsPartile");
    options.Applying = MenuFilter(Aspects.Applying, "MenuAspectsApplying");
    options.Separating = MenuFilter(Aspects.Separating, "MenuAspectsSeparating");
    return options;
}

ChartPageInput MainPageInput(const PageStyle& Style, const WheelOptions& Wheel, const RelationChoice& Relation,
                             const PairHighlightSets& Highlights)
{
    ChartPageInput in;
    in.Style = Style;
    in.Kind = ChartKind;
    // Both charts are handed over as pointers to the globals, so the input follows later changes
    // to them and is no snapshot.
    in.Chart = &FirstChart;
    in.Second = &SecondChart;
    // With no list chosen the first chart's own aspects are shown, so this pointer is never null.
    in.Aspects = CurrentAspectList ? CurrentAspectList : &FirstChart.AspectList;
    in.EventList1 = EventList1;
    in.EventList2 = EventList2;
    in.HouseSystem = HouseSystem;
    in.AverageMotions = AverageMotions;
    in.FindingPoints = FindingPoints;
    in.Wheel = Wheel;
    in.Grid.RelationIndex = Relation.Index;
    in.Grid.RelationCaption = Relation.Caption;
    in.Grid.Filter = AspectFilterForKind(AspectDisplaySettings, ChartKind);
    in.Grid.Highlights = Highlights;
    // The technique's caption is the default. For kinds G and J an animation moment replaces it
    // below; without one it stays.
    const TechniqueMomentCaption moment = TechniqueMomentCaptionOf(ChartKind, FirstChart, SecondChart);
    in.MomentCaption = moment.Lines;
    in.MomentLabel = moment.Label;
    // A progressed or regressed chart is cast for its progressed moment; the
    // page tells the moment of life it stands for.
    if (IsKindIn(ChartKind, QStringLiteral("GJ")))
        if (const std::optional<Timestamp> animation = AnimationMoment()) {
            in.MomentCaption = {FormatTimestampGmt(*animation)};
            in.MomentLabel = FormatTimestampGmt(*animation, QStringLiteral("\n"));
        }
    return in;
}
