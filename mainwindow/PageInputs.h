#pragma once
// What the main window hands the chart page: the screen's drawing style, the
// wheel options of the Aspects and Position menus, and the chart state with
// the grid settings of the shown kind. Kept out of the window so the page can
// be built and checked without it.

#include "mainwindow/ChartPage.h"

#include <QString>

// The Aspects menu: one series 1-9 (0 none) and four filters, of which Exact
// and Partile exclude each other, as do Applying and Separating.
struct AspectMenuChoice {
    int Series = 0;
    QString SeriesCaption;
    bool Exact = false;
    bool Partile = false;
    bool Applying = false;
    bool Separating = false;
    bool operator==(const AspectMenuChoice&) const = default;
};

enum class AspectFilterItem { Exact, Partile, Applying, Separating };

// Choosing the series already chosen clears it.
AspectMenuChoice ChooseAspectSeries(AspectMenuChoice Choice, int Series, const QString& Caption);
AspectMenuChoice ToggleAspectFilter(AspectMenuChoice Choice, AspectFilterItem Item);

// The double page's relationship type: 0 none, 1-5 a type, with its name.
struct RelationChoice {
    int Index = 0;
    QString Caption;
};

// The screen palette and scale, the text colour of the palette and the
// glyphs of the user's data folder.
PageStyle ScreenPageStyle();
// DerivativeHouse: the house the derivative numbering counts from, 0 for none.
WheelOptions MainWheelOptions(const AspectMenuChoice& Aspects, int PositionIndex, int DerivativeHouse);
// The page of the chart state as it now is (ChartKind, FirstChart,
// SecondChart, the aspect list shown, the event lists, the house system, the
// mean motions, the finding points and the grid filters of the kind), with
// the aspect-pair highlight sets the caller has read.
ChartPageInput MainPageInput(const PageStyle& Style, const WheelOptions& Wheel, const RelationChoice& Relation,
                             const PairHighlightSets& Highlights);
