/*
 * Takes down the horary or finding question: whose it is, what it is about, and which houses and
 * significators stand for both sides. StartQuestion sets the chart and kind and fills the topic
 * list; the house of the querent is kept as text in Edit3, and the quesited house in Edit4 is
 * derived from it and the chosen topic. With the third-person box checked, each person chosen
 * moves Edit3 on and extends Chain, so whatever changes Edit3 must be followed by ListBox1Click.
 * Each house change sets a significator box and a points field, and Header gathers the result for
 * OpenJudgement or OpenFindingSummary.
 */
#include "horary/HoraryButtons.h"
#include "horary/HoraryWindowsLink.h"
#include "horary/Unit23HoraryQuestion.h"

#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/ReportCopies.h"
#include "foundation/utils/Messages.h"
#include "platform/Shell.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "horary/Strictures.h"
#include "interpretation/ReportTexts.h"
#include "mainwindow/PageLinks.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

TForm23* Form23 = nullptr;

namespace {

const QColor ListColour(0xE7, 0xF7, 0xFF);
// The narrow no-break spaces, U+202F, only widen the gap on screen. Header takes them out again,
// which leaves a plain " » " between the persons.
const QString ChainSeparator = QString(QChar(0x202F)) + QStringLiteral(" » ") + QChar(0x202F);

// Lines of the section "HoraryQuestion".
namespace QuestionLine {
// Positions count from 1, as SectionText takes them. Where the two kinds differ, the horary
// wording comes first and the finding wording follows it: TopicLabel is 2 and 3, QuerentBand 6 and
// 7, QuesitedBandThird 12 and 13. RestoreList covers two lines, 17 and 18. Count must not fall
// below the highest position used, here NoEntries at 77.
constexpr int Caption = 1, TopicLabel = 2, ThirdPerson = 4, QuerentBand = 6, QuerentBandThird = 8;
constexpr int QuesitedBand = 10, QuesitedBandThird = 12, DefaultPerson = 14, RestoreList = 17, Imported = 19;
constexpr int Names = 20, NoEntries = 77, Count = 77;
} // namespace QuestionLine

// The animation window's menu names the same commands on its rule file.
constexpr int AnimationMenuLines = 30, FirstMenuLine = 24;

QString HouseText(int house) { return QString::number(house); }

} // namespace

