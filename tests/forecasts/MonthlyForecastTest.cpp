// The monthly forecast table: its slow transits' exact and station days
// against swetest in the local days of Kyiv, the natal arcs shown for a
// month, the suffixes of its events, the void periods across both month
// edges, the natal arcs' colours, the weekdays of a region east of +12 h,
// and the window's keyed month data (a highlight or a colour repaints without
// the ephemeris; another person, month, factor set, sensitive point or
// technique setting computes anew).
#include "AspectReference.h"
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "PartPainting.h"
#include "TechniqueChanges.h"
#include "calculation/MonthEphemeris.h"
#include "calculation/Moon.h"
#include "calculation/Planets.h"
#include "drawing/RenderSupport.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/ForecastTexts.h"
#include "forecasts/MonthlyForecastData.h"
#include "forecasts/MonthlyTableDrawing.h"
#include "forecasts/SkyMonth.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Angles.h"
#include "mainwindow/SwetestLines.h"
#include "records/CurrentLocation.h"
#include "records/TimeRegions.h"

#include <QAction>
#include <QDateTime>
#include <QPushButton>
#include <QTimeZone>
#include <QToolButton>
#include <cmath>
#include <memory>

namespace {

// The narrow no-break space U+202F. Each suffix expected in the event suffix test begins with it,
// so an ordinary space in its place fails the comparison.
const QChar Narrow(0x202F);

// Builds the session through PrepareForecastSession, as one choice of person, region and factor
// flags. Only the year and month of the dialog time vary: it is midnight on the first. An empty
// region name is a valid argument, used below for a session without the Kyiv region.
ForecastSession MonthlySession(const QString& record, int year, int month, const QString& region,
                               const QString& flags = AllFactorsOn)
{
    ForecastChoice choice;
    choice.Purpose = ForecastPurpose::Monthly;
    choice.Record = record;
    choice.DialogTime = {year, month, 1, 0, 0, 0};
    choice.FactorFlags = flags;
    choice.RegionName = region;
    return PrepareForecastSession(choice);
}

// Longitude and its speed of body p (1 Sun .. 10 Pluto) at a universal moment.
std::pair<double, double> ReferencePosition(int p, const QDateTime& universal)
{
    // swetest numbers the Sun 0 and Pluto 9, one less than the body numbers here, so p = 1 picks
    // '0' and p = 10 picks '9'. A p outside 1 to 10 has no character to pick.
    static const QString bodies = QStringLiteral("0123456789");
    // The date and time go out as they stand under -ut, so the moment must already be in universal
    // time. The format letters l and s ask for the longitude in degrees and its speed in degrees a
    // day, in that order.
    const QStringList lines = Reference({QStringLiteral("-b") + universal.toString(QStringLiteral("d.M.yyyy")),
                                         QStringLiteral("-ut") + universal.toString(QStringLiteral("HH:mm:ss")),
                                         QStringLiteral("-p") + bodies.at(p - 1), QStringLiteral("-fls")});
    const std::vector<double> values = Numbers(lines.value(0));
    // The checked access throws when swetest printed fewer than two numbers, so a missing program
    // or data file fails the test instead of yielding a zero position.
    return {values.at(0), values.at(1)};
}

// Universal time of local midnight in Kyiv, from the system's zoneinfo.
QDateTime KyivDayStart(const QDate& day)
{
    // Midnight is resolved in the zone for each date by itself, so the change of clocks is allowed
    // for: 1 March 2026 starts at 22:00 UT on 28 February, but 1 April starts at 21:00 UT on 31
    // March.
    return QDateTime(day, QTime(0, 0), QTimeZone("Europe/Kyiv")).toUTC();
}

// The texts are read anew at each call, so a test that switches the language must set the language
// folder first and call this afterwards.
MonthlyTexts LanguageTexts()
{
    return {ReadLanguageSection(QStringLiteral("Forecast")), SectionLine(ReadLanguageSection(QStringLiteral("DateTime")), 3)};
}

// What the picture of Kyiv's month is drawn from, without a highlight.
MonthlyDrawInput KyivInput(const ForecastSession& session, const MonthlyMonthData& data, const MonthlyTexts& texts)
{
    // The input only points at the caller's session, data and texts. All three must outlive it, so
    // never pass a temporary here.
    MonthlyDrawInput input;
    input.Session = &session;
    input.Data = &data;
    input.Texts = &texts;
    input.HighlightLines = AppliedHighlightLines();
    // The same place in two notations: 50N27 is 50 + 27/60 = 50.45 and 30E31 is 30 + 31/60, about
    // 30.52. The tests pass the same pair to CalcMonthlyData, so the month computed and the month
    // drawn belong to one location.
    input.Location = {50.45, 30.52};
    input.LocationString = QStringLiteral("50N27030E31ua01Kyiv");
    return input;
}

// Prepares the data folder for computing a month: the language fixture's folder first, then the
// ephemeris path, the check for Kyiv's rules, and the ephemeris files from the source tree. A
// failed ASSERT in SetUp keeps the test body from running.
class MonthlyTableTest : public ForecastLanguageFolder {
protected:
    void SetUp() override
    {
        ForecastLanguageFolder::SetUp();
        SetEphemerisPath();
        ASSERT_TRUE(QFile::exists(DataFolder + QStringLiteral("TRData/timeregions/UA-Kyiv.tr")));
        // The new moons and eclipses of the lunar days and phases.
        ASSERT_TRUE(CopyTree((SourceTreeDataFolder() + QStringLiteral("/Ephemeris/")), DataFolder + QStringLiteral("Ephemeris/")));
        // Comes after the copy of the Ephemeris folder, which brings the lists into the data
        // folder.
        LoadEclipseLists();
    }
};

} // namespace

