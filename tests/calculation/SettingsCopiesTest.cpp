// Whole-file copies between kinds, from the factory and an external folder:
// each report says per kind what was done, and a copy that did not happen is
// never reported as done.
#include "calculation/ChartSettings.h"
#include "calculation/OrbSettings.h"
#include "calculation/SettingsCopies.h"
#include "foundation/utils/TextFiles.h"

#include "SettingsTree.h"

namespace {

// Checks the whole-file copy functions against a temporary settings tree: one text written to
// several kinds, factory copies, copies from an outside folder, and a snapshot of a whole folder.
// A test prepares files, runs a copy, then compares both the report and the bytes on disk. The
// report sorts kind letters into Copied, Failed, Missing and Invalid, so a mixed result can be
// checked kind by kind. Writing to kinds and copying from the factory go on past a bad kind, while
// an external copy changes nothing unless all requested kinds are usable.
class SettingsCopiesTest : public SettingsTreeTest {
protected:
    QString ChartFolder() const { return SettingsFolder + QStringLiteral("Chart/"); }
    QString Chart(QChar kind) const { return UserFile(QStringLiteral("Chart"), kind); }
    // A folder outside the settings tree holding the given kinds' factory files.
    QString ExternalWith(const QString& kinds) const
    {
        // The path is fixed within the test's temporary folder, so a second call adds files to the
        // same folder instead of starting an empty one.
        const QString folder = Folder.path() + QStringLiteral("/External");
        QDir().mkpath(folder);
        for (const QChar kind : kinds)
            QFile::copy(FactoryFile(QStringLiteral("Chart"), kind), folder + QLatin1Char('/') + kind + QStringLiteral(".dat"));
        return folder;
    }
    // A folder where the kind's file should be: no write can replace it, even
    // for a user who may write anywhere.
    void BlockWriting(QChar kind) const
    {
        // The file has to go first, because a directory cannot be created under a name that is
        // taken. Afterwards the kind has no user file at all.
        QFile::remove(Chart(kind));
        ASSERT_TRUE(QDir().mkdir(Chart(kind)));
    }
};

TEST_F(SettingsCopiesTest, ApplyingToThreeKindsWritesThreeIdenticalFiles)
{
    QStringList lines = ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('C')));
    // Index 10 is the eleventh line of the file. The changed house system makes the saved text
    // differ from the factory C file, and loading each kind must then give 2.
    lines[10] = QStringLiteral("Hsys  2");
    const SettingsCopyReport report = SaveToKinds(ChartFolder(), lines, QStringLiteral("NHT"));
    EXPECT_TRUE(report.Succeeded());
    EXPECT_EQ(report.Copied, QStringLiteral("NHT"));
    for (const QChar kind : QStringLiteral("NHT")) {
        EXPECT_EQ(ReadTextLines(Chart(kind)), lines);
        // Comparing lines would not reveal a difference in line endings, so the raw bytes are
        // compared with the N file as well.
        EXPECT_EQ(ReadFileBytes(Chart(kind)), ReadFileBytes(Chart(QLatin1Char('N'))));
        EXPECT_EQ(LoadChartSettingsValue(kind).HouseSystem, 2);
    }
}

TEST_F(SettingsCopiesTest, AKindThatCannotBeWrittenIsNamedAndTheOthersAreWritten)
{
    BlockWriting(QLatin1Char('H'));
    const QStringList lines = ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('C')));
    const SettingsCopyReport report = SaveToKinds(ChartFolder(), lines, QStringLiteral("NHT"));
    EXPECT_FALSE(report.Succeeded());
    EXPECT_EQ(report.Copied, QStringLiteral("NT"));
    EXPECT_EQ(report.Failed, QStringLiteral("H"));

    // H is still blocked by the directory made above. E comes after H in the list, so its copy
    // shows that a failure does not stop the loop.
    const SettingsCopyReport factory = CopyFactoryToKinds(ChartFolder(), QStringLiteral("HE"));
    EXPECT_FALSE(factory.Succeeded());
    EXPECT_EQ(factory.Failed, QStringLiteral("H"));
    EXPECT_EQ(factory.Copied, QStringLiteral("E"));
}

