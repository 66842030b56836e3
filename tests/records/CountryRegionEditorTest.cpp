// The country and region panels and the lists of changes of the time
// settings window as a user meets them in edit mode: every button once, the
// files they leave, the messages they show, and the F2 rename of the
// location window reaching the same rename.
#include "foundation/Language.h"
#include "foundation/utils/TextFiles.h"
#include "platform/InputDialog.h"
#include "platform/WebTimeZone.h"
#include "records/CurrentLocation.h"
#include "records/ChartRecord.h"
#include "records/CountriesRegionsCities.h"
#include "records/PlaceFolder.h"
#include "records/PlacePicker.h"
#include "records/SectionTexts.h"
#include "records/TimeSettingsSection.h"
#include "records/TimeRegionTree.h"
#include "records/Unit2NewChart.h"
#include "records/Unit5TimeSettings.h"
#include "records/Unit9CurrentLoc.h"
#include "records/WindowRendering.h"
#include "support/MessageHooks.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty one. The
// check of a region created with an empty city file depends on that difference.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Each test gets a temporary folder with two countries, three regions and two charts, and a time
// settings window already in edit mode. The new-chart window is replaced by callbacks: chosen_ is
// the place it would report, while shown_ and placesChanged_ record what it would be told.
class CountryRegionEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QDir::currentPath();
        // The data paths in these tests are relative, so the temporary folder has to be current
        // before the first file is written.
        QDir::setCurrent(dir_.path());
        UseLanguageForWindows(QStringLiteral("English"));
        Texts = LoadSectionTexts(QStringLiteral("TimeSettings"), TimeSettingsTextCount);
        QDir().mkpath(QStringLiteral("TRData/.Custom"));
        WriteTextLines(QStringLiteral("TRData/countries.dat"),
                       {QStringLiteral("frFrance"), QStringLiteral("gbUnited Kingdom")});
        WritePlace(QStringLiteral("gb"), QStringLiteral("01England@GB-London"), QStringLiteral("51N31000W08London"));
        // gb needs a second region, so its region list is written again with both and Scotland
        // gets its own city file.
        WriteTextLines(QStringLiteral("TRData/gb/regions.dat"),
                       {QStringLiteral("01England@GB-London"), QStringLiteral("02Scotland@GB-London")});
        WriteTextLines(QStringLiteral("TRData/gb/02.dat"), {QStringLiteral("55N57000W11Edinburgh")});
        WritePlace(QStringLiteral("fr"), QStringLiteral("01France@FR-Paris"), QStringLiteral("48N51002E21Paris"));
        CopyShippedTimeRegions({"GB-London", "FR-Paris"});
        // No region names this time region, which puts it in the list of unused ones.
        WriteTextLines(QStringLiteral("TRData/timeregions/XX-Spare.tr"), {QStringLiteral("00010101000000+00:00:00")});
        // One chart lies in fr 01 and one in gb 02. The questions before a deletion count them,
        // which is where the "1" in the expected texts comes from.
        WriteTextLines(QStringLiteral("Database.dat"),
                       {MakeChartRecord("20000101120000", 'L', "20000101110000", "Anne", 'F', "48N51002E21fr01Paris"),
                        MakeChartRecord("20000101120000", 'L', "20000101120000", "Cora", 'F', "55N57000W11gb02Edinburgh")});
        SetShellOpenHook([this](const QString& target) { opened_ << target; });
        OpenWindow();
        // Entering edit mode asks for consent, answered here with Yes. The files written above are
        // the state that TRData/.Backup keeps and the change lists compare with, so anything a
        // test writes later counts as a change.
        RecordedMessages messages(ButtonYes);
        window_->Button17Click();
        ASSERT_TRUE(TimeRegionEditMode());
    }
    void TearDown() override
    {
        // The window goes first, while the members its callbacks use still exist. The shell hook
        // also captures this fixture, so it has to be replaced before the fixture is destroyed.
        window_.reset();
        SetInputDialogHook({});
        InstallCancellingInputHook();
        InstallFailingShellHook();
        // The old folder becomes current again before dir_ is destroyed, since Windows does not
        // remove a folder that is still current.
        QDir::setCurrent(saved_);
    }
    void OpenWindow()
    {
        window_ = std::make_unique<TForm5>();
        Form5 = window_.get();
        // A fixed time keeps the results independent of the day the test runs.
        window_->Now = [] { return QStringLiteral("20261213210000"); };
        // Read anew at each call, so a test can change chosen_ while the window is open.
        window_->ChosenRegion = [this] { return chosen_; };
        window_->ShowPlace = [this](const QString& country, const QString& region) {
            // A country shown without a region is recorded with nothing after the slash, as in
            // "zz/".
            shown_ << country + '/' + region;
        };
        window_->PlacesChanged = [this] { ++placesChanged_; };
        window_->OpenFor(QStringLiteral("GB-London"));
    }
    QString Text(int line) const { return SectionText(Texts, line); }
    static QStringList Lines(const QString& path) { return ReadTextLines(path); }
    // setCurrentIndex does not emit activated(), the signal of a user's own choice, so the tests
    // call the box's change method themselves where its effect is needed. A failed ASSERT leaves
    // only this helper, and the test goes on.
    void Choose(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    // Rows come back exactly as shown, trailing blanks included. In the lists of edited and
    // missing time regions two blanks at the end mark an entry without a pristine copy, such as
    // "GB-New  ".
    QStringList Entries() const
    {
        QStringList entries;
        for (int i = 0; i < window_->ListBox2->count(); ++i)
            entries << window_->ListBox2->item(i)->text();
        return entries;
    }
    // Replaces the whole selection. The match is exact, so the trailing blanks of an entry must be
    // given as well.
    void Select(const QStringList& entries)
    {
        window_->ListBox2->clearSelection();
        for (const QString& entry : entries) {
            const auto found = window_->ListBox2->findItems(entry, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << entry.toStdString();
            found.first()->setSelected(true);
            window_->ListBox2->setCurrentItem(found.first());
        }
    }
    // Most tests do not show the window, so isVisible() would be false for its panels. isVisibleTo
    // tells whether the panel would appear if the window did.
    bool Shown(const QWidget* panel) const { return panel->isVisibleTo(window_.get()); }

    // Declared first and so destroyed last, after the window that works in it.
    QTemporaryDir dir_;
    QString saved_;
    QStringList Texts;
    QStringList opened_;
    QStringList shown_;
    int placesChanged_ = 0;
    ChosenPlace chosen_;
    std::unique_ptr<TForm5> window_;
};

} // namespace

