/*
 * Edits the marks that tie forecast factors to a highlight, one text line for each pair of
 * technique set and kind. Prepare copies the applied lines into WorkingLines, the two upper combo
 * boxes pick one line of that copy, SetComboBoxes spreads the line over the mark boxes, and
 * ComboBoxChange packs the boxes back into it. The buttons replace, back up or apply the copy as a
 * whole, and Button1Click is what hands it on to the applied lines. Filling_ tells marks set by
 * code from marks picked by the user.
 */
#include "forecasts/Unit29HighlightForecast.h"

#include "calculation/ForecastHighlight.h"
#include "forecasts/HighlightMarks.h"
#include "foundation/DataFileRepair.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/SettingsFileCommands.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "records/MainWindowLinks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm29* Form29 = nullptr;

namespace {

constexpr int FactorsPerColumn = 15;

} // namespace

TForm29::TForm29(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    setWindowTitle(HighlightingAspectsCaption);
    Texts_ = LoadHighlightPreferenceTexts();

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Both lists are filled before their signals are connected below, so the first index change
    // cannot call SetComboBoxes while the mark boxes do not exist yet.
    ComboBox1->addItems(HighlightSetCaptions(Texts_));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(HighlightKindCaptions(Texts_));
    ComboBox2->setMaxVisibleItems(HighlightLinesPerSet);
    CreateMarkBoxes();
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::VLine);
    Panel1->setFrameShadow(QFrame::Sunken);
    const QStringList captions = {ApplyCaption,   BackupCaption, InitialCaption, ExternalCaption,
                                  DefaultCaption, HelpCaption,   CloseCaption};
    std::array<QPushButton**, 7> buttons = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6, &Button7};
    // Captions and button pointers are read by the same index, so their orders must match. With
    // auto-default off, Enter in a combo box does not press one of these buttons.
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = new QPushButton(captions[i], this);
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->setObjectName(QStringLiteral("Button%1").arg(i + 1));
    }
    LayOut();

    ChooseFolder = FolderDialogOf(this);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm29::SetComboBoxes);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm29::SetComboBoxes);
    connect(Button1, &QPushButton::clicked, this, &TForm29::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm29::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm29::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm29::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm29::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm29::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &QDialog::close);
}

void TForm29::CreateMarkBoxes()
{
    const QStringList glyphs = HighlightMarkGlyphs();
    for (int i = 0; i < HighlightFactorCount; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("MarkBox%1").arg(i + 1));
        box->addItems(glyphs);
        box->setMinimumContentsLength(3);
        MarkBoxes[i] = box;
        MarkLabels[i] = new QLabel(this);
        MarkLabels[i]->setBuddy(box);
        connect(box, &QComboBox::currentIndexChanged, this, &TForm29::ComboBoxChange);
    }
}

void TForm29::LayOut()
{
    const int gap = ScaleIndex + 6;
    auto* marks = new QGridLayout;
    marks->setHorizontalSpacing(gap);
    marks->setVerticalSpacing(2);
    for (int i = 0; i < HighlightFactorCount; ++i) {
        // Each block of 15 factors takes two grid columns and is filled downwards: index 17 gives
        // 17 / 15 * 2 = 2 and row 17 % 15 = 2, with its label in column 3.
        const int column = i / FactorsPerColumn * 2;
        marks->addWidget(MarkBoxes[i], i % FactorsPerColumn, column);
        marks->addWidget(MarkLabels[i], i % FactorsPerColumn, column + 1);
    }
    marks->setColumnMinimumWidth(1, RoundToInt(ScaleFactor * 80));
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(gap);
    buttons->addStretch(1);
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6, Button7})
        buttons->addWidget(button);
    buttons->addSpacing(RoundToInt(ScaleFactor * 60));
    auto* body = new QHBoxLayout;
    body->setSpacing(gap * 2);
    body->addLayout(marks);
    body->addWidget(Panel1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    // The dialog stays at the layout's size hint and follows it when SetComboBoxes puts in longer
    // or shorter labels.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setSpacing(gap);
    layout->addWidget(ComboBox1);
    layout->addWidget(ComboBox2);
    layout->addLayout(body);
}

