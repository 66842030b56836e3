/*
 * Checks how hit lines turn into ratings for candidate birth times, and how a chosen candidate is
 * written back to the chart database. The first three tests work on plain lists and text: hits and
 * events go into RateCandidates, ByRating orders the result, and OffsetText, RatingRow and
 * OffsetOfRow turn offsets into rows and back. The RectificationSave tests need real files and
 * settings, so their fixture points the global folders, region and date pattern at a temporary
 * directory and puts the old values back after each test.
 */
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/CurrentLocation.h"
#include "records/RectificationEvents.h"
#include "records/ZoneinfoReference.h"
#include "rectification/RectificationRating.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing offset fails the test but still returns 0, so a table-driven test can go on to its
// next case.
int RatingAt(const std::vector<CandidateRating>& ratings, int offset)
{
    for (const CandidateRating& r : ratings)
        if (r.Offset == offset)
            return r.Rating;
    ADD_FAILURE() << "no candidate at " << offset;
    return 0;
}

} // namespace

TEST(RectificationRating, ArithmeticOfHitsWindowsAndPenalties)
{
    // A hit holds event number, kind, letter, house, angle, body and offset in seconds:
    // 0000C0709004-60 is event 00, kind 00, C, house 07, angle 090, body 04, offset -60. For a
    // single scored event the rating is 200 plus ten times the figure in Why: 50 + 5 gives 750,
    // (50 + 1) div 2 = 25 gives 450, and 70 + 10 would give 1000 but is held at 999.
    struct Case {
        const char* Why;
        QStringList Hits;     // after line 0 "$010"
        QStringList Events;
        int Offset;
        int Rating;
    };
    const QStringList kind0 = {"00062020"};
    // The last digits of a P or T hit are no time offset, so such a hit favours no candidate:
    // 0003P020900529 still gives 300 at 600 seconds. Angle 000 has windows twice as wide as 090,
    // near up to 4 minutes instead of 2 and counted up to 8 instead of 4.
    const Case cases[] = {
        {"a strong hit at the candidate: 50 + 5", {"0000E070900400"}, kind0, 0, 750},
        {"2 minutes away, still near: 50 + 2", {"0000E070900400"}, kind0, 120, 720},
        {"3 minutes away, far: (50 + 1) div 2", {"0000E070900400"}, kind0, 180, 450},
        {"just past 2 minutes: (50 + 2) div 2", {"0000E070900400"}, kind0, -130, 460},
        {"beyond 4 minutes: the penalty -100", {"0000E070900400"}, kind0, 250, 100},
        {"a conjunction at the candidate: 70 + 10, capped", {"0000E070000400"}, kind0, 0, 999},
        {"a conjunction 4 minutes away is near: 70 + 5", {"0000E070000400"}, kind0, 240, 950},
        {"a conjunction 5 minutes away: (70 + 3) div 2", {"0000E070000400"}, kind0, -300, 560},
        {"a conjunction beyond 8 minutes", {"0000E070000400"}, kind0, 490, 100},
        {"a hit's own offset is where it scores best", {"0000C0709004-60"}, kind0, -60, 750},
        {"lower case, weight 3, 1 minute away: (30 + 3) div 3", {"0001e070900460"}, {"01062020"}, 0, 310},
        {"lower case far: (30 + 1) div 6", {"0001e070900460"}, {"01062020"}, 240, 250},
        {"only a progression hit lifts every candidate to 10", {"0003P020900529"}, {"03062020"}, 600, 300},
        {"a crossing hit likewise", {"0001T070000200"}, {"01062020"}, -600, 300},
        {"the best hit of an event counts, hits do not add up",
         {"0000E070900400", "0000E070900400", "0000e0709004-30"}, kind0, 0, 750},
        {"two events average: (10 x 55 + 10 x 10) / 2", {"0000E070900400", "0103P020900529"},
         {"00062020", "03011995"}, 0, 525},
        {"an event without a hit takes its weight's penalty", {"0000E070900400"}, {"00062020", "09011995"}, 0, 100},
        {"hits of an event beyond the list are ignored", {"0000E070900400", "0500E070900400"}, kind0, 0, 750},
        {"a line without numbers is skipped", {"0000E07090040x", "xx00E070900400"}, kind0, 0, 100},
    };
    for (const Case& c : cases) {
        // The event header stands among the hits, as in the list a pass produces, and must not be
        // scored.
        const std::vector<CandidateRating> ratings =
            RateCandidates(QStringList{"$010", "$062020name"} + c.Hits, c.Events);
        // Ten minutes each way in steps of 10 seconds are 60 candidates before, 60 after and the
        // unmoved time, 121 in all.
        ASSERT_EQ(ratings.size(), 121u) << c.Why;
        EXPECT_EQ(RatingAt(ratings, c.Offset), c.Rating) << c.Why;
    }
}

