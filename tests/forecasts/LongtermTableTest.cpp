// The long-term table: the year's lists against the engine's monthly lists
// in the region's local days, a station and exact days against swetest, the
// natal arcs each month shows and their colours, the tracking texts after a
// transit, the cache of a year (a repaint for a highlight or a colour
// computes nothing, a change of any input of the search computes anew), the
// year buttons, and the pictures in the three languages.
#include "AspectReference.h"
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "PartPainting.h"
#include "TechniqueChanges.h"
#include "calculation/MonthEphemeris.h"
#include "calculation/Planets.h"
#include "drawing/RenderSupport.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/LongtermPicture.h"
#include "forecasts/LongtermYear.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/SwetestLines.h"
#include "tables/Unit28Image.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// One switch per position, counted from 0. Position 6 stands alone in the tests that want transits
// only and is the one turned off for the case of other factors; position 9 is off even here. Tests
// that change a switch rely on this order.
const QString Everything = QStringLiteral("11111111101111111");
// Born with the Sun at 25° 48' Cancer, just ahead of where Jupiter turned
// retrograde on 11 November 2025 (25° 09'): Jupiter draws closer until the
// station and then moves away, so the station stays the month's event.
const QString SunInCancer = QStringLiteral("19900718170000");

// The fixture every test with a session shares. Tests may point the global ForecastLinks at
// lambdas holding references to their own locals, so the links have to be dropped after each test.
class LongtermTest : public ForecastLanguageFolder {
protected:
    void TearDown() override
    {
        // Without this reset a later test could call a lambda whose captured variable is gone, and
        // the test that expects no month links would find the links of an earlier one. It comes
        // before the base class takes down its own part.
        ForecastLinks = {};
        ForecastLanguageFolder::TearDown();
    }
    // The year here only sets the session's moment, 9 March at 12:00. CalcLongtermYear and the
    // cache take the year to search as an argument of their own, while the window starts from the
    // year of this moment.
    static ForecastSession Session(const QString& birth = SunInCancer, int year = 2025,
                                   const QString& flags = Everything, const QString& region = QString())
    {
        return PrepareForecastSession(
            {ForecastPurpose::Longterm, PersonRecord(QStringLiteral("Anna"), birth), {year, 3, 9, 12, 0, 0}, flags, region});
    }
};

