// The time settings window's panels that change countries and regions, and
// its lists of what edit mode changed, with their Delete, Create and Restore.
#include "records/Unit5TimeSettings.h"

#include "foundation/Errors.h"
#include "foundation/HelpBrowser.h"
#include "foundation/Language.h"
#include "foundation/TimeRegionTexts.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Strings.h"
#include "records/SectionTexts.h"
#include "records/TimeRegionTree.h"
#include "records/TimeRegions.h"
#include "records/TimeRuleLines.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CodeLength = 2;
constexpr int ListTitleLines[] = {20, 21, 22, 23, 27, 28, 32, 33};
constexpr int RestoredLine = 54;
constexpr int NoCodeLine = 58;
constexpr int BadCodeLine = 59;
constexpr int CodeTakenLine = 60;
constexpr int NoCountryNameLine = 61;
constexpr int BadCountryNameLine = 62;
constexpr int CountryNameTakenLine = 63;
constexpr int CountryAddedLine = 64;
constexpr int CountryCreatedLine = 65;
constexpr int RenameLabelLine = 67;
constexpr int RenamedLine = 68;
constexpr int CountryRestoredLine = 69;
constexpr int AskDeleteCountryLine = 71;
constexpr int CountryDeletedLine = 73;
constexpr int NewRegionLine = 74;
constexpr int EditedRegionLine = 75;
constexpr int TakeCitiesLine = 76;
constexpr int NoRegionNameLine = 77;
constexpr int BadRegionNameLine = 78;
constexpr int RegionTakenLine = 79;
constexpr int RegionAddedLine = 80;
constexpr int RegionChangedLine = 81;
constexpr int AskDeleteRegionLine = 82;
constexpr int RegionDeletedLine = 84;
constexpr int RegionCreatedLine = 85;
constexpr int RegionRestoredLine = 87;
constexpr int NoFreeCodeLine = 110;
constexpr int ChartsPlacedLine = 111;
constexpr int AskCreateOverEditedLine = 112;
constexpr int CreateButtonLine = 113;
constexpr int RegionPromptLine = 18;
// A region entry of a change list: its country's code and its name.
const QString EntrySeparator = QStringLiteral(" - ");
// Marks a time region without a pristine rule file: it cannot be restored.
const QString NoPristineMark = QStringLiteral("  ");

QFrame* NewPanel(QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->hide();
    return panel;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

// The message of a change of Count entries: the singular line or the plural
// line after it.
int CountLine(int singular, qsizetype count) { return count > 1 ? singular + 1 : singular; }

bool IsRuleList(ChangeList list)
{
    return list == ChangeList::Unused || list == ChangeList::Missing || list == ChangeList::Edited ||
           list == ChangeList::Deleted;
}

bool ListDeletes(ChangeList list)
{
    return list == ChangeList::Unused || list == ChangeList::AddedCountries || list == ChangeList::AddedRegions;
}

} // namespace

