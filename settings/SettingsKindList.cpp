/*
 * Moves settings between the files of a folder and the lines a window edits, driven by a list of
 * kinds and its menu. Opening commands end in Adopt, which replaces the window's lines, selects
 * the kind and calls Fill. Applying commands pass the selected letters to a copy function,
 * announce the change when something was copied and report the outcome. Kind_ is the kind last
 * loaded, while CurrentKind() follows the list's current row, so the two can differ between
 * commands. Fill and RepairKind should be set before the first OpenOn, as an empty one is skipped.
 */
#include "settings/SettingsKindList.h"

#include "calculation/SettingsFiles.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "platform/Shell.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int FirstKindNameLine = 20;
// Items of the menu whose command asks for a folder first.
bool AsksForFolder(int item) { return item == 2 || item == 5 || item == 6; }

QString WithLineBreaks(const QString& text) { return QString(text).replace(QStringLiteral("[$$]"), QStringLiteral("\n")); }

} // namespace

QStringList ReadKindNames()
{
    OpenLanguageSection(QStringLiteral("OrbSettings"));
    QStringList names;
    for (int line = 1; line < FirstKindNameLine + SettingsKindOrder.size(); ++line) {
        const QString text = NextLanguageLine();
        if (line >= FirstKindNameLine)
            names << text;
    }
    return names;
}

// Lines stays the window's own list and must outlive this object, which writes through the
// pointer. The list box and the menu are created as children of the window.
TSettingsKindList::TSettingsKindList(QDialog* window, QString folder, QStringList* lines, SettingsFileCheck isValid,
                                     const QStringList& kindNames, KindMenuTexts texts)
    : QObject(window), Window_(window), Folder_(std::move(folder)), Lines_(lines), IsValid_(std::move(isValid)),
      KindNames_(kindNames), Texts_(std::move(texts))
{
    ListBox1 = new QListWidget(window);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->addItems(kindNames);
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ListBox1->installEventFilter(this);
    connect(ListBox1, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupAt(ListBox1->viewport()->mapToGlobal(at)); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { MenuOpenCustomClick(); });

    PopupMenu1 = new QMenu(window);
    // The number is the caption's index in MenuItems. Help has a caption of its own, so the
    // numbering resumes with 7 after it.
    AddMenuItem(0, &TSettingsKindList::MenuOpenCustomClick);
    AddMenuItem(1, &TSettingsKindList::MenuOpenDeveloperClick);
    AddMenuItem(2, &TSettingsKindList::MenuOpenFromExternalFolderClick);
    PopupMenu1->addSeparator();
    AddMenuItem(3, &TSettingsKindList::MenuApplyCustomClick);
    AddMenuItem(4, &TSettingsKindList::MenuApplyDeveloperClick);
    AddMenuItem(5, &TSettingsKindList::MenuApplyFromExternalFolderClick);
    PopupMenu1->addSeparator();
    AddMenuItem(6, &TSettingsKindList::MenuSaveCurrentClick);
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(HelpCaption), &QAction::triggered, this, [this] {
        if (Help)
            Help();
    });
    PopupMenu1->addAction(Texts_.MenuItems.value(7));
    connect(PopupMenu1->addAction(Texts_.MenuItems.value(8)), &QAction::triggered, window, &QDialog::close);

    ChooseFolder = [window](const QString& caption, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(window, caption, startFolder);
    };
}

void TSettingsKindList::AddMenuItem(int item, void (TSettingsKindList::*handler)())
{
    QString caption = Texts_.MenuItems.value(item);
    if (AsksForFolder(item))
        caption += QStringLiteral("…");
    QAction* action = PopupMenu1->addAction(caption);
    action->setObjectName(QStringLiteral("KindMenuItem%1").arg(item));
    connect(action, &QAction::triggered, this, handler);
}

QString TSettingsKindList::KindFolder() const { return SettingsFolder + Folder_ + QLatin1Char('/'); }

QString TSettingsKindList::KindName(QChar kind) const
{
    return KindNames_.value(static_cast<int>(SettingsKindOrder.indexOf(kind)));
}

