/*
 * Runs the jobs that change the place and time region tree (entering and leaving edit mode,
 * importing a saved tree) on a small tree in a temporary folder. Tests take snapshots of all files
 * as maps from path to content and compare them, whole or cut down by Part and PlaceData. Jobs
 * report their file operations to the global hook TreeStepFault: one run counts them, then the job
 * is repeated with a failure or a thrown Killed at each in turn. The hook is taken out again
 * before the results are checked.
 */
#include "foundation/StartupState.h"
#include "foundation/utils/TextFiles.h"
#include "records/CountriesRegionsCities.h"
#include "records/TimeRegionTree.h"
#include "records/TreeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The files of one part of the tree, paths relative to it.
TreeFiles Part(const TreeFiles& files, const QString& prefix)
{
    TreeFiles part;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // The prefix is cut from the keys, so the same files under TRData/ and under
        // TRData/.Backup/ give equal maps.
        if (it.key().startsWith(prefix))
            part.insert(it.key().mid(prefix.size()), it.value());
    }
    return part;
}

// The place data of a tree: what edit mode keeps a pristine copy of.
TreeFiles PlaceData(const TreeFiles& files, const QString& prefix)
{
    return PlaceDataOf(Part(files, prefix));
}

// A tree stopped part-way by a kill: the process ends at that file operation.
struct Killed {};

// A small working tree in a data folder of its own.
class TimeRegionTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFolder = Dir.path() + '/';
        Write(Path("countries.dat"), "gbUnited Kingdom\r\nfrFrance\r\n");
        Write(Path("gb/regions.dat"), "01England@GB-London\r\n02Scotland@GB-London\r\n");
        Write(Path("gb/01.dat"), "5130N00007WLondon\r\n");
        Write(Path("gb/02.dat"), "5557N00311WEdinburgh\r\n");
        // GB-Lost has no rule file, and XX-Spare below is named by no region: the consistency test
        // looks for exactly these two.
        Write(Path("fr/regions.dat"), "01France@FR-Paris\r\n02Corsica@GB-Lost\r\n");
        Write(Path("fr/01.dat"), "4851N00221EParis\r\n");
        Write(Path("timeregions/GB-London.tr"), "00010101000000-00:01:15\r\n18471201000000+00:00:00\r\n");
        Write(Path("timeregions/FR-Paris.tr"), "00010101000000+00:09:21\r\n");
        Write(Path("timeregions/XX-Spare.tr"), "00010101000000+00:00:00\r\n");
        // From here on come the files that are not place data: the user's own lists, the log and
        // the data date. The jobs must leave them alone.
        Write(Path(".Custom/Countries.dat"), "gbBritain\r\n");
        Write(Path(".Custom/gb/01.dat"), "5145N00120WOxford\r\n");
        Write(Path("Update.log"), "log before\r\n");
        Write(Path("UpdateList.dat"), "Release=tzdata 2026f\r\nDate=20261029000000\r\n");
    }
    void TearDown() override
    {
        // A hook may hold references to a test's local variables, so it must not outlive the test,
        // even one that an assertion ended early.
        TreeStepFault = nullptr;
        DataFolder.clear();
    }

    QString Path(const QString& name) const { return Dir.path() + "/TRData/" + name; }
    // Keys are relative to the data folder and so begin with TRData/, which also makes anything
    // left beside the tree visible.
    TreeFiles Files() const { return FilesBelow(Dir.path()); }
    // No staging folder of a job is left anywhere.
    bool NoLeftovers() const
    {
        return !QFileInfo::exists(Dir.path() + "/TRData.partial") && !QFileInfo::exists(Path(".Backup.partial"));
    }

    // The user's work in edit mode.
    void EditTheTree()
    {
        // Covers a changed, a new and a deleted rule file and a deleted city list, all of which
        // leaving edit mode must undo. The last two writes, to the user's own list and the log,
        // must survive it.
        Write(Path("timeregions/GB-London.tr"), "00010101000000+00:00:00\r\n");
        Write(Path("timeregions/GB-New.tr"), "00010101000000+01:00:00\r\n");
        ASSERT_TRUE(QFile::remove(Path("gb/02.dat")));
        ASSERT_TRUE(QFile::remove(Path("timeregions/FR-Paris.tr")));
        Write(Path(".Custom/fr/01.dat"), "4500N00500ELyon\r\n");
        Write(Path("Update.log"), "log after\r\n");
    }

    // The data folder holds exactly Files again.
    void ResetTo(const TreeFiles& files)
    {
        ASSERT_TRUE(QDir(Dir.path() + "/TRData").removeRecursively());
        // The keys already contain TRData/, so they are joined to the data folder and not passed
        // through Path.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            Write(Dir.path() + '/' + it.key(), it.value());
    }
    // The process ends at file operation Step of the next job.
    static void KillAtStep(int killed)
    {
        // The counter lives inside the lambda, so every call of KillAtStep starts again at zero.
        // The exception ends the job at that operation, though unlike a real kill it still runs
        // destructors on the way out.
        TreeStepFault = [killed, step = 0](TreeStep, const QString&) mutable -> bool {
            if (++step == killed)
                throw Killed();
            return false;
        };
    }

    // How many file operations a job makes.
    static int StepsOf(const std::function<TreeJobResult()>& job)
    {
        // The job really runs, since the hook returns false and lets every operation go ahead.
        // Callers must reckon with the tree being changed afterwards, and use this as their step
        // into the next state.
        int steps = 0;
        TreeStepFault = [&steps](TreeStep, const QString&) {
            ++steps;
            return false;
        };
        EXPECT_TRUE(job().Ok());
        TreeStepFault = nullptr;
        return steps;
    }

    QTemporaryDir Dir;
};