TEST_F(CountryRegionEditorTest, TheCountryPanelsAddRenameAndDeleteCountries)
{
    window_->MenuAddCountry->trigger();
    ASSERT_TRUE(Shown(window_->Panel8));
    // The box for choosing a time region is locked while a panel is open, and closing the panel
    // has to unlock it.
    EXPECT_FALSE(window_->ComboBox1->isEnabled());
    window_->Button2->click();
    EXPECT_TRUE(opened_.last().endsWith("CountryEditor.htm"));
    window_->Button9->click();
    EXPECT_FALSE(Shown(window_->Panel8));
    EXPECT_TRUE(window_->ComboBox1->isEnabled());

    window_->MenuAddCountry->trigger();
    {
        RecordedMessages messages;
        // A code in use is refused with a message that names its country. The code box is emptied
        // and the panel stays open, so the second try goes on from there.
        window_->Edit3->setText("gb");
        window_->Edit4->setText("Zeeland");
        window_->Button8->click();
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_EQ(messages.texts()[0],
                  QString(Text(60)).replace("[$$]", "\r\n\r\nGB \u2013 United Kingdom\r\n\r\n"));
        EXPECT_TRUE(window_->Edit3->text().isEmpty());
        EXPECT_TRUE(Shown(window_->Panel8));
        window_->Edit3->setText("zz");
        window_->Edit4->setText(" Zeeland ");
        window_->Button8->click();
        EXPECT_EQ(messages.texts().last(), Text(64));
    }
    // The name was trimmed, the list is kept in name order, and the new country has a folder at
    // once though it has no region yet.
    EXPECT_EQ(Lines("TRData/countries.dat"), (QStringList{"frFrance", "gbUnited Kingdom", "zzZeeland"}));
    EXPECT_TRUE(QFileInfo("TRData/zz").isDir());
    EXPECT_FALSE(Shown(window_->Panel8));
    EXPECT_EQ(shown_.last(), "zz/");

    window_->MenuRenameCountry->trigger();
    ASSERT_TRUE(Shown(window_->Panel9));
    Choose(window_->ComboBox4, "Zeeland");
    // Fills the two edit boxes from the chosen country; the code is shown in capitals.
    window_->ComboBox4Change();
    EXPECT_EQ(window_->Edit5->text(), "ZZ");
    EXPECT_EQ(window_->Edit6->text(), "Zeeland");
    // The same name again closes the panel without a change.
    window_->Button10->click();
    EXPECT_FALSE(Shown(window_->Panel9));
    window_->MenuRenameCountry->trigger();
    Choose(window_->ComboBox4, "Zeeland");
    window_->ComboBox4Change();
    {
        RecordedMessages messages;
        // A name that differs from the old one only in letter case is refused with the text for a
        // name already taken. The panel stays open, so the second name can be entered straight
        // away.
        window_->Edit6->setText("ZEELAND");
        window_->Button10->click();
        window_->Edit6->setText("Seeland");
        window_->Button10->click();
        EXPECT_EQ(messages.texts(), (QStringList{Text(63), QString(Text(68)).replace("[$$]", "Seeland")}));
    }
    // The new name moves the line: Seeland sorts before United Kingdom. In edit mode the rename
    // goes both to the tree's list and to the user's own names.
    EXPECT_EQ(Lines("TRData/countries.dat"), (QStringList{"frFrance", "zzSeeland", "gbUnited Kingdom"}));
    EXPECT_EQ(Lines("TRData/.Custom/Countries.dat"), QStringList{"zzSeeland"});
    window_->MenuRenameCountry->trigger();
    window_->Button11->click();
    EXPECT_FALSE(Shown(window_->Panel9));

    window_->MenuDeleteCountry->trigger();
    ASSERT_TRUE(Shown(window_->Panel6));
    window_->Button5->click();
    EXPECT_FALSE(Shown(window_->Panel6));
    window_->MenuDeleteCountry->trigger();
    Choose(window_->ComboBox2, "France");
    // A city of the user's own in the country about to be deleted, to show that it outlives the
    // shipped folder.
    QDir().mkpath("TRData/.Custom/fr");
    WriteTextLines("TRData/.Custom/fr/01.dat", {"45N45000E04Lyon"});
    {
        RecordedMessages no(ButtonNo);
        window_->Button4->click();
        ASSERT_EQ(no.texts().size(), 1);
        // The question says how many saved charts lose their region.
        EXPECT_EQ(no.texts()[0], Text(71) + "\r\n\r\n" + QString(Text(111)).replace("[$$]", "1"));
    }
    EXPECT_TRUE(QFileInfo("TRData/fr").isDir());
    {
        RecordedMessages yes(ButtonYes);
        // The panel and its choice are still there after the No, so the same button can be pressed
        // again.
        window_->Button4->click();
        EXPECT_EQ(yes.texts().last(), Text(73));
    }
    EXPECT_FALSE(QFileInfo::exists("TRData/fr"));
    EXPECT_EQ(Lines("TRData/countries.dat"), (QStringList{"zzSeeland", "gbUnited Kingdom"}));
    EXPECT_EQ(Lines("TRData/.Custom/fr/01.dat"), QStringList{"45N45000E04Lyon"});
    // At least one notice for each of the three changes: adding, renaming and deleting.
    EXPECT_GE(placesChanged_, 3);
}

