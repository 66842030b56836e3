// Times the forecast engine for one natal chart: a monthly pass (the month
// ephemeris, the month's events, and every day's events and Moon times) in
// March, when Berlin's clocks change, and in June, when they do not; a
// long-term year (twelve months of events), each beside the bare library
// calls the pass makes for its positions, so that the engine's own share
// shows; the natal arcs of a year; the monthly table from a prepared session
// to its picture, as the window draws it when a month is first shown; a
// long-term table from its session to its picture (every month's events,
// progressions and directions, and the painting), with the preparation of
// the session apart; and a daily table from Apply to its picture (the
// session, the day's events and the drawing). It prints digests of the
// long-term picture's pixels and of the events of a long-term year and a
// monthly month, so that two versions' runs show whether they differ.
//
//   bench_forecast [repeats]     (default 20, the best run counts; run from a release build)

#include "calculation/EqArcs.h"
#include "calculation/ForecastSearch.h"
#include "calculation/MonthEphemeris.h"
#include "calculation/TransitEvents.h"
#include "drawing/Palette.h"
#include "forecasts/DailyForecastTable.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/LongtermPicture.h"
#include "forecasts/MonthlyTableDrawing.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Strings.h"
#include "records/TimeRegions.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <swephexp.h>

namespace {

const QString AllFactors = QStringLiteral("11111111110111111");
const TimeArray Birth = {1975, 4, 12, 8, 40, 0};
const std::vector<double> Geo = {52.52, 13.40};

NatalPoints NatalChart(const TechniqueSettings& settings)
{
    NatalPoints natal;
    const double jd = GetJulianDay(Birth);
    for (PointCode code = 1; code <= 19; ++code) {
        const MovingPoint p = EphemerisPoint(code, jd, settings.Aberration, true);
        if (p.InUse && CharAt1(settings.PointFlags, code) == QLatin1Char('1')) {
            natal.Longitudes[code] = p.Longitude;
            natal.Declinations[code] = p.Declination;
        }
    }
    std::vector<double> cusps;
    CalcHouses(Geo, 1, cusps, jd);
    for (int h = 1; h <= 12; ++h)
        natal.Longitudes[FirstCuspCode + h - 1] = cusps[h];
    return natal;
}

// The library calls a month ephemeris makes: each slot's ecliptic and
// equatorial position at each day's start.
void BareMonth(const MonthEphemeris& month)
{
    static const int bodies[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 11, 11, 13, 12};
    char error[AS_MAXCH];
    double values[6];
    for (const EphemerisDay& day : month.Days) {
        for (const int body : bodies) {
            swe_calc_ut(day.JulianDay, body, SEFLG_SPEED, values, error);
            swe_calc_ut(day.JulianDay, body, SEFLG_SPEED | SEFLG_EQUATORIAL, values, error);
        }
    }
}

// The best of Repeats runs: on a busy machine the others measure the machine.
template <typename Work>
double Milliseconds(int repeats, Work work)
{
    double best = 0.0;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = i == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// One monthly pass: the month ephemeris, the month's events, and every
// day's events and Moon times.
std::size_t MonthlyPass(int month, const std::optional<PlaceClock>& clock, const NatalPoints& natal,
                        const TechniqueSettings& transits)
{
    const MonthEphemeris ephemeris = CalcMonthEphemeris(2026, month, clock, AllFactors, transits.Aberration);
    std::size_t events = CalcMonthTransits(ephemeris, natal, transits, AllFactors).size();
    for (int day = 1; day < static_cast<int>(ephemeris.Days.size()); ++day) {
        events += CalcDayTransits(ephemeris, day, natal, transits, AllFactors).size();
        events += CalcDayMoonTransits(ephemeris, day, natal, transits, AllFactors, clock).size();
    }
    return events;
}

// The monthly table of a Berlin person for March 2026 in Berlin's days:
// the month's data computed anew each run, then laid out and painted.
double MonthlyTable(int repeats)
{
    LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
    ForecastChoice choice;
    choice.Purpose = ForecastPurpose::Monthly;
    choice.Record = QStringLiteral("19750412084000L19750412084000A test chart            F52N31013E24de16Berlin");
    choice.DialogTime = {2026, 3, 1, 0, 0, 0};
    choice.RegionName = QStringLiteral("DE-Berlin");
    const ForecastSession session = PrepareForecastSession(choice);
    const MonthlyTexts texts{ReadLanguageSection(QStringLiteral("Forecast")),
                             SectionLine(ReadLanguageSection(QStringLiteral("DateTime")), 3)};
    PageStyle style;
    style.Colors = ReadPaletteOrFactory((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/Palette.dat")));
    style.ImageFolder = (SourceTreeDataFolder() + QStringLiteral("/Images/"));
    MonthlyDrawInput input;
    input.Session = &session;
    input.Texts = &texts;
    input.HighlightLines = AppliedHighlightLines();
    input.Location = {52.52, 13.40};
    input.LocationString = QStringLiteral("52N31013E24de16Berlin");
    const double time = Milliseconds(repeats, [&] {
        const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, input.Location);
        input.Data = &data;
        DrawMonthlyTable(input, style);
    });
    // The pixels of the whole table at two scales, plain and with a life area
    // highlighted, so that a faster picture can be shown to be the same.
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, input.Location);
    input.Data = &data;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QSize size;
    for (const int scale : {0, 5}) {
        for (const int kind : {-1, 4}) {
            style.ScaleIndex = scale;
            input.HighlightKind = kind;
            const QImage whole = DrawMonthlyTable(input, style).Image;
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(whole.constBits()), whole.sizeInBytes()));
            if (scale == 0 && kind < 0)
                size = whole.size();
        }
    }
    std::printf("monthly picture %dx%d, pixels digest (2 scales x 2 highlights) %s\n", size.width(), size.height(),
                hash.result().toHex().constData());
    return time;
}

