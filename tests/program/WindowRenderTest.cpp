// The windows a new user meets first, in each language: the long-term table,
// the sky's month, the table of aspects opened first after the start, a
// horary chart page, and Qt's own colour and file dialogs, which speak the
// interface language too. With ZORVANE_RENDER_DIR set their pictures are
// kept there for a look by eye.
#include "forecasts/ForecastStart.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "forecasts/Unit32AspectIngress.h"
#include "foundation/Language.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/PageLinks.h"
#include "ProgramFixture.h"
#include "program/ProgramWindows.h"
#include "records/MainWindowLinks.h"
#include "records/Unit3Database.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"
#include "support/ModalWindows.h"
#include "tables/Unit10Aspects.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The texts a dialog shows on its buttons and labels.
QStringList ShownTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

bool HasCyrillic(const QStringList& texts)
{
    for (const QString& text : texts)
        for (const QChar c : text)
            if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
                return true;
    return false;
}

class WindowRenderTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Language = QString::fromLatin1(GetParam());
        StartProgram(Language, 0, QRect(0, 0, 1920, 1080));
    }

    // Runs Open, which shows a modal dialog; the dialog is kept as a picture,
    // its texts read, and cancelled.
    QStringList ModalTexts(const QString& name, const std::function<void()>& open)
    {
        QStringList texts;
        WhileClosingModals(open, [&](QWidget* dialog) {
            texts = ShownTexts(dialog);
            KeepPicture(dialog, name + QLatin1Char('-') + Language);
        });
        return texts;
    }

    QString Language;
};

TEST_P(WindowRenderTest, FirstWindowsAndQtDialogsInTheLanguage)
{
    // The table of aspects, first after the start: its picture fills the window.
    PageLinks.openTableOfAspects();
    QCoreApplication::processEvents();
    ASSERT_NE(Form10, nullptr);
    EXPECT_GE(Form10->Image1->width(), Form10->Scroll->viewport()->width());
    KeepPicture(Form10, QStringLiteral("table-of-aspects-first-") + Language);
    // Its boxes speak the language of this start, whatever an earlier start
    // of the program in this process spoke.
    QStringList boxes;
    for (const QCheckBox* box : Form10->findChildren<QCheckBox*>())
        boxes << box->text();
    EXPECT_TRUE(boxes.contains(MainList202.value(1))) << boxes.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(boxes.contains(MainList203.value(1))) << boxes.join(QStringLiteral(" | ")).toStdString();
    Form10->close();

    HandForecast(ForecastPurpose::Longterm);
    ASSERT_NE(Form31, nullptr);
    KeepPicture(Form31, QStringLiteral("longterm-") + Language);
    Form31->close();
    HandForecast(ForecastPurpose::AspectsIngress);
    ASSERT_NE(Form32, nullptr);
    KeepPicture(Form32, QStringLiteral("sky-month-") + Language);
    Form32->close();

    ChartKind = QLatin1Char('0');
    Form->ApplyUserDataString(QString(NatalRecord).replace(53, 1, QLatin1Char('H')));
    ASSERT_EQ(ChartKind, QLatin1Char('H'));
    QCoreApplication::processEvents();
    KeepPicture(Form.get(), QStringLiteral("horary-page-") + Language);

    // Qt's own dialogs, reached as the program reaches them.
    const QStringList colour =
        ModalTexts(QStringLiteral("colour-dialog"), [this] { QColorDialog::getColor(Qt::darkRed, Form.get()); });
    QAction* save = FindMenuItem(Form->findChild<QMenu*>(QStringLiteral("MenuImage")), QStringLiteral("MenuImageSaveChartAsPNG"));
    ASSERT_NE(save, nullptr);
    const QStringList file = ModalTexts(QStringLiteral("save-as-png-dialog"), [save] { save->trigger(); });
    ASSERT_FALSE(colour.isEmpty());
    ASSERT_FALSE(file.isEmpty());
    const bool english = Language == QLatin1String("English");
    EXPECT_EQ(HasCyrillic(colour), !english) << colour.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(HasCyrillic(file), !english) << file.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(colour.contains(QStringLiteral("Cancel")) || colour.contains(QStringLiteral("&Cancel")), english);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WindowRenderTest, ::testing::Values("English", "Russian", "Ukrainian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