TEST_F(CountryRegionEditorTest, TheRegionPanelAddsEditsAndDeletesRegions)
{
    // Without a region chosen in the new-chart window, editing and deleting
    // one are not offered.
    window_->Button1Click();
    EXPECT_FALSE(window_->MenuEditRegion->isEnabled());
    EXPECT_FALSE(window_->MenuDeleteRegion->isEnabled());
    // Button1Click leaves the menu open, and the test triggers the actions directly.
    window_->PopupMenu1->hide();

    window_->MenuAddRegion->trigger();
    ASSERT_TRUE(Shown(window_->Panel10));
    EXPECT_EQ(window_->Label12->text(), Text(74));
    // The panel starts with the country and time region the window was opened for, GB-London.
    EXPECT_EQ(window_->ComboBox5->currentText(), "United Kingdom");
    EXPECT_EQ(window_->ComboBox6->currentText(), "GB-London");
    window_->Button2->click();
    EXPECT_TRUE(opened_.last().endsWith("CountryEditor.htm"));
    window_->Button13->click();
    EXPECT_FALSE(Shown(window_->Panel10));

    window_->MenuAddRegion->trigger();
    Choose(window_->ComboBox7, "United Kingdom");
    window_->ComboBox7Change();
    // Two regions and, in first place, a prompt. The region chosen here gives its cities to the
    // new one.
    EXPECT_EQ(window_->ComboBox8->count(), 3);
    Choose(window_->ComboBox8, "Scotland");
    {
        RecordedMessages messages;
        // The first name is taken, whatever its letter case. The second contains '@', which
        // separates name and time region in the file and would split the line in the wrong place.
        // The third is trimmed and accepted.
        window_->Edit7->setText("scotland");
        window_->Button12->click();
        window_->Edit7->setText("Kent@Home");
        window_->Button12->click();
        window_->Edit7->setText(" Kent ");
        window_->Button12->click();
        EXPECT_EQ(messages.texts(),
                  (QStringList{Text(79), Text(78), QString(Text(80)).replace("[$$]", "United Kingdom")}));
    }
    // The new region gets code 03, the next after 01 and 02, but its line is placed by name,
    // between England and Scotland.
    EXPECT_EQ(Lines("TRData/gb/regions.dat"),
              (QStringList{"01England@GB-London", "03Kent@GB-London", "02Scotland@GB-London"}));
    // Copied from Scotland, the region chosen as the source of cities.
    EXPECT_EQ(Lines("TRData/gb/03.dat"), QStringList{"55N57000W11Edinburgh"});
    EXPECT_EQ(shown_.last(), "gb/03");

    chosen_ = {"gb", "United Kingdom", "02", "Scotland"};
    window_->Button1Click();
    EXPECT_TRUE(window_->MenuEditRegion->isEnabled());
    window_->PopupMenu1->hide();
    window_->MenuEditRegion->trigger();
    ASSERT_TRUE(Shown(window_->Panel10));
    EXPECT_EQ(window_->Label12->text(), Text(75));
    EXPECT_EQ(window_->Edit7->text(), "Scotland");
    // Only the name and the time region of an existing region can be edited; its country and the
    // source of its cities are locked.
    EXPECT_FALSE(window_->ComboBox5->isEnabled());
    EXPECT_FALSE(window_->ComboBox8->isEnabled());
    window_->Edit7->setText("Alba");
    Choose(window_->ComboBox6, "FR-Paris");
    {
        RecordedMessages messages;
        window_->Button12->click();
        EXPECT_EQ(messages.texts(), QStringList{Text(81)});
    }
    // The line moves to the front with its new name but keeps code 02. The city file and the saved
    // charts refer to the code, so they stay with the region.
    EXPECT_EQ(Lines("TRData/gb/regions.dat"),
              (QStringList{"02Alba@FR-Paris", "01England@GB-London", "03Kent@GB-London"}));
    EXPECT_EQ(Lines("TRData/gb/02.dat"), QStringList{"55N57000W11Edinburgh"});

    // The callback has to report the new name, since the question below takes the region's name
    // from it.
    chosen_ = {"gb", "United Kingdom", "02", "Alba"};
    QDir().mkpath("TRData/.Custom/gb");
    WriteTextLines("TRData/.Custom/gb/02.dat", {"56N28000W03Perth"});
    {
        RecordedMessages messages(ButtonYes);
        window_->MenuDeleteRegion->trigger();
        // First the question, with the one chart counted, then the report that the region is gone.
        ASSERT_EQ(messages.texts().size(), 2);
        EXPECT_EQ(messages.texts()[0], QString(Text(82)).replace("[$$]", "Alba").replace("[@@]", "United Kingdom") +
                                           "\r\n\r\n" + QString(Text(111)).replace("[$$]", "1"));
        EXPECT_EQ(messages.texts()[1], QString(Text(84)).replace("[$$]", "Alba"));
    }
    EXPECT_EQ(Lines("TRData/gb/regions.dat"), (QStringList{"01England@GB-London", "03Kent@GB-London"}));
    EXPECT_FALSE(QFileInfo::exists("TRData/gb/02.dat"));
    // The user's cities stay, and their code is not given to the next region.
    EXPECT_TRUE(QFileInfo::exists("TRData/.Custom/gb/02.dat"));
    // 01 and 03 are in the list and 02 is still held by the user's city file, so the first free
    // code is 04.
    EXPECT_EQ(FreeRegionCode("gb"), "04");
}

