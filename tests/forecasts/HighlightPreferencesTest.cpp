// The forecast highlight preferences: the captions and marks the window
// shows, the line its boxes make (a mark the boxes cannot show is kept), the
// question on closing with changes, External, Default, and Apply repainting
// the visible tables from what they have, without the ephemeris.
#include "ForecastFixture.h"
#include "calculation/Planets.h"
#include "forecasts/HighlightPreferences.h"
#include "forecasts/Unit29HighlightForecast.h"
#include "foundation/utils/Scaling.h"
#include "support/MessageHooks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// A line is three leading characters followed by one mark for each of the 30 factors, 33
// characters in all. Factor f therefore has its mark at position f + 2, counted from 0.
QString LineOfMarks(const QString& marks) { return QStringLiteral("000") + marks; }

TEST(HighlightPreferences, ABoxWithoutItemKeepsItsCharacter)
{
    const QString line = LineOfMarks(QStringLiteral("512340000000000000000000000005"));
    std::vector<int> items(HighlightFactorCount);
    for (int f = 1; f <= HighlightFactorCount; ++f)
        items[f - 1] = MarkItemOfLine(line, f);
    // The boxes have items for the marks 0 to 4 only. A 5 has no item and reads as -1, which
    // stands for "leave the character as it is" when the line is written back.
    EXPECT_EQ(items[0], -1);
    EXPECT_EQ(items[1], 1);
    EXPECT_EQ(items[29], -1);
    // Factors count from 1 and the items from 0, so this changes the third mark, from 2 to 4. Both
    // fives come through because their items are still -1.
    items[2] = 4;
    const QString edited = LineWithMarkItems(line, items);
    EXPECT_EQ(edited, LineOfMarks(QStringLiteral("514340000000000000000000000005")));
    // A line that is too short is filled with zeros before the mark goes in: "ab" becomes "ab0",
    // then comes the 2 and 29 more zeros, 33 characters again.
    EXPECT_EQ(LineWithMarkItems(QStringLiteral("ab"), {2}), QStringLiteral("ab02") + QString(29, QLatin1Char('0')));
}

TEST(HighlightPreferences, TheWindowOpensOnTheLineOfTheTablesArea)
{
    struct Case {
        int menuIndex;
        bool woman;
        int kind;
    };
    // The lines are in another order than the menu. Areas 0 and 1 have a line for a man and one
    // for a woman, so 1 gives 2 or 3, and no area counts as area 0. Areas up to 10 move by two, as
    // 5 to 7; the submenu's 16 to 27 become 13 to 24; and 12 to 15 come last, as 12 to 25.
    const Case cases[] = {{-1, false, 0}, {-1, true, 1}, {0, true, 1},  {1, false, 2},  {1, true, 3},
                          {5, true, 7},   {10, false, 12}, {12, false, 25}, {15, true, 28}, {16, false, 13},
                          {27, true, 24}};
    for (const Case& c : cases)
        EXPECT_EQ(PreferencesKindOfHighlight(c.menuIndex, c.woman), c.kind) << c.menuIndex << " " << c.woman;
}

TEST(HighlightPreferences, KindCaptionsFollowTheMenu)
{
    HighlightPreferenceTexts texts;
    for (int i = 0; i < 28; ++i)
        texts.KindNames << QStringLiteral("K%1").arg(i);
    texts.ManSuffix = QStringLiteral(" m");
    texts.WomanSuffix = QStringLiteral(" w");
    const QStringList captions = HighlightKindCaptions(texts);
    // Of 28 names the first two are doubled and the name of the submenu's holder gets no caption
    // of its own: 28 + 2 - 1 = 29.
    ASSERT_EQ(captions.size(), 29);
    EXPECT_EQ(captions[0], QStringLiteral("K0 m"));
    EXPECT_EQ(captions[1], QStringLiteral("K0 w"));
    EXPECT_EQ(captions[3], QStringLiteral("K1 w"));
    EXPECT_EQ(captions[4], QStringLiteral("K2"));
    EXPECT_EQ(captions[12], QStringLiteral("K10"));
    // An area of the submenu is named after its holder too. The narrow no-break spaces beside the
    // names are part of the caption, so plain spaces alone would not match.
    EXPECT_EQ(captions[13], QStringLiteral("K11\u202F · \u202FK16"));
    EXPECT_EQ(captions[24], QStringLiteral("K11\u202F · \u202FK27"));
    EXPECT_EQ(captions[25], QStringLiteral("K12"));
    EXPECT_EQ(captions[28], QStringLiteral("K15"));
}

