// What the meaning window writes for the forecast tables' clicks: transits
// and other forecast events with their orb or timing, stations, motion and
// areas of life, natal arcs with the natal-arc texts for the person's sex,
// and the sensitive points the Sun reaches with their weight.
#include "MeaningFixture.h"

#include "calculation/ForecastHighlight.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/PositionText.h"
#include "interpretation/ForecastMeaning.h"
#include "records/ChartRecord.h"

#include <QPainter>
#include <QTextDocument>

namespace {

// Feeds click keys of the forecast tables to BuildMeaningDisplay and checks the page texts and
// caption that come back. The fixture fills one shared forecast context with the person's record,
// the forecast and highlight lines and the speeds of moving points. A test changes that context
// first, then calls Lines, which wires it into fresh sources, keeps the display for later checks
// and returns the page as a list of texts. Expected lines are put together from the same text
// lists and language files, so wording can change without breaking a test. The last test draws
// pages to images in three languages.
QString Record(QChar sex)
{
    return MakeChartRecord(QStringLiteral("19850412120000"), QLatin1Char('L'), QStringLiteral("19850412120000"),
                           QStringLiteral("Test person"), sex, QStringLiteral("51N30000W07gb01Test"));
}

class ForecastMeaning : public MeaningFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first; the steps below only add the forecast part that the base
        // fixture does not fill here.
        MeaningFixture::SetUp();
        context.Record = Record(QLatin1Char('M'));
        context.ForecastLines = ReadTextLines((SourceTreeFolder() + QStringLiteral("/data/Languages/English/Strings/Forecast.txt")));
        context.HighlightLines =
            ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/Default/")) + HighlightFileName);
        // Entries 0 to 25 must exist before a test runs, because the same list is handed to
        // IsEventHighlighted below. Twelve zeros each is the neutral starting state.
        for (int p = 0; p <= 25; ++p)
            context.HouseLinks << QStringLiteral("000000000000");
        // Speeds are in degrees a day while the page tells them in arc seconds: 0.5 here is the
        // 0.5 * 3600 = 1800 expected for Mars further down.
        context.MovingSpeeds[5] = 0.5;
        context.MovingSpeeds[1] = 1.0;
    }
    // Sends one key through the builder. The sources hold a pointer to the context, not a copy, so
    // a change made between two calls shows in the next page. The display is overwritten on each
    // call, so check its caption before asking for another key.
    QStringList Lines(const QString& key)
    {
        MeaningSources s = Sources(QLatin1Char('N'), einstein, curie);
        s.Forecast = &context;
        display = BuildMeaningDisplay(key, s);
        return PageTexts(display.Page);
    }
    // Takes the line number as counted in the text file, from 1: Forecast(34) reads list entry 33.
    // A number past the end gives an empty string instead of failing.
    QString Forecast(int line) const { return context.ForecastLines.value(line - 1).trimmed(); }
    QString MeaningLine(int index) const { return Forecast(75 + index); }

    ForecastMeaningContext context;
    MeaningDisplay display;
};

} // namespace