TForm23::TForm23(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form23"));
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    const QFontMetrics metrics(font);

    Label1 = new QLabel(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    for (QListWidget* list : {ListBox1, ListBox2}) {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, ListColour);
        list->setPalette(palette);
        list->setMinimumSize(metrics.averageCharWidth() * 42, metrics.lineSpacing() * 14);
    }
    // The person list is closed until CheckBox1Click opens it, and PopupListMenu refuses its menu
    // for as long.
    ListBox2->setEnabled(false);
    CheckBox1 = new QCheckBox(this);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setReadOnly(true);
    RichEdit1->setFixedHeight(metrics.lineSpacing() * 3);
    RichEdit1->setVisible(false);

    Panel4 = new QLabel(this);
    Panel5 = new QLabel(this);
    // These two fields hold the houses themselves, not just a display of them: HouseOf reads the
    // number back from the text. They are read-only, so only code changes them, and it has to call
    // Edit3Change or Edit4Change afterwards, because no signal of theirs is connected.
    Edit3 = new QLineEdit(QStringLiteral("1"), this);
    Edit4 = new QLineEdit(QStringLiteral("1"), this);
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    for (QLineEdit* edit : {Edit3, Edit4, Edit1, Edit2})
        edit->setReadOnly(true);
    Edit3->setFixedWidth(metrics.averageCharWidth() * 5);
    Edit4->setFixedWidth(metrics.averageCharWidth() * 5);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox1->setMaxVisibleItems(16);
    ComboBox2->setMaxVisibleItems(16);

    const HoraryButtonRow buttonRow = MakeHoraryButtonRow(this);
    std::tie(Button1, Button2, Button3, Button4, Button5) =
        std::tuple(buttonRow.Buttons[0], buttonRow.Buttons[1], buttonRow.Buttons[2], buttonRow.Buttons[3],
                   buttonRow.Buttons[4]);
    connect(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm23::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm23::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm23::Button4Click);

    auto* lists = new QGridLayout;
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(CheckBox1, 0, 1);
    lists->addWidget(ListBox1, 1, 0);
    lists->addWidget(ListBox2, 1, 1);
    lists->addWidget(RichEdit1, 2, 0, 1, 2);
    auto* rows = new QGridLayout;
    rows->addWidget(Panel4, 0, 0, 1, 3);
    rows->addWidget(Edit3, 1, 0);
    rows->addWidget(ComboBox1, 1, 1);
    rows->addWidget(Edit1, 1, 2);
    rows->addWidget(Panel5, 2, 0, 1, 3);
    rows->addWidget(Edit4, 3, 0);
    rows->addWidget(ComboBox2, 3, 1);
    rows->addWidget(Edit2, 3, 2);
    rows->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(rows);
    layout->addLayout(buttonRow.Layout);

    // Both menus have to stand before LoadTexts, which walks through their actions to caption
    // them. The suffixes keep the action names of the two menus apart.
    PopupMenu1 = CreateListMenu(ListBox1, QStringLiteral("1"));
    PopupMenu2 = CreateListMenu(ListBox2, QStringLiteral("2"));
    ChooseFolder = FolderDialogOf(this);
    LoadTexts();
    // The row signal also covers moves with the arrow keys. These connections follow LoadTexts, so
    // filling the significator boxes there does not yet count as a change of the question.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TForm23::ListBox1Click);
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, &TForm23::ListBox2DblClick);
    // The signal is clicked, not toggled, so setChecked in StartQuestion does not run the handler;
    // StartQuestion calls it itself.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm23::CheckBox1Click);
    for (QComboBox* box : {ComboBox1, ComboBox2})
        connect(box, &QComboBox::currentIndexChanged, this, &TForm23::TellQuestionChanged);
    for (QObject* watched : {static_cast<QObject*>(ListBox1), static_cast<QObject*>(ListBox2),
                             static_cast<QObject*>(RichEdit1), static_cast<QObject*>(RichEdit1->viewport())})
        watched->installEventFilter(this);
    RegisterHelpNeighbour(HelpNeighbour::HoraryQuestion, this);
}

void TForm23::LoadTexts()
{
    Lines = LoadSectionTexts(QStringLiteral("HoraryQuestion"), QuestionLine::Count);
    setWindowTitle(SectionText(Lines, QuestionLine::Caption));
    RestoreListQuestion = SectionText(Lines, QuestionLine::RestoreList) + QStringLiteral("\r\n") +
                          SectionText(Lines, QuestionLine::RestoreList + 1);
    ListImportedMessage = SectionText(Lines, QuestionLine::Imported);
    NoEntriesMessage = SectionText(Lines, QuestionLine::NoEntries);
    const QStringList menuLines = LoadSectionTexts(QStringLiteral("Animation"), AnimationMenuLines);
    for (QMenu* menu : {PopupMenu1, PopupMenu2}) {
        const QList<QAction*> items = menu->actions();
        int line = FirstMenuLine;
        for (QAction* item : items)
            if (!item->isSeparator())
                item->setText(line < FirstMenuLine + 5 ? SectionText(menuLines, line++) : HelpCaption);
    }
    Button3->setText(SectionText(LoadSectionTexts(QStringLiteral("HoraryBefore"), 4), 4));
    Button4->setText(HelpCaption);
    Button5->setText(CloseCaption);
    const QString names = SectionText(Lines, QuestionLine::Names);
    for (QComboBox* box : {ComboBox1, ComboBox2})
        FillSignificatorBox(box, names);
}

// Text that is no number reads as 0 and so becomes house 1; anything above 12 becomes 12. Callers
// can rely on a house from 1 to 12.
int TForm23::HouseOf(const QLineEdit* edit) const { return std::clamp(edit->text().toInt(), 1, 12); }