// A fixed time, 13 December 2026 at 20:45:00, so that the start time and the name of a saved
// folder can be compared exactly.
const Timestamp Started = QStringLiteral("20261213204500");

} // namespace

TEST_F(TimeRegionTree, EditModeKeepsAPristineCopyAndLeavingItDiscardsTheEdits)
{
    const TreeFiles before = Files();
    EXPECT_FALSE(TimeRegionEditMode());
    // Starts at a value that is no percentage, so a callback that is never called fails the check
    // for 100.
    int lastPercent = -1;
    ASSERT_TRUE(EnterEditMode(Started, [&lastPercent](int percent) { lastPercent = percent; }).Ok());
    EXPECT_EQ(lastPercent, 100);
    EXPECT_TRUE(TimeRegionEditMode());
    EXPECT_EQ(EditModeStartTime(), Started);
    const TreeFiles entered = Files();
    // The pristine copy holds the place data only: not the user's own lists,
    // the log or the data date.
    EXPECT_EQ(PlaceData(entered, "TRData/.Backup/"), PlaceData(before, "TRData/"));
    // The copy has one file more than the place data. It is not place data itself, as the filtered
    // comparison above comes out equal.
    EXPECT_EQ(Part(entered, "TRData/.Backup/").size(), PlaceData(before, "TRData/").size() + 1);

    EditTheTree();
    const TreeFiles edited = Files();
    ASSERT_TRUE(LeaveEditMode().Ok());
    const TreeFiles left = Files();

    EXPECT_FALSE(TimeRegionEditMode());
    EXPECT_EQ(PlaceData(left, "TRData/"), PlaceData(before, "TRData/"));
    // Compared with the edited state and not with the one before: what the user added to the own
    // lists during edit mode stays.
    EXPECT_EQ(Part(left, "TRData/.Custom/"), Part(edited, "TRData/.Custom/"));
    EXPECT_EQ(left.value("TRData/Update.log"), "log after\r\n");
    EXPECT_EQ(left.value("TRData/UpdateList.dat"), before.value("TRData/UpdateList.dat"));
    EXPECT_TRUE(Part(left, "TRData/.Backup/").isEmpty());
    EXPECT_TRUE(NoLeftovers());
}

