// Local-to-universal conversion of every shipped time region against
// Python's zoneinfo. The reference table comes from tools/timezone_reference.py
// (zoneinfo, with the transition instants of the compiled zone files), run
// here on the tzdata release the rule files were built from, compiled by zic.

#include "TempDataFolder.h"
#include "foundation/SourceTree.h"
#include "foundation/utils/TextFiles.h"
#include "PinnedTzdata.h"
#include "records/TimeRegions.h"

#include <QDir>
#include <QHash>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// One local time of a region and what zoneinfo says about it. First and Second are universal
// times: a unique time uses First alone, a doubled one has First for the '-' reading and Second
// for '+', and for a skipped one neither is compared.
struct ReferenceMoment {
    QString Region;
    Timestamp Local;
    QChar Kind; // 'U' once, 'G' skipped, 'O' twice
    Timestamp First;
    Timestamp Second;
};

// Runs the script and splits each output line at blanks. Lines with fewer than three fields, such
// as the empty one after the last line break, are passed over, and missing times become empty
// strings. Process failures are only EXPECTed, because googletest's ASSERT needs a void function;
// the caller's check of the table size then stops the test.
std::vector<ReferenceMoment> ReferenceTable(const QString& zoneinfo, int firstYear, int lastYear, int randomPerZone)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {(SourceTreeFolder() + QStringLiteral("/tools/timezone_reference.py")), zoneinfo, PinnedTzdataFolder(),
                  TimeRegionsFolder(), QString::number(firstYear), QString::number(lastYear),
                  QString::number(randomPerZone)});
    EXPECT_TRUE(python.waitForFinished(300000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::vector<ReferenceMoment> table;
    for (const QByteArray& raw : python.readAllStandardOutput().split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char(' '));
        if (f.size() < 3)
            continue;
        table.push_back({f[0], f[1], f[2].at(0), f.value(3), f.value(4)});
    }
    return table;
}

QString Describe(const TimeRegionState& s, const Timestamp& local, const QStringList& rules)
{
    return QStringLiteral("validity %1, offsets %2+%3, readings %4 / %5")
        .arg(s[2])
        .arg(s[0])
        .arg(s[1])
        .arg(LocalToUniversal(local, rules, QLatin1Char('-')), LocalToUniversal(local, rules, QLatin1Char('+')));
}

} // namespace

TEST_F(ShippedData, EveryTimeRegionAgreesWithZoneinfo)
{
    const CompiledTzdata zoneinfo;
    ASSERT_TRUE(zoneinfo.Error.isEmpty()) << zoneinfo.Error.toStdString();
    const std::vector<ReferenceMoment> table = ReferenceTable(zoneinfo.path(), 1900, 2037, 60);
    ASSERT_GT(table.size(), 100000u);
    // Rules are loaded once per region. The number of keys also tells at the end how many regions
    // the table covered.
    QHash<QString, QStringList> rulesOf;
    QHash<QString, int> faultsOf;
    int faults = 0;
    for (const ReferenceMoment& m : table) {
        if (!rulesOf.contains(m.Region))
            rulesOf.insert(m.Region, LoadTimeRegionRulesChecked(m.Region));
        const QStringList& rules = rulesOf[m.Region];
        const TimeRegionState s = GetTimeRegionState(m.Local, rules);
        bool ok = false;
        // Universal time is local time minus the offset: at an offset of 3600 seconds, 12:00
        // becomes 11:00.
        const auto reading = [&](char letter) {
            return AddSecondsTimestamp(m.Local, -ReadingOffset(s, QLatin1Char(letter)));
        };
        if (m.Kind == QLatin1Char('U'))
            ok = s[2] == LocalTimeUnique && reading('L') == m.First;
        else if (m.Kind == QLatin1Char('G'))
            ok = s[2] == LocalTimeSkipped;
        else
            ok = s[2] == LocalTimeTwice && reading('-') == m.First && reading('+') == m.Second;
        // At most three failures per region are printed, so one bad rule file does not flood the
        // log; faults still counts all of them.
        if (!ok && ++faultsOf[m.Region] <= 3) {
            ADD_FAILURE() << m.Region.toStdString() << " " << m.Local.toStdString() << " zoneinfo " << m.Kind.toLatin1()
                          << " " << m.First.toStdString() << " " << m.Second.toStdString() << "; ours "
                          << Describe(s, m.Local, rules).toStdString();
        }
        faults += ok ? 0 : 1;
    }
    const int files = QDir(TimeRegionsFolder()).entryList({QStringLiteral("*.tr")}, QDir::Files).size();
    // Fails when a rule file has no moment in the table, which would otherwise go unnoticed.
    EXPECT_EQ(rulesOf.size(), files) << "every shipped time region is checked";
    EXPECT_EQ(faults, 0);
    std::printf("[ oracle ] %lld regions, %zu local moments checked against zoneinfo, %d disagree\n",
                static_cast<long long>(rulesOf.size()), table.size(), faults);
}
