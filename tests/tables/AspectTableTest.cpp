// The table of aspects without its window: the nine filters over aspect
// items, the entry texts, the grey rows of moving charts, the wrapping of a
// long row and a picture sized to its rows; then the same rules on the aspect
// lists the chart pipeline computes for a natal chart and a synastry.
#include "TableCharts.h"
#include "calculation/ChartSettings.h"
#include "drawing/GlyphTables.h"
#include "foundation/Errors.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/PageLinks.h"
#include "support/MessageHooks.h"
#include "tables/AspectTablePicture.h"
#include "tables/AspectTableText.h"
#include "tables/TableOpening.h"
#include "tables/Unit11Distances.h"

#include <QCheckBox>
#include <QFrame>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The expected strings below are English ("Moon", "reception by rulership", "Transits"), so the
// English texts are loaded before each test; under another language the text comparisons would
// fail.
class AspectTableText : public ::testing::Test {
protected:
    void SetUp() override { UseMainTexts(QStringLiteral("English")); }
};

// Boxes 1..9 from a string of '1'/'0'.
AspectDisplayFilter Boxes(const char* flags)
{
    // The braces start every box as unticked. The loop then reads exactly nine characters, so the
    // literal must have at least nine, and character k sets box k + 1.
    AspectBoxStates checked{};
    for (int k = 0; k < 9; ++k)
        checked[k] = flags[k] == '1';
    return FilterOfBoxes(checked);
}

// One row of the filter test: an aspect item, the nine box flags as Boxes reads them, and whether
// the table should show the item under those flags.
struct FilterCase {
    const char* Item;
    const char* Boxes;
    bool Shown;
};

// Each kind of aspect is tried with its own box alone among the first six, and mostly also with
// that box off and the others on. This shows both that the box is enough and that no other box can
// stand in for it.
TEST_F(AspectTableText, TheNineBoxesAdmitTheirKindsOfAspect)
{
    // Items are read by fixed columns: two digits for the first point, three for the aspect, two
    // for the second point, then a letter and the orb. So "0109002a 3600" is point 01, aspect 090,
    // point 02, applying, and "5109054a" joins 51 and 54, both cusps. A reception such as
    // "0450105" has neither letter nor orb, which is why boxes 7 to 9 cannot touch it.
    const FilterCase cases[] = {
        {"0109002a 3600", "100000110", true},   // a square needs the major box
        {"0109002a 3600", "011111110", false},
        {"0103002a 3600", "010000110", true},   // a semi-sextile the minor box
        {"0103002a 3600", "100111110", false},
        {"5109054a 3600", "000100110", true},   // cusp to cusp: box 4 alone
        {"5109054a 3600", "111011110", false},
        {"0106051s 3600", "000100110", true},   // a point to a cusp, whatever boxes 1 and 2
        {"0177702a 360", "001000110", true},    // parallels
        {"0177702a 360", "110111110", false},
        {"0129002a 3600", "000010110", true},   // an aspect to an antiscion
        {"0129002a 3600", "111101110", false},
        {"0450105", "000001000", true},         // a reception ignores boxes 7 to 9
        {"0450105", "000001001", true},
        {"0450105", "111110111", false},
        {"0109002a 3600", "100000010", false},  // applying needs box 7
        {"0109002s 3600", "100000100", false},  // separating needs box 8
        {"0109002a 3600", "100000111", false},  // partile only hides lower case
        {"0109002A 1800", "100000111", true},
        {"0109002S 1800", "100000011", true},
    };
    for (const FilterCase& c : cases) {
        const QString item = QString::fromLatin1(c.Item);
        // The item and its flags are printed on failure, because the line number alone would not
        // tell which case of the table broke.
        EXPECT_EQ(TableAdmitsAspect(Boxes(c.Boxes), ParseAspectItem(item)), c.Shown) << c.Item << " " << c.Boxes;
    }
}

// The expected text is a QString, not a plain literal, because it is put together at run time
// around a narrow space and holds characters outside Latin-1.
struct TextCase {
    const char* Item;
    QString Text;
};