// Returns the numbers of the first line swetest prints for the body at 0h UT of the day, or an
// empty vector if it prints nothing. Callers read with at(0), so missing output throws and fails
// the test instead of giving a made-up value.
std::vector<double> SwetestValues(int body, int year, int month, int day, const QString& format)
{
    const QStringList lines = Swetest({QStringLiteral("-b%1.%2.%3").arg(day).arg(month).arg(year),
                                       QStringLiteral("-ut0"), QStringLiteral("-p%1").arg(body),
                                       QStringLiteral("-f") + format, QStringLiteral("-head"), QStringLiteral("-g,"),
                                       QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe")});
    return lines.isEmpty() ? std::vector<double>{} : Numbers(lines.front());
}

// The swetest body number of a forecast point code from the Sun (1) to
// Pluto (10).
int BodyOf(int code) { return code - 1; }

// Goes through QDate so that the end of a month carries over: 30 November 2025 gives 1 December
// 2025, where adding one to the day number would give no valid date.
QDate NextDay(int year, int month, int day) { return QDate(year, month, day).addDays(1); }

} // namespace

// The expected lists are built a month at a time from the whole month's ephemeris and compared as
// ordered texts, so a different order fails as well. Clocks in Kyiv change in March and October,
// which gives those months a local day of 23 or 25 hours; a search by Greenwich days would put
// events near midnight on another date.
TEST_F(LongtermTest, TheYearListsWhatTheEngineFindsInTheLocalDaysOfTheRegion)
{
    const ForecastSession session = Session(SunInCancer, 2025, Everything, QStringLiteral("UA-Kyiv"));
    ASSERT_TRUE(session.Clock.has_value());
    const LongtermYear year = CalcLongtermYear(session, 2025);
    const TechniqueNatal& transits = session.Snapshot.Of(QLatin1Char('T'));
    for (const int m : {3, 10, 11}) {
        const MonthEphemeris local = CalcMonthEphemeris(2025, m, session.Clock, Everything, transits.Settings.Aberration);
        const MonthEvents expected =
            FilterMonthTransits(CalcMonthTransits(local, transits.Points, transits.Settings, Everything), Everything);
        QStringList items;
        for (const MonthEvent& e : expected)
            items << e.Item();
        const std::vector<LongtermSection> sections = LongtermSectionsOf(year, m, Everything);
        // Transits must be the last section, since back() is taken for them below. The assertion
        // stops the test before another technique's items are compared with transits.
        ASSERT_EQ(sections.back().Letter, QLatin1Char('T'));
        EXPECT_EQ(sections.back().Items, items) << "month " << m;
        // The 16th of the month for the progressions and directions.
        const TechniqueNatal& progressions = session.Snapshot.Of(QLatin1Char('P'));
        MovingPointData moving;
        const ForecastAspects progressed = CalcProgressionAspects({2025, m, 16, 0, 0, 0}, session.BirthStamp, 1,
                                                                  progressions.Points, progressions.Settings, Everything, moving);
        QStringList progressedItems;
        for (const ForecastAspect& a : progressed)
            progressedItems << a.Item();
        const auto p = std::find_if(sections.begin(), sections.end(),
                                    [](const LongtermSection& s) { return s.Letter == QLatin1Char('P'); });
        ASSERT_NE(p, sections.end());
        EXPECT_EQ(p->Items, progressedItems);
    }
    // Months counts from 0, so 10 is November. Two empty lists would also compare equal, and this
    // shows that at least this month had something to compare.
    EXPECT_FALSE(year.Months[10].Transits.empty());
}

TEST_F(LongtermTest, JupitersStationFallsOnTheDayItsSpeedChangesSign)
{
    const LongtermYear year = CalcLongtermYear(Session(), 2025);
    const MonthEvents& november = year.Months[10].Transits;
    // Picks the conjunction of Jupiter with the natal Sun by codes: moving point 6, natal point 1,
    // angle 0. The same codes less one are swetest's body numbers, hence body 5 in the speed
    // checks below.
    const auto station = std::find_if(november.begin(), november.end(), [](const MonthEvent& e) {
        return e.Aspect.Moving == 6 && e.Aspect.Natal == 1 && e.Aspect.Angle == 0;
    });
    ASSERT_NE(station, november.end());
    EXPECT_EQ(station->Mark, QLatin1Char('R'));
    const QDate next = NextDay(2025, 11, station->Day);
    // The speed is read at 0h UT of the day found and at 0h UT of the next. Positive on the 11th
    // and negative on the 12th means that the planet stopped in between and turned retrograde,
    // which is what the mark R says.
    const double before = SwetestValues(5, 2025, 11, station->Day, QStringLiteral("s")).at(0);
    const double after = SwetestValues(5, next.year(), next.month(), next.day(), QStringLiteral("s")).at(0);
    EXPECT_GT(before, 0.0);
    EXPECT_LT(after, 0.0);
    EXPECT_EQ(station->Day, 11);
    EXPECT_TRUE(TransitSuffix(station->Item()).endsWith(QStringLiteral("\u00B7R\u00B711")));
}

TEST_F(LongtermTest, ExactTransitsPerfectOnTheDayTheirTextNames)
{
    const ForecastSession session = Session(QStringLiteral("19850412120000"), 2026);
    const LongtermYear year = CalcLongtermYear(session, 2026);
    int checked = 0;
    for (int m = 1; m <= 12; ++m) {
        for (const MonthEvent& e : year.Months[m - 1].Transits) {
            const ForecastAspect& a = e.Aspect;
            // Only exact events are checked, and only between points up to code 10, because BodyOf
            // maps nothing beyond Pluto. Angle codes above 180 are left out as well.
            if (e.Mark != QLatin1Char('E') || a.Natal > 10 || a.Moving > 10 || a.Angle > 180)
                continue;
            // Exact between the starts of the day before the event's and of its own.
            const QDate exact = QDate(2026, m, e.Day).addDays(-1);
            const QDate next = exact.addDays(1);
            // The natal longitude comes from swetest too, for the same birth as the session's
            // record, 12 April 1985 at 12:00. It is read as UT, which fits because the session was
            // made without a region.
            const double natal =
                Numbers(Swetest({QStringLiteral("-b12.4.1985"), QStringLiteral("-ut12:00"),
                                 QStringLiteral("-p%1").arg(BodyOf(a.Natal)), QStringLiteral("-fl"), QStringLiteral("-head"),
                                 QStringLiteral("-g,"), QStringLiteral("-eswe"), QStringLiteral("-edir/usr/share/libswe/ephe")})
                            .front())
                    .at(0);
            const double from = SignedFromExact(
                SwetestValues(BodyOf(a.Moving), exact.year(), exact.month(), exact.day(), QStringLiteral("l")).at(0), natal,
                ExactAngle(a.Angle));
            const double to = SignedFromExact(
                SwetestValues(BodyOf(a.Moving), next.year(), next.month(), next.day(), QStringLiteral("l")).at(0), natal,
                ExactAngle(a.Angle));
            // The two distances from exactness have opposite signs when the aspect perfects
            // between the two midnights: -0.4 and 0.6 give -0.24. Zero is allowed for an aspect
            // exact right at the start of a day.
            EXPECT_LE(from * to, 0.0) << e.Item().toStdString();
            EXPECT_TRUE(TransitSuffix(e.Item()).endsWith(QStringLiteral("[%1]").arg(exact.day())));
            ++checked;
        }
    }
    // The loop skips whatever it can't verify, so a year with no suitable event would pass without
    // a single comparison.
    EXPECT_GT(checked, 0);
}

TEST(LongtermNatalArcs, AConjunctionShowsAYearAroundItsMonthAndAnotherAspectHalfAYear)
{
    // Cusp 1, aspect, Mars, strong direct arc, the month it falls in.
    const QString conjunction = QStringLiteral("0100005E202505");
    const QString squareJanuary = QStringLiteral("0109005E202501");
    const QString squareNextJanuary = QStringLiteral("0109005E202601");
    const QString squareLastJune = QStringLiteral("0109005E202406");
    // Gives the first and last month of 2025 in which the arc must show. A square of January 2025
    // reaches six months on, to July; one of January 2026 reaches six months back, again to July;
    // one of June 2024 ended in December. The pair 1 and 0 is an empty range, since no month is
    // both at least 1 and at most 0.
    const struct {
        QString arc;
        int first;
        int last;
    } cases[] = {{conjunction, 1, 12}, {squareJanuary, 1, 7}, {squareNextJanuary, 7, 12}, {squareLastJune, 1, 0}};
    for (const auto& c : cases) {
        for (int m = 1; m <= 12; ++m) {
            EXPECT_EQ(IsNatalArcInMonth(c.arc, 2025, m), m >= c.first && m <= c.last)
                << c.arc.toStdString() << " month " << m;
        }
    }
    // The month stands in the six characters after the first eight. A text that breaks off inside
    // them must count as belonging to no month.
    EXPECT_FALSE(IsNatalArcInMonth(QStringLiteral("0109005E20"), 2025, 1));
}

TEST(LongtermTransitTexts, TheOrbTheExactDayAndTheStation)
{
    // The letters printed after an orb come from this global, so the test sets them itself: a and
    // s for the two signs of the orb, and s with p for items with a capital letter.
    ForecastMarkLetters = QStringLiteral("asp");
    const QChar n(0x202F);
    const QChar d(0x00B7);
    // The orb is in seconds of arc and is cut down to whole degrees: 17300 / 3600 is 4.8 and
    // prints 4. Its sign picks the letter, negative a and positive s, whatever small letter the
    // item holds: a13600 prints 1s. R and D add their own day, E gives the day before in brackets,
    // and the day after ~ is not printed. An item that ends after the orb gives no text at all.
    const struct {
        QString item;
        QString suffix;
    } cases[] = {
        {QStringLiteral("0509001a1-7300~04"), QString(n) + d + QStringLiteral("2a")},
        {QStringLiteral("0509001s117300~04"), QString(n) + d + QStringLiteral("4s")},
        {QStringLiteral("0600010a10E12"), QString(n) + QStringLiteral("[11]")},
        {QStringLiteral("0500001a13600R11"), QString(n) + d + QStringLiteral("1s") + d + QStringLiteral("R") + d + QStringLiteral("11")},
        {QStringLiteral("0500001s1-3600D03"), QString(n) + d + QStringLiteral("1a") + d + QStringLiteral("D") + d + QStringLiteral("3")},
        {QStringLiteral("0500001A10D03"), QString(n) + d + QStringLiteral("sp") + d + QStringLiteral("D") + d + QStringLiteral("3")},
        {QStringLiteral("0500001S10~03"), QString(n) + d + QStringLiteral("sp")},
        {QStringLiteral("0509001a1-7300"), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransitSuffix(c.item), c.suffix) << c.item.toStdString();
}

TEST_F(LongtermTest, AYearIsComputedOnceForItsPersonYearFactorsRegionAndSettings)
{
    ForecastSession session = Session();
    LongtermYearCache cache;
    const LongtermYear* first = &cache.Get(session, 2025);
    // The library's call count is the measure of work throughout: if it stays the same, nothing
    // was searched. It is read after the first Get, which has to compute.
    long long calls = EphemerisCallCount();
    // The same address shows that the held year itself is handed out, not an equal one built
    // again.
    EXPECT_EQ(&cache.Get(session, 2025), first);
    // A highlight changes the picture, never the events.
    for (const int kind : {-1, 4, 16}) {
        LongtermPictureInput input{first, &session, {}, kind, AppliedHighlightLines(), false};
        DrawLongtermTable(input, FactoryStyle(0));
    }
    EXPECT_EQ(EphemerisCallCount(), calls);

    // Asks for a changed year and demands both that the library was called and that the result
    // carries the key of the new request. A search that ran but kept the old key would pass the
    // first check and fail the second.
    const auto recomputes = [&](const ForecastSession& changed, int year, const char* what) {
        const long long before = EphemerisCallCount();
        const LongtermYear& y = cache.Get(changed, year);
        EXPECT_GT(EphemerisCallCount(), before) << what;
        EXPECT_EQ(y.Key, LongtermKeyOf(changed, year)) << what;
    };
    // The steps build on each other: each request differs from the one before in a single input of
    // the key, so a recomputation can be put down to that input alone. Changing the order or
    // dropping a step would mix two causes.
    recomputes(session, 2026, "another year");
    recomputes(Session(QStringLiteral("19850412120000"), 2026), 2026, "another person");
    recomputes(Session(QStringLiteral("19850412120000"), 2026, QStringLiteral("11111101101111111")), 2026, "other factors");
    // The same person's own clock at a place without a region is another clock than Greenwich time.
    const ForecastSession ownClock = PrepareForecastSession({ForecastPurpose::Longterm,
                                                             PersonRecord(QStringLiteral("Anna"), QStringLiteral("19850412120000")),
                                                             {2026, 3, 9, 12, 0, 0}, QStringLiteral("11111101101111111"),
                                                             QString(), true});
    recomputes(ownClock, 2026, "the record's own clock");
    ForecastSession kyiv = Session(QStringLiteral("19850412120000"), 2026, QStringLiteral("11111101101111111"),
                                   QStringLiteral("UA-Kyiv"));
    recomputes(kyiv, 2026, "another region");
    // Works on a copy, so that only one orb differs from the session the cache has just answered
    // for.
    ForecastSession wider = kyiv;
    wider.Snapshot.Techniques[1].Settings.WideOrbs[100] += 1.0;
    recomputes(wider, 2026, "other orbs");
    calls = EphemerisCallCount();
    cache.Get(wider, 2026);
    EXPECT_EQ(EphemerisCallCount(), calls);
}

TEST_F(LongtermTest, EachInputOfTheSearchComputesTheYearAnewAndAColourDoesNot)
{
    ForecastSession session = Session(SunInCancer, 2025, QStringLiteral("00000010000000000"));
    LongtermYearCache cache;
    cache.Get(session, 2025);
    for (const SessionChange& c : TechniqueChanges()) {
        SCOPED_TRACE(c.What);
        // The changes pile up on one session, and each is measured against the year the previous
        // step left in the cache. An entry of the list must therefore really alter the state it
        // finds.
        c.Change(session);
        const long long calls = EphemerisCallCount();
        const LongtermYear& year = cache.Get(session, 2025);
        // Compares in both directions: an input of the search has to cause calls, and a change
        // such as a colour must cause none.
        EXPECT_EQ(EphemerisCallCount() > calls, c.Recomputes);
        // The key also has to be right where nothing was recomputed, which holds only if such a
        // change stays out of the key.
        EXPECT_EQ(year.Key, LongtermKeyOf(session, 2025));
    }
}

// The caches check their key where it is held, without building a new one
// at every draw: the check agrees with the key built, for every input of
// the searches, and a snapshot holding more or less than the key is another.
TEST_F(LongtermTest, TheKeyCheckedInPlaceAgreesWithTheKeyBuilt)
{
    const ForecastSession session = Session(SunInCancer, 2025, QStringLiteral("00000010000000000"));
    const TechniqueInputs held = TechniqueInputsOf(session.Snapshot);
    EXPECT_TRUE(InputsMatch(held, session.Snapshot));
    std::vector<SessionChange> changes = TechniqueChanges();
    // The three added changes alter only the length at the very end of the last technique. A check
    // that compares value by value and stops at the shorter side would take a longer or shorter
    // snapshot for the same one.
    changes.push_back({"one more declination of the last technique",
                       [](ForecastSession& s) { s.Snapshot.Techniques.back().Points.Declinations.push_back(0.0); }, true});
    changes.push_back({"one declination fewer of the last technique",
                       [](ForecastSession& s) { s.Snapshot.Techniques.back().Points.Declinations.pop_back(); }, true});
    changes.push_back({"one more point switch of the last technique",
                       [](ForecastSession& s) { s.Snapshot.Techniques.back().Settings.PointFlags += QLatin1Char('1'); },
                       true});
    for (const SessionChange& c : changes) {
        SCOPED_TRACE(c.What);
        // Each change starts from a fresh copy, unlike the test of the cache above, so the removed
        // declination does not simply undo the added one.
        ForecastSession changed = session;
        c.Change(changed);
        EXPECT_EQ(InputsMatch(held, changed.Snapshot), !c.Recomputes);
        // The quick check is compared with the full comparison of a newly built key, so the two
        // can't drift apart when an input is added to only one of them.
        EXPECT_EQ(InputsMatch(held, changed.Snapshot), TechniqueInputsOf(changed.Snapshot) == held);
    }
    const LongtermYearKey key = LongtermKeyOf(session, 2025);
    EXPECT_TRUE(IsKeyOf(key, session, 2025));
    EXPECT_FALSE(IsKeyOf(key, session, 2026));
    // These inputs lie outside the snapshot: the record, the factor switches and the name of the
    // clock. The new record keeps the birth and changes the name alone, and switch 1 is off in
    // this session, so each line is a real change.
    const std::vector<std::function<void(ForecastSession&)>> others = {
        [](ForecastSession& s) { s.Record = PersonRecord(QStringLiteral("Boris"), SunInCancer); },
        [](ForecastSession& s) { s.FactorFlags[1] = QLatin1Char('1'); },
        [](ForecastSession& s) { s.ClockName = QStringLiteral("UA-Kyiv"); },
    };
    for (const auto& change : others) {
        ForecastSession other = session;
        change(other);
        EXPECT_FALSE(IsKeyOf(key, other, 2025));
        EXPECT_FALSE(key == LongtermKeyOf(other, 2025));
    }
}

TEST_F(LongtermTest, NatalArcsTakeTheNatalOrbColoursInEveryMonth)
{
    // The natal kind's lists red, every technique's blue: a month that drew
    // its natal arc in blue would have taken the colours of a technique
    // searched before it.
    ForecastSession session = Session(SunInCancer, 2025, QStringLiteral("11111100000000000"));
    for (TechniqueNatal& technique : session.Snapshot.Techniques)
        PaintOrbLists(technique.Settings.Orbs, technique.Settings.Kind == QLatin1Char('N') ? QStringLiteral("Red")
                                                                                        : QStringLiteral("Blu"));
    LongtermYear year = CalcLongtermYear(session, 2025);
    // Replaces whatever arcs were found with one conjunction of June 2025, which shows in all
    // twelve months. That makes the final count of 12 certain and leaves one arc to look for in
    // each month.
    year.NatalArcs = {QStringLiteral("0100005E202506")};
    const PageStyle style = FactoryStyle(0);
    const LongtermPicture picture =
        DrawLongtermTable({&year, &session, {}, -1, AppliedHighlightLines(), false}, style);
    QStringList months;
    for (const QString& entry : picture.Hotspots) {
        // An entry starts with its month, such as 202501, up to LongtermHotspotTag, and the spot
        // follows. The action of a natal arc is le and the arc's first eight characters, without
        // the month the arc falls in.
        const Hotspot spot = ParseHotspot(entry, LongtermHotspotTag);
        if (!spot.Action.startsWith(QStringLiteral("le0100005E")))
            continue;
        // The rectangle covers just the arc's own line of text, one font size high, so the colours
        // of neighbouring lines don't count.
        const RedAndBlue ink = InkOf(picture.Image, QRect(spot.X, spot.Y, spot.W, style.DrawFontSize()));
        const QString month = entry.left(LongtermHotspotTag);
        months << month;
        EXPECT_GT(ink.Red, 0) << month.toStdString();
        EXPECT_EQ(ink.Blue, 0) << month.toStdString();
    }
    EXPECT_EQ(months.size(), 12);
}

TEST_F(LongtermTest, TheCurrentYearButtonEnablesTheYearButtonsAgain)
{
    TForm31 window;
    // In the year 3000 both buttons are expected to be off. All factors are off too, since only
    // the state of the buttons matters here.
    window.ShowSession(Session(SunInCancer, 3000, QStringLiteral("00000000000000000")));
    EXPECT_FALSE(window.Button3->isEnabled());
    EXPECT_FALSE(window.Button9->isEnabled());
    window.Button2Click();
    EXPECT_EQ(window.LongtermYear(), QDateTime::currentDateTimeUtc().date().year());
    EXPECT_TRUE(window.Button3->isEnabled());
    EXPECT_TRUE(window.Button9->isEnabled());
    EXPECT_TRUE(window.Button1->isEnabled());
}

TEST_F(LongtermTest, AFullYearAtTheLargestScaleIsNeverCut)
{
    const ForecastSession session = Session();
    const LongtermYear year = CalcLongtermYear(session, 2025);
    for (const int scale : {0, 10}) {
        const PageStyle style = FactoryStyle(scale);
        const LongtermPicture picture = DrawLongtermTable({&year, &session, {}, -1, AppliedHighlightLines(), true}, style);
        // With no hotspots the loop below would check nothing and pass.
        ASSERT_FALSE(picture.Hotspots.isEmpty());
        for (const QString& entry : picture.Hotspots) {
            const Hotspot spot = ParseHotspot(entry, LongtermHotspotTag);
            // A spot gives only its top edge, so the font size is added to reach the bottom of the
            // line. The last line of the longest month is the one that would run out of the
            // picture first.
            EXPECT_LE(spot.Y + style.DrawFontSize(), picture.Image.height()) << entry.toStdString();
            EXPECT_LE(spot.X + spot.W, picture.Image.width()) << entry.toStdString();
        }
    }
}

TEST_F(LongtermTest, EachNatalArcIsDrawnOncePerMonth)
{
    ForecastSession session = Session(SunInCancer, 2025, QStringLiteral("10000000000000000"));
    LongtermYear year = CalcLongtermYear(session, 2025);
    // The two conjunctions differ only in their last two characters and must be drawn as one: 12
    // entries over the year, not 24. The square of January 2025 shows from January to July, which
    // gives 7.
    year.NatalArcs = {QStringLiteral("0100005E202505ab"), QStringLiteral("0100005E202505cd"),
                      QStringLiteral("0109005E202501ab")};
    const LongtermPictureInput input{&year, &session, {}, -1, AppliedHighlightLines(), true};
    const LongtermPicture picture = DrawLongtermTable(input, FactoryStyle(0));
    int conjunctions = 0;
    int squares = 0;
    QStringList months;
    for (const QString& entry : picture.Hotspots) {
        const Hotspot spot = ParseHotspot(entry, LongtermHotspotTag);
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        conjunctions += spot.Action.startsWith(QStringLiteral("le0100005E"));
        squares += spot.Action.startsWith(QStringLiteral("le0109005E"));
        if (spot.Action.startsWith(QStringLiteral("Open")))
            months << entry.left(LongtermHotspotTag);
    }
    EXPECT_EQ(conjunctions, 12);
    EXPECT_EQ(squares, 7);
    EXPECT_EQ(months.size(), 12);
    EXPECT_EQ(months.front(), QStringLiteral("202501"));
    EXPECT_TRUE(picture.Hotspots.front().endsWith(QStringLiteral("New")));
}

TEST_F(LongtermTest, AMonthOpensOnTheRecordsOwnClockWhereThePlaceHasNoRegion)
{
    std::optional<ForecastSession> opened;
    // The lambda stands in for the monthly table and keeps the session it is handed. It has to be
    // set before the window shows a session, because month links are drawn only when there is
    // somewhere to lead.
    ForecastLinks.showMonthly = [&](const ForecastSession& s) { opened = s; };
    TForm31 window;
    window.ShowSession(PrepareForecastSession({ForecastPurpose::Longterm, PersonRecord(QStringLiteral("Anna"), SunInCancer),
                                               {2025, 3, 9, 12, 0, 0}, QStringLiteral("00000010000000000"), QString(), true}));
    ASSERT_TRUE(window.Session().Clock.has_value());
    window.OpenMonthlyForecast(7);
    ASSERT_TRUE(opened.has_value());
    // A monthly session prepared from the region name alone would lose the clock here, as the name
    // is empty; the choice of the record's own clock has to travel along with it.
    EXPECT_TRUE(opened->Clock.has_value());
    EXPECT_EQ(opened->ClockName, window.Session().ClockName);
}

TEST_F(LongtermTest, TheWindowMovesThroughTheYearsAndOpensAMonthWithItsOwnSession)
{
    std::optional<ForecastSession> opened;
    ForecastLinks.showMonthly = [&](const ForecastSession& s) { opened = s; };
    TForm31 window;
    window.ShowSession(Session(SunInCancer, 2025, QStringLiteral("00000010000000000"), QStringLiteral("UA-Kyiv")));
    EXPECT_EQ(window.LongtermYear(), 2025);
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("2025")));
    window.Button3Click();
    EXPECT_EQ(window.LongtermYear(), 2026);
    // The two steps back are taken from 2026, one by a click on the button and one by calling a
    // handler directly, and together lead to 2024.
    window.Button7->click();
    window.Button1Click();
    EXPECT_EQ(window.LongtermYear(), 2024);
    // The session stays the window's: the year changed, the person and factors did not.
    EXPECT_EQ(window.Session().FactorFlags, QStringLiteral("00000010000000000"));
    window.OpenMonthlyForecast(7);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Purpose, ForecastPurpose::Monthly);
    // A month opens at 0h on its 16th, the same moment for which the year lists progressions and
    // directions.
    EXPECT_EQ(opened->Moment, (TimeArray{2024, 7, 16, 0, 0, 0}));
    EXPECT_EQ(opened->Record, window.Session().Record);
    EXPECT_EQ(opened->RegionName, QStringLiteral("UA-Kyiv"));
    // A click on July's name does the same.
    opened.reset();
    for (const QString& entry : window.HotspotList) {
        const Hotspot spot = ParseHotspot(entry, LongtermHotspotTag);
        // The action ends in the month as two digits, so Open08 has to open 16 August 2024. The
        // click goes 2 pixels inside the corner of the spot, clear of its edge.
        if (spot.Action == QStringLiteral("Open08"))
            window.PictureClicked(spot.X + 2, spot.Y + 2);
    }
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->Moment, (TimeArray{2024, 8, 16, 0, 0, 0}));
}

