/*
 * Builds the country, region and city lists from text files whose lines begin with a fixed-length
 * code. Lines are trimmed and blank ones dropped on reading; country names and cities then take in
 * the user's own entries, and countries and regions are sorted by name. The code stays at the
 * front throughout and is the key by which names, favourites and coordinates are matched.
 */
#include "records/PlaceFiles.h"

#include "foundation/Utils.h"
#include "records/DatabaseList.h"
#include "records/TimeRegions.h"

#include <QCollator>
#include <QDir>
#include <algorithm>

namespace placefiles {

namespace {

// Lines of code + text ordered by text (letter case ignored), then code.
QStringList SortedByText(QStringList lines, int codeLength)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The code breaks ties between names that compare equal, so their order does not depend on the
    // file.
    std::stable_sort(lines.begin(), lines.end(), [&](const QString& a, const QString& b) {
        const int byText = collator.compare(a.mid(codeLength), b.mid(codeLength));
        return byText != 0 ? byText < 0 : a.left(codeLength) < b.left(codeLength);
    });
    return lines;
}

QStringList NonEmptyTrimmed(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        if (!Trim(line).isEmpty())
            result << Trim(line);
    return result;
}

// Each line whose code has a name in Names takes that name (the last one wins).
void ApplyNames(QStringList& lines, const QStringList& names)
{
    for (QString& line : lines)
        for (const QString& name : names)
            if (name.left(2) == line.left(2) && name.size() > 2)
                line = line.left(2) + name.mid(2);
}

} // namespace

CountryLines ReadCountries(const QString& languageFolder)
{
    QStringList all = NonEmptyTrimmed(ReadTextLines(TRDataFolder() + QStringLiteral("countries.dat")));
    // Later names replace earlier ones, so the user's file goes after the language file. Sorting
    // waits for both, as the names decide the order.
    ApplyNames(all, NonEmptyTrimmed(ReadTextLines(languageFolder + QStringLiteral("Countries.dat"))));
    ApplyNames(all, NonEmptyTrimmed(ReadTextLines(TRDataCustomFolder() + QStringLiteral("Countries.dat"))));
    all = SortedByText(all, 2);
    const QString favouritesFile = languageFolder + QStringLiteral("TopCountries.dat");

    CountryLines result;
    QStringList favourites;
    for (const QString& code : NonEmptyTrimmed(ReadTextLines(favouritesFile))) {
        const QString lower = code.toLower();
        // A favourite listed twice, or one without a folder in the tree, is passed over.
        if (favourites.contains(lower) || !QDir(TRDataFolder() + lower).exists())
            continue;
        const auto line = std::find_if(all.begin(), all.end(), [&](const QString& l) { return l.left(2) == lower; });
        if (line == all.end())
            continue;
        favourites << lower;
        result.lines << *line;
    }
    result.favourites = static_cast<int>(result.lines.size());
    for (const QString& line : all)
        if (!favourites.contains(line.left(2)))
            result.lines << line;
    return result;
}

QStringList ReadRegions(const QString& countryCode)
{
    return SortedByText(NonEmptyTrimmed(ReadTextLines(TRDataFolder() + countryCode + QStringLiteral("/regions.dat"))), 2);
}

QString CustomCityFile(const QString& countryCode, const QString& regionCode)
{
    return TRDataCustomFolder() + countryCode + QLatin1Char('/') + regionCode + QStringLiteral(".dat");
}

CityLines ReadCities(const QString& countryCode, const QString& regionCode)
{
    CityLines cities;
    // The user's list comes first, because the shipped lines it already holds are left out below.
    cities.custom = NonEmptyTrimmed(ReadTextLines(CustomCityFile(countryCode, regionCode)));
    for (const QString& line : NonEmptyTrimmed(
             ReadTextLines(TRDataFolder() + countryCode + QLatin1Char('/') + regionCode + QStringLiteral(".dat"))))
        if (!ContainsRecord(cities.custom, line))
            cities.shipped << line;
    return cities;
}

QString CityAtCoordinates(const CityLines& cities, const QString& code)
{
    // The user's cities come first in all(), so their name wins over a shipped one at the same
    // coordinates.
    for (const QString& line : cities.all())
        if (line.left(11) == code)
            return Trim(line.mid(11));
    return QString();
}

} // namespace placefiles