TEST(HighlightPreferences, DirectionPointsAreOnlyForProgressionsAndDirections)
{
    // Factors 28 to 30 can be edited from set 2 on; in sets 0 and 1 they are closed. All other
    // factors are open in every set.
    for (int set = 0; set < 7; ++set)
        for (int factor = 1; factor <= HighlightFactorCount; ++factor)
            EXPECT_EQ(IsFactorEditable(set, factor), factor < 28 || set >= 2) << set << " " << factor;
}

class HighlightWindow : public ForecastFixture {
protected:
    void SetUp() override
    {
        // The base goes first here and last in TearDown, so the window is created and destroyed
        // while the test's settings folder is in place.
        ForecastFixture::SetUp();
        Window = std::make_unique<TForm29>();
        // Answers the folder question without a dialog. The member is read when the window asks,
        // so a test may set it after this point.
        Window->ChooseFolder = [this](const QString&, const QString&) { return ChosenFolder; };
    }
    void TearDown() override
    {
        Window.reset();
        ForecastFixture::TearDown();
    }
    std::unique_ptr<TForm29> Window;
    QString ChosenFolder;
};

TEST_F(HighlightWindow, EditingALineWithAFiveKeepsTheFive)
{
    QStringList lines = FactoryHighlightLines();
    const int line = 1 * 29 + 7; // set T, kind 7
    lines[line] = LineOfMarks(QStringLiteral("500000000000000000000000000000"));
    WriteTextLines(SettingsFolder + HighlightFileName, lines);
    // Menu area 5 opens kind 7, and the set chosen next is 1, so the boxes show exactly the line
    // edited above.
    Window->Prepare(5, false);
    Window->ComboBox1->setCurrentIndex(1);
    EXPECT_EQ(Window->ComboBox2->currentIndex(), 7);
    EXPECT_EQ(Window->MarkBoxes[0]->currentIndex(), -1);
    // Writing the second mark rebuilds the line from all the boxes. The first box shows no item,
    // and its 5 has to survive that.
    Window->MarkBoxes[1]->setCurrentIndex(3);
    EXPECT_EQ(Window->WorkingLines[line], LineOfMarks(QStringLiteral("530000000000000000000000000000")));
}

TEST_F(HighlightWindow, LabelsAndBoxesFollowTheSet)
{
    Window->Prepare(-1, false);
    // Factor 16 has a different name in the later sets, so changing the set must renew the labels
    // and not only the marks.
    EXPECT_EQ(Window->MarkLabels[15]->text(), MainList97.value(1));
    // Box 27 belongs to factor 28, the first that is closed in sets 0 and 1.
    EXPECT_FALSE(Window->MarkBoxes[27]->isEnabled());
    Window->ComboBox1->setCurrentIndex(2);
    EXPECT_EQ(Window->MarkLabels[15]->text(), PointNames.value(26));
    EXPECT_TRUE(Window->MarkBoxes[27]->isEnabled());
    EXPECT_EQ(Window->MarkLabels[27]->text(), PointNames.value(20));
}

