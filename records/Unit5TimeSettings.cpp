/*
 * Shows the rules of one time region as columns of text and, in edit mode, lets the user add,
 * delete, revert, save and import the rule files behind them. CurrentTimeRegion names the wanted
 * region; DisplayTimeSettings reads it, refills the selector and the list, and is called again
 * after an action that changes files. Handlers normally start with CloseAllPanels, so one panel or
 * editor is open at a time, and then open what they need. Long tree copies run between ShowPanel13
 * and HideProgress with the window disabled. Other windows are reached through callbacks that
 * TimeSettingsWindow fills in, and OpenTimeSettings is the entry that places and shows the single
 * window.
 */
#include "records/Unit5TimeSettings.h"

#include "foundation/HelpBrowser.h"
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"
#include "records/CountriesRegionsCities.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "records/TimeSettingsSection.h"
#include "records/TimeRegionDataDate.h"
#include "records/TimeRegionTree.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"
#include "records/CurrentLocation.h"
#include "records/PlacePicker.h"
#include "records/Unit12TimeEdit.h"
#include "records/Unit2NewChart.h"
#include "records/Unit9CurrentLoc.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Name of the wanted region, without folder or extension. Empty makes DisplayTimeSettings take the
// first name. A name that is not in the list stays here while the selector shows its first entry,
// which is why several handlers copy the selector's text back before they refresh.
QString CurrentTimeRegion;
// The one instance, created on demand by TimeSettingsWindow and set back to null by the
// destructor.
TForm5* Form5 = nullptr;

