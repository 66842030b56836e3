/*
 * Builds the fixed input the drawing tests work on: two charts, an aspect list, the display
 * settings and the interface texts. Settings and texts go into program-wide variables, while
 * charts and aspects are returned by value. UseFixtureChartSettings has to run before FixtureChart
 * and FixturePartner, because both filter their wheel list through the ChartPointFlags it sets.
 * The partner is derived from the first chart, so a longitude changed there moves both, and
 * FixtureAspects works on whichever chart it is given.
 */
#include "ChartFixture.h"

#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/Strings.h"

#include <cmath>

void UseFixtureChartSettings(int symbolLevels)
{
    // Flags are read by one-based point number: 1 to 22 and 25 are on, 23 and 24 off. The forty
    // further ones cover the numbers from 26 to 65.
    ChartPointFlags = QStringLiteral("1111111111111111111111001") + QString(40, QLatin1Char('1'));
    SymbolLevels = symbolLevels;
    RulershipOptions = QStringLiteral("11111");
    const QStringList styles = {"_Grn", "~Blu", "_Blu", "_Blu", "~Grn", "_Red", "_Red", "~Red",
                                "~Red", "~Pur", "~Pur", "~Pur", "~Pur", "~Oli", "~Oli", "~Oli",
                                "~Oli", "~Tea", "~Tea", "~Tea", "_Bro", "_Bro"};
    // One list of 22 styles serves applying and separating aspects alike, so the two cannot differ
    // in line style.
    OrbAspectsApplying = styles;
    OrbAspectsSeparating = styles;
}

QString WheelListOf(const std::vector<double>& longitudes, const QString& flags)
{
    QStringList entries;
    for (int p = 1; p <= 25; ++p) {
        // A negative longitude marks a point without a position, which is left out even when its
        // flag is on. The vector must reach index 25.
        if (CharAt1(flags, p) != QLatin1Char('1') || longitudes[p] < 0)
            continue;
        // Cutting to hundredths keeps 359.999 at 359.99, where rounding would give 360.00. Point 1
        // at 84.1295554 becomes 84.12 and the entry 084.1201, whose last two digits are the point
        // number.
        const double cut = std::trunc(longitudes[p] * 100) / 100;
        // The fraction of a value such as 84.12 is not exact in binary, so it is rounded here; a
        // plain cast could lose a hundredth.
        entries << IntToStrZero(static_cast<int>(cut), 3) + QLatin1Char('.')
                       + IntToStrZero(std::lround((cut - std::trunc(cut)) * 100), 2) + IntToStrZero(p, 2);
    }
    return entries.join(QLatin1Char('$'));
}

