/*
 * Works out which report sections a set of charts can ask for and checks whether the report files
 * have them. Chart and orb settings become a CoverageSettings per chart kind, holding the points,
 * the angles and a test for possible aspects; WantedReportSections turns three of these into a
 * list of files with their keys. CheckReportCoverage reads each file and collects the keys it
 * cannot resolve, and CoverageReportLines prints the counts. Star sections are built apart from
 * this list, from star names, and are checked the same way once a caller adds them.
 */
#include "interpretation/ReportCoverage.h"

#include "calculation/ChartSettings.h"
#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"

#include <QSet>

namespace {

constexpr int SignCount = 12;
constexpr int HouseCount = 12;
constexpr int LunarDayCount = 30;
// Points run from 1 to 25 here; the two angles, 51 and 60, lie outside that range and are gathered
// in a list of their own.
constexpr int LastPointCode = 25;
using Points::SouthNode;
constexpr int LastRulerCode = 10; // Pluto
using Points::MeanNode;
constexpr int Ascendant = 51;
constexpr int Midheaven = 60;

const QString SynastryPairLetters = QStringLiteral("LMFCRIB");

WantedSection ByKey(const QString& key)
{
    return {key, std::nullopt};
}

// The point topics fold the south node into the north node: one entry each.
QList<int> TopicPoints(const QList<int>& points)
{
    QList<int> topic;
    for (const int point : points) {
        // Both nodes lead to the same code, so the contains test below is needed to list it once
        // when a chart shows both. A chart with only the south node still asks for the entry.
        const int folded = point == SouthNode ? SouthNode - 1 : point;
        if (!topic.contains(folded))
            topic << folded;
    }
    return topic;
}

QString MotionLettersOf(int point)
{
    // A point with a fixed motion letter can only ever ask for that one section; the others need
    // all four.
    const QChar fixed = FixedMotionLetter(point);
    return fixed.isNull() ? QStringLiteral("DRST") : QString(fixed);
}

// Lists count sections for each folded point, with n starting at 1: ten points and twelve signs
// make 120 sections.
WantedFile PointFile(const QString& name, const QList<int>& points,
                     const std::function<QString(int point, int n)>& key, int count)
{
    WantedFile file{name, {}};
    for (const int point : TopicPoints(points)) {
        for (int n = 1; n <= count; ++n)
            file.Sections << ByKey(key(point, n));
    }
    return file;
}

WantedFile MotionFile(const QList<int>& points)
{
    WantedFile file{ReportFileName(TopicPlanetMotion), {}};
    for (const int point : TopicPoints(points)) {
        for (const QChar letter : MotionLettersOf(point))
            file.Sections << ByKey(PlanetMotionKey(point, letter));
    }
    return file;
}

// Twelve houses by twelve values of n, so each house file wants 144 sections, whatever points are
// shown.
WantedFile HouseFile(ReportTopic topic, const std::function<QString(int house, int n)>& key)
{
    WantedFile file{ReportFileName(topic), {}};
    for (int house = 1; house <= HouseCount; ++house) {
        for (int n = 1; n <= SignCount; ++n)
            file.Sections << ByKey(key(house, n));
    }
    return file;
}

QList<int> AspectCodesOf(const CoverageSettings& settings, int point1, int point2)
{
    QList<int> codes;
    for (const int code : AspectAngles) {
        // An unset AspectPossible is tested first, because calling an empty std::function throws;
        // such settings yield no angle aspects.
        if (settings.AspectPossible && settings.AspectPossible(point1, point2, code))
            codes << code;
    }
    // Receptions join two different planets, each a sign ruler.
    if (point1 != point2 && point1 <= LastRulerCode && point2 <= LastRulerCode)
        codes += settings.ReceptionCodes;
    // Receptions do not depend on orbs, so they are added without asking AspectPossible. Points 3
    // and 7 get them, 3 and 11 do not, since 11 lies above LastRulerCode.
    return codes;
}

// Adds Keys once: a synastry file asks for the same general key from many pairs.
void AddAspect(WantedFile& file, QSet<QString>& seen, const AspectSectionKeys& keys)
{
    // The code is part of the identity because FirstKey may stand for another code than the
    // aspect's own, the case the comparison below allows for. Two codes sharing a first key are
    // thus still checked separately.
    const QString id = keys.FirstKey() + QLatin1Char('|') + keys.Code;
    if (seen.contains(id))
        return;
    seen.insert(id);
    // A general key is listed as the section an author would write for it.
    const QString shown = keys.FirstCode == keys.Code ? keys.FirstKey() : keys.FallbackKey(keys.Code);
    file.Sections << WantedSection{shown, keys};
}

WantedFile NatalAspectFile(const QString& name, const CoverageSettings& settings)
{
    WantedFile file{name, {}};
    QSet<QString> seen;
    for (qsizetype i = 0; i < settings.Points.size(); ++i) {
        // Starting at i + 1 takes each pair once and in list order, and never a point with itself:
        // three points give three pairs. The synastry file below needs all nine.
        for (qsizetype j = i + 1; j < settings.Points.size(); ++j) {
            const int a = settings.Points[i];
            const int b = settings.Points[j];
            for (const int code : AspectCodesOf(settings, a, b))
                AddAspect(file, seen, NatalAspectKeys(a, code, b));
        }
    }
    return file;
}

// The points whose pairs the relationship files beyond love and marriage
// speak of one by one: the planets, the nodes and the two angles.
bool IsRelationshipPoint(int point)
{
    return (point >= 1 && point <= SouthNode) || point == MeanNode || point == Ascendant || point == Midheaven;
}

// A man and a woman reach the ordered keys of every file but the two
// same-sex ones; any other pair reaches the general keys of every file but L.
// The love file asks for every ordered pair of the points shown; the other
// man-and-woman files for the pairs of the relationship points, angles
// included, since only those are written pair by pair.
WantedFile SynastryAspectFile(QChar letter, const CoverageSettings& settings)
{
    const bool love = letter == QLatin1Char('L');
    const bool sameSex = letter == QLatin1Char('M') || letter == QLatin1Char('F');
    WantedFile file{MutualAspectFileName(letter), {}};
    QList<int> ordered;
    if (love) {
        // For M and F neither branch fills this list, so the man-and-woman loops below do nothing
        // for them.
        ordered = settings.Points;
    } else if (!sameSex) {
        for (const int point : settings.Points + settings.Angles) {
            if (IsRelationshipPoint(point))
                ordered << point;
        }
    }
    QSet<QString> seen;
    // The roles matter, so his point 1 with her point 2 and his 2 with her 1 are two requests, and
    // the same point in both charts is a third kind.
    for (const int his : ordered) {
        for (const int hers : ordered) {
            for (const int code : AspectCodesOf(settings, his, hers))
                AddAspect(file, seen, SynastryAspectKeys(his, code, hers, 'M', 'F'));
        }
    }
    if (love)
        return file;
    // The general pass uses all points and angles, not just the relationship points. AddAspect
    // drops the repeats, also those already listed by the ordered pass, because both share the
    // same seen set.
    const QList<int> all = settings.Points + settings.Angles;
    for (const int first : all) {
        for (const int second : all) {
            for (const int code : AspectCodesOf(settings, first, second))
                AddAspect(file, seen, SynastryAspectKeys(first, code, second, 'M', 'M'));
        }
    }
    return file;
}

WantedFile LunarDayFile(ReportTopic topic)
{
    // The general section comes first, then the thirty days: 31 sections.
    WantedFile file{ReportFileName(topic), {ByKey(LunarDayGeneralKey)}};
    for (int day = 1; day <= LunarDayCount; ++day)
        file.Sections << ByKey(LunarDayKey(day));
    return file;
}

WantedFile MoonSignFile()
{
    WantedFile file{ReportFileName(TopicMoonSign), {}};
    for (int sign = 1; sign <= SignCount; ++sign)
        file.Sections << ByKey(MoonSignKey(sign));
    return file;
}

// The phase letters and the eclipse marks as the Moon panel sends them: the
// natal chart upper-cases its letters, every other chart sends them as they are.
WantedFile MoonPhaseFile()
{
    WantedFile file{ReportFileName(TopicMoonPhase), {}};
    const QString codes = MoonPhaseLetters + QStringLiteral("sl");
    for (const QChar code : codes) {
        file.Sections << ByKey(QString(code));
        // A letter is wanted as it stands and in upper case, so "s" asks for "s" and "S"; a code
        // that is not a letter is listed once.
        if (code.isLetter())
            file.Sections << ByKey(QString(code.toUpper()));
    }
    return file;
}

WantedFile RetroPlanetFile(const QList<int>& points)
{
    WantedFile file{ReportFileName(TopicRetroPlanets), {}};
    for (const int point : points) {
        // Points with a fixed motion letter are left out. The nodes are not folded here, unlike in
        // the other point files.
        if (FixedMotionLetter(point).isNull())
            file.Sections << ByKey(RetroPlanetKey(point));
    }
    return file;
}

QString AspectTriple(int point1, int point2, int aspectCode)
{
    // The dots keep neighbouring numbers apart: points 1 and 12 at 90 give "1.90.12". The order of
    // the points is kept, so the swapped pair is a different entry.
    return QStringLiteral("%1.%2.%3").arg(point1).arg(aspectCode).arg(point2);
}

bool IsResolved(const ReportText& text, const WantedSection& section)
{
    // An aspect is looked up with its whole key set rather than with section.Key, which only
    // serves as the name shown in the list of missing sections.
    return section.Aspect ? FindAspectSection(text, *section.Aspect).has_value() : text.HasSection(section.Key);
}

} // namespace

