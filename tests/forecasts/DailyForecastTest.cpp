// The daily forecast of a real person on a real day: Albert Einstein (born
// 14 March 1879, 10:50 UT, Ulm) on 12 December 2026 at noon UT. Positions
// and transits against swetest, natal arcs against the engine's list, the
// Moon against the Moon unit; the keys and marks of the events, the greying
// of a highlight on the picture, and a table that nothing outside its own
// session changes.
#include "ForecastFixture.h"
#include "ForecastFolder.h"
#include "calculation/EqArcs.h"
#include "calculation/ForecastHighlight.h"
#include "calculation/Moon.h"
#include "calculation/OrbSettings.h"
#include "calculation/SensitivePoints.h"
#include "drawing/RenderSupport.h"
#include "forecasts/DailyForecastTable.h"
#include "forecasts/ForecastDateLogic.h"
#include "forecasts/ForecastFactorFile.h"
#include "forecasts/ForecastStart.h"
#include "forecasts/HighlightMarks.h"
#include "forecasts/Unit27DailyForecast.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/Angles.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/SwetestLines.h"
#include "tables/AspectTableText.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <map>

namespace {

// The birth moment is written as year, month, day, hour, minute and second. The name is padded to
// 24 characters, so the fields behind it begin at the same offset in each record; changing a name
// means keeping that width.
const QString Einstein = QStringLiteral("18790314105000L18790314105000Albert Einstein         M48N24010E00de01Ulm");
const QString Curie = QStringLiteral("18671107103600L18671107103600Marie Curie             F52N15021E00pl01Warsaw");
// The moment SessionOf uses unless a test gives its own; the December 2026 months and swetest
// dates below depend on it.
const TimeArray Day = {2026, 12, 12, 12, 0, 0};

// Longitude, speed and declination by point code from swetest.
struct Place {
    double Longitude = 0, Speed = 0, Declination = 0;
};
// Runs swetest for one moment in UT and files its answers under the program's own point codes.
// Each line must give longitude, speed and declination; v.at throws on a shorter one, so an error
// message from swetest cannot pass for a position.
std::map<int, Place> ReferencePlaces(const QString& date, const QString& time)
{
    const QStringList lines =
        Swetest({QStringLiteral("-b") + date, QStringLiteral("-ut") + time, QStringLiteral("-p0123456789DtAB"),
                 QStringLiteral("-fPlsd"), QStringLiteral("-head"), QStringLiteral("-g,"), QStringLiteral("-eswe"),
                 QStringLiteral("-edir/usr/share/libswe/ephe")});
    // Follows the order of the bodies in -p0123456789DtAB: the Sun to Pluto are 1 to 10, then
    // Chiron 13, the true node 11, the mean apogee 19 and the osculating apogee 18. Changing one
    // list without the other would compare the wrong bodies.
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 19, 18};
    std::map<int, Place> places;
    for (int i = 0; i < lines.size() && i < 14; ++i) {
        // The first column is the body's name and is cut off before the numbers are read.
        const std::vector<double> v = Numbers(lines[i].section(QLatin1Char(','), 1));
        places[codes[i]] = {v.at(0), v.at(1), v.at(2)};
    }
    // The south node faces the true node.
    places[12] = {Norm360(places[11].Longitude + 180), places[11].Speed, -places[11].Declination};
    return places;
}

// The tests follow one path: SessionOf packs a record, a moment and the factor flags into a
// session, CalcDailyForecast turns that into data, and DrawDailyTable paints the data and lists
// its hotspots. TForm27 runs the whole path in a window. Checking the data and the picture apart
// shows which step went wrong.
class DailyForecast : public ForecastFolder {
protected:
    void SetUp() override
    {
        ForecastFolder::SetUp();
        // The new moons of the 2020s, which the lunar days count from.
        CopyFileInto((SourceTreeDataFolder() + QStringLiteral("/Ephemeris/NewMoon/202.dat")),
                     DataFolder + QStringLiteral("Ephemeris/NewMoon/202.dat"));
        SetEphemerisPath();
        SavedLanguage = LanguageFolder;
        LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
        LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
        // AppliedHighlightLines hands out shared lines, so each test starts with them loaded
        // afresh.
        ReloadHighlightLines();
    }
    void TearDown() override
    {
        ForecastLinks = {};
        LanguageFolder = SavedLanguage;
        ForecastFolder::TearDown();
    }
    // Flags hold one character, 0 or 1, for each factor, 17 in all. The seventh governs the slow
    // transits, which several tests below switch on alone or leave out.
    static ForecastSession SessionOf(const QString& record, const QString& flags = AllFactorsOn,
                                     const TimeArray& moment = Day)
    {
        return PrepareForecastSession({ForecastPurpose::Daily, record, moment, flags, QString()});
    }
    QString SavedLanguage;
};