ChartState FixtureChart()
{
    ChartState c;
    // Slot 0 is filler, so that the index is the point number.
    const double points[26] = {-1,       84.1295554, 345.3580401, 65.6907016, 48.7775978,
                               11.0413098, 105.8894865, 294.0319349, 278.1652120, 283.7170770,
                               225.4015024, 308.1219155, 128.1219155, 106.0605348, 117.8773307,
                               75.9772041, 220.3263706, 34.8073221, 237.4, 234.9513286,
                               76.72, 349.4407619, 169.4407619, 12.0, 200.0, 309.6978838};
    const double cusps[13] = {0,           175.5057156, 198.8379059, 228.4006793, 264.1503317,
                              300.5240062, 331.0958067, 355.5057156, 18.8379059,  48.4006793,
                              84.1503317,  120.5240062, 151.0958067};
    for (int p = 1; p <= 25; ++p) {
        c.PointLongitudes[p] = points[p];
        c.BodyLongitudes[p] = points[p];
    }
    // The cusps are stored twice, as houses 1 to 12 and as points 51 to 62, and the two copies
    // have to agree.
    for (int i = 1; i <= 12; ++i) {
        c.HouseCusps[i] = cusps[i];
        c.PointLongitudes[50 + i] = cusps[i];
    }
    c.HouseCusps[13] = 83.6282342;
    c.HouseCusps[14] = 349.4407619;
    c.Armc = 83.6282342;
    // Indexed by point number with a filler letter at position 0, so the six R letters fall on
    // points 7 to 12.
    c.MotionLetters = QStringLiteral("DDDDDDDRRRRRRDDDDDDDDDDDDD");
    c.MotionLetters[8] = QLatin1Char('R');
    c.MotionLetters[5] = QLatin1Char('S');
    c.PlanetStarContacts = QStringLiteral("1000100");
    c.ChartName = QStringLiteral("Fixture Person");
    c.ChartGender = QLatin1Char('F');
    c.TimeBasis = QLatin1Char('L');
    c.ChartLocation = QStringLiteral("51N30000E07gb01London");
    c.ZoneOffset = 3600;
    c.ChartTime = {1990, 6, 15, 13, 0, 0};
    c.ChartUtcTime = {1990, 6, 15, 12, 0, 0};
    c.DeltaTText = QStringLiteral("+57.2 s");
    // Uses the flags as they stand at this moment; changing ChartPointFlags later does not alter
    // the list.
    c.WheelPointList = WheelListOf(c.PointLongitudes, ChartPointFlags);
    c.LunarDay = 23;
    c.MoonPhaseCode = QStringLiteral("w");
    c.QuadrantCounts = {3, 2, 1, 4};
    c.SignCounts = {1, 1, 2, 2, 0, 0, 0, 1, 0, 2, 0, 1};
    for (int p = 1; p <= 25; ++p) {
        // An approximation from the longitude alone: point 1 at 84.13 degrees gets about 23.3.
        c.Declinations[p] = 23.44 * std::sin(points[p] * M_PI / 180);
        c.LongitudeSpeeds[p] = p == 2 ? 13.36 : (p >= 7 && p <= 10 ? -0.03 : 0.95);
        c.BodyLatitudes[p] = p == 2 ? -2.88 : 0.5;
        // Houses are counted as equal 30-degree steps from the first cusp, ignoring the other
        // cusps. For point 1, 84.13 - 175.51 wraps to 268.62, which holds 8 whole steps and gives
        // house 9.
        c.BodyHouses[p] = 1 + static_cast<int>(Norm360(points[p] - cusps[1]) / 30);
        // This array counts from 0, unlike the others filled in the loop.
        c.RightAscensions[p - 1] = points[p];
    }
    c.PlanetStrengthTexts[1] = QStringLiteral("+5");
    c.PlanetStrengthTexts[2] = QStringLiteral("-3");
    c.BodyStarTexts[1] = QStringLiteral("Aldebaran (1 5)");
    c.BodyStarTexts[5] = QStringLiteral("Algol (N 5 7)");
    return c;
}

ChartState FixturePartner()
{
    ChartState c = FixtureChart();
    // Running to 62 turns the cusps at 51 to 62 together with the points. Point 2 at 345.36 passes
    // 360 and wraps to 25.36; negative slots are skipped so that an absent point does not gain a
    // position.
    for (int p = 1; p <= 62; ++p)
        if (c.PointLongitudes[p] >= 0)
            c.PointLongitudes[p] = Norm360(c.PointLongitudes[p] + 40);
    // The copy still holds the first chart's bodies and cusps, so both are taken again from the
    // turned points.
    for (int p = 1; p <= 25; ++p)
        c.BodyLongitudes[p] = c.PointLongitudes[p];
    for (int i = 1; i <= 12; ++i)
        c.HouseCusps[i] = c.PointLongitudes[50 + i];
    c.ChartName = QStringLiteral("Partner Name");
    c.ChartGender = QLatin1Char('M');
    c.WheelPointList = WheelListOf(c.PointLongitudes, ChartPointFlags);
    return c;
}

QStringList FixtureAspects(const ChartState& chart)
{
    const int angles[] = {0, 60, 90, 120, 180};
    QStringList items;
    for (int a = 1; a <= 10; ++a)
        for (int b = 1; b <= 10; ++b) {
            if (a == b)
                continue;
            const double diff = AngleDistance(chart.PointLongitudes[a] - chart.PointLongitudes[b]);
            for (const int angle : angles) {
                // The sign of the orb picks the letter, and its size is written in arc seconds.
                // Points 10 and 6 are 119.512 degrees apart, 0.488 short of 120, which gives
                // 1012006a+-1757; points 9 and 8, 5.552 apart, give 0900008s+19987.
                const double orb = diff - angle;
                // The angles lie at least 30 degrees apart, so with a limit of 6 a pair matches
                // one of them at most.
                if (std::abs(orb) <= 6.0)
                    items << IntToStrZero(a, 2) + IntToStrZero(angle, 3) + IntToStrZero(b, 2)
                                 + (orb < 0 ? QStringLiteral("a+") : QStringLiteral("s+"))
                                 + QString::number(std::lround(orb * 3600));
            }
        }
    return items;
}

