// The aspect-pair highlight sets: the factory files, their reading and
// writing, the editor window's commands on sets in a temporary folder, and
// the synastry grid that dims the pairs a set leaves unmarked.
#include "drawing/AspectPairs.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"
#include "drawing/RenderSupport.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "support/MessageHooks.h"
#include "tables/HighlightEditorLogic.h"
#include "tables/Unit19Highlight.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Computed once and ending in a slash, so file names are appended directly. Tests that redirect
// DataFolder or HighlightFolder still compare with the source tree's sets through it.
const QString FactoryHighlight = (SourceTreeDataFolder() + QStringLiteral("/Settings/Highlight/"));

// A set file as the window writes it: a line for every row of the grid,
// the rows after the given ones unmarked.
QStringList WholeSet(QStringList rows)
{
    // One given row, for example, becomes 28 lines, of which 27 are empty; a list that already has
    // the full height is returned unchanged.
    while (rows.size() < PairGridSize)
        rows << QString();
    return rows;
}

// Opened without text translation, so comparisons cover line ends and trailing blanks as well. A
// file that cannot be opened gives an empty array.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Changes process-wide language state and does not restore it, so a test that switches languages
// has to return to English itself.
void UseLanguage(const QString& language)
{
    LanguageName = language;
    LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + QLatin1Char('/');
    LoadLanguageStrings(language, QStringLiteral("Main"));
}

TEST(FactoryPairSets, PassTheReaderAndMarkPairs)
{
    // Both the working sets and their copies in Default/ must pass, because the editor can load
    // either.
    for (const QString& folder : {FactoryHighlight, FactoryHighlight + QStringLiteral("Default/")}) {
        for (const QChar letter : PairHighlightLetters) {
            const QString path = folder + letter + QStringLiteral(".dat");
            SCOPED_TRACE(path.toStdString());
            // A fatal check: the lines read below are meaningful only for a valid file, so the
            // first invalid set ends the test.
            ASSERT_TRUE(IsValidDataFile(path, IsPairHighlightSetLines));
            const QStringList lines = ReadTextLines(path);
            ASSERT_EQ(lines.size(), PairGridSize);
            // Blanks are written out to the full width. That is what allows the exact comparison
            // with SetLinesFromMarks at the end of the loop.
            for (const QString& line : lines)
                EXPECT_EQ(line.size(), PairHighlightLineWidth);
            const PairMarks marks = MarksFromSetLines(lines, letter);
            EXPECT_GE(CountMarks(marks), 20) << "a set with few marks dims nearly every aspect";
            // The left side counts marks after parsing for this letter, the right side counts plus
            // signs in the raw text. A plus in a cell the letter cannot use would make the two
            // differ.
            EXPECT_EQ(CountMarks(marks), lines.join(QString()).count(QLatin1Char('+')))
                << "no mark of a symmetric set lies below its diagonal";
            // Reading and writing must be inverse for factory files, otherwise applying an
            // untouched set would alter it.
            EXPECT_EQ(SetLinesFromMarks(marks, letter), lines);
        }
    }
}

TEST(FactoryPairSets, DefaultCopiesMatchTheSetsAndWeighTheBondsPairs)
{
    for (const QChar letter : PairHighlightLetters)
        EXPECT_EQ(Bytes(FactoryHighlight + letter + ".dat"), Bytes(FactoryHighlight + "Default/" + letter + ".dat"));
    const PairHighlightSets sets = LoadPairHighlightSets(FactoryHighlight);
    // grid points in table numbering: Sun 1, Moon 2, Mercury 3, Venus 4, Mars 5,
    // Jupiter 6, Saturn 7; Ascendant 26, cusp 2 27, IC 29, Descendant 32, MC 35, cusp 11 36
    const struct {
        // Relation as the chart gives it: 1 love, 2 parent, 3 relatives, 4 friendship, 5 business.
        // Love is further split into three sets by the letters g1 and g2.
        int relation;
        QChar g1, g2;
        int p1, p2;
    } weighed[] = {
        {1, 'M', 'F', 1, 2},  {1, 'M', 'F', 2, 1},  {1, 'F', 'M', 5, 4},  {1, 'M', 'F', 4, 26},
        {1, 'M', 'M', 4, 5},  {1, 'F', 'F', 2, 4},  {1, 'M', 'F', 26, 32}, {2, 'F', 'M', 2, 29},
        {2, 'M', 'F', 7, 2},  {2, 'M', 'F', 2, 2},  {3, 'M', 'M', 3, 3},  {3, 'F', 'F', 2, 29},
        {4, 'M', 'F', 3, 6},  {4, 'F', 'F', 36, 4}, {5, 'M', 'F', 7, 35}, {5, 'M', 'M', 27, 6},
        {5, 'M', 'F', 3, 3},
    };
    // Not excluded means the set marks the pair. Several rows name their points against the grid's
    // order, such as 2-1 or 36-4, so the lookup has to find the same cell from either side.
    for (const auto& w : weighed)
        EXPECT_FALSE(IsPairExcluded(sets, w.relation, w.g1, w.g2, w.p1, w.p2))
            << "relation " << w.relation << ": " << w.p1 << "-" << w.p2;
    // The counterexample: a set with every cell marked would pass the loop above but fail here.
    EXPECT_TRUE(IsPairExcluded(sets, 5, 'M', 'F', 9, 13)) << "business: Neptune-Chiron is not weighed";
}