// Begins a new question and drops the topic, persons and chain of the last one. Kind must be set
// before the topics are displayed, since it decides which file they are read from.
// OpenFindingSummary has to be assigned beforehand, because the Apply button of a finding question
// is enabled here.
void TForm23::StartQuestion(const HoraryQuestionChart& chart, QChar kind, const QString& pointFlags)
{
    Question = chart;
    PointFlags = pointFlags;
    Kind = kind;
    // Added to a position in the section, this picks the horary wording with 0 and the finding
    // wording with 1.
    const int finding = Kind == QLatin1Char('H') ? 0 : 1;
    Label1->setText(SectionText(Lines, QuestionLine::TopicLabel + finding));
    CheckBox1->setText(SectionText(Lines, QuestionLine::ThirdPerson + finding));
    Button1->setText(finding ? ApplyCaption : ContinueCaption);
    Button1->setEnabled(!finding || static_cast<bool>(OpenFindingSummary));
    Button2->setText(PreferencesCaption);
    Button2->setVisible(!finding);
    CheckBox1->setChecked(false);
    Edit3->setText(QStringLiteral("1"));
    DisplayList(ListBox1);
    // The box was cleared by code, which raises no click, so the handler is called to empty the
    // persons and bring houses, bands and significators into line.
    CheckBox1Click();
    FitWindowToWorkArea(this, sizeHint());
}

// Exchanges the chart under a question already begun. Kind, houses, topic and chain stay; the
// significators and points are worked out anew, which also replaces a significator the user had
// picked by hand.
void TForm23::SetChart(const HoraryQuestionChart& chart, const QString& pointFlags)
{
    Question = chart;
    PointFlags = pointFlags;
    Edit3Change();
    Edit4Change();
}

// Reads a list file again and shows its entries, with row n of the list standing for element n of
// Topics or Persons. The other methods index the vectors by row, so the two must be filled
// together and in one order.
void TForm23::DisplayList(QListWidget* list)
{
    const bool persons = list == ListBox2;
    const QString file = persons ? HoraryPersonFile : Kind == QLatin1Char('H') ? HoraryTopicFile : FindingTopicFile;
    std::vector<TopicEntry>& entries = persons ? Persons : Topics;
    // Both are emptied before the read, so if it throws, no row is left pointing at an entry that
    // is gone.
    entries.clear();
    list->clear();
    // A missing list fails with the file error, which names the file.
    entries = TopicEntries(ReadStricturesRules(ReportFolder, file, LegacyCodePageOf(LanguageName)));
    // Keeps filling the list and selecting row 0 from raising row signals halfway. For the topics
    // ListBox1Click is therefore called by hand at the end.
    const QSignalBlocker blocker(list);
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (const TopicEntry& entry : entries) {
        // The house first, in figures of one width, so that the texts align.
        const QString house = entry.House < 10 ? QString(QChar(0x2007)) + HouseText(entry.House) : HouseText(entry.House);
        auto* item = new QListWidgetItem(house + QStringLiteral("   ") + entry.Text, list);
        item->setData(Qt::UserRole, entry.House);
        widest = std::max(widest, metrics.horizontalAdvance(item->text()));
    }
    // Wide enough for the longest entry, within most of half the screen.
    const int chrome = list->frameWidth() * 2 + list->verticalScrollBar()->sizeHint().width() + 12;
    // Replaces the minimum width of 42 characters given in the constructor. A longest entry of 500
    // pixels, a frame of 1 and a bar of 17 give 500 + 2 + 17 + 12 = 531; on a work area of 1920
    // the limit would be 864.
    list->setMinimumWidth(std::min(widest + chrome, WorkAreaOf(this).width() * 45 / 100));
    if (!entries.empty())
        list->setCurrentRow(0);
    if (!persons)
        ListBox1Click();
}

// Derives the quesited house from the querent's house and the chosen topic. It serves the row
// signal but is also called after each change of Edit3, as Edit4 would otherwise still count from
// the former house.
void TForm23::ListBox1Click()
{
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Topics.size())) {
        // With no topic to go by, the quesited falls on the querent's own house.
        Edit4->setText(Edit3->text());
        Edit4Change();
        return;
    }
    Edit4->setText(HouseText(DerivativeHouse(HouseOf(Edit3), Topics[row].House)));
    Edit4Change();
}

