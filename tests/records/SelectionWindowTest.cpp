/*
 * Works the selection window as a user would, by clicks and typed keys, then checks the names left
 * in the database list and the criteria kept on the database window. The fixture writes four
 * records to a temporary working folder, but the unfiltered list shows three, without the one of
 * kind E. The selection window is a child of the database window, so both live and die together.
 * The working directory, the settings folder and the window language are global, so they are set
 * before any window is built.
 */
#include "foundation/SourceTree.h"
#include "records/Unit7Selection.h"

#include "calculation/Planets.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "records/DatabaseListView.h"
#include "records/Unit3Database.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds one line of fixed columns: the moment takes 14 characters, L one and the moment again 14,
// so the name starts at offset 29. Padded to 24 it puts the kind at 53 and the place at 54. Both
// moments are the same text.
QString Record(const QString& moment, const QString& name, QChar kind)
{
    return moment + QLatin1Char('L') + moment + PadRightTo(name, 24) + kind + QStringLiteral("50N27030E31ua12Kyiv");
}

// A working folder with a small database, the factory settings read in
// place, and the database window with its selection window.
class SelectionWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        savedSettings_ = SettingsFolder;
        QDir::setCurrent(dir_.path());
        SettingsFolder = (SourceTreeDataFolder() + QStringLiteral("/Settings/"));
        SetEphemerisPath();
        UseLanguageForWindows(QStringLiteral("English"));
        // The Sun in Capricorn, Taurus, Pisces and Capricorn.
        records_ = {Record(QStringLiteral("19800101120000"), QStringLiteral("Zoe"), QLatin1Char('F')),
                    Record(QStringLiteral("19750505050000"), QStringLiteral("Boris"), QLatin1Char('M')),
                    Record(QStringLiteral("19900315230000"), QStringLiteral("Anna"), QLatin1Char('F')),
                    Record(QStringLiteral("20010101084600"), QStringLiteral("Event"), QLatin1Char('E'))};
        // The relative name lands in the temporary folder only because the current directory was
        // changed above, and the file has to be there before LoadDatabase.
        WriteTextLines(QStringLiteral("Database.dat"), records_);
        DatabasePickMode = QLatin1Char('0');
        database_ = std::make_unique<TForm3>();
        database_->LoadDatabase();
        database_->Button5->click();
        window_ = database_->findChild<TForm7*>();
    }

    void TearDown() override
    {
        // The windows go first, while their folders are still in place; window_ is a child of this
        // one and must not be used afterwards. The current directory is put back before dir_
        // removes its folder.
        database_.reset();
        SettingsFolder = savedSettings_;
        QDir::setCurrent(saved_);
    }

    QStringList ListedNames() const
    {
        QStringList names;
        for (int row = 0; row < database_->ListBox1->count(); ++row)
            names << database_->ListBox1->nameAt(row);
        return names;
    }

    // The background of the list, which the tests compare to see that a selection is marked and
    // that the mark goes away again.
    QColor ListColour() const { return database_->ListBox1->palette().color(QPalette::Base); }

    QTemporaryDir dir_;
    QString saved_;
    QString savedSettings_;
    QStringList records_;
    std::unique_ptr<TForm3> database_;
    TForm7* window_ = nullptr;
};

} // namespace

TEST_F(SelectionWindowTest, FindsNarrowsAddsAndRestores)
{
    ASSERT_NE(window_, nullptr);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->Button1->isEnabled()); // nothing checked: no search
    EXPECT_FALSE(window_->Button4->isEnabled());
    const QColor plain = ListColour();

    window_->CheckBox1->click();
    window_->ComboBox1->setCurrentIndex(1); // women
    window_->Button1->click();
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Anna")}));
    EXPECT_NE(ListColour(), plain);
    EXPECT_FALSE(database_->ComboBox1->isEnabled());

    // Women born from 1985 on, found among the women.
    window_->CheckBox1->click();
    window_->CheckBox2->click();
    window_->Edit1->setText(QStringLiteral("1985"));
    window_->Button2->click();
    // The sex box is unchecked by now, so F is left from the first search: Button2 searches within
    // the current selection and adds its criterion to the stored ones. Zoe, born in 1980, drops
    // out.
    EXPECT_EQ(database_->Criteria.SexCriterion, QStringLiteral("F"));
    // Only the first year was typed; the empty upper one becomes 9999.
    EXPECT_EQ(database_->Criteria.YearCriterion, QStringLiteral("19859999"));
    EXPECT_EQ(ListedNames(), QStringList{QStringLiteral("Anna")});

    // Men added to that selection.
    window_->CheckBox2->click();
    window_->CheckBox1->click();
    window_->ComboBox1->setCurrentIndex(0);
    window_->Button3->click();
    // Boris stands before Anna in the database but after her here, because added records follow
    // those already selected. Button4 below brings back the database order.
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Boris")}));

    window_->Button4->click();
    EXPECT_TRUE(database_->Criteria.IsEmpty());
    EXPECT_EQ(ListedNames(), (QStringList{QStringLiteral("Zoe"), QStringLiteral("Boris"), QStringLiteral("Anna")}));
    EXPECT_EQ(ListColour(), plain);
}