TEST(PairSetFiles, ShortLinesAndMissingFilesReadAsUnmarked)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // A missing file gives an empty list, the same as a set without marks.
    EXPECT_TRUE(ReadPairHighlightSet(folder + "C.dat").isEmpty());
    // Row 1 marks column 1, and row 2 marks columns 2 and 3. Both lines stop well short of the
    // full width, as a hand-edited file might.
    WriteTextLines(folder + "C.dat", WholeSet({QStringLiteral("+"), QStringLiteral(" ++")}));
    const PairHighlightSets sets = LoadPairHighlightSets(folder);
    EXPECT_FALSE(IsPairExcluded(sets, 2, 'M', 'F', 1, 1));
    // Points 3 and 2 arrive as Mercury-Moon, but set C keeps the pair above the diagonal, so the
    // lookup must turn to row 2, column 3.
    EXPECT_FALSE(IsPairExcluded(sets, 2, 'M', 'F', 3, 2)) << "row Moon, column Mercury";
    EXPECT_TRUE(IsPairExcluded(sets, 2, 'M', 'F', 1, 35)) << "past the end of a short line";
    EXPECT_TRUE(IsPairExcluded(sets, 2, 'M', 'F', 37, 37)) << "past the last line";
    EXPECT_TRUE(IsPairExcluded(sets, 3, 'M', 'F', 1, 1)) << "a missing file is an empty set";
    // Index 3 is the type that relation 2 leads to, whose letter is C. The three marks expected
    // are one from the first line and two from the second.
    const PairMarks marks = MarksFromSetLines(sets.Sets[3], 'C');
    EXPECT_EQ(CountMarks(marks), 3);
}

TEST(PairSetFiles, ADamagedSetIsReplacedByTheInstalledOne)
{
    QTemporaryDir dir;
    const QString savedData = DataFolder;
    // The set is damaged in a temporary data folder, so the repair overwrites a throwaway file and
    // the source tree stays as it was.
    DataFolder = dir.path() + QLatin1Char('/');
    const QString path = DataFolder + "Settings/Highlight/B.dat";
    QDir().mkpath(DataFolder + "Settings/Highlight");
    // Two kinds of damage: a character that is neither a blank nor a plus, and a file without
    // lines.
    for (const QStringList& damaged : {QStringList{QStringLiteral("+x+")}, QStringList{}}) {
        WriteTextLines(path, damaged);
        {
            RecordedMessages told;
            RepairNoticeHold hold;
            // The call that finds the damage must already return the installed lines, not just
            // mend the file for the next reader.
            EXPECT_EQ(ReadPairHighlightSet(path), ReadTextLines(FactoryHighlight + "B.dat"));
        }
        EXPECT_EQ(Bytes(path), Bytes(FactoryHighlight + "B.dat"));
    }
    // Only non-fatal checks come before this, so a failed comparison does not leave the global
    // pointing at the deleted temporary folder.
    DataFolder = savedData;
}