TEST_F(CountryRegionEditorTest, TheTimeRegionListsCreateRestoreAndDelete)
{
    // The files are changed behind the window's back to give one case of each kind: GB-London
    // edited, GB-New added, GB-Lost named by a region but without a file, and FR-Paris used but
    // deleted.
    WriteTextLines("TRData/timeregions/GB-London.tr", {"00010101000000+00:00:00", "19960101000000+01:00:00"});
    const QByteArray edited = Bytes("TRData/timeregions/GB-London.tr");
    WriteTextLines("TRData/timeregions/GB-New.tr", {"00010101000000+02:00:00"});
    WriteTextLines("TRData/gb/regions.dat", {"01England@GB-London", "02Scotland@GB-Lost"});
    ASSERT_TRUE(QFile::remove("TRData/timeregions/FR-Paris.tr"));

    window_->MenuEdited->trigger();
    ASSERT_TRUE(Shown(window_->Panel14));
    EXPECT_EQ(window_->Label16->text(), Text(22));
    EXPECT_EQ(Entries(), (QStringList{"GB-London", "GB-New  "}));
    // Nothing is selected yet, so there is nothing to create.
    EXPECT_FALSE(window_->Button14->isEnabled());
    EXPECT_TRUE(window_->Button15->isVisibleTo(window_.get()));
    window_->Button2->click();
    EXPECT_TRUE(opened_.last().endsWith("ChangeLists.htm"));
    // Create over an edited time region asks first.
    Select({"GB-London"});
    {
        RecordedMessages no(ButtonNo);
        window_->Button14->click();
        EXPECT_EQ(no.texts(), QStringList{Text(112)});
    }
    EXPECT_EQ(Bytes("TRData/timeregions/GB-London.tr"), edited);
    Select({"GB-London"});
    {
        RecordedMessages yes(ButtonYes);
        window_->Button14->click();
        EXPECT_EQ(yes.texts().last(), QString(Text(50)).replace("[$$]", "GB-London"));
    }
    // A created time region has a single line with offset zero, so the later change in the edited
    // file is gone.
    EXPECT_EQ(Lines("TRData/timeregions/GB-London.tr"), QStringList{"00010101000000+00:00:00"});
    // Restore takes the pristine bytes; the added time region has none.
    Select({"GB-London", "GB-New  "});
    // One entry that can be restored is enough to enable the button. The message then names
    // GB-London alone, and GB-New stays in the list.
    EXPECT_TRUE(window_->Button15->isEnabled());
    {
        RecordedMessages messages;
        window_->Button15->click();
        EXPECT_EQ(messages.texts(), QStringList{QString(Text(54)).replace("[$$]", "GB-London")});
    }
    EXPECT_EQ(Bytes("TRData/timeregions/GB-London.tr"), Bytes("TRData/.Backup/timeregions/GB-London.tr"));
    EXPECT_EQ(Entries(), QStringList{"GB-New  "});

    window_->MenuMissing->trigger();
    // Both are named by a region and have no file. FR-Paris has a pristine copy and can be
    // restored; GB-Lost has none and can only be created.
    EXPECT_EQ(Entries(), (QStringList{"FR-Paris", "GB-Lost  "}));
    Select({"GB-Lost  "});
    EXPECT_TRUE(window_->Button14->isEnabled());
    EXPECT_FALSE(window_->Button15->isEnabled());
    {
        RecordedMessages messages;
        window_->Button14->click();
        // No question this time, because no existing file would be written over.
        EXPECT_EQ(messages.texts(), QStringList{QString(Text(50)).replace("[$$]", "GB-Lost")});
    }
    EXPECT_EQ(Lines("TRData/timeregions/GB-Lost.tr"), QStringList{"00010101000000+00:00:00"});
    EXPECT_EQ(Entries(), QStringList{"FR-Paris"});

    window_->MenuDeleted->trigger();
    // This list holds what the backup has and the tree lacks. GB-Lost was not in the backup, so it
    // does not appear.
    EXPECT_EQ(Entries(), QStringList{"FR-Paris"});
    Select({"FR-Paris"});
    {
        RecordedMessages messages;
        window_->Button15->click();
        EXPECT_EQ(messages.texts(), QStringList{QString(Text(54)).replace("[$$]", "FR-Paris")});
    }
    EXPECT_EQ(Bytes("TRData/timeregions/FR-Paris.tr"), Bytes("TRData/.Backup/timeregions/FR-Paris.tr"));

    window_->MenuUnused->trigger();
    EXPECT_FALSE(window_->Button15->isVisibleTo(window_.get()));
    // Regions now name GB-London, GB-Lost and FR-Paris, which leaves these two. There is nothing
    // to restore in this list, so the second button is hidden.
    EXPECT_EQ(Entries(), (QStringList{"GB-New", "XX-Spare"}));
    Select({"GB-New", "XX-Spare"});
    {
        RecordedMessages yes(ButtonYes);
        window_->Button14->click();
        // The one question names only XX-Spare, which was there when edit mode began. GB-New,
        // added since, is deleted along with it without being named.
        EXPECT_EQ(yes.texts(), QStringList{QString(Text(57)).replace("[$$]", "XX-Spare")});
    }
    EXPECT_FALSE(QFileInfo::exists("TRData/timeregions/GB-New.tr"));
    EXPECT_FALSE(QFileInfo::exists("TRData/timeregions/XX-Spare.tr"));
    window_->Button16->click();
    EXPECT_FALSE(Shown(window_->Panel14));
}