// Every file operation of entering and of leaving edit mode fails in turn:
// the job says so, and the tree is exactly as it was (the removal of the
// replaced tree after the exchange aside: the job is done by then).
TEST_F(TimeRegionTree, AFailingStepLeavesTheTreeAsItWasAndIsReported)
{
    const TreeFiles before = Files();
    const int enterSteps = StepsOf([] { return EnterEditMode(Started); });
    ASSERT_GT(enterSteps, 10);
    ASSERT_TRUE(LeaveEditMode().Ok());
    // StepsOf has entered edit mode, and leaving it must restore every file. Only then can the
    // loop below compare with this snapshot.
    ASSERT_EQ(Files(), before);

    for (int failing = 1; failing <= enterSteps; ++failing) {
        int step = 0;
        // Only the chosen operation fails; later ones, such as those that clean up, go through. No
        // reset is needed between rounds, since each must leave the tree unchanged.
        TreeStepFault = [&](TreeStep, const QString&) { return ++step == failing; };
        const TreeJobResult result = EnterEditMode(Started);
        TreeStepFault = nullptr;
        EXPECT_FALSE(result.Ok()) << failing;
        EXPECT_FALSE(TimeRegionEditMode()) << failing;
        EXPECT_EQ(Files(), before) << failing;
        EXPECT_TRUE(NoLeftovers()) << failing;
    }

    ASSERT_TRUE(EnterEditMode(Started).Ok());
    EditTheTree();
    const TreeFiles edited = Files();
    const int leaveSteps = StepsOf([] { return LeaveEditMode(); });
    ASSERT_GT(leaveSteps, 10);
    const TreeFiles left = Files();
    for (int failing = 1; failing <= leaveSteps; ++failing) {
        // Back into the edited state the job starts from.
        ResetTo(edited);
        int step = 0;
        TreeStepFault = [&](TreeStep, const QString&) { return ++step == failing; };
        const TreeJobResult result = LeaveEditMode();
        TreeStepFault = nullptr;
        // The last operation removes the replaced tree. By then the new tree is in place, so the
        // job still reports success.
        if (failing == leaveSteps) {
            // The replaced tree could not be removed: the next job does it.
            EXPECT_TRUE(result.Ok());
            // The pattern ends in a slash, so files of a staging folder such as TRData.partial/
            // beside the tree are not counted. Only names are compared here, not contents.
            EXPECT_EQ(Files().keys().filter(QRegularExpression("^TRData/")), left.keys());
            // Entering edit mode again has to clear away what the failed removal left behind.
            ASSERT_TRUE(EnterEditMode(Started).Ok());
            EXPECT_TRUE(NoLeftovers());
            continue;
        }
        EXPECT_FALSE(result.Ok()) << failing;
        EXPECT_TRUE(TimeRegionEditMode()) << failing;
        EXPECT_EQ(Files(), edited) << failing;
        EXPECT_TRUE(NoLeftovers()) << failing;
    }
}

