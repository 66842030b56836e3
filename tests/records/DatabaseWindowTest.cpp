/*
 * Drives the database window, TForm3, against a small Database.dat in a temporary working folder
 * and checks what it lists, opens, rewrites and draws. The fixture writes the records and sets the
 * global language, folder and link values before it builds the window; tests then call
 * LoadDatabase, act on rows or buttons, and read back the list, the file or the recorded
 * callbacks. List rows and file lines number differently, because the list shows one group of
 * chart kinds at a time. Layout tests build further windows of their own, per language and scale.
 */
#include "foundation/SourceTree.h"
#include "records/Unit3Database.h"

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/Utils.h"
#include "records/MainWindowLinks.h"
#include "records/WindowRendering.h"
#include "support/FileBytes.h"
#include "support/MessageHooks.h"

#include <QComboBox>
#include <QDir>
#include "records/DatabaseListView.h"
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "records/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The columns are fixed: 14 digits of local time, the letter L, the same 14 digits again, then the
// name padded to 24. For a name that fits, the kind letter therefore stands at offset 14 + 1 + 14
// + 24 = 53.
QString Record(const QString& local, const QString& name, QChar kind, const QString& place)
{
    return local + QLatin1Char('L') + local + PadRightTo(name, 24) + kind + QStringLiteral("50N27030E31ua12")
           + place;
}

// A working folder with the shipped language files and a small database.
class DatabaseWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        // Database.dat and OpenChart are named without a folder, so they resolve inside the
        // temporary folder only while it is the current one.
        QDir::setCurrent(dir_.path());
        LanguageFolder = (SourceTreeFolder() + QStringLiteral("/data/Languages/English/"));
        ChartKindNames = QStringList{QStringLiteral("Natal"), QStringLiteral("Event"), QStringLiteral("Election"),
                                     QStringLiteral("Horary"), QStringLiteral("Finding")};
        DatePatterns[4] = QStringLiteral("[dd].[mm].[yyyy]");
        // Kinds F, M and O share the list the window starts with, while E belongs to the next one.
        // With the event third in the file, list rows 0, 1 and 2 stand for records_[0],
        // records_[1] and records_[3].
        records_ = {Record(QStringLiteral("19800101120000"), QStringLiteral("Zoe"), QLatin1Char('F'), QStringLiteral("Kyiv")),
                    Record(QStringLiteral("19750505050000"), QStringLiteral("Борис"), QLatin1Char('M'), QStringLiteral("Lviv")),
                    Record(QStringLiteral("20010911084600"), QStringLiteral("Event"), QLatin1Char('E'), QStringLiteral("Odesa")),
                    Record(QStringLiteral("19900315230000"), QStringLiteral("Anna"), QLatin1Char('O'), QStringLiteral("Kharkiv"))};
        WriteTextLines(QStringLiteral("Database.dat"), records_);
        DatabasePickMode = QLatin1Char('0');
        savedLinks_ = ChartLinks;
        // Opening a chart is recorded instead of reaching a main window. The callback holds this
        // fixture, so TearDown must put the saved links back before the fixture is destroyed.
        ChartLinks.openChart = [this](const QString& record) { opened_ << record; };
        window_ = std::make_unique<TForm3>();
    }

    void TearDown() override
    {
        // The window goes first, while its links and working folder are still in place. The
        // current folder is restored before dir_ is destroyed and removes the temporary one.
        window_.reset();
        ChartLinks = savedLinks_;
        QDir::setCurrent(saved_);
    }

    QStringList ListedNames() const
    {
        QStringList names;
        for (int row = 0; row < window_->ListBox1->count(); ++row)
            names << window_->ListBox1->nameAt(row);
        return names;
    }

    QTemporaryDir dir_;
    QString saved_;
    ChartWindowLinks savedLinks_;
    QStringList records_;
    QStringList opened_;
    std::unique_ptr<TForm3> window_;
};

} // namespace