// Checks each event against swetest at the two ends of a local day rather than at its exact
// moment: a sign that changes between the ends shows that the turn or the exact aspect lies inside
// the day.
TEST_F(MonthlyTableTest, ExactAndStationDaysAgreeWithSwetestInKyivDays)
{
    const ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, {50.45, 30.52});
    // Birth positions at 12:00 UT on 7 July 1985. The leading 0.0 fills index 0, so that natal[n]
    // is the body numbered n, from 1 to 10.
    const std::vector<double> natal = [] {
        std::vector<double> longitudes{0.0};
        for (int p = 1; p <= 10; ++p)
            longitudes.push_back(ReferencePosition(p, QDateTime(QDate(1985, 7, 7), QTime(12, 0), QTimeZone::utc())).first);
        return longitudes;
    }();
    int exact = 0;
    int stations = 0;
    for (const MonthEvent& event : data.MonthTransits) {
        // Moving bodies above 10 are passed over because ReferencePosition covers only the ten
        // from Sun to Pluto.
        const int p = event.Aspect.Moving;
        const int n = event.Aspect.Natal;
        if (p > 10)
            continue;
        SCOPED_TRACE(event.Item().toStdString());
        if (event.Mark == QLatin1Char('D') || event.Mark == QLatin1Char('R')) {
            // The planet turns during the local day: its speed at that day's
            // start and at the next day's differ in sign.
            const QDate day(2026, 3, event.Day);
            const double before = ReferencePosition(p, KyivDayStart(day)).second;
            const double after = ReferencePosition(p, KyivDayStart(day.addDays(1))).second;
            // A speed of -0.01 at the start and +0.02 at the end gives a negative product, and the
            // positive end speed calls for D. The opposite order calls for R.
            EXPECT_LT(before * after, 0.0);
            EXPECT_EQ(event.Mark == QLatin1Char('D'), after > 0);
            ++stations;
        } else if (event.Mark == QLatin1Char('E') && n >= 1 && n <= 10 && event.Aspect.Angle <= 180) {
            // Exact during the local day before the one it is dated.
            const QDate day(2026, 3, event.Day);
            // An event dated the 23rd is tested from midnight of the 22nd to midnight of the 23rd.
            // One dated the 1st reaches back to 28 February, which the date arithmetic handles.
            const QDateTime start = KyivDayStart(day.addDays(-1));
            const QDateTime end = KyivDayStart(day);
            // Signed distance from the exact aspect: offsets of -0.3 and +0.6 at the two ends
            // multiply to less than zero, so the aspect was exact between them. A product of zero
            // also passes, for exactness right at a midnight.
            const auto offExact = [&](const QDateTime& at) {
                return SignedFromExact(ReferencePosition(p, at).first, natal[n], ExactAngle(event.Aspect.Angle));
            };
            EXPECT_LE(offExact(start) * offExact(end), 0.0);
            ++exact;
        }
    }
    // Without these two floors the test would pass on a month whose events were all skipped by the
    // loop.
    EXPECT_GE(stations, 1);
    EXPECT_GE(exact, 1);
}

// Seconds from Start at which swetest's Moon first stands Elongation degrees
// from its Sun, from positions a minute apart through the day; -1 when it
// never does.
double ReferencePhaseSeconds(const QDateTime& start, double elongation)
{
    // Asks for 1441 moments 1/1440 of a day apart, which covers 24 hours with both ends included.
    // The bodies 0 and 1 give two lines for each moment, the Sun's and then the Moon's.
    const QStringList lines = Reference({QStringLiteral("-b") + start.toString(QStringLiteral("d.M.yyyy")),
                                         QStringLiteral("-ut") + start.toString(QStringLiteral("HH:mm:ss")),
                                         QStringLiteral("-p01"), QStringLiteral("-n1441"),
                                         QStringLiteral("-s%1").arg(1.0 / 1440, 0, 'g', 17), QStringLiteral("-fl")});
    std::vector<double> off;
    // Takes the lines in pairs, Moon less Sun less the wanted elongation, so the value passes
    // through zero at the phase. Norm180 keeps a difference across 0 degrees Aries small; an
    // unpaired last line is ignored.
    for (int k = 0; k + 1 < lines.size(); k += 2)
        off.push_back(Norm180(Numbers(lines[k + 1]).at(0) - Numbers(lines[k]).at(0) - elongation));
    for (std::size_t m = 0; m + 1 < off.size(); ++m) {
        // The first change of sign brackets the phase, and a straight line between the two minutes
        // places it. With -0.002 at m = 10 and +0.006 at m = 11 the fraction is 0.002/0.008 =
        // 0.25, which gives 60 x 10.25 = 615 seconds.
        if ((off[m] < 0) != (off[m + 1] < 0))
            return 60.0 * (m + off[m] / (off[m] - off[m + 1]));
    }
    return -1;
}