void TSettingsKindList::SelectKind(QChar kind)
{
    // An unknown letter falls back to the first row. T is row 14, so row 15 is scrolled into view;
    // for the last kind, row 19, the minimum keeps the index at 19.
    const int row = std::max(0, static_cast<int>(SettingsKindOrder.indexOf(kind)));
    ListBox1->clearSelection();
    // The next kind is scrolled into view too, so that the list shows where it goes on.
    ListBox1->scrollToItem(ListBox1->item(std::min(row + 1, ListBox1->count() - 1)));
    // ClearAndSelect leaves this kind as the only one selected, so a later apply command does not
    // reach kinds chosen before.
    ListBox1->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QString TSettingsKindList::SelectedKinds() const
{
    QList<int> rows;
    for (const QListWidgetItem* item : ListBox1->selectedItems())
        rows << ListBox1->row(item);
    return KindLettersOfRows(rows);
}

void TSettingsKindList::SelectAll() { ListBox1->selectAll(); }

void TSettingsKindList::FitList()
{
    int widest = 0;
    for (const QString& name : KindNames_)
        widest = std::max(widest, ListBox1->fontMetrics().horizontalAdvance(name));
    const int scrollBar = ListBox1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    ListBox1->setFixedWidth(widest + scrollBar + 4 * ListBox1->frameWidth() + 12);
    ListBox1->setFixedHeight(6 * ListBox1->fontMetrics().height() + 2 * ListBox1->frameWidth() + 12);
}

void TSettingsKindList::PopupAt(const QPoint& globalPos) { PopupMenu1->popup(globalPos); }

void TSettingsKindList::Adopt(QChar kind, const QStringList& lines)
{
    // Kind and lines are set before Fill runs, because the window's fill reads both. No file is
    // written here.
    Kind_ = kind;
    *Lines_ = lines;
    SelectKind(kind);
    if (Fill)
        Fill();
}

void TSettingsKindList::LoadKind(QChar kind)
{
    if (RepairKind)
        RepairKind(kind);
    Adopt(kind, ReadTextLines(KindFolder() + KindFileName(kind)));
}

QChar TSettingsKindList::CurrentKind() const
{
    // currentRow is -1 without a current item, which at() would not accept; the clamp turns it
    // into the first kind.
    return SettingsKindOrder.at(std::clamp(ListBox1->currentRow(), 0, static_cast<int>(SettingsKindOrder.size()) - 1));
}

void TSettingsKindList::OpenOn(QChar kind)
{
    LoadKind(kind);
    ListBox1->setFocus();
}

bool TSettingsKindList::HasSelection(const QString& nothingText) const
{
    // Both are tested because a Ctrl click can deselect the current item: the current row alone
    // does not prove a selection.
    if (!ListBox1->selectedItems().isEmpty() && ListBox1->currentRow() >= 0)
        return true;
    ShowMsg(nothingText);
    return false;
}

bool TSettingsKindList::ReportCopy(const SettingsCopyReport& report, const QString& missingText) const
{
    const QString problem = CopyProblemText(report, KindNames_, {missingText, MainText223, Texts_.NotWritten});
    if (problem.isEmpty())
        return true;
    ShowMsg(problem);
    return false;
}

void TSettingsKindList::FinishCopy(const SettingsCopyReport& report, int doneMessage, const QString& missingText)
{
    // Some kinds may have been copied even when others failed, so the notice and the reload depend
    // on Copied and come before the report. The reload replaces the edited lines with the file of
    // Kind_ and leaves only that kind selected.
    if (!report.Copied.isEmpty()) {
        NotifySettingsApplied();
        LoadKind(Kind_);
    }
    if (ReportCopy(report, missingText))
        ShowMsg(Texts_.Messages.value(doneMessage));
}

void TSettingsKindList::MenuOpenCustomClick()
{
    if (!HasSelection(MsgNothingSelected))
        return;
    // With several kinds selected, the one at the current row is opened.
    LoadKind(CurrentKind());
    ShowMsg(Texts_.Messages.value(OpenedMessage));
}

void TSettingsKindList::MenuOpenDeveloperClick()
{
    if (!HasSelection(MsgNothingSelected))
        return;
    const QString path = KindFolder() + QStringLiteral("Default/") + KindFileName(CurrentKind());
    // A factory copy that is absent counts as damaged too, so both cases get the same text.
    const QString damaged = ErrorText(ErrorTextFactoryDamaged).arg(path);
    if (AdoptFile(path, damaged, damaged))
        ShowMsg(Texts_.Messages.value(DeveloperOpenedMessage));
}

void TSettingsKindList::MenuOpenFromExternalFolderClick()
{
    if (!HasSelection(MsgNothingSelected))
        return;
    const QString folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    // The outside file only replaces the lines in memory; the kind's own file changes once they
    // are applied.
    if (AdoptFile(JoinPath(folder, KindFileName(CurrentKind())), MsgFileNotInFolder, MainText223))
        ShowMsg(Texts_.Messages.value(ExternalOpenedMessage));
}

bool TSettingsKindList::AdoptFile(const QString& path, const QString& missingText, const QString& invalidText)
{
    // Both checks come before Adopt, so a refused file leaves the edited lines and the selection
    // as they were.
    if (!QFileInfo(path).isFile()) {
        ShowMsg(missingText);
        return false;
    }
    if (!IsValid_(path)) {
        ShowMsg(invalidText);
        return false;
    }
    Adopt(CurrentKind(), ReadTextLines(path));
    return true;
}

void TSettingsKindList::MenuApplyCustomClick()
{
    if (!HasSelection(MainText227))
        return;
    if (MayApply && !MayApply())
        return;
    // One set of lines is handed over for all selected kinds. No reload follows, unlike in
    // FinishCopy, since the window already shows these lines.
    const SettingsCopyReport report = SaveToKinds(KindFolder(), *Lines_, SelectedKinds());
    if (!report.Copied.isEmpty())
        NotifySettingsApplied();
    if (ReportCopy(report, MsgFileNotInFolder))
        ShowMsg(Texts_.Messages.value(AppliedMessage));
}

void TSettingsKindList::MenuApplyDeveloperClick()
{
    if (!HasSelection(MainText227))
        return;
    // MayApply is not consulted here, since the edited lines are not what gets copied.
    if (!AskYesNo(Window_->windowTitle(), WithLineBreaks(Texts_.Messages.value(AskDeveloperMessage))))
        return;
    FinishCopy(CopyFactoryToKinds(KindFolder(), SelectedKinds()), DeveloperAppliedMessage,
               ErrorText(ErrorTextFactoryDamaged).arg(KindFolder() + QStringLiteral("Default/")));
}

void TSettingsKindList::MenuApplyFromExternalFolderClick()
{
    if (!HasSelection(MainText227))
        return;
    if (!AskYesNo(Window_->windowTitle(), WithLineBreaks(Texts_.Messages.value(AskExternalMessage))))
        return;
    const QString folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    FinishCopy(CopyExternalToKinds(KindFolder(), folder, SelectedKinds(), IsValid_), ExternalAppliedMessage,
               MsgFileNotInFolder);
}

void TSettingsKindList::MenuSaveCurrentClick()
{
    const QString folder = ChooseFolder(NewFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    // The name joins the settings subfolder and the time in UTC, so orb and chart snapshots saved
    // in one place stay apart. The snapshot is taken from the kind folder, so edits not yet
    // applied are not part of it.
    const QString name = QStringLiteral("Zorvane.") + Folder_ + QLatin1Char('.') + FormatTimestampEnglish(NowUtcTimestamp());
    if (ReportCopy(SaveSnapshot(KindFolder(), JoinPath(folder, name)), MsgFileNotInFolder))
        ShowMsg(MsgSaved);
}

bool TSettingsKindList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ListBox1 || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Returning true ends the key here, so neither the list nor the dialog handles it a second
    // time.
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: MenuOpenCustomClick(); return true;
    case Qt::Key_F2: PopupAt(ListBox1->mapToGlobal(QPoint(-20, 0))); return true;
    case Qt::Key_F4: SelectAll(); return true;
    default: return QObject::eventFilter(watched, event);
    }
}
