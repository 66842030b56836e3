// The rectification window in the whole program: opened from the Chart menu
// on the chart shown, the event list kept in the chart's event file, the
// rating of candidate times on the birthplace's clock, the table page and
// Save Data. With ZORVANE_RENDER_DIR set the window is kept there as a
// picture per language.
#include "ProgramFixture.h"
#include "foundation/Folders.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/RectificationEvents.h"
#include "records/ZoneinfoReference.h"
#include "rectification/RectificationPage.h"
#include "rectification/Unit18Rectification.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Tests start the program with Start, open the window with OpenOn and then press the controls of
// the global Form18. Results are checked twice, in the widgets and in the event file on disk, so a
// change held only in the window is noticed.
class RectificationWindowTest : public ProgramTest {
protected:
    void Start(const QString& language = QStringLiteral("English"))
    {
        StartProgram(language, 0, QRect(0, 0, 1920, 1080));
    }
    // Form18 stays null in a run that never opened the window, hence the null test. An open window
    // is closed while the program still stands, before the base class takes that down.
    void TearDown() override
    {
        if (Form18 != nullptr && Form18->isVisible())
            Form18->close();
        ProgramTest::TearDown();
    }
    QAction* Item(const char* name) const
    {
        return FindMenuBarItem(Form->menuBar(), QString::fromLatin1(name));
    }
    // Shows Record and chooses Chart > Rectification as a user does.
    void OpenOn(const QString& record)
    {
        ChartKind = QLatin1Char('0');
        Form->ApplyUserDataString(record);
        QAction* item = Item("MenuRectification");
        // An ASSERT returns from the function it stands in, so these helpers must return void, and
        // a failure here ends OpenOn but not the test that called it.
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
        ASSERT_NE(Form18, nullptr);
        ASSERT_TRUE(Form18->isVisible());
    }
    // Gives the texts in the list's present order, so it has to be called again after each sort.
    QStringList Rows(QListWidget* list) const
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }
    // The name is derived from the record, so a corrected record has another event file; the Save
    // Data test relies on this.
    QString EventFile(const QString& record) const { return RectificationFileName(record); }
    // Month runs from 1 to 12 and becomes an index from 0 to 11. The year is found by its text
    // because the first year offered depends on the chart; a year not offered gives index -1 and
    // leaves the box without a choice.
    void AddEvent(int kind, int month, const QString& year)
    {
        Form18->Button1->click();
        ASSERT_TRUE(Form18->Panel1->isVisible());
        Form18->ComboBox1->setCurrentIndex(kind);
        Form18->ComboBox2->setCurrentIndex(month - 1);
        Form18->ComboBox3->setCurrentIndex(Form18->ComboBox3->findText(year));
        Form18->Button7->click();
    }
};

} // namespace

