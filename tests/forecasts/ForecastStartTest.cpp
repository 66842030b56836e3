/*
 * Turns a ForecastChoice into a ForecastSession with PrepareForecastSession and compares the parts
 * a forecast window reads: the moments, the factor flags, the techniques, the natal arcs and the
 * clock. Most tests take their choice from the Choice helper, changing the purpose, flags or
 * region, and some then edit its record or its local-time switch. A further test passes bare
 * sessions to HandOverForecastSession, which picks a callback in the global ForecastLinks by
 * purpose. Because those links outlive a test, the fixture empties them after each one.
 */
#include "forecasts/ForecastStart.h"

#include "calculation/ChartSettings.h"
#include "calculation/EqArcs.h"
#include "ForecastFolder.h"
#include "foundation/Errors.h"
#include "records/TimeRegions.h"

#include <gtest/gtest.h>

namespace {

using P = ForecastPurpose;

class ForecastStartTest : public ForecastFolder {
protected:
    // The links go first, because the callbacks a test stored there refer to variables of the test
    // body that no longer exist.
    void TearDown() override
    {
        ForecastLinks = {};
        ForecastFolder::TearDown();
    }
};

// LocalTime is left out of the braces, so it has its default value until a test sets it. The
// moment, 17:45 on 9 March 2025, is off midnight and off the sixteenth, so a purpose that moves
// the start shows it.
ForecastChoice Choice(P purpose, const QString& flags = AllFactorsOn, const QString& region = QString())
{
    return {purpose, PersonRecord(QStringLiteral("Anna")), {2025, 3, 9, 17, 45, 0}, flags, region};
}

} // namespace

TEST_F(ForecastStartTest, ADailySessionKeepsTheMomentAndHoldsEveryTechnique)
{
    const ForecastSession session = PrepareForecastSession(Choice(P::Daily));
    EXPECT_EQ(session.Moment, (TimeArray{2025, 3, 9, 17, 45, 0}));
    EXPECT_EQ(session.SecondMoment, (TimeArray{2026, 1, 16, 0, 0, 0}));
    EXPECT_EQ(session.BirthStamp, QStringLiteral("19850412120000"));
    EXPECT_NEAR(session.BirthCoords[0], 51.5, 1e-9);
    // West longitude is negative and minutes are sixtieths of a degree, so 0 degrees 7 minutes
    // west is -7/60, about -0.1167.
    EXPECT_NEAR(session.BirthCoords[1], -7.0 / 60.0, 1e-9);
    for (const QChar kind : SnapshotKindLetters)
        EXPECT_EQ(session.TechniqueOf(kind).Kind, kind);
    // A kind the session does not hold must throw rather than return an empty technique.
    EXPECT_THROW(session.TechniqueOf(QLatin1Char('C')), ZError);
    EXPECT_FALSE(session.SensitivePoints.isEmpty());
    EXPECT_EQ(session.NatalArcs.Stamp, QStringLiteral("20250309174500"));
    // The expected events are calculated afresh from the session's own record and moments, with
    // the aberration setting of the 'N' charts, so a session that used other settings would differ
    // here.
    EXPECT_EQ(session.NatalArcs.Events,
              CalcNatalArcs(session.Record, session.Moment, session.SecondMoment, LoadChartSettingsValue('N').Aberration));
}

TEST_F(ForecastStartTest, WithoutNatalArcsOnlyTheStampIsKept)
{
    // The first of the seventeen flags switches the natal arcs. With it at 0 the stamp is still
    // filled in but no event is calculated.
    const ForecastSession session = PrepareForecastSession(Choice(P::Daily, QStringLiteral("01111111111111111")));
    EXPECT_EQ(session.NatalArcs.Stamp, QStringLiteral("20250309174500"));
    EXPECT_TRUE(session.NatalArcs.Events.isEmpty());
    EXPECT_EQ(session.FactorFlags, QStringLiteral("01111111111111111"));
}

TEST_F(ForecastStartTest, MonthlyAndLongTermTablesStartOnTheSixteenth)
{
    for (const P purpose : {P::Monthly, P::Longterm}) {
        const ForecastSession session = PrepareForecastSession(Choice(purpose));
        // The chosen day and hour are both dropped: 9 March 17:45 becomes 16 March 00:00, and the
        // arcs' stamp follows the moved moment, not the chosen one.
        EXPECT_EQ(session.Moment, (TimeArray{2025, 3, 16, 0, 0, 0}));
        EXPECT_EQ(session.NatalArcs.Stamp, QStringLiteral("20250316000000"));
        // the sensitive points serve the daily and monthly tables only
        EXPECT_EQ(session.SensitivePoints.isEmpty(), purpose == P::Longterm);
    }
}

