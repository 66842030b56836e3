// An astrologer's day in each interface language, through the menus and the
// buttons of the real windows: a birth entered and opened again from the
// database, its table of aspects with a meaning, the natal report, the
// daily, monthly and long-term forecasts, a step of the animation, a horary
// judgement, a rectification rated, a synastry, and a backup restored after
// the chart was lost. One program start per language; every step waits for
// what it needs, never for a fixed time. With ZORVANE_RENDER_DIR set the
// page and the Aspects menu are kept there as pictures.
#include "ProgramFixture.h"
#include "forecasts/Unit17Animation.h"
#include "forecasts/Unit26DateTime.h"
#include "forecasts/Unit27DailyForecast.h"
#include "forecasts/Unit30MonthlyForecast.h"
#include "forecasts/Unit31LongtermForecast.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "horary/Unit22HoraryBefore.h"
#include "horary/Unit23HoraryQuestion.h"
#include "horary/Unit24HoraryInterpretation.h"
#include "interpretation/Unit16Interpretation.h"
#include "interpretation/Unit8Meaning.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/SharingMenu.h"
#include "records/ChartDatabase.h"
#include "records/ChartRecord.h"
#include "records/DatabaseListView.h"
#include "records/PlacePicker.h"
#include "records/Unit2NewChart.h"
#include "records/Unit34Sharing.h"
#include "records/ZoneinfoReference.h"
#include "rectification/RectificationPage.h"
#include "rectification/Unit18Rectification.h"
#include "support/MenuItems.h"
#include "support/MessageHooks.h"
#include "tables/Unit10Aspects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A horary question asked in Kyiv, kept in the database beside the births.
const QString QuestionRecord = QStringLiteral("20260312093000G20260312093000")
                             + PadRightTo(QStringLiteral("Job question"), 24) + QStringLiteral("H50N27030E31ua0AKyiv");

bool HasCyrillic(const QString& text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// A caption of a Russian or Ukrainian window holds no English word (a
// number and the person's name may be all it holds).
bool HasNoLatin(const QString& text)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    return !text.contains(latin);
}

// Runs Command as a user who answers each modal window when it comes to the
// front: Answer is handed the window and schedules its click, so that a
// window the click opens is answered in its turn.
void Answering(const std::function<void()>& command, const std::function<void(QWidget*)>& answer)
{
    QPointer<QWidget> front;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == front)
            return;
        front = modal;
        if (modal != nullptr)
            answer(modal);
    });
    poll.start();
    command();
    poll.stop();
}

void Later(const std::function<void()>& action)
{
    QTimer::singleShot(0, qApp, action);
}