TEST(PairSetFiles, ApplyLeavesTheUnusableCellsOfASymmetricSetBlank)
{
    // Marks are indexed from 0, and so are the lines and characters they become: marks[1][4] is
    // the fifth character of the second line.
    PairMarks marks{};
    marks[4][1] = true;  // below the diagonal: not a cell of set C
    marks[1][4] = true;
    marks[27][27] = true;
    const QStringList lines = SetLinesFromMarks(marks, 'C');
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines[1], QStringLiteral("    +") + QString(25, ' '));
    // Row 4 had its mark at column 1, below the diagonal, so it is written as 30 blanks.
    EXPECT_EQ(lines[4], QString(30, ' '));
    // The diagonal itself is usable: 27 blanks, the plus, then two blanks that fill the line
    // beyond the 28 columns.
    EXPECT_EQ(lines[27], QString(27, ' ') + QStringLiteral("+  "));
    // The same marks under L keep the cell that C dropped, so the filtering depends on the letter
    // and not on the marks.
    EXPECT_EQ(SetLinesFromMarks(marks, 'L')[4], QStringLiteral(" +") + QString(28, ' ')) << "set L uses every cell";
}

TEST(PairGridHover, ChironAndTheNodesCompareByTheirPlaceInTheGrid)
{
    // grid 11 Chiron, 12 true node, 13 south node
    const struct {
        QChar letter;
        // Grid coordinates start at 1; row 0 and column 0 hold the captions. Cell 0,0 and
        // positions outside the grid count as Caption.
        int row, column;
        PairCellHover::Kind kind;
        // Table numbers, which do not follow the grid here: grid 11, 12 and 13 are points 13, 11
        // and 12. Comparing points would put cell 11,12 below the diagonal (13 > 11), although it
        // lies above it. A 0 means no point on that side.
        int rowPoint, columnPoint;
    } cases[] = {
        {'C', 11, 12, PairCellHover::Pair, 13, 11},  // usable: above the diagonal
        {'C', 11, 13, PairCellHover::Pair, 13, 12},
        {'C', 12, 11, PairCellHover::Caption, 0, 0}, // below it
        {'C', 13, 11, PairCellHover::Caption, 0, 0},
        {'L', 12, 11, PairCellHover::Pair, 11, 13},
        {'B', 5, 5, PairCellHover::Pair, 5, 5},
        {'B', 0, 17, PairCellHover::Point, 0, 26},
        {'B', 28, 0, PairCellHover::Point, 37, 0},
        {'L', 0, 0, PairCellHover::Caption, 0, 0},
        {'L', 29, 3, PairCellHover::Caption, 0, 0},
        {'L', -1, -1, PairCellHover::Caption, 0, 0},
    };
    for (const auto& c : cases) {
        const PairCellHover hover = HoverForCell(c.letter, c.row, c.column);
        EXPECT_EQ(hover.kind, c.kind) << c.row << "," << c.column;
        EXPECT_EQ(hover.RowPoint, c.rowPoint) << c.row << "," << c.column;
        EXPECT_EQ(hover.ColumnPoint, c.columnPoint) << c.row << "," << c.column;
    }
}