// Looks a section up by its title number: 0 holds the strong natal arcs, 1 the ordinary ones and 7
// the slow transits. Null means the table has no such section. The pointer leads into data, so
// data must outlive it.
const DailySection* SectionOf(const DailyForecastData& data, int title)
{
    for (const DailySection& section : data.Sections)
        if (section.Title == title)
            return &section;
    return nullptr;
}

} // namespace

TEST_F(DailyForecast, PositionsOfTheDayMatchSwetest)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    std::map<int, Place> reference = ReferencePlaces(QStringLiteral("12.12.2026"), QStringLiteral("12:00:00"));
    // Fourteen bodies from swetest and the south node derived from them.
    ASSERT_EQ(data.Positions.size(), 15u);
    for (const DailyPosition& position : data.Positions) {
        ASSERT_TRUE(position.Point.InUse) << position.Code;
        const Place& expected = reference.at(position.Code);
        // The difference goes through AngleDistance so that 359.9999 and 0.0001 count as close.
        // The tolerance is one second of arc.
        EXPECT_LT(AngleDistance(position.Point.Longitude - expected.Longitude), 1.0 / 3600) << position.Code;
        EXPECT_NEAR(position.Point.Declination, expected.Declination, 1.0 / 3600) << position.Code;
        // Motion is shown from Mercury to the osculating apogee.
        EXPECT_EQ(position.Motion.isNull(), position.Slot < 2 || position.Slot > 13) << position.Code;
    }
    // Uranus and Chiron go backwards that day.
    for (const DailyPosition& position : data.Positions) {
        if (IndexOfInt(position.Code, {8, 13}) >= 0) {
            EXPECT_EQ(position.Motion, QLatin1Char('R')) << position.Code;
        }
    }
}

TEST_F(DailyForecast, TransitsOfTheDayMatchSwetest)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    std::map<int, Place> now = ReferencePlaces(QStringLiteral("12.12.2026"), QStringLiteral("12:00:00"));
    std::map<int, Place> birth = ReferencePlaces(QStringLiteral("14.3.1879"), QStringLiteral("10:50:00"));
    int checked = 0;
    // An item is read by position: 0709007a2 7300 is moving body 07, angle 090, natal point 07, a
    // letter, a digit, and from the tenth character the orb in seconds of arc, here 7300/3600 or
    // about 2.03 degrees.
    for (const QString& item : data.DayTransits + SectionOf(data, 7)->Items) {
        const int moving = item.left(2).toInt();
        const int angle = item.mid(2, 3).toInt();
        const int natal = item.mid(5, 2).toInt();
        // Natal points past Pluto, angles from 700 up and moving bodies without a swetest line are
        // left out, as the plain separation below cannot check them.
        if (natal > 10 || angle >= 700 || !now.count(moving))
            continue;
        const double separation = AngleDistance(now[moving].Longitude - birth[natal].Longitude);
        // The orb carries a sign, while the separation gives only its size.
        const double orb = std::abs(item.mid(9).toLongLong()) / 3600.0;
        // Two positions enter each orb, so twice the one second allowed for a single position.
        EXPECT_NEAR(std::abs(separation - angle), orb, 2.0 / 3600) << item.toStdString();
        ++checked;
    }
    // Keeps the test from passing when the filter above has skipped nearly all items.
    EXPECT_GT(checked, 5);
}