TEST_F(HighlightWindow, ClosingWithChangesAsksAndCancelKeepsTheWindow)
{
    Window->Prepare(2, false);
    Window->show();
    // Steps through the five items and wraps from 4 to 0. It also gives 0 when no item is shown,
    // so the box changes in every case.
    Window->MarkBoxes[0]->setCurrentIndex((Window->MarkBoxes[0]->currentIndex() + 1) % 5);
    const QStringList edited = Window->WorkingLines;
    {
        RecordedMessages messages(ButtonCancel);
        Window->close();
        EXPECT_EQ(messages.texts(), QStringList{AskSaveChanges});
    }
    EXPECT_TRUE(Window->isVisible());
    {
        RecordedMessages messages(ButtonCancel);
        // Escape has to go through the same question as closing, or changes would be lost without
        // a word.
        QTest::keyClick(Window.get(), Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), QStringList{AskSaveChanges});
    }
    EXPECT_TRUE(Window->isVisible());
    {
        RecordedMessages messages(ButtonNo);
        Window->close();
    }
    EXPECT_FALSE(Window->isVisible());
    // No closes the window, and the file still holds the factory lines.
    EXPECT_EQ(ReadTextLines(SettingsFolder + HighlightFileName), FactoryHighlightLines());

    Window->Prepare(2, false);
    Window->show();
    // Prepare has loaded the unchanged lines again, so the same step leads to the same edit as in
    // the first round. That is why the list kept from then can serve as the expected file.
    Window->MarkBoxes[0]->setCurrentIndex((Window->MarkBoxes[0]->currentIndex() + 1) % 5);
    {
        RecordedMessages messages(ButtonYes);
        Window->close();
    }
    EXPECT_FALSE(Window->isVisible());
    EXPECT_EQ(ReadTextLines(SettingsFolder + HighlightFileName), edited);
    // Yes does more than write the file: the lines are also put into use.
    EXPECT_EQ(AppliedHighlightLines(), edited);
}

TEST_F(HighlightWindow, ExternalTakesOnlyAValidFileAndDefaultTheFactoryCopy)
{
    QTemporaryDir outside;
    ChosenFolder = outside.path();
    Window->Prepare(-1, false);
    const QStringList before = Window->WorkingLines;
    {
        RecordedMessages messages;
        // The folder is still empty, so this is the case of a missing file.
        Window->Button4Click();
        EXPECT_EQ(messages.texts(), QStringList{MsgFileNotInFolder});
    }
    QStringList cut = FactoryHighlightLines();
    // One line short of a single mark is enough for the whole file to be refused.
    cut[100].chop(1);
    WriteTextLines(outside.filePath(HighlightFileName), cut);
    {
        RecordedMessages messages;
        Window->Button4Click();
        EXPECT_EQ(messages.texts(), QStringList{MainText223});
    }
    // Checked after both failures: neither the missing nor the damaged file may change the lines
    // being edited.
    EXPECT_EQ(Window->WorkingLines, before);
    QStringList other = FactoryHighlightLines();
    other[0] = LineOfMarks(QString(30, QLatin1Char('4')));
    WriteTextLines(outside.filePath(HighlightFileName), other);
    {
        RecordedMessages messages;
        Window->Button4Click();
        EXPECT_EQ(messages.requests.size(), 1u);
    }
    EXPECT_EQ(Window->WorkingLines, other);
    // The boxes are refreshed as well, since the window is on set 0 and kind 0, the line that now
    // holds only fours.
    EXPECT_EQ(Window->MarkBoxes[0]->currentIndex(), 4);
    // Nothing is applied until Apply.
    EXPECT_EQ(AppliedHighlightLines(), FactoryHighlightLines());
    {
        RecordedMessages messages;
        Window->Button5Click();
        EXPECT_EQ(messages.requests.size(), 1u);
    }
    // Default also changes just the working lines, replacing the ones taken from outside.
    EXPECT_EQ(Window->WorkingLines, FactoryHighlightLines());
}

TEST_F(HighlightWindow, BackupAsksBeforeReplacingAFile)
{
    QTemporaryDir outside;
    ChosenFolder = outside.path();
    Window->Prepare(-1, false);
    WriteTextLines(outside.filePath(HighlightFileName), {QStringLiteral("old")});
    {
        RecordedMessages messages(ButtonNo);
        Window->Button2Click();
        EXPECT_EQ(messages.texts(), QStringList{AskOverwriteFile});
    }
    // After No the old file must be intact, so the question has to come before the file is opened
    // for writing.
    EXPECT_EQ(ReadTextLines(outside.filePath(HighlightFileName)), QStringList{QStringLiteral("old")});
    {
        RecordedMessages messages(ButtonYes);
        Window->Button2Click();
        // The order counts: first the question, then the note that the file was saved.
        EXPECT_EQ(messages.texts(), (QStringList{AskOverwriteFile, MsgSaved}));
    }
    EXPECT_EQ(ReadTextLines(outside.filePath(HighlightFileName)), Window->WorkingLines);
}

