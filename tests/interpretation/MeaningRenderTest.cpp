// The meaning window beside the chart page for a planet, a cusp, an aspect
// and the Moon in every language, saved for a look by eye under
// /tmp/zorvane-renders/. The shipped texts are only read.
#include "MeaningFixture.h"

#include "drawing/RenderSupport.h"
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

TEST_F(MeaningRender, BesideTheChartInEveryLanguage)
{
    ASSERT_FALSE(einstein.AspectList.isEmpty());
    const QString moonSign = QStringLiteral("MS%1").arg(int(einstein.BodyLongitudes[2] / 30) + 1, 2, 10, QChar('0'));
    const struct {
        const char* name;
        QString key;
    } factors[] = {{"planet", "P1"}, {"cusp", "C10"}, {"aspect", "AN" + einstein.AspectList[0]}, {"moon", moonSign}};
    for (const QString language : {"English", "Russian", "Ukrainian"}) {
        UseMeaningLanguage(language);
        ReportFolder = QStringLiteral(ZORVANE_SOURCE_DIR "/data/Languages/") + language + "/Report/";
        const QImage chart = ChartPicture();
        TForm8 window;
        for (const auto& factor : factors) {
            RecordedMessages missingTexts; // the texts still being written are told, not shown
            window.OpenMeaning(factor.key, false);
            EXPECT_FALSE(window.windowTitle().isEmpty()) << factor.name;
            EXPECT_FALSE(window.RichEdit1->toPlainText().isEmpty()) << factor.name;
            const QImage meaning = window.grab().toImage();
            QImage both(chart.width() + meaning.width() + 8, std::max(chart.height(), meaning.height()),
                        QImage::Format_RGB32);
            both.fill(Qt::lightGray);
            QPainter painter(&both);
            painter.drawImage(0, 0, chart);
            painter.drawImage(chart.width() + 8, 0, meaning);
            painter.end();
            KeepRender(both, "meaning-" + language + "-" + factor.name);
            KeepRender(meaning, "meaning-window-" + language + "-" + factor.name);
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