TEST_F(ForecastStartTest, TheAspectsAndIngressTableTakesTransitsWhateverTheFactors)
{
    const ForecastSession session = PrepareForecastSession(Choice(P::AspectsIngress, QStringLiteral("00000000000000000")));
    // All flags come in as 0, and the session itself sets the seventh one, for transits. That is
    // why exactly one technique, 'T', is there and the natal arcs stay empty.
    EXPECT_EQ(session.FactorFlags, QStringLiteral("00000010000000000"));
    EXPECT_EQ(session.Techniques.size(), 1u);
    EXPECT_EQ(session.TechniqueOf('T').Kind, QLatin1Char('T'));
    EXPECT_TRUE(session.NatalArcs.Events.isEmpty());
}

TEST_F(ForecastStartTest, ThePlanetaryHoursWeekEndsSixDaysLater)
{
    const ForecastSession session = PrepareForecastSession(Choice(P::PlanetaryHours));
    // The end keeps the time of day: 9 March 17:45 plus six days is 15 March 17:45, a week when
    // both end days are counted.
    EXPECT_EQ(session.SecondMoment, (TimeArray{2025, 3, 15, 17, 45, 0}));
    EXPECT_TRUE(session.Techniques.empty());
}

TEST_F(ForecastStartTest, TheRegionGivesTheSessionItsClock)
{
    const ForecastSession greenwich = PrepareForecastSession(Choice(P::Monthly));
    EXPECT_FALSE(greenwich.Clock.has_value());
    const ForecastSession london = PrepareForecastSession(Choice(P::Monthly, AllFactorsOn, QStringLiteral("GB-London")));
    // An assertion and not an expectation, since the lines below dereference the optional clock,
    // which is undefined when it is empty.
    ASSERT_TRUE(london.Clock.has_value());
    EXPECT_EQ(london.RegionName, QStringLiteral("GB-London"));
    // British Summer Time in July, Greenwich time in January (zoneinfo Europe/London)
    EXPECT_EQ(london.Clock->ToLocal(QStringLiteral("20250701120000")), QStringLiteral("20250701130000"));
    EXPECT_EQ(london.Clock->ToLocal(QStringLiteral("20250115120000")), QStringLiteral("20250115120000"));
}

TEST_F(ForecastStartTest, LocalTimeAtAPlaceWithoutRegionKeepsTheRecordsOwnOffset)
{
    // Places without time-region rules, their records saved with a fixed
    // offset: the clock keeps it in summer and in winter alike.
    const struct {
        // All three births fall at the same universal time, 12:00 on 12 April 1985, and only the
        // local stamp differs. The July and January columns are 12:00 universal time of 2025 on
        // that place's clock.
        const char* name;
        const char* local;
        const char* coordinates;
        const char* julyNoonLocal;
        const char* januaryNoonLocal;
        const char* clockName;
    } cases[] = {{"Tokyo +9", "19850412210000", "35N41139E46", "20250701210000", "20250115210000", "GMT+09:00"},
                 {"St. John's -3:30", "19850412083000", "47N34052W43", "20250701083000", "20250115083000", "GMT-03:30"},
                 {"Kathmandu +5:45", "19850412174500", "27N42085E19", "20250701174500", "20250115174500", "GMT+05:45"}};
    for (const auto& c : cases) {
        ForecastChoice choice = Choice(P::Monthly);
        // The offset comes from the gap between the two stamps: 21:00 local against 12:00 is +9
        // hours, 08:30 is -3:30 and 17:45 is +5:45. Offsets that are not whole hours catch
        // rounding.
        choice.Record = MakeChartRecord(QString::fromLatin1(c.local), QLatin1Char('S'), QStringLiteral("19850412120000"),
                                        QString::fromLatin1(c.name), QLatin1Char('F'),
                                        QString::fromLatin1(c.coordinates) + QStringLiteral("0000Test"));
        choice.LocalTime = true;
        const ForecastSession local = PrepareForecastSession(choice);
        ASSERT_TRUE(local.Clock.has_value()) << c.name;
        EXPECT_TRUE(local.RegionName.isEmpty());
        EXPECT_EQ(local.Clock->ToLocal(QStringLiteral("20250701120000")), QString::fromLatin1(c.julyNoonLocal)) << c.name;
        EXPECT_EQ(local.Clock->ToLocal(QStringLiteral("20250115120000")), QString::fromLatin1(c.januaryNoonLocal)) << c.name;
        // The way back must land on the same noon, so the sign of the offset is checked in both
        // directions.
        EXPECT_EQ(local.Clock->ToUniversal(QString::fromLatin1(c.julyNoonLocal)), QStringLiteral("20250701120000"));
        // The tables name that clock, and keep its months apart from Greenwich ones.
        EXPECT_EQ(local.ClockName, QString::fromLatin1(c.clockName));

        // Greenwich time chosen for the same person: no clock at all.
        choice.LocalTime = false;
        // The same choice is prepared again with only LocalTime changed, so the missing clock can
        // come from nothing else.
        const ForecastSession greenwich = PrepareForecastSession(choice);
        EXPECT_FALSE(greenwich.Clock.has_value()) << c.name;
        EXPECT_TRUE(greenwich.ClockName.isEmpty()) << c.name;
    }
}