TEST(PairSetTypes, TheEditorOpensOnTheChartsType)
{
    const struct {
        int relation;
        QChar g1, g2;
        // Position in the window's type list. Relation 0 is resolved from the letters: M with F
        // gives 0, M with M gives 6. An unknown relation such as -1 falls back to 0.
        int type;
    } cases[] = {
        {0, 'M', 'F', 0}, {0, 'F', 'M', 0}, {0, 'M', 'M', 6}, {0, 'M', 'O', 6}, {1, 'M', 'M', 1},
        {1, 'F', 'F', 2}, {1, 'F', 'M', 0}, {1, 'M', 'O', 0}, {2, 'M', 'F', 3}, {3, 'F', 'F', 4},
        {4, 'M', 'F', 5}, {5, 'M', 'M', 6}, {-1, 'M', 'F', 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HighlightTypeIndex(c.relation, c.g1, c.g2), c.type) << c.relation << " " << c.g1.toLatin1()
                                                                      << c.g2.toLatin1();
    // Six relation names become seven types: Automatic is dropped and Love is split into three, 6
    // - 1 + 2 = 7.
    const QStringList names =
        HighlightTypeNames({"Automatic", "Love", "Parent", "Relatives", "Friendship", "Business"}, 'M', 'F');
    EXPECT_EQ(names, QStringList({QStringLiteral("Love M\u202F+\u202F" "F"), QStringLiteral("Love M\u202F+\u202FM"),
                                  QStringLiteral("Love F\u202F+\u202F" "F"), "Parent", "Relatives", "Friendship",
                                  "Business"}));
}

// The window on a copy of the factory sets in a temporary folder.
class HighlightWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that expect a message open a RecordedMessages scope around the call that shows it.
        InstallFailingMessageHook();
        ASSERT_TRUE(dir.isValid());
        // Kept so TearDown can put the global back; gtest runs TearDown even when a test body
        // stops at a failed ASSERT.
        saved = HighlightFolder;
        HighlightFolder = dir.path() + QStringLiteral("/Highlight/");
        // Creates Highlight and Default in one call. This has to come before the copying, since
        // QFile::copy does not create folders.
        QDir().mkpath(HighlightFolder + "Default");
        for (const QChar letter : PairHighlightLetters) {
            const QString name = letter + QStringLiteral(".dat");
            QFile::copy(FactoryHighlight + name, HighlightFolder + name);
            QFile::copy(FactoryHighlight + "Default/" + name, HighlightFolder + "Default/" + name);
        }
        UseLanguage(QStringLiteral("English"));
    }
    void TearDown() override { HighlightFolder = saved; }
    QString SetFile(QChar letter) const { return HighlightFolder + letter + QStringLiteral(".dat"); }

    QTemporaryDir dir;
    QString saved;
    // Counts calls of the callback given to PrepareForChart. gtest builds a new fixture for each
    // test, so it starts at 0.
    int applied = 0;
};

TEST_F(HighlightWindow, ASetReadIntoTheGridAndAppliedComesBackByteForByte)
{
    TForm19 window;
    for (int type = 0; type < 7; ++type) {
        const QChar letter = PairHighlightLetters.at(type);
        const QByteArray before = Bytes(SetFile(letter));
        window.ComboBox1->setCurrentIndex(type);
        // Relation 0 with M and F resolves to type 0, whatever was selected before. That is why
        // the index is set again below and the set loaded explicitly.
        window.PrepareForChart(0, 'M', 'F', [this] { ++applied; });
        window.ComboBox1->setCurrentIndex(type);
        window.LoadSettings();
        ASSERT_EQ(window.HighlightEditLetter, letter);
        window.Button1Click();
        EXPECT_EQ(Bytes(SetFile(letter)), before) << letter.toLatin1();
    }
    // One call per Apply; preparing the window or changing the type must not report anything.
    EXPECT_EQ(applied, 7);
}

TEST_F(HighlightWindow, AToggledPairReachesTheGridsSetsOnApply)
{
    TForm19 window;
    window.PrepareForChart(2, 'M', 'F', [this] { ++applied; });
    ASSERT_EQ(window.HighlightEditLetter, QLatin1Char('C'));
    const PairHighlightSets before = LoadPairHighlightSets(HighlightFolder);
    // The precondition of the toggle: if the pair were already marked, toggling would remove the
    // mark and the checks below would test the reverse.
    ASSERT_TRUE(IsPairExcluded(before, 2, 'M', 'F', 9, 10)) << "Neptune-Pluto is not a parent-child pair";
    window.StringGrid1->SelectCell(9, 10);
    window.StringGrid1->ToggleSelected();
    window.StringGrid1->SelectCell(10, 9); // the unusable mirror cell stays as it is
    window.StringGrid1->ToggleSelected();
    EXPECT_TRUE(IsPairExcluded(LoadPairHighlightSets(HighlightFolder), 2, 'M', 'F', 9, 10)) << "nothing before Apply";
    window.Button1Click();
    const PairHighlightSets after = LoadPairHighlightSets(HighlightFolder);
    EXPECT_FALSE(IsPairExcluded(after, 2, 'M', 'F', 9, 10));
    EXPECT_FALSE(IsPairExcluded(after, 2, 'M', 'F', 10, 9));
    // Exactly one more mark shows that toggling the mirror cell 10,9 neither added a mark nor
    // undid the first one.
    EXPECT_EQ(CountMarks(MarksFromSetLines(after.Sets[3], 'C')),
              CountMarks(MarksFromSetLines(before.Sets[3], 'C')) + 1);
    EXPECT_EQ(applied, 1);
}