TEST_F(AspectTableText, EntryTextsShowAngleSecondPointOrbAndMarks)
{
    // U+202F is the narrow no-break space. Entry texts use it between their parts, so an ordinary
    // space in an expected string would not match.
    const QChar n(0x202F);
    // Orbs are in seconds of arc: 10656 / 3600 = 2.96, shown as 3.0. A negative orb loses its
    // sign, so -144 gives 0.04 and then 0.0. An orb just below the full circle counts from the
    // other side: 1296000 - 1295640 = 360, shown as 0.1. An upper-case letter is written in lower
    // case with an "e" after it, as "A" becomes "ae".
    const TextCase cases[] = {
        {"0105102a 3600", QStringLiteral("51.43") + n + "·" + n + "Moon [1.0" + n + "a]"},
        {"0115402s 10656", QStringLiteral("154.29") + n + "·" + n + "Moon [3.0" + n + "s]"},   // 2.96 carries
        {"0109002A -144", QStringLiteral("90") + n + "·" + n + "Moon [0.0" + n + "ae]"},      // 0.04
        {"0100002S 1800", QStringLiteral("0") + n + "·" + n + "Moon [0.5" + n + "se]"},
        {"0177702a 360", QStringLiteral("ll ") + n + "Moon [0.1" + n + "a]"},
        {"0188802s 720", QStringLiteral("-ll- ") + n + "Moon [0.2" + n + "s]"},
        {"0450105", QStringLiteral("reception by rulership") + n + "-" + n + "Mars"},
        {"0450405", QStringLiteral("reception by fall") + n + "-" + n + "Mars"},
        {"0129002a 3600", QStringLiteral("90") + n + "·" + n + "ã.Moon [1.0" + n + "a]"},
        {"0112060s 1295640", QStringLiteral("120") + n + "·" + n + "Midheaven [0.1" + n + "s]"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(AspectEntryText(QString::fromLatin1(c.Item)), c.Text) << c.Item;
}

TEST_F(AspectTableText, OrbTenthsRoundWithCarry)
{
    // Rounding the tenths must carry into the whole degrees: 2.96 is 29.6 tenths, which round to
    // 30, so the text is 3.0 and not "2." followed by 10.
    EXPECT_EQ(FormatOrbTenths(2.96), QStringLiteral("3.0"));
    EXPECT_EQ(FormatOrbTenths(2.94), QStringLiteral("2.9"));
    EXPECT_EQ(FormatOrbTenths(0.04), QStringLiteral("0.0"));
    // The carry may also add a digit before the point, so the text has no fixed width.
    EXPECT_EQ(FormatOrbTenths(9.96), QStringLiteral("10.0"));
}

TEST_F(AspectTableText, EntriesGoToTheRowOfTheirFirstPointCuspsIncluded)
{
    // The first points are 01, 51, 02 and 02. The third item has a cusp as its second point only,
    // so it stays with point 2 and does not move to the cusp's row.
    const QStringList list = {QStringLiteral("0109002a 3600"), QStringLiteral("5109054a 3600"),
                              QStringLiteral("0206051s 100"), QStringLiteral("0200003a 100")};
    const AspectDisplayFilter all = Boxes("111111110");
    EXPECT_EQ(AspectRowEntries(list, all, 1).size(), 1u);
    EXPECT_EQ(AspectRowEntries(list, all, 2).size(), 2u);
    ASSERT_EQ(AspectRowEntries(list, all, 26).size(), 1u); // the Ascendant's row holds the cusp pair
    // Cusp codes lie 25 above the point number whose row takes them: 51 - 25 = 26.
    EXPECT_EQ(AspectRowEntries(list, all, 26).front().Item, list.at(1));
    // With box 4 off the row is empty, so the filter is applied while entries are gathered and not
    // only when they are drawn.
    EXPECT_TRUE(AspectRowEntries(list, Boxes("111011110"), 26).empty());
}

TEST_F(AspectTableText, MovingChartsGreyThePointsTheirTechniqueDoesNotMove)
{
    // Rows count from 1 to 37. Both techniques grey rows 11, 13 to 16, 19 and 22; kind T also
    // greys every row from 23 on, while kind A leaves those rows live. Kind N greys nothing.
    for (int row = 1; row <= 37; ++row) {
        const bool transitGrey = row == 11 || (row >= 13 && row <= 16) || row == 19 || row >= 22;
        const bool directionGrey = row == 11 || (row >= 13 && row <= 16) || row == 19 || row == 22;
        EXPECT_EQ(IsAspectRowGreyed(QLatin1Char('T'), row), transitGrey) << row;
        EXPECT_EQ(IsAspectRowGreyed(QLatin1Char('A'), row), directionGrey) << row;
        EXPECT_FALSE(IsAspectRowGreyed(QLatin1Char('N'), row));
    }
    AspectTableInput input;
    input.Kind = QLatin1Char('T');
    input.Aspects = {QStringLiteral("0109051a 3600"), QStringLiteral("0109002a 3600")};
    const AspectTablePicture picture =
        DrawAspectTable(FactoryStyle(0), input, Boxes("111111110"), QLatin1Char('0'), 800);
    // A greyed row keeps its place in RowY but holds -100 there, so RowY can still be indexed by
    // row number.
    for (int row = 1; row <= 37; ++row)
        EXPECT_EQ(picture.RowY[row] == -100, IsAspectRowGreyed(QLatin1Char('T'), row)) << row;
    // A grey row's name answers no click.
    EXPECT_EQ(AspectRowAt(picture.RowY, 40, picture.RowY[1] + 5, 0, picture.NameRight, 16), 1);
    // One pixel to the right of the names is outside the clickable column, and 0 means that no row
    // was hit.
    EXPECT_EQ(AspectRowAt(picture.RowY, picture.NameRight + 1, picture.RowY[1] + 5, 0, picture.NameRight, 16), 0);
    // Row 26 is grey for kind T. Its mark of -100 with a row height of 16 ends at -84, above the
    // picture, so no y inside the picture can reach it.
    for (int y = 0; y < picture.Image.height(); ++y)
        EXPECT_NE(AspectRowAt(picture.RowY, 40, y, 0, picture.NameRight, 16), 26);
}

TEST_F(AspectTableText, ALongRowWrapsToTheEntryColumn)
{
    // Entries 100 wide after x = 82 with a gap of 22: the third would end
    // within 20 pixels of the edge at 400 and starts the next line.
    const std::vector<EntryPlace> places = LayOutRow({100, 100, 100, 100}, 82, 22, 400);
    // The second entry starts at 82 + 100 + 22 = 204 and ends at 304, which fits. The third would
    // start at 326 and end at 426, past the limit of 380, so it returns to 82 on the next line.
    ASSERT_EQ(places.size(), 4u);
    EXPECT_EQ(places[0].X, 82);
    EXPECT_EQ(places[1].X, 204);
    EXPECT_EQ(places[2].X, 82);
    // Lines count from 0 within the row, so 1 is the first wrapped line.
    EXPECT_EQ(places[2].Line, 1);
    EXPECT_EQ(places[3].X, 204);
    // An entry wider than the picture keeps its own line, never an empty one.
    const std::vector<EntryPlace> wide = LayOutRow({500}, 82, 22, 400);
    EXPECT_EQ(wide[0].Line, 0);
    // At scale 5 every line starts at the entry column after the names.
    AspectTableInput input;
    // Forty entries that all have point 01 first land in a single row, which is far too long for
    // one line of an 800-pixel picture.
    for (int k = 0; k < 40; ++k)
        input.Aspects << QStringLiteral("0109002a %1").arg(k * 60);
    const AspectTablePicture picture =
        DrawAspectTable(FactoryStyle(5), input, Boxes("111111110"), QLatin1Char('0'), 800);
    // Wrapping must not lose or split an entry: each one leaves exactly one hotspot.
    ASSERT_EQ(picture.Hotspots.size(), 40);
    int lines = 0;
    for (const QString& spot : picture.Hotspots) {
        const Hotspot h = ParseHotspot(spot);
        // The right limit at scale 5 is 800 - 10 - 20 + 2 = 772.
        EXPECT_LT(h.X + h.W, 800 - 2 * 5 - 20 + 2);
        // The comparison adds 1 for each hotspot that stands exactly at the entry column, so the
        // sum counts the lines of the row. A wrapped line that started anywhere else would not be
        // counted.
        lines += h.X == picture.NameRight + 5 + 12;
    }
    EXPECT_GT(lines, 1);
}

TEST_F(AspectTableText, APictureIsAsTallAsItsRows)
{
    // Far more than a 4000-pixel picture holds at scale 5.
    AspectTableInput input;
    // The second point alternates between 03 and 02 while the first stays 01, so all 600 entries
    // swell one row and push the other 36 down.
    for (int k = 0; k < 600; ++k)
        input.Aspects << QStringLiteral("01090%1a %2").arg(k % 2 ? "02" : "03").arg(k);
    const AspectTablePicture picture =
        DrawAspectTable(FactoryStyle(5), input, Boxes("111111110"), QLatin1Char('0'), 900);
    EXPECT_GT(picture.Image.height(), 4000);
    ASSERT_EQ(picture.Hotspots.size(), 600);
    const Hotspot last = ParseHotspot(picture.Hotspots.last());
    // Both the last entry and, below, the name of row 37 must end inside the picture. A height
    // fixed in advance would cut them off.
    EXPECT_LT(last.Y + 16 + 10, picture.Image.height());
    EXPECT_LT(picture.RowY[37] + 16, picture.Image.height());
    // An empty list: every row named, no entry.
    input.Aspects.clear();
    const AspectTablePicture empty =
        DrawAspectTable(FactoryStyle(0), input, Boxes("111111110"), QLatin1Char('0'), 800);
    EXPECT_TRUE(empty.Hotspots.isEmpty());
    // Rows without entries still take up height, so the names do not collapse onto each other.
    EXPECT_GT(empty.RowY[37], empty.RowY[1]);
}

TEST_F(AspectTableText, TheKindsLineFollowsTheBoxes)
{
    // The shipped settings hold one line for each chart kind, in the order of ChartKindLetters. A
    // letter's index there is also its line number, so the two must stay the same length.
    const QStringList settings = ReadTextLines((SourceTreeDataFolder() + QStringLiteral("/Settings/AspectDisplay.dat")));
    ASSERT_EQ(settings.size(), ChartKindLetters.size());
    const AspectBoxes directed = BoxesForKind(settings, QLatin1Char('A'));
    // Indexes here start at 0: 2 is box 3 (parallels), 4 is box 5 (antiscia) and 5 is box 6
    // (receptions). For kind A these boxes cannot be used, and the parallels box is also unticked.
    EXPECT_FALSE(directed.Enabled[2]);
    EXPECT_FALSE(directed.Checked[2]);
    EXPECT_FALSE(directed.Enabled[4]);
    EXPECT_FALSE(directed.Enabled[5]);
    EXPECT_TRUE(BoxesForKind(settings, QLatin1Char('T')).Enabled[2]);
    AspectBoxStates boxes = directed.Checked;
    boxes[0] = false;
    const QString line = KindLineOfBoxes(QLatin1Char('A'), boxes);
    // CharAt1 counts from 1. The kind letter comes first, so box k is at character k + 1:
    // character 2 is box 1, just cleared, and character 4 is box 3, which was never ticked.
    EXPECT_EQ(CharAt1(line, 1), QLatin1Char('A'));
    EXPECT_EQ(CharAt1(line, 2), QLatin1Char('0'));
    EXPECT_EQ(CharAt1(line, 4), QLatin1Char('0'));
    // Only the line of this kind is replaced, and the number of lines stays as it was.
    const QStringList written = WithKindLine(settings, QLatin1Char('A'), line);
    EXPECT_EQ(written.at(ChartKindLetters.indexOf(QLatin1Char('A'))), line);
    EXPECT_EQ(written.size(), settings.size());
    // A letter that is not a chart kind has no line to replace, so it throws; the settings are not
    // extended.
    EXPECT_THROW(WithKindLine(settings, QLatin1Char('Q'), line), ZError);
}

TEST_F(AspectTableText, TitlesAndFileNamesAreBuiltFromTheirParts)
{
    // The first name contains " - " on purpose. Names travel as separate parts, so a dash inside
    // one cannot be taken for the separator between two people.
    AspectTitleParts parts;
    parts.Kind = QLatin1Char('Y');
    parts.Name = QStringLiteral("Anna - Maria");
    parts.SecondName = QStringLiteral("Ivan");
    EXPECT_EQ(AspectTableTitle(parts), QStringLiteral("Anna - Maria  \u2500  Ivan"));
    // The same parts are reused while only some fields change, so each title also proves that its
    // kind ignores the leftovers: here the second name, and for kind C both names.
    parts.Kind = QLatin1Char('N');
    EXPECT_EQ(AspectTableTitle(parts), QStringLiteral("Anna - Maria"));
    parts.Kind = QLatin1Char('C');
    parts.KindName = QStringLiteral("Current Moment");
    parts.Moment = QStringLiteral("12 December 2026, 18:00");
    EXPECT_EQ(AspectTableTitle(parts), QStringLiteral("Current Moment · 12 December 2026, 18:00"));
    parts.Kind = QLatin1Char('A');
    parts.Moment = QStringLiteral("12/03/2026, 14:00");
    // Kind A takes its wording from the technique's letter, although KindName still says "Current
    // Moment".
    EXPECT_EQ(AspectTableTitle(parts), QStringLiteral("Anna - Maria · Solar arc directions · 12/03/2026, 14:00"));
    // The order of these letters must match ForecastKindNames, since both lists are compared index
    // by index.
    const QStringList techniques = {QStringLiteral("G"), QStringLiteral("J"), QStringLiteral("T"), QStringLiteral("P"),
                                    QStringLiteral("W"), QStringLiteral("A"), QStringLiteral("X"), QStringLiteral("Z")};
    for (int k = 0; k < techniques.size(); ++k)
        EXPECT_EQ(TechniqueName(techniques[k].at(0)), ForecastKindNames.at(k));
    EXPECT_EQ(TechniqueName(QLatin1Char('N')), QString());
    const QString name = TableFileName(QStringLiteral("Anna"), TableOfAspectsCaption, QLatin1Char('T'),
                                       QStringLiteral("12/03/2026, 14:00"));
    // The moment contains slashes, which would be read as folders if they reached the file name.
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_TRUE(name.contains(QStringLiteral("Transits")));
}

// The rules on the aspect lists of real charts.
class AspectTableOnCharts : public UserFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the hooks installed after it are the ones in force during
        // the test.
        UserFolderTest::SetUp();
        InstallFailingMessageHook();
        InstallFailingShellHook();
    }
};

