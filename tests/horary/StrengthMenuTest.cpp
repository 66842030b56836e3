// The Chart menu's Planetary Strength item opens the strength settings
// through the link the program entry fills, after closing the windows that
// follow the chart.
#include "mainwindow/PageLinks.h"
#include "mainwindow/UserFolder.h"

#include <QAction>

namespace {

class StrengthMenuTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        PageLinks = {};
        UserFolderTest::TearDown();
    }
    QStringList Calls;
};

TEST_F(StrengthMenuTest, PlanetaryStrengthClosesTheChartWindowsAndOpensTheSettings)
{
    PageLinks.closeMeaning = [this] { Calls << QStringLiteral("close meaning"); };
    PageLinks.closeTableOfAspects = [this] { Calls << QStringLiteral("close aspects"); };
    PageLinks.openPlanetaryStrength = [this] { Calls << QStringLiteral("strength"); };
    auto form = Start();
    QAction* item = form->ChartMenuItems.value(QStringLiteral("MenuPlanetaryStrength"));
    ASSERT_NE(item, nullptr);
    // Shown for a horary chart only; a hidden action also reads as disabled.
    item->setVisible(true);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(Calls, (QStringList{QStringLiteral("close meaning"), QStringLiteral("close aspects"),
                                  QStringLiteral("strength")}));
    Stop(form);
}

TEST_F(StrengthMenuTest, WithoutTheWindowTheItemStaysDisabled)
{
    auto form = Start();
    QAction* item = form->ChartMenuItems.value(QStringLiteral("MenuPlanetaryStrength"));
    ASSERT_NE(item, nullptr);
    item->setVisible(true);
    EXPECT_FALSE(item->isEnabled());
    Stop(form);
}

} // namespace