TEST_F(RectificationWindowTest, ANewChartGetsAnEmptyListAndEventsAreAddedEditedAndDeleted)
{
    Start();
    OpenOn(PartnerRecord);
    const QString file = EventFile(PartnerRecord);
    // Opening the window is enough to create the file, before any event is entered.
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(Form18->ListBox1->count(), 0);
    EXPECT_TRUE(Form18->Button1->isEnabled());
    EXPECT_FALSE(Form18->Button2->isEnabled());
    EXPECT_FALSE(Form18->Button3->isEnabled());
    // Button4 stays disabled while there is no event to rate by, and is enabled again below once
    // the list has rows.
    EXPECT_FALSE(Form18->Button4->isEnabled());
    // The years offered start one year before the chart's.
    EXPECT_EQ(Form18->ComboBox3->itemText(0), QStringLiteral("1994"));
    EXPECT_EQ(Form18->ComboBox3->currentText(), QStringLiteral("1995"));

    AddEvent(7, 3, QStringLiteral("2001"));
    AddEvent(0, 6, QStringLiteral("2010"));
    AddEvent(13, 12, QStringLiteral("2015"));
    // A line is two digits of kind, two of month and four of year: kind 7, March 2001 gives
    // 07032001. The file is read while the window is still open, so each entry must be written as
    // it is confirmed.
    EXPECT_EQ(ReadTextLines(file), QStringList({"07032001", "00062010", "13122015"}));
    ASSERT_EQ(Form18->ListBox1->count(), 3);
    EXPECT_TRUE(Form18->ListBox1->item(0)->text().startsWith(QStringLiteral("March 2001")));
    EXPECT_TRUE(Form18->ListBox1->item(0)->text().endsWith(QStringLiteral("   Imprisonment or stay in hospital")));
    EXPECT_TRUE(Form18->Button4->isEnabled());

    // Editing keeps the place; the year is chosen by its text.
    Form18->ListBox1->setCurrentRow(1);
    Form18->Button2->click();
    ASSERT_TRUE(Form18->Panel1->isVisible());
    EXPECT_EQ(Form18->ComboBox3->currentText(), QStringLiteral("2010"));
    // The list is locked while the editor is open, so the row under edit cannot be changed for
    // another.
    EXPECT_FALSE(Form18->ListBox1->isEnabled());
    // Index 8 is September, so 00062010 becomes 00092010 in the same place.
    Form18->ComboBox2->setCurrentIndex(8);
    Form18->Button7->click();
    EXPECT_EQ(ReadTextLines(file), QStringList({"07032001", "00092010", "13122015"}));

    // Escape in the editor writes nothing.
    Form18->Button1->click();
    Form18->ComboBox1->setCurrentIndex(4);
    // The key is sent to the box that has been changed, not to the panel, so Escape must work from
    // inside a field. A stored entry would show as a fourth line.
    QTest::keyClick(Form18->ComboBox1, Qt::Key_Escape);
    EXPECT_FALSE(Form18->Panel1->isVisible());
    EXPECT_EQ(ReadTextLines(file).size(), 3);

    // Deleting two selected rows removes exactly those, after a question.
    Form18->ListBox1->clearSelection();
    Form18->ListBox1->item(0)->setSelected(true);
    Form18->ListBox1->item(2)->setSelected(true);
    {
        RecordedMessages messages(ButtonYes);
        Form18->Button3->click();
        // Two selected rows are asked about once, with the wording for several rows.
        EXPECT_EQ(messages.texts(), QStringList{AskDeleteSelectedMany});
    }
    // Rows 0 and 2 go and the middle one stays. Removing row 0 first would move the old row 2 to
    // place 1, so the deletion must allow for the shift.
    EXPECT_EQ(ReadTextLines(file), QStringList({"00092010"}));

    // Nothing selected: Edit Entry says so and changes nothing.
    Form18->ListBox1->clearSelection();
    // Qt keeps the current row apart from the selection, so clearing the selection alone would
    // leave a current row behind.
    Form18->ListBox1->setCurrentRow(-1);
    {
        RecordedMessages messages;
        // One event is left, so the button is still enabled and the click reaches its handler; a
        // click on a disabled button does nothing.
        Form18->Button2->click();
        EXPECT_EQ(messages.texts(), QStringList{MainText225});
    }
    EXPECT_FALSE(Form18->Panel1->isVisible());
}

TEST_F(RectificationWindowTest, FiftyOneEventsAtMostAndBadLinesAreReportedNotShown)
{
    Start();
    QStringList lines;
    // Each line is valid: kinds 0 to 22, months 1 to 12, years 1996 to 2015. For i = 49 the event
    // is kind 3, February 2005.
    for (int i = 0; i < 50; ++i)
        lines << RectificationEventLine({i % 23, i % 12 + 1, 1996 + i % 20});
    QDir().mkpath(QStringLiteral("Rectification"));
    // The first bad line has the right eight digits but kind 99, beyond the last kind 22; the
    // second is no event at all.
    WriteTextLines(EventFile(PartnerRecord), lines + QStringList{"99011999", "hello"});
    {
        RecordedMessages messages;
        OpenOn(PartnerRecord);
        // Both bad lines are reported in a single message that gives their number.
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral(": 2."))) << messages.texts()[0].toStdString();
    }
    EXPECT_EQ(Form18->ListBox1->count(), 50);
    EXPECT_TRUE(Form18->Button1->isEnabled());
    AddEvent(1, 1, QStringLiteral("2000"));
    EXPECT_EQ(Form18->ListBox1->count(), 51);
    // The fifty valid lines leave room for one more; the fifty-first event disables the Add
    // button.
    EXPECT_FALSE(Form18->Button1->isEnabled());
    // The next write leaves only events in the file.
    EXPECT_EQ(ReadRectificationEvents(EventFile(PartnerRecord)).DroppedLines, 0);
    // The file began with 52 lines; the two bad ones are gone and the new event is added, 50 + 1 =
    // 51.
    EXPECT_EQ(ReadTextLines(EventFile(PartnerRecord)).size(), 51);
}