TEST(RectificationRating, CandidatesSpanTheExactitudeInTenSecondStepsAndNeedItsNumber)
{
    const std::vector<CandidateRating> ratings = RateCandidates({"$060", "0000E070900400"}, {"00062020"});
    ASSERT_EQ(ratings.size(), 721u);
    EXPECT_EQ(ratings.front().Offset, -3600);
    EXPECT_EQ(ratings.back().Offset, 3600);
    // The number after the dollar sign sets the span, so without a readable one, or without the
    // line itself, there are no candidates at all.
    EXPECT_TRUE(RateCandidates({"$abc", "0000E070900400"}, {"00062020"}).empty());
    EXPECT_TRUE(RateCandidates({}, {"00062020"}).empty());
    // No events: every candidate keeps the base rating.
    EXPECT_EQ(RateCandidates({"$010"}, {}).front().Rating, 200);

    const std::vector<CandidateRating> best = ByRating(RateCandidates({"$010", "0000E070900400"}, {"00062020"}));
    EXPECT_EQ(best.front(), (CandidateRating{0, 750}));
    // Ten seconds away the closeness bonus drops from 5 to 4, which gives 200 + 10 x 54 = 740.
    EXPECT_EQ(best[1].Rating, 740);
    EXPECT_LT(best[1].Offset, best[2].Offset); // equal ratings stay in time order
    EXPECT_EQ(best.back().Rating, 100);
}

TEST(RectificationRating, OffsetsAreWrittenAndReadWithWholeSeconds)
{
    struct Case {
        int Seconds;
        const char* Text;
    };
    // The value -10 has no whole minutes, so its minus sign must come from the total and not from
    // the minutes part.
    const Case cases[] = {{150, "+02:30"}, {-80, "-01:20"}, {0, "+00:00"}, {-3600, "-60:00"}, {59, "+00:59"},
                          {-10, "-00:10"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OffsetText(c.Seconds), QString::fromLatin1(c.Text));
        // The offset is read from the start of a full row; the date and rating behind it must not
        // disturb the result.
        EXPECT_EQ(OffsetOfRow(QString::fromLatin1(c.Text) + QStringLiteral("    1 Jan 2000, 10:00:00    512")),
                  c.Seconds);
    }
    // These fail for being empty, lacking a sign, having one minute digit, having a letter among
    // the seconds, and having seconds above 59.
    for (const char* bad : {"", "02:30", "+2:300", "+02:3x", "+02:75"})
        EXPECT_FALSE(OffsetOfRow(QString::fromLatin1(bad))) << bad;
    // The time text has 21 characters and is padded to the width 24, which leaves three spaces
    // before the rating.
    EXPECT_EQ(RatingRow({150, 512}, QStringLiteral("15 Mar 1990, 07:02:30"), 24),
              QStringLiteral("+02:30    15 Mar 1990, 07:02:30   512"));
}

// A chart born in New York rectified by a user living in Moscow.
class RectificationSave : public ::testing::Test {
protected:
    // The globals are saved before anything can fail: GoogleTest still runs TearDown when an
    // assertion ends SetUp early, and it restores from these copies.
    void SetUp() override
    {
        SavedData = DataFolder;
        SavedLanguage = LanguageFolder;
        SavedRegion = CurrentLocationRegion;
        SavedPattern = DatePatterns[4];
        DataFolder = Dir.path() + QLatin1Char('/');
        LanguageFolder = DataFolder + QStringLiteral("Languages/English/");
        CurrentLocationRegion = QStringLiteral("RU-Moscow");
        // With this pattern a date is written as the first eight digits of a timestamp, 19900401,
        // so expected texts can be cut straight from one.
        DatePatterns[4] = QStringLiteral("[yyyy][mm][dd]");
        const QString source = SourceTreeDataFolder() + QStringLiteral("/TRData/");
        for (const char* file : {"us/regions.dat", "ru/regions.dat", "timeregions/US-New_York.tr",
                                 "timeregions/RU-Moscow.tr"}) {
            // QFile::copy does not create missing folders, so the target's folder has to exist
            // first.
            QDir().mkpath(QFileInfo(DataFolder + "TRData/" + file).path());
            ASSERT_TRUE(QFile::copy(source + file, DataFolder + "TRData/" + file)) << file;
        }
        QDir().mkpath(DataFolder + QStringLiteral("Rectification"));
    }
    void TearDown() override
    {
        DataFolder = SavedData;
        LanguageFolder = SavedLanguage;
        CurrentLocationRegion = SavedRegion;
        DatePatterns[4] = SavedPattern;
    }