// The process is killed at each file operation in turn: the tree it leaves
// is whole (as before or as after the job) and the job runs through when
// started again.
TEST_F(TimeRegionTree, AKillAtAnyStepLeavesAUsableTree)
{
    const TreeFiles before = Files();
    // This run leaves the tree in edit mode, which is where the edits below have to start; the
    // count for leaving then ends in the state kept as left.
    const int enterSteps = StepsOf([] { return EnterEditMode(Started); });
    EditTheTree();
    const TreeFiles edited = Files();
    const int leaveSteps = StepsOf([] { return LeaveEditMode(); });
    const TreeFiles left = Files();

    for (int killed = 1; killed <= enterSteps; ++killed) {
        ResetTo(before);
        KillAtStep(killed);
        EXPECT_THROW(EnterEditMode(Started), Killed);
        TreeStepFault = nullptr;
        // This must hold at the last step too, so edit mode may begin only with the final
        // operation of the job.
        EXPECT_FALSE(TimeRegionEditMode()) << killed;
        // Only place data is compared, since a killed job may leave staging folders; the second
        // run has to clear them.
        EXPECT_EQ(PlaceData(Files(), "TRData/"), PlaceData(before, "TRData/")) << killed;
        ASSERT_TRUE(EnterEditMode(Started).Ok()) << killed;
        EXPECT_EQ(PlaceData(Files(), "TRData/.Backup/"), PlaceData(before, "TRData/")) << killed;
        EXPECT_TRUE(NoLeftovers()) << killed;
    }

    for (int killed = 1; killed <= leaveSteps; ++killed) {
        ResetTo(edited);
        KillAtStep(killed);
        EXPECT_THROW(LeaveEditMode(), Killed);
        TreeStepFault = nullptr;
        const TreeFiles now = Part(Files(), "");
        // Data and mode must fit together: the edits with edit mode still on, or the pristine data
        // with it off. Any mixture, such as restored data in edit mode, fails.
        const bool unchanged = PlaceData(now, "TRData/") == PlaceData(edited, "TRData/") && TimeRegionEditMode();
        const bool done = PlaceData(now, "TRData/") == PlaceData(left, "TRData/") && !TimeRegionEditMode();
        EXPECT_TRUE(unchanged || done) << killed;
        EXPECT_EQ(Part(now, "TRData/.Custom/"), Part(edited, "TRData/.Custom/")) << killed;
        // If the kill came after the exchange, edit mode is already off, so leaving must also
        // succeed when there is nothing to leave. The further round of entering and leaving must
        // end with no leftovers, as the whole snapshot is compared.
        ASSERT_TRUE(LeaveEditMode().Ok()) << killed;
        ASSERT_TRUE(EnterEditMode(Started).Ok()) << killed;
        ASSERT_TRUE(LeaveEditMode().Ok()) << killed;
        EXPECT_EQ(Files(), left) << killed;
    }
}

TEST_F(TimeRegionTree, ASavedTreeIsImportedWhileTheUsersOwnEntriesStay)
{
    QTemporaryDir elsewhere;
    const QString saved = SavedTreeFolder(elsewhere.path(), Started);
    // The name is made from the start time: 20261213204500 gives Dec 13, 2026, 20.45.00.
    EXPECT_TRUE(saved.endsWith("/TRBackup. Dec 13, 2026, 20.45.00")) << saved.toStdString();
    ASSERT_TRUE(CopyPlaceTree(Dir.path() + "/TRData", saved).Ok());
    EXPECT_TRUE(IsSavedPlaceTree(saved));
    EXPECT_EQ(PlaceData(FilesBelow(saved), ""), PlaceData(Files(), "TRData/"));
    EXPECT_FALSE(QFileInfo::exists(saved + "/.Custom"));
    EXPECT_FALSE(QFileInfo::exists(saved + "/Update.log"));

    ASSERT_TRUE(EnterEditMode(Started).Ok());
    const TreeFiles entered = Files();
    EditTheTree();
    const TreeFiles edited = Files();
    ASSERT_TRUE(ReplacePlaceTree(saved, false).Ok());
    const TreeFiles imported = Files();
    // The tree was saved before the edits, so the import must bring back the place data as it was
    // on entering.
    EXPECT_EQ(PlaceData(imported, "TRData/"), PlaceData(entered, "TRData/"));
    // An import changes the working tree but not the pristine copy, so leaving edit mode later can
    // still undo it.
    EXPECT_EQ(Part(imported, "TRData/.Backup/"), Part(entered, "TRData/.Backup/"));
    EXPECT_EQ(Part(imported, "TRData/.Custom/"), Part(edited, "TRData/.Custom/"));
    EXPECT_EQ(imported.value("TRData/Update.log"), "log after\r\n");
    EXPECT_TRUE(TimeRegionEditMode());
    EXPECT_TRUE(NoLeftovers());
}

