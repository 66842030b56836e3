// Editing a chart settings file line by line: each rewrite changes only its
// own characters, keeps the file valid and reloads to the value it wrote.
#include "calculation/ChartSettings.h"
#include "calculation/ChartSettingsEdits.h"
#include "calculation/OrbEdits.h"
#include "calculation/SettingsFiles.h"
#include "foundation/utils/TextFiles.h"

#include <functional>

#include "SettingsTree.h"

namespace {

// Runs line edits on the factory chart settings held in memory and checks the result both as text
// and as loaded values. SetUp reads the factory lines, an edit returns a new list from them, and
// Reloaded writes such a list to a user file, validates it and loads it back. Accepted edits must
// alter one line, while out-of-range edits must return the list unchanged. The last test starts
// from values the edits themselves would not write and checks that they survive changes made
// elsewhere. Two conversions from stored values to item numbers are tested without files.
class ChartSettingsEditsTest : public SettingsTreeTest {
protected:
    void SetUp() override
    {
        SettingsTreeTest::SetUp();
        Factory = ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('C')));
        // The tests index lines up to 12, so a different line count has to stop here. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_EQ(Factory.size(), 13);
    }
    ChartSettingsValues Reloaded(const QStringList& lines) const
    {
        // The letter N here must match the one given to LoadChartSettingsValue below, or the
        // values would come from a file other than the one just written.
        const QString path = UserFile(QStringLiteral("Chart"), QLatin1Char('N'));
        WriteTextLines(path, lines);
        EXPECT_TRUE(IsValidChartSettingsFile(path));
        return LoadChartSettingsValue(QLatin1Char('N'));
    }

    // Stays unmodified after SetUp: edits take it by const reference and return a new list, so the
    // cases in a loop do not build on each other.
    QStringList Factory;
};

TEST(RulerItems, EachItemStandsForItsPointCode)
{
    // Pairs of point code and item. Codes 0 to 10 keep their number in the samples, while later
    // items follow their own order, such as code 23 at item 11. Codes without an item, here 14 and
    // 99, fall back to item 0, the same as code 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {10, 10}, {23, 11}, {13, 12}, {11, 13},
                                         {12, 14}, {18, 15}, {19, 16}, {24, 17}, {14, 0}, {99, 0}};
    for (const auto& [code, item] : cases)
        EXPECT_EQ(RulerItemOfCode(code), item) << code;
    // Items count steps of 15 minutes: 600 / 15 = 40. A value between steps takes the step below,
    // so 35 gives 2, which stands for 30.
    EXPECT_EQ(OrbStepItem(600), 40);
    EXPECT_EQ(OrbStepItem(35), 2);
}

TEST_F(ChartSettingsEditsTest, EachEditWritesItsLineExactlyAndReloadsToItsValue)
{
    struct Case {
        const char* what;
        std::function<QStringList(const QStringList&)> edit;
        const char* line; // the whole line after the edit
        std::function<bool(const ChartSettingsValues&)> holds;
    };
    // Points are numbered from 1, so point 20 is PointFlags[19], but lists, signs and reception
    // flags count from 0: list 3, sign 2 is Gemini in Exal2. WithSignRuler takes an item, not a
    // code, which is why item 11 writes 23. Orbs are padded to three digits, so 0 becomes 000.
    const Case cases[] = {
        {"Moon hidden", [](const QStringList& l) { return WithPointShown(l, 2, false); },
         "Point 1011111111101000000000000", [](const ChartSettingsValues& v) { return v.PointFlags[1] == '0'; }},
        {"Fortune shown", [](const QStringList& l) { return WithPointShown(l, 20, true); },
         "Point 1111111111101000000100000", [](const ChartSettingsValues& v) { return v.PointFlags[19] == '1'; }},
        {"three rings", [](const QStringList& l) { return WithSymbolLevels(l, 3); }, "Level 3",
         [](const ChartSettingsValues& v) { return v.Levels == 3; }},
        {"parallax on", [](const QStringList& l) { return WithChartOption(l, ChartOption::Topocentric, true); },
         "Paral 1", [](const ChartSettingsValues& v) { return v.Topocentric; }},
        {"aberration off", [](const QStringList& l) { return WithChartOption(l, ChartOption::Aberration, false); },
         "Aberr 0", [](const ChartSettingsValues& v) { return !v.Aberration; }},
        {"night birth off", [](const QStringList& l) { return WithChartOption(l, ChartOption::NightBirth, false); },
         "Night 0", [](const ChartSettingsValues& v) { return !v.NightBirth; }},
        {"reception mode 3", [](const QStringList& l) { return WithReceptionMode(l, 3); }, "Recep 31100",
         [](const ChartSettingsValues& v) { return v.Rulership == QStringLiteral("31100"); }},
        {"reception by fall", [](const QStringList& l) { return WithReceptionFlag(l, 4, true); }, "Recep 21101",
         [](const ChartSettingsValues& v) { return v.Rulership == QStringLiteral("21101"); }},
        {"Aries ruled by point 23", [](const QStringList& l) { return WithSignRuler(l, 0, 0, 11); },
         "Rule1 ,23,4,3,2,1,3,4,10,6,7,8,9", [](const ChartSettingsValues& v) { return v.Rulers[0][0] == 23; }},
        {"Pisces co-ruler Neptune", [](const QStringList& l) { return WithSignRuler(l, 1, 11, 9); },
         "Rule2 ,0,0,0,0,0,0,0,5,0,0,7,9", [](const ChartSettingsValues& v) { return v.Rulers[1][11] == 9; }},
        {"no second exaltation in Gemini", [](const QStringList& l) { return WithSignRuler(l, 3, 2, 0); },
         "Exal2 ,0,0,0,0,0,0,0,8,12,0,0,0", [](const ChartSettingsValues& v) { return v.Rulers[3][2] == 0; }},
        {"Koch houses", [](const QStringList& l) { return WithHouseSystem(l, 2); }, "Hsys  2",
         [](const ChartSettingsValues& v) { return v.HouseSystem == 2; }},
        {"polar system 7", [](const QStringList& l) { return WithPolarHouseSystem(l, 7); }, "Hpol  7",
         [](const ChartSettingsValues& v) { return v.PolarSystem == 7; }},
        {"cusp orb 10°", [](const QStringList& l) { return WithCuspOrb(l, 600); }, "Horb  600",
         [](const ChartSettingsValues& v) { return v.CuspOrbMinutes == 600; }},
        {"cusp orb 0", [](const QStringList& l) { return WithCuspOrb(l, 0); }, "Horb  000",
         [](const ChartSettingsValues& v) { return v.CuspOrbMinutes == 0; }},
    };
    for (const Case& c : cases) {
        const QStringList edited = c.edit(Factory);
        int changed = 0;
        for (int i = 0; i < Factory.size(); ++i) {
            if (edited[i] != Factory[i]) {
                ++changed;
                EXPECT_EQ(edited[i], QString::fromUtf8(c.line)) << c.what;
            }
        }
        // An edit that did nothing would count 0 and fail too, so a new case must ask for a value
        // that differs from the factory one.
        EXPECT_EQ(changed, 1) << c.what;
        EXPECT_TRUE(c.holds(Reloaded(edited))) << c.what;
    }
}