    // 1 April 1990, 06:58 UT: two minutes before New York's clocks went
    // forward, 01:58 standard time.
    const QString Born = QStringLiteral("19900401015800L19900401065800Ann Example             F40N43074W00us09New York");
    // A second record makes the order of the database visible when the other one is replaced.
    const QString Other = QStringLiteral("19800315143000L19800315133000Anna Ivanova            F51N29000E00gb01Greenwich");
    QTemporaryDir Dir;
    QString SavedData, SavedLanguage, SavedRegion, SavedPattern;
};

TEST_F(RectificationSave, CandidateTimesAreTheBirthplacesClockTimes)
{
    const RectifiedChart chart = RectifiedChartOf(Born);
    // The offsets lie closely around the clock change: 110 seconds gives 01:59:50, while 120 gives
    // 03:00:00.
    const QList<int> offsets = {-600, -120, 0, 110, 120, 130, 600};
    QStringList universal;
    for (int offset : offsets)
        universal << AddSecondsTimestamp(QStringLiteral("19900401065800"), offset);
    const QStringList expected = ZoneinfoLocalTimes(QStringLiteral("America/New_York"), universal);
    ASSERT_EQ(expected.size(), offsets.size());
    for (int i = 0; i < offsets.size(); ++i)
        EXPECT_EQ(CandidateLocalText(chart, offsets[i]),
                  expected[i].left(8) + QStringLiteral(", ") + expected[i].mid(8, 2) + QLatin1Char(':')
                      + expected[i].mid(10, 2) + QLatin1Char(':') + expected[i].mid(12, 2))
            << offsets[i];
}

TEST_F(RectificationSave, TheCorrectedRecordReplacesTheOldOnTopAndTakesItsEvents)
{
    // The chart to be corrected starts in second place, so its move to the top can be seen.
    SaveChartDatabase({Other, Born});
    WriteRectificationEvents(RectificationFileName(Born), {"00061995", "13082005"});
    QList<SaveQuestion> asked;
    QStringList told;
    const RectifiedSave save = SaveRectifiedChart(
        RectifiedChartOf(Born), 150, [&](SaveQuestion q) { asked << q; return true; },
        [&](const QString& text) { told << text; });
    EXPECT_EQ(save.Outcome, SaveOutcome::Replaced);
    EXPECT_EQ(asked, QList<SaveQuestion>{SaveQuestion::ReplaceStart});
    EXPECT_TRUE(told.isEmpty());

    // 07:00:30 UT is 03:00:30 daylight time in New York.
    const QString local = ZoneinfoLocalTimes(QStringLiteral("America/New_York"), {"19900401070030"}).value(0);
    // Checks the reference time against a literal first, so a failed lookup, which value(0) turns
    // into an empty string, shows up here.
    EXPECT_EQ(local, QStringLiteral("19900401030030"));
    const ChartRecordFields saved = ChartRecordFields::Parse(save.NewRecord);
    EXPECT_EQ(saved.LocalStamp, local);
    EXPECT_EQ(saved.UniversalStamp, QStringLiteral("19900401070030"));
    EXPECT_EQ(LoadChartDatabase(), QStringList({save.NewRecord, Other}));
    // The events file is named after the record, so a new record needs the lines under its new
    // name and the old file gone.
    EXPECT_FALSE(QFile::exists(RectificationFileName(Born)));
    EXPECT_EQ(ReadRectificationEvents(RectificationFileName(save.NewRecord)).Lines,
              QStringList({"00061995", "13082005"}));
}

TEST_F(RectificationSave, AnUnchangedChartARefusedQuestionAndAYearOutOfRangeWriteNothing)
{
    SaveChartDatabase({Other, Born});
    const QByteArray before = FileBytes(DatabaseFileName());
    QList<SaveQuestion> asked;
    QStringList told;
    // Agrees to everything except the replacement, so the second save gets as far as that question
    // and stops there.
    const auto ask = [&](SaveQuestion q) { asked << q; return q != SaveQuestion::ReplaceStart; };
    const auto tell = [&](const QString& text) { told << text; };

    EXPECT_EQ(SaveRectifiedChart(RectifiedChartOf(Born), 0, ask, tell).Outcome, SaveOutcome::NotMoved);
    EXPECT_EQ(asked, QList<SaveQuestion>{SaveQuestion::NotMoved});
    EXPECT_EQ(SaveRectifiedChart(RectifiedChartOf(Born), -80, ask, tell).Outcome, SaveOutcome::Declined);

    const int savedMax = YearMax;
    // The chart is from 1990, so a limit of 1989 puts the corrected year out of range. The limit
    // is global and is restored right after the call, before any check.
    YearMax = 1989;
    const RectifiedSave refused = SaveRectifiedChart(RectifiedChartOf(Born), -80, ask, tell);
    YearMax = savedMax;
    EXPECT_TRUE(refused.YearRefused);
    // The lists are shared by all three saves, so this one message also shows that the first two
    // told nothing.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(asked.size(), 2); // no question for the refused year
    EXPECT_EQ(FileBytes(DatabaseFileName()), before);
}
