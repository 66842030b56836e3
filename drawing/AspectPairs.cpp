/*
 * Answers two separate questions about an aspect between two points. One filter is built from the
 * settings line of a chart kind and tested against the aspect code and its points. The other looks
 * the pair up in 28-by-28 grids read from files, picked by relationship type and genders. The two
 * number cusps differently, above 50 in the first and 26 to 37 in the second, so their point
 * arguments are not interchangeable.
 */
#include "drawing/AspectPairs.h"

#include "foundation/DataFileRepair.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"

#include <QFileInfo>
#include <algorithm>
#include <utility>

AspectDisplayFilter AspectFilterForKind(const QStringList& AspectDisplaySettings, QChar Kind)
{
    // The line is picked by the place of Kind in this string, not by the letter the line starts
    // with, so the settings must keep this order. In "N111111110" position 1 is the letter and
    // positions 2 to 10 are the flags.
    const QString kinds = QStringLiteral("CNEIHDSLBURYGJTPWAXZ");
    const QString line = AspectDisplaySettings.value(kinds.indexOf(Kind));
    const auto flag = [&line](int position) { return CharAt1(line, position) == QLatin1Char('1'); };
    const bool moving = QStringLiteral("TPWAXZ").contains(Kind);
    AspectDisplayFilter f;
    f.Major = flag(2);
    f.Minor = flag(3);
    f.Parallels = flag(4) && !QStringLiteral("AXZ").contains(Kind);
    f.Cusps = flag(5);
    f.Antiscia = flag(6) && !moving;
    f.Receptions = flag(7) && !moving;
    f.Applying = flag(8);
    f.Separating = flag(9);
    f.PartileOnly = flag(10);
    return f;
}

bool GridAdmitsAspect(const AspectDisplayFilter& Filter, int Point1, int Aspect, int Point2)
{
    // An aspect to a cusp skips the major and minor filters and answers to Cusps instead; a
    // parallel to a cusp needs both Parallels and Cusps.
    const bool cusp = Point1 > 50 || Point2 > 50;
    if (Aspect < 200 && !cusp && !(IsMainAspectAngle(Aspect) ? Filter.Major : Filter.Minor))
        return false;
    if (Aspect > 700 && !Filter.Parallels)
        return false;
    if (cusp && !Filter.Cusps)
        return false;
    if (Aspect >= 200 && Aspect <= 399 && !Filter.Antiscia)
        return false;
    if (Aspect >= 501 && Aspect <= 599 && !Filter.Receptions)
        return false;
    return true;
}

bool IsPairHighlightSetLines(const QStringList& Lines)
{
    // A whole set holds a line for every row of the grid: one cut short is damage.
    const QStringList read = Lines.mid(0, PairGridSize);
    return read.size() == PairGridSize && std::all_of(read.begin(), read.end(), [](const QString& line) {
        return std::all_of(line.begin(), line.end(),
                           [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('+'); });
    });
}

QStringList ReadPairHighlightSet(const QString& Path)
{
    const QString installed = InstalledCopyOf(Path);
    if (!QFileInfo::exists(Path) && (installed.isEmpty() || !QFileInfo::exists(installed)))
        return {};
    return ReadCheckedLines(Path, IsPairHighlightSetLines).mid(0, PairGridSize);
}

PairHighlightSets LoadPairHighlightSets(const QString& Folder)
{
    PairHighlightSets sets;
    for (int i = 0; i < PairHighlightLetters.size(); ++i)
        sets.Sets[i] = ReadPairHighlightSet(Folder + PairHighlightLetters[i] + QStringLiteral(".dat"));
    return sets;
}

namespace {

int GridIndexOf(int point)
{
    int found = -1;
    for (int k = 1; k < static_cast<int>(PairGridPoints.size()); ++k)
        if (PairGridPoints[k] == point)
            found = k;
    return found;
}

} // namespace

bool IsPersonPair(QChar g1, QChar g2)
{
    return QStringLiteral(".MF.FM.MM.FF").contains(QLatin1Char('.') + QString(g1) + g2);
}

bool IsPairExcluded(const PairHighlightSets& Sets, int RelationIndex, QChar Gender1, QChar Gender2, int Point1,
                    int Point2)
{
    if (RelationIndex <= 0 || RelationIndex > 5)
        return false;
    // Type 1 owns sets 0 to 2, for mixed, male and female pairs, so type 2 reads set 3 and type 5
    // reads set 6.
    int s = RelationIndex - 1;
    if (s > 0)
        s += 2;
    const QString genders = QString(Gender1) + Gender2;
    if (s == 0 && genders == QStringLiteral("MM"))
        s = 1;
    else if (s == 0 && genders == QStringLiteral("FF"))
        s = 2;
    int r1 = GridIndexOf(Point1);
    int r2 = GridIndexOf(Point2);
    // Set 0 is read with the man's point as the row, the other sets with the lower index as the
    // row. In those, points 13 and 1 have indexes 11 and 1 and are looked up in row 1, column 11,
    // whichever comes first.
    if ((s == 0 && Gender1 == QLatin1Char('F')) || (s > 0 && r1 > r2))
        std::swap(r1, r2);
    if (r1 < 1 || r2 < 1)
        return false;
    if (CharAt1(Sets.Sets[s].value(r1 - 1), r2) == QLatin1Char('+'))
        return false;
    // An unmarked pair is excluded under type 1 only when both are persons; types 2 to 5 have s of
    // 3 or more and exclude it whatever the genders.
    return IsPersonPair(Gender1, Gender2) || s > 1;
}
