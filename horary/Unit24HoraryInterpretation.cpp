/*
 * Shows the judgement of a horary question in two boxes, the points for yes above the points for
 * no. The constructor builds the widgets, loads their texts and only then connects the signals.
 * SetQuestion stores the chart and sets the significators and the mode; until it has run,
 * DisplayInterpretation only clears the boxes. Every later change of a significator, the mode or
 * the horary settings leads back to DisplayInterpretation, which judges afresh from the stored
 * question and the current state of the widgets. JudgeHorary returns plain text, and JudgementHtml
 * turns it into what the boxes show.
 */
#include "horary/HoraryButtons.h"
#include "horary/HoraryWindowsLink.h"
#include "horary/Unit24HoraryInterpretation.h"

#include "foundation/Errors.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "horary/HoraryStarList.h"
#include "interpretation/MeaningTexts.h"
#include "mainwindow/PageLinks.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

// Stays null until it is assigned from outside; the constructor does not set it.
TForm24* Form24 = nullptr;

namespace {

const QColor YesColour(0xFA, 0xFF, 0xFC);
const QColor NoColour(0xFF, 0xFA, 0xFC);
const QColor BandColour(0xDD, 0xDD, 0xDD);

// The palette is a copy, so the changed colour takes effect only once it is set back. Base is the
// role a text box fills its background with. The parent owns the box.
QTextEdit* ReadOnlyBox(QWidget* parent, const QColor& colour)
{
    auto* box = new QTextEdit(parent);
    box->setReadOnly(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
    return box;
}

// A label paints no background of its own, so without the automatic fill the Window colour would
// not show.
QLabel* Band(QWidget* parent)
{
    auto* band = new QLabel(parent);
    band->setAlignment(Qt::AlignCenter);
    band->setAutoFillBackground(true);
    band->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, BandColour);
    band->setPalette(palette);
    QFont font = band->font();
    font.setBold(true);
    band->setFont(font);
    return band;
}

} // namespace

// Turns each line into a paragraph of its own. Empty lines at the end are dropped, those in
// between are kept: "a\n\nb\n\n" splits into five parts, loses the last two and gives three
// paragraphs, the middle one holding a blank. With markRemark the first occurrence of motionRemark
// in the whole text turns blue.
QString JudgementHtml(const QString& text, const QString& motionRemark, bool markRemark)
{
    QString html;
    if (text.isEmpty())
        return html;
    // Starting as already marked switches the search off when no mark is wanted.
    bool marked = !markRemark;
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        // Escaping comes before the span is put in, since afterwards it would turn the tags into
        // visible text. The remark is escaped the same way below, or one holding a character such
        // as & would not be found.
        QString escaped = EscapeHtml(line);
        if (!marked && !motionRemark.isEmpty()) {
            const QString remark = EscapeHtml(motionRemark);
            if (const int at = escaped.indexOf(remark); at >= 0) {
                escaped.replace(at, remark.size(), QStringLiteral("<span style=\"color:#0000ff\">") + remark +
                                                       QStringLiteral("</span>"));
                marked = true;
            }
        }
        // An empty paragraph could collapse, so a non-breaking space keeps the blank line at full
        // height.
        html += QStringLiteral("<p style=\"margin:0\">") + (escaped.isEmpty() ? QStringLiteral("&nbsp;") : escaped) +
                QStringLiteral("</p>");
    }
    return html;
}

