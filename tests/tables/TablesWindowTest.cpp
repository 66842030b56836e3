// The tables window as a user meets it: the five tables of the Tables menu in
// each language (drawn for a look under the temporary folder
// "zorvane-tables"), every button and menu item once, the editing of the
// Arabic-part formulas, and what stays on a failure.
#include "TableCharts.h"
#include "foundation/Folders.h"
#include "foundation/utils/Messages.h"
#include "mainwindow/PageLinks.h"
#include "program/ProgramWindows.h"
#include "support/MessageHooks.h"
#include "tables/Unit33Tables.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextCursor>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class TablesWindowTest : public UserFolderTest {
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        InstallFailingMessageHook();
        SetShellOpenHook([this](const QString& target) { Opened << target; });
    }
    void TearDown() override
    {
        InstallFailingShellHook();
        UserFolderTest::TearDown();
    }
    std::unique_ptr<TForm1> StartWith(const QString& language)
    {
        UseLanguage(language);
        auto form = Start();
        ConnectWindowsToMainWindow(form.get());
        form->ApplyUserDataString(WomanRecord);
        return form;
    }
    void Finish(std::unique_ptr<TForm1>& form)
    {
        DisconnectProgramWindows();
        Stop(form);
    }
    // The Tables menu item of the main window, chosen as a user would.
    static void Choose(TForm1* form, const char* name)
    {
        QAction* item = form->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        if (auto* menu = qobject_cast<QMenu*>(item->parent()))
            emit menu->aboutToShow();
        ASSERT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
    static void Touch(const QString& path, const QStringList& lines, int secondsLater)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        file.close();
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater), QFileDevice::FileModificationTime));
    }

    QStringList Opened;
};

const char* const TableItems[] = {"MenuTablesArabicParts", "MenuTablesAsteroids", "MenuTablesFixedStars",
                                  "MenuTablesLongitudeMidpoints", "MenuTablesDeclinationMidpoints"};

} // namespace

TEST_F(TablesWindowTest, EveryTableInEachLanguage)
{
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Russian"), QStringLiteral("Ukrainian")}) {
        auto form = StartWith(language);
        const int sizes[] = {50, 6, 144, 171, 66};
        for (int kind = 0; kind < 5; ++kind) {
            Choose(form.get(), TableItems[kind]);
            ASSERT_NE(Form33, nullptr);
            EXPECT_TRUE(Form33->isVisible());
            EXPECT_EQ(static_cast<int>(Form33->Table().Kind), kind);
            EXPECT_EQ(Form33->Table().Rows.size(), sizes[kind]) << language.toStdString() << " " << kind;
            EXPECT_FALSE(Form33->Label1->text().isEmpty());
            EXPECT_EQ(Form33->Label4->isVisibleTo(Form33), kind == 0);
            // As opened, the upper pane shows a good part of the table, the lower a few rows.
            const int lineHeight = QFontMetrics(Form33->RichEdit1->font()).lineSpacing();
            EXPECT_GE(Form33->RichEdit1->viewport()->height(), 16 * lineHeight) << language.toStdString() << " " << kind;
            EXPECT_GE(Form33->RichEdit2->viewport()->height(), 6 * lineHeight) << language.toStdString() << " " << kind;
            // The degree of the first row in the filter, so the lower pane shows rows too.
            const double first = *Form33->Table().Values.at(0);
            Form33->SpinEdit1->setValue(2);
            if (kind == 4) {
                Form33->ComboBox1->setCurrentIndex(first >= 0 ? 0 : 1);
                Form33->ComboBox2->setCurrentIndex(13 + static_cast<int>(std::fabs(first)));
            } else {
                Form33->ComboBox2->setCurrentIndex(13 + static_cast<int>(std::fmod(first + 720.0, 360.0)));
            }
            EXPECT_TRUE(Form33->RichEdit2->toPlainText().startsWith(Form33->Table().Rows[0])) << kind;
            Form33->resize(1100, 760);
            KeepTableRender(Form33->grab().toImage(), QStringLiteral("text-table-%1-%2").arg(kind).arg(language));
        }
        form->resize(1300, 900);
        KeepTableRender(form->grab().toImage(), QStringLiteral("chart-page-stars-%1").arg(language));
        Finish(form);
    }
}