void TForm5::BuildPlacePanels()
{
    Panel6 = NewPanel(this);
    ComboBox2 = new QComboBox(Panel6);
    Button4 = new QPushButton(DeleteCaption, Panel6);
    Button5 = new QPushButton(CancelCaption, Panel6);
    auto* deleteLayout = new QVBoxLayout(Panel6);
    deleteLayout->addWidget(new QLabel(Text(MenuCountryLine), Panel6));
    deleteLayout->addWidget(ComboBox2);
    deleteLayout->addLayout(ButtonRow({Button4, Button5}));

    Panel8 = NewPanel(this);
    Edit3 = new QLineEdit(Panel8);
    Edit3->setMaxLength(2);
    Edit3->setFixedWidth(Edit3->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    Edit4 = new QLineEdit(Panel8);
    Edit4->setMaxLength(50);
    Button8 = new QPushButton(ApplyCaption, Panel8);
    Button9 = new QPushButton(CancelCaption, Panel8);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(Edit3);
    addRow->addWidget(new QLabel(QStringLiteral("\u2013"), Panel8));
    addRow->addWidget(Edit4, 1);
    auto* addLayout = new QVBoxLayout(Panel8);
    addLayout->addWidget(new QLabel(Text(MenuCountryLine), Panel8));
    addLayout->addLayout(addRow);
    addLayout->addLayout(ButtonRow({Button8, Button9}));

    Panel9 = NewPanel(this);
    Label10 = new QLabel(Text(RenameLabelLine), Panel9);
    ComboBox4 = new QComboBox(Panel9);
    Edit5 = new QLineEdit(Panel9);
    Edit5->setReadOnly(true);
    Edit5->setFixedWidth(Edit5->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    Edit6 = new QLineEdit(Panel9);
    Edit6->setMaxLength(50);
    Button10 = new QPushButton(ApplyCaption, Panel9);
    Button11 = new QPushButton(CancelCaption, Panel9);
    auto* renameRow = new QHBoxLayout;
    renameRow->addWidget(Edit5);
    renameRow->addWidget(new QLabel(QStringLiteral("\u2013"), Panel9));
    renameRow->addWidget(Edit6, 1);
    auto* renameLayout = new QVBoxLayout(Panel9);
    renameLayout->addWidget(Label10);
    renameLayout->addWidget(ComboBox4);
    renameLayout->addLayout(renameRow);
    renameLayout->addLayout(ButtonRow({Button10, Button11}));

    Panel10 = NewPanel(this);
    Label11 = new QLabel(Text(MenuCountryLine), Panel10);
    ComboBox5 = new QComboBox(Panel10);
    Label12 = new QLabel(Text(NewRegionLine), Panel10);
    Edit7 = new QLineEdit(Panel10);
    Edit7->setMaxLength(50);
    Label13 = new QLabel(Text(MenuTimeRegionLine), Panel10);
    ComboBox6 = new QComboBox(Panel10);
    Label14 = new QLabel(Text(TakeCitiesLine) + QStringLiteral("\u2026"), Panel10);
    ComboBox7 = new QComboBox(Panel10);
    ComboBox8 = new QComboBox(Panel10);
    Button12 = new QPushButton(ApplyCaption, Panel10);
    Button13 = new QPushButton(CancelCaption, Panel10);
    auto* regionGrid = new QGridLayout;
    regionGrid->addWidget(Label11, 0, 0);
    regionGrid->addWidget(ComboBox5, 0, 1);
    regionGrid->addWidget(Label12, 1, 0);
    regionGrid->addWidget(Edit7, 1, 1);
    regionGrid->addWidget(Label13, 2, 0);
    regionGrid->addWidget(ComboBox6, 2, 1);
    regionGrid->addWidget(Label14, 3, 0, 1, 2);
    regionGrid->addWidget(ComboBox7, 4, 0);
    regionGrid->addWidget(ComboBox8, 4, 1);
    regionGrid->setColumnStretch(1, 1);
    auto* regionLayout = new QVBoxLayout(Panel10);
    regionLayout->addLayout(regionGrid);
    regionLayout->addLayout(ButtonRow({Button12, Button13}));

    const auto cancel = [this] { CloseAllPanels(); };
    for (QPushButton* button : {Button5, Button9, Button11, Button13})
        connect(button, &QPushButton::clicked, this, cancel);
    connect(Button4, &QPushButton::clicked, this, &TForm5::Button4Click);
    connect(Button8, &QPushButton::clicked, this, &TForm5::Button8Click);
    connect(Button10, &QPushButton::clicked, this, &TForm5::Button10Click);
    connect(Button12, &QPushButton::clicked, this, &TForm5::Button12Click);
    connect(ComboBox4, &QComboBox::activated, this, [this] { ComboBox4Change(); });
    connect(ComboBox7, &QComboBox::activated, this, [this] { ComboBox7Change(); });
}

void TForm5::BuildChangeListPanel()
{
    Panel14 = NewPanel(this);
    Label16 = new QLabel(Panel14);
    ListBox2 = new QListWidget(Panel14);
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox2->setMinimumHeight(ListBox2->fontMetrics().height() * 8);
    Button14 = new QPushButton(Panel14);
    Button15 = new QPushButton(RestoreCaption, Panel14);
    Button16 = new QPushButton(CloseCaption, Panel14);
    auto* layout = new QVBoxLayout(Panel14);
    layout->addWidget(Label16);
    layout->addWidget(ListBox2, 1);
    layout->addLayout(ButtonRow({Button14, Button15, Button16}));
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, &TForm5::ListBox2Click);
    connect(Button14, &QPushButton::clicked, this, &TForm5::Button14Click);
    connect(Button15, &QPushButton::clicked, this, &TForm5::Button15Click);
    connect(Button16, &QPushButton::clicked, this, &TForm5::Button16Click);
}

void TForm5::SetRegionItems()
{
    const bool chosen = !ChosenRegion().RegionCode.isEmpty();
    MenuEditRegion->setEnabled(chosen);
    MenuDeleteRegion->setEnabled(chosen);
}

QString TForm5::HelpTopic() const
{
    if (Panel14->isVisibleTo(this))
        return QStringLiteral("ChangeLists");
    for (const QFrame* panel : {Panel6, Panel8, Panel9, Panel10}) {
        if (panel->isVisibleTo(this))
            return QStringLiteral("CountryEditor");
    }
    return QStringLiteral("TimeSettings");
}

void TForm5::FillCountryBox(QComboBox* box)
{
    LoadCountryLists(PanelLists);
    box->clear();
    for (const QString& line : PanelLists.CountryList)
        box->addItem(CopyFrom1(line, CodeLength + 1));
    const QString code = CurrentTimeRegion.left(CodeLength).toLower();
    int index = 0;
    for (int i = 0; i < PanelLists.CountryList.size(); ++i) {
        if (PanelLists.CountryList[i].left(CodeLength) == code)
            index = i;
    }
    box->setCurrentIndex(PanelLists.CountryList.isEmpty() ? -1 : index);
}

QString TForm5::CountryLineOf(const QComboBox* box) const
{
    return PanelLists.CountryList.value(box->currentIndex());
}

void TForm5::PlacesEdited(const QString& country, const QString& region)
{
    if (PlacesChanged)
        PlacesChanged();
    if (!country.isEmpty() && ShowPlace)
        ShowPlace(country, region);
}

QString TForm5::DeleteQuestion(const QString& question, int charts) const
{
    if (charts == 0)
        return question;
    return question + QStringLiteral("\r\n\r\n") +
           ReplaceFirst(Text(ChartsPlacedLine), QStringLiteral("[$$]"), QString::number(charts));
}

void TForm5::MenuDeleteCountryClick()
{
    FillCountryBox(ComboBox2);
    CloseAllPanels();
    Panel6->show();
    ComboBox2->setFocus();
}

void TForm5::Button4Click()
{
    const QString line = CountryLineOf(ComboBox2);
    if (line.isEmpty())
        return;
    const QString code = line.left(CodeLength);
    if (!AskYesNo(windowTitle(), DeleteQuestion(Text(AskDeleteCountryLine), SavedChartsPlacedIn(code))))
        return;
    {
        WaitCursor wait;
        DeleteCountryFromTree(code);
    }
    CloseAllPanels();
    PlacesEdited({});
    ShowMsg(Text(CountryDeletedLine));
}

void TForm5::MenuAddCountryClick()
{
    CloseAllPanels();
    Panel8->show();
    ComboBox1->setEnabled(false);
    Edit3->clear();
    Edit4->clear();
    Edit3->setFocus();
}

void TForm5::Button8Click()
{
    const QString code = Trim(Edit3->text());
    const QString name = Trim(Edit4->text());
    LoadCountryLists(PanelLists);
    switch (CheckNewCountry(PanelLists.CountryList, code, name)) {
    case CountryAddCheck::NoCode:
        return ShowMsg(Text(NoCodeLine));
    case CountryAddCheck::BadCode:
        Edit3->clear();
        return ShowMsg(Text(BadCodeLine));
    case CountryAddCheck::CodeTaken: {
        Edit3->clear();
        const QString taken = code.toUpper() + QStringLiteral(" \u2013 ") + GetCountryName(code.toLower());
        return ShowMsg(ReplaceFirst(Text(CodeTakenLine), QStringLiteral("[$$]"),
                                 QStringLiteral("\r\n\r\n") + taken + QStringLiteral("\r\n\r\n")));
    }
    case CountryAddCheck::NoName:
        return ShowMsg(Text(NoCountryNameLine));
    case CountryAddCheck::BadName:
        return ShowMsg(Text(BadCountryNameLine));
    case CountryAddCheck::NameTaken:
        return ShowMsg(Text(CountryNameTakenLine));
    case CountryAddCheck::Ok:
        break;
    }
    AddCountryToTree(code, name);
    CloseAllPanels();
    PlacesEdited(code.toLower());
    ShowMsg(Text(CountryAddedLine));
}

void TForm5::MenuRenameCountryClick()
{
    FillCountryBox(ComboBox4);
    ComboBox4Change();
    CloseAllPanels();
    Panel9->show();
    ComboBox4->setFocus();
}

void TForm5::ComboBox4Change()
{
    const QString line = CountryLineOf(ComboBox4);
    Edit5->setText(line.left(CodeLength).toUpper());
    Edit6->setText(CopyFrom1(line, CodeLength + 1));
}

void TForm5::Button10Click()
{
    const QString old = CountryLineOf(ComboBox4);
    if (old.isEmpty())
        return;
    const QString name = Trim(Edit6->text());
    if (old.left(CodeLength) + name == old) {
        CloseAllPanels();
        return;
    }
    if (!name.isEmpty() && !IsEditorPlaceName(name))
        return ShowMsg(Text(BadCountryNameLine));
    switch (RenameCountryInTree(PanelLists, ComboBox4->currentIndex(), name)) {
    case CountryRenameOutcome::EmptyName:
        return ShowMsg(Text(NoCountryNameLine));
    case CountryRenameOutcome::NameTaken:
        return ShowMsg(Text(CountryNameTakenLine));
    case CountryRenameOutcome::BadName:
        return ShowMsg(Text(BadCountryNameLine));
    case CountryRenameOutcome::Renamed:
        break;
    }
    CloseAllPanels();
    ShowMsg(ReplaceFirst(Text(RenamedLine), QStringLiteral("[$$]"), name));
    PlacesEdited(old.left(CodeLength));
}

void TForm5::MenuAddRegionClick()
{
    FillCountryBox(ComboBox5);
    ComboBox5->setEnabled(true);
    ComboBox6->clear();
    ComboBox6->addItems(TimeRegionNames());
    ComboBox6->setCurrentIndex(qMax(0, ComboBox6->findText(ComboBox1->currentText())));
    ComboBox7->clear();
    ComboBox7->addItems(CountryNamesOf(PanelLists.CountryList));
    ComboBox7->setCurrentIndex(ComboBox5->currentIndex());
    ComboBox7Change();
    CloseAllPanels();
    Edit7->clear();
    RegionKey.clear();
    Label12->setText(Text(NewRegionLine));
    for (QWidget* control : std::initializer_list<QWidget*>{Label14, ComboBox7, ComboBox8})
        control->setEnabled(true);
    Panel10->show();
    ComboBox5->setFocus();
}

void TForm5::MenuEditRegionClick()
{
    const ChosenPlace chosen = ChosenRegion();
    if (chosen.RegionCode.isEmpty())
        return;
    LoadCountryLists(PanelLists);
    ComboBox5->clear();
    ComboBox5->addItems(CountryNamesOf(PanelLists.CountryList));
    int index = -1;
    for (int i = 0; i < PanelLists.CountryList.size(); ++i) {
        if (PanelLists.CountryList[i].left(CodeLength) == chosen.CountryCode)
            index = i;
    }
    ComboBox5->setCurrentIndex(index);
    ComboBox5->setEnabled(false);
    ComboBox6->clear();
    ComboBox6->addItems(TimeRegionNames());
    ComboBox6->setCurrentIndex(qMax(0, ComboBox6->findText(ComboBox1->currentText())));
    CloseAllPanels();
    Edit7->setText(chosen.RegionName);
    RegionKey = chosen.CountryCode + QLatin1Char('\\') + chosen.RegionCode;
    Label12->setText(Text(EditedRegionLine));
    ComboBox7->setCurrentIndex(-1);
    ComboBox8->clear();
    for (QWidget* control : std::initializer_list<QWidget*>{Label14, ComboBox7, ComboBox8})
        control->setEnabled(false);
    Panel10->show();
    Edit7->setFocus();
}

void TForm5::ComboBox7Change()
{
    const QStringList newChartTexts = LoadSectionTexts(QStringLiteral("NewChart"), NewChartTextCount);
    ComboBox8->clear();
    ComboBox8->addItem(SectionText(newChartTexts, RegionPromptLine));
    const QString country = CountryLineOf(ComboBox7).left(CodeLength);
    if (!country.isEmpty()) {
        for (const QString& line : LoadRegionList(RegionsFileName(country))) {
            const QString trimmed = Trim(line);
            if (trimmed.size() > CodeLength)
                ComboBox8->addItem(RegionChange{country, trimmed}.Name(), trimmed.left(CodeLength));
        }
    }
    ComboBox8->setCurrentIndex(0);
}

void TForm5::Button12Click()
{
    const QString country = CountryLineOf(ComboBox5).left(CodeLength);
    if (country.isEmpty())
        return;
    const bool editing = !RegionKey.isEmpty();
    RegionEdit edit;
    edit.Country = country;
    edit.EditedCode = editing ? RegionKey.mid(CodeLength + 1) : QString();
    edit.Name = Edit7->text();
    edit.TimeRegion = ComboBox6->currentText();
    if (!editing && ComboBox8->currentIndex() > 0) {
        edit.SourceCountry = CountryLineOf(ComboBox7).left(CodeLength);
        edit.SourceCode = ComboBox8->currentData().toString();
    }
    const RegionEditResult result = ApplyRegionEdit(edit);
    switch (result.Check) {
    case RegionCheck::NoName:
        return ShowMsg(Text(NoRegionNameLine));
    case RegionCheck::BadName:
        return ShowMsg(Text(BadRegionNameLine));
    case RegionCheck::NameTaken:
        return ShowMsg(Text(RegionTakenLine));
    case RegionCheck::NoFreeCode:
        return ShowMsg(Text(NoFreeCodeLine));
    case RegionCheck::Ok:
        break;
    }
    const QString countryName = ComboBox5->currentText();
    CloseAllPanels();
    Edit7->clear();
    RegionKey.clear();
    PlacesEdited(country, result.Code);
    ShowMsg(editing ? Text(RegionChangedLine) : ReplaceFirst(Text(RegionAddedLine), QStringLiteral("[$$]"), countryName));
}

void TForm5::MenuDeleteRegionClick()
{
    const ChosenPlace chosen = ChosenRegion();
    if (chosen.RegionCode.isEmpty())
        return;
    CloseAllPanels();
    const QString question = ReplaceFirst(ReplaceFirst(Text(AskDeleteRegionLine), QStringLiteral("[$$]"), chosen.RegionName),
                                       QStringLiteral("[@@]"), chosen.CountryName);
    if (!AskYesNo(windowTitle(),
                  DeleteQuestion(question, SavedChartsPlacedIn(chosen.CountryCode, chosen.RegionCode))))
        return;
    DeleteRegionFromTree(chosen.CountryCode, chosen.RegionCode);
    PlacesEdited(chosen.CountryCode);
    ShowMsg(ReplaceFirst(Text(RegionDeletedLine), QStringLiteral("[$$]"), chosen.RegionName));
}

void TForm5::OpenChangeList(ChangeList list)
{
    WaitCursor wait;
    CloseAllPanels();
    ShownList = list;
    Label16->setText(Text(ListTitleLines[int(list)]));
    const bool deletes = ListDeletes(list);
    Button14->setText(deletes ? DeleteCaption : Text(CreateButtonLine));
    Button15->setVisible(!deletes);
    ChangeEntries.clear();
    RegionEntries.clear();
    ListBox2->clear();
    QStringList shown;
    switch (list) {
    case ChangeList::Unused:
        ChangeEntries = CheckTimeRegionData().Unused;
        shown = ChangeEntries;
        break;
    case ChangeList::Missing:
    case ChangeList::Edited:
    case ChangeList::Deleted:
        ChangeEntries = list == ChangeList::Missing ? CheckTimeRegionData().Missing
                        : list == ChangeList::Edited ? ListEditedTimeRegions()
                                                     : ListDeletedTimeRegions();
        for (const QString& name : ChangeEntries)
            shown << (HasPristineRules(name) ? name : name + NoPristineMark);
        break;
    case ChangeList::AddedCountries:
    case ChangeList::DeletedCountries:
        ChangeEntries = list == ChangeList::AddedCountries ? ListAddedCountries() : ListDeletedCountries();
        shown = CountryNamesOf(ChangeEntries);
        break;
    case ChangeList::AddedRegions:
    case ChangeList::DeletedRegions:
        RegionEntries = list == ChangeList::AddedRegions ? ListAddedRegions() : ListDeletedRegions();
        for (const RegionChange& region : RegionEntries)
            shown << region.Country.toUpper() + EntrySeparator + region.Name();
        break;
    }
    ListBox2->addItems(shown);
    Panel14->show();
    ListBox2->clearSelection();
    ListBox2Click();
}

QStringList TForm5::SelectedEntries() const
{
    QStringList entries;
    for (int i = 0; i < ListBox2->count(); ++i) {
        if (ListBox2->item(i)->isSelected())
            entries << ChangeEntries.value(i);
    }
    return entries;
}

QList<RegionChange> TForm5::SelectedRegions() const
{
    QList<RegionChange> regions;
    for (int i = 0; i < ListBox2->count(); ++i) {
        if (ListBox2->item(i)->isSelected() && i < RegionEntries.size())
            regions << RegionEntries[i];
    }
    return regions;
}

QString TForm5::FocusedEntry() const
{
    const int row = ListBox2->currentRow();
    if (row >= 0 && ListBox2->item(row)->isSelected())
        return Trim(ListBox2->item(row)->text());
    const QList<QListWidgetItem*> selected = ListBox2->selectedItems();
    return selected.isEmpty() ? QString() : Trim(selected.first()->text());
}

void TForm5::ListBox2Click()
{
    const QList<QListWidgetItem*> selected = ListBox2->selectedItems();
    Button14->setEnabled(!selected.isEmpty());
    if (ShownList != ChangeList::Missing) {
        Button15->setEnabled(!selected.isEmpty());
        return;
    }
    bool restorable = false;
    for (const QListWidgetItem* item : selected)
        restorable = restorable || !item->text().endsWith(NoPristineMark);
    Button15->setEnabled(restorable);
}

void TForm5::Button14Click()
{
    const QStringList entries = SelectedEntries();
    const QList<RegionChange> regions = SelectedRegions();
    const qsizetype count = IsRuleList(ShownList) || ShownList == ChangeList::AddedCountries ||
                                    ShownList == ChangeList::DeletedCountries
                                ? entries.size()
                                : regions.size();
    if (count == 0)
        return;
    const ChangeList list = ShownList;
    QString message;
    QString showCountry, showRegion;
    switch (list) {
    case ChangeList::Unused: {
        const QString question = ReplaceFirst(Text(CountLine(AskDeleteLine, count)), QStringLiteral("[$$]"), FocusedEntry());
        if (!AskYesNo(windowTitle(), question))
            return;
        WaitCursor wait;
        for (const QString& name : entries) {
            if (!QFile::remove(TimeRegionsFolder() + name + QStringLiteral(".tr")))
                ThrowFileError(TimeRegionsFolder() + name + QStringLiteral(".tr"));
        }
        break;
    }
    case ChangeList::Missing:
    case ChangeList::Edited:
    case ChangeList::Deleted: {
        // An edited time region has rules of its own that Create replaces.
        if (list == ChangeList::Edited && !AskYesNo(windowTitle(), Text(AskCreateOverEditedLine)))
            return;
        WaitCursor wait;
        for (const QString& name : entries) {
            CurrentTimeRegion = name;
            CreateBaseRuleFile(name);
        }
        message = ReplaceFirst(Text(CountLine(CreatedLine, count)), QStringLiteral("[$$]"), CurrentTimeRegion);
        break;
    }
    case ChangeList::AddedCountries: {
        if (!AskYesNo(windowTitle(), Text(CountLine(AskDeleteCountryLine, count))))
            return;
        WaitCursor wait;
        DeleteAddedCountries(entries);
        break;
    }
    case ChangeList::DeletedCountries:
        CreateDeletedCountries(entries);
        showCountry = entries.last().left(CodeLength);
        message = Text(CountLine(CountryCreatedLine, count));
        break;
    case ChangeList::AddedRegions: {
        const QString focused = FocusedEntry();
        const RegionChange first = regions.first();
        const QString question =
            ReplaceFirst(ReplaceFirst(Text(CountLine(AskDeleteRegionLine, count)), QStringLiteral("[$$]"),
                                focused.mid(focused.indexOf(EntrySeparator) + EntrySeparator.size())),
                      QStringLiteral("[@@]"), GetCountryName(first.Country));
        if (!AskYesNo(windowTitle(), question))
            return;
        WaitCursor wait;
        for (const RegionChange& region : regions)
            DeleteAddedRegion(region);
        break;
    }
    case ChangeList::DeletedRegions:
        for (const RegionChange& region : regions)
            CreateDeletedRegion(region);
        showCountry = regions.last().Country;
        showRegion = regions.last().Code();
        message = ReplaceFirst(Text(CountLine(RegionCreatedLine, count)), QStringLiteral("[$$]"), regions.last().Name());
        break;
    }
    if (IsRuleList(list)) {
        DisplayTimeSettings();
        if (RulesChanged)
            RulesChanged();
    } else {
        PlacesEdited(showCountry, showRegion);
    }
    OpenChangeList(list);
    if (!message.isEmpty())
        ShowMsg(message);
}

void TForm5::Button15Click()
{
    const ChangeList list = ShownList;
    const QStringList entries = SelectedEntries();
    const QList<RegionChange> regions = SelectedRegions();
    QString message;
    if (IsRuleList(list)) {
        QStringList restorable;
        for (const QString& name : entries) {
            if (HasPristineRules(name))
                restorable << name;
        }
        WaitCursor wait;
        const RuleFilesResult result = CopyRuleFiles(restorable, TRDataBackupFolder());
        if (!restorable.isEmpty())
            CurrentTimeRegion = restorable.last();
        DisplayTimeSettings();
        if (RulesChanged)
            RulesChanged();
        OpenChangeList(list);
        if (!result.NotWritten.isEmpty())
            return ShowMsg(MsgRuleFilesNotWritten + QStringLiteral("\r\n  ") + result.NotWritten.join(QStringLiteral("\r\n  ")));
        return ShowMsg(ReplaceFirst(Text(CountLine(RestoredLine, restorable.size())), QStringLiteral("[$$]"),
                                 CurrentTimeRegion));
    }
    if (list == ChangeList::DeletedRegions && !regions.isEmpty()) {
        for (const RegionChange& region : regions)
            RestoreDeletedRegion(region);
        message = ReplaceFirst(Text(CountLine(RegionRestoredLine, regions.size())), QStringLiteral("[$$]"),
                            regions.last().Name());
        PlacesEdited(regions.last().Country, regions.last().Code());
    } else if (list == ChangeList::DeletedCountries && !entries.isEmpty()) {
        {
            WaitCursor wait;
            RestoreDeletedCountries(entries);
        }
        message = Text(CountLine(CountryRestoredLine, entries.size()));
        PlacesEdited(entries.last().left(CodeLength));
    } else {
        return;
    }
    OpenChangeList(list);
    ShowMsg(message);
}

void TForm5::Button16Click() { CloseAllPanels(); }