TForm24::TForm24(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form24"));
    QFont font = this->font();
    // The point size shrinks as the DPI factor grows: ScaleIndex 2 with a factor of 1.5 gives 12 /
    // 1.5 = 8 points.
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);

    RichEdit1 = ReadOnlyBox(this, palette().color(QPalette::Window));
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit2 = ReadOnlyBox(this, palette().color(QPalette::Window));
    RichEdit2->setObjectName(QStringLiteral("RichEdit2"));
    // Measured with the font just set, so the heights and widths below follow the chosen scale.
    const QFontMetrics metrics(font);
    for (QTextEdit* header : {RichEdit1, RichEdit2}) {
        header->setFixedHeight(metrics.lineSpacing() * 3);
        header->setAlignment(Qt::AlignCenter);
    }
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    for (QLabel* label : {Label1, Label2})
        label->setStyleSheet(QStringLiteral("color:#000099"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox1->setMaxVisibleItems(17);
    ComboBox2->setMaxVisibleItems(17);
    RadioButton1 = new QRadioButton(this);
    RadioButton2 = new QRadioButton(this);
    RadioButton3 = new QRadioButton(this);
    RadioButton1->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(RadioButton1);
    modes->addButton(RadioButton2);
    modes->addButton(RadioButton3);

    Panel3 = Band(this);
    Panel4 = Band(this);
    RichEdit3 = ReadOnlyBox(this, YesColour);
    RichEdit3->setObjectName(QStringLiteral("RichEdit3"));
    RichEdit4 = ReadOnlyBox(this, NoColour);
    RichEdit4->setObjectName(QStringLiteral("RichEdit4"));
    for (QTextEdit* box : {RichEdit3, RichEdit4}) {
        box->setMinimumSize(metrics.averageCharWidth() * 80, metrics.lineSpacing() * 7);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

    const HoraryButtonRow buttonRow = MakeHoraryButtonRow(this);
    std::tie(Button1, Button2, Button3, Button4, Button5) =
        std::tuple(buttonRow.Buttons[0], buttonRow.Buttons[1], buttonRow.Buttons[2], buttonRow.Buttons[3],
                   buttonRow.Buttons[4]);
    connect(Button1, &QPushButton::clicked, this, &TForm24::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm24::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm24::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm24::Button4Click);

    auto* header = new QGridLayout;
    header->addWidget(RichEdit1, 0, 0);
    header->addWidget(RichEdit2, 0, 1);
    header->addWidget(Label1, 1, 0);
    header->addWidget(Label2, 1, 1);
    auto* choice = new QHBoxLayout;
    choice->addWidget(ComboBox1, 1);
    choice->addStretch(1);
    choice->addWidget(RadioButton1);
    choice->addWidget(RadioButton2);
    choice->addWidget(RadioButton3);
    choice->addStretch(1);
    choice->addWidget(ComboBox2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(choice);
    layout->addWidget(Panel3);
    layout->addWidget(RichEdit3, 1);
    layout->addWidget(Panel4);
    layout->addWidget(RichEdit4, 1);
    layout->addLayout(buttonRow.Layout);

    // Must come before the connections below, so that filling the significator boxes does not set
    // off a judgement.
    LoadTexts();
    for (QRadioButton* mode : {RadioButton1, RadioButton2, RadioButton3})
        connect(mode, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing a mode toggles two buttons, the old one off and the new one on; only the
            // second may start a judgement.
            if (on)
                DisplayInterpretation();
        });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm24::DisplayInterpretation);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm24::DisplayInterpretation);
    RegisterHelpNeighbour(HelpNeighbour::HoraryInterpretation, this);
}

void TForm24::LoadTexts()
{
    Lines = LoadSectionTexts(QStringLiteral("HoraryInterpretation"), HoraryInterpretationLineCount);
    setWindowTitle(SectionText(Lines, JudgementLine::Caption));
    RadioButton1->setText(SectionText(Lines, JudgementLine::Aspects));
    RadioButton2->setText(SectionText(Lines, JudgementLine::Antiscia));
    RadioButton3->setText(SectionText(Lines, JudgementLine::Parallels));
    Panel3->setText(SectionText(Lines, JudgementLine::Yes));
    Panel4->setText(SectionText(Lines, JudgementLine::No));
    Button1->setText(BackCaption);
    Button2->setText(PreferencesCaption);
    // The chart settings button reads as in the windows before this one.
    Button3->setText(SectionText(LoadSectionTexts(QStringLiteral("HoraryBefore"), 4), 4));
    Button4->setText(HelpCaption);
    Button5->setText(CloseCaption);
    // The significators by the names the question window offers.
    const QString names = SectionText(LoadSectionTexts(QStringLiteral("HoraryQuestion"), 20), 20);
    // Both boxes get the same list, so an index means the same significator in either.
    for (QComboBox* box : {ComboBox1, ComboBox2})
        FillSignificatorBox(box, names);
}

// Lines were loaded with the window, but the meanings, body names and date pattern are fetched at
// each judgement, so a change to them shows at the next one.
JudgementTexts TForm24::Texts() const
{
    JudgementTexts texts;
    texts.Lines = Lines;
    texts.Meaning = LoadMeaningTexts();
    texts.BodyNames = BodyNames;
    texts.DatePattern = DatePatterns[2];
    return texts;
}