TEST_F(TablesWindowTest, EveryButtonAndMenuItemOnce)
{
    auto form = StartWith(QStringLiteral("English"));
    Choose(form.get(), "MenuTablesLongitudeMidpoints");
    TForm33* w = Form33;
    ASSERT_NE(w, nullptr);
    const QStringList rows = w->Table().Rows;

    // The filter: nothing with the empty item; the Sun's conjunctions within 9.
    w->SpinEdit1->setValue(9);
    EXPECT_TRUE(w->RichEdit2->toPlainText().isEmpty());
    w->ComboBox2->setCurrentIndex(1);
    const QStringList lower = w->RichEdit2->toPlainText().split(QLatin1Char('\n'));
    EXPECT_FALSE(lower.isEmpty());
    for (const QString& row : lower)
        EXPECT_TRUE(rows.contains(row));
    w->ComboBox1->setCurrentIndex(4);

    // Select all, then copy: heading, dashes and the whole table.
    {
        RecordedMessages messages;
        w->MenuSelect1->trigger();
        EXPECT_EQ(w->RichEdit1->textCursor().selectedText().size(), w->RichEdit1->toPlainText().size());
        w->MenuCopy1->trigger();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        EXPECT_EQ(copied.value(0), w->Label1->text());
        EXPECT_EQ(copied.value(1), QString(w->Label1->text().size() + 1, QLatin1Char('-')));
        EXPECT_EQ(copied.mid(2), rows);
        // A part of the pane copies just the selection.
        QTextCursor cursor = w->RichEdit1->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        w->RichEdit1->setTextCursor(cursor);
        w->MenuCopy1->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), rows[0].left(5));
        w->ComboBox1->setCurrentIndex(0);
        w->UpdateTablesMenu();
        EXPECT_TRUE(w->MenuCopy2->isEnabled());
        w->MenuSelect2->trigger();
        w->MenuCopy2->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text().split(QLatin1Char('\n')).mid(2),
                  w->RichEdit2->toPlainText().split(QLatin1Char('\n')));
        EXPECT_EQ(messages.texts(), (QStringList{MsgTableCopied, MsgSelectionCopied, MsgTableCopied}));
    }

    // Save: a file of the table in the chosen folder, opened; its name made safe.
    QTemporaryDir out;
    w->ChooseFolder = [&](const QString&, const QString&) { return out.path(); };
    w->MenuSave1->trigger();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened[0].startsWith(out.path()));
    EXPECT_TRUE(Opened[0].endsWith(QStringLiteral(" .rtf")));
    EXPECT_FALSE(QFileInfo(Opened[0]).fileName().contains(QLatin1Char(':')));
    QFile saved(Opened[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
    w->MenuSave2->trigger();
    EXPECT_EQ(Opened.size(), 2);
    // A failed save is told, opens nothing and leaves the rows as they were.
    {
        RecordedMessages messages;
        w->ChooseFolder = [&](const QString&, const QString&) { return out.filePath(QStringLiteral("no/such/folder")); };
        w->MenuSave1->trigger();
        EXPECT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(Opened.size(), 2);
        EXPECT_EQ(w->Table().Rows, rows);
        EXPECT_EQ(w->RichEdit1->toPlainText(), rows.join(QLatin1Char('\n')));
    }
    // Cancelling the folder dialog does nothing.
    w->ChooseFolder = [](const QString&, const QString&) { return QString(); };
    w->MenuSave1->trigger();
    EXPECT_EQ(Opened.size(), 2);

    // Help, then the close items and the close button.
    // (The help window itself is made later, after the start; until then the
    // topic's page opens.)
    w->Button1->click();
    ASSERT_EQ(Opened.size(), 3);
    EXPECT_TRUE(Opened[2].endsWith(QStringLiteral("Help/Tables.htm"))) << Opened[2].toStdString();
    w->MenuClose1->trigger();
    EXPECT_FALSE(w->isVisible());
    Choose(form.get(), "MenuTablesLongitudeMidpoints");
    w->MenuClose2->trigger();
    EXPECT_FALSE(w->isVisible());
    Choose(form.get(), "MenuTablesLongitudeMidpoints");
    w->Button2->click();
    EXPECT_FALSE(w->isVisible());
    Finish(form);
}

TEST_F(TablesWindowTest, EditingTheFormulas)
{
    auto form = StartWith(QStringLiteral("English"));
    Choose(form.get(), "MenuTablesArabicParts");
    TForm33* w = Form33;
    ASSERT_NE(w, nullptr);
    const QStringList shipped = w->Table().Rows;
    w->UpdateTablesMenu();
    EXPECT_TRUE(w->MenuEditFormulas->isVisible());
    EXPECT_FALSE(w->MenuReturnOriginal->isVisible());

    // The link makes the user's copy and opens it; untouched, nothing changes.
    w->Label4Click();
    const QString copy = ReportFolder + QStringLiteral("Custom/ArabicParts.txt");
    ASSERT_EQ(Opened, QStringList{copy});
    ASSERT_TRUE(QFileInfo::exists(copy));
    w->Timer1Timer();
    EXPECT_EQ(w->Table().Rows, shipped);

    // The user saves two parts: the next tick shows them.
    Touch(copy, {QStringLiteral("$-------"), QStringLiteral("Mine @ C01+030"), QStringLiteral("Odd @ C01+CHI"),
                 QStringLiteral("#-------")}, 10);
    w->Timer1Timer();
    ASSERT_EQ(w->Table().Rows.size(), 2);
    EXPECT_TRUE(w->Table().Rows[0].startsWith(QStringLiteral("Mine ")));
    EXPECT_FALSE(w->Table().Values[1].has_value());
    w->UpdateTablesMenu();
    EXPECT_FALSE(w->MenuEditFormulas->isVisible());
    EXPECT_TRUE(w->MenuDisplayOriginal->isVisible() && w->MenuDisplayOriginal->isEnabled());

    // The original: shipped rows; a save meanwhile does not rebuild.
    w->MenuDisplayOriginal->trigger();
    EXPECT_TRUE(w->ShowsShipped());
    EXPECT_EQ(w->Table().Rows, shipped);
    Touch(copy, {QStringLiteral("$-------"), QStringLiteral("Mine @ C01+030"), QStringLiteral("#-------")}, 20);
    w->Timer1Timer();
    EXPECT_EQ(w->Table().Rows, shipped);
    w->UpdateTablesMenu();
    EXPECT_TRUE(w->MenuDisplayModified->isEnabled());
    // Back to the modified formulas.
    w->MenuDisplayModified->trigger();
    EXPECT_FALSE(w->ShowsShipped());
    EXPECT_EQ(w->Table().Rows.size(), 1);
    // Continue editing opens the same copy, unchanged.
    w->MenuContinueEditing->trigger();
    EXPECT_EQ(Opened.size(), 2);
    EXPECT_EQ(Opened.last(), copy);
    EXPECT_EQ(w->Table().Rows.size(), 1);
    // With the copy edited the link shows the menu instead of a new copy.
    w->Label4Click();
    EXPECT_EQ(Opened.size(), 2);
    w->PopupMenu1->close();
    // Return to the original: asked first; No keeps the copy, Yes deletes it.
    {
        RecordedMessages no(1); // the second button, No
        w->MenuReturnOriginal->trigger();
        EXPECT_TRUE(QFileInfo::exists(copy));
    }
    {
        RecordedMessages yes(0); // the first button, Yes
        w->MenuReturnOriginal->trigger();
        EXPECT_EQ(yes.texts().size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(w->Table().Rows, shipped);
    Finish(form);
}

TEST_F(TablesWindowTest, FailuresKeepTheTableAndAreTold)
{
    auto form = StartWith(QStringLiteral("English"));
    Choose(form.get(), "MenuTablesFixedStars");
    TForm33* w = Form33;
    ASSERT_NE(w, nullptr);
    const QStringList stars = w->Table().Rows;
    const QString caption = w->windowTitle();

    // A bad element line: told with its line, and the star table stays whole.
    QFile asteroids(QStringLiteral("Samples/Asteroids.dat"));
    ASSERT_TRUE(asteroids.open(QIODevice::WriteOnly | QIODevice::Truncate));
    asteroids.write("Ceres,1,145.8,73.3,80.3,10.6,0.079,2.766,60600\r\nBad,9,10,20,30,5,1.2,2.5,60600\r\n");
    asteroids.close();
    {
        RecordedMessages messages;
        Choose(form.get(), "MenuTablesAsteroids");
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("line 2"))) << messages.texts()[0].toStdString();
    }
    EXPECT_EQ(w->Table().Kind, TextTableKind::FixedStars);
    EXPECT_EQ(w->Table().Rows, stars);
    EXPECT_EQ(w->windowTitle(), caption);
    EXPECT_EQ(w->RichEdit1->toPlainText(), stars.join(QLatin1Char('\n')));

    // The user's copy of the formulas cannot be made: told, no editor opens.
    Choose(form.get(), "MenuTablesArabicParts");
    QFile blocker(ReportFolder + QStringLiteral("Custom"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    {
        RecordedMessages messages;
        w->MenuEditFormulas->trigger();
        EXPECT_EQ(messages.texts().size(), 1);
    }
    EXPECT_TRUE(Opened.isEmpty());
    Finish(form);
}

TEST_F(TablesWindowTest, TableOfTheLiveChartOutlivesTheNextComputation)
{
    auto form = StartWith(QStringLiteral("English"));
    form->MenuCurrentChartClick();
    Choose(form.get(), "MenuTablesDeclinationMidpoints");
    ASSERT_NE(Form33, nullptr);
    const QStringList rows = Form33->Table().Rows;
    // The chart shown is computed again (as the live clock does every second):
    // the table, built from its own copy of the chart, stays as it was.
    form->MenuCurrentChartClick();
    form->ApplyUserDataString(ManRecord);
    EXPECT_TRUE(Form33->isVisible());
    EXPECT_EQ(Form33->Table().Rows, rows);
    EXPECT_EQ(Form33->ComboBox1->count(), 2);
    Finish(form);
}
