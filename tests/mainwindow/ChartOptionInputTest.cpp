/*
 * Checks how typed chart options are read and how the input loops react to the reading. The Read
 * functions turn one text into a verdict and a value in stored form. The Ask functions call them
 * in a loop, showing a message and asking again after a fault, until a value fits or the user
 * cancels. Their dialogs are passed in as callbacks, so a script of answers takes the place of
 * real windows. The last test covers putting weights into the settings string.
 */
#include "foundation/Language.h"
#include "mainwindow/ChartOptionInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One typed text with its expected reading. The value stays empty unless the entry is accepted or
// a default is offered.
struct MotionCase {
    const char* typed;
    EntryVerdict verdict;
    const char* value;
};

TEST(ChartOptionInput, AverageMotionEntries)
{
    // A stored motion is exactly seven characters: sign, digits and point, filled up with zeros.
    // "+1" becomes "+1.0000", and "+12345" just fits once its point is added. "+123456" has seven
    // characters already and no room for the point. Spaces are dropped even inside the number.
    const MotionCase cases[] = {
        {"+1", EntryVerdict::Accept, "+1.0000"},
        {"+12.5", EntryVerdict::Accept, "+12.500"},
        {" - 0 . 98 ", EntryVerdict::Accept, "-0.9800"},
        {"+0.9856", EntryVerdict::Accept, "+0.9856"},
        {"+12345", EntryVerdict::Accept, "+12345."},
        {"1.5", EntryVerdict::SignRequired, ""},
        {"x", EntryVerdict::SignRequired, ""},
        {"+.5", EntryVerdict::BadNumber, ""},
        {"+1.2.3", EntryVerdict::BadNumber, ""},
        {"+", EntryVerdict::BadNumber, ""},
        {"+1_5", EntryVerdict::BadNumber, ""},
        {"+1e5", EntryVerdict::BadNumber, ""},
        // What the field cannot hold is refused, never cut.
        {"+0.98564", EntryVerdict::TooLong, ""},
        {"+123456", EntryVerdict::TooLong, ""},
        // The old "all defaults" value is no marker any more: too long to store.
        {"+00000000", EntryVerdict::TooLong, ""},
        {"", EntryVerdict::Empty, ""},
        {"   ", EntryVerdict::Empty, ""},
        {"*", EntryVerdict::OfferDefault, "+0.5240"},
        {"**", EntryVerdict::AllDefaults, ""},
    };
    for (const MotionCase& c : cases) {
        const EntryReading reading = ReadAverageMotionEntry(QString::fromUtf8(c.typed), "+0.5240");
        EXPECT_EQ(reading.Verdict, c.verdict) << c.typed;
        EXPECT_EQ(reading.Value, QString::fromUtf8(c.value)) << c.typed;
    }
}

TEST(ChartOptionInput, FindingWeightEntries)
{
    // A weight is one digit, so "35" is accepted as "3" and the rest is ignored. A sign is a bad
    // number here.
    const MotionCase cases[] = {
        {"35", EntryVerdict::Accept, "3"},   {" 0 ", EntryVerdict::Accept, "0"},
        {"9", EntryVerdict::Accept, "9"},    {"x", EntryVerdict::BadNumber, ""},
        {"_", EntryVerdict::BadNumber, ""},  {"-1", EntryVerdict::BadNumber, ""},
        {"", EntryVerdict::Empty, ""},       {"*", EntryVerdict::OfferDefault, "2"},
        {"**", EntryVerdict::AllDefaults, ""},
    };
    // "*" for weight 4 offers the built-in 2.
    const QChar builtIn = BuiltInFindingWeights.at(3);
    for (const MotionCase& c : cases) {
        const EntryReading reading = ReadFindingWeightEntry(QString::fromUtf8(c.typed), builtIn);
        EXPECT_EQ(reading.Verdict, c.verdict) << c.typed;
        EXPECT_EQ(reading.Value, QString::fromUtf8(c.value)) << c.typed;
    }
}

// Answers the input boxes from a script (nothing = Cancel) and records what
// the loop asks, confirms and tells.
struct ScriptedDialogs {
    QList<std::optional<QString>> answers;
    QList<bool> confirmations;
    QStringList offered;
    QStringList told;
    int confirmCount = 0;