TEST_F(AspectTableOnCharts, EveryAspectOfANatalChartIsListedOnceInItsRow)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    const TableCharts charts = ShownCharts(0);
    // Without a fair number of aspects the checks below could pass on an almost empty list.
    ASSERT_GT(charts.Aspects.size(), 20);
    const AspectDisplayFilter all = Boxes("111111110");
    int listed = 0;
    // Here row is a position on the screen, and PointDisplayOrder turns it into the point number
    // that AspectRowEntries expects.
    for (int row = 1; row <= 37; ++row)
        for (const AspectEntry& entry : AspectRowEntries(charts.Aspects, all, PointDisplayOrder[row])) {
            const AspectItemFields f = ParseAspectItem(entry.Item);
            EXPECT_EQ(f.Point1 > 50 ? f.Point1 - 25 : f.Point1, PointDisplayOrder[row]);
            ++listed;
        }
    // All boxes are ticked, so the rows together must give back the whole list; a dropped or
    // doubled entry would change the sum.
    EXPECT_EQ(listed, charts.Aspects.size());
    // The table and the double-chart grid read one filter.
    for (const QString& item : charts.Aspects) {
        const AspectItemFields f = ParseAspectItem(item);
        // The check goes one way only: what the table shows, the grid must admit. The grid's
        // filter is not given the applying or separating letter, so it may admit more.
        const AspectDisplayFilter kindFilter = AspectFilterForKind(charts.DisplaySettings, charts.Kind);
        if (TableAdmitsAspect(kindFilter, f)) {
            EXPECT_TRUE(GridAdmitsAspect(kindFilter, f.Point1, f.Aspect, f.Point2)) << item.toStdString();
        }
    }
    const AspectTablePicture picture =
        DrawAspectTable(charts.Style, AspectTableOpeningOf(charts).Table, all, QLatin1Char('0'), 800);
    EXPECT_EQ(picture.Hotspots.size(), listed);
    Stop(form);
}

