// The data date comes from the content of TRData/UpdateList.dat, never from
// the file's time, and an unreadable or missing date is unknown, not year 1.

#include "TempDataFolder.h"
#include "PinnedTzdata.h"
#include "records/TimeRegionDataDate.h"
#include "records/TimeRegions.h"
#include "support/FileBytes.h"

#include <QFile>
#include <QRegularExpression>

TEST_F(TempDataFolder, DataDateIsReadFromTheFile)
{
    const struct {
        const char* Content;
        const char* Date;
    } cases[] = {
        {"Release=tzdata 2025b\r\nDate=20250322000000\r\n", "20250322000000"},
        {"\xEF\xBB\xBFRelease=tzdata 2025b\nDate=20250322000000", "20250322000000"},
        {"Date=20250322000000 \r\n", "20250322000000"},
        {"Date=20250230000000\r\n", ""}, // no such day
        {"Date=2025032200\r\n", ""},
        {"Date=0001010100000x\r\n", ""},
        {"Date=00010101000000\r\n", ""}, // the no-date stamp is no date
        {"Release=tzdata 2025b\r\n", ""},
        {"", ""},
    };
    const QString path = DataFolder + "UpdateList.dat";
    for (const auto& c : cases) {
        WriteBytes(path, c.Content);
        EXPECT_EQ(ReadTimeRegionDataDate(path), QString::fromLatin1(c.Date)) << c.Content;
    }
    EXPECT_EQ(ReadTimeRegionDataDate(DataFolder + "Missing.dat"), QString());
    QDir().mkpath(DataFolder + "Folder.dat");
    EXPECT_EQ(ReadTimeRegionDataDate(DataFolder + "Folder.dat"), QString());
}

TEST_F(TempDataFolder, DataLimitIsFiveDaysLaterOrUnknown)
{
    EXPECT_EQ(TimeRegionDataLimitOf("20250329220000"), QStringLiteral("20250403220000"));
    EXPECT_EQ(TimeRegionDataLimitOf(QString()), QString());
}

// The shipped tree carries the date of the pinned release (tools/tzdata/RELEASE).
TEST_F(ShippedData, ShippedDataDateIsThePinnedRelease)
{
    QFile release(PinnedTzdataFolder() + "/RELEASE");
    ASSERT_TRUE(release.open(QIODevice::ReadOnly));
    const QStringList fields = QString::fromUtf8(release.readAll()).split(QRegularExpression("\\s+"));
    ASSERT_GE(fields.size(), 2);
    EXPECT_EQ(TimeRegionDataDate(), QString(fields[1]).remove('-') + "000000");
    EXPECT_TRUE(ReadTextLines(TRDataFolder() + "UpdateList.dat").contains("Release=tzdata " + fields[0]));
}