// Every event of a long-term year and of a monthly month, as their lists
// hold them, so that a faster search can be shown to find the same.
QByteArray EventsDigest(const LongtermYear& year, const MonthlyMonthData& month)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QString& item) { hash.addData((item + QLatin1Char('\n')).toUtf8()); };
    for (const QString& arc : year.NatalArcs)
        add(arc);
    for (const LongtermMonth& m : year.Months) {
        for (const ForecastAspects& directed : m.Directed) {
            for (const ForecastAspect& a : directed)
                add(a.Item());
        }
        for (const MonthEvent& e : m.Transits)
            add(e.Item());
    }
    for (const QStringList& moved : month.MovedChartEvents) {
        for (const QString& item : moved)
            add(item);
    }
    for (const MonthEvent& e : month.MonthTransits)
        add(e.Item());
    for (const DayEvents& day : month.DayTransits) {
        for (const DayEvent& e : day)
            add(e.Item());
    }
    for (const MoonEvents& day : month.DayMoonTransits) {
        for (const MoonEvent& e : day)
            add(e.Item());
    }
    for (const QStringList* list : {&month.PhaseCodes, &month.LunarDays, &month.SunPassages, &month.VoidPeriods}) {
        for (const QString& item : *list)
            add(item);
    }
    return hash.result().toHex();
}

} // namespace