TEST_F(ForecastMeaning, TheMonthsTablesTellTheTimingOfTheirEvents)
{
    // The month tables' keys carry a day but no year or month, so both come from the context. They
    // must agree with the date helper below, which is fixed to March 2026.
    context.ClickYear = 2026;
    context.ClickMonth = 3;
    // A colon, a space and a narrow no-break space. Whole lines are compared for equality, so a
    // missing or different space fails the test.
    const QString glue = QStringLiteral(": ") + QChar(0x202F);
    const auto date = [](int day) { return FormatDate({2026, 3, day, 0, 0, 0}, DatePatterns[1]); };
    // Entries 1 and 2 go with a small "a" and "s" in the key; the progression with a capital "A"
    // below expects entry 3 instead.
    const QString applying = texts.MeaningList71.value(1), separating = texts.MeaningList71.value(2);
    struct Case {
        QString Key;
        QString Timing;   // the timing line
        QString Station;  // the station line, or empty
        QString Motion;   // the motion of the aspect, or empty when none is told
        QString Caption;  // empty: the event's title
    };
    // How a key reads, by "mt0509004s3-1234~52": table "mt", moving point 05, aspect 090, natal
    // point 04, separating, 3 days, orb -1234 arc seconds, in orb, then the day. In a day's
    // transit the day has 50 added, so 52 is captioned as the 2nd and 58 as the 8th. Days below 50
    // belong to events of the whole month, which are captioned with their title or, in the
    // long-term table, with the month.
    const Case cases[] = {
        // A day's transit of Saturn exact that day, due in two days: the days, captioned with its day.
        {"mt0709001a2 300E58", texts.MeaningLines58.value(0), "", "", date(8)},
        // Mars exact that day: exact, with no days.
        {"mt0509001a2 300E53", texts.MeaningLines58.value(4), "", "", date(3)},
        // In orb ('~'): the distance of the day and still the motion.
        {"mt0509004s3-1234~52", texts.MeaningText57 + glue + FormatArcSec(-1234), "", separating, date(2)},
        // A slow transit of the month found exact on the 15th: exact on the 14th.
        {"mt0709001a0 300E15", texts.MeaningLines58.value(4) + glue + date(14), "", "", ""},
        // In orb all month: the distance and the motion.
        {"mt0709001a0 5400~01", texts.MeaningText56 + glue + FormatArcSec(5400), "", applying, ""},
        // Jupiter turning retrograde on the 20th while separating.
        {"mt0609004s0 1200R20", texts.MeaningText56 + glue + FormatArcSec(1200),
         QString(texts.MeaningLines67.value(2)).replace("DDDD", date(20)), "", ""},
        // Turning direct while applying.
        {"mt0609004a0 1200D09", texts.MeaningText56 + glue + FormatArcSec(1200),
         QString(texts.MeaningLines67.value(1)).replace("DDDD", date(9)), "", ""},
        // A progression of the month: its orb and motion.
        {"mp0203005A0 60", texts.MeaningText55 + glue + FormatArcSec(60), "", texts.MeaningList71.value(3), ""},
        // The long-term table: the same rules, captioned with the month.
        {"lt0609004s0 1200R20", texts.MeaningText56 + glue + FormatArcSec(1200),
         QString(texts.MeaningLines67.value(2)).replace("DDDD", date(20)), "", MainList123.value(3) + " 2026"},
        {"lt0709001a0 300E15", texts.MeaningLines58.value(4) + glue + date(14), "", "", MainList123.value(3) + " 2026"},
    };
    for (const Case& c : cases) {
        const QStringList lines = Lines(c.Key);
        const std::string where = c.Key.toStdString() + "\n" + lines.join('|').toStdString();
        // Stops the whole test when there is no second line, since the next check indexes it
        // directly.
        ASSERT_GE(lines.size(), 2) << where;
        EXPECT_EQ(lines[1], c.Timing) << where;
        if (!c.Station.isEmpty()) {
            EXPECT_EQ(lines.value(2), c.Station) << where;
        }
        // Tries all four motion texts, so a case passes only when its own motion is on the page
        // and the other three are not. With an empty Motion, none of them may appear.
        for (const QString& motion : {applying, separating, texts.MeaningList71.value(3), texts.MeaningList71.value(4)})
            EXPECT_EQ(lines.contains(motion), motion == c.Motion) << where << "\n" << motion.toStdString();
        EXPECT_EQ(display.Caption, c.Caption.isEmpty() ? lines[0] : c.Caption) << where;
        // Only the daily table knows the moving point's motion of its moment.
        EXPECT_FALSE(lines.join('|').contains(texts.MeaningText20)) << where;
    }
}