namespace {

constexpr int OfferLines[] = {7, 8};
// These constants are positions in the section texts. Some captions are reached by offset: this
// one plus 1 to 3 gives the texts 21 to 23, so those lines must stay together and in order.
constexpr int MenuUnusedLine = 20;
// Start of a run of five captions, 24 to 28, read as this value plus 0 to 4. The run for regions
// starts at 29 in the same way.
constexpr int MenuAddCountryLine = 24;
constexpr int MenuAddRegionLine = 29;
constexpr int MenuSaveLine = 12;
constexpr int MenuImportLine = 14;
constexpr int MenuExitLine = 15;
constexpr int MenuAddNewLine = 17;
constexpr int MenuDeleteLine = 18;
constexpr int MenuRevertLine = 19;
constexpr int EditButtonLine = 34;
constexpr int InstructionsLine = 35;
constexpr int AskRevertLine = 39;
constexpr int AskRevertEditedLine = 40;
constexpr int NothingToRevertLine = 42;
constexpr int NewNameLabelLine = 45;
constexpr int CopyRulesLine = 46;
constexpr int NoNameLine = 47;
constexpr int BadNameLine = 48;
constexpr int NameTakenLine = 49;
constexpr int CopiedFromLine = 52;
constexpr int AskEnterLine = 89;
constexpr int CopyingLine = 90;
constexpr int EditModeOnLine = 92;
constexpr int SavedLine = 93;
constexpr int AskExitLine = 95;
constexpr int AskImportLine = 96;
constexpr int NotATreeLine = 97;
constexpr int ImportedLine = 98;
constexpr int EditModeTitleLine = 99;

// Appended to the items that open a panel or a dialog.
const QString Ellipsis = QStringLiteral("\u2026");

// The text is taken by value so that it can be moved on. Texts with two different markers are
// filled by nesting two calls, as in MenuDeleteClick.
QString WithFirst(QString text, const QString& marker, const QString& value)
{
    return ReplaceFirst(std::move(text), marker, value);
}

// A time-region name is the country code, "-" and Latin letters and digits.
bool IsTimeRegionName(const QString& name)
{
    // Compares against the ASCII ranges instead of asking for any letter, because the name becomes
    // a file name. \"FR-South2\" passes, while \"FR-Sud Est\" stops at the space and
    // \"FR-Orléans\" at the accented letter.
    for (const QChar c : name) {
        const bool latin = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        if (!latin && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// The parent owns the frame. It starts hidden, so a panel takes no room in the window until a
// handler shows it; the caller adds the contents.
QFrame* PanelFrame(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->hide();
    return panel;
}

} // namespace

TForm5::TForm5(QWidget* parent)
    : QDialog(parent)
    , Texts(LoadSectionTexts(QStringLiteral("TimeSettings"), TimeSettingsTextCount))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The font is set before the child widgets exist so that they inherit it. The width of Edit1
    // below is measured from that font.
    QFont windowFont = font();
    windowFont.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(windowFont);
    // Defaults for the callbacks, so the window can be used without the chart windows.
    // TimeSettingsWindow replaces the ones that ask about the chosen place. RulesChanged and
    // PlacesChanged get no default here and are therefore tested before each call.
    ChooseFolder = FolderDialogOf(this);
    Now = [] { return NowUtcTimestamp(); };
    CountryLines = [] {
        PlaceLists lists;
        LoadCountryLists(lists);
        return lists.CountryList;
    };
    ChosenCountryCode = [] { return QString(); };
    CurrentLocationTimeRegion = [] { return QString(); };
    ChosenRegion = [] { return ChosenPlace(); };
    ShowPlace = [](const QString&, const QString&) {};

    ComboBox1 = new QComboBox(this);
    ListBox1 = new QListWidget(this);
    // A fixed-pitch font keeps the columns of the rule lines aligned, and LayOut relies on it when
    // it converts character counts to pixels.
    QFont listFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    listFont.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    listFont.setBold(ScaleIndex > 3);
    ListBox1->setFont(listFont);
    Label1 = new QLabel(Text(2), this);
    Label2 = new QLabel(Text(3), this);
    Label3 = new QLabel(Text(4), this);
    Label4 = new QLabel(Text(5), this);
    Label5 = new QLabel(Text(6), this);
    Label7 = new QLabel(this);
    Button1 = new QPushButton(Text(EditButtonLine), this);
    Button2 = new QPushButton(HelpCaption, this);
    Button3 = new QPushButton(CloseCaption, this);
    Panel5 = new QLabel(this);
    Panel5->setFrameShape(QFrame::Panel);
    Panel5->setFrameShadow(QFrame::Sunken);

    Panel13 = PanelFrame(this);
    Label15 = new QLabel(Panel13);
    ProgressBar1 = new QProgressBar(Panel13);
    ProgressBar1->setRange(0, 100);
    auto* progressLayout = new QVBoxLayout(Panel13);
    progressLayout->addWidget(Label15);
    progressLayout->addWidget(ProgressBar1);

    Panel15 = PanelFrame(this);
    Label17 = new QLabel(Text(OfferLines[0]) + QStringLiteral("\n\n") + Text(OfferLines[1]), Panel15);
    Label17->setWordWrap(true);
    Button17 = new QPushButton(Text(EditButtonLine), Panel15);
    Button18 = new QPushButton(Text(InstructionsLine), Panel15);
    Button19 = new QPushButton(CancelCaption, Panel15);
    auto* offerButtons = new QHBoxLayout;
    for (QPushButton* button : {Button17, Button18, Button19})
        offerButtons->addWidget(button);
    auto* offerLayout = new QVBoxLayout(Panel15);
    offerLayout->addWidget(Label17);
    offerLayout->addLayout(offerButtons);

    Panel7 = PanelFrame(this);
    ComboBox3 = new QComboBox(Panel7);
    Edit1 = new QLineEdit(Panel7);
    // The country prefix follows ComboBox3 and cannot be typed, so a new name starts with the code
    // of the listed country.
    Edit1->setReadOnly(true);
    Edit1->setFixedWidth(Edit1->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    Edit2 = new QLineEdit(Panel7);
    // With a two-letter code and the hyphen, a full name has at most 2 + 1 + 11 = 14 characters.
    Edit2->setMaxLength(11);
    CheckBox1 = new QCheckBox(Text(CopyRulesLine), Panel7);
    Label9 = new QLabel(Text(NewNameLabelLine), Panel7);
    Button6 = new QPushButton(ApplyCaption, Panel7);
    Button7 = new QPushButton(CancelCaption, Panel7);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(Edit1);
    nameRow->addWidget(new QLabel(QStringLiteral("\u2013"), Panel7));
    nameRow->addWidget(Edit2, 1);
    auto* newButtons = new QHBoxLayout;
    newButtons->addWidget(Button6);
    newButtons->addWidget(Button7);
    auto* newLayout = new QVBoxLayout(Panel7);
    newLayout->addWidget(ComboBox3);
    newLayout->addWidget(Label9);
    newLayout->addLayout(nameRow);
    newLayout->addWidget(CheckBox1);
    newLayout->addLayout(newButtons);

    PopupMenu1 = new QMenu(this);
    MenuCountry = PopupMenu1->addMenu(Text(MenuCountryLine));
    MenuAddCountry = MenuCountry->addAction(Text(MenuAddCountryLine) + Ellipsis);
    MenuRenameCountry = MenuCountry->addAction(Text(MenuAddCountryLine + 1) + Ellipsis);
    MenuDeleteCountry = MenuCountry->addAction(Text(MenuAddCountryLine + 2) + Ellipsis);
    MenuCountry->addSeparator();
    MenuAddedCountries = MenuCountry->addAction(Text(MenuAddCountryLine + 3));
    MenuDeletedCountries = MenuCountry->addAction(Text(MenuAddCountryLine + 4));
    MenuRegion = PopupMenu1->addMenu(Text(MenuCountryLine + 1));
    MenuAddRegion = MenuRegion->addAction(Text(MenuAddRegionLine) + Ellipsis);
    MenuEditRegion = MenuRegion->addAction(Text(MenuAddRegionLine + 1) + Ellipsis);
    MenuDeleteRegion = MenuRegion->addAction(Text(MenuAddRegionLine + 2));
    MenuRegion->addSeparator();
    MenuAddedRegions = MenuRegion->addAction(Text(MenuAddRegionLine + 3));
    MenuDeletedRegions = MenuRegion->addAction(Text(MenuAddRegionLine + 4));
    MenuTimeRegion = PopupMenu1->addMenu(Text(MenuTimeRegionLine));
    MenuAddNew = MenuTimeRegion->addAction(Text(MenuAddNewLine) + Ellipsis);
    MenuDelete = MenuTimeRegion->addAction(Text(MenuDeleteLine));
    MenuRevert = MenuTimeRegion->addAction(Text(MenuRevertLine));
    MenuTimeRegion->addSeparator();
    MenuUnused = MenuTimeRegion->addAction(Text(MenuUnusedLine));
    MenuMissing = MenuTimeRegion->addAction(Text(MenuUnusedLine + 1));
    MenuEdited = MenuTimeRegion->addAction(Text(MenuUnusedLine + 2));
    MenuDeleted = MenuTimeRegion->addAction(Text(MenuUnusedLine + 3));
    MenuSaveCurrentSettings = PopupMenu1->addAction(Text(MenuSaveLine) + Ellipsis);
    MenuImport = PopupMenu1->addAction(Text(MenuImportLine) + Ellipsis);
    MenuExitEditMode = PopupMenu1->addAction(Text(MenuExitLine));
    PopupMenu1->addSeparator();
    MenuInstructions = PopupMenu1->addAction(Text(InstructionsLine));

    // LayOut puts Panel6, Panel8, Panel9, Panel10 and Panel14 into the window's layout, so the
    // panels have to be built before it runs.
    BuildPlacePanels();
    BuildChangeListPanel();
    LayOut();

    // The activated signal comes from a choice by the user, not from clear, addItems or
    // setCurrentIndex. DisplayTimeSettings can therefore rebuild the box without calling itself
    // again through this connection.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { OpenHelpTopic(HelpTopic(), TimeRegionLabel); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
    connect(Button17, &QPushButton::clicked, this, &TForm5::Button17Click);
    const auto instructions = [this] { OpenHelpTopic(QStringLiteral("EditMode"), Text(EditModeTitleLine)); };
    connect(Button18, &QPushButton::clicked, this, instructions);
    connect(MenuInstructions, &QAction::triggered, this, instructions);
    connect(Button19, &QPushButton::clicked, Panel15, &QWidget::hide);
    connect(ComboBox3, &QComboBox::activated, this, [this] { ComboBox3Change(); });
    connect(Button6, &QPushButton::clicked, this, &TForm5::Button6Click);
    connect(Button7, &QPushButton::clicked, this, [this] { CloseAllPanels(); });
    connect(MenuAddNew, &QAction::triggered, this, &TForm5::MenuAddNewClick);
    connect(MenuDelete, &QAction::triggered, this, &TForm5::MenuDeleteClick);
    connect(MenuRevert, &QAction::triggered, this, &TForm5::MenuRevertClick);
    connect(MenuSaveCurrentSettings, &QAction::triggered, this, &TForm5::MenuSaveCurrentSettingsClick);
    connect(MenuImport, &QAction::triggered, this, &TForm5::MenuImportClick);
    connect(MenuExitEditMode, &QAction::triggered, this, &TForm5::MenuExitEditModeClick);
    // Pairs each menu item that opens a list with the list it asks for, so one loop can connect
    // them. A new list needs a row here.
    const std::pair<QAction*, ChangeList> lists[] = {
        {MenuUnused, ChangeList::Unused},
        {MenuMissing, ChangeList::Missing},
        {MenuEdited, ChangeList::Edited},
        {MenuDeleted, ChangeList::Deleted},
        {MenuAddedCountries, ChangeList::AddedCountries},
        {MenuDeletedCountries, ChangeList::DeletedCountries},
        {MenuAddedRegions, ChangeList::AddedRegions},
        {MenuDeletedRegions, ChangeList::DeletedRegions},
    };
    // The copy in the capture, list = list, is needed because before C++20 a lambda cannot capture
    // a structured binding by its name alone.
    for (const auto& [action, list] : lists)
        connect(action, &QAction::triggered, this, [this, list = list] { OpenChangeList(list); });
    connect(MenuAddCountry, &QAction::triggered, this, &TForm5::MenuAddCountryClick);
    connect(MenuRenameCountry, &QAction::triggered, this, &TForm5::MenuRenameCountryClick);
    connect(MenuDeleteCountry, &QAction::triggered, this, &TForm5::MenuDeleteCountryClick);
    connect(MenuAddRegion, &QAction::triggered, this, &TForm5::MenuAddRegionClick);
    connect(MenuEditRegion, &QAction::triggered, this, &TForm5::MenuEditRegionClick);
    connect(MenuDeleteRegion, &QAction::triggered, this, &TForm5::MenuDeleteRegionClick);
    // Key presses arrive at the list itself but mouse presses at its viewport, so eventFilter has
    // to be installed on both.
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);
    ShowUpdateDates();
}

TForm5::~TForm5()
{
    // The owner may delete the window as its child. Clearing the pointer makes the next
    // TimeSettingsWindow call build a new one instead of returning a dangling address.
    if (Form5 == this)
        Form5 = nullptr;
}

QString TForm5::Text(int line) const { return SectionText(Texts, line); }

void TForm5::LayOut()
{
    // The headings stand over the columns of the list's monospaced text.
    const int w = QFontMetrics(ListBox1->font()).horizontalAdvance(QLatin1Char('0'));
    auto* headings = new QHBoxLayout;
    headings->setSpacing(0);
    // The first four columns take 25 + 13 + 13 + 22 = 73 characters. Label5 gets the remaining
    // width, about 23 characters at the list's minimum of 96. These numbers have to match the
    // column widths that RuleLineDisplay produces.
    const int widths[] = {25 * w, 13 * w, 13 * w, 22 * w};
    QLabel* heads[] = {Label1, Label2, Label3, Label4};
    // A heading longer than its column wraps rather than pushing the
    // others off their columns.
    for (int i = 0; i < 4; ++i) {
        heads[i]->setFixedWidth(widths[i]);
        heads[i]->setWordWrap(true);
        heads[i]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        headings->addWidget(heads[i]);
    }
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    headings->addWidget(Label5, 1);
    // Shifts the headings right by the list's frame and a small inset, so they start about where
    // the item text starts.
    headings->setContentsMargins(ListBox1->frameWidth() + 4, 0, 0, 0);
    ListBox1->setMinimumWidth(96 * w);
    ListBox1->setMinimumHeight(QFontMetrics(ListBox1->font()).height() * 16);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ComboBox1);
    buttons->addWidget(Label7);
    buttons->addStretch();
    for (QPushButton* button : {Button1, Button2, Button3})
        buttons->addWidget(button);

    // The list has the stretch factor and takes up spare height. The panels sit between it and the
    // buttons; a hidden one takes no space, and showing one shrinks the list rather than covering
    // it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headings);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Panel15);
    layout->addWidget(Panel7);
    for (QFrame* panel : {Panel6, Panel8, Panel9, Panel10, Panel14})
        layout->addWidget(panel);
    layout->addWidget(Panel13);
    layout->addLayout(buttons);
    layout->addWidget(Panel5);
}

void TForm5::ShowUpdateDates()
{
    // An empty date is replaced by NoDateTimestamp before formatting, so the formatter is not
    // handed an empty value.
    const Timestamp date = TimeRegionDataDate();
    Panel5->setText(UpdateListDateLabel + QChar(0x202F) + QLatin1Char(' ') +
                    FormatTimestampGmt(date.isEmpty() ? NoDateTimestamp : date));
}

// Rebuilds the whole view from the files on disk, so callers set CurrentTimeRegion and finish
// their file work first. The selection in the list is lost.
void TForm5::DisplayTimeSettings()
{
    const QStringList names = TimeRegionNames();
    ComboBox1->clear();
    ComboBox1->addItems(names);
    if (CurrentTimeRegion.isEmpty())
        CurrentTimeRegion = names.value(0);
    // A name that is not found gives -1, which qMax turns into the first entry. With no names at
    // all the box stays empty, and currentText then yields an empty string for the calls below.
    ComboBox1->setCurrentIndex(qMax(0, static_cast<int>(names.lastIndexOf(CurrentTimeRegion))));
    // The raw rule lines are kept in the same order as the list rows, because the rows hold
    // display text. ListBox1DblClick uses the row number to get back to the raw line, so the two
    // must be filled together.
    DisplayedRules = LoadTimeRegionRules(ComboBox1->currentText());
    ListBox1->clear();
    for (const QString& line : DisplayedRules)
        ListBox1->addItem(RuleLineDisplay(line));
    setWindowTitle(TimeRegionLabel + QStringLiteral(":  ") + ComboBox1->currentText());
    Label7->setText(Marker());
    ShowUpdateDates();
}

// Gives \"N\" for a region without pristine rules, \"M\" for one whose rules differ from them, and
// an empty string for an unchanged region, for no region, or outside edit mode. The pristine check
// comes first since there is nothing to compare without it. MenuRevertClick decides by these
// letters too.
QString TForm5::Marker() const
{
    const QString name = ComboBox1->currentText();
    if (!TimeRegionEditMode() || name.isEmpty())
        return {};
    if (!HasPristineRules(name))
        return QStringLiteral("N");
    return RulesDifferFromPristine(name) ? QStringLiteral("M") : QString();
}

// Brings the window back to its resting state: panels and rule editor hidden, selector usable.
// Handlers that lock ComboBox1 must do so after this call, or it would be enabled again. Panel13
// is left out because ShowPanel13 and HideProgress look after it.
void TForm5::CloseAllPanels()
{
    for (QFrame* panel : {Panel6, Panel7, Panel8, Panel9, Panel10, Panel14, Panel15})
        panel->hide();
    ComboBox1->setEnabled(true);
    if (Form12 && Form12->isVisible())
        Form12->hide();
}

void TForm5::OpenFor(const QString& timeRegion)
{
    CurrentTimeRegion = timeRegion;
    CloseAllPanels();
    DisplayTimeSettings();
}

// The copy jobs report back through a callback while the handler is still running, so the event
// loop gets no turn to paint. The repaint here and in ShowProgress draws the panel at once.
void TForm5::ShowPanel13(const QString& caption)
{
    Label15->setText(caption);
    ProgressBar1->setValue(0);
    Panel13->show();
    Panel13->repaint();
}

void TForm5::ShowProgress(int percent)
{
    ProgressBar1->setValue(percent);
    ProgressBar1->repaint();
}

void TForm5::HideProgress()
{
    Panel13->hide();
    // Undoes the setEnabled(false) that callers issue after ShowPanel13. Each such job must reach
    // this call, or the window stays locked.
    setEnabled(true);
}

// The done text is used on success and the path on failure. The path is made absolute and given
// native separators so that the user can find the file.
void TForm5::ReportJob(bool ok, const QString& failedPath, const QString& done)
{
    ShowMsg(ok ? done : MsgTreeJobFailed.arg(QDir::toNativeSeparators(QFileInfo(failedPath).absoluteFilePath())));
}

void TForm5::ComboBox1Change()
{
    // The editor was opened for a rule of the region shown before, so it is hidden before another
    // region is loaded.
    if (Form12 && Form12->isVisible())
        Form12->hide();
    CurrentTimeRegion = ComboBox1->currentText();
    DisplayTimeSettings();
}

// The enabled states are refreshed on each opening because the selected region may have changed
// since the last one. popup returns at once; the chosen action arrives later through its triggered
// signal.
void TForm5::PopUpMenu(const QPoint& at)
{
    MenuDelete->setEnabled(!ComboBox1->currentText().isEmpty());
    MenuRevert->setEnabled(!ComboBox1->currentText().isEmpty());
    SetRegionItems();
    PopupMenu1->popup(at);
}

// Outside edit mode the button shows the offer to enter it; in edit mode the same button opens the
// menu.
void TForm5::Button1Click()
{
    CloseAllPanels();
    if (!TimeRegionEditMode()) {
        Panel15->show();
        return;
    }
    PopUpMenu(mapToGlobal(QPoint(100, 100)));
}

// Opens the rule editor for the current row; Enter in the list comes here as well. Nothing happens
// outside edit mode or when the region has no rules.
void TForm5::ListBox1DblClick()
{
    if (!TimeRegionEditMode() || DisplayedRules.isEmpty())
        return;
    // After a refill no row is current, so the first one is taken. The check above has made sure
    // that it exists.
    if (ListBox1->currentRow() < 0)
        ListBox1->setCurrentRow(0);
    EditedRuleLine = DisplayedRules.value(ListBox1->currentRow());
    CloseAllPanels();
    // Locked while the editor is open, so that the region cannot change under the rule being
    // edited. CloseAllPanels unlocks it, hence the order.
    ComboBox1->setEnabled(false);
    // The editor is built on first use and then reused, so its callback is set once. The callback
    // reloads this window first and then passes the change on to whoever listens to RulesChanged.
    if (!Form12) {
        WaitCursor wait;
        Form12 = new TForm12(this);
        Form12->RulesChanged = [this] {
            DisplayTimeSettings();
            if (RulesChanged)
                RulesChanged();
        };
    }
    // The title carries the region and the first 21 characters of the displayed rule, to show
    // which line is being edited. It is set anew on each opening because the window is reused.
    Form12->setWindowTitle(TimeRegionEditorTitle + QStringLiteral(": ") + QChar(0x202F) + CurrentTimeRegion +
                           QChar(0x202F) + QStringLiteral(" · ") + QChar(0x202F) +
                           RuleLineDisplay(EditedRuleLine).left(21));
    Form12->SetData();
    Form12->SetTimeRegionList();
    Form12->show();
    Form12->raise();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ListBox1DblClick();
            // Returning true ends the handling here. Otherwise Enter could travel on to the dialog
            // and press its default button.
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            PopUpMenu(ListBox1->mapToGlobal(QPoint(100, 100)));
            return true;
        }
    }
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && TimeRegionEditMode()) {
            // In edit mode a right click closes open panels before the menu appears, just as
            // Button1Click does. Outside edit mode the press goes on to the list as usual.
            CloseAllPanels();
            PopUpMenu(mouse->globalPosition().toPoint() + QPoint(5, 5));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Opened at a fixed place beside the new-chart window: a wide window on a
    // small screen or at a large scale is drawn back inside the work area.
    FitWindowToWorkArea(this, size());
}