TEST_F(CountryRegionEditorTest, TheCountryAndRegionListsUndoTheirChanges)
{
    // The changes are made through the tree functions, so this test covers only the lists that
    // find and undo them.
    AddCountryToTree("zz", "Zeeland");
    DeleteCountryFromTree("fr");
    ASSERT_EQ(ApplyRegionEdit({"gb", "02", "Scotland", "FR-Paris", {}, {}}).Code, "02");
    DeleteRegionFromTree("gb", "01");

    window_->MenuAddedCountries->trigger();
    EXPECT_EQ(window_->Label16->text(), Text(27));
    EXPECT_EQ(Entries(), QStringList{"Zeeland"});
    Select({"Zeeland"});
    {
        RecordedMessages yes(ButtonYes);
        window_->Button14->click();
        // No chart lies in zz, so the question has no line with a count.
        EXPECT_EQ(yes.texts(), QStringList{Text(71)});
    }
    EXPECT_FALSE(QFileInfo::exists("TRData/zz"));
    EXPECT_TRUE(Entries().isEmpty());

    window_->MenuDeletedCountries->trigger();
    EXPECT_EQ(Entries(), QStringList{"France"});
    Select({"France"});
    {
        RecordedMessages messages;
        window_->Button15->click();
        EXPECT_EQ(messages.texts(), QStringList{Text(69)});
    }
    // The restored country must match the backup byte for byte. For countries.dat that also shows
    // that adding and deleting zz left no trace.
    for (const QString file : {"fr/regions.dat", "fr/01.dat", "countries.dat"})
        EXPECT_EQ(Bytes("TRData/" + file), Bytes("TRData/.Backup/" + file)) << file.toStdString();
    EXPECT_EQ(shown_.last(), "fr/");

    window_->MenuAddedRegions->trigger();
    // Regions are compared by whole line. Scotland with another time region is therefore in both
    // lists: its new line counts as added and its old one as deleted.
    EXPECT_EQ(Entries(), QStringList{"GB - Scotland"});
    window_->MenuDeletedRegions->trigger();
    EXPECT_EQ(Entries(), (QStringList{"GB - England", "GB - Scotland"}));
    Select({"GB - England"});
    {
        RecordedMessages messages;
        window_->Button14->click();
        EXPECT_EQ(messages.texts(), QStringList{QString(Text(85)).replace("[$$]", "England")});
    }
    // Create makes the region with an empty city file, unlike Restore, which brings back the old
    // one.
    EXPECT_EQ(Bytes("TRData/gb/01.dat"), "");
    EXPECT_EQ(shown_.last(), "gb/01");
    Select({"GB - Scotland"});
    // Restoring the old line of a changed region puts it in place of the new one.
    {
        RecordedMessages messages;
        window_->Button15->click();
        EXPECT_EQ(messages.texts(), QStringList{QString(Text(87)).replace("[$$]", "Scotland")});
    }
    EXPECT_EQ(Lines("TRData/gb/regions.dat"), (QStringList{"01England@GB-London", "02Scotland@GB-London"}));
    // England is gone from the list too: its created line equals the old one, and the empty city
    // file does not count as a difference here.
    EXPECT_TRUE(Entries().isEmpty());

    // An added line of a changed region: Delete keeps the shipped city file.
    ASSERT_EQ(ApplyRegionEdit({"gb", "02", "Scotland", "FR-Paris", {}, {}}).Code, "02");
    window_->MenuAddedRegions->trigger();
    Select({"GB - Scotland"});
    {
        RecordedMessages yes(ButtonYes);
        window_->Button14->click();
        // No count of charts in the question: the region itself remains, with its old line put
        // back.
        EXPECT_EQ(yes.texts(),
                  QStringList{QString(Text(82)).replace("[$$]", "Scotland").replace("[@@]", "United Kingdom")});
    }
    EXPECT_EQ(Bytes("TRData/gb/02.dat"), Bytes("TRData/.Backup/gb/02.dat"));
    EXPECT_EQ(Lines("TRData/gb/regions.dat"), (QStringList{"01England@GB-London", "02Scotland@GB-London"}));
    EXPECT_EQ(Bytes("TRData/gb/regions.dat"), Bytes("TRData/.Backup/gb/regions.dat"));
}