// The phases of December 2026 in Kyiv: each at the second swetest's Moon
// reaches it, in the monthly table and in the sky month alike (the last
// quarter of the 1st, 06:08:40 universal time, is 08:08 in Kyiv).
TEST_F(MonthlyTableTest, PhasesAreTimedWhereSwetestsMoonReachesThemAsInTheSkyMonth)
{
    const ForecastSession session = MonthlySession(Anna(), 2026, 12, QStringLiteral("UA-Kyiv"));
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 12, {50.45, 30.52});
    // Computed from the same clock and place as the table, so that the two can be compared day by
    // day without a tolerance.
    const SkyMonth sky = CalcSkyMonth(2026, 12, session.Clock, {50.45, 30.52});
    ASSERT_EQ(data.PhaseMoments.size(), 31u);
    ASSERT_EQ(sky.Days.size(), 31u);
    const QTimeZone kyiv("Europe/Kyiv");
    int phases = 0;
    for (int d = 1; d <= 31; ++d) {
        const QString& code = data.PhaseCodes.at(d - 1);
        const std::optional<Timestamp>& moment = data.PhaseMoments.at(d - 1);
        EXPECT_EQ(sky.Days.at(d - 1).PhaseCode, code) << d;
        EXPECT_EQ(sky.Days.at(d - 1).PhaseLocal, moment) << d;
        // The position in this string is the number of quarters: n is 0 degrees, 1 is 90, f is 180
        // and 3 is 270. Another first letter gives -1, a day between the principal phases, which
        // must carry no moment.
        const int at = QStringLiteral("n1f3").indexOf(code.left(1));
        if (at < 0) {
            EXPECT_FALSE(moment) << d << ' ' << code.toStdString();
            continue;
        }
        ASSERT_TRUE(moment) << d;
        const QDateTime start = KyivDayStart(QDate(2026, 12, d));
        const double seconds = ReferencePhaseSeconds(start, 90.0 * at);
        ASSERT_GE(seconds, 0) << d;
        const QDateTime expected = start.addMSecs(std::llround(seconds * 1000)).toTimeZone(kyiv);
        const QDateTime shown = QDateTime::fromString(*moment, QStringLiteral("yyyyMMddHHmmss"));
        // The shown timestamp is parsed without a zone. The expected one is therefore rebuilt from
        // its bare Kyiv date and time, so that both are read as the same kind of clock time and
        // the difference is not shifted by a zone offset. Two seconds are allowed.
        EXPECT_LE(std::llabs(shown.secsTo(QDateTime(expected.date(), expected.time()))), 2)
            << d << ": " << moment->toStdString() << ", swetest " << expected.toString().toStdString();
        ++phases;
    }
    // Four phases take about 29.5 days, so a month of 31 days holds at least four.
    EXPECT_GE(phases, 4);
    EXPECT_EQ(data.PhaseMoments.at(0).value_or(Timestamp()).left(12), QStringLiteral("202612010808"));
}

TEST_F(MonthlyTableTest, TheVoidPeriodsReachOverBothEdgesOfTheMonth)
{
    const ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, {50.45, 30.52});
    ASSERT_GE(data.VoidPeriods.size(), 10);
    // Each entry is a 14-digit start, one separating character and a 14-digit end at position 15.
    // Digits of fixed width from year down to second sort as text in time order, so plain string
    // comparison is enough.
    EXPECT_LT(data.VoidPeriods.first().left(14), QStringLiteral("20260301000000"));
    EXPECT_GT(data.VoidPeriods.last().mid(15, 14), QStringLiteral("20260401000000"));
    // Each period must end strictly before the next begins, which checks the order of the list and
    // the absence of overlaps and duplicates at once.
    for (int i = 1; i < data.VoidPeriods.size(); ++i)
        EXPECT_LT(data.VoidPeriods[i - 1].mid(15, 14), data.VoidPeriods[i].left(14));
}

