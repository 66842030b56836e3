/*
 * Builds the star list from the catalogues, carries the user's marks to and from their text line,
 * and sorts and formats the entries for display. CreateStarList comes first and fixes the entry
 * order; ApplyStarMarks and StarMarksOf then rely on that order, since a mark is tied to its star
 * by position alone. Sorting yields a list of indexes and leaves the entries where they are.
 */
#include "horary/HoraryStarList.h"

#include "calculation/Stars.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <QSet>
#include <algorithm>

namespace {

// The planets a nature code names run from the Sun (1) to Saturn (7).
constexpr int LastNaturePlanet = 7;
// The planets of a nature stand right-aligned in a column this wide, so the
// class characters line up.
constexpr int NatureColumnWidth = 6;

class StarCollector {
public:
    void Add(const QString& name, double longitude, const char* natureCode)
    {
        // A catalogue entry without a name in the name list arrives with an empty name and is left
        // out, as is a name already taken.
        if (name.isEmpty() || Names_.contains(name))
            return;
        Names_.insert(name);
        Stars_.push_back({name, StarNatureText(QLatin1String(natureCode)), longitude, false});
    }
    // Moves the list out while the names stay behind, so a collector is good for one list.
    HoraryStarList Take() { return std::move(Stars_); }

private:
    QSet<QString> Names_;
    HoraryStarList Stars_;
};

int HundredthsOf(double longitude) { return RoundToInt(longitude * 100); }

} // namespace

QString StarNatureText(const QString& natureCode)
{
    if (natureCode.isEmpty())
        return QString();
    // The blank after the class character stays in the rest, because each planet is searched for
    // as a blank and its digit: "3 5 7" leaves " 5 7", in which " 5" and then " 7" are replaced.
    QString rest = natureCode.mid(1);
    for (int planet = 1; planet <= LastNaturePlanet; ++planet)
        rest = ReplaceFirst(rest, QStringLiteral(" %1").arg(planet), QLatin1Char(' ') + PointNames.value(planet));
    return natureCode.left(1) + PadLeftChar(rest, QLatin1Char(' '), NatureColumnWidth);
}

HoraryStarList CreateStarList(double julianCenturies)
{
    const StarSky& sky = StarSkyAt(julianCenturies);
    StarCollector collector;
    for (size_t i = 0; i < StarCatalogue.size(); ++i)
        collector.Add(StarNames.value(static_cast<int>(i)), sky.Main[i].Longitude, StarCatalogue[i].Nature);
    collector.Add(PlanetStarNames[0].value(0), sky.MoonPoint, MoonStarPoint.Nature);
    for (size_t k = 0; k < PlanetStarCatalogues.size(); ++k) {
        const std::vector<CataloguePoint>& catalogue = PlanetStarCatalogues[k];
        // Name list 0 belongs to the Moon's point, so the names of catalogue k are in list k + 1,
        // while its longitudes are in sky.Points[k].
        for (size_t i = 0; i < catalogue.size(); ++i)
            collector.Add(PlanetStarNames[k + 1].value(static_cast<int>(i)), sky.Points[k][i], catalogue[i].Nature);
    }
    return collector.Take();
}

void ApplyStarMarks(HoraryStarList& stars, const QString& marks)
{
    // Each entry is assigned anew, so a shorter marks line also clears marks set earlier.
    for (size_t k = 0; k < stars.size(); ++k)
        stars[k].Marked = static_cast<qsizetype>(k) < marks.size() && marks[k] == QLatin1Char('1');
}

QString StarMarksOf(const HoraryStarList& stars)
{
    QString marks;
    for (const HoraryStarEntry& star : stars)
        marks += star.Marked ? QLatin1Char('1') : QLatin1Char('0');
    return marks;
}

std::vector<int> StarDisplayOrder(const HoraryStarList& stars, bool byName)
{
    // Element r of the result is the list index of the star shown in row r.
    std::vector<int> order(stars.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    const auto nameLess = [&stars](int a, int b) {
        return QString::compare(stars[a].Name, stars[b].Name, Qt::CaseInsensitive) < 0;
    };
    const auto longitudeLess = [&stars, &nameLess](int a, int b) {
        // Longitudes are compared as rounded hundredths: 12.341 and 12.344 both become 1234, and
        // the name decides between them.
        const int la = HundredthsOf(stars[a].Longitude);
        const int lb = HundredthsOf(stars[b].Longitude);
        return la != lb ? la < lb : nameLess(a, b);
    };
    // The stable sort leaves stars that compare equal, such as names differing only in case, in
    // catalogue order.
    if (byName)
        std::stable_sort(order.begin(), order.end(), nameLess);
    else
        std::stable_sort(order.begin(), order.end(), longitudeLess);
    return order;
}

QString StarItemText(const HoraryStarEntry& star, int nameWidth)
{
    const QChar mark = star.Marked ? StarMarkCharacter : QLatin1Char(' ');
    return PadRightTo(star.Name, nameWidth) + QLatin1Char(' ') + mark + QLatin1Char(' ') + star.Nature;
}

int StarNameWidth(const HoraryStarList& stars)
{
    int width = 0;
    for (const HoraryStarEntry& star : stars)
        width = std::max(width, static_cast<int>(star.Name.size()));
    return width;
}
