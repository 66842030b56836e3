// The road of one chart through the Chart menu: entered in the new-chart
// window, saved, found in the database window and opened in the main window.
#include "mainwindow/ChartMenuCommands.h"

#include "foundation/Language.h"
#include "foundation/Utils.h"
#include "mainwindow/UserFolder.h"
#include "records/MainWindowLinks.h"
#include "records/PlacePicker.h"
#include "records/QtPrinters.h"
#include "records/Unit2NewChart.h"
#include "records/DatabaseListView.h"
#include "records/Unit3Database.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Tests here fill the global ChartLinks, so TearDown empties it before the base fixture cleans up
// and the next test starts unlinked.
class ChartMenuRoadTest : public UserFolderTest {
protected:
    void TearDown() override
    {
        ChartLinks = ChartWindowLinks();
        UserFolderTest::TearDown();
    }
};

// Runs Fill inside the new-chart window's modal loop; the window never stays open.
void WhileOpen(const std::function<void()>& fill)
{
    // Must be called before the window opens: the zero timer waits in the event queue and fires
    // once the modal loop runs. Form2 has to exist by then, hence EnsureChartRecordWindows first.
    // The lambda copies fill because the caller's temporary is gone when the timer fires.
    QTimer::singleShot(0, Form2, [fill] {
        fill();
        // A window that refused its input would keep the modal loop, and so the test, waiting
        // forever. The failure reports the texts of its two labels, then closes it.
        if (Form2->isVisible()) {
            ADD_FAILURE() << "the new-chart window stayed open: " << Form2->Label4->text().toStdString() << " / "
                          << Form2->Label5->text().toStdString();
            Form2->close();
        }
    });
}

void Choose(QComboBox* box, int index)
{
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand to run the slots tied to it.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

// Reference: datetime(1990, 6, 1, 12, 0, tzinfo=ZoneInfo("Europe/Kyiv")) is 08:00 UTC.
TEST_F(ChartMenuRoadTest, NewChartIsSavedFoundAndOpenedWithItsUniversalTime)
{
    auto form = Start();
    ConnectChartWindowsToMainWindow(form.get());
    WriteTextLines(QStringLiteral("Database.dat"), {});

    EnsureChartRecordWindows(form.get());
    WhileOpen([] {
        Form2->Edit1->setText(QStringLiteral("Taras"));
        Form2->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("0A"), QStringLiteral("50N27030E31"));
        // The lists count from 0: year 1990 is at index 1989, June at 5 and the first day at 0.
        Choose(Form2->ComboBox4, 1990 - 1);
        Choose(Form2->ComboBox3, 5);
        Choose(Form2->ComboBox2, 0);
        Form2->Button1->click();
    });
    OpenNewChartWindow(form.get());
    // Local time, mode letter, universal time, name padded to 24 characters, gender letter, then
    // coordinates, country, region and city. Kyiv ran four hours ahead that day, so 12:00 is
    // stored with 08:00.
    const QString record = QStringLiteral("19900601120000L19900601080000Taras                   M50N27030E31ua0AKyiv");
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")), QStringList{record});
    EXPECT_EQ(CurrentChartRecord, record);

    // Replaces the chart, so the checks after the double click can't pass on what saving left
    // behind.
    form->MenuCurrentChartClick(); // something else on the page
    OpenDatabaseWindow(form.get());
    ASSERT_EQ(Form3->ListBox1->count(), 1);
    Form3->ListBox1->setCurrentRow(0);
    emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(0, 0));
    EXPECT_EQ(CurrentChartRecord, record);
    EXPECT_EQ(ArrayToTimestamp(FirstChart.ChartUtcTime), QStringLiteral("19900601080000"));
    Stop(form);
}

TEST_F(ChartMenuRoadTest, ChangeDataOnlyForStoredCharts)
{
    auto form = Start();
    ConnectChartWindowsToMainWindow(form.get());
    WriteTextLines(QStringLiteral("Database.dat"), {});
    {
        RecordedMessages messages;
        OpenChangeDataWindow(form.get()); // the live chart is not in the database
        EXPECT_EQ(messages.texts(), QStringList{MsgChartNotEditable});
    }
    // a stored chart reopens for editing; a new name replaces its line
    const QString stored = QStringLiteral("19900601120000L19900601080000Taras                   M50N27030E31ua0AKyiv");
    WriteTextLines(QStringLiteral("Database.dat"), {QStringLiteral("other"), stored});
    form->ApplyUserDataString(stored);
    EnsureChartRecordWindows(form.get());
    WhileOpen([] {
        EXPECT_FALSE(Form2->CheckBox2->isEnabled());
        Form2->Edit1->setText(QStringLiteral("Taras Shevchenko"));
        Form2->Button1->click();
    });
    OpenChangeDataWindow(form.get());
    // The edited line comes out ahead of "other", which stood first before, and the old line is
    // gone. The 16-letter name gets 8 spaces to keep its field at 24.
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")),
              (QStringList{QStringLiteral("19900601120000L19900601080000Taras Shevchenko        M50N27030E31ua0AKyiv"),
                           QStringLiteral("other")}));
    Stop(form);
}

TEST_F(ChartMenuRoadTest, MenuItemsOpenTheirWindows)
{
    auto form = Start();
    ConnectChartWindowsToMainWindow(form.get());
    WriteTextLines(QStringLiteral("Database.dat"), {});
    QAction database(nullptr), other(nullptr);
    EXPECT_TRUE(ConnectChartRecordMenuItem(form.get(), QStringLiteral("MenuDatabase"), &database));
    // False tells the caller that this item is not one of the record windows' and still needs its
    // own handler.
    EXPECT_FALSE(ConnectChartRecordMenuItem(form.get(), QStringLiteral("MenuChartSettings"), &other));
    database.trigger();
    ASSERT_NE(Form3, nullptr);
    EXPECT_TRUE(Form3->isVisible());
    Stop(form);
}