TEST(MonthlyNatalArcs, AConjunctionShowsForAYearEitherSideAndOtherArcsForHalfAYear)
{
    // House, angle, planet, class, year and month.
    const QStringList events = {QStringLiteral("0100005E202601"), QStringLiteral("0409003C202601"),
                                QStringLiteral("0712007e202601"), QStringLiteral("0409003C202601"),
                                QStringLiteral("1006009E202701")};
    struct Case {
        int year, month;
        // Chooses the class of arcs: true takes the entries marked E and C, false only those
        // marked e. The arc events[2] lies within half a year of July 2025, yet is absent there
        // because of its class.
        bool main;
        QStringList shown;
    };
    // Both limits are inclusive. The conjunction of January 2026 shows from January 2025 to
    // January 2027, and the square of that month from July 2025 to July 2026. The square stands
    // twice in the events but is expected once.
    const std::vector<Case> cases = {
        {2025, 1, true, {events[0]}},             // a conjunction twelve months before
        {2024, 12, true, {}},                     // thirteen before: none
        {2025, 7, true, {events[0], events[1]}},
        {2026, 7, true, {events[0], events[1], events[4]}},
        {2026, 8, true, {events[0], events[4]}},  // the square's half year is over
        {2027, 1, true, {events[0], events[4]}},
        {2027, 2, true, {events[4]}},
        {2026, 1, false, {events[2]}},            // the secondary class alone
    };
    for (const Case& c : cases) {
        // Needs a fresh list for each case: the call records here what it has shown and leaves out
        // what is already recorded, so a shared list would empty the later cases.
        QStringList shown;
        EXPECT_EQ(NatalArcsOfMonth(events, c.year, c.month, c.main, shown), c.shown) << c.year << "-" << c.month;
    }
    // Shown once in the drawing, even when the other section lists it too.
    QStringList shown;
    // This call serves only to fill the list; its result is not needed.
    NatalArcsOfMonth(events, 2026, 1, true, shown);
    EXPECT_TRUE(NatalArcsOfMonth({events[0]}, 2026, 1, true, shown).isEmpty());
}