TEST_F(HighlightWindow, OpenFromCopiesAnotherTypesMarksUnderTheCurrentLetter)
{
    TForm19 window;
    window.PrepareForChart(2, 'M', 'F', {});
    // Replaces the marks in the grid but not the letter being edited, so the following Apply
    // writes B's marks into C.dat.
    window.OpenFrom('B');
    EXPECT_EQ(window.HighlightEditLetter, QLatin1Char('C'));
    window.Button1Click();
    EXPECT_EQ(Bytes(SetFile('C')), Bytes(SetFile('B')));
    EXPECT_EQ(window.MenuOpenFrom->actions().size(), 7);
}

TEST_F(HighlightWindow, DeveloperSettingsChangeTheUsersFileOnlyOnApply)
{
    // A single mark makes the user's file clearly different from the default, which has at least
    // 20, so the source of the grid can be told from its count.
    WriteTextLines(SetFile('I'), WholeSet({QStringLiteral("+")}));
    TForm19 window;
    window.PrepareForChart(4, 'M', 'F', {});
    EXPECT_EQ(CountMarks(window.StringGrid1->Marks()), 1);
    {
        RecordedMessages told;
        window.MenuOpenDeveloperSettingsClick();
        EXPECT_EQ(told.texts().size(), 1);
    }
    // Loading the defaults touched the grid alone; the file still holds its single mark.
    EXPECT_EQ(ReadTextLines(SetFile('I')), WholeSet({QStringLiteral("+")}));
    window.Button1Click();
    EXPECT_EQ(Bytes(SetFile('I')), Bytes(HighlightFolder + "Default/I.dat"));
}

TEST_F(HighlightWindow, ExternalFolderAndExport)
{
    QTemporaryDir outside;
    TForm19 window;
    window.PrepareForChart(5, 'M', 'M', {});
    ASSERT_EQ(window.HighlightEditLetter, QLatin1Char('B'));
    // Empty stands for a cancelled folder dialog. The lambda below captures it by reference, so
    // later assignments decide what the next call returns.
    QString chosen;
    window.ChooseFolder = [&chosen](const QString&, const QString&) { return chosen; };
    window.MenuOpenFromExternalFolderClick(); // cancelled: nothing happens
    chosen = outside.path();
    {
        RecordedMessages told;
        window.MenuOpenFromExternalFolderClick();
        EXPECT_EQ(told.texts(), QStringList{MsgFileNotInFolder});
    }
    {
        RecordedMessages told;
        // The export uses the same chosen folder and creates a subfolder in it. The import further
        // down reads B.dat from the chosen folder itself, so the two do not mix.
        window.MenuSaveCurrentSettingsClick();
        EXPECT_EQ(told.texts(), QStringList{MsgSaved});
    }
    const QStringList made = QDir(outside.path()).entryList({QStringLiteral("Zorvane.HL.*")}, QDir::Dirs);
    // Fatal because made.first() needs an entry.
    ASSERT_EQ(made.size(), 1);
    const QString exported = outside.path() + QLatin1Char('/') + made.first() + QLatin1Char('/');
    EXPECT_EQ(QDir(exported).entryList(QDir::Files).size(), 7) << "the user's sets, not the factory folder";
    WriteTextLines(outside.path() + "/B.dat", {QStringLiteral("<html>")});
    {
        RecordedMessages told;
        window.MenuOpenFromExternalFolderClick();
        ASSERT_EQ(told.texts().size(), 1);
        EXPECT_TRUE(told.texts()[0].contains("B.dat")) << "a file that is not a set is named, the grid kept";
    }
    // The rejected file must leave the previous marks standing, and those still match the user's
    // own B.dat.
    EXPECT_EQ(window.StringGrid1->Marks(), MarksFromSetLines(ReadTextLines(SetFile('B')), 'B'));
    WriteTextLines(outside.path() + "/B.dat", WholeSet({QStringLiteral(" +")}));
    {
        RecordedMessages told;
        window.MenuOpenFromExternalFolderClick();
        EXPECT_EQ(told.texts().size(), 1);
    }
    EXPECT_EQ(CountMarks(window.StringGrid1->Marks()), 1);
    // The export was made before either B.dat was offered for import, so it serves as the
    // untouched reference.
    EXPECT_EQ(Bytes(SetFile('B')), Bytes(exported + "B.dat")) << "the user's file changes only on Apply";
}