// Moves the querent on to the person chosen. PersonHouse starts from the house already in Edit3,
// so choosing one person after another counts each from the one before.
void TForm23::ListBox2DblClick()
{
    const int row = ListBox2->currentRow();
    if (!CheckBox1->isChecked() || row < 0 || row >= static_cast<int>(Persons.size()))
        return;
    const TopicEntry& person = Persons[row];
    Edit3->setText(HouseText(PersonHouse(HouseOf(Edit3), person)));
    Edit3Change();
    ListBox1Click();
    // An absolute person starts the chain afresh, and its text then stands alone.
    if (person.Absolute) {
        Chain = {person.Text};
    } else {
        // The chain goes on from the person reached, the querent at first.
        if (Chain.isEmpty())
            Chain = {SectionText(Lines, QuestionLine::DefaultPerson)};
        Chain << person.Text;
    }
    // Escaping comes before the colouring, or the span tags put around the separators would be
    // escaped as well and appear as text.
    RichEdit1->setHtml(QStringLiteral("<p>") +
                       EscapeHtml(Chain.join(ChainSeparator))
                           .replace(QStringLiteral("»"), QStringLiteral("<span style=\"color:#ff0000\">»</span>")) +
                       QStringLiteral("</p>"));
    // Comes last because the wording depends on Chain. The house changes above have already told
    // listeners of a change while the chain was still the old one; the call from UpdateBands
    // reaches them with everything in place.
    UpdateBands();
}

// Takes the querent back to house 1 and the chain back to its start, but keeps the topic, whose
// house is then counted from 1 again. While the box is checked the chain holds the default person,
// otherwise it is empty.
void TForm23::ResetPersons()
{
    Edit3->setText(QStringLiteral("1"));
    Edit3Change();
    ListBox1Click();
    Chain.clear();
    RichEdit1->clear();
    if (CheckBox1->isChecked()) {
        Chain = {SectionText(Lines, QuestionLine::DefaultPerson)};
        RichEdit1->setPlainText(Chain.first());
    }
    UpdateBands();
}

// Opens or closes the person list. Persons is emptied along with the list, so no stale entry can
// be reached by row.
void TForm23::CheckBox1Click()
{
    const bool third = CheckBox1->isChecked();
    ListBox2->setEnabled(third);
    RichEdit1->setVisible(third);
    if (third) {
        DisplayList(ListBox2);
        ResetPersons();
        ListBox2->setFocus();
    } else {
        ListBox2->clear();
        Persons.clear();
        ResetPersons();
    }
    Edit3Change();
    Edit4Change();
}

// Checking the box is not enough: ResetPersons leaves the chain at the default person alone, which
// still counts as the querent. The answer turns true once a person is added, or once an absolute
// person with a different text replaces the chain.
bool TForm23::ThirdPersonChosen() const
{
    return CheckBox1->isChecked() && !Chain.isEmpty() &&
           Chain.join(ChainSeparator).trimmed() != SectionText(Lines, QuestionLine::DefaultPerson).trimmed();
}

void TForm23::UpdateBands()
{
    const int finding = Kind == QLatin1Char('H') ? 0 : 1;
    const bool third = ThirdPersonChosen();
    Panel4->setText(SectionText(Lines, (third ? QuestionLine::QuerentBandThird : QuestionLine::QuerentBand) + finding));
    Panel5->setText(
        SectionText(Lines, (third ? QuestionLine::QuesitedBandThird : QuestionLine::QuesitedBand) + finding));
    TellQuestionChanged();
}

// Shared by both rows: fits the significator box and the points field to the house now in the
// edit. A choice the user made in the box gives way to the ruler of the house.
void TForm23::HouseChanged(QLineEdit* house, QComboBox* significator, QLineEdit* points)
{
    const int h = HouseOf(house);
    const auto item = SignificatorItemOfHouse(Question.Chart, Question.Rulers[0], h);
    // A ruler the boxes do not offer leaves the box without a choice.
    significator->setCurrentIndex(item.value_or(-1));
    points->setText(PointsInHouseText(Question.Chart, PointFlags, PointNames, h));
    // The box tells of a change only when its index moves, and does so before the points are set.
    // This call covers a new house with the same ruler and lets listeners see the new points.
    TellQuestionChanged();
}

void TForm23::TellQuestionChanged()
{
    if (QuestionChanged)
        QuestionChanged();
}

void TForm23::Edit3Change() { HouseChanged(Edit3, ComboBox1, Edit1); }