// The window object is kept and shown again later, so panels are closed and the focus is returned
// to the list for the next opening.
void TForm5::closeEvent(QCloseEvent* event)
{
    CloseAllPanels();
    ListBox1->setFocus();
    QDialog::closeEvent(event);
}

// Enters edit mode after a confirmation. The view is refreshed whatever the result, since the
// marker beside the selector depends on the mode; the help topic opens on success alone.
void TForm5::Button17Click()
{
    CloseAllPanels();
    if (!AskYesNo(windowTitle(), Text(AskEnterLine)))
        return;
    ShowPanel13(Text(CopyingLine).replace(QStringLiteral("[$$]"), QStringLiteral("\n")));
    setEnabled(false);
    const TreeJobResult result = EnterEditMode(Now(), [this](int percent) { ShowProgress(percent); });
    HideProgress();
    DisplayTimeSettings();
    if (result.Ok())
        OpenHelpTopic(QStringLiteral("EditMode"), Text(EditModeTitleLine));
    ReportJob(result.Ok(), result.FailedPath, Text(EditModeOnLine));
}

// Prepares Panel7 for a new region. ShownCountryLines and the entries of ComboBox3 are filled in
// the same order, so an index in the box finds the full line with its two-letter code.
void TForm5::MenuAddNewClick()
{
    Edit2->clear();
    CloseAllPanels();
    CurrentTimeRegion = ComboBox1->currentText();
    ShownCountryLines = CountryLines();
    ComboBox3->clear();
    for (const QString& line : ShownCountryLines)
        ComboBox3->addItem(CopyFrom1(line, 3));
    const QString chosen = ChosenCountryCode();
    // Starts with the country chosen elsewhere if it is listed, otherwise with the first entry. An
    // empty code is skipped explicitly, since it would match an empty line.
    int index = 0;
    for (int i = 0; i < ShownCountryLines.size(); ++i) {
        if (!chosen.isEmpty() && ShownCountryLines[i].left(2) == chosen)
            index = i;
    }
    ComboBox3->setCurrentIndex(ShownCountryLines.isEmpty() ? -1 : index);
    // setCurrentIndex does not emit activated, so the prefix in Edit1 has to be updated by a
    // direct call.
    ComboBox3Change();
    Panel7->show();
    ComboBox1->setEnabled(false);
    ComboBox3->setFocus();
}