TEST_F(DatabaseWindowTest, ListsNatalChartsAndSortsByAClickedHeader)
{
    window_->LoadDatabase();
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Борис"), QStringLiteral("Anna")}));
    // The title counts the listed records, 3, and not the 4 lines of the file.
    EXPECT_TRUE(window_->windowTitle().endsWith(QStringLiteral(" · 3")));
    window_->Panel3->click(); // date
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Борис"), QStringLiteral("Zoe"), QStringLiteral("Anna")}));
    window_->Panel3->click(); // again: file order
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Борис"), QStringLiteral("Anna")}));
    window_->ComboBox1->setCurrentIndex(1);
    window_->LoadDatabase();
    EXPECT_EQ(ListedNames(), QStringList{QStringLiteral("Event")});
}

TEST_F(DatabaseWindowTest, DoubleClickOpensTheRecordInTheMainWindow)
{
    window_->LoadDatabase();
    window_->ListBox1->setCurrentRow(1);
    QTest::keyClick(window_->ListBox1, Qt::Key_Return);
    EXPECT_EQ(opened_, QStringList{records_[1]});
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(DatabaseWindowTest, PickModesWithoutTheirWindowSaySo)
{
    for (const QChar mode : {QLatin1Char('Y'), QLatin1Char('D'), QLatin1Char('T')}) {
        // A new recorder in each round starts the count at zero, so exactly one message per mode
        // is required. The mode is set again each time because the click returns it to '0'.
        RecordedMessages messages;
        DatabasePickMode = mode;
        window_->LoadDatabase();
        window_->Button1->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("not have yet")));
        EXPECT_EQ(DatabasePickMode, QLatin1Char('0'));
    }
    EXPECT_EQ(opened_, QStringList{records_[0]}); // 'T' opens the chart, then cannot start transits
}

TEST_F(DatabaseWindowTest, MoveToTopAndDeleteRewriteTheFile)
{
    window_->LoadDatabase();
    // setRowSelected works on top of the present selection, so clearing first makes sure that the
    // buttons act on this one row.
    window_->ListBox1->clearSelection();
    window_->ListBox1->setRowSelected(2, true); // Anna
    EXPECT_TRUE(window_->Button3->isEnabled());
    window_->Button3->click();
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")),
              (QStringList{records_[3], records_[0], records_[1], records_[2]}));
    window_->ListBox1->clearSelection();
    // Moving Anna up has also reordered the list to Anna, Zoe, Борис, so row 1 is now Zoe,
    // records_[0]. Deleting her must leave records 3, 1 and 2.
    window_->ListBox1->setRowSelected(1, true);
    {
        // The answer is given as a number: 1 declines the question and must leave all four lines,
        // 0 further down confirms it. The inner block ends this recorder before the next one is
        // installed.
        RecordedMessages answerNo(1);
        window_->Button4->click();
        EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")).size(), 4);
    }
    window_->ListBox1->clearSelection();
    window_->ListBox1->setRowSelected(1, true);
    RecordedMessages answerYes(0);
    window_->Button4->click();
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")), (QStringList{records_[3], records_[1], records_[2]}));
}

TEST_F(DatabaseWindowTest, InNewWindowHandsTheRecordOver)
{
    int started = 0;
    // Counting the call keeps the test from starting a real second program; the record itself
    // travels through the OpenChart file.
    ChartLinks.startNewInstance = [&started] { ++started; };
    window_->LoadDatabase();
    window_->ListBox1->setCurrentRow(2);
    window_->Button2->click();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ReadTextLines(QStringLiteral("OpenChart")), QStringList{records_[3]});
}

TEST_F(DatabaseWindowTest, LooksRightInEveryLanguage)
{
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        TForm3 window;
        window.LoadDatabase();
        window.adjustSize();
        QCoreApplication::processEvents();
        // A title beginning with the separator would mean that the language supplied no text
        // before the count.
        EXPECT_FALSE(window.windowTitle().startsWith(QStringLiteral(" ·"))) << language.toStdString();
        ExpectNothingCutOff(window);
        SaveWindowPicture(window, QStringLiteral("Database-") + language);
        window.hide();
    }
}