TEST_F(TimeRegionTree, OnlyAFolderWithCountriesAndRuleFilesCanBeImported)
{
    QTemporaryDir elsewhere;
    EXPECT_FALSE(IsSavedPlaceTree(elsewhere.path()));
    // The folder gains one thing at a time: a country list alone is not enough, nor is a
    // timeregions folder without a .tr file.
    Write(elsewhere.filePath("countries.dat"), "gbUnited Kingdom\r\n");
    EXPECT_FALSE(IsSavedPlaceTree(elsewhere.path()));
    Write(elsewhere.filePath("timeregions/notes.txt"), "x");
    EXPECT_FALSE(IsSavedPlaceTree(elsewhere.path()));
    Write(elsewhere.filePath("timeregions/GB-London.tr"), "00010101000000+00:00:00\r\n");
    EXPECT_TRUE(IsSavedPlaceTree(elsewhere.path()));
}

TEST_F(TimeRegionTree, AFolderInsideTheDataTreeIsRecognised)
{
    const QString data = Dir.path() + "/TRData";
    EXPECT_TRUE(IsInsideFolder(data, data));
    EXPECT_TRUE(IsInsideFolder(data + "/gb", data));
    // The path need not exist yet, as with a backup folder that is still to be made.
    EXPECT_TRUE(IsInsideFolder(data + "/gb/not-yet/TRBackup. x", data));
    EXPECT_TRUE(IsInsideFolder(Dir.path() + "/TRData/../TRData/timeregions", data));
    EXPECT_FALSE(IsInsideFolder(Dir.path(), data));
    // A plain prefix comparison would accept this sibling, so the match must end at a folder
    // boundary.
    EXPECT_FALSE(IsInsideFolder(Dir.path() + "/TRData2", data));
    // Links have to be followed, or a path through one would pass as lying outside the tree.
    ASSERT_TRUE(QFile::link(data, Dir.path() + "/link"));
    EXPECT_TRUE(IsInsideFolder(Dir.path() + "/link/gb", data));
}

TEST_F(TimeRegionTree, ConsistencyAndChangeLists)
{
    // GB-Lost is named twice, by regions of two countries: listed once.
    Write(Path("gb/regions.dat"), "01England@GB-London\r\n02Scotland@GB-Lost\r\n");
    const TimeRegionUse use = CheckTimeRegionData();
    // England still names GB-London, so that file is not listed as unused although Scotland has
    // moved away from it.
    EXPECT_EQ(use.Missing, QStringList{"GB-Lost"});
    EXPECT_EQ(use.Unused, QStringList{"XX-Spare"});
    // FR comes first although countries.dat lists gb before fr.
    EXPECT_EQ(RegionsNamingTimeRegion("GB-Lost"), (QStringList{"FR: Corsica", "GB: Scotland"}));

    ASSERT_TRUE(EnterEditMode(Started).Ok());
    EXPECT_TRUE(ListEditedTimeRegions().isEmpty());
    // A copy rewritten with the same content is not an edit, whatever its time.
    const QByteArray paris = Read(Path("timeregions/FR-Paris.tr"));
    ASSERT_TRUE(QFile::remove(Path("timeregions/FR-Paris.tr")));
    Write(Path("timeregions/FR-Paris.tr"), paris);
    Write(Path("timeregions/GB-London.tr"), "00010101000000+00:00:00\r\n");
    Write(Path("timeregions/GB-New.tr"), "00010101000000+00:00:00\r\n");
    ASSERT_TRUE(QFile::remove(Path("timeregions/XX-Spare.tr")));
    // A new file counts as edited even though it has no pristine copy, while a deleted one appears
    // only in the other list.
    EXPECT_EQ(ListEditedTimeRegions(), (QStringList{"GB-London", "GB-New"}));
    EXPECT_EQ(ListDeletedTimeRegions(), QStringList{"XX-Spare"});
    // Asks whether the pristine copy has the file, whatever was done to the working one: GB-London
    // was changed and still has it, GB-New was added later and has none.
    EXPECT_TRUE(HasPristineRules("GB-London"));
    EXPECT_FALSE(HasPristineRules("GB-New"));
    EXPECT_FALSE(RulesDifferFromPristine("FR-Paris"));
}