int TForm29::CurrentLineIndex() const
{
    // Lines are stored set after set, the kinds of one set together. A combo box without a
    // selection reports -1, which counts as the first entry here.
    return std::max(ComboBox1->currentIndex(), 0) * HighlightLinesPerSet + std::max(ComboBox2->currentIndex(), 0);
}

void TForm29::Prepare(int menuIndex, bool woman)
{
    ReloadHighlightLines();
    // The copy must be in place before the combo boxes move, because their index change runs
    // SetComboBoxes at once and that reads WorkingLines. Edits left from an earlier opening are
    // dropped here.
    WorkingLines = AppliedHighlightLines();
    Filling_ = true;
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(PreferencesKindOfHighlight(menuIndex, woman));
    Filling_ = false;
    // Called explicitly because a combo box that already stands at the wanted index sends no
    // signal, though the lines may be new.
    SetComboBoxes();
}

void TForm29::OpenPreferences(int menuIndex, bool woman)
{
    Prepare(menuIndex, woman);
    exec();
}

void TForm29::SetComboBoxes()
{
    const int set = std::max(ComboBox1->currentIndex(), 0);
    const QString line = WorkingLines.value(CurrentLineIndex());
    // Without the flag, the first box set would trigger ComboBoxChange, which would store a mix of
    // this line's first mark and the previous line's remaining ones.
    Filling_ = true;
    for (int i = 0; i < HighlightFactorCount; ++i) {
        const int factor = i + 1;
        MarkBoxes[i]->setCurrentIndex(MarkItemOfLine(line, factor));
        MarkBoxes[i]->setEnabled(IsFactorEditable(set, factor));
        MarkLabels[i]->setText(HighlightFactorLabel(set, factor));
        MarkLabels[i]->setEnabled(MarkBoxes[i]->isEnabled());
    }
    Filling_ = false;
}

void TForm29::ComboBoxChange()
{
    if (Filling_)
        return;
    const int index = CurrentLineIndex();
    if (index >= WorkingLines.size())
        return;
    // The line is rebuilt from all boxes, the disabled ones included, so the item order must stay
    // the factor order of MarkBoxes.
    std::vector<int> items;
    for (const QComboBox* box : MarkBoxes)
        items.push_back(box->currentIndex());
    WorkingLines[index] = LineWithMarkItems(WorkingLines[index], items);
}

bool TForm29::HasUnappliedChanges() const { return WorkingLines != AppliedHighlightLines(); }

void TForm29::Button1Click() { ApplyHighlightLines(WorkingLines); }

// Backs up the working copy, so edits not yet applied are in the backup too.
void TForm29::Button2Click() { BackupSettingsFile(ChooseFolder, HighlightFileName, WorkingLines); }

void TForm29::Button3Click()
{
    WorkingLines = AppliedHighlightLines();
    SetComboBoxes();
}

void TForm29::Button4Click()
{
    const std::optional<QStringList> lines =
        ReadSettingsFileFromFolder(ChooseFolder, HighlightFileName, IsValidHighlightSettings);
    // Without a result the working copy stays as it was and no message appears.
    if (!lines)
        return;
    // Surplus lines are cut off. The loaded marks are still only a working copy, so closing
    // without Apply asks about them if they differ.
    WorkingLines = lines->mid(0, HighlightLineCount);
    SetComboBoxes();
    ShowMsg(Texts_.ExternalLoaded);
}

void TForm29::Button5Click()
{
    WorkingLines = ReadCheckedLines(SettingsFolder + QStringLiteral("Default/") + HighlightFileName,
                                    IsValidHighlightSettings);
    SetComboBoxes();
    ShowMsg(Texts_.DefaultLoaded);
}

void TForm29::Button6Click() { OpenHelpTopic(QStringLiteral("ForecastHighlight"), windowTitle()); }

// QDialog's own reject would hide the dialog without a close event, and the question about
// unapplied marks would be skipped.
void TForm29::reject() { close(); }

void TForm29::closeEvent(QCloseEvent* event)
{
    if (HasUnappliedChanges() && !AskSaveBeforeClosing(event, [this] { Button1Click(); }))
        return;
    ComboBox1->setFocus();
    // Accepted here instead of being passed to QDialog::closeEvent, which calls reject and would
    // lead back into close.
    event->accept();
}
