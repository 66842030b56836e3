// What the settings windows say after a copy between kinds.
#include "settings/KindMenuReport.h"

#include <gtest/gtest.h>

namespace {

// Checks two functions without opening a window: one turns the outcome of a copy into a message,
// the other turns list rows into kind letters. The names stand in the order of the letters C, N, R
// and S used in the cases.
const QStringList Names = {"Current", "Natal", "Relocation", "Solar"};
const CopyProblemTexts Texts = {"missing", "invalid", "not written: %1"};

TEST(CopyProblemText, NamesTheKindsOfEachProblem)
{
    // The four strings are the kinds copied, failed, missing and invalid. Copied kinds are not
    // mentioned when others fail: C copied and N failed gives only "not written: Natal".
    const struct {
        SettingsCopyReport report;
        QString expected;
    } cases[] = {
        {{"CN", "", "", ""}, ""},
        {{"C", "N", "", ""}, "not written: Natal"},
        {{"", "CR", "", ""}, "not written: Current, Relocation"},
        {{"", "", "NS", ""}, "missing\nNatal, Solar"},
        {{"", "", "", "R"}, "invalid\nRelocation"},
        {{"", "", "S", "N"}, "missing\nSolar\n\ninvalid\nNatal"},
        // A snapshot of a folder without a single file did nothing.
        {{"", "", "", ""}, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report.Copied.toStdString() + "/" + c.report.Failed.toStdString());
        EXPECT_EQ(CopyProblemText(c.report, Names, Texts), c.expected);
    }
}

TEST(KindLettersOfRows, FollowTheListOrder)
{
    EXPECT_EQ(KindLettersOfRows({2, 0, 19}), QStringLiteral("CRZ"));
    EXPECT_EQ(KindLettersOfRows({}), QString());
    // Rows run from 0 to 19, so -1 and 20 are dropped.
    EXPECT_EQ(KindLettersOfRows({-1, 20, 1}), QStringLiteral("N"));
}

} // namespace