TEST_F(ForecastStartTest, ARegionsRulesComeBeforeTheRecordsOffsetAndNoPersonMeansGreenwich)
{
    // Anna's record is saved with 0 offset; London's rules give summer time.
    ForecastChoice london = Choice(P::Monthly, AllFactorsOn, QStringLiteral("GB-London"));
    // Both sources of a clock are now present. The record's offset would leave 12:00 as it is,
    // while the region moves it to 13:00, so the result shows which one won.
    london.LocalTime = true;
    EXPECT_EQ(PrepareForecastSession(london).Clock->ToLocal(QStringLiteral("20250701120000")),
              QStringLiteral("20250701130000"));
    // The aspects-and-ingress table has no person whose offset it could keep.
    ForecastChoice sky = Choice(P::AspectsIngress);
    // Without a record there is no offset to take over, so asking for local time must be harmless
    // and leave the session without a clock.
    sky.Record.clear();
    sky.LocalTime = true;
    EXPECT_FALSE(PrepareForecastSession(sky).Clock.has_value());
}

TEST_F(ForecastStartTest, EachPurposeReachesItsOwnWindowAndNoOther)
{
    QStringList reached;
    // Builds a callback that notes its name when called. The name is captured by value because the
    // parameter ends with the outer call, and the list by reference, so the list must outlive
    // every use of the links.
    const auto record = [&reached](const char* name) {
        return [&reached, name](const ForecastSession&) { reached << QString::fromLatin1(name); };
    };
    const struct {
        P purpose;
        const char* window;
    } cases[] = {{P::Daily, "daily"},
                 {P::Monthly, "monthly"},
                 {P::Longterm, "longterm"},
                 {P::AspectsIngress, "aspects"},
                 {P::PlanetaryHours, "hours"},
                 {P::AnimationMoment, "animation"}};
    for (const auto& c : cases) {
        // Links left from the previous case would let the first hand-over succeed, so each case
        // starts with none.
        ForecastLinks = {};
        ForecastSession session;
        session.Purpose = c.purpose;
        EXPECT_FALSE(HandOverForecastSession(session)) << c.window << ": no window, no success";
        ForecastLinks.showDaily = record("daily");
        ForecastLinks.showMonthly = record("monthly");
        ForecastLinks.showLongterm = record("longterm");
        ForecastLinks.showAspectsIngress = record("aspects");
        ForecastLinks.showPlanetaryHours = record("hours");
        // The animation is open on a forecast kind: it still only takes its own moments.
        ForecastLinks.moveAnimation = record("animation");
        reached.clear();
        // Every link is set at this point, so a list with exactly one name proves that the purpose
        // alone chose the window and that no second one was called.
        EXPECT_TRUE(HandOverForecastSession(session));
        EXPECT_EQ(reached, QStringList{QString::fromLatin1(c.window)});
    }
}

TEST(ForecastPurposes, APickLetterNamesItsTable)
{
    EXPECT_EQ(PurposeOfPickMode('D'), P::Daily);
    // A small letter is accepted like a capital one, and a letter without a table gives no purpose
    // instead of a default.
    EXPECT_EQ(PurposeOfPickMode('m'), P::Monthly);
    EXPECT_EQ(PurposeOfPickMode('F'), P::Longterm);
    EXPECT_EQ(PurposeOfPickMode('T'), std::nullopt);
    EXPECT_TRUE(IsTablePurpose(P::Longterm));
    EXPECT_FALSE(IsTablePurpose(P::AspectsIngress));
    EXPECT_TRUE(IsFactorFlagsText(AllFactorsOn));
    // Sixteen digits are one too few. The next text has the right length of seventeen but ends in
    // a 2, and only 0 and 1 are flags.
    EXPECT_FALSE(IsFactorFlagsText(QStringLiteral("1111111111111111")));
    EXPECT_FALSE(IsFactorFlagsText(QStringLiteral("11111111111111112")));
}

TEST_F(ForecastStartTest, TheRegionListNamesEveryRuleFileInOrder)
{
    // The names come back sorted, so the comparison covers the order as well as the set of names.
    EXPECT_EQ(TimeRegionNames(), (QStringList{"GB-London", "NO-Oslo", "UA-Kyiv"}));
}