// A table that keeps its events' keys and only recolours them.
class StubTable : public QWidget {
public:
    explicit StubTable(QStringList keys) : Keys(std::move(keys))
    {
        // Subscribes with itself as the owner, and the hidden table in the test below shows that a
        // notice reaches visible tables only.
        SubscribeHighlightApplied(this, [this] { Repaint(); });
    }
    void Repaint()
    {
        ++Repaints;
        // Counted anew on each repaint, otherwise the result would add up over repaints.
        Greyed = 0;
        for (const QString& key : Keys)
            Greyed += !IsEventHighlighted(5, key, QString(), AppliedHighlightLines(), HouseLinks);
    }
    QStringList Keys;
    QStringList HouseLinks = QStringList(26, QStringLiteral("000000000000"));
    int Repaints = 0;
    int Greyed = 0;
};

TEST_F(HighlightWindow, ApplyRepaintsEveryVisibleTableWithoutTheEphemeris)
{
    // Kind 5 (career) reads line 7 of each set; Mars square Venus by transit.
    const QStringList keys = {QStringLiteral("T0509004a0+00100"), QStringLiteral("T0512004a0+00100")};
    StubTable shown(keys);
    StubTable hidden(keys);
    shown.show();
    // The first of the two repaints counted below; the subscription makes the second.
    shown.Repaint();
    Window->Prepare(5, false);
    Window->ComboBox1->setCurrentIndex(1);
    Window->MarkBoxes[4]->setCurrentIndex(4); // Mars: hard aspects only
    // Clears the marks of the other factors, so that none of them, Venus included, can keep an
    // event lit and the Mars box alone decides.
    for (int f = 1; f <= HighlightFactorCount; ++f)
        if (f != 5)
            Window->MarkBoxes[f - 1]->setCurrentIndex(0);
    const long long calls = EphemerisCallCount();
    Window->Button1Click();
    EXPECT_EQ(EphemerisCallCount(), calls);
    EXPECT_EQ(shown.Repaints, 2);
    EXPECT_EQ(hidden.Repaints, 0);
    EXPECT_EQ(shown.Greyed, 1); // the trine is greyed, the square kept
    // Apply saves the lines to the file as well as announcing them to the tables.
    EXPECT_EQ(ReadTextLines(SettingsFolder + HighlightFileName), Window->WorkingLines);
}

TEST_F(HighlightWindow, InEachLanguage)
{
    // The scale is a global that outlives the test, so it is put back at the end.
    const int savedScale = ScaleIndex;
    // Russian comes twice, at scales 0 and 5, to check that the texts fit at a large size too.
    for (const auto& [language, scale] : {std::pair{QStringLiteral("English"), 0}, {QStringLiteral("Russian"), 0},
                                          {QStringLiteral("Ukrainian"), 0}, {QStringLiteral("Russian"), 5}}) {
        UseLanguage(language);
        SetScaleIndex(scale);
        // Built inside the loop, after the language and scale are set, so its texts and sizes are
        // made for them.
        TForm29 window;
        window.Prepare(1, true);
        // In set 2 the last three factors are open, so their labels are measured in the state
        // where they can be used.
        window.ComboBox1->setCurrentIndex(2);
        window.show();
        EXPECT_FALSE(window.ComboBox1->currentText().isEmpty());
        EXPECT_FALSE(window.ComboBox2->currentText().isEmpty());
        for (const QLabel* label : window.MarkLabels)
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->text().toStdString();
        // A button needs the width of its text plus 8 pixels, which leaves room for the frame
        // around it.
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8);
        KeepForecastRender(window.grab().toImage(), QStringLiteral("highlight-preferences-%1-%2").arg(language).arg(scale));
    }
    SetScaleIndex(savedScale);
}

} // namespace
