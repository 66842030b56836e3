// Both settings windows in every language and at the smallest and largest
// scale: every text fits, and with ZORVANE_RENDER_DIR set their pictures are
// saved to be looked at.
#include "SettingsWindowFixture.h"
#include "foundation/utils/Scaling.h"
#include "records/WindowRendering.h"
#include "settings/OrbGrid.h"
#include "settings/SettingsKindList.h"
#include "settings/Unit13OrbSettings.h"
#include "settings/Unit14ChartSettings.h"

#include <QApplication>
#include <QFrame>
#include <QScrollArea>

namespace {

// Opens the orb and chart settings windows for each shipped language at scale indexes 0 and 5,
// checks that nothing is cut off, and saves pictures under names such as OrbSettings-English-0.
// The orb window is pictured three times: plain, with a cell editor open and with the line style
// panel open. Scale and language are global state, so both are set before a window is built, and
// the scale is put back after the test.
class SettingsRenderTest : public SettingsWindowTest {
protected:
    void TearDown() override
    {
        SetScaleIndex(0);
        SettingsWindowTest::TearDown();
    }
};

TEST_F(SettingsRenderTest, BothWindowsShowEveryTextInEachLanguageAndScale)
{
    for (const QString& language : ShippedLanguages) {
        for (const int scale : {0, 5}) {
            SCOPED_TRACE(language.toStdString() + " scale " + std::to_string(scale));
            SetScaleIndex(scale);
            UseSourceLanguage(language);
            const QString suffix = QStringLiteral("-%1-%2").arg(language).arg(scale);

            TForm13 orbs;
            orbs.Kinds->LoadKind('N');
            orbs.show();
            // Layout and paint events that show() leaves pending are delivered here, before texts
            // are measured and the picture is taken.
            QApplication::processEvents();
            EXPECT_FALSE(orbs.windowTitle().endsWith(QStringLiteral("•  ")));
            ExpectNothingCutOff(orbs);
            SaveWindowPicture(*orbs.findChild<QScrollArea*>()->widget(), QStringLiteral("OrbSettings") + suffix);
            orbs.StringGrid1->SelectCell(3, 4);
            orbs.StringGrid1DblClick();
            QApplication::processEvents();
            SaveWindowPicture(*orbs.findChild<QScrollArea*>()->widget(), QStringLiteral("OrbEditor") + suffix);
            // The first editor is closed before the next cell is opened, so the LineStyle picture
            // shows the panel without it.
            orbs.CloseOrbEditors();
            orbs.StringGrid1->SelectCell(SeparatingStyleRow, 6);
            orbs.StringGrid1DblClick();
            QApplication::processEvents();
            EXPECT_TRUE(orbs.Panel2->isVisible());
            ExpectNothingCutOff(*orbs.Panel2);
            SaveWindowPicture(*orbs.findChild<QScrollArea*>()->widget(), QStringLiteral("LineStyle") + suffix);
            orbs.close();

            TForm14 chart(ReadKindNames());
            chart.Kinds->LoadKind('H');
            chart.show();
            QApplication::processEvents();
            ExpectNothingCutOff(chart);
            SaveWindowPicture(chart, QStringLiteral("ChartSettings") + suffix);
            chart.close();
        }
    }
}

} // namespace