TEST_F(DailyForecast, NatalArcsAreTheEnginesOwnWithinTheirWindows)
{
    const ForecastSession session = SessionOf(Einstein);
    const DailyForecastData data = CalcDailyForecast(session, London);
    // Repeats the engine call with the session's own aberration setting; another setting could
    // shift the arcs and make the lists differ for no fault of the table.
    const QStringList all = CalcNatalArcs(Einstein, Day, NatalArcWindowEnd(Day), session.TechniqueOf('N').Aberration);
    const QStringList shown = NatalArcsShown(all, Day);
    QStringList strong, ordinary;
    for (const QString& line : shown)
        (line.at(7).isUpper() ? strong : ordinary) << line;
    ASSERT_NE(SectionOf(data, 0), nullptr);
    ASSERT_NE(SectionOf(data, 1), nullptr);
    EXPECT_EQ(SectionOf(data, 0)->Items, strong);
    EXPECT_EQ(SectionOf(data, 1)->Items, ordinary);
}

TEST_F(DailyForecast, ANatalArcIsShownOnceWithinItsWindow)
{
    // In 0409007E202606 the body is 04, the angle 090, the natal point 07, and the arc falls in
    // June 2026.
    struct Case {
        QString Line;
        bool Shown;
    };
    // December 2026: a conjunction a year either side, any other aspect half a year.
    const Case cases[] = {
        {"0100005E202512,1,", true},  {"0100006E202712,1,", true}, {"0100007E202511,1,", false},
        {"0100008E202801,1,", false}, {"0409007E202606,", true},   {"0409008E202605,", false},
        {"0409009E202706,", true},    {"0409010E202707,", false},  {"0100005E202601,1,", false},
        {"1012003c202611,", true},    {"1012003c202612,", false},
    };
    QStringList events;
    QStringList expected;
    // Both end months count: conjunctions from 202512 to 202712 and other aspects from 202606 to
    // 202706 are in, 202511 and 202605 are out. Two lines lie within their window and are still
    // dropped, because the same bodies and angle came earlier in the list: 0100005E202601 after
    // 0100005E202512, and 1012003c202612 after 1012003c202611.
    for (const Case& c : cases) {
        events << c.Line;
        if (c.Shown)
            expected << c.Line;
    }
    EXPECT_EQ(NatalArcsShown(events, Day), expected);
}

TEST_F(DailyForecast, TheMoonIsTheMoonUnits)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    const std::array<double, 2> geo = ParseLocationCoords(London);
    QString lunarDay;
    // The expected values come from the Moon unit itself, so the comparison shows that the table
    // passes it the right moment and place, not that the unit is right.
    GetLunarDay(Day, {geo[0], geo[1]}, SkyView{}, lunarDay);
    EXPECT_EQ(data.LunarDay, lunarDay);
    // Both sides could agree on 00, and lunar days count from 1, so that case is ruled out
    // separately.
    EXPECT_NE(data.LunarDay.left(2), QStringLiteral("00"));
    std::map<int, Place> now = ReferencePlaces(QStringLiteral("12.12.2026"), QStringLiteral("12:00:00"));
    QString phase;
    // The phase goes by how far the Moon is ahead of the Sun, brought into 0 to 360: with the Sun
    // at 350 and the Moon at 10 the difference of -340 becomes 20.
    GetMoonPhaseCode(ArrayToTimestamp(Day), phase, Norm360(now[2].Longitude - now[1].Longitude));
    EXPECT_EQ(data.PhaseCode, phase);
    // Signs are numbered from 1: a longitude of 290 gives 290/30 = 9.67, cut to 9, so sign 10.
    EXPECT_EQ(data.MoonSign, int(now[2].Longitude / 30) + 1);
    QString voidStart;
    GetVoidOfCourseStart(Day, MoonCourseChart{}, voidStart);
    EXPECT_EQ(data.VoidStart, voidStart);
}