TEST_F(HighlightWindow, TheGridGrowsWithTheInterfaceScale)
{
    std::array<QSize, 2> sizes;
    for (const int scale : {0, 5}) {
        SetScaleIndex(scale);
        TForm19 window;
        window.PrepareForChart(1, 'M', 'F', {});
        window.show();
        // Scales 0 and 5 map to indices 0 and 1. The size is read after show().
        sizes[scale / 5] = window.StringGrid1->size();
        KeepRender(window.grab().toImage(), QStringLiteral("highlight-scale-%1").arg(scale));
    }
    SetScaleIndex(0);
    // More than a quarter larger: a grid 400 wide at scale 0 must exceed 500 at scale 5.
    EXPECT_GT(sizes[1].width(), sizes[0].width() * 5 / 4);
    EXPECT_GT(sizes[1].height(), sizes[0].height() * 5 / 4);
}

// At the largest scale on a small screen the window opens within the work
// area and its grid scrolls: the farthest pair is reached and marked.
TEST_F(HighlightWindow, OnASmallScreenItOpensWithinTheWorkAreaAndEveryPairIsReached)
{
    // The area starts 32 down, as if below a panel, so a window placed at y = 0 would fail as
    // surely as one that is too large.
    const QRect area(0, 32, 1366, 736);
    OverrideWorkArea(area);
    SetScaleIndex(5);
    // A guard rather than plain calls at the end, because the ASSERTs below can leave the function
    // early. Declared before the widgets, it runs after they are destroyed.
    const auto restore = qScopeGuard([] {
        OverrideWorkArea(std::nullopt);
        SetScaleIndex(0);
    });
    QWidget owner;
    owner.setGeometry(200, 60, 900, 650);
    owner.show();
    TForm19 window(&owner);
    window.PrepareForChart(1, 'M', 'F', {});
    window.show();
    QCoreApplication::processEvents();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Without this overflow, reaching the last cell would prove nothing about scrolling.
    ASSERT_GT(window.StringGrid1->height(), scroll->viewport()->height()) << "the grid is taller than the screen";
    EXPECT_NE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The usable pair farthest down and right.
    int row = 0;
    int column = 0;
    // Looks for the usable cell with the largest row plus column; on a tie the later row wins. Row
    // 0 afterwards would mean that none was found.
    for (int r = 1; r <= PairGridSize; ++r)
        for (int c = 1; c <= PairGridSize; ++c)
            if (IsUsablePairCell(window.HighlightEditLetter, r, c) && r + c >= row + column) {
                row = r;
                column = c;
            }
    ASSERT_GT(row, 0);
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    // CellRect is in the grid's own coordinates, so the point is mapped to the viewport to check
    // that it is really visible after scrolling.
    const QPoint centre = window.StringGrid1->CellRect(row, column).center();
    EXPECT_TRUE(scroll->viewport()->rect().contains(window.StringGrid1->mapTo(scroll->viewport(), centre)));
    // Cells count from 1 because of the captions, marks from 0, hence the -1 on both indices.
    const bool before = window.StringGrid1->Marks()[row - 1][column - 1];
    // A click chooses the pair, a double click marks it.
    QTest::mouseClick(window.StringGrid1, Qt::LeftButton, {}, centre);
    // The click and double click together must change the mark exactly once in effect; toggling
    // twice would bring back the old value.
    QTest::mouseDClick(window.StringGrid1, Qt::LeftButton, {}, centre);
    EXPECT_NE(window.StringGrid1->Marks()[row - 1][column - 1], before);
    window.close();

    // Within the work area at both scales in every language.
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseLanguage(language);
        for (const int scale : {0, 5}) {
            SetScaleIndex(scale);
            // Built anew in each pass, after the language and scale are set, so its layout is made
            // for that combination.
            TForm19 shown(&owner);
            shown.PrepareForChart(1, 'M', 'F', {});
            shown.show();
            QCoreApplication::processEvents();
            EXPECT_TRUE(area.contains(shown.frameGeometry())) << language.toStdString() << ' ' << scale;
            KeepRender(shown.grab().toImage(), QStringLiteral("highlight-small-screen-%1-%2").arg(language).arg(scale));
        }
    }
    // The scope guard restores the work area and scale but not the language, so that is done here.
    UseLanguage(QStringLiteral("English"));
}

} // namespace
