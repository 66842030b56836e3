/*
 * Sorts purposes and pick letters into the three forecast tables, checks the text of the factor
 * switches and looks up a technique's settings in the session's map by its chart kind letter.
 */
#include "forecasts/ForecastSession.h"

#include "foundation/Errors.h"

bool IsTablePurpose(ForecastPurpose Purpose)
{
    return Purpose == ForecastPurpose::Daily || Purpose == ForecastPurpose::Monthly ||
           Purpose == ForecastPurpose::Longterm;
}

std::optional<ForecastPurpose> PurposeOfPickMode(QChar Mode)
{
    switch (Mode.toUpper().unicode()) {
    case u'D': return ForecastPurpose::Daily;
    case u'M': return ForecastPurpose::Monthly;
    case u'F': return ForecastPurpose::Longterm;
    default: return std::nullopt;
    }
}

bool IsFactorFlagsText(const QString& Flags)
{
    if (Flags.size() != ForecastFactorCount)
        return false;
    for (const QChar c : Flags) {
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return false;
    }
    return true;
}

const TechniqueSettings& ForecastSession::TechniqueOf(QChar Kind) const
{
    // The lookup uses find because the method is const and a missing kind has to fail, not yield
    // default settings.
    const auto found = Techniques.find(Kind);
    if (found == Techniques.end())
        ThrowRangeError(QStringLiteral("forecast technique"));
    return found->second;
}