// The window's own links to the new-chart window: the region chosen there
// is the one edited, choosing another ends the edit, and a region added is
// chosen there.
TEST_F(CountryRegionEditorTest, TheNewChartWindowsPlaceIsTheOneEditedAndShowsTheChange)
{
    // These globals are shared with other tests in the process, so they are saved here and put
    // back at the end.
    const QString savedLocation = CurrentLocation;
    const Timestamp savedStamps[] = {NowUniversalStamp, NowUtcPlusYear, TimeRegionDataStamp, TimeRegionDataLimit};
    const QChar savedKind = NewChartKind;
    CurrentLocation = "51N31000W08gb01London";
    NowUniversalStamp = "20261212090000";
    NowUtcPlusYear = "20271212090000";
    TimeRegionDataStamp = "20261201000000";
    TimeRegionDataLimit = "20261206000000";
    NewChartKind = QLatin1Char('N');
    QDir().mkpath("Settings");
    SetConnectionCheckHook([] { return true; });
    // The fixture's window has callbacks in place of its links. It is dropped so that
    // TimeSettingsWindow() supplies a window connected to the real new-chart window.
    window_.reset();
    {
        auto newChart = std::make_unique<TForm2>();
        Form2 = newChart.get();
        newChart->SetInitialData("19800101120000LX");
        TForm5* settings = TimeSettingsWindow();
        settings->OpenFor("GB-London");
        newChart->Picker->SelectPlace("gb", "02", {});
        settings->Button1Click();
        EXPECT_TRUE(settings->MenuEditRegion->isEnabled());
        settings->PopupMenu1->hide();
        settings->MenuEditRegion->trigger();
        EXPECT_EQ(settings->Edit7->text(), "Scotland");
        ASSERT_TRUE(settings->Panel10->isVisibleTo(settings));
        // Choosing another region closes the panel; otherwise the edit would go on for a region
        // that is no longer the chosen one.
        newChart->Picker->SelectPlace("gb", "01", {});
        EXPECT_FALSE(settings->Panel10->isVisibleTo(settings));

        settings->MenuAddRegion->trigger();
        settings->Edit7->setText("Kent");
        {
            RecordedMessages messages;
            settings->Button12->click();
        }
        EXPECT_EQ(newChart->Picker->ChosenRegionName, "Kent");
        EXPECT_EQ(newChart->Picker->ChosenRegionCode, "03");
        // The settings window is deleted while the new-chart window it is linked to still exists,
        // and Form2 is cleared before newChart is destroyed.
        delete settings;
        Form2 = nullptr;
    }
    SetConnectionCheckHook({});
    CurrentLocation = savedLocation;
    NowUniversalStamp = savedStamps[0];
    NowUtcPlusYear = savedStamps[1];
    TimeRegionDataStamp = savedStamps[2];
    TimeRegionDataLimit = savedStamps[3];
    NewChartKind = savedKind;
}