TEST_F(DailyForecast, KeysActionsAndMarksOfEvents)
{
    // One event in each of the forms it takes: the key that opens its meaning, the action of its
    // hotspot and the marks drawn after it. The digit after the letter is the orb in whole
    // degrees: 7300 seconds give 2, 3700 give 1 and 100 give 0.
    struct Case {
        QChar Letter;
        QString Item;
        QString Key;
        QString Action;   // of a day's transit
        QString WithOrb;  // the marks after a slow transit
        QString Marks;    // the marks after a day's transit
    };
    const Case cases[] = {
        {u'T', "0709007a2 7300", "t0709007a2 7300", "ft0709007a2 7300e55", "2a", "a"},
        {u'T', "0100002s1 -3700", "T0100002s1 -3700", "ft0100002s1 -3700", "1s", "s"},
        {u'T', "0509004A0 20", "T0509004A0 20", "ft0509004A0 20", "ae", "ae"},
        {u'T', "0609010S0 -10", "T0609010S0 -10", "ft0609010S0 -10e55", "se", "se"},
        {u'P', "0209005a0 100", "P0209005a0 100", "ft0209005a0 100", "0a", "a"},
    };
    // Set by hand so that the expected marks do not depend on the loaded language: applying,
    // separating and exact, in this order.
    ForecastMarkLetters = QStringLiteral("ase");
    for (const Case& c : cases) {
        EXPECT_EQ(DailyEventKey(c.Letter, c.Item), c.Key) << c.Item.toStdString();
        EXPECT_EQ(DayTransitAction(c.Item), c.Action) << c.Item.toStdString();
        // A slow transit shows its degrees before the mark, as in 2a. With a capital letter in the
        // item the exact mark takes the place of the digit, so 0509004A0 gives ae in both columns.
        EXPECT_EQ(TransitMarks(c.Item, true), c.WithOrb) << c.Item.toStdString();
        EXPECT_EQ(TransitMarks(c.Item, false), c.Marks) << c.Item.toStdString();
    }
}

TEST_F(DailyForecast, EveryEventIsClickableWithItsAction)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    // Highlight kind -1 leaves each event in its own colour; '0' stands for the screen, where the
    // print tests pass C or M.
    const DailyTablePicture picture =
        DrawDailyTable(FactoryStyle(0), data, LoadDailyTableTexts(), -1, AppliedHighlightLines(), '0');
    QStringList actions;
    for (const QString& entry : picture.Hotspots) {
        const Hotspot spot = ParseHotspot(entry);
        EXPECT_LE(spot.X + spot.W, picture.Image.width()) << entry.toStdString();
        EXPECT_LE(spot.Y + 16, picture.Image.height()) << entry.toStdString();
        actions << spot.Action;
    }
    // Hotspots are listed in drawing order, and the date comes first.
    EXPECT_EQ(actions.first(), QStringLiteral("NewDate"));
    for (const QString& item : data.DayTransits)
        EXPECT_TRUE(actions.contains(DayTransitAction(item))) << item.toStdString();
    for (const DailySection& section : data.Sections)
        for (const QString& item : section.Items)
            EXPECT_TRUE(actions.contains(QStringLiteral("f") + section.Letter.toLower() + item)) << item.toStdString();
    for (const QString& point : data.SunPoints)
        EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [&](const QString& a) {
            // Only the first five characters of the point are compared; what the action adds after
            // them is left open.
            return a.startsWith("QQ") && a.mid(2, 5) == point.left(5);
        })) << point.toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("MS") + IntToStrZero(data.MoonSign, 2)));
}

// A day's transit shows its orb, a partile one too: two partile transits
// that differ only in their orb are drawn differently.
TEST_F(DailyForecast, APartileTransitOfTheDayShowsItsOrb)
{
    DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    // Only the transit is exchanged between two drawings, so a difference in the images can come
    // from nothing but its orb.
    const auto draw = [&](const QString& item) {
        data.DayTransits = {item};
        return DrawDailyTable(FactoryStyle(0), data, LoadDailyTableTexts(), -1, AppliedHighlightLines(), '0').Image;
    };
    // Orbs of 20 and 2900 seconds are both under one degree and leave the first nine characters
    // alike; the table has to show more than the exact mark to tell them apart.
    EXPECT_NE(draw(QStringLiteral("0509004A0 20")), draw(QStringLiteral("0509004A0 2900")));
    EXPECT_NE(draw(QStringLiteral("0609010S0 -10")), draw(QStringLiteral("0609010S0 -3000")));
}