// Takes over a new question and always starts it in the aspects mode, whatever mode was chosen
// before.
void TForm24::SetQuestion(const HoraryQuestionChart& chart, const HoraryQuestionHeader& header)
{
    Question = chart;
    HasQuestion = true;
    // The name is escaped first and the arrows are coloured afterwards; the other way round the
    // span tags would be shown as text. The centring is written into the HTML because setHtml
    // replaces the paragraph the constructor had aligned.
    RichEdit1->setHtml(QStringLiteral("<p align=\"center\">") +
                       EscapeHtml(header.Querent).replace(QStringLiteral("»"),
                                                          QStringLiteral("<span style=\"color:#ff0000\">»</span>")) +
                       QStringLiteral("</p>"));
    RichEdit2->setHtml(QStringLiteral("<p align=\"center\">") + EscapeHtml(header.Topic) + QStringLiteral("</p>"));
    Label1->setText(header.QuerentLine);
    Label2->setText(header.QuesitedLine);
    {
        // One judgement for the whole hand-over, not one per box set.
        const QSignalBlocker b1(ComboBox1), b2(ComboBox2), b3(RadioButton1), b4(RadioButton2), b5(RadioButton3);
        // The header carries positions in the significator lists, not point codes;
        // DisplayInterpretation reads the codes from the item data.
        ComboBox1->setCurrentIndex(header.Significator1);
        ComboBox2->setCurrentIndex(header.Significator2);
        RadioButton1->setChecked(true);
    }
    // Needed because the signals were blocked, and because setting an unchanged index would send
    // none anyway.
    DisplayInterpretation();
    // A window already on the screen keeps its size.
    if (!isVisible())
        FitWindowToWorkArea(this, sizeHint());
}

// Replaces only the settings within the stored question; the chart, the significators and the mode
// stay as they are.
void TForm24::SetHorarySettings(const HorarySettings& settings)
{
    Question.Horary = settings;
    DisplayInterpretation();
}

void TForm24::DisplayInterpretation()
{
    RichEdit3->clear();
    RichEdit4->clear();
    if (!HasQuestion)
        return;
    // With no entry selected the data is invalid and toInt gives 0, which the test below turns
    // away.
    const PointCode p1 = ComboBox1->currentData().toInt();
    const PointCode p2 = ComboBox2->currentData().toInt();
    // A significator not chosen yet: nothing to judge.
    if (p1 <= 0 || p2 <= 0)
        return;
    const JudgementMode mode = RadioButton2->isChecked()   ? JudgementMode::Antiscia
                               : RadioButton3->isChecked() ? JudgementMode::Parallels
                                                           : JudgementMode::Aspects;
    JudgementChart input;
    // Points into the stored question rather than to a copy, so Question must not change while the
    // judgement runs.
    input.Chart = &Question.Chart;
    // A chart without a gender is judged as 'M'.
    input.Gender = Question.Chart.ChartGender.isNull() ? QLatin1Char('M') : Question.Chart.ChartGender;
    input.Rulers = Question.Rulers[0];
    input.Rulers2 = Question.Rulers[1];
    input.Horary = Question.Horary;
    // The list is made anew for the date of this chart, and must exist before the marks of the
    // settings can be applied to it.
    input.Stars = CreateStarList(Question.Chart.JulianCenturies);
    ApplyStarMarks(input.Stars, Question.Horary.StarMarkFlags);
    input.StarOrb1 = Question.StarOrb1;
    input.StarOrb2 = Question.StarOrb2;
    const JudgementTexts texts = Texts();
    // Built whole first: a failing search leaves both boxes empty.
    const HoraryJudgement judgement =
        JudgeHorary(input, p1, p2, mode, texts,
                    ChartEventFinder(Question.Chart, Question.View, Question.Horary.HoraryPreferenceFlags));
    // The same text that JudgeHorary receives through Texts, so it can be found again in the
    // result.
    const QString remark = SectionText(Lines, JudgementLine::MixedMotion);
    RichEdit3->setHtml(JudgementHtml(judgement.Yes, remark, judgement.MotionRemarkInBoth));
    RichEdit4->setHtml(JudgementHtml(judgement.No, remark, judgement.MotionRemarkInBoth));
    RichEdit3->moveCursor(QTextCursor::Start);
    RichEdit4->moveCursor(QTextCursor::Start);
}

// Closes this window first and goes back to the question after a short delay. The timer is bound
// to this window and lapses if it is destroyed; the link is tested again because it may have been
// cleared meanwhile.
void TForm24::Button1Click()
{
    close();
    if (ReturnToQuestion)
        QTimer::singleShot(HandOverDelay, this, [this] {
            if (ReturnToQuestion)
                ReturnToQuestion();
        });
}

void TForm24::Button2Click()
{
    // The settings are read when the callback runs, not at the click, so the judgement uses the
    // values loaded by then. The callback holds a bare pointer to this window, which must still
    // exist at that time.
    if (OpenPreferences)
        OpenPreferences([this] { SetHorarySettings(LoadedHorarySettings); });
}

void TForm24::Button3Click()
{
    if (PageLinks.openChartSettings)
        PageLinks.openChartSettings(QLatin1Char('H'));
}

void TForm24::Button4Click() { OpenHelpTopic(QStringLiteral("HoraryInterpretation"), windowTitle()); }
