#include "foundation/WaitCursor.h"
#include "records/Unit34Sharing.h"

#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TForm34* Form34 = nullptr;

namespace {

constexpr int RestoreTitleLine = 2;
constexpr int ExportTitleLine = 3;
constexpr int ImportTitleLine = 4;
constexpr int ImportOldTitleLine = 5;
constexpr int OldCaptionsLine = 6; // items 1, 15 and 16 in the previous-version mode
constexpr int OldFolderPromptLine = 9;
constexpr int NothingFoundLine = 10;
constexpr int FirstItemLine = 11;
constexpr int FailedLine = 29;
constexpr int RejectedLine = 30;
constexpr int RecordsLine = 31;
constexpr int DatabaseBusyLine = 32;
constexpr int UnknownRegionLine = 33;

const int OldModeItems[] = {ItemDatabase, ItemPalette, ItemOrbs, ItemChart, ItemLocation, ItemRectification, ItemHorary,
                            ItemFinding};

QString ListedPaths(const QString& headline, const QStringList& paths)
{
    QString text = headline;
    for (const QString& path : paths)
        text += QStringLiteral("\n  ") + QDir::toNativeSeparators(path);
    return text;
}

} // namespace

TForm34::TForm34(QWidget* parent)
    : QDialog(parent), Texts(LoadSectionTexts(QStringLiteral("Sharing"), SharingTextCount))
{
    setObjectName(QStringLiteral("Form34"));
    QFont windowFont = font();
    windowFont.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(windowFont);
    // The dialog stands over the window the user is looking at: the sharing
    // window when it is open, else the main window (Backup and the menu
    // commands start with the sharing window hidden).
    ChooseFolder = [this](const QString& caption, const QString& startFolder) {
        QWidget* owner = isVisible() || parentWidget() == nullptr ? this : parentWidget();
        return FolderDialogOf(owner)(caption, startFolder);
    };
    Now = [] { return NowUtcTimestamp(); };

    auto* layout = new QVBoxLayout(this);
    for (int item = 0; item < SharingItemCount; ++item) {
        auto* box = new QCheckBox(Text(FirstItemLine + item), this);
        box->setObjectName(QStringLiteral("SharingCheckBox%1").arg(item));
        connect(box, &QCheckBox::toggled, this, &TForm34::CheckBoxApply);
        SharingCheckBoxes[item] = box;
        layout->addWidget(box);
    }
    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(HelpCaption, this);
    Button3 = new QPushButton(CloseCaption, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3})
        buttons->addWidget(button);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button1, &QPushButton::clicked, this, &TForm34::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm34::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::close);
}

QString TForm34::Text(int line) const { return SectionText(Texts, line); }

bool TForm34::EditMode() const { return Hooks.EditMode && Hooks.EditMode(); }

void TForm34::SetBoxes(const SharingChoice& enabled, const SharingChoice& checked)
{
    for (int item = 0; item < SharingItemCount; ++item) {
        QSignalBlocker block(SharingCheckBoxes[item]);
        SharingCheckBoxes[item]->setEnabled(enabled[item]);
        SharingCheckBoxes[item]->setChecked(enabled[item] && checked[item]);
    }
    CheckBoxApply();
}

SharingChoice TForm34::Checked() const
{
    SharingChoice choice{};
    for (int item = 0; item < SharingItemCount; ++item)
        choice[item] = SharingCheckBoxes[item]->isEnabled() && SharingCheckBoxes[item]->isChecked();
    return choice;
}

void TForm34::CheckBoxApply()
{
    // The electional box only narrows the edited texts: alone it copies nothing.
    bool any = false;
    for (int item = 0; item < ItemElectional; ++item)
        any = any || (SharingCheckBoxes[item]->isEnabled() && SharingCheckBoxes[item]->isChecked());
    Button1->setEnabled(any);
}

void TForm34::ShowSharingWindow()
{
    const bool old = CurrentMode == SharingMode::ImportOld;
    SharingCheckBoxes[ItemPalette]->setText(Text(old ? OldCaptionsLine : FirstItemLine + ItemPalette));
    SharingCheckBoxes[ItemHorary]->setText(Text(old ? OldCaptionsLine + 1 : FirstItemLine + ItemHorary));
    SharingCheckBoxes[ItemFinding]->setText(Text(old ? OldCaptionsLine + 2 : FirstItemLine + ItemFinding));
    const int titles[] = {RestoreTitleLine, ExportTitleLine, ImportTitleLine, ImportOldTitleLine};
    setWindowTitle(Text(titles[static_cast<int>(CurrentMode)]));
    // Placed once shown, when its frame is known.
    show();
    adjustSize();
    if (QWidget* owner = parentWidget()) {
        const QRect area = WorkAreaOf(owner);
        const int right = std::min(owner->x() + owner->width(), area.right());
        const QRect frame = frameGeometry();
        // Below the main window's menu, yet whole within the work area.
        const int lowestTop = std::max(area.top(), area.top() + area.height() - frame.height());
        move(std::max(area.left(), right - frame.width()), std::clamp(owner->y() + 40, area.top(), lowestTop));
    }
    raise();
    activateWindow();
}