TEST_F(DailyForecast, AHighlightGreysTheEventsOfOtherAreas)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    const QStringList& lines = AppliedHighlightLines();
    const PageStyle style = FactoryStyle(0);
    // An area that keeps some of the day's transits and greys others.
    int kind = -1;
    QString kept, greyed;
    // Stops at the first highlight that keeps one coloured transit and greys another, and
    // remembers one item of each.
    for (int k = 0; k < HighlightKindCount && kind < 0; ++k) {
        kept.clear();
        greyed.clear();
        for (const QString& item : data.DayTransits) {
            AspectEntry entry;
            entry.Angle = item.mid(2, 3).toInt();
            // Compared in lower case because an exact transit is written with a capital S.
            entry.Separating = item.at(7).toLower() == QLatin1Char('s');
            const ColorValue colour = AspectEntryColor(entry, data.TransitApplying, data.TransitSeparating, false);
            // An aspect whose own colour is already a grey or black would prove nothing, with or
            // without the highlight, so only those with unequal channels are taken.
            const bool coloured = RedOf(colour) != GreenOf(colour) || GreenOf(colour) != BlueOf(colour);
            QString& slot = IsDailyEventShown(k, 'T', item, data, lines) ? kept : greyed;
            if (coloured && slot.isEmpty())
                slot = item;
        }
        if (!kept.isEmpty() && !greyed.isEmpty())
            kind = k;
    }
    // If no highlight divides the day's transits there is nothing to compare, and the test fails
    // instead of passing empty.
    ASSERT_GE(kind, 0);
    const DailyTablePicture picture = DrawDailyTable(style, data, LoadDailyTableTexts(), kind, lines, '0');
    KeepForecastRender(picture.Image, QStringLiteral("daily-greyed"));
    // Cuts an event out of the picture by its hotspot. An event without one gives a null image,
    // which the assertions below catch before the colours are examined.
    const auto pixelsOf = [&](const QString& item) {
        for (const QString& entry : picture.Hotspots) {
            const Hotspot spot = ParseHotspot(entry);
            if (spot.Action == DayTransitAction(item))
                return picture.Image.copy(spot.X, spot.Y, spot.W, style.DrawFontSize());
        }
        return QImage();
    };
    const auto hasColour = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Smoothed edges may leave small differences between the channels; only a gap over
                // 40 counts as colour.
                if (std::abs(c.red() - c.green()) > 40 || std::abs(c.green() - c.blue()) > 40)
                    return true;
            }
        return false;
    };
    // Looks for the exact grey of a greyed event; one pixel is enough, as the edges of the letters
    // blend into the background.
    const auto hasGrey = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(183, 183, 183))
                    return true;
        return false;
    };
    const QImage keptPixels = pixelsOf(kept);
    const QImage greyedPixels = pixelsOf(greyed);
    ASSERT_FALSE(keptPixels.isNull());
    ASSERT_FALSE(greyedPixels.isNull());
    EXPECT_TRUE(hasColour(keptPixels));
    EXPECT_FALSE(hasGrey(keptPixels));
    EXPECT_FALSE(hasColour(greyedPixels));
    EXPECT_TRUE(hasGrey(greyedPixels));
}

TEST_F(DailyForecast, AHighlightChangeRepaintsWithoutTheEphemeris)
{
    TForm27 window;
    window.ShowSession(SessionOf(Einstein), London);
    window.show();
    // Taken after the first calculation, so it counts only what the three changes below cause:
    // setting a highlight, cancelling it and applying the lines anew.
    const long long calls = EphemerisCallCount();
    window.SetHighlight(4);
    window.CancelHighlight();
    ApplyHighlightLines(AppliedHighlightLines());
    EXPECT_EQ(EphemerisCallCount(), calls);
}

