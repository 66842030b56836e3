// The meaning window beside the chart page for a planet, a cusp, an aspect
// and the Moon in every language, saved for a look by eye under
// /tmp/zorvane-renders/. The shipped texts are only read.
#include "MeaningFixture.h"

#include "drawing/RenderSupport.h"
#include "foundation/SourceTree.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/ChartPage.h"
#include "records/QtPrinters.h"
#include "support/MessageHooks.h"

#include <QMenu>
#include <QPainter>
#include <QTextEdit>

namespace {

class MeaningRender : public MeaningOnMainCharts {
protected:
    QImage ChartPicture() const
    {
        ChartPageInput input;
        input.Style = FactoryStyle();
        input.Chart = &einstein;
        input.Second = &curie;
        input.Aspects = &einstein.AspectList;
        const ChartPage page = BuildChartPage(input);
        return ComposeChartPage(page, input);
    }
};

// A dozen factors of a real natal chart: every text they ask for is shipped
// in every language, so none of them is reported missing.
TEST_F(MeaningRender, BesideTheChartInEveryLanguage)
{
    ASSERT_GE(einstein.AspectList.size(), 2);
    ASSERT_FALSE(einstein.MoonPhaseCode.isEmpty());
    const QString moonSign = QStringLiteral("MS%1").arg(int(einstein.BodyLongitudes[2] / 30) + 1, 2, 10, QChar('0'));
    // The Moon panel upper-cases the phase of a natal chart.
    const QString moonPhase = QStringLiteral("MP") + einstein.MoonPhaseCode.left(1).toUpper() + einstein.MoonPhaseCode.mid(1);
    const std::vector<std::pair<QString, QString>> factors = {
        {"planet", "P1"},       {"moon", "P2"},         {"mercury", "P3"},      {"saturn", "P7"},
        {"node", "P11"},        {"lilith", "P19"},      {"ascendant", "C1"},    {"cusp", "C10"},
        {"cusp7", "C7"},        {"aspect", "AN" + einstein.AspectList[0]},
        {"aspect2", "AN" + einstein.AspectList[1]},     {"moonsign", moonSign}, {"moonphase", moonPhase},
    };
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseMeaningLanguage(language);
        ReportFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/")) + language + "/Report/";
        const QImage chart = ChartPicture();
        TForm8 window;
        for (const auto& [name, key] : factors) {
            const std::string where = language.toStdString() + ' ' + key.toStdString();
            RecordedMessages missingTexts;
            window.OpenMeaning(key, false);
            EXPECT_EQ(missingTexts.texts(), QStringList()) << where;
            EXPECT_FALSE(window.windowTitle().isEmpty()) << where;
            EXPECT_FALSE(window.RichEdit1->toPlainText().isEmpty()) << where;
            const QImage meaning = window.grab().toImage();
            QImage both(chart.width() + meaning.width() + 8, std::max(chart.height(), meaning.height()),
                        QImage::Format_RGB32);
            both.fill(Qt::lightGray);
            QPainter painter(&both);
            painter.drawImage(0, 0, chart);
            painter.drawImage(chart.width() + 8, 0, meaning);
            painter.end();
            KeepRender(both, "meaning-" + language + "-" + name);
            KeepRender(meaning, "meaning-window-" + language + "-" + name);
        }
        {
            RecordedMessages missingTexts;
            window.OpenMeaning("P1", false);
        }
        window.PopupMenu1->popup(window.pos());
        KeepRender(window.PopupMenu1->grab().toImage(), "meaning-menu-" + language);
        window.PopupMenu1->close();
    }
}

} // namespace