void TForm23::Edit4Change() { HouseChanged(Edit4, ComboBox2, Edit2); }

// Takes a snapshot of the window as plain values, so the receiver does not depend on what the
// window shows later. Without a topic the text stays empty, and a box without a choice gives index
// -1 and an empty name.
HoraryQuestionHeader TForm23::Header() const
{
    HoraryQuestionHeader header;
    header.Querent = ThirdPersonChosen() ? Chain.join(ChainSeparator).remove(QChar(0x202F))
                                         : SectionText(Lines, QuestionLine::DefaultPerson);
    const int row = ListBox1->currentRow();
    header.Topic = row >= 0 && row < static_cast<int>(Topics.size()) ? Topics[row].Text : QString();
    // House 7 with the box text X and the points Y gives "7 - X · Y"; with blank points it ends
    // after X.
    const auto line = [](const QLineEdit* house, const QComboBox* box, const QLineEdit* points) {
        QString text = house->text() + QStringLiteral(" - ") + box->currentText();
        if (!points->text().trimmed().isEmpty())
            text += QString(QChar(0x202F)) + QStringLiteral("·") + QChar(0x202F) + points->text().trimmed();
        return text;
    };
    header.QuerentLine = line(Edit3, ComboBox1, Edit1);
    header.QuesitedLine = line(Edit4, ComboBox2, Edit2);
    header.Significator1 = ComboBox1->currentIndex();
    header.Significator2 = ComboBox2->currentIndex();
    header.QuerentHouse = HouseOf(Edit3);
    header.QuesitedHouse = HouseOf(Edit4);
    header.QuerentName = ComboBox1->currentText();
    header.QuesitedName = ComboBox2->currentText();
    header.QuerentPoints = Edit1->text();
    header.QuesitedPoints = Edit2->text();
    header.ThirdPerson = ThirdPersonChosen();
    return header;
}

void TForm23::Button1Click()
{
    // Taken before the window closes and copied into the timer's handler, so the judgement gets
    // the question as it stood at the click.
    const HoraryQuestionHeader header = Header();
    // A finding question leaves the window open, so further questions can be applied from it.
    if (Kind != QLatin1Char('H')) {
        if (OpenFindingSummary)
            OpenFindingSummary(header);
        return;
    }
    close();
    // The delay lets the window close first. OpenJudgement is tested now and again when the timer
    // fires, since it may be emptied meanwhile.
    if (OpenJudgement)
        QTimer::singleShot(HandOverDelay, this, [this, header] {
            if (OpenJudgement)
                OpenJudgement(header);
        });
}

void TForm23::Button2Click()
{
    if (OpenPreferences)
        OpenPreferences();
}

void TForm23::Button3Click()
{
    if (PageLinks.openChartSettings)
        PageLinks.openChartSettings(Kind);
}

void TForm23::Button4Click()
{
    OpenHelpTopic(Kind == QLatin1Char('H') ? QStringLiteral("HoraryQuestion") : QStringLiteral("FindingQuestion"),
                  windowTitle());
}

// Builds the command menu of one list. Each command gets its list as an argument, so the same
// handlers serve topics and persons.
QMenu* TForm23::CreateListMenu(QListWidget* list, const QString& suffix)
{
    auto* menu = new QMenu(this);
    // The suffix is held by reference, which is enough because this helper runs only inside
    // CreateListMenu. The handler outlives the call and is therefore moved into the connected
    // lambda.
    const auto item = [this, menu, list, &suffix](const QString& name, std::function<void(TForm23*, QListWidget*)> handler) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(name + suffix);
        connect(action, &QAction::triggered, this, [this, list, handler = std::move(handler)] {
            // A command on the person list starts the chain again: the
            // chain may name persons the list no longer holds.
            if (list == ListBox2)
                ResetPersons();
            handler(this, list);
        });
    };
    item(QStringLiteral("MenuEdit"), &TForm23::MenuEditClick);
    item(QStringLiteral("MenuSave"), &TForm23::MenuSaveClick);
    item(QStringLiteral("MenuImport"), &TForm23::MenuImportClick);
    item(QStringLiteral("MenuDefault"), &TForm23::MenuDefaultClick);
    item(QStringLiteral("MenuRefresh"), &TForm23::MenuRefreshClick);
    menu->addSeparator();
    item(QStringLiteral("MenuHelp"), [](TForm23* window, QListWidget*) { window->Button4Click(); });
    // Checked at each opening, since both the user's copy and Kind can change in between. The
    // action is found by name, so the "1" and "2" here must match the suffixes passed in the
    // constructor.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, list] {
        // Default restores the shipped list, so it needs a copy of the user's.
        if (auto* restore = menu->findChild<QAction*>(QStringLiteral("MenuDefault") + (list == ListBox1 ? "1" : "2")))
            restore->setEnabled(QFile::exists(FindReportFile(ReportCustomFolder(ReportFolder), ListFileName(list))));
    });
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { PopupListMenu(list, list->viewport()->mapToGlobal(at) + QPoint(5, 5)); });
    return menu;
}

