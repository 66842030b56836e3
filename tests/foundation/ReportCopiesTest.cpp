/*
 * Checks how users' own copies of report texts live beside the shipped ones, in a Custom folder
 * under the report folder. A typical test makes a copy, saves over it as an editor would, then
 * asks which file is to be read or whether a clean-up removes it. Two things drive the outcome,
 * the file's bytes and its times, so the fixture controls both. The rule behind the tests is that
 * an edited copy must survive, while an unedited one may be thrown away.
 */
#include "foundation/ReportCopies.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class ReportCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Write(Folder() + "PlanetSign.txt", "[01.01] Sun in Aries\r\nShipped.\r\n");
        // The shipped file is dated 30 days back, so a copy that keeps its time can be told from
        // one that merely got the time of writing.
        SetTime(Folder() + "PlanetSign.txt", Shipped);
    }

    QString Folder() const { return dir.path() + "/Report/"; }
    QString Copy() const { return ReportCustomPath(Folder(), "PlanetSign.txt"); }

    // Creates the parent folder as well, which is how a test gets a Custom folder without
    // MakeReportCopy. WriteOnly empties an existing file first. The helper returns void because
    // ASSERT_TRUE needs that.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static void SetTime(const QString& path, const QDateTime& time)
    {
        QFile file(path);
        // ReadWrite keeps the contents; WriteOnly would truncate the file whose time is to be
        // changed.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    // An editor that saves into a new file and renames it over the old one.
    void SaveLikeAnEditor(const QByteArray& bytes) const
    {
        const QString temporary = Copy() + ".swp";
        Write(temporary, bytes);
        // std::rename is used because QFile::rename refuses to replace an existing file. The copy
        // ends up as a new file with the current time, not the shipped one.
        ASSERT_TRUE(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(Copy()).constData()) == 0);
    }

    QTemporaryDir dir;
    const QDateTime Shipped = QDateTime::currentDateTimeUtc().addDays(-30);
};

TEST_F(ReportCopies, PathIsBuiltFromTheReportFolder)
{
    EXPECT_EQ(ReportCustomPath("Languages/English/Report/", "Aspect.txt"),
              QStringLiteral("Languages/English/Report/Custom/Aspect.txt"));
    // A folder given without its closing slash has to lead to the same kind of path.
    EXPECT_EQ(ReportCustomPath("/data/Report", "Aspect.txt"), QStringLiteral("/data/Report/Custom/Aspect.txt"));
    // A folder whose name holds "Report" twice still gets its copy beside the texts.
    EXPECT_EQ(ReportCustomPath("/home/Report/Languages/English/Report/", "Star.txt"),
              QStringLiteral("/home/Report/Languages/English/Report/Custom/Star.txt"));
}

TEST_F(ReportCopies, AFreshCopyKeepsTheShippedTimeAndReadsAsUnedited)
{
    EXPECT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    // The time is carried over from the shipped file, so the copy does not look newer than its
    // source.
    EXPECT_EQ(QFileInfo(Copy()).lastModified(), QFileInfo(Folder() + "PlanetSign.txt").lastModified());
    EXPECT_FALSE(IsReportCopyEdited(Folder(), "PlanetSign.txt"));
    // While the copy is unedited the three uses part ways: WhenExists takes it, WhenEdited and
    // Never stay with the shipped file.
    EXPECT_EQ(ReportPathToRead(Folder(), "PlanetSign.txt", ReportCopyUse::WhenExists), Copy());
    EXPECT_EQ(ReportPathToRead(Folder(), "PlanetSign.txt", ReportCopyUse::WhenEdited), Folder() + "PlanetSign.txt");
    EXPECT_EQ(ReportPathToRead(Folder(), "PlanetSign.txt", ReportCopyUse::Never), Folder() + "PlanetSign.txt");
}

TEST_F(ReportCopies, AnExistingCopyIsNeverOverwritten)
{
    // No copy was made before, so this save creates the Custom folder and the file itself. The
    // returned result and the bytes read back both have to show that it was left alone.
    SaveLikeAnEditor("mine");
    EXPECT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::AlreadyThere);
    QFile copy(Copy());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("mine"));
}

TEST_F(ReportCopies, AnEditorsSaveCountsAsAnEditAndSurvivesTheCleanUp)
{
    ASSERT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    SaveLikeAnEditor("[01.01] Sun in Aries\r\nMy own reading.\r\n");
    EXPECT_TRUE(IsReportCopyEdited(Folder(), "PlanetSign.txt"));
    EXPECT_EQ(ReportPathToRead(Folder(), "PlanetSign.txt", ReportCopyUse::WhenEdited), Copy());
    RemoveUneditedReportCopies(Folder());
    EXPECT_TRUE(QFile::exists(Copy()));
}

TEST_F(ReportCopies, ACopySavedUnchangedIsStillUnedited)
{
    ASSERT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    // The bytes equal the shipped ones but the time is new, so a newer time alone must not count
    // as an edit; the contents have to be compared.
    SaveLikeAnEditor("[01.01] Sun in Aries\r\nShipped.\r\n");
    EXPECT_FALSE(IsReportCopyEdited(Folder(), "PlanetSign.txt"));
    RemoveUneditedReportCopies(Folder());
    EXPECT_FALSE(QFile::exists(Copy()));
}