// F2 on the location window's country box renames the country; in edit mode
// the rename reaches the tree's country list, as the window's own rename
// does, and asks again after a refusal.
TEST_F(CountryRegionEditorTest, TheLocationWindowsRenameReachesTheTree)
{
    TForm9 location;
    location.SetCountryComboBox();
    Choose(location.Picker->ComboBox9, "United Kingdom");
    // France is the name of another country, so the first answer is refused and the rename asks a
    // second time.
    std::deque<QString> answers = {"France", "Great Britain"};
    QStringList prompts;
    SetInputDialogHook([&](const InputRequest& request) -> std::optional<QString> {
        prompts << request.caption;
        // Without this check a third prompt would read from an empty deque; this way it only adds
        // a caption, and the comparison of prompts fails.
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    });
    {
        RecordedMessages messages;
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        // sendEvent returns only after the key has been handled, so both prompts and the message
        // are already recorded on the next line.
        QCoreApplication::sendEvent(location.Picker->ComboBox9, &f2);
        EXPECT_EQ(messages.texts(), QStringList{Text(63)});
    }
    // The second prompt has the country's old name again, not the refused answer.
    EXPECT_EQ(prompts, (QStringList{"United Kingdom", "United Kingdom"}));
    EXPECT_EQ(Lines("TRData/countries.dat"), (QStringList{"frFrance", "gbGreat Britain"}));
    EXPECT_EQ(Lines("TRData/.Custom/Countries.dat"), QStringList{"gbGreat Britain"});
    EXPECT_EQ(location.Picker->ComboBox9->currentText(), "Great Britain");
    // The editor's boxes list the new name.
    window_->MenuRenameCountry->trigger();
    EXPECT_GE(window_->ComboBox4->findText("Great Britain"), 0);
}