TEST_F(SelectionWindowTest, FindsTheSunInASign)
{
    window_->CheckBox3->click();
    window_->PositionKind->button(0)->click(); // in a sign
    window_->ComboBox2->setCurrentIndex(0);    // the Sun
    window_->ComboBox3->setCurrentIndex(9);    // Capricorn
    window_->Button1->click();
    // List index 0 gives P01 for the Sun and index 9 gives 010 for the tenth sign; the places used
    // only by aspects stay zero.
    EXPECT_EQ(database_->Criteria.PositionCriterion, QStringLiteral("P01S0100000000"));
    // The event of 1 January 2001 has the Sun in Capricorn too, but a search does not bring in
    // records that the kind filter hides.
    EXPECT_EQ(ListedNames(), QStringList{QStringLiteral("Zoe")});
    // Closing the selection lists the whole database again.
    window_->close();
    EXPECT_TRUE(database_->Criteria.IsEmpty());
    EXPECT_EQ(ListedNames().size(), 3);
    EXPECT_FALSE(window_->CheckBox3->isChecked());
}

TEST_F(SelectionWindowTest, ReceptionsAreOfferedOnlyBetweenPlanets)
{
    window_->CheckBox3->click();
    window_->PositionKind->button(3)->click(); // in an aspect
    // Reads the item data and not the row or the label, since rows shift as relations are left out
    // and labels depend on the language.
    const auto offered = [this] {
        QList<int> items;
        for (int i = 0; i < window_->ComboBox5->count(); ++i)
            items << window_->ComboBox5->itemData(i).toInt();
        return items;
    };
    EXPECT_TRUE(offered().contains(FirstReceptionItem));
    EXPECT_TRUE(window_->ComboBox6->isEnabled());
    window_->ComboBox5->setCurrentIndex(window_->ComboBox5->findData(FirstReceptionItem));
    // Qt emits activated only for a choice made by the user, so after setCurrentIndex the test has
    // to send it itself.
    window_->ComboBox5->activated(window_->ComboBox5->currentIndex());
    EXPECT_FALSE(window_->ComboBox6->isEnabled()); // a reception has no orb

    window_->FirstKind->button(1)->click(); // a house cusp
    EXPECT_FALSE(offered().contains(FirstReceptionItem));
    EXPECT_TRUE(offered().contains(IdentityItem));
    window_->FirstKind->button(0)->click();
    window_->ComboBox2->setCurrentIndex(16); // the north node
    window_->ComboBox2->activated(16);
    // Only this one reception is checked for the node; the test says nothing about the others.
    EXPECT_FALSE(offered().contains(FirstReceptionItem + 3));

    // The Sun square the Moon within 1°00' asks for relation 5 and orb item 3.
    window_->ComboBox2->setCurrentIndex(0);
    window_->ComboBox2->activated(0);
    window_->ComboBox4->setCurrentIndex(1);
    window_->ComboBox4->activated(1);
    window_->ComboBox5->setCurrentIndex(window_->ComboBox5->findData(5));
    window_->ComboBox5->activated(window_->ComboBox5->currentIndex());
    window_->ComboBox6->setCurrentIndex(3);
    // Called directly, so the criterion is built without a click on a search button.
    window_->SelectData();
    // Sun and Moon, indexes 0 and 1, become P01 and P02, followed by 05 for the relation and 03
    // for the orb item.
    EXPECT_EQ(database_->Criteria.PositionCriterion, QStringLiteral("P01A000P020503"));
}

TEST_F(SelectionWindowTest, YearsAreDigitsOnly)
{
    window_->CheckBox2->click();
    RecordedMessages messages;
    QTest::keyClicks(window_->Edit1, QStringLiteral("19-"));
    ASSERT_EQ(messages.texts().size(), 1);
    // The minus sign empties the whole field, including the 19 typed before it, and gives one
    // message.
    EXPECT_TRUE(window_->Edit1->text().isEmpty());
    QTest::keyClicks(window_->Edit2, QStringLiteral("1990"));
    EXPECT_EQ(window_->Edit2->text(), QStringLiteral("1990"));
    EXPECT_EQ(messages.texts().size(), 1);
}

TEST_F(SelectionWindowTest, AnEventFilterSwitchesTheSexCriterionOff)
{
    window_->CheckBox1->click();
    database_->ComboBox1->setCurrentIndex(1);
    // Choosing the event filter both unchecks and locks the box. Going back unlocks it, but
    // whether the check returns is not tested.
    EXPECT_FALSE(window_->CheckBox1->isChecked());
    EXPECT_FALSE(window_->CheckBox1->isEnabled());
    database_->ComboBox1->setCurrentIndex(0);
    EXPECT_TRUE(window_->CheckBox1->isEnabled());
}

TEST_F(SelectionWindowTest, HelpShowsTheSelectionTopic)
{
    TForm6 help;
    Form6 = &help;
    RecordedMessages messages; // the topic's page may not be written yet
    window_->Button5->click();
    EXPECT_EQ(help.CurrentHelpTopic, QStringLiteral("Selection"));
    // The help window is a local variable, so the global pointer must be cleared before it goes
    // out of scope.
    Form6 = nullptr;
}

TEST_F(SelectionWindowTest, LooksRightInEveryLanguage)
{
    for (const QString& language : ShippedLanguages) {
        UseLanguageForWindows(language);
        // Each language gets new windows, built after the switch.
        TForm3 database;
        database.LoadDatabase();
        database.Button5->click();
        TForm7* window = database.findChild<TForm7*>();
        ASSERT_NE(window, nullptr);
        window->CheckBox1->click();
        window->CheckBox2->click();
        window->CheckBox3->click();
        window->CheckBox4->click();
        window->PositionKind->button(3)->click();
        window->adjustSize();
        // Lets pending layout and paint events run, so that the check below measures the final
        // sizes.
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->windowTitle().isEmpty()) << language.toStdString();
        EXPECT_EQ(window->ComboBox7->count(), 16);
        ExpectNothingCutOff(*window);
        SaveWindowPicture(*window, QStringLiteral("Selection-") + language);
    }
    UseLanguageForWindows(QStringLiteral("English"));
}
