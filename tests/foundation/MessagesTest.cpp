/*
 * Checks message boxes, error texts and length scaling. Most box tests run with a recording hook
 * in place of the dialog: a call such as ShowMsg produces a MessageRequest, the hook stores it and
 * answers with a button index, and the test reads the stored request back. One test removes the
 * hook and drives the real dialog with queued events. Title, button captions, error texts and
 * scale are global, so whatever a test changes has to be put back.
 */
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "support/MessageHooks.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Records every box and answers with a chosen button.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedTitle = ProgramTitle;
        savedButtons = DialogButtonCaptions;
    }
    void TearDown() override
    {
        ProgramTitle = savedTitle;
        DialogButtonCaptions = savedButtons;
        // Index 0 is the unscaled state (factor 1.0) that other tests expect to start from.
        SetScaleIndex(0);
    }
    QString savedTitle;
    QStringList savedButtons;
    RecordedMessages recorded;
    // An alias, so boxes recorded later show up here too. It stands after recorded because members
    // are initialised in the order of declaration.
    std::vector<MessageRequest>& requests = recorded.requests;
};

} // namespace

TEST_F(MessageBoxes, CaptionIsTheProgramTitleEvenBeforeALanguageIsLoaded)
{
    // With an empty title the caption falls back to "Zorvane"; once a title is set it wins, and
    // the title passed to AskYesNo is not shown.
    ProgramTitle.clear();
    ShowMsg("Hello");
    ProgramTitle = "Зорване";
    AskYesNo("ignored title", "Sure?");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].caption, "Zorvane");
    EXPECT_EQ(requests[0].buttons, QStringList({"OK"}));
    EXPECT_EQ(requests[1].caption, "Зорване");
    EXPECT_EQ(requests[1].text, "Sure?");
}

TEST_F(MessageBoxes, QuestionsUseTheLanguageCaptionsAndMapTheAnswers)
{
    DialogButtonCaptions = {"Так", "Ні", "Скасувати"};
    const struct {
        int pressed;
        bool yesNo;
        int yesNoCancel;
    } cases[] = {{0, true, AnswerYes}, {1, false, AnswerNo}, {2, false, AnswerCancel}};
    for (const auto& c : cases) {
        // A recorder made for this round takes over from the fixture's, so its first request is
        // the first box of the round.
        RecordedMessages pressing(c.pressed);
        EXPECT_EQ(AskYesNoCancel("", "?"), c.yesNoCancel) << c.pressed;
        // A yes/no box has buttons 0 and 1 only, so the answer 2 is tried on the three-button box
        // alone.
        if (c.pressed < 2) {
            EXPECT_EQ(AskYesNo("", "?"), c.yesNo) << c.pressed;
        }
        ASSERT_FALSE(pressing.requests.empty());
        EXPECT_EQ(pressing.requests[0].buttons, QStringList({"Так", "Ні", "Скасувати"}));
        EXPECT_EQ(pressing.requests[0].defaultButton, 0);
        if (c.pressed < 2) {
            EXPECT_EQ(pressing.requests[1].buttons, QStringList({"Так", "Ні"}));
        }
    }
}

TEST_F(MessageBoxes, FontFollowsTheScale)
{
    // The font grows by a point per step from 10 and stops at 12, which index 2 already reaches.
    const int expected[] = {10, 11, 12, 12, 12, 12};
    for (int index = 0; index <= 5; ++index) {
        SetScaleIndex(index);
        ShowMsg("x");
        EXPECT_EQ(requests.back().fontPointSize, expected[index]) << index;
    }
}

TEST_F(MessageBoxes, ErrorsShowTheLanguageHeadlineWithTheDetail)
{
    const QStringList saved = ErrorTexts;
    // Only the conversion error gets a headline. It is shown above the detail with a blank line
    // between; the overflow error finds an empty headline and shows its detail alone.
    ErrorTexts = {"Не число.", "", "", "", "", ""};
    try {
        ThrowConversionError("abc");
    } catch (const ZError& error) {
        EXPECT_EQ(ErrorMessageText(error), "Не число.\n\n'abc' is not a valid number");
    }
    try {
        ThrowOverflowError();
    } catch (const ZError& error) {
        EXPECT_EQ(ErrorMessageText(error), "Arithmetic overflow");
    }
    ErrorTexts = saved;
}

// The real dialog, closed by a key or the window's close button as a user would.
TEST_F(MessageBoxes, RealDialogAnswersCancelOnEscapeAndOnClose)
{
    // An empty hook lets RunMessageDialog open the real box.
    SetMessageDialogHook({});
    const MessageRequest request{"Zorvane", "Save?", {"Yes", "No", "Cancel"}, 0, 11};
    // RunMessageDialog blocks until the box closes, so the key press is queued first and runs from
    // the box's own event loop, when it is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(RunMessageDialog(request), 2);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_EQ(RunMessageDialog(request), 2);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowTitle(), "Zorvane");
        // The button is found by its caption, so the test does not depend on the order in which
        // the box lists its buttons.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == "No")
                button->click();
        }
    });
    EXPECT_EQ(RunMessageDialog(request), 1);
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return); });
    EXPECT_EQ(RunMessageDialog(request), 0) << "Enter presses the default Yes";
}

TEST(Scaling, LengthsFollowTheScaleIndex)
{
    EXPECT_EQ(ScaledLength(100, 1.0, 1.0), 100);
    EXPECT_EQ(ScaledLength(100, 1.5, 1.0), 150);
    // The second argument is the new factor and the third the old one: 150 * 1.0 / 1.5 = 100.
    // Halves round to the even neighbour.
    EXPECT_EQ(ScaledLength(150, 1.0, 1.5), 100);
    EXPECT_EQ(ScaledLength(5, 1.5, 1.0), 8); // 7.5 to the even 8
    EXPECT_EQ(ScaledLength(3, 1.5, 1.0), 4); // 4.5 to the even 4
    QWidget widget;
    widget.setGeometry(10, 20, 100, 40);
    SetScaleIndex(5);
    ScaleControl(&widget);
    EXPECT_EQ(widget.geometry(), QRect(15, 30, 150, 60));
    // An index above the range leaves ScaleIndex at 5.
    SetScaleIndex(9);
    EXPECT_EQ(ScaleIndex, 5);
    SetScaleIndex(0);
    EXPECT_DOUBLE_EQ(ScaleFactor, 1.0);
}