void TForm5::ComboBox3Change()
{
    // With nothing selected the index is -1; value then returns an empty string and the prefix is
    // cleared.
    Edit1->setText(ShownCountryLines.value(ComboBox3->currentIndex()).left(2).toUpper());
}

// Creates the rule file for the typed name. With the prefix \"FR\" and \"south2\" typed, the name
// is \"FR-South2\" and the file \"FR-South2.tr\". Each refusal returns with Panel7 still open and
// the input in place, so the user can correct it.
void TForm5::Button6Click()
{
    const QString typed = Trim(Edit2->text());
    const QString name = Edit1->text() + QLatin1Char('-') + CapitalizeFirst(typed);
    if (typed.isEmpty())
        return ShowMsg(Text(NoNameLine));
    if (!IsTimeRegionName(name))
        return ShowMsg(Text(BadNameLine));
    const QString target = TimeRegionsFolder() + name + QStringLiteral(".tr");
    // Checked before writing, because an existing rule file would otherwise be replaced by the
    // copy or by the base line.
    if (QFileInfo::exists(target))
        return ShowMsg(Text(NameTakenLine));
    const QString shown = ComboBox1->currentText();
    // The shown region is copied if the box is checked and there is one to copy. In the other
    // cases the new file starts with BaseRuleLine as its single rule, so the list is not empty and
    // can be edited.
    const bool copy = CheckBox1->isChecked() && !shown.isEmpty();
    const bool written = copy ? CopyFileOver(TimeRegionsFolder() + shown + QStringLiteral(".tr"), target)
                              : TryWriteTextLines(target, {BaseRuleLine});
    if (!written)
        return ShowMsg(MsgRuleFilesNotWritten + QStringLiteral("\r\n  ") + name);
    // The new name is made current before the refresh, which then finds the new file and selects
    // it.
    CurrentTimeRegion = name;
    DisplayTimeSettings();
    Panel7->hide();
    ComboBox1->setEnabled(true);
    QString message = WithFirst(Text(CreatedLine), QStringLiteral("[$$]"), name);
    if (copy)
        message += QStringLiteral("\r\n") + WithFirst(Text(CopiedFromLine), QStringLiteral("[$$]"), shown);
    ShowMsg(message);
}