TEST_F(RectificationWindowTest, ContinueRatesCandidatesOnTheBirthplacesClockAndSaveDataCorrectsTheChart)
{
    Start();
    QDir().mkpath(QStringLiteral("Rectification"));
    WriteTextLines(EventFile(PartnerRecord), {"00062018", "04032020", "09111999"});
    OpenOn(PartnerRecord);
    Form18->ComboBox4->setCurrentIndex(0); // 10 minutes
    Form18->Button4->click();
    ASSERT_TRUE(Form18->Panel5->isVisible());
    EXPECT_FALSE(Form18->ListBox1->isEnabled());
    EXPECT_FALSE(Form18->ComboBox4->isEnabled());
    // Ten minutes either way in steps of 10 seconds are 1200 / 10 = 120 steps, with both ends 121
    // rows.
    ASSERT_EQ(Form18->ListBox2->count(), 121);

    // Sorted by time, the rows run from -10:00 to +10:00 with the local
    // times of Kyiv, where the person was born.
    Form18->Panel8->click();
    const QStringList rows = Rows(Form18->ListBox2);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("-10:00    "))) << rows.first().toStdString();
    EXPECT_TRUE(rows.last().startsWith(QStringLiteral("+10:00    "))) << rows.last().toStdString();
    // The expected local time comes from the zone data, apart from the window's own reckoning:
    // 04:30:00 universal time is 06:30:00 in Kyiv in January.
    const QString kyiv = ZoneinfoLocalTimes(QStringLiteral("Europe/Kyiv"), {"19950115043000"}).value(0);
    EXPECT_EQ(kyiv, QStringLiteral("19950115063000"));
    // Row 60 is the middle one, 60 steps of 10 seconds after -10:00, and so the unchanged birth
    // time.
    EXPECT_TRUE(rows[60].startsWith(QStringLiteral("+00:00    15 Jan 1995, 06:30:00"))) << rows[60].toStdString();
    // A second click on the same heading turns the order round.
    Form18->Panel8->click();
    EXPECT_TRUE(Rows(Form18->ListBox2).first().startsWith(QStringLiteral("+10:00")));
    Form18->Panel9->click();
    const QStringList best = Rows(Form18->ListBox2);
    // The rating is the text after the last space of a row. Equal ratings are allowed, so only a
    // rise from first to last fails.
    EXPECT_GE(best.first().section(QLatin1Char(' '), -1).toInt(), best.last().section(QLatin1Char(' '), -1).toInt());

    // The table page: under Rectification/, its options in the list's order.
    QString opened;
    // The hook catches the target in place of the shell. It holds a reference to the local
    // variable opened, so it is replaced below before that variable goes out of scope.
    SetShellOpenHook([&opened](const QString& target) { opened = target; });
    Form18->Button5->click();
    EXPECT_EQ(QFileInfo(opened).absoluteFilePath(), QFileInfo(RectificationTableFileName()).absoluteFilePath());
    const QString page = QString::fromUtf8(ReadFileBytes(RectificationTableFileName()));
    EXPECT_FALSE(page.contains(QStringLiteral("@ptions")));
    EXPECT_TRUE(page.contains(QStringLiteral("<select name=\"600\" id=\"rating\"")));
    // An option's value is the first six characters of its row, the shift itself, such as -01:20.
    EXPECT_TRUE(page.contains(QStringLiteral("value=\"") + best.first().left(6) + QLatin1Char('"')));
    EXPECT_TRUE(page.contains(QStringLiteral("Partner")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("Samples/Rectification.htm")));
    SetShellOpenHook([](const QString&) {});

    // Save Data on -01:20: the corrected chart replaces the old one on top
    // and takes its events; the window reopens on it.
    Form18->Panel8->click();
    // indexOf takes a pattern only if it matches the whole entry, hence the trailing .* after the
    // shift.
    const int row = Rows(Form18->ListBox2).indexOf(QRegularExpression(QStringLiteral("^-01:20 .*")));
    ASSERT_GE(row, 0);
    Form18->ListBox2->setCurrentRow(row);
    {
        RecordedMessages messages(ButtonYes);
        Form18->Button10->click();
        EXPECT_EQ(messages.texts().size(), 2); // the question, then the message
    }
    const QStringList database = LoadChartDatabase();
    ASSERT_FALSE(database.isEmpty());
    const QString corrected = database.first();
    // The record opens with the local time, an L and the universal time, 14 + 1 + 14 = 29
    // characters. Taking 1 minute 20 seconds off 06:30:00 and 04:30:00 gives 06:28:40 and
    // 04:28:40.
    EXPECT_EQ(corrected.left(29), QStringLiteral("19950115062840L19950115042840"));
    EXPECT_FALSE(database.contains(PartnerRecord));
    EXPECT_EQ(CurrentChartRecord, corrected);
    // The events move to the file named after the corrected record, so none is left under the old
    // name.
    EXPECT_FALSE(QFile::exists(EventFile(PartnerRecord)));
    EXPECT_EQ(ReadTextLines(EventFile(corrected)), QStringList({"00062018", "04032020", "09111999"}));
    EXPECT_TRUE(Form18->isVisible());
    EXPECT_FALSE(Form18->Panel5->isVisible());
    EXPECT_EQ(Form18->ListBox1->count(), 3);
}