bool TForm34::Report(const SharingOutcome& outcome, bool showSaved)
{
    QStringList parts;
    if (outcome.DatabaseBusy)
        parts << Text(DatabaseBusyLine);
    if (!outcome.Failed.isEmpty())
        parts << ListedPaths(Text(FailedLine), outcome.Failed);
    if (!outcome.Rejected.isEmpty())
        parts << ListedPaths(Text(RejectedLine), outcome.Rejected);
    if (outcome.SkippedRecords > 0)
        parts << Text(RecordsLine).arg(outcome.AddedRecords).arg(outcome.SkippedRecords);
    // "Saved" only when nothing failed.
    if (outcome.Ok() && showSaved)
        parts << MsgSaved;
    if (!parts.isEmpty())
        ShowMsg(parts.join(QStringLiteral("\n\n")));
    return outcome.Ok();
}

void TForm34::BackupAll()
{
    const QString parent = ChooseFolder(NewFolderPrompt, StartFolder);
    if (parent.isEmpty())
        return;
    SharingOutcome outcome;
    {
        WaitCursor wait;
        outcome = BackUpData(parent, {}, true, Hooks.Languages, EditMode(), Now());
    }
    Report(outcome, true);
}

void TForm34::OpenExport()
{
    CurrentMode = SharingMode::Export;
    Folder.clear();
    SharingChoice enabled;
    enabled.fill(true);
    enabled[ItemPlaceTree] = EditMode();
    const bool electional = HasEditedElectionalFormulas(Hooks.Languages);
    enabled[ItemElectional] = electional;
    SetBoxes(enabled, ExportChoice(EditMode(), Hooks.Languages));
    ShowSharingWindow();
}

void TForm34::Export()
{
    const QString parent = ChooseFolder(NewFolderPrompt, StartFolder);
    if (parent.isEmpty())
        return;
    SharingOutcome outcome;
    {
        WaitCursor wait;
        outcome = BackUpData(parent, Checked(), false, Hooks.Languages, EditMode(), Now());
    }
    Report(outcome, true);
}

bool TForm34::OpenRestore(bool restore)
{
    const QString folder = ChooseFolder(OpenFromFolderPrompt, StartFolder);
    if (folder.isEmpty())
        return false;
    return OpenRestoreFolder(folder, restore);
}

bool TForm34::OpenRestoreFolder(const QString& folder, bool restore)
{
    const SharingChoice found = ItemsInFolder(folder, EditMode());
    SharingChoice checked = found;
    checked[ItemTexts] = false;
    if (std::none_of(checked.begin(), checked.end(), [](bool box) { return box; })) {
        ShowMsg(Text(NothingFoundLine));
        return false;
    }
    CurrentMode = restore ? SharingMode::Restore : SharingMode::Import;
    Folder = folder;
    SetBoxes(found, checked);
    ShowSharingWindow();
    return true;
}

bool TForm34::OpenImportOld()
{
    const QString start = QFileInfo(OldVersionFolder).isDir() ? OldVersionFolder : QDir::homePath();
    const QString folder = ChooseFolder(Text(OldFolderPromptLine), start);
    if (folder.isEmpty())
        return false;
    return OpenImportOldFolder(folder);
}

bool TForm34::OpenImportOldFolder(const QString& folder)
{
    if (!IsOldVersionFolder(folder)) {
        ShowMsg(Text(NothingFoundLine));
        return false;
    }
    OldVersionFolder = folder;
    CurrentMode = SharingMode::ImportOld;
    Folder = folder;
    SharingChoice enabled{};
    for (const int item : OldModeItems)
        enabled[item] = true;
    SharingChoice checked = enabled;
    checked[ItemPalette] = false;
    SetBoxes(enabled, checked);
    ShowSharingWindow();
    return true;
}

void TForm34::Button1Click()
{
    if (CurrentMode == SharingMode::Export) {
        // The window stays open for another export.
        Export();
        return;
    }
    const SharingChoice chosen = Checked();
    if (CurrentMode == SharingMode::ImportOld) {
        OldImportOutcome outcome;
        {
            WaitCursor wait;
            outcome = ImportOldVersion(Folder, chosen, Hooks.Check);
        }
        if (Hooks.OldDataImported)
            Hooks.OldDataImported(outcome);
        if (Hooks.DataChanged)
            Hooks.DataChanged();
        if (outcome.UnknownRegion)
            ShowMsg(Text(UnknownRegionLine).arg(*outcome.UnknownRegion));
        if (Report(outcome, true))
            close();
        return;
    }
    SharingOutcome outcome;
    {
        WaitCursor wait;
        outcome = RestoreData(Folder, chosen, Hooks.Languages, EditMode(), Hooks.Check);
    }
    if (Hooks.DataChanged)
        Hooks.DataChanged();
    if (Report(outcome, true))
        close();
}

void TForm34::Button2Click()
{
    const char* topics[] = {"Restore", "Export", "Import", "ImportOld"};
    OpenHelpTopic(QString::fromLatin1(topics[static_cast<int>(CurrentMode)]), windowTitle());
}