TEST_F(LongtermTest, WithoutAMonthlyTableTheMonthsAreNoLinks)
{
    // ForecastLinks is empty here because TearDown clears it after every test of this fixture.
    TForm31 window;
    window.ShowSession(Session(SunInCancer, 2025, QStringLiteral("00000010000000000")));
    for (const QString& entry : window.HotspotList)
        EXPECT_FALSE(ParseHotspot(entry, LongtermHotspotTag).Action.startsWith(QStringLiteral("Open")));
}

TEST_F(LongtermTest, TheYearAndTheNatalTableInEachLanguage)
{
    const ForecastSession session = Session(QStringLiteral("19850412120000"), 2026);
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        // The language is chosen before the window exists, so everything the window builds and
        // draws is already in it.
        UseLanguage(language);
        TForm31 window;
        window.resize(700, 900);
        window.ShowSession(session);
        ASSERT_FALSE(window.ShownPicture().isNull());
        const QImage picture = window.ShownPicture();
        EXPECT_GT(picture.height(), 500);
        KeepForecastRender(picture, QStringLiteral("year-") + language);
        // The first transits with their orbs, exact days and stations, to look at.
        for (const QString& entry : window.HotspotList) {
            const Hotspot spot = ParseHotspot(entry, LongtermHotspotTag);
            if (spot.Action.startsWith(QStringLiteral("lt"))) {
                // Cuts out 900 rows beginning 500 above the first transit, or at the top of the
                // picture if there are fewer above. Where the cut reaches past the bottom,
                // QImage::copy fills in blank pixels.
                KeepForecastRender(picture.copy(0, std::max(0, spot.Y - 500), picture.width(), 900),
                                   QStringLiteral("year-transits-") + language);
                break;
            }
        }
        window.SetHighlight(5);
        KeepForecastRender(window.ShownPicture(), QStringLiteral("year-highlight-") + language);
        KeepForecastRender(window.grab().toImage(), QStringLiteral("year-window-") + language);
        window.Button4->click();
        // The button shows the natal table through the global Form28, which is checked before its
        // picture is taken.
        ASSERT_NE(Form28, nullptr);
        KeepForecastRender(Form28->Picture(), QStringLiteral("natal-") + language);
        window.close();
    }
}

