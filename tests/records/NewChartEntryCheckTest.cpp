/*
 * Checks how text typed into a number box is judged against the box's range and its selected item.
 */
#include "records/NewChartEntryCheck.h"

#include <gtest/gtest.h>

TEST(NewChartEntryCheck, JudgesTypedValuesAgainstTheRange)
{
    // Blanks around the text are ignored, so two spaces count as empty and " 90 " as 90. Text
    // equal to the selected item passes without being a number, as July does. A negative number is
    // out of range, not unreadable, and both limits are inclusive.
    const struct {
        const char* text;
        const char* selectedItem;
        int min, max;
        BoxEntryVerdict verdict;
    } cases[] = {
        {"", "01", 1, 31, BoxEntryVerdict::Empty},
        {"  ", "01", 1, 31, BoxEntryVerdict::Empty},
        {"July", "July", 1, 12, BoxEntryVerdict::Accepted}, // an item's own text
        {"07", "July", 1, 12, BoxEntryVerdict::Accepted},
        {"13", "July", 1, 12, BoxEntryVerdict::OutOfRange},
        {"0", "01", 1, 31, BoxEntryVerdict::OutOfRange},
        {"3000", "1980", 1, 3000, BoxEntryVerdict::Accepted},
        {"3001", "1980", 1, 3000, BoxEntryVerdict::OutOfRange},
        {"-1", "00", 0, 59, BoxEntryVerdict::OutOfRange},
        {"ab", "12", 0, 23, BoxEntryVerdict::NotANumber},
        {"1.5", "12", 0, 23, BoxEntryVerdict::NotANumber},
        {" 90 ", "00", 0, 90, BoxEntryVerdict::Accepted},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(JudgeBoxEntry(QString::fromUtf8(entry.text), QString::fromUtf8(entry.selectedItem), entry.min, entry.max),
                  entry.verdict)
            << entry.text;
}
