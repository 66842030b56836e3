/*
 * Gathers what the meaning window needs to explain a clicked row, then opens that window.
 * ForecastMeaningContextOf takes the natal side from the session's snapshot and computes the
 * moving points afresh for the row's moment; OpenTableMeaning hands the finished context on and
 * then places the window beside the table.
 */
#include "forecasts/ForecastMeanings.h"

#include "calculation/Planets.h"
#include "forecasts/DailyForecastTable.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "interpretation/Unit8Meaning.h"

namespace {

using Points::Mars, Points::Neptune;

} // namespace

ForecastMeaningContext ForecastMeaningContextOf(const ForecastSession& Session, const TimeArray& Moment, int Year,
                                                int Month)
{
    ForecastMeaningContext context;
    context.Record = Session.Record;
    context.HighlightLines = AppliedHighlightLines();
    context.HouseLinks = Session.Snapshot.HouseLinks;
    context.ForecastLines = ReadLanguageSection(QStringLiteral("Forecast"));
    const std::vector<double>& natal = Session.Snapshot.Natal().Points.Longitudes;
    context.MarsAdjust = NatalPenalty(natal, Mars);
    context.NeptuneAdjust = NatalPenalty(natal, Neptune);
    context.ClickYear = Year;
    context.ClickMonth = Month;
    context.HouseSystem = Session.Snapshot.TransitHouseSystem;
    const auto transit = Session.Techniques.find(QLatin1Char('T'));
    // Aberration follows the session's 'T' technique and counts as on when the session has none.
    const bool aberration = transit == Session.Techniques.end() || transit->second.Aberration;
    const double jd = GetJulianDay(Moment);
    for (int slot = 0; slot < ForecastPointSlots; ++slot) {
        const PointCode code = ForecastSlotPoints[slot];
        // A point not in use is skipped, so its entries keep the values the context started with.
        const MovingPoint point = EphemerisPoint(code, jd, aberration, true);
        if (!point.InUse)
            continue;
        context.MovingLongitudes[code] = point.Longitude;
        context.MovingSpeeds[code] = point.Speed;
        context.MovingDeclinationSpeeds[code] = point.DeclinationSpeed;
    }
    return context;
}

void OpenTableMeaning(QWidget* Table, const QString& Key, const ForecastMeaningContext& Context)
{
    TForm8* meaning = MeaningWindow();
    meaning->OpenForecastMeaning(Key, Context);
    meaning->PlaceMeaningBeside(Table);
}