// The natal points drive the sign, house, motion and retrograde files, while the relocation and
// synastry files use their own settings. The result is 24 files, and their order here is the order
// of the coverage report.
QList<WantedFile> WantedReportSections(const CoverageCharts& charts)
{
    const QList<int>& points = charts.Natal.Points;
    QList<WantedFile> files = {
        PointFile(ReportFileName(TopicPlanetSign), points, PlanetSignKey, SignCount),
        PointFile(ReportFileName(TopicPlanetHouse), points, PlanetHouseKey, HouseCount),
        PointFile(RelocReportFileName(TopicPlanetHouse), charts.Relocation.Points, PlanetHouseKey, HouseCount),
        MotionFile(points),
        HouseFile(TopicHouseSign, HouseSignKey),
        HouseFile(TopicHouseRuler, HouseRulerKey),
        HouseFile(TopicHouseCoRuler, HouseCoRulerKey),
        NatalAspectFile(ReportFileName(TopicAspect), charts.Natal),
        NatalAspectFile(RelocReportFileName(TopicAspect), charts.Relocation),
    };
    for (const QChar letter : SynastryPairLetters)
        files << SynastryAspectFile(letter, charts.Synastry);
    files << LunarDayFile(TopicLunarBirthday) << LunarDayFile(TopicLunarCurrentDay) << MoonPhaseFile() << MoonSignFile()
          << WantedFile{ReportFileName(TopicVocMoon), {ByKey(VoidMoonKey)}}
          << WantedFile{ReportFileName(TopicPlanetaryDays), {ByKey(PlanetaryDayKey)}}
          << WantedFile{ReportFileName(TopicPlanetaryHours), {ByKey(PlanetaryHourKey)}}
          << RetroPlanetFile(points);
    return files;
}