TEST_F(SettingsCopiesTest, FactoryCopiesReplaceEditedFilesAndAMissingOneIsNamed)
{
    WriteTextLines(Chart(QLatin1Char('N')), {QStringLiteral("edited")});
    QFile::remove(FactoryFile(QStringLiteral("Chart"), QLatin1Char('H')));
    // The bytes are taken before the copy: with its factory file gone, H must keep the user file
    // it had, neither emptied nor deleted.
    const QByteArray before = ReadFileBytes(Chart(QLatin1Char('H')));
    const SettingsCopyReport report = CopyFactoryToKinds(ChartFolder(), QStringLiteral("NH"));
    EXPECT_FALSE(report.Succeeded());
    EXPECT_EQ(report.Copied, QStringLiteral("N"));
    EXPECT_EQ(report.Missing, QStringLiteral("H"));
    EXPECT_EQ(ReadFileBytes(Chart(QLatin1Char('N'))), ReadFileBytes(FactoryFile(QStringLiteral("Chart"), QLatin1Char('N'))));
    EXPECT_EQ(ReadFileBytes(Chart(QLatin1Char('H'))), before);
}

TEST_F(SettingsCopiesTest, ExternalFolderCopiesAllOrNothing)
{
    const QString external = ExternalWith(QStringLiteral("N"));
    // N is given the T factory text first. If the two factory files differ, a copy of the external
    // N file made too early would show up as changed bytes.
    WriteTextLines(Chart(QLatin1Char('N')), ReadTextLines(FactoryFile(QStringLiteral("Chart"), QLatin1Char('T'))));
    const QByteArray before = ReadFileBytes(Chart(QLatin1Char('N')));

    const SettingsCopyReport missing =
        CopyExternalToKinds(ChartFolder(), external, QStringLiteral("NH"), IsValidChartSettingsFile);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(missing.Missing, QStringLiteral("H"));
    EXPECT_TRUE(missing.Copied.isEmpty());
    EXPECT_EQ(ReadFileBytes(Chart(QLatin1Char('N'))), before);

    // H now exists but fails the validator passed in, so it moves from Missing to Invalid. N is
    // valid and still must not be copied.
    WriteTextLines(external + QStringLiteral("/H.dat"), {QStringLiteral("not a settings file")});
    const SettingsCopyReport invalid =
        CopyExternalToKinds(ChartFolder(), external, QStringLiteral("NH"), IsValidChartSettingsFile);
    EXPECT_EQ(invalid.Invalid, QStringLiteral("H"));
    EXPECT_TRUE(invalid.Copied.isEmpty());
    EXPECT_EQ(ReadFileBytes(Chart(QLatin1Char('N'))), before);

    // QFile::copy does not overwrite an existing file, so the bad H.dat must be removed before the
    // helper can put the factory one there. N.dat is still present from the first call.
    QFile::remove(external + QStringLiteral("/H.dat"));
    ExternalWith(QStringLiteral("H"));
    const SettingsCopyReport copied =
        CopyExternalToKinds(ChartFolder(), external, QStringLiteral("NH"), IsValidChartSettingsFile);
    EXPECT_TRUE(copied.Succeeded());
    EXPECT_EQ(copied.Copied, QStringLiteral("NH"));
    EXPECT_EQ(ReadFileBytes(Chart(QLatin1Char('N'))), ReadFileBytes(external + QStringLiteral("/N.dat")));
}

TEST_F(SettingsCopiesTest, SnapshotHoldsEveryKindOrReportsThatNoneWasSaved)
{
    // The Desk folder does not exist yet, so saving has to create the parent as well as the
    // snapshot folder.
    const QString target = Folder.path() + QStringLiteral("/Desk/Zorvane.Orbs.snapshot");
    const SettingsCopyReport saved = SaveSnapshot(SettingsFolder + QStringLiteral("Orbs/"), target);
    EXPECT_TRUE(saved.Succeeded());
    EXPECT_EQ(saved.Copied.size(), ChartKindLetters.size());
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), ChartKindLetters.size());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Default")));

    // This path runs through N.dat, which is a file, so the folder cannot be created. All kinds
    // must then be listed as Failed and none as Copied.
    const QString underAFile = Chart(QLatin1Char('N')) + QStringLiteral("/Zorvane.Chart.snapshot");
    const SettingsCopyReport failed = SaveSnapshot(ChartFolder(), underAFile);
    EXPECT_FALSE(failed.Succeeded());
    EXPECT_TRUE(failed.Copied.isEmpty());
    EXPECT_EQ(failed.Failed.size(), ChartKindLetters.size());
}

} // namespace