namespace {

// The window paints the year a part at a time where it is shown; every part,
// however it cuts through the lines of text, has the pixels of the whole
// picture there and touches nothing outside it.
TEST_F(LongtermTest, EveryShownPartHasThePixelsOfTheWholePicture)
{
    const ForecastSession session = Session(QStringLiteral("19850412120000"), 2026);
    const LongtermYear year = CalcLongtermYear(session, 2026);
    for (const int scale : {0, 5}) {
        SCOPED_TRACE(scale);
        const LongtermPictureInput input{&year, &session, {}, 4, AppliedHighlightLines(), true};
        const QImage whole = DrawLongtermTable(input, FactoryStyle(scale)).Image;
        const LongtermDrawing drawing = LayOutLongtermTable(input, FactoryStyle(scale));
        // The sizes must agree before any part is compared, since the parts are cut from the whole
        // picture and painted by the separate layout.
        ASSERT_EQ(drawing.Size(), whole.size());
        ExpectEveryPartHasTheWholePicturesPixels(
            whole, [&](QPainter& canvas, const QRect& part) { drawing.Paint(canvas, part); });
    }
    // The window shows the same pixels where it is scrolled to.
    TForm31 window;
    window.resize(700, 900);
    window.ShowSession(session);
    // Lets Qt deliver the pending layout and paint events first; before that the scroll area may
    // not have its final size.
    QCoreApplication::processEvents();
    ExpectTheScrolledWindowShowsThePicture(window);
}

} // namespace

