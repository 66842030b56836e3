/*
 * Drives the dialog that turns ticked sections into an interpretation report and manages the
 * user's edited copies of the source texts. Prepare must run before the window is shown: it stores
 * the opening data, which the click handlers read later, and sets the boxes from it. A mouse press
 * on a box passes through eventFilter to CheckBoxMouseDown, which names the source file in
 * SectionSourceName; the edit, drop and single import commands then work on that name. Apply
 * collects the boxes that are enabled and ticked, builds and writes the page, and opens it.
 */
#include "interpretation/Unit16Interpretation.h"

#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/HelpBrowser.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/StartupState.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "platform/Shell.h"
#include "records/SectionTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TForm16* Form16 = nullptr;

namespace {

// The position of a letter is also the index of its action in MenuSynastry, so both must keep the
// same order; F, for example, is at index 2 in both.
const QString SynastryLetters = QStringLiteral("LMFCRIB");

// The first two characters of the section text are the two marks. A text that is too short gives
// empty marks, not an error.
QStringList RecordSexMarks()
{
    const QString marks = SectionText(LoadSectionTexts(QStringLiteral("Database"), 3), 3);
    return {marks.left(1), marks.mid(1, 1)};
}

// Copies Source over Target keeping the source's modification time, so that
// an imported text counts as edited exactly when it differs in time from the
// shipped one.
bool CopyKeepingTime(const QString& source, const QString& target)
{
    if (!CopyFileOver(source, target))
        return false;
    // ReadWrite matters here: opening with WriteOnly would truncate the text just copied. Setting
    // the time needs an open file, and a failure at this step also returns false although the
    // target has already been replaced.
    QFile copy(target);
    return copy.open(QIODevice::ReadWrite) &&
           copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

TForm16::TForm16(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form16"));
    Captions = LoadInterpretationTexts();
    Texts = LoadMeaningTexts();
    SexMarks_ = RecordSexMarks();
    QFont font(QStringLiteral("Verdana"));
    // With ScaleIndex 2 and DpiFactor 1.5 this gives 12 / 1.5 = 8 points. Button1Click reads the
    // same size back as the spacer height of the report.
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);

    Label1 = new QLabel(Captions.SectionsLabel, this);
    auto* layout = new QVBoxLayout(this);
    const int margin = RoundToInt(18 * ScaleFactor);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(RoundToInt(8 * ScaleFactor));
    layout->addWidget(Label1);
    for (int i = 0; i < ReportSectionCount; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(i));
        // The filter sees the press before the box does, which is what lets a right press open the
        // menu without touching the tick.
        box->installEventFilter(this);
        // The clicked signal comes from the user's clicks and not from setChecked, so Prepare can
        // set the ticks without running CheckBoxOnClick.
        connect(box, &QCheckBox::clicked, this, [this, i] { CheckBoxOnClick(i); });
        SectionCheckBoxes[i] = box;
        layout->addWidget(box);
    }
    layout->addSpacing(margin / 2);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(HelpCaption, this);
    Button3 = new QPushButton(CloseCaption, this);
    for (QPushButton* button : {Button1, Button2, Button3})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm16::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm16::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm16::Button3Click);

    PopupMenu1 = new QMenu(this);
    for (int i = 0; i < static_cast<int>(MenuSynastry.size()); ++i) {
        const QChar letter = SynastryLetters[i];
        MenuSynastry[i] = PopupMenu1->addAction(QString());
        MenuSynastry[i]->setObjectName(QStringLiteral("MenuSynastry") + letter);
        MenuSynastry[i]->setCheckable(true);
        // The letter is captured by value because the loop variable is gone when the action fires.
        connect(MenuSynastry[i], &QAction::triggered, this, [this, letter] { MenuSynastryClick(letter); });
    }
    const QStringList synastryCaptions = SynastryMenuCaptions(RelationshipTypes, SexMarks_.value(0), SexMarks_.value(1));
    for (int i = 0; i < static_cast<int>(MenuSynastry.size()); ++i)
        MenuSynastry[i]->setText(synastryCaptions.value(i));
    MenuHeader = PopupMenu1->addAction(QString());
    // A disabled entry serves as a title line; CheckBoxMouseDown writes the caption of the pressed
    // box into it.
    MenuHeader->setEnabled(false);
    PopupMenu1->addSeparator();
    // Entries appear in the order of these calls, so moving a call moves the menu line.
    const auto item = [this](const QString& caption, void (TForm16::*handler)()) {
        QAction* action = PopupMenu1->addAction(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // Entries 0, 3 and 4 of the caption list are used here; 1 and 2 belong to the display commands
    // of the meaning window, which shares the list.
    MenuEditSourceText = item(Texts.MenuCaptions[0], &TForm16::MenuEditSourceTextClick);
    MenuContinueEditing = item(Texts.MenuCaptions[3], &TForm16::MenuContinueEditingClick);
    MenuReturnOriginalText = item(Texts.MenuCaptions[4], &TForm16::MenuReturnOriginalTextClick);
    MenuImportFile = item(Captions.ImportFileCaption + QStringLiteral("…"), &TForm16::MenuImportFileClick);
    MenuImportAllFiles = item(Captions.ImportAllFilesCaption + QStringLiteral("…"), &TForm16::MenuImportAllFilesClick);
    MenuCreateExternalFolder =
        item(Captions.CreateExternalFolderCaption + QStringLiteral("…"), &TForm16::MenuCreateExternalFolderClick);
    MenuSeparator = PopupMenu1->addSeparator();
    MenuEditingInstructions = item(Captions.EditingInstructionsCaption, &TForm16::MenuEditingInstructionsClick);
    MenuHelp = item(HelpCaption, &TForm16::MenuHelpClick);

    // A cancelled dialog returns an empty string, and the callers take an empty folder as cancel.
    // A replacement picker has to keep to that.
    ChooseFolder = [this](const QString& caption, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(this, caption, startFolder);
    };
}

void TForm16::Prepare(const InterpretationOpening& opening)
{
    // The whole opening is copied because box clicks, help and Apply need the chart long after
    // this call has returned.
    Opening_ = opening;
    const ReportChart& chart = Opening_.Chart;
    const QString aspectCaption =
        SynastryAspectCaption(RelationshipTypes, opening.RelationText, opening.RelationIndex, chart.First.ChartGender,
                              chart.Second.ChartGender, SexMarks_.value(0), SexMarks_.value(1));
    const SectionBoxes boxes =
        SectionBoxesFor(chart.Kind, opening.SectionFlags, Captions.ReportSectionCaptions, aspectCaption, MainText113);
    for (int i = 0; i < ReportSectionCount; ++i) {
        SectionCheckBoxes[i]->setEnabled(boxes[i].Enabled);
        SectionCheckBoxes[i]->setChecked(boxes[i].Ticked);
        SectionCheckBoxes[i]->setText(boxes[i].Caption);
    }
    SourcePairLetter = chart.PairLetter;
    // No section has been pressed for this chart yet. The empty name makes the edit, drop and
    // single import commands return without touching a file of the previous chart.
    SectionSourceName.clear();
    // The position in "NRY" selects the title: N gives 0, R gives 1, Y gives 2. An unknown kind
    // gives -1, which is raised to 0 and shows the first title.
    setWindowTitle(Captions.InterpretationTitles[std::max<qsizetype>(0, QStringLiteral("NRY").indexOf(chart.Kind))]);
    adjustSize();
    // The size is fixed only after the captions are set, since their length decides the size hint.
    setFixedSize(sizeHint());
    move(opening.Left, y());
    Button1->setFocus();
}

// Runs after the box has already changed its tick, so a refused change has to be undone by setting
// the tick again. Only the choices of a natal chart, kind N, are stored and handed on.
void TForm16::CheckBoxOnClick(int box)
{
    const QChar kind = Opening_.Chart.Kind;
    // A synastry's aspects are the report: their box stays ticked.
    if (kind == QLatin1Char('Y') && box == TopicAspect) {
        SectionCheckBoxes[box]->setChecked(true);
        return;
    }
    if (kind != QLatin1Char('N'))
        return;
    Opening_.SectionFlags = WithSectionFlag(Opening_.SectionFlags, box, SectionCheckBoxes[box]->isChecked());
    // The callback may be unset, and calling an empty std::function would throw.
    if (Opening_.KeepSectionFlags)
        Opening_.KeepSectionFlags(Opening_.SectionFlags);
}

void TForm16::CheckBoxMouseDown(int box, Qt::MouseButton button)
{
    const QChar kind = Opening_.Chart.Kind;
    const bool synastry = kind == QLatin1Char('Y');
    if (synastry && box == TopicStar)
        return; // the choice of highlighted pairs has no text behind it
    // The name is derived anew at each press, because a synastry's file depends on the pair letter
    // chosen in the menu as well as on the box.
    SectionSourceName = SectionSourceFileName(box, kind, SourcePairLetter);
    const bool edited = IsReportCopyEdited(ReportFolder, SectionSourceName);
    MenuHeader->setVisible(!synastry);
    MenuHeader->setText(SectionCheckBoxes[box]->text());
    for (int i = 0; i < static_cast<int>(MenuSynastry.size()); ++i) {
        // The pair letter in use is ticked and disabled, so a click cannot untick it.
        const bool current = SynastryLetters[i] == SourcePairLetter;
        MenuSynastry[i]->setVisible(synastry);
        MenuSynastry[i]->setEnabled(!current);
        MenuSynastry[i]->setChecked(current);
    }
    MenuEditSourceText->setVisible(!edited);
    MenuContinueEditing->setVisible(edited);
    MenuReturnOriginalText->setVisible(edited);
    // Only these two sections have editing instructions; MenuEditingInstructionsClick relies on
    // that when it chooses between the two.
    const bool rules = box == TopicPortrait || box == TopicPredisposition;
    MenuSeparator->setVisible(rules);
    MenuEditingInstructions->setVisible(rules);
    // The menu opens at the window's top right corner, whichever box was pressed. A left press
    // refreshes the entries too but shows no menu.
    if (button == Qt::RightButton)
        PopupMenu1->popup(mapToGlobal(QPoint(width(), 0)));
}

void TForm16::MenuSynastryClick(QChar letter)
{
    // Only the letter changes here. SectionSourceName keeps its old file until the next press on a
    // box runs CheckBoxMouseDown.
    SourcePairLetter = letter;
}

void TForm16::MenuEditSourceTextClick()
{
    if (SectionSourceName.isEmpty())
        return;
    // The editor is only ever sent to a copy that is there.
    if (MakeReportCopy(ReportFolder, SectionSourceName) == ReportCopyResult::Failed) {
        // The error object is built for its message text and is not thrown, so the window simply
        // stays open.
        ShowMsg(ErrorMessageText(ZError(ZError::Kind::File, ReportCustomPath(ReportFolder, SectionSourceName))));
        return;
    }
    ShellOpen(FindReportFile(ReportCustomFolder(ReportFolder), SectionSourceName));
}

void TForm16::MenuContinueEditingClick()
{
    MenuEditSourceTextClick();
}

void TForm16::MenuReturnOriginalTextClick()
{
    // The test for an empty name comes first, so the user is not asked when there is no file to
    // drop.
    if (SectionSourceName.isEmpty() || !AskYesNo(ProgramTitle, Texts.MeaningText9))
        return;
    if (!RemoveReportCopy(ReportFolder, SectionSourceName))
        ShowMsg(ErrorMessageText(ZError(ZError::Kind::File, ReportCustomPath(ReportFolder, SectionSourceName))));
}

// Returns an empty string both when the user cancels and when the folder is refused for the
// current language. The refusal has been told by then, so callers just return.
QString TForm16::ChooseExchangeFolder()
{
    const QString folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return {};
    if (!IsExchangeFolder(folder, LanguageName)) {
        ShowMsg(Captions.MsgNotExternalFolder);
        return {};
    }
    return folder;
}

// Copies the named files of Folder over the user's copies; every copy that
// fails is named, and only a complete import is told as saved.
void TForm16::Import(const QList<std::pair<QString, QString>>& files)
{
    QStringList failed;
    // mkpath also succeeds when the folder already exists. If it fails, no file is tried and the
    // folder itself is named as the failure.
    if (!QDir().mkpath(ReportCustomFolder(ReportFolder))) {
        failed << ReportCustomFolder(ReportFolder);
    } else {
        for (const auto& [source, name] : files) {
            const QString target = FindReportFile(ReportCustomFolder(ReportFolder), name);
            // One failed copy does not stop the rest; the loop goes on, so the message can name
            // them all.
            if (!CopyKeepingTime(source, target))
                failed << target;
        }
    }
    if (!failed.isEmpty()) {
        ShowMsg(ErrorMessageText(ZError(ZError::Kind::File, failed.join(QLatin1Char('\n')))));
        return;
    }
    ShowMsg(MsgSaved);
}

void TForm16::MenuImportFileClick()
{
    const QString folder = ChooseExchangeFolder();
    if (folder.isEmpty() || SectionSourceName.isEmpty())
        return;
    const QString source = FindReportFile(folder, SectionSourceName);
    // The exchange folder need not hold every text, so the file is checked before anything of the
    // user's is overwritten.
    if (!QFileInfo(source).isFile()) {
        ShowMsg(Captions.SourceFileNotInFolder);
        return;
    }
    Import({{source, SectionSourceName}});
}

void TForm16::MenuImportAllFilesClick()
{
    const QString folder = ChooseExchangeFolder();
    if (folder.isEmpty())
        return;
    QList<std::pair<QString, QString>> files;
    QStringList edited;
    for (const QString& found : QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
        const QString name = KnownReportFileName(found);
        if (name.isEmpty())
            continue;
        // The source keeps the name found in the folder, while the target takes the name returned
        // by KnownReportFileName. Files it does not know are skipped.
        files.append({JoinPath(folder, found), name});
        if (IsReportCopyEdited(ReportFolder, name))
            edited << name;
    }
    // The user's own edits are replaced only when the user says so.
    if (!edited.isEmpty() &&
        !AskYesNo(ProgramTitle, Captions.AskReplaceEditedCopies + QStringLiteral("\n\n") + edited.join(QLatin1Char('\n')))) {
        // Answering no drops only the edited files from the list. With five files found and two of
        // them edited, the other three are still imported.
        files.removeIf([&edited](const auto& file) { return edited.contains(file.second); });
    }
    Import(files);
}

void TForm16::MenuCreateExternalFolderClick()
{
    const QString parent = ChooseFolder(NewFolderPrompt, GetDesktopFolder());
    if (parent.isEmpty())
        return;
    const QString folder = JoinPath(parent, ExchangeFolderName(LanguageName, NowUtcTimestamp()));
    QStringList failed;
    if (!QDir().mkpath(folder)) {
        failed << folder;
    } else {
        const QString custom = ReportCustomFolder(ReportFolder);
        // Without a folder of user copies the list is empty, and the new exchange folder is
        // created with nothing in it.
        for (const QString& name : QDir(custom).entryList({QStringLiteral("*.txt")}, QDir::Files)) {
            // Keeping the times lets a later import still tell an edited text from an unchanged
            // one.
            if (!CopyKeepingTime(JoinPath(custom, name), JoinPath(folder, name)))
                failed << JoinPath(folder, name);
        }
    }
    if (!failed.isEmpty()) {
        ShowMsg(ErrorMessageText(ZError(ZError::Kind::File, failed.join(QLatin1Char('\n')))));
        return;
    }
    ShowMsg(Captions.MsgExternalFolderCreated);
}

void TForm16::MenuEditingInstructionsClick()
{
    const QString header = MenuHeader->text();
    // The mnemonic sign is removed before comparing, as the header text was taken from a box
    // caption. Whatever is not the portrait caption counts as predisposition.
    const QString topic = ReplaceFirst(header, QStringLiteral("&"), QString()) ==
                                  Captions.ReportSectionCaptions.value(TopicPortrait)
                              ? ReportBaseNames[TopicPortrait]
                              : ReportBaseNames[TopicPredisposition];
    if (Form6)
        Form6->OpenHelp(topic, MenuEditingInstructions->text() + QStringLiteral(" - ") +
                                   QString(header).remove(QLatin1Char('&')));
}

void TForm16::MenuHelpClick()
{
    if (Form6)
        Form6->OpenHelp(QStringLiteral("Interpretation-") + Opening_.Chart.Kind, windowTitle());
}

void TForm16::Button1Click()
{
    ReportSections sections{};
    bool any = false;
    for (int i = 0; i < ReportSectionCount; ++i) {
        // A box can be ticked yet disabled for this kind of chart; such a section stays out of the
        // report.
        sections[i] = SectionCheckBoxes[i]->isEnabled() && SectionCheckBoxes[i]->isChecked();
        any = any || sections[i];
    }
    if (!any) {
        ShowMsg(MainText228);
        return;
    }
    ReportLook look;
    look.ReportFolder = ReportFolder;
    look.Legacy = LegacyCodePageOf(LanguageName);
    look.LanguageName = LanguageName;
    look.ScaleIndex = ScaleIndex;
    look.ScaleFactor = ScaleFactor;
    look.SpacerHeight = font().pointSize();
    look.Background = Opening_.Background;
    look.AspectCaption = SectionCheckBoxes[TopicAspect]->text();
    const QString path = DataFolder + InterpretationReportPath(Opening_.Chart);
    try {
        // The wait cursor lives inside the try block, so it is gone before an error message
        // appears or the browser is started.
        const WaitCursor wait;
        WriteInterpretationReport(path, BuildInterpretationReport(Opening_.Chart, sections, look, Texts, Captions));
    } catch (const ZError& error) {
        ShowMsg(ErrorMessageText(error));
        return;
    }
    // Set only after a successful write, so after a failure it still names the last report that
    // was written.
    LastReportPath = path;
    ShellOpen(QFileInfo(path).absoluteFilePath());
}

void TForm16::Button2Click()
{
    MenuHelpClick();
}

void TForm16::Button3Click()
{
    close();
}

// Looks for the pressed box by comparing pointers and refreshes the menu state for either button.
// Returning true for the right button swallows the press; a left press goes on to the box, which
// then toggles as usual.
bool TForm16::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < ReportSectionCount; ++i) {
            if (watched == SectionCheckBoxes[i]) {
                const auto* press = static_cast<QMouseEvent*>(event);
                CheckBoxMouseDown(i, press->button());
                // The right button opens the menu and leaves the tick as it is.
                return press->button() == Qt::RightButton;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm16::closeEvent(QCloseEvent* event)
{
    // The next opening starts on Apply.
    Button1->setFocus();
    QDialog::closeEvent(event);
}