// The panels and a change list in each language, looked at as pictures.
TEST_F(CountryRegionEditorTest, ThePanelsShowWholeInEveryLanguage)
{
    // These two changes give the lists of deleted regions and edited time regions an entry each,
    // so they are pictured with content.
    DeleteRegionFromTree("gb", "01");
    WriteTextLines("TRData/timeregions/GB-New.tr", {"00010101000000+01:00:00"});
    for (const QString& language : ShippedLanguages) {
        // Comes before the window is made, so that it is built with the texts of this language.
        UseLanguageForWindows(language);
        OpenWindow();
        window_->show();
        // The actions belong to the window of this round, so the table is built again for each
        // language.
        const std::pair<QAction*, QString> views[] = {
            {window_->MenuAddCountry, "add-country"},       {window_->MenuRenameCountry, "rename-country"},
            {window_->MenuDeleteCountry, "delete-country"}, {window_->MenuAddRegion, "region"},
            {window_->MenuDeletedRegions, "deleted-regions"}, {window_->MenuEdited, "edited"},
        };
        for (const auto& [action, name] : views) {
            action->trigger();
            // With a row selected, the buttons that depend on a selection are pictured as they
            // look in use.
            if (window_->ListBox2->count() > 0)
                window_->ListBox2->item(0)->setSelected(true);
            QCoreApplication::processEvents();
            ExpectNothingCutOff(*window_);
            // Every text in the language shown, the prompts of other sections too.
            const QStringList texts = LoadSectionTexts("TimeSettings", TimeSettingsTextCount);
            if (name == "region") {
                // The first entry of this box is a prompt that comes from the texts of the
                // new-chart window, so it could stay in another language unnoticed.
                EXPECT_EQ(window_->ComboBox8->itemText(0), SectionText(LoadSectionTexts("NewChart", 70), 18));
            }
            if (name == "deleted-regions" || name == "edited") {
                EXPECT_EQ(window_->Button14->text(), SectionText(texts, 113));
            }
            SaveWindowPicture(*window_, "country-editor-" + name + "-" + language);
        }
        window_.reset();
    }
    // The language is set for the whole process, so the tests that follow need English back.
    UseLanguageForWindows("English");
}