TEST(MonthlyEventSuffix, MarksOrbsExactDaysAndStations)
{
    // The marks are taken by position: the first for applying, the second for separating, the
    // third for the p that follows when the motion is an upper case S.
    const QString marks = QStringLiteral("asp");
    struct Case {
        QChar marker, motion;
        int orb, day;
        QString suffix;
    };
    // With an orb of 0 no number is written. An exact event dated the 23rd shows [22], the local
    // day on which it happens, while a station keeps its own day, 7 or 30.
    const std::vector<Case> cases = {
        {'~', 'a', 2, 5, QString(Narrow) + QStringLiteral("·2a")},
        {'~', 'S', 0, 5, QString(Narrow) + QStringLiteral("·sp")},
        {'E', 'a', 0, 23, QString(Narrow) + QStringLiteral("[22]")},
        // A station exchanges applying and separating.
        {'D', 'a', 1, 7, QString(Narrow) + QStringLiteral("·1s·D·7")},
        {'R', 's', 3, 30, QString(Narrow) + QStringLiteral("·3a·R·30")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FactorEventSuffix(c.marker, c.motion, c.orb, c.day, marks), c.suffix);
    // Here the motion and orb come out of the entry's own text: a1 gives the same form as motion a
    // with orb 1 does above.
    EXPECT_EQ(DayTransitSuffix(QStringLiteral("0209005a1-4000~"), marks), QString(Narrow) + QStringLiteral("·1a"));
    EXPECT_EQ(DayTransitSuffix(QStringLiteral("0309005s0360E"), marks), QString(Narrow) + QStringLiteral("[0]"));
    // A slow planet days from exactness shows the day count.
    EXPECT_EQ(DayTransitSuffix(QStringLiteral("0609005a27200~"), marks), QString(Narrow) + QStringLiteral("·a.2"));
}

TEST(MonthlyRecentMonths, SixAreKeptAndTheOthersListedInTimeOrder)
{
    // The second March 2026 neither adds an entry nor renews the first, so March stays the oldest.
    // When August arrives as the seventh month, March is dropped and January 2026 becomes the
    // first. Had the repeat moved March to the end, January would have gone instead.
    QStringList history;
    for (const QString& line : {QStringLiteral("202603March 2026"), QStringLiteral("202601January 2026"),
                                QStringLiteral("202603March 2026"), QStringLiteral("202512December 2025"),
                                QStringLiteral("202605May 2026"), QStringLiteral("202606June 2026"),
                                QStringLiteral("202607July 2026"), QStringLiteral("202608August 2026")})
        AddRecentMonth(history, line);
    EXPECT_EQ(history.size(), 6);
    EXPECT_EQ(history.first(), QStringLiteral("202601January 2026"));
    // The month on display is left out of its own menu. The rest are sorted by their leading year
    // and month, so December 2025 comes before January 2026 although it was added later.
    EXPECT_EQ(RecentMonthMenu(history, QStringLiteral("202608August 2026")),
              (QStringList{QStringLiteral("202512December 2025"), QStringLiteral("202601January 2026"),
                           QStringLiteral("202605May 2026"), QStringLiteral("202606June 2026"),
                           QStringLiteral("202607July 2026")}));
}

namespace {

// Adds a monthly window with a fixed location and clock to the table fixture. The fixture owns the
// window and deletes it, and it puts back the global location, which would otherwise carry over
// into later tests.
class MonthlyWindowTest : public MonthlyTableTest {
protected:
    void SetUp() override
    {
        MonthlyTableTest::SetUp();
        SavedLocation = CurrentLocation;
        CurrentLocation = QStringLiteral("50N27030E31ua01Kyiv");
        Window = new TForm30;
        Window->Restyle(FactoryStyle(0));
        // Pins the present to 5 July 2026, so the button for the current month leads to the same
        // month whenever the tests run.
        Window->NowStamp = [] { return QStringLiteral("20260705120000"); };
    }
    void TearDown() override
    {
        // Tests store lambdas here that refer to their own locals and to this window. Those locals
        // are gone by now and the window follows on the next line, so the links must not survive
        // into another test.
        ForecastLinks = {};
        delete Window;
        CurrentLocation = SavedLocation;
        MonthlyTableTest::TearDown();
    }
    TForm30* Window = nullptr;
    QString SavedLocation;
};

} // namespace

TEST_F(MonthlyWindowTest, AHighlightRepaintsTheMonthWithoutTheEphemeris)
{
    Window->ShowSession(MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv")));
    const QStringList plain = Window->HotspotList;
    // Counted after the month is first shown, so the computation of the month itself is not
    // included. An unchanged count afterwards proves that the repaint used only the month data
    // already held.
    const long long computed = EphemerisCallCount();
    Window->SetHighlight(5);
    EXPECT_EQ(EphemerisCallCount(), computed);
    Window->CancelHighlight();
    EXPECT_EQ(EphemerisCallCount(), computed);
    EXPECT_EQ(Window->HotspotList, plain);
}

// The window paints the month a part at a time where it is shown, with the
// pixels of the whole picture, plain at the smallest scale and with an area
// highlighted at a larger one; it holds no picture of the whole month.
TEST_F(MonthlyWindowTest, EveryShownPartHasThePixelsOfTheWholePicture)
{
    const ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    // The layout takes the month data as a shared pointer while the input holds a plain pointer to
    // the same object, so both descriptions of the picture rest on one computation.
    const auto data = std::make_shared<const MonthlyMonthData>(CalcMonthlyData(session, 2026, 3, {50.45, 30.52}));
    const MonthlyTexts texts = LanguageTexts();
    for (const auto& [scale, kind] : {std::pair{0, -1}, std::pair{5, 5}}) {
        // Names the case in a failure: -1 for scale 0 without a highlight, 505 for scale 5 with
        // area 5.
        SCOPED_TRACE(scale * 100 + kind);
        MonthlyDrawInput input = KyivInput(session, *data, texts);
        input.HighlightKind = kind;
        const MonthlyPicture whole = DrawMonthlyTable(input, FactoryStyle(scale));
        const MonthlyDrawing drawing = LayOutMonthlyTable(input, data, FactoryStyle(scale));
        ASSERT_EQ(drawing.Size(), whole.Image.size());
        EXPECT_EQ(drawing.Hotspots(), whole.Hotspots);
        EXPECT_EQ(drawing.Title(), whole.Title);
        EXPECT_EQ(drawing.Image(), whole.Image);
        // The drawing's own full image was compared above; this checks that painting it piece by
        // piece leaves no seams or shifted parts against the same reference.
        ExpectEveryPartHasTheWholePicturesPixels(
            whole.Image, [&](QPainter& canvas, const QRect& part) { drawing.Paint(canvas, part); });
    }
    Window->resize(700, 900);
    Window->ShowSession(session);
    // Lets the pending resize and paint events run, so that the comparison meets a window already
    // laid out and painted.
    QCoreApplication::processEvents();
    ExpectTheScrolledWindowShowsThePicture(*Window);
}

namespace {

// Whether a table shows the area in its Highlight menu too: the one item
// checked, the cancel item enabled, the red item naming it.
::testing::AssertionResult ShowsArea(const TForecastTableWindow& table, int kind)
{
    if (table.HighlightKind() != kind)
        return ::testing::AssertionFailure() << "the table highlights " << table.HighlightKind();
    // Walks through the whole menu, so a second item left checked from an earlier area is caught
    // as well as a missing check. The kind is the index of its item, so this helper suits only a
    // table with a highlight.
    for (int index = 0; index < static_cast<int>(table.HighlightItems.size()); ++index) {
        if (table.HighlightItems[index]->isChecked() != (index == kind))
            return ::testing::AssertionFailure() << "item " << index << " checked wrongly";
    }
    // isHidden asks whether the item itself was hidden. isVisible would also be false for a table
    // whose window is not on screen.
    if (!table.MenuCancelHighlight->isEnabled() || table.MenuHighlightItem->isHidden() ||
        table.MenuHighlightItem->text() != table.HighlightKindName())
        return ::testing::AssertionFailure() << "no cancel item or red item";
    return ::testing::AssertionSuccess();
}

} // namespace

// Each table opened from another takes over its area, menu and all, and
// gives it on; an Apply of the date dialog leaves a table's own.
TEST_F(MonthlyWindowTest, AnOpenedTableTakesOverTheAreaOfTheOneThatOpenedIt)
{
    const QString transits = QStringLiteral("00000010000000000");
    TForm27 daily;
    TForm31 longterm;
    // Each link passes the session straight to one of the three tables. The two local ones are
    // held by reference, so the links are of use only within this test.
    ForecastLinks.showMonthly = [&](const ForecastSession& s) { Window->ShowSession(s); };
    ForecastLinks.showLongterm = [&](const ForecastSession& s) { longterm.ShowSession(s); };
    ForecastLinks.showDaily = [&](const ForecastSession& s) { daily.ShowSession(s, CurrentLocation); };
    Window->ShowSession(MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"), transits));
    Window->SetHighlight(5);

    // The area travels along the chain: 5 from the monthly to the longterm table, 20 back to the
    // monthly and on to the daily table, then 8 back to the monthly one.
    Window->MenuForecastLongtermClick();
    EXPECT_TRUE(ShowsArea(longterm, 5));
    longterm.SetHighlight(20);
    longterm.OpenMonthlyForecast(4);
    EXPECT_EQ(Window->MonthlyMonth(), 4);
    EXPECT_TRUE(ShowsArea(*Window, 20));
    Window->OpenDailyForecast(10);
    EXPECT_TRUE(ShowsArea(daily, 20));
    EXPECT_TRUE(daily.windowTitle().endsWith(daily.HighlightKindName()));
    daily.SetHighlight(8);
    daily.MenuForecastMonthlyClick();
    EXPECT_TRUE(ShowsArea(*Window, 8));

    // Showing a session directly is not an opening from another table, so the area 8 stays in
    // spite of the new month.
    Window->ShowSession(MonthlySession(Anna(), 2026, 6, QStringLiteral("UA-Kyiv"), transits));
    EXPECT_TRUE(ShowsArea(*Window, 8));
    // The longterm table was last given 20 and did not open or get opened when the daily table
    // handed on 8, so 20 is still its own.
    longterm.ShowSession(PrepareForecastSession({ForecastPurpose::Longterm, Anna(), {2027, 1, 1, 0, 0, 0}, transits,
                                                 QStringLiteral("UA-Kyiv")}));
    EXPECT_TRUE(ShowsArea(longterm, 20));
}

TEST_F(MonthlyWindowTest, AnotherPersonMonthOrFactorSetComputesAnew)
{
    Window->ShowSession(MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv")));
    const QStringList anna = Window->HotspotList;
    // Compares the count of ephemeris calls around one change. The steps build on each other, each
    // starting from the month the previous one left in the window, so their order matters.
    const auto recomputes = [&](const std::function<void()>& change) {
        const long long before = EphemerisCallCount();
        change();
        return EphemerisCallCount() > before;
    };
    EXPECT_TRUE(recomputes([&] {
        Window->ShowSession(MonthlySession(PersonRecord(QStringLiteral("Boris")), 2026, 3, QStringLiteral("UA-Kyiv")));
    }));
    EXPECT_NE(Window->HotspotList, anna);
    EXPECT_TRUE(recomputes([&] {
        Window->ShowSession(
            MonthlySession(PersonRecord(QStringLiteral("Boris")), 2026, 3, QStringLiteral("UA-Kyiv"), QStringLiteral("00000010000000000")));
    }));
    // Button3 goes one month forward, here from March to April.
    EXPECT_TRUE(recomputes([&] { Window->Button3Click(); }));
    EXPECT_EQ(Window->MonthlyMonth(), 4);
    EXPECT_TRUE(recomputes([&] {
        Window->ShowSession(MonthlySession(PersonRecord(QStringLiteral("Boris")), 2026, 4, QString())); // another region
    }));
}

TEST_F(MonthlyWindowTest, TheCurrentMonthButtonEnablesTheMonthButtonsAgain)
{
    // December 3000 has no following month to go to, so the forward button is off while Button1
    // still works.
    Window->ShowSession(MonthlySession(Anna(), 3000, 12, QString(), QStringLiteral("00000010000000000")));
    EXPECT_FALSE(Window->Button3->isEnabled());
    EXPECT_TRUE(Window->Button1->isEnabled());
    // Jumps to the month of the fixture's fixed clock, July 2026, from where a following month
    // exists again.
    Window->Button2Click();
    EXPECT_EQ(Window->MonthlyYear(), 2026);
    EXPECT_EQ(Window->MonthlyMonth(), 7);
    EXPECT_TRUE(Window->Button3->isEnabled());
    EXPECT_TRUE(Window->Button9->isEnabled());
}

TEST_F(MonthlyWindowTest, EachInputOfTheMonthComputesItAnewAndNothingElseDoes)
{
    // One session is changed step by step and never reset, so each showing differs from the one
    // before by a single change. The check that it has sensitive points is needed because one is
    // removed below.
    ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    ASSERT_FALSE(session.SensitivePoints.isEmpty());
    Window->ShowSession(session);
    std::vector<SessionChange> changes = TechniqueChanges();
    changes.push_back({"a sensitive point", [](ForecastSession& s) { s.SensitivePoints.removeLast(); }, true});
    for (const SessionChange& c : changes) {
        SCOPED_TRACE(c.What);
        c.Change(session);
        const QStringList before = Window->HotspotList;
        const long long calls = EphemerisCallCount();
        Window->ShowSession(session);
        // Tests both directions: a change marked as an input must cause ephemeris calls, and one
        // not so marked must cause none.
        EXPECT_EQ(EphemerisCallCount() > calls, c.Recomputes);
        if (!c.Recomputes) {
            EXPECT_EQ(Window->HotspotList, before);
        }
    }
    // The natal arcs are drawn from the session, never kept with the month.
    const QString arc = QStringLiteral("0100005E202603");
    // A conjunction dated in the month shown, so it is within its year. It must appear among the
    // hotspots without any ephemeris call, which shows that the arcs are read from the session at
    // drawing time.
    session.NatalArcs.Events = {arc};
    const long long calls = EphemerisCallCount();
    Window->ShowSession(session);
    EXPECT_EQ(EphemerisCallCount(), calls);
    EXPECT_TRUE(std::any_of(Window->HotspotList.begin(), Window->HotspotList.end(),
                            [&](const QString& h) { return ParseHotspot(h).Action == QStringLiteral("me") + arc; }));
}

TEST_F(MonthlyWindowTest, ADayOpensAtNoonOnTheRegionsClock)
{
    std::optional<ForecastSession> opened;
    // Catches the session handed over instead of opening a daily table, so that its moment can be
    // examined.
    ForecastLinks.showDaily = [&](const ForecastSession& s) { opened = s; };
    Window->ShowSession(MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"), QStringLiteral("00000010000000000")));
    // The day before Kyiv's clocks go forward, the day they do, and after.
    for (const int day : {28, 29, 30}) {
        opened.reset();
        Window->OpenDailyForecast(day);
        ASSERT_TRUE(opened.has_value());
        // Noon in Kyiv is 10:00 UT on the 28th but 09:00 UT on the 29th and 30th. Adding twelve
        // hours to midnight would give 13:00 local time on the 29th, the day of 23 hours.
        const QDateTime noon = QDateTime(QDate(2026, 3, day), QTime(12, 0), QTimeZone("Europe/Kyiv")).toUTC();
        EXPECT_EQ(ArrayToTimestamp(opened->Moment), noon.toString(QStringLiteral("yyyyMMddHHmmss"))) << day;
        EXPECT_EQ(opened->Purpose, ForecastPurpose::Daily);
    }
    // Drops the link while the local it writes to still exists.
    ForecastLinks = {};
}

TEST_F(MonthlyWindowTest, NatalArcsAreComputedAgainOnlyAYearAwayAndRecentMonthsBelongToOnePerson)
{
    // Natal arcs computed eleven months before the month shown: a month on
    // they are 365 days old and kept, two months on they are computed again.
    ForecastSession anna = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"), QStringLiteral("10000000000000000"));
    // From 16 April 2025 to 16 April 2026 is 365 days, the last age at which the arcs are kept. In
    // May they would be 395 days old, and the new stamp falls on the 16th of the month shown.
    anna.NatalArcs.Stamp = QStringLiteral("20250416000000");
    Window->ShowSession(anna);
    Window->Button3Click();
    EXPECT_EQ(Window->Session().NatalArcs.Stamp, QStringLiteral("20250416000000"));
    Window->Button3Click();
    EXPECT_EQ(Window->Session().NatalArcs.Stamp, QStringLiteral("20260516000000"));
    EXPECT_FALSE(Window->Session().NatalArcs.Events.isEmpty());
    // March, April and May have been shown, and the menu offers those other than May.
    EXPECT_EQ(Window->MonthHistory.size(), 3);
    EXPECT_TRUE(Window->MenuForecastMonths[0]->isVisible());
    Window->ShowSession(
        MonthlySession(PersonRecord(QStringLiteral("Boris")), 2026, 3, QStringLiteral("UA-Kyiv"), QStringLiteral("10000000000000000")));
    // Another person starts a new history holding only the month now shown. As the menu leaves
    // that one out, none of its items is visible.
    EXPECT_EQ(Window->MonthHistory.size(), 1);
    for (const QAction* item : Window->MenuForecastMonths)
        EXPECT_FALSE(item->isVisible());
}

TEST_F(MonthlyTableTest, NatalArcsTakeTheNatalOrbColoursInEveryMonth)
{
    // The natal kind's lists red, every technique's blue: a natal arc drawn
    // in blue would have taken the colours of a technique searched for the
    // month.
    ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"), QStringLiteral("11111110000000000"));
    for (TechniqueNatal& technique : session.Snapshot.Techniques)
        PaintOrbLists(technique.Settings.Orbs, technique.Settings.Kind == QLatin1Char('N') ? QStringLiteral("Red")
                                                                                        : QStringLiteral("Blu"));
    const QString arc = QStringLiteral("0100005E202606");
    session.NatalArcs.Events = {arc};
    const MonthlyTexts texts = LanguageTexts();
    // Three months before and three after the arc's June 2026, both within the year in which a
    // conjunction is shown.
    for (const int month : {3, 9}) {
        SCOPED_TRACE(month);
        const MonthlyMonthData data = CalcMonthlyData(session, 2026, month, {50.45, 30.52});
        const PageStyle style = FactoryStyle(0);
        const MonthlyPicture picture = DrawMonthlyTable(KyivInput(session, data, texts), style);
        const auto spot = std::find_if(picture.Hotspots.begin(), picture.Hotspots.end(), [&](const QString& entry) {
            return ParseHotspot(entry).Action == QStringLiteral("me") + arc;
        });
        // Must stop the test here, since the next line reads the entry found.
        ASSERT_NE(spot, picture.Hotspots.end());
        const Hotspot at = ParseHotspot(*spot);
        // Restricts the count to one text line at the arc's own hotspot, so ink from the month's
        // other aspects does not enter.
        const RedAndBlue ink = InkOf(picture.Image, QRect(at.X, at.Y, at.W, style.DrawFontSize()));
        // Some red must be found, or an arc that was not painted at all would pass the check for
        // blue.
        EXPECT_GT(ink.Red, 0);
        EXPECT_EQ(ink.Blue, 0);
    }
}

TEST_F(MonthlyTableTest, ABusyMonthAtTheLargestScaleIsNeverCut)
{
    const ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, {50.45, 30.52});
    const MonthlyTexts texts = LanguageTexts();
    for (const int scale : {0, 10}) {
        const PageStyle style = FactoryStyle(scale);
        const MonthlyPicture picture = DrawMonthlyTable(KyivInput(session, data, texts), style);
        // Becomes the lower edge of the lowest hotspot: its top, plus one text line, plus a margin
        // of 24 pixels. The picture must reach at least that far.
        int lowest = 0;
        for (const QString& entry : picture.Hotspots)
            lowest = std::max(lowest, ParseHotspot(entry).Y + style.DrawFontSize() + 24);
        EXPECT_LE(lowest, picture.Image.height()) << "scale " << scale;
        // The footer's two lines below the last day are painted too.
        const QRgb background = picture.Image.pixel(1, picture.Image.height() - 1);
        bool footer = false;
        for (int y = lowest; y < picture.Image.height() && !footer; ++y)
            for (int x = 0; x < picture.Image.width() && !footer; ++x)
                footer = picture.Image.pixel(x, y) != background;
        EXPECT_TRUE(footer) << "scale " << scale;
    }
}

TEST_F(MonthlyTableTest, TheWeekdayIsTheLocalDatesFarEastOfGreenwich)
{
    // Kiritimati keeps UT + 14 h: each local day starts at 10:00 UT of the
    // day before, so a weekday taken from the universal start would be the
    // previous day's.
    const QString region = QStringLiteral("KI-Kiritimati");
    // The region's rules must be in the data folder before LoadTimeRegionRules is called; the
    // fixture checks only for Kyiv's.
    CopyFileInto((SourceTreeDataFolder() + QStringLiteral("/TRData/timeregions/")) + region + QStringLiteral(".tr"),
                 DataFolder + QStringLiteral("TRData/timeregions/") + region + QStringLiteral(".tr"));
    const std::optional<PlaceClock> clock = PlaceClockOf(LoadTimeRegionRules(region));
    const MonthEphemeris month = CalcMonthEphemeris(2026, 3, clock, AllFactorsOn, true);
    const QTimeZone zone("Pacific/Kiritimati");
    // A system without this zone in its database would give meaningless expected starts, so the
    // test stops here.
    ASSERT_TRUE(zone.isValid());
    for (int d = 1; d <= 31; ++d) {
        const QDate date(2026, 3, d);
        const QDateTime start = QDateTime(date, QTime(0, 0), zone).toUTC();
        EXPECT_EQ(month.Days.at(d - 1).Start, start.toString(QStringLiteral("yyyyMMddHHmmss"))) << d;
        // 1 March 2026 is a Sunday, but it starts at 10:00 UT on Saturday 28 February. The two
        // weekdays differ on each day of the month, so LocalWeekday has to work from the local
        // date.
        EXPECT_NE(WeekdayOf(TimestampToArray(month.Days.at(d - 1).Start)), date.dayOfWeek()) << d;
        EXPECT_EQ(LocalWeekday(2026, 3, d), date.dayOfWeek()) << d;
    }
}

TEST_F(MonthlyTableTest, RendersAPersonsMonthInEveryLanguage)
{
    const QString savedLanguage = LanguageFolder;
    const ForecastSession session = MonthlySession(Anna(), 2026, 3, QStringLiteral("UA-Kyiv"));
    // Computed once for the three languages: the language enters only through the texts and the
    // drawing.
    const MonthlyMonthData data = CalcMonthlyData(session, 2026, 3, {50.45, 30.52});
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        // The folder has to change before the strings are loaded and the texts read, or they would
        // come from the previous language.
        LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
        const MonthlyTexts texts = LanguageTexts();
        for (const int kind : {-1, 5}) {
            MonthlyDrawInput input = KyivInput(session, data, texts);
            input.HighlightKind = kind;
            PageStyle style = FactoryStyle(0);
            style.ImageFolder = (SourceTreeDataFolder() + QStringLiteral("/Images/"));
            const MonthlyPicture picture = DrawMonthlyTable(input, style);
            ASSERT_FALSE(picture.Image.isNull());
            // Laid out before it is sized: the footer's last line is inside.
            EXPECT_LT(picture.Image.height(), 15000);
            KeepForecastRender(picture.Image, QStringLiteral("monthly-") + language + (kind < 0 ? QString() : QStringLiteral("-career")));
        }
    }
    // The language is global state, so the folder and the loaded strings are both put back for the
    // tests that follow.
    LanguageFolder = savedLanguage;
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
}