TEST_F(DailyForecast, NothingOutsideItsSessionChangesAnOpenTable)
{
    TForm27 table;
    table.ShowSession(SessionOf(Einstein), London);
    // The picture and the hotspots are kept before the disturbances, each of which changes state
    // shared by the whole program.
    const QImage before = table.Image1->pixmap().toImage();
    const QStringList spots = table.HotspotList;

    // Another person's table.
    TForm27 other;
    other.ShowSession(SessionOf(Curie), London);
    // The dialog's factors changed and saved.
    SaveForecastFactorFlags(QStringLiteral("00000010000000000"));
    // The main window's chart settings, as a live chart loads them.
    ChartPointFlags = QString(62, QLatin1Char('0'));
    OrbAspectsApplying = QStringList(22, QStringLiteral("_Bla"));
    OrbAspectsSeparating = OrbAspectsApplying;
    LoadOrbSettings(QLatin1Char('N'));

    // Without this redraw the old picture would still be in the label and the comparison would
    // hold whatever had changed.
    table.DrawTable();
    EXPECT_EQ(table.Image1->pixmap().toImage(), before);
    EXPECT_EQ(table.HotspotList, spots);
    EXPECT_EQ(table.Session().Record, Einstein);
}

TEST_F(DailyForecast, TheDaysTransitsDoNotDependOnTheOtherTechniques)
{
    // Progressions and directions on, the slow transits off or on.
    const DailyForecastData without = CalcDailyForecast(SessionOf(Einstein, QStringLiteral("01111101111111111")), London);
    // The two flag strings differ only in the seventh character, the slow transits.
    const DailyForecastData with = CalcDailyForecast(SessionOf(Einstein, QStringLiteral("01111111111111111")), London);
    EXPECT_FALSE(without.DayTransits.isEmpty());
    EXPECT_EQ(without.DayTransits, with.DayTransits);
    EXPECT_EQ(without.TransitApplying, with.TransitApplying);
    // With the slow transits off their section is missing altogether, not present and empty.
    EXPECT_EQ(SectionOf(without, 7), nullptr);
}

TEST_F(DailyForecast, ABodyTheEphemerisCannotComputeShowsADashAndMakesNoAspect)
{
    // Chiron's ephemeris begins in the seventh century.
    const DailyForecastData data =
        CalcDailyForecast(SessionOf(Einstein, QStringLiteral("00000010000100000"), {500, 6, 1, 12, 0, 0}), London);
    // Chiron has to stay in the list of positions with InUse false; leaving it out would also
    // satisfy the transit check below, so its presence is checked by itself.
    bool chironShown = false;
    for (const DailyPosition& position : data.Positions) {
        if (position.Code == 13) {
            chironShown = true;
            EXPECT_FALSE(position.Point.InUse);
        }
    }
    EXPECT_TRUE(chironShown);
    for (const QString& item : data.DayTransits + SectionOf(data, 7)->Items)
        EXPECT_NE(item.left(2), QStringLiteral("13")) << item.toStdString();
    // The other bodies must still make transits, otherwise the loop above would have nothing to
    // check.
    EXPECT_FALSE(data.DayTransits.isEmpty());
}

TEST_F(DailyForecast, WithoutLongTermFactorsTheColumnsFollowTheTitle)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein, QStringLiteral("00000000011111111")), London);
    EXPECT_FALSE(data.LongTermBlock);
    EXPECT_TRUE(data.Sections.empty());
    // Drawing has to cope with an empty list of sections, not only with short ones.
    const DailyTablePicture picture =
        DrawDailyTable(FactoryStyle(0), data, LoadDailyTableTexts(), -1, AppliedHighlightLines(), '0');
    EXPECT_FALSE(picture.Image.isNull());
}

TEST_F(DailyForecast, TheDayButtonsMoveTheMomentAndStopAtTheLimits)
{
    TForm27 window;
    window.ShowSession(SessionOf(Einstein, QStringLiteral("00000010000000000"), {3000, 12, 30, 12, 0, 0}), London);
    // The first step reaches 31 December 3000, the last day allowed, and switches the button off;
    // a step back must switch it on again.
    window.Button3Click();
    EXPECT_EQ(window.Session().Moment, (TimeArray{3000, 12, 31, 12, 0, 0}));
    EXPECT_FALSE(window.Button3->isEnabled());
    window.Button1Click();
    EXPECT_TRUE(window.Button3->isEnabled());
    window.ShowSession(SessionOf(Einstein, QStringLiteral("00000010000000000"), {1, 1, 2, 12, 0, 0}), London);
    // The same at the other end, where 1 January of year 1 is the first day.
    window.Button1Click();
    EXPECT_EQ(window.Session().Moment, (TimeArray{1, 1, 1, 12, 0, 0}));
    EXPECT_FALSE(window.Button1->isEnabled());
}