TEST_F(DatabaseWindowTest, DeleteAndMoveCompareWholeLines)
{
    const QString longer = records_[0] + QStringLiteral(" Oblast"); // holds the record as a substring
    // The longer line stands first, so a search by substring would stop at it when moving the
    // shorter record, and would remove both lines when deleting.
    WriteTextLines(QStringLiteral("Database.dat"), {longer, records_[0]});
    window_->LoadDatabase();
    window_->ListBox1->clearSelection();
    window_->ListBox1->setRowSelected(1, true);
    window_->Button3->click();
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")), (QStringList{records_[0], longer}));
    window_->ListBox1->clearSelection();
    window_->ListBox1->setRowSelected(0, true);
    RecordedMessages answerYes(0);
    window_->Button4->click();
    EXPECT_EQ(ReadTextLines(QStringLiteral("Database.dat")), QStringList{longer});
}

TEST_F(DatabaseWindowTest, HelpShowsTheDatabaseTopic)
{
    TForm6 help;
    // Form6 is a global pointer to a local window here, so it must be cleared before help goes out
    // of scope.
    Form6 = &help;
    window_->LoadDatabase();
    window_->Button6->click();
    EXPECT_EQ(help.CurrentHelpTopic, QStringLiteral("Database"));
    EXPECT_TRUE(help.CurrentHelpFile.endsWith(QStringLiteral("Help/Database.htm")));
    EXPECT_TRUE(help.isVisible());
    Form6 = nullptr;
}

TEST_F(DatabaseWindowTest, UnreadableLinesAreReportedOnceAndKept)
{
    // The bytes are written directly to mix blank, foreign and cut lines with good ones. Cutting
    // at 50 characters ends the last record inside its name padding, before the kind letter at
    // offset 53.
    WriteBytes(QStringLiteral("Database.dat"), records_[0].toUtf8() + "\r\n\r\nnot a chart\r\n"
                                                   + records_[1].toUtf8() + "\r\n" + records_[3].left(50).toUtf8());
    {
        RecordedMessages messages;
        window_->LoadDatabase();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral(": 3."))) << messages.texts()[0].toStdString();
    }
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Борис")}));
    window_->Panel1->click(); // sorting lists again without a second message
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Борис")}));
}

TEST_F(DatabaseWindowTest, LongNamesFitAtEveryScaleInEveryLanguage)
{
    records_[1] = Record(QStringLiteral("19750505050000"), QStringLiteral("Олександра Костянтинівна Ш"), QLatin1Char('M'),
                         QStringLiteral("Lviv"));
    // symbols from a fallback font still stand within the name column
    records_[2] = Record(QStringLiteral("19600101120000"), QStringLiteral("Stella ☀☀☀☀☀☀☀☀☀☀☀☀☀☀☀☀"), QLatin1Char('F'),
                         QStringLiteral("Tbilisi"));
    WriteTextLines(QStringLiteral("Database.dat"), records_);
    for (const int scale : {0, 5}) {
        for (const QString& language : ShippedLanguages) {
            UseLanguageForWindows(language);
            TForm3 window(nullptr, scale);
            window.LoadDatabase();
            window.adjustSize();
            QCoreApplication::processEvents();
            // Scale 0 gives a plain 10 point font, and scale 5 gives 15 points and bold, since 5
            // is above 3.
            EXPECT_EQ(window.ListBox1->font().bold(), scale > 3);
            EXPECT_EQ(window.font().pointSize(), 10 + scale);
            ExpectNothingCutOff(window);
            SaveWindowPicture(window, QStringLiteral("Database-scale%1-").arg(scale) + language);
            window.hide();
        }
    }
}
