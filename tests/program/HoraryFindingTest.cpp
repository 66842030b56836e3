// A finding chart's question, as the user goes through it: the summary
// opens beside the question window, and a change of the question closes it,
// while a text of another kind in the text window stays.
#include "foundation/Unit25Text.h"
#include "horary/Unit22HoraryBefore.h"
#include "horary/Unit23HoraryQuestion.h"
#include "ProgramFixture.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class HoraryFindingTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        StartProgram(QStringLiteral("English"), 0, QRect(0, 32, 1920, 1048));
        Form->ApplyUserDataString(QString(NatalRecord).replace(53, 1, QLatin1Char('D')));
        ASSERT_EQ(ChartKind, QLatin1Char('D'));
    }

    // Goes through the considerations to the question window and hands it to Ask.
    void AskTheQuestion(const std::function<void(TForm23*)>& ask)
    {
        QAction* item = Form->ChartMenuItems.value(QStringLiteral("MenuHoraryInterpretation"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        bool asked = false;
        WhileClosingModals(
            [&] {
                item->trigger();
                EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }));
            },
            [&](QWidget* modal) {
                if (auto* considerations = qobject_cast<TForm22*>(modal)) {
                    considerations->Button1Click();
                } else if (auto* question = qobject_cast<TForm23*>(modal)) {
                    ask(question);
                    asked = true;
                }
            });
    }
};

TEST_F(HoraryFindingTest, ASummaryOfAnOlderQuestionNeverStaysInSight)
{
    AskTheQuestion([](TForm23* question) {
        // The user has moved the question to the right of the screen.
        question->move(1200, 100);
        question->Button1->click();
        ASSERT_NE(Form25, nullptr);
        EXPECT_TRUE(Form25->isVisible());
        EXPECT_TRUE(Form25->TextViewerFile.isEmpty());
        // Beside the question, not over it.
        EXPECT_LE(Form25->frameGeometry().right(), question->frameGeometry().left());
        // Another significator for the thing lost: the summary was of the first.
        question->ComboBox2->setCurrentIndex((question->ComboBox2->currentIndex() + 1) % question->ComboBox2->count());
        EXPECT_FALSE(Form25->isVisible());

        // Written again, then another topic.
        question->Button1->click();
        EXPECT_TRUE(Form25->isVisible());
        question->ListBox1->setCurrentRow(question->ListBox1->currentRow() == 0 ? 1 : 0);
        EXPECT_FALSE(Form25->isVisible());

        // A text of another kind stays whatever the question does.
        Form25->ShowText(QStringLiteral("<p>another text</p>"), QStringLiteral("Another text"));
        Form25->show();
        question->ListBox1->setCurrentRow(2);
        EXPECT_TRUE(Form25->isVisible());
        Form25->close();
    });
}

} // namespace