class RectificationWindowLanguageTest : public RectificationWindowTest,
                                         public ::testing::WithParamInterface<const char*> {};

TEST_P(RectificationWindowLanguageTest, RendersTheListTheEditorAndTheRating)
{
    const QString language = QString::fromLatin1(GetParam());
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    Start(language);
    QDir().mkpath(QStringLiteral("Rectification"));
    WriteTextLines(EventFile(PartnerRecord), {"00062018", "04032020", "09111999", "19052021"});
    OpenOn(PartnerRecord);
    EXPECT_EQ(Form18->ListBox1->count(), 4);
    EXPECT_EQ(Form18->ComboBox1->count(), 23);
    for (int i = 0; i < Form18->ComboBox1->count(); ++i)
        EXPECT_FALSE(Form18->ComboBox1->itemText(i).isEmpty()) << i;
    EXPECT_FALSE(Form18->windowTitle().isEmpty());
    // Does nothing without a folder, so the checks around it run the same either way. In English
    // the first picture is rectification-English-list.png.
    const auto save = [&](const QString& name) {
        if (!folder.isEmpty())
            Form18->grab().save(QDir(folder).filePath(QStringLiteral("rectification-%1-%2.png").arg(language, name)));
    };
    save(QStringLiteral("list"));
    Form18->Button1->click();
    save(QStringLiteral("editor"));
    Form18->Button8->click();
    Form18->Button4->click();
    // The range box is left at its starting choice here, which gives 361 rows and not the 121 of
    // its first item.
    EXPECT_EQ(Form18->ListBox2->count(), 361);
    save(QStringLiteral("rating"));
    Form18->Button5->click();
    if (!folder.isEmpty()) {
        QDir(folder).mkpath(QStringLiteral("Rectification"));
        const QString target = QDir(folder).filePath(QStringLiteral("Rectification/Table-%1.htm").arg(language));
        // QFile::copy refuses to overwrite, so a page kept from an earlier run has to be removed
        // first.
        QFile::remove(target);
        QFile::copy(RectificationTableFileName(), target);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, RectificationWindowLanguageTest,
                         ::testing::Values("English", "Russian", "Ukrainian"));