    EntryDialogs dialogs()
    {
        // The callbacks hold a pointer to this object, so it must outlive the loop that uses them.
        return {
            [this](const QString&, const QString&, const QString& value) -> std::optional<QString> {
                offered << value;
                // Returning Cancel after the failure ends the loop; otherwise an entry that is
                // wrongly refused would be asked for endlessly.
                if (answers.isEmpty()) {
                    ADD_FAILURE() << "asked once too often";
                    return std::nullopt;
                }
                return answers.takeFirst();
            },
            [this](const QString&, const QString&) {
                ++confirmCount;
                // A confirmation without a scripted answer counts as No.
                return confirmations.isEmpty() ? false : confirmations.takeFirst();
            },
            [this](const QString& text) { told << text; },
        };
    }
};

class ChartOptionLoops : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message texts are globals; short words let the tests compare what was told without
        // depending on a language.
        MsgEmptyValue = "empty";
        MsgSignRequired = "sign";
        MsgBadNumber = "bad";
        MsgMotionTooLong = "long";
    }
    const EntryTexts texts{"Sun", "prompt", "all?"};
};

TEST_F(ChartOptionLoops, MotionAsksAgainAfterEachFaultUntilAValueFits)
{
    ScriptedDialogs script;
    // Four faults in turn, each with its own message, then a value that ends the loop.
    script.answers = {"", "1.5", "+.5", "+0.98564", "+1"};
    const auto choice = AskAverageMotion(script.dialogs(), texts, "+0.9856", "+0.9856");
    ASSERT_TRUE(choice);
    EXPECT_FALSE(choice->AllDefaults);
    EXPECT_EQ(choice->Value, "+1.0000");
    EXPECT_EQ(script.told, QStringList({"empty", "sign", "bad", "long"}));
    EXPECT_EQ(script.offered.first(), "+0.9856") << "the current value is offered first";
}

TEST_F(ChartOptionLoops, AllDefaultsOnlyAfterTheConfirmation)
{
    ScriptedDialogs script;
    // The first "**" is declined, which leads back to the input box instead of ending the loop.
    script.answers = {"**", "**"};
    script.confirmations = {false, true};
    const auto choice = AskAverageMotion(script.dialogs(), texts, "+0.9856", "+0.9856");
    ASSERT_TRUE(choice);
    EXPECT_TRUE(choice->AllDefaults);
    EXPECT_EQ(script.confirmCount, 2);
}

TEST_F(ChartOptionLoops, TheDefaultIsOfferedAndItsCancelChangesNothing)
{
    ScriptedDialogs script;
    // The star opens a second box holding the default. Cancelling that one ends the whole dialog,
    // with no return to the first value.
    script.answers = {"*", std::nullopt};
    EXPECT_FALSE(AskAverageMotion(script.dialogs(), texts, "+1.0000", "+0.9856"));
    EXPECT_EQ(script.offered, QStringList({"+1.0000", "+0.9856"}));

    ScriptedDialogs accepted;
    accepted.answers = {"*", "+0.9856"};
    const auto choice = AskAverageMotion(accepted.dialogs(), texts, "+1.0000", "+0.9856");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Value, "+0.9856");
}

TEST_F(ChartOptionLoops, CancelOrTheSameValueChangesNothing)
{
    ScriptedDialogs cancelled;
    cancelled.answers = {std::nullopt};
    EXPECT_FALSE(AskAverageMotion(cancelled.dialogs(), texts, "+1.0000", "+0.9856"));
    ScriptedDialogs same;
    // The entry is compared in stored form: "+1" becomes "+1.0000", equals the current value and
    // so counts as no change.
    same.answers = {"+1"};
    EXPECT_FALSE(AskAverageMotion(same.dialogs(), texts, "+1.0000", "+0.9856"));
}

TEST_F(ChartOptionLoops, FindingWeightTakesTheFirstDigit)
{
    ScriptedDialogs script;
    script.answers = {"x", "35"};
    const auto choice = AskFindingWeight(script.dialogs(), texts, '4', '4');
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->Value, "3");
    EXPECT_EQ(script.told, QStringList({"bad"}));
}

TEST(ChartOptionInput, FindingWeightsReplaceOnlyTheWeights)
{
    // Weights count from 1, so weight 4 is the character at index 3: 4432 becomes 4437.
    EXPECT_EQ(WithFindingWeight("443210101010", 4, '7'), "443710101010");
    EXPECT_EQ(WithFindingWeight("443210101010", 6, '7'), "443210101010") << "weights are 1 to 5";
    // The first five characters come from the factory string, the other seven stay as the user had
    // them.
    EXPECT_EQ(WithFactoryFindingWeights("999991111111", "443210000000"), "443211111111");
}

} // namespace