TEST_F(DailyForecast, NatalArcsFollowTheDayOnceItIsAYearAway)
{
    TForm27 window;
    window.ShowSession(SessionOf(Einstein), London);
    const Timestamp first = window.Session().NatalArcs.Stamp;
    window.Button3Click();
    // The arcs are kept with the moment they were computed for. One day on they still serve, so
    // the stamp must not move.
    EXPECT_EQ(window.Session().NatalArcs.Stamp, first);
    // Arcs worked out for a day more than a year before.
    ForecastSession old = SessionOf(Einstein);
    // Only the stamp is aged. From 1 November 2025 to 13 December 2026 is 407 days, more than a
    // year, so the step must compute the arcs again and stamp them with the new day.
    old.NatalArcs.Stamp = QStringLiteral("20251101120000");
    window.ShowSession(old, London);
    window.Button3Click();
    EXPECT_EQ(window.Session().NatalArcs.Stamp, QStringLiteral("20261213120000"));
    // A new stamp alone could hide old events, so the list is compared with a fresh calculation as
    // well.
    EXPECT_EQ(window.Session().NatalArcs.Events,
              CalcNatalArcs(Einstein, window.Session().Moment, NatalArcWindowEnd(window.Session().Moment),
                            window.Session().TechniqueOf('N').Aberration));
}

TEST_F(DailyForecast, RendersOfARealPerson)
{
    const ForecastSession session = SessionOf(Einstein);
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        // Folder and strings are changed before the data and the table texts are made, so that
        // both come out in the same language.
        LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/")) + language + QLatin1Char('/');
        LoadLanguageStrings(language, QStringLiteral("Main"));
        const DailyForecastData data = CalcDailyForecast(session, London);
        for (const int scale : {0, 5}) {
            // Each scale is drawn plain and with highlight 4, which has its own suffix in the file
            // name.
            for (const int kind : {-1, 4}) {
                const DailyTablePicture picture =
                    DrawDailyTable(FactoryStyle(scale), data, LoadDailyTableTexts(), kind, AppliedHighlightLines(), '0');
                EXPECT_GT(picture.Image.height(), 300);
                KeepForecastRender(picture.Image, QStringLiteral("daily-%1-s%2%3")
                                                       .arg(language)
                                                       .arg(scale)
                                                       .arg(kind < 0 ? QString() : QStringLiteral("-money")));
            }
        }
        TForm27 window;
        window.ShowSession(session, London);
        window.show();
        window.SetHighlight(4);
        KeepForecastRender(window.grab().toImage(), QStringLiteral("daily-window-%1").arg(language));
        for (const QChar mode : {QLatin1Char('C'), QLatin1Char('M')}) {
            KeepForecastRender(DrawDailyTable(FactoryPrintStyle(mode), data, LoadDailyTableTexts(), -1,
                                               AppliedHighlightLines(), mode)
                                    .Image,
                                QStringLiteral("daily-%1-print-%2").arg(language).arg(mode));
        }
    }
    // TearDown restores the folder but loads no strings, so the English ones are brought back
    // here; the last round has left the Ukrainian ones in memory.
    LanguageFolder = (SourceTreeDataFolder() + QStringLiteral("/Languages/English/"));
    LoadLanguageStrings(QStringLiteral("English"), QStringLiteral("Main"));
}

TEST_F(DailyForecast, TheMonochromePageHasNoColour)
{
    const DailyForecastData data = CalcDailyForecast(SessionOf(Einstein), London);
    const QImage page = DrawDailyTable(FactoryPrintStyle(QLatin1Char('M')), data, LoadDailyTableTexts(), -1,
                                       AppliedHighlightLines(), QLatin1Char('M'))
                            .Image;
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // Stricter than the 40 of the highlight test: a printed black-and-white page may hold
            // greys, but each pixel's channels must agree to within 8.
            if (std::abs(c.red() - c.green()) > 8 || std::abs(c.green() - c.blue()) > 8)
                ++coloured;
        }
    EXPECT_EQ(coloured, 0);
}