#include "foundation/Language.h"

void UseFixtureTexts(bool russian)
{
    // A leading @ makes item 0 empty, so that Monday is item 1; ChartKindTitles has none and
    // starts at 0. The Cyrillic literals need the UTF-8 decoding.
    const auto list = [](const char* text) { return QString::fromUtf8(text).split(QLatin1Char('@')); };
    if (russian) {
        WeekdayNames = list("@понедельник@вторник@среда@четверг@пятница@суббота@воскресенье");
        ChartKindTitles = list("Текущий момент@Натальная карта@Момент@Элективная карта@Хорарная карта@Поиск");
        MonthNames = list("@января@февраля@марта@апреля@мая@июня@июля@августа@сентября@октября@ноября@декабря");
        MainList118 = list("Точка@Положение@Скорость@Широта@Прямое восх.@Склонение@Дом@Сила@Звёзды");
        MainList91 = list("@Солнце@Луна@Меркурий@Венера@Марс@Юпитер@Сатурн@Уран@Нептун@Плутон@Восх. узел@Нисх. узел"
                          "@Хирон@Церера@Паллада@Юнона@Веста@Лилит ист.@Лилит ср.@Колесо Фортуны@Вертекс"
                          "@Антивертекс@Прозерпина@Селена@Ср. узел");
        HouseSystemNames = list("Плацидус@Плацидус");
        SiderealTimeLabel = QStringLiteral("Звёздное время");
    } else {
        WeekdayNames = list("@Monday@Tuesday@Wednesday@Thursday@Friday@Saturday@Sunday");
        ChartKindTitles = list("Current moment@Natal chart@Moment@Election@Horary chart@Finding@Solar return"
                               "@Lunar return@Solar return@Lunar return@Relocation@Synastry");
        MonthNames = list("@January@February@March@April@May@June@July@August@September@October@November@December");
        MainList118 = list("Point@Position@Daily motion@Latitude@Right asc.@Declination@House@Strength@Fixed stars");
        MainList91 = list("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@North node@South node"
                          "@Chiron@Ceres@Pallas@Juno@Vesta@True Lilith@Mean Lilith@Fortune@Vertex@Anti-Vertex"
                          "@Proserpina@Selena@Mean node");
        HouseSystemNames = list("Placidus@Placidus");
        SiderealTimeLabel = QStringLiteral("Sidereal time");
    }
    // Everything from here on is set alike for both languages, so PointNames and MainList95 stay
    // English on a Russian page.
    WeekdayNames2 = WeekdayNames;
    // Items 1 to 25 are the points and 26 to 37 the twelve houses, unlike the longitudes, where
    // the cusps start at 51.
    PointNames = list("@Sun@Moon@Mercury@Venus@Mars@Jupiter@Saturn@Uranus@Neptune@Pluto@Node@S.Node@Chiron"
                      "@Ceres@Pallas@Juno@Vesta@Lilith@M.Lilith@Fortune@Vertex@A.Vertex@Prosp.@Selena@M.Node"
                      "@Asc@II@III@IC@V@VI@Dsc@VIII@IX@MC@XI@XII");
    BodyNames = PointNames;
    MainList95 = list("@Aries@Taurus@Gemini@Cancer@Leo@Virgo@Libra@Scorpio@Sagittarius@Capricorn@Aquarius@Pisces");
    MainList131 = QStringList(31, QStringLiteral("rd"));
    MainText135 = QStringLiteral("lunar day");
    MoonPhaseNames = list("New Moon@Waxing crescent@First quarter@Waxing gibbous@Full Moon@Waning gibbous"
                          "@Last quarter@Waning crescent");
    MainText230 = QStringLiteral("Near the Sun");
    MainList172 = list("rulership@exaltation@detriment@fall");
    MainList173 = list("[] Average: the mean daily motion of the point@[] Stars: fixed stars within orb");
    FindingPointLetters = QStringLiteral("CFM");
    AngleStarsLabel1 = QStringLiteral("Ascendant");
    AngleStarsLabel0 = QStringLiteral("Midheaven");
    DatePatterns[1] = QStringLiteral("[d] [mmmm] [yyyy]");
    DatePatterns[9] = QStringLiteral("[HH]:[nn]:[ss]");
}