int main(int argc, char** argv)
{
    // Painting text needs the GUI; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    SetEphemerisPath();
    DataFolder = (SourceTreeDataFolder() + QStringLiteral("/"));
    SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
    const TechniqueSettings transits = LoadTechniqueSettings(QLatin1Char('T'));
    const NatalPoints natal = NatalChart(transits);
    const std::optional<PlaceClock> clock = PlaceClockOf(LoadTimeRegionRules(QStringLiteral("DE-Berlin")));

    std::size_t events = 0;
    const double monthly = Milliseconds(repeats, [&] { events += MonthlyPass(3, clock, natal, transits); });
    const MonthEphemeris march = CalcMonthEphemeris(2026, 3, clock, AllFactors, transits.Aberration);
    const double monthlyBare = Milliseconds(repeats, [&] { BareMonth(march); });
    // A month whose clock never changes shows the engine's own share.
    const double steadyMonthly = Milliseconds(repeats, [&] { events += MonthlyPass(6, clock, natal, transits); });
    const MonthEphemeris june = CalcMonthEphemeris(2026, 6, clock, AllFactors, transits.Aberration);
    const double steadyBare = Milliseconds(repeats, [&] { BareMonth(june); });
    const double ephemeris = Milliseconds(repeats, [&] {
        events += CalcMonthEphemeris(2026, 3, clock, AllFactors, transits.Aberration).Days.size();
    });
    const double monthEvents = Milliseconds(repeats, [&] { events += CalcMonthTransits(march, natal, transits, AllFactors).size(); });
    const double dayEvents = Milliseconds(repeats, [&] {
        for (int day = 1; day < static_cast<int>(march.Days.size()); ++day)
            events += CalcDayTransits(march, day, natal, transits, AllFactors).size();
    });
    const double moonEvents = Milliseconds(repeats, [&] {
        for (int day = 1; day < static_cast<int>(march.Days.size()); ++day)
            events += CalcDayMoonTransits(march, day, natal, transits, AllFactors, clock).size();
    });
    const double moonUniversal = Milliseconds(repeats, [&] {
        for (int day = 1; day < static_cast<int>(march.Days.size()); ++day)
            events += CalcDayMoonTransits(march, day, natal, transits, AllFactors, std::nullopt).size();
    });

    const double yearly = Milliseconds(repeats, [&] {
        for (int m = 1; m <= 12; ++m) {
            const MonthEphemeris month = CalcMonthEphemeris(2026, m, clock, AllFactors, transits.Aberration);
            events += CalcMonthTransits(month, natal, transits, AllFactors).size();
        }
    });
    std::vector<MonthEphemeris> year;
    for (int m = 1; m <= 12; ++m)
        year.push_back(CalcMonthEphemeris(2026, m, clock, AllFactors, transits.Aberration));
    const double yearlyBare = Milliseconds(repeats, [&] {
        for (const MonthEphemeris& month : year)
            BareMonth(month);
    });

    std::printf("monthly pass:   %8.2f ms   bare ephemeris calls %8.2f ms   ratio %.2f\n", monthly, monthlyBare,
                monthly / monthlyBare);
    std::printf("  (a month without a clock change: %.2f ms, bare calls %.2f ms, ratio %.2f)\n", steadyMonthly,
                steadyBare, steadyMonthly / steadyBare);
    std::printf("  of which month ephemeris %.2f ms, month events %.2f ms, day events %.2f ms, Moon times %.2f ms (%.2f ms in universal time)\n",
                ephemeris, monthEvents, dayEvents, moonEvents, moonUniversal);
    std::printf("long-term year: %8.2f ms   bare ephemeris calls %8.2f ms   ratio %.2f\n", yearly, yearlyBare,
                yearly / yearlyBare);
    const QString record = QStringLiteral("19750412084000L19750412084000A test chart            F52N31013E24de16Berlin");
    const double arcs = Milliseconds(repeats, [&] {
        events += CalcNatalArcs(record, {2026, 1, 1, 0, 0, 0}, {2026, 12, 31, 0, 0, 0}, transits.Aberration).size();
    });
    std::printf("natal arcs of a year: %8.2f ms\n", arcs);

    LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
    const ForecastChoice choice{ForecastPurpose::Longterm, record, {2026, 3, 9, 12, 0, 0}, AllFactors,
                                QStringLiteral("DE-Berlin")};
    ForecastSession session;
    const double prepare = Milliseconds(repeats, [&] { session = PrepareForecastSession(choice); });
    const double longterm = Milliseconds(repeats, [&] {
        const LongtermYear year = CalcLongtermYear(session, 2026);
        const LongtermPictureInput input{&year, &session, {}, -1, {}, true};
        events += DrawLongtermTable(input, PageStyle()).Hotspots.size();
    });
    LongtermYear shown;
    const double events12 = Milliseconds(repeats, [&] { shown = CalcLongtermYear(session, 2026); });
    const double painting = Milliseconds(repeats, [&] {
        const LongtermPictureInput input{&shown, &session, {}, -1, {}, true};
        events += DrawLongtermTable(input, PageStyle()).Hotspots.size();
    });
    std::printf("long-term year from session to picture: %8.2f ms   (the year's events %.2f ms, the picture %.2f ms; "
                "preparing the session on Apply %.2f ms)\n",
                longterm, events12, painting, prepare);
    {
        // The whole picture's pixels, so that a faster picture can be shown to be the same.
        const LongtermPictureInput input{&shown, &session, {}, -1, {}, true};
        const QImage whole = DrawLongtermTable(input, PageStyle()).Image;
        const QByteArray pixels(reinterpret_cast<const char*>(whole.constBits()), static_cast<int>(whole.sizeInBytes()));
        std::printf("long-term picture %dx%d, pixels digest %s\n", whole.width(), whole.height(),
                    QCryptographicHash::hash(pixels, QCryptographicHash::Sha256).toHex().constData());
        const MonthlyMonthData march2026 = CalcMonthlyData(session, 2026, 3, {52.52, 13.40});
        std::printf("events digest (the long-term year, the monthly month) %s\n",
                    EventsDigest(shown, march2026).constData());
        // A draw of a year already computed: the cache's check of its key.
        LongtermYearCache cache;
        cache.Get(session, 2026);
        const double cached = Milliseconds(repeats, [&] { events += cache.Get(session, 2026).Months.size(); });
        std::printf("a cached long-term year: %8.3f ms\n", cached);
    }
    {
        // As the window shows it: laid out, and one screen of it painted.
        QImage screen(1366, 700, QImage::Format_RGB32);
        const auto shownPart = [&](const LongtermYear& year) {
            const LongtermPictureInput input{&year, &session, {}, -1, {}, true};
            const LongtermDrawing drawing = LayOutLongtermTable(input, PageStyle());
            QPainter canvas(&screen);
            drawing.Paint(canvas, screen.rect());
            events += drawing.Hotspots().size();
        };
        const double shownLongterm = Milliseconds(repeats, [&] { shownPart(CalcLongtermYear(session, 2026)); });
        const double shownPainting = Milliseconds(repeats, [&] { shownPart(shown); });
        std::printf("long-term year from session to the shown screen: %8.2f ms   (the picture %.2f ms)\n", shownLongterm,
                    shownPainting);
    }
    std::printf("monthly table from session to picture: %8.2f ms\n", MonthlyTable(repeats));
    {
        PageStyle style;
        style.Colors = *ReadPaletteFile(SettingsFolder + QStringLiteral("Default/Palette.dat"));
        const DailyTableTexts texts = LoadDailyTableTexts();
        const ForecastChoice dailyChoice{ForecastPurpose::Daily, record, {2026, 12, 12, 12, 0, 0}, AllFactorsOn, QString()};
        const QString place = QStringLiteral("52N31013E24de16Berlin");
        const auto dailyPicture = [&](const ForecastSession& daySession) {
            const DailyForecastData data = CalcDailyForecast(daySession, place);
            events += DrawDailyTable(style, data, texts, -1, AppliedHighlightLines(), QLatin1Char('0')).Hotspots.size();
        };
        const ForecastSession dailySession = PrepareForecastSession(dailyChoice);
        const double daily = Milliseconds(repeats, [&] { dailyPicture(dailySession); });
        const double apply = Milliseconds(repeats, [&] { dailyPicture(PrepareForecastSession(dailyChoice)); });
        std::printf("daily table from session to picture: %8.2f ms   (from Apply, with the session: %.2f ms)\n", daily,
                    apply);
    }
    std::printf("(%zu events in all)\n", events);
    return 0;
}