void TForm5::MenuDeleteClick()
{
    CloseAllPanels();
    const QString name = ComboBox1->currentText();
    if (name.isEmpty())
        return;
    // Places whose regions name the time region would lose their rules.
    const QStringList regions = RegionsNamingTimeRegion(name);
    // If regions still name this time region, the question lists them one per line between blank
    // lines; otherwise the shorter question is used. Deletion is allowed in both cases once the
    // user agrees.
    const QString question =
        regions.isEmpty()
            ? WithFirst(Text(AskDeleteLine), QStringLiteral("[$$]"), name)
            : WithFirst(WithFirst(AskDeleteNamedTimeRegion, QStringLiteral("[$$]"), name), QStringLiteral("[@@]"),
                        QStringLiteral("\r\n\r\n") + regions.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n"));
    if (!AskYesNo(windowTitle(), question))
        return;
    if (!QFile::remove(TimeRegionsFolder() + name + QStringLiteral(".tr")))
        return ShowMsg(MsgRuleFilesNotWritten + QStringLiteral("\r\n  ") + name);
    // The deleted name can no longer be shown, so the view goes to the region of the current
    // location. If that is empty or not in the list, DisplayTimeSettings falls back to the first
    // one.
    CurrentTimeRegion = CurrentLocationTimeRegion();
    DisplayTimeSettings();
    if (RulesChanged)
        RulesChanged();
}

void TForm5::MenuRevertClick()
{
    CloseAllPanels();
    const QString name = ComboBox1->currentText();
    const QString marker = Marker();
    // A region marked \"N\" has no pristine rules to go back to, so it is refused before anything
    // is asked. An unmarked region may still be reverted, with a different question from an edited
    // one.
    if (marker == QStringLiteral("N"))
        return ShowMsg(Text(NothingToRevertLine));
    const QString question =
        WithFirst(Text(marker == QStringLiteral("M") ? AskRevertEditedLine : AskRevertLine), QStringLiteral("[$$]"), name);
    if (!AskYesNo(windowTitle(), question))
        return;
    // Copies this one rule file back from the backup folder. The view and the listeners are
    // refreshed before the result is examined, so they show what is on disk after a failure too.
    const RuleFilesResult result = CopyRuleFiles({name}, TRDataBackupFolder());
    DisplayTimeSettings();
    if (RulesChanged)
        RulesChanged();
    if (!result.NotWritten.isEmpty() || !result.Missing.isEmpty())
        return ShowMsg(MsgRuleFilesNotWritten + QStringLiteral("\r\n  ") + name);
    ShowMsg(MsgTimeRegionReverted);
}

void TForm5::MenuSaveCurrentSettingsClick()
{
    CloseAllPanels();
    // An empty path means that the user cancelled the folder dialog.
    const QString folder = ChooseFolder(NewFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    // A copy inside the tree it copies would be copied again by every job.
    if (IsInsideFolder(folder, TRDataFolder()))
        return ShowMsg(MsgFolderInsideData);
    ShowPanel13(Text(CopyingLine).replace(QStringLiteral("[$$]"), QStringLiteral("\n")));
    setEnabled(false);
    const TreeJobResult result =
        CopyPlaceTree(TRDataFolder(), SavedTreeFolder(folder, Now()), [this](int percent) { ShowProgress(percent); });
    HideProgress();
    ReportJob(result.Ok(), result.FailedPath, Text(SavedLine));
}

// Replaces the place data with a saved tree. The loop goes back to the question after an
// unsuitable folder and ends when a saved tree is chosen or the user declines or cancels.
void TForm5::MenuImportClick()
{
    CloseAllPanels();
    QString folder;
    for (;;) {
        if (!AskYesNo(windowTitle(), Text(AskImportLine)))
            return;
        folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
        if (folder.isEmpty())
            return;
        // Both directions are tested: the source may not lie in the data tree, nor the data tree
        // in the source, because the job would then replace files it is reading from.
        if (IsInsideFolder(folder, TRDataFolder()) || IsInsideFolder(TRDataFolder(), folder)) {
            ShowMsg(MsgFolderInsideData);
            continue;
        }
        if (IsSavedPlaceTree(folder))
            break;
        ShowMsg(Text(NotATreeLine).replace(QStringLiteral("[$$]"), QStringLiteral("\r\n")));
    }
    ShowPanel13(Text(CopyingLine).replace(QStringLiteral("[$$]"), QStringLiteral("\n")));
    setEnabled(false);
    const TreeJobResult result = ReplacePlaceTree(folder, false, [this](int percent) { ShowProgress(percent); });
    HideProgress();
    if (result.Ok()) {
        // Keeps the region on display if the imported tree has it too; otherwise the refresh shows
        // the first one. On failure the view is left as it was.
        CurrentTimeRegion = ComboBox1->currentText();
        DisplayTimeSettings();
        TreeReplaced();
    }
    ReportJob(result.Ok(), result.FailedPath, Text(ImportedLine));
}

void TForm5::MenuExitEditModeClick()
{
    CloseAllPanels();
    if (!AskYesNo(windowTitle(), Text(AskExitLine)))
        return;
    // The lambda limits the wait cursor to the call itself, so it is gone before the refresh and
    // the final message.
    const TreeJobResult result = [] {
        WaitCursor wait;
        return LeaveEditMode();
    }();
    CurrentTimeRegion = ComboBox1->currentText();
    DisplayTimeSettings();
    if (result.Ok())
        TreeReplaced();
    ReportJob(result.Ok(), result.FailedPath, MsgEditModeLeft);
}

// Places come before rules: listeners first refill their country boxes, and the rules are then
// reloaded for the time region that the picker holds afterwards.
void TForm5::TreeReplaced()
{
    if (PlacesChanged)
        PlacesChanged();
    if (RulesChanged)
        RulesChanged();
}

// Returns the existing window or builds and connects it. The owner matters on the first call
// alone. The callbacks test Form2 and Form9 when they run, not here, because those windows may be
// created after this one.
TForm5* TimeSettingsWindow(QWidget* owner)
{
    if (Form5)
        return Form5;
    Form5 = new TForm5(owner);
    Form5->ChosenCountryCode = [] { return Form2 ? Form2->Picker->ChosenCountryCode : QString(); };
    Form5->CurrentLocationTimeRegion = [] { return CurrentLocationRegion; };
    Form5->ChosenRegion = [] {
        // Without a chosen region the country is still passed on and the region fields stay empty.
        // Without Form2 all four fields are empty.
        if (!Form2 || !Form2->Picker->RegionChosen)
            return ChosenPlace{Form2 ? Form2->Picker->ChosenCountryCode : QString(),
                               Form2 ? Form2->Picker->ChosenCountryName : QString(), {}, {}};
        const PlacePicker* picker = Form2->Picker;
        return ChosenPlace{picker->ChosenCountryCode, picker->ChosenCountryName, picker->ChosenRegionCode,
                           picker->ChosenRegionName};
    };
    Form5->ShowPlace = [](const QString& country, const QString& region) {
        if (Form2)
            Form2->Picker->SelectPlace(country, region, {});
    };
    Form5->RulesChanged = [] {
        if (!Form2 || !Form2->isVisible())
            return;
        // The rules and the name of the region they were loaded for are replaced together, so the
        // picker's pair stays consistent. SetTimeParameters comes last because it should work with
        // the new rules.
        Form2->Picker->TimeRegionRules = LoadTimeRegionRules(Form2->Picker->ChosenTimeRegion);
        Form2->Picker->LoadedRulesRegion = Form2->Picker->ChosenTimeRegion;
        Form2->SetTimeParameters();
    };
    Form5->PlacesChanged = [] {
        if (Form2)
            Form2->SetCountryComboBox();
        if (Form9)
            Form9->SetCountryComboBox();
    };
    return Form5;
}

// The window is hidden and emptied before it moves, so the old rules do not flash up at the new
// place. Hiding also makes show deliver a fresh showEvent, which fits the window into the work
// area again.
void OpenTimeSettings(const QString& timeRegion, const QPoint& topLeft, QWidget* owner)
{
    TForm5* window = TimeSettingsWindow(owner);
    WaitCursor wait;
    window->hide();
    window->ListBox1->clear();
    window->move(topLeft);
    window->OpenFor(timeRegion);
    window->show();
    window->raise();
}