TEST_F(AspectTableOnCharts, ASynastryListsThePartnersPointsUnderEachPoint)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    form->ApplyDataStr2(ManRecord, QLatin1Char('Y'));
    const TableCharts charts = ShownCharts(5);
    ASSERT_EQ(charts.Kind, QLatin1Char('Y'));
    ASSERT_FALSE(charts.Aspects.isEmpty());
    const AspectTableOpening opening = AspectTableOpeningOf(charts);
    EXPECT_EQ(opening.Table.Title, QStringLiteral("Page person  \u2500  Partner"));
    // The title shown uses the people's names, while the file title joins the file names of the
    // two charts.
    EXPECT_EQ(opening.FileTitle, FirstChart.ChartFileName + QStringLiteral(" - ") + SecondChart.ChartFileName);
    const AspectTablePicture picture =
        DrawAspectTable(charts.Style, opening.Table, Boxes("111111110"), QLatin1Char('0'), 880);
    for (const QString& spot : picture.Hotspots) {
        const Hotspot h = ParseHotspot(spot);
        EXPECT_LE(h.X + h.W, 880 - 5 - 10) << spot.toStdString();
        EXPECT_LT(h.Y, picture.Image.height());
    }
    Stop(form);
}

// The window: boxes set for the kind write nothing, a user's change writes
// the kind's line once and only while the window is shown.
TEST_F(AspectTableOnCharts, OnlyTheUsersChangeOfABoxIsWritten)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    TForm10 table;
    int written = 0;
    QStringList last;
    // The callback is set before Open, so a write caused by merely filling in the boxes would be
    // counted too.
    table.SettingsChanged = [&](const QStringList& settings) {
        ++written;
        last = settings;
    };
    const AspectTableOpening opening = AspectTableOpeningOf(ShownCharts(0));
    table.Open(opening);
    EXPECT_EQ(written, 0);
    const qsizetype drawn = table.Shown().Hotspots.size();
    // Outside Open, a changed box counts as the user's action, whether it comes from a click or
    // from setChecked.
    table.CheckBox[0]->setChecked(false);
    EXPECT_EQ(written, 1);
    const int index = static_cast<int>(ChartKindLetters.indexOf(ChartKind));
    // Character 2 of the kind's line is box 1, the one just cleared.
    EXPECT_EQ(CharAt1(last.at(index), 2), QLatin1Char('0'));
    EXPECT_LT(table.Shown().Hotspots.size(), drawn);
    // The window is hidden before the next change, so the count must stay at 1.
    table.hide();
    table.CheckBox[1]->setChecked(false);
    EXPECT_EQ(written, 1);
    table.close();
    Stop(form);
}