TEST_F(ChartSettingsEditsTest, EditsOutsideWhatTheWindowOffersChangeNothing)
{
    // Several arguments lie one past an accepted limit: level 4 after 3, sign 12 after 11, item 18
    // after 17, orb 615 after 600. Orb 35 is within the range but is not a multiple of 15.
    const std::function<QStringList(const QStringList&)> edits[] = {
        [](const QStringList& l) { return WithPointShown(l, 1, false); }, // the Sun is always shown
        [](const QStringList& l) { return WithPointShown(l, 0, false); },
        [](const QStringList& l) { return WithSymbolLevels(l, 4); },
        [](const QStringList& l) { return WithReceptionMode(l, 0); },
        [](const QStringList& l) { return WithReceptionFlag(l, 5, true); },
        [](const QStringList& l) { return WithSignRuler(l, 4, 0, 1); },
        [](const QStringList& l) { return WithSignRuler(l, 0, 12, 1); },
        [](const QStringList& l) { return WithSignRuler(l, 0, 0, 18); },
        [](const QStringList& l) { return WithHouseSystem(l, 10); },
        [](const QStringList& l) { return WithPolarHouseSystem(l, 6); },
        [](const QStringList& l) { return WithCuspOrb(l, 35); },
        [](const QStringList& l) { return WithCuspOrb(l, 615); },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i)
        EXPECT_EQ(edits[i](Factory), Factory) << "edit " << i;
}

TEST_F(ChartSettingsEditsTest, AKindWithAnUnknownRulerAndA35MinuteCuspOrbKeepsThemUntilEdited)
{
    QStringList unusual = Factory;
    unusual[6] = QStringLiteral("Rule1 ,5,4,3,2,1,3,4,10,6,7,8,14");
    unusual[12] = QStringLiteral("Horb  035");
    // Confirms first that the file loads with these values; otherwise the later checks would not
    // show that the edits preserved them.
    ASSERT_EQ(Reloaded(unusual).CuspOrbMinutes, 35);
    // Both values lose information as items: 14 becomes 0 and 35 becomes step 2. An edit that
    // rebuilt whole lines from items would therefore overwrite them.
    EXPECT_EQ(RulerItemOfCode(14), 0);
    EXPECT_EQ(OrbStepItem(35), 2);
    // Editing another sign of the same list keeps Pisces' unknown code.
    const QStringList edited = WithSignRuler(WithPointShown(unusual, 3, false), 0, 0, 2);
    // Only the first number, for Aries, goes from 5 to 2; the closing 14 for Pisces stays as text.
    EXPECT_EQ(edited[6], QStringLiteral("Rule1 ,2,4,3,2,1,3,4,10,6,7,8,14"));
    EXPECT_EQ(edited[12], unusual[12]);
    const ChartSettingsValues values = Reloaded(edited);
    EXPECT_EQ(values.Rulers[0][11], 14);
    EXPECT_EQ(values.CuspOrbMinutes, 35);
}

} // namespace