QMenu* TForm23::MenuOf(const QListWidget* list) const { return list == ListBox1 ? PopupMenu1 : PopupMenu2; }

// The context menu and F2 both come through here, so a disabled person list offers no commands
// either way.
void TForm23::PopupListMenu(QListWidget* list, const QPoint& globalPoint)
{
    if (list->isEnabled())
        MenuOf(list)->popup(globalPoint);
}

// Must name the same file DisplayList reads for the list, or the commands would work on a file
// other than the one shown.
QString TForm23::ListFileName(const QListWidget* list) const
{
    if (list == ListBox2)
        return HoraryPersonFile;
    return Kind == QLatin1Char('H') ? HoraryTopicFile : FindingTopicFile;
}

void TForm23::MenuEditClick(QListWidget* list)
{
    // The list is not read again here; edits show after Refresh or F5.
    ShellOpen(StricturesCopyForEditing(ReportFolder, ListFileName(list)));
}

void TForm23::MenuSaveClick(QListWidget* list)
{
    const QString folder = ChooseFolder(SaveToFolderPrompt, GetDesktopFolder());
    if (!folder.isEmpty())
        SaveStricturesTo(ReportFolder, ListFileName(list), folder);
}

void TForm23::MenuImportClick(QListWidget* list)
{
    // A list is a list of topics or persons only when an entry can be read from it.
    const auto holdsEntries = [](const QStringList& lines) { return !TopicEntries(lines).empty(); };
    ImportFromChosenFolder(ChooseFolder, ReportFolder, ListFileName(list), holdsEntries, NoEntriesMessage,
                           ListImportedMessage, [this, list] { MenuRefreshClick(list); });
}

void TForm23::MenuDefaultClick(QListWidget* list)
{
    if (!AskYesNo(ProgramTitle, RestoreListQuestion))
        return;
    RestoreShippedStrictures(ReportFolder, ListFileName(list));
    MenuRefreshClick(list);
}

// For an unchecked box the person list has to stay empty, so the command does nothing. Otherwise
// the persons are reset even when only the topics were read again, which puts the querent back at
// house 1.
void TForm23::MenuRefreshClick(QListWidget* list)
{
    if (list == ListBox2 && !CheckBox1->isChecked())
        return;
    DisplayList(list);
    ResetPersons();
}

// Handles the keys of the two lists and the chain display before the widgets and the dialog see
// them; returning true ends the event there.
bool TForm23::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QListWidget*>(watched);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // In a list or the chain display Escape takes back the persons chosen. Passed on, it would
        // reach the dialog and close the window, as it still does from the other fields.
        if (key == Qt::Key_Escape && (list != nullptr || watched == RichEdit1)) {
            ResetPersons();
            if (ListBox2->isEnabled())
                ListBox2->setFocus();
            return true;
        }
        if (list != nullptr && key == Qt::Key_F2) {
            PopupListMenu(list, mapToGlobal(list->geometry().topLeft() + QPoint(20, 100)));
            return true;
        }
        if (list != nullptr && key == Qt::Key_F5) {
            MenuRefreshClick(list);
            return true;
        }
        // Enter chooses the person, as a double click does, and never reaches Continue.
        if (list == ListBox2 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            ListBox2DblClick();
            return true;
        }
    }
    // Mouse events of a text edit arrive at its viewport, whereas its keys arrive at the edit
    // itself, so the two are compared separately.
    if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RichEdit1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