// Opened for the first time, the table is drawn as wide as its laid-out
// window; Escape closes it and the distances table, as it closes the others.
TEST_F(AspectTableOnCharts, TheFirstOpeningFillsTheWindowAndEscapeCloses)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    TForm10 table;
    table.resize(800, 700);
    table.Open(AspectTableOpeningOf(ShownCharts(0)));
    // The picture takes the wider of the viewport and the panel above it, so it has to be measured
    // after the window is laid out.
    EXPECT_EQ(table.Shown().Image.width(), std::max(table.Scroll->viewport()->width(), table.Panel1->sizeHint().width()));
    // This lower bound catches a picture drawn for the small size a window has before its first
    // layout.
    EXPECT_GT(table.Shown().Image.width(), 600);
    QTest::keyClick(&table, Qt::Key_Escape);
    EXPECT_FALSE(table.isVisible());

    TForm11 distances;
    // The distances window needs its style and input before ShowPoint, which also makes it
    // visible.
    distances.SetInput(ShownCharts(0).Style, DistanceInputOf(ShownCharts(0)), QStringLiteral("Woman"));
    distances.ShowPoint(1);
    ASSERT_TRUE(distances.isVisible());
    QTest::keyClick(&distances, Qt::Key_Escape);
    EXPECT_FALSE(distances.isVisible());
    Stop(form);
}