TEST_F(ReportCopies, TheMissingCustomFolderIsCreatedAndAnImpossibleCopyIsReported)
{
    // SetUp writes the shipped file alone, so the copy made next has to create Custom itself.
    ASSERT_FALSE(QDir(Folder() + "Custom").exists());
    EXPECT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    EXPECT_EQ(MakeReportCopy(Folder(), "Missing.txt"), ReportCopyResult::Failed);
    // A failed copy must not leave an empty file behind, which would later pass for a user's own
    // text.
    EXPECT_FALSE(QFile::exists(ReportCustomPath(Folder(), "Missing.txt")));

    // "Custom" taken by a plain file: no folder can be made there.
    const QString other = dir.path() + "/Other/";
    Write(other + "Aspect.txt", "[01.000.02]\r\n");
    Write(other + "Custom", "not a folder");
    EXPECT_EQ(MakeReportCopy(other, "Aspect.txt"), ReportCopyResult::Failed);
}

TEST_F(ReportCopies, ACopyWithoutItsShippedFileIsTheUsersOwn)
{
    // There is no shipped Own.txt to compare with, so the copy counts as edited and the clean-up
    // has to keep it; deleting it would lose the user's only text.
    Write(ReportCustomPath(Folder(), "Own.txt"), "imported");
    EXPECT_TRUE(IsReportCopyEdited(Folder(), "Own.txt"));
    RemoveUneditedReportCopies(Folder());
    EXPECT_TRUE(QFile::exists(ReportCustomPath(Folder(), "Own.txt")));
}

} // namespace

namespace {

TEST_F(ReportCopies, NamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(FindReportFile(Folder(), "planetsign.TXT"), Folder() + "PlanetSign.txt");
    // A name without a match comes back as given, appended to the folder, so the caller still gets
    // a path.
    EXPECT_EQ(FindReportFile(Folder(), "Missing.txt"), Folder() + "Missing.txt");
    EXPECT_EQ(MakeReportCopy(Folder(), "PLANETSIGN.txt"), ReportCopyResult::Made);
    EXPECT_TRUE(QFile::exists(Copy())) << "the copy takes the shipped file's own name";
    // Asking again in another case finds the same copy instead of making a second one, which
    // matters on file systems that tell case apart.
    EXPECT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::AlreadyThere);
    EXPECT_EQ(ReportPathToRead(Folder(), "planetsign.txt", ReportCopyUse::WhenExists), Copy());
}

TEST_F(ReportCopies, ReturningTheOriginalRemovesTheCopy)
{
    ASSERT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    SaveLikeAnEditor("edited");
    EXPECT_TRUE(RemoveReportCopy(Folder(), "PlanetSign.txt"));
    EXPECT_FALSE(QFile::exists(Copy()));
    // With the copy gone, even WhenExists falls back to the shipped file.
    EXPECT_EQ(ReportPathToRead(Folder(), "PlanetSign.txt", ReportCopyUse::WhenExists), Folder() + "PlanetSign.txt");
    EXPECT_TRUE(RemoveReportCopy(Folder(), "PlanetSign.txt")) << "no copy is the wanted state";
}

} // namespace

namespace {

TEST_F(ReportCopies, ThePeriodicCleanUpWaitsAndNeverTakesAnEdit)
{
    ASSERT_EQ(MakeReportCopy(Folder(), "PlanetSign.txt"), ReportCopyResult::Made);
    Write(Folder() + "Aspect.txt", "[01.000.02]\r\nShipped.\r\n");
    SetTime(Folder() + "Aspect.txt", Shipped);
    ASSERT_EQ(MakeReportCopy(Folder(), "Aspect.txt"), ReportCopyResult::Made);
    const QString editedCopy = ReportCustomPath(Folder(), "Aspect.txt");
    // Written under another name and renamed over the copy, as in SaveLikeAnEditor, which serves
    // PlanetSign.txt alone.
    Write(editedCopy + ".new", "[01.000.02]\r\nMine.\r\n");
    ASSERT_EQ(std::rename(QFile::encodeName(editedCopy + ".new").constData(),
                          QFile::encodeName(editedCopy).constData()),
              0);

    // The time is passed in to CleanCustomReports, so the test moves the clock forward instead of
    // waiting. One fixed value keeps the calls comparable.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    CleanCustomReports(Folder(), now);
    EXPECT_TRUE(QFile::exists(Copy())) << "a copy made a moment ago may be open in an editor";
    // A minute past the age limit the unedited copy goes, while the edited one of the same age
    // stays.
    CleanCustomReports(Folder(), now.addSecs(UneditedCopyMaxAgeSeconds + 60));
    EXPECT_FALSE(QFile::exists(Copy()));
    EXPECT_TRUE(QFile::exists(editedCopy));

    // An edit that came back with the shipped file's time (a restore that
    // keeps times) is still an edit.
    SetTime(editedCopy, Shipped);
    CleanCustomReports(Folder(), now.addSecs(UneditedCopyMaxAgeSeconds + 60));
    EXPECT_TRUE(QFile::exists(editedCopy));
}

} // namespace
