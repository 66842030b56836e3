// The Chart menu's Horary Interpretation item opens the considerations
// before judgement through the link the program entry fills.
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"

#include <QAction>

namespace {

class HoraryBeforeMenuTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        PageLinks = {};
        UserFolderTest::TearDown();
    }
};

TEST_F(HoraryBeforeMenuTest, TheItemWaitsForTheWindow)
{
    auto form = Start();
    QAction* item = form->ChartMenuItems.value("MenuHoraryInterpretation");
    // Shown as for a horary chart; an item left disabled stays so.
    item->setVisible(true);
    EXPECT_FALSE(item->isEnabled());
    Stop(form);
}

TEST_F(HoraryBeforeMenuTest, TheItemClosesTheChartWindowsAndOpensTheConsiderations)
{
    QStringList calls;
    PageLinks.closeMeaning = [&calls] { calls << "close meaning"; };
    PageLinks.closeTableOfAspects = [&calls] { calls << "close aspects"; };
    PageLinks.openHoraryInterpretation = [&calls] { calls << "considerations"; };
    auto form = Start();
    QAction* item = form->ChartMenuItems.value("MenuHoraryInterpretation");
    item->setVisible(true);
    ASSERT_TRUE(item->isEnabled());
    calls.clear();
    item->trigger();
    EXPECT_EQ(calls, (QStringList{"close meaning", "close aspects", "considerations"}));
    Stop(form);
}

} // namespace