TEST_F(AspectTableOnCharts, AClickOpensTheAspectsMeaningOrThePointsDistances)
{
    auto form = Start();
    form->ApplyUserDataString(WomanRecord);
    TForm10 table;
    QStringList keys;
    PageLinks.openMeaning = [&](const QString& key, bool original, MeaningChart chart) {
        EXPECT_FALSE(original);
        EXPECT_EQ(chart, MeaningChart::First);
        keys << key;
    };
    // The meaning window stands beside the table that opened it.
    QWidget* beside = nullptr;
    // The lambda's parameter hides the TForm10 named table; what is stored is the widget passed by
    // the caller, compared with the form below.
    PageLinks.placeMeaningBeside = [&beside](QWidget* table) { beside = table; };
    int distances = 0;
    table.OpenDistances = [&](int point) { distances = point; };
    table.Open(AspectTableOpeningOf(ShownCharts(0)));
    ASSERT_FALSE(table.Shown().Hotspots.isEmpty());
    const Hotspot first = ParseHotspot(table.Shown().Hotspots.first());
    // Two pixels inside the hotspot's corner keeps the click off its edge.
    table.ClickPicture(first.X + 2, first.Y + 2);
    ASSERT_EQ(keys.size(), 1);
    // The meaning's key is "A", the chart kind's letter and the action stored in the hotspot.
    EXPECT_EQ(keys.first(), QStringLiteral("A") + ChartKind + first.Action);
    EXPECT_EQ(beside, &table);
    // An x of 50 falls among the names, so the click asks for the distances of point 26 and not
    // for a meaning.
    table.ClickPicture(50, table.Shown().RowY[26] + 3);
    EXPECT_EQ(distances, 26);
    // PageLinks outlives this test, and its callbacks hold references to locals, so they are
    // cleared before those locals go.
    PageLinks.openMeaning = nullptr;
    PageLinks.placeMeaningBeside = nullptr;
    table.close();
    Stop(form);
}

} // namespace