WantedFile StarSections(const QStringList& starNames)
{
    WantedFile file{ReportFileName(TopicStar), {}};
    QSet<QString> seen;
    for (const QString& name : starNames) {
        const QString key = Trim(name);
        // Blank names are skipped and repeats dropped after trimming, so " Spica" and "Spica" ask
        // for one section.
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            file.Sections << ByKey(key);
        }
    }
    return file;
}

QStringList StarNamesOfLanguage(const QString& language)
{
    // The load has to come first: the names are then taken from the shared lists StarNames and
    // PlanetStarNames.
    LoadLanguageStrings(language, QStringLiteral("Stars"));
    QStringList names = StarNames;
    for (const QStringList& catalogue : PlanetStarNames)
        names += catalogue;
    return names;
}

CoverageSettings KindCoverageSettings(const ChartSettingsValues& chartSettings, const OrbSettingsValues& orbSettings,
                                      QChar kind)
{
    CoverageSettings settings;
    const QString shown = ShownPointFlags(chartSettings);
    for (int point = 1; point <= LastPointCode; ++point) {
        // The flags are read by position, counted from 1: a text beginning "101" shows points 1
        // and 3 but not 2.
        if (CharAt1(shown, point) == QLatin1Char('1'))
            settings.Points << point;
    }
    // Characters 2 to 5 switch the receptions by rulership, exaltation, detriment and fall.
    for (int reception = 1; reception <= 4; ++reception) {
        // The codes run from 501 to 504. A Rulership of "01010" has its marks at characters 2 and
        // 4, which gives 501 and 503.
        if (CharAt1(chartSettings.Rulership, reception + 1) == QLatin1Char('1'))
            settings.ReceptionCodes << 500 + reception;
    }
    // An angle counts only when it can form at least one aspect with a shown point, so the points
    // must be complete before this runs. One positive orb is enough to stop the search.
    const auto aspectsAPoint = [&](int angle) {
        for (const int point : settings.Points) {
            for (const int code : AspectAngles) {
                if (GetOrbOf(orbSettings.Table, orbSettings.Rule, angle, point, code, QLatin1Char(' '), kind) > 0.0)
                    return true;
            }
        }
        return false;
    };
    for (const int angle : {Ascendant, Midheaven}) {
        if (aspectsAPoint(angle))
            settings.Angles << angle;
    }
    QSet<QString> possible;
    const QList<int> all = settings.Points + settings.Angles;
    for (const int a : all) {
        // Both orders and a point with itself are asked, because synastry pairs need them: the
        // same point may stand in both charts.
        for (const int b : all) {
            for (const int code : AspectAngles) {
                if (GetOrbOf(orbSettings.Table, orbSettings.Rule, a, b, code, QLatin1Char(' '), kind) > 0.0)
                    possible.insert(AspectTriple(a, b, code));
            }
        }
    }
    // The set is captured by value, so the test stays usable after this function has returned, and
    // later changes to the orb settings do not reach it.
    settings.AspectPossible = [possible](int point1, int point2, int aspectCode) {
        return possible.contains(AspectTriple(point1, point2, aspectCode));
    };
    return settings;
}