void ChooseItem(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class EndToEndTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != Form.get() && window->isVisible())
                window->close();
        ProgramTest::TearDown();
    }

    QAction* Item(const char* name) const
    {
        QAction* item = FindMenuBarItem(Form->menuBar(), QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        if (item != nullptr) {
            EXPECT_TRUE(item->isVisible() && item->isEnabled()) << name;
        }
        return item;
    }

    // The database window's row of the chart named Name, -1 when it lists none.
    static int RowOf(const QString& name)
    {
        for (int row = 0; row < Form3->ListBox1->count(); ++row)
            if (ChartRecordFields::Parse(Form3->ListBox1->recordAt(row)).TrimmedName() == name)
                return row;
        return -1;
    }
    // A double click on the chart named Name in the database window shown.
    static void Pick(const QString& name)
    {
        ASSERT_NE(Form3, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return Form3->isVisible(); }));
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        Form3->ListBox1->setCurrentRow(row);
        emit Form3->ListBox1->doubleClicked(Form3->ListBox1->model()->index(row, 0));
    }
    // Chart > Database, and the chart named Name opened from its list.
    void OpenFromDatabase(const QString& name, int kindList = 0)
    {
        Item("MenuDatabase")->trigger();
        ASSERT_NE(Form3, nullptr);
        if (Form3->ComboBox1->currentIndex() != kindList)
            ChooseItem(Form3->ComboBox1, kindList);
        Pick(name);
        QCoreApplication::processEvents();
    }

    // A menu item whose windows are all answered by Answer; every message
    // box met on the way is kept.
    void Choose(const char* name, const std::function<void(QWidget*)>& answer)
    {
        QAction* item = Item(name);
        ASSERT_NE(item, nullptr);
        Answering([item] { item->trigger(); }, answer);
    }
    static void Unexpected(QWidget* modal)
    {
        ADD_FAILURE() << "an unexpected window: " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        Later([modal] {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
    }

    QString Language;
    QStringList Opened;
};

TEST_P(EndToEndTest, AnAstrologersDayThroughTheMenus)
{
    Language = QString::fromLatin1(GetParam());
    const bool english = Language == QLatin1String("English");
    const QString person = english                                   ? QStringLiteral("Olena Walker")
                         : Language == QLatin1String("Russian") ? QStringLiteral("Ольга Путникова")
                                                                     : QStringLiteral("Олена Мандрівна");
    StartProgram(Language, 0, QRect(0, 0, 1920, 1080));
    SetShellOpenHook([this](const QString& target) { Opened << target; });
    WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord, QuestionRecord});
    // Every message box of the day is answered with its first button (Yes,
    // OK) and kept, to be read in the interface language at the end.
    RecordedMessages messages;

    // 1. A birth entered in the new-chart window: 1 June 1990, 12:00 in Kyiv.
    Choose("MenuNewChart", [&](QWidget* modal) {
        auto* entry = qobject_cast<TForm2*>(modal);
        if (entry == nullptr)
            return Unexpected(modal);
        Later([entry, person] {
            entry->Edit1->setText(person);
            ChooseItem(entry->ComboBox1, 1);
            entry->Picker->SelectPlace(QStringLiteral("ua"), QStringLiteral("0A"), QStringLiteral("50N27030E31"));
            ChooseItem(entry->ComboBox4, 1990 - 1);
            ChooseItem(entry->ComboBox3, 6 - 1);
            entry->ComboBox2->setCurrentText(QStringLiteral("01"));
            emit entry->ComboBox2->lineEdit()->editingFinished();
            ChooseItem(entry->ComboBox5, 12);
            ChooseItem(entry->ComboBox6, 0);
            if (!entry->CheckBox2->isChecked())
                entry->CheckBox2->click();
            EXPECT_TRUE(entry->Button1->isEnabled()) << entry->Label4->text().toStdString();
            entry->Button1->click();
            if (entry->isVisible())
                entry->reject();
        });
    });
    // zoneinfo: 12:00 in Kyiv on 1 June 1990 is 08:00 universal time.
    EXPECT_EQ(ZoneinfoLocalTimes(QStringLiteral("Europe/Kyiv"), {"19900601080000"}).value(0),
              QStringLiteral("19900601120000"));
    const QString entered = CurrentChartRecord;
    EXPECT_EQ(ChartKind, QLatin1Char('N'));
    EXPECT_EQ(ChartRecordFields::Parse(entered).TrimmedName(), person);
    EXPECT_EQ(Copy1(entered, 1, 29), QStringLiteral("19900601120000L19900601080000"));
    EXPECT_TRUE(LoadChartDatabase().contains(entered));
    EXPECT_TRUE(Form->windowTitle().contains(person) || Form->ShownPage.ChartName.contains(person));

    // 2. Another chart, then the birth opened again from the database.
    Item("MenuCurrentChart")->trigger();
    ASSERT_EQ(ChartKind, QLatin1Char('C'));
    OpenFromDatabase(person);
    EXPECT_EQ(CurrentChartRecord, entered);
    EXPECT_EQ(ChartKind, QLatin1Char('N'));

    // 3. The table of aspects of the birth, and the meaning of its first aspect.
    Item("MenuChartTableOfAspects")->trigger();
    ASSERT_NE(Form10, nullptr);
    ASSERT_TRUE(Form10->isVisible());
    EXPECT_EQ(Form10->Label1->text(), person);
    ASSERT_FALSE(Form10->Shown().Hotspots.isEmpty());
    const QString spot = Form10->Shown().Hotspots.first();
    QTest::mouseClick(Form10->Image1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(spot.mid(0, 5).toInt() + 3, spot.mid(5, 5).toInt() + 3));
    ASSERT_NE(Form8, nullptr);
    EXPECT_TRUE(Form8->isVisible());
    EXPECT_FALSE(Form8->RichEdit1->toPlainText().trimmed().isEmpty());
    if (!english) {
        EXPECT_TRUE(HasCyrillic(Form8->RichEdit1->toPlainText()));
    }
    Form8->close();
    Form10->close();

    // 4. The natal report, written and handed to the browser.
    Opened.clear();
    Choose("MenuInterpretation", [&](QWidget* modal) {
        auto* report = qobject_cast<TForm16*>(modal);
        if (report == nullptr)
            return Unexpected(modal);
        Later([report] {
            bool any = false;
            for (QCheckBox* box : report->SectionCheckBoxes)
                any = any || (box != nullptr && box->isEnabled() && box->isChecked());
            if (!any)
                report->SectionCheckBoxes[0]->click();
            report->Button1->click();
            if (report->isVisible())
                report->reject();
        });
    });
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(Opened.first().endsWith(QStringLiteral(".htm")));
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(Opened.first())).contains(person)) << Opened.first().toStdString();

    // 5. The daily, monthly and long-term forecasts of the person, picked in
    // the database and started from the date dialog.
    struct Forecast {
        const char* item;
        std::function<TForecastTableWindow*()> window;
        std::function<QString()> record;
    };
    const std::vector<Forecast> forecasts = {
        {"MenuForecastDaily", [] { return static_cast<TForecastTableWindow*>(Form27); },
         [] { return Form27->Session().Record; }},
        {"MenuForecastMonthly", [] { return static_cast<TForecastTableWindow*>(Form30); },
         [] { return Form30->Session().Record; }},
        {"MenuForecastForeLong", [] { return static_cast<TForecastTableWindow*>(Form31); },
         [] { return Form31->Session().Record; }},
    };
    for (const Forecast& forecast : forecasts) {
        Item(forecast.item)->trigger();
        Answering([&] { Pick(person); },
                  [&](QWidget* modal) {
                      auto* dialog = qobject_cast<TForm26*>(modal);
                      if (dialog == nullptr)
                          return Unexpected(modal);
                      Later([dialog] { dialog->Button1->click(); });
                  });
        ASSERT_TRUE(QTest::qWaitFor([&] { return forecast.window() != nullptr && forecast.window()->isVisible(); }))
            << forecast.item;
        EXPECT_EQ(forecast.record(), entered) << forecast.item;
        if (!english) {
            EXPECT_TRUE(HasNoLatin(forecast.window()->windowTitle())) << forecast.window()->windowTitle().toStdString();
        }
        forecast.window()->close();
        EXPECT_EQ(CurrentChartRecord, entered) << "a forecast leaves the chart shown alone";
    }

    // 6. The animation steps the birth by its step and gives it back on closing.
    Item("MenuAnimation")->trigger();
    ASSERT_NE(Form17, nullptr);
    ASSERT_TRUE(Form17->isVisible());
    const QString before = CurrentChartRecord.mid(15, 14);
    Form17->Button3->click();
    EXPECT_EQ(CurrentChartRecord.mid(15, 14),
              ArrayToTimestamp(AddSecondsArray(TimestampToArray(before), Form17->GetStep())));
    if (!english) {
        EXPECT_TRUE(HasCyrillic(Form17->windowTitle()) && HasNoLatin(Form17->windowTitle()))
            << Form17->windowTitle().toStdString();
    }
    Form17->Button10->click();
    EXPECT_FALSE(Form17->isVisible());
    EXPECT_EQ(CurrentChartRecord, entered);

    // 7. A horary question judged: considerations, question, judgement.
    OpenFromDatabase(QStringLiteral("Job question"), 3);
    ASSERT_EQ(ChartKind, QLatin1Char('H'));
    QString yes;
    QString no;
    bool judged = false;
    // Each window hands over to the next a moment after it closes: the
    // command lasts until the judgement has been read and closed.
    QAction* judge = Item("MenuHoraryInterpretation");
    ASSERT_NE(judge, nullptr);
    Answering(
        [&] {
            judge->trigger();
            EXPECT_TRUE(QTest::qWaitFor([&] { return judged && QApplication::activeModalWidget() == nullptr; }, 60000));
        },
        [&](QWidget* modal) {
            // The considerations and the question go on with Continue.
            const auto goOn = [&judged](QDialog* window, QPushButton* next) {
                Later([window, next, &judged] {
                    if (judged)
                        window->reject();
                    else
                        next->click();
                });
            };
            if (auto* considerations = qobject_cast<TForm22*>(modal))
                goOn(considerations, considerations->Button1);
            else if (auto* question = qobject_cast<TForm23*>(modal))
                goOn(question, question->Button1);
            else if (auto* judgement = qobject_cast<TForm24*>(modal))
                Later([&, judgement] {
                    QCoreApplication::processEvents();
                    yes = judgement->RichEdit3->toPlainText();
                    no = judgement->RichEdit4->toPlainText();
                    judged = true;
                    judgement->reject();
                });
            else
                Unexpected(modal);
        });
    EXPECT_TRUE(judged);
    EXPECT_FALSE((yes + no).trimmed().isEmpty());
    if (!english) {
        EXPECT_TRUE(HasCyrillic(yes + no));
    }

    // 8. The birth's rectification: two events, rated, and the table page.
    OpenFromDatabase(person);
    ASSERT_EQ(CurrentChartRecord, entered);
    Item("MenuRectification")->trigger();
    ASSERT_NE(Form18, nullptr);
    ASSERT_TRUE(Form18->isVisible());
    for (const auto& [kind, month, year] : {std::tuple{0, 6, "2010"}, std::tuple{4, 3, "2015"}}) {
        Form18->Button1->click();
        ASSERT_TRUE(Form18->Panel1->isVisible());
        Form18->ComboBox1->setCurrentIndex(kind);
        Form18->ComboBox2->setCurrentIndex(month - 1);
        Form18->ComboBox3->setCurrentIndex(Form18->ComboBox3->findText(QString::fromLatin1(year)));
        Form18->Button7->click();
    }
    EXPECT_EQ(Form18->ListBox1->count(), 2);
    Form18->ComboBox4->setCurrentIndex(0);
    Form18->Button4->click();
    ASSERT_TRUE(Form18->Panel5->isVisible());
    EXPECT_GT(Form18->ListBox2->count(), 0);
    Opened.clear();
    Form18->Button5->click();
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(ReadFileBytes(RectificationTableFileName())).contains(person));
    Form18->close();
    EXPECT_EQ(CurrentChartRecord, entered);

    // 9. A synastry with the partner picked in the database.
    Item("MenuSynastry")->trigger();
    Pick(QStringLiteral("Partner"));
    EXPECT_EQ(ChartKind, QLatin1Char('Y'));
    EXPECT_EQ(CurrentChartRecord, entered);
    EXPECT_EQ(SecondChartRecord, PartnerRecord);
    if (Form3 != nullptr)
        Form3->hide();

    // 10. A backup, the chart lost, and the restore that brings it back.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    QString chosen = shared.path();
    SharingWindowOf(Form.get())->ChooseFolder = [&chosen](const QString&, const QString&) { return chosen; };
    const int told = static_cast<int>(messages.requests.size());
    Item("MenuSharingBackup")->trigger();
    ASSERT_EQ(static_cast<int>(messages.requests.size()), told + 1);
    EXPECT_EQ(messages.texts().last(), MsgSaved);
    const QStringList made = QDir(shared.path()).entryList({QStringLiteral("Zorvane.Backup.*")}, QDir::Dirs);
    ASSERT_EQ(made.size(), 1);
    WriteTextLines(QStringLiteral("Database.dat"), {PartnerRecord, NatalRecord, QuestionRecord});
    ASSERT_FALSE(LoadChartDatabase().contains(entered));
    chosen = shared.path() + QLatin1Char('/') + made.first();
    Item("MenuSharingRestore")->trigger();
    ASSERT_NE(Form34, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([] { return Form34->isVisible(); }));
    if (!english) {
        EXPECT_TRUE(HasCyrillic(Form34->windowTitle()));
    }
    Form34->Button1->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return !Form34->isVisible(); }));
    EXPECT_TRUE(LoadChartDatabase().contains(entered));
    OpenFromDatabase(person);
    EXPECT_EQ(CurrentChartRecord, entered);

    // The Aspects menu of the birth, as the user opens it.
    const QString folder = qEnvironmentVariable("ZORVANE_RENDER_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        Form->grab().save(QDir(folder).filePath(QStringLiteral("walk-page-%1.png").arg(Language)));
        auto* aspects = Form->menuBar()->findChild<QMenu*>(QStringLiteral("MenuAspects"));
        ASSERT_NE(aspects, nullptr);
        aspects->popup(Form->mapToGlobal(QPoint(200, 30)));
        EXPECT_TRUE(QTest::qWaitFor([aspects] { return aspects->isVisible(); }));
        aspects->grab().save(QDir(folder).filePath(QStringLiteral("walk-aspects-menu-%1.png").arg(Language)));
        aspects->close();
    }

    // Every message of the day spoke the interface language.
    if (!english) {
        for (const QString& text : messages.texts())
            EXPECT_TRUE(HasCyrillic(text)) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EndToEndTest, ::testing::Values("English", "Russian", "Ukrainian"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
