/*
 * Holds the location window's decisions as functions without state, working on record and place
 * strings whose fields sit at fixed positions.
 */
#include "records/LocationChoice.h"

#include "foundation/Utils.h"
#include "records/ChartRecord.h"
#include "records/PlaceCoordinates.h"

#include <algorithm>

bool IsReturnMode(LocationWindowMode mode)
{
    return mode == LocationWindowMode::SolarReturn || mode == LocationWindowMode::LunarReturn;
}

QChar KindLetterOfMode(LocationWindowMode mode)
{
    switch (mode) {
    case LocationWindowMode::CurrentLocation: return QLatin1Char('C');
    case LocationWindowMode::Relocation: return QLatin1Char('R');
    case LocationWindowMode::SolarReturn: return QLatin1Char('S');
    case LocationWindowMode::LunarReturn: return QLatin1Char('L');
    }
    return QLatin1Char('C');
}

QString LocationHelpTopic(LocationWindowMode mode)
{
    switch (mode) {
    case LocationWindowMode::CurrentLocation: return QStringLiteral("CurrentLocation");
    case LocationWindowMode::Relocation: return QStringLiteral("Relocation");
    case LocationWindowMode::SolarReturn: return QStringLiteral("SolarReturn");
    case LocationWindowMode::LunarReturn: return QStringLiteral("LunarReturn");
    }
    return QString();
}

std::optional<QString> LocationOfCity(const QString& cityLine, const QString& countryCode, const QString& regionCode)
{
    const QString code = cityLine.left(11);
    // Parsing the code and building it again must give the same 11 characters; a damaged or short
    // code comes back different and is refused.
    if (BuildCoordinateCode(EntryFromCoordinateCode(code)) != code || countryCode.size() != 2
        || regionCode.size() != 2)
        return std::nullopt;
    return MakeLocationString(code, countryCode, regionCode, cityLine.mid(11));
}

QString RelocationRecord(const QString& chartRecord, const QString& location)
{
    const ChartRecordFields fields = ChartRecordFields::Parse(chartRecord);
    return MakeChartRecord(QString(14, QLatin1Char('0')), QLatin1Char('R'), fields.UniversalStamp, fields.Name,
                           QLatin1Char('R'), location);
}

ReturnYearList ReturnYearsFor(LocationWindowMode mode, const Timestamp& today, const QString& natalRecord,
                              const QString& shownRecord, bool natalShown, int yearMin, int yearMax)
{
    int year = StrToIntDef(today.left(4), yearMin);
    // Both sides are month and day as text. On 10 March 2024 a birthday of 15 June is still to
    // come, so the year becomes 2023.
    if (mode == LocationWindowMode::SolarReturn && today.mid(4, 4) < Copy1(natalRecord, 5, 4))
        --year;
    const int birthYear = StrToIntDef(natalRecord.left(4), year);
    ReturnYearList list;
    // The list reaches back to the year before birth, even below yearMin but not below 1. With
    // year 2023, birth in 1980 and limits 1900 to 2100, it runs from 1979 to 2028.
    list.first = std::min(std::max(year - 1, yearMin), std::max(birthYear - 1, 1));
    list.last = std::max(std::min(yearMax, year + 5), list.first);
    list.chosen = natalShown ? year : StrToIntDef(shownRecord.left(4), year);
    // A shown return from outside the list is moved to its nearest end.
    list.chosen = std::clamp(list.chosen, list.first, list.last);
    return list;
}

bool IsYearWithinLimits(const Timestamp& local, int yearMin, int yearMax)
{
    // An unreadable year becomes yearMin - 1 and so fails the test below.
    const int year = StrToIntDef(local.left(4), yearMin - 1);
    return year >= yearMin && year <= yearMax;
}