CoverageSettings KindCoverageSettings(QChar kind)
{
    // Reads the stored chart and orb settings of the same kind, so that points and orbs belong
    // together.
    return KindCoverageSettings(LoadChartSettingsValue(kind), LoadOrbSettingsValue(kind), kind);
}

CoverageCharts FactoryCoverageCharts()
{
    return {KindCoverageSettings(QLatin1Char('N')), KindCoverageSettings(QLatin1Char('R')),
            KindCoverageSettings(QLatin1Char('Y'))};
}

QList<FileCoverage> CheckReportCoverage(const QString& reportFolder, const QList<WantedFile>& wanted,
                                        LegacyCodePage legacy)
{
    QList<FileCoverage> coverage;
    for (const WantedFile& file : wanted) {
        const std::optional<ReportText> text = ReadReportText(FindReportFile(reportFolder, file.FileName), legacy);
        // Wanted counts the sections before any lookup, so a missing file still shows how many it
        // should hold.
        FileCoverage result{file.FileName, text.has_value(), static_cast<int>(file.Sections.size()), {}};
        for (const WantedSection& section : file.Sections) {
            // Without a text every section counts as missing; testing text first also keeps the
            // dereference valid.
            if (!text || !IsResolved(*text, section))
                result.Missing << section.Key;
        }
        coverage << result;
    }
    return coverage;
}

QStringList CoverageReportLines(const QList<FileCoverage>& coverage, bool listKeys)
{
    QStringList lines;
    int wanted = 0;
    int missing = 0;
    for (const FileCoverage& file : coverage) {
        wanted += file.Wanted;
        missing += file.Missing.size();
        // A file wanting 144 sections with 4 missing is reported as "140 of 144"; the last line of
        // the report sums the same figures over all files.
        const qsizetype found = file.Wanted - file.Missing.size();
        QString line = QStringLiteral("%1: %2 of %3").arg(file.FileName).arg(found).arg(file.Wanted);
        if (!file.Present)
            line += QStringLiteral(" (no file)");
        lines << line;
        // The missing keys go on a line of their own, and complete files add none even when keys
        // are asked for.
        if (listKeys && !file.Missing.isEmpty())
            lines << QStringLiteral("  missing: ") + file.Missing.join(QLatin1Char(' '));
    }
    lines << QStringLiteral("total: %1 of %2 found, %3 missing").arg(wanted - missing).arg(wanted).arg(missing);
    return lines;
}