namespace {

// The year's transits compute the planets their events read, Jupiter on:
// every month lists what the whole month's ephemeris gives, for far fewer
// library calls.
TEST_F(LongtermTest, TheYearsTransitsComputeOnlyThePlanetsTheirEventsRead)
{
    // Transits alone, and everything with the declinations of the transits.
    for (const QString& flags : {QStringLiteral("00000010000000000"), Everything}) {
        SCOPED_TRACE(flags.toStdString());
        const ForecastSession session = Session(SunInCancer, 2025, flags, QStringLiteral("UA-Kyiv"));
        const TechniqueNatal& transits = session.Snapshot.Of(QLatin1Char('T'));
        long long calls = EphemerisCallCount();
        const LongtermYear year = CalcLongtermYear(session, 2025);
        // Taken right after the year is computed, before the monthly ephemerides below raise the
        // same counter.
        const long long used = EphemerisCallCount() - calls;
        long long whole = 0;
        int listedEvents = 0;
        for (int m = 1; m <= 12; ++m) {
            calls = EphemerisCallCount();
            const MonthEphemeris month = CalcMonthEphemeris(2025, m, session.Clock, flags, transits.Settings.Aberration);
            // Adds only the calls of the month's ephemeris, with the counter read anew for each
            // month. The limit is three quarters of this sum: for 1000 calls the year must stay
            // below 750.
            whole += EphemerisCallCount() - calls;
            QStringList expected;
            for (const MonthEvent& e :
                 FilterMonthTransits(CalcMonthTransits(month, transits.Points, transits.Settings, flags), flags))
                expected << e.Item();
            QStringList listed;
            for (const MonthEvent& e : year.Months[m - 1].Transits)
                listed << e.Item();
            EXPECT_EQ(listed, expected) << m;
            listedEvents += listed.size();
        }
        // Equal lists prove little if they are empty, so the year must hold more than twelve
        // events in all.
        EXPECT_GT(listedEvents, 12);
        // With transits alone every call is the transits'.
        if (flags == QStringLiteral("00000010000000000"))
            EXPECT_LT(used, whole * 3 / 4) << used << " calls against " << whole;
    }
}

} // namespace