TEST_F(ForecastMeaning, AMoonTransitOfADayShowsItsClockTime)
{
    // After the "M" the key carries ready display text instead of an orb. The timing line must
    // repeat it unchanged, while the caption keeps only the date, up to the second comma.
    const QString when = QStringLiteral("Mar 3, 2026,") + QChar(0x202F) + QChar(0x202F) + QStringLiteral("14:05 GMT");
    const QStringList lines = Lines(QStringLiteral("mt0209004M") + when);
    ASSERT_GE(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_EQ(lines[1], texts.MeaningLines58.value(4) + ": " + QChar(0x202F) + when);
    EXPECT_EQ(display.Caption, QStringLiteral("Mar 3, 2026"));
    // None of the four motion texts may appear, as this key has no applying or separating letter.
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(lines.contains(texts.MeaningList71.value(i)));
}

TEST_F(ForecastMeaning, ATransitToACuspNamesTheChartsHouseSystem)
{
    // The natal point 52 in the key below is a cusp, numbered as 50 plus the house. Choosing
    // system 2 lets the last check catch a title that names entry 0 whatever the chart uses.
    context.HouseSystem = 2;
    const QString title = Lines(QStringLiteral("ft0609052a0 1200e55")).value(0);
    EXPECT_TRUE(title.endsWith(" (" + HouseSystemNames.value(2) + ")")) << title.toStdString();
    EXPECT_FALSE(title.contains(HouseSystemNames.value(0))) << title.toStdString();
}

TEST_F(ForecastMeaning, AParallelShowsTheMotionInDeclination)
{
    context.MovingLongitudes[3] = 200.0;
    // The expected line is worked from this value: -0.25 * 3600 = -900 arc seconds, told under its
    // own caption rather than that of the motion in longitude.
    context.MovingDeclinationSpeeds[3] = -0.25;
    const QStringList lines = Lines(QStringLiteral("ft0377705a0 600"));
    EXPECT_TRUE(lines.contains(texts.MeaningText22 + ": " + QChar(0x202F) + FormatArcSec(-900) + " " + texts.MeaningText23))
        << lines.join('|').toStdString();
}

TEST_F(ForecastMeaning, ATransitShowsItsOrbWithoutTheMarkerAndItsMotion)
{
    // Mars square natal Venus, separating, three days, 1234" past exact.
    const QStringList lines = Lines(QStringLiteral("ft0509004s3-1234e55"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(display.Caption.isEmpty());
    EXPECT_TRUE(lines.contains(texts.MeaningText55 + ": " + QChar(0x202F) + FormatArcSec(-1234)))
        << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(texts.MeaningText20 + ": " + QChar(0x202F) + FormatArcSec(1800) + " " + texts.MeaningText23))
        << lines.join('|').toStdString();
    // The marker stands for the day count: the timing line, not the motion line.
    EXPECT_FALSE(lines.contains(texts.MeaningList71.value(2)));
    EXPECT_FALSE(display.EditingHint);
}

TEST_F(ForecastMeaning, TechniquesAreNamedAndTheMotionOfAnAspectIsTold)
{
    struct Case {
        QString Key;
        int NameLine; // 0: no technique line
    };
    const Case cases[] = {{"fp0109004a0 600", 0}, {"fw0109004a0 600", 34}, {"fa0109004a0 600", 35},
                          {"fx0109004a0 600", 36}, {"fz0109004a0 600", 37}};
    for (const Case& c : cases) {
        const QStringList lines = Lines(c.Key);
        // Checks all four technique lines for each key, so a wrong extra name fails as well as a
        // missing one. For "fp" none may show.
        for (int line = 34; line <= 37; ++line)
            EXPECT_EQ(lines.contains(Forecast(line)), line == c.NameLine) << c.Key.toStdString() << " " << line;
        EXPECT_TRUE(lines.contains(texts.MeaningList71.value(1))) << c.Key.toStdString();
    }
}

TEST_F(ForecastMeaning, TheAreasOfLifeOfAnEventAreListed)
{
    // Jupiter conjunct the natal Sun: the factory marks give it some areas.
    const QStringList lines = Lines(QStringLiteral("ft0600001a0 100e55"));
    QStringList expected;
    for (int kind = 0; kind < HighlightKindCount; ++kind) {
        if (kind != 11 && IsEventHighlighted(kind, QStringLiteral("T0600001A0 100E55"), context.Record,
                                             context.HighlightLines, context.HouseLinks))
            expected << " · " + Forecast(40 + kind);
    }
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(expected.isEmpty());
    for (const QString& area : expected)
        EXPECT_TRUE(lines.contains(area)) << area.toStdString() << "\n" << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(MeaningLine(7)));
}

TEST_F(ForecastMeaning, ANatalArcReadsTheTextsOfThePersonsSex)
{
    // The leading 7 of a text line is matched with the 7 in the key's house list. A line without a
    // letter is for both sexes, "f" and "m" for one only.
    WriteFixtureFile(report, "EqArcs.txt",
                     {"[07.000.05] Mars to the Descendant", "• General text.", "7 • Partner text.",
                      "7 f • For women only.", "7 m • For men only.", ""});
    // Descendant conjunct Mars, strong, due 2026-03, Mars linked with house 7.
    const QString key = QStringLiteral("fe0700005E202603,7,");
    QStringList man = Lines(key);
    EXPECT_TRUE(man.contains(" · Partner text.")) << man.join('|').toStdString();
    EXPECT_TRUE(man.contains(" · For men only."));
    // Searches the joined page, so the text is found even inside a longer line.
    EXPECT_FALSE(man.join('|').contains("For women only."));
    EXPECT_TRUE(man.contains("General text."));
    EXPECT_TRUE(man.contains(MeaningLine(28)));
    // Only the record changes between the two calls: the key and charts stay the same, so the sex
    // must be read from the context.
    context.Record = Record(QLatin1Char('F'));
    const QStringList woman = Lines(key);
    EXPECT_TRUE(woman.contains(" · For women only.")) << woman.join('|').toStdString();
    EXPECT_FALSE(woman.join('|').contains("For men only."));
    // The window of a conjunction: a year before to a year after.
    EXPECT_TRUE(woman.contains(MeaningLine(27) + " " + MainList123.value(3) + " 2025 — " + MainList123.value(3) +
                               " 2027"))
        << woman.join('|').toStdString();
}

TEST_F(ForecastMeaning, ANatalArcWithoutATextSaysSo)
{
    // The file exists but has no section for 04.090.03, so the lookup itself comes up empty. The
    // two keys below differ only in the case of the "E", which picks the message.
    WriteFixtureFile(report, "EqArcs.txt", {"[01.000.00] Ascendant", "• Text.", ""});
    EXPECT_TRUE(Lines(QStringLiteral("fe0409003E202603,")).contains(MeaningLine(32)));
    EXPECT_TRUE(Lines(QStringLiteral("fe0409003e202603,")).contains(MeaningLine(33)));
}

TEST_F(ForecastMeaning, TheSunOnItsNatalPlaceIsTheSolarReturn)
{
    const QString marks(36, QLatin1Char('*'));
    // Cusp and planet are both 00 here, so the caption is the bare title, with no planet or house
    // added.
    const QStringList lines = Lines(QStringLiteral("QQ00000") + QStringLiteral("01234567") + marks + "$120");
    for (int i = 10; i <= 13; ++i)
        EXPECT_TRUE(lines.contains(MeaningLine(i))) << i;
    EXPECT_EQ(display.Caption, texts.MeaningText86);
}

TEST_F(ForecastMeaning, TheWeightOfASensitivePointFollowsItsPlanetAndHouse)
{
    struct Case {
        QString Cusp;
        QString Planet;
        int MarsAdjust;
        int Share;
    };
    // Venus 90, in the 8th 65; Mars afflicted 50 - 30, in the 12th never below 5; Neptune 55; the south node 5.
    const Case cases[] = {{"05", "04", 0, 90},  {"08", "04", 0, 65}, {"05", "05", 30, 20},
                          {"12", "05", 30, 5},  {"10", "09", 0, 55}, {"10", "09", 30, 55},
                          {"06", "12", 0, 5}};
    for (const Case& c : cases) {
        // Set on each pass because the context outlives the case; otherwise Mars's 30 would carry
        // over into the next one.
        context.MarsAdjust = c.MarsAdjust;
        const QString key = "QQ0" + c.Cusp + c.Planet + "01234567" + QString(36, QLatin1Char('.')) + "$100";
        // Fills the line's placeholders with the share and its remainder to 100: Mars in the 5th
        // with 30 taken off gives "20:80".
        const QString weight = QString(MeaningLine(8))
                                   .replace("QQQQ", QString::number(c.Share) + ":" + QString::number(100 - c.Share))
                                   .replace("PPPP", texts.MeaningList49.value(c.Planet.toInt()));
        const QStringList lines = Lines(key);
        EXPECT_TRUE(lines.contains(weight)) << key.toStdString() << "\n" << lines.join("|").toStdString();
        if (c.Cusp == "05" && c.Planet == "04") {
            EXPECT_EQ(display.Caption, texts.MeaningText86 + ": " + QChar(0x202F) + texts.MeaningList49.value(4) +
                                           " · " + MainList98.value(5));
        }
    }
}

TEST_F(ForecastMeaning, WithoutItsForecastAForecastKeyShowsNothing)
{
    // The forecast context is deliberately not attached. Even well-formed keys must then give an
    // empty page.
    MeaningSources s = Sources(QLatin1Char('N'), einstein, curie);
    for (const QString key : {"ft0509004s3-1234e55", "fe0700005E202603,7,", "QQ00000"}) {
        const MeaningDisplay d = BuildMeaningDisplay(key, s);
        EXPECT_TRUE(d.Page.IsEmpty()) << key.toStdString();
    }
}

TEST_F(ForecastMeaning, RendersOfTheDailyClicksInThreeLanguages)
{
    const QString marks = QStringLiteral("*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*.*");
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        // The language is switched before the texts are loaded, and the sources are built after
        // both, so each page is in one language throughout.
        UseMeaningLanguage(language);
        texts = LoadMeaningTexts();
        const QString folder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language;
        context.ForecastLines = ReadTextLines(folder + QStringLiteral("/Strings/Forecast.txt"));
        MeaningSources s = Sources(QLatin1Char('N'), einstein, curie);
        // Points away from the fixture's small files to the real texts of the language.
        s.ReportFolder = folder + QStringLiteral("/Report/");
        s.Forecast = &context;
        const QStringList keys = {"ft0709007a2 7300e55", "fe0100005E202612,1,5,", "QQ10105" "01234567" + marks + "$3600"};
        for (int i = 0; i < keys.size(); ++i) {
            const MeaningDisplay d = BuildMeaningDisplay(keys[i], s);
            EXPECT_FALSE(d.Page.IsEmpty()) << keys[i].toStdString();
            QTextDocument document;
            RenderMeaningPage(d.Page, document, 0);
            // The width has to be set before the height is read, because wrapping decides how tall
            // the page is.
            document.setTextWidth(520);
            QImage image(540, int(document.size().height()) + 20, QImage::Format_RGB32);
            // A new QImage has undefined pixels, so it is filled before drawing.
            image.fill(Qt::white);
            QPainter painter(&image);
            document.drawContents(&painter);
            painter.end();
            const QString out = QDir::tempPath() + QStringLiteral("/zorvane-forecasts/");
            QDir().mkpath(out);
            // The pictures are for looking at: the result of saving is not checked, and a later
            // run overwrites them. Only an empty page fails this test.
            image.save(out + QStringLiteral("meaning-%1-%2.png").arg(language).arg(i));
        }
    }
}
