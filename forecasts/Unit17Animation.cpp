/*
 * Drives an animated chart: a step of days, hours, minutes and seconds is applied once, or
 * repeatedly by a timer, and the main window's chart follows. Buttons and ticks lead to Step and
 * on to ApplyData, which branches by Kind_: a single chart gets a shifted record, a moving
 * technique an advanced ForecastTime, a progressed kind a new record computed from the start
 * record. AnimationStep carries the shift and is zeroed after use. SpinEdit1Change decides which
 * directions stay open, and DisplayAnalysis tests the loaded rules. OpenAnimation sets up the
 * state the rest relies on; FormClose brings the starting chart back.
 */
#include "forecasts/Unit17Animation.h"

#include "calculation/ChartKinds.h"
#include "calculation/FactorFormulas.h"
#include "calculation/HorarySettings.h"
#include "drawing/DrawingKit.h"
#include "drawing/Palette.h"
#include "forecasts/ForecastTexts.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/SettingsApplied.h"
#include "foundation/StartupState.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/PositionText.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "interpretation/InterpretationTexts.h"
#include "mainwindow/AnimationMoment.h"
#include "mainwindow/ChartMenuCommands.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/PageLinks.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"
#include "records/ChartDatabase.h"
#include "records/MainWindowLinks.h"
#include "records/TimeRegions.h"
#include "records/Unit3Database.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

TForm17* Form17 = nullptr;

namespace {

// Lines of the "Animation" language section.
enum AnimationLine {
    CaptionLine = 1,
    DaysLine = 2,
    VelocityLine = 6,
    StepLine = 7,
    StartLine = 8,
    InitialTimeLine = 9,
    StopLine = 10,
    SaveDataLine = 11,
    DateHintLine = 12,
    SourceTextLine = 13,
    OrbSettingsLine = 14,
    ChartAnalysisLine = 15,
    ElectionLine = 16,
    BusinessLine = 17,
    RealEstateLine = 18,
    NotMovedLine = 19,
    AddQuestionLine = 20,
    ReplaceQuestionLine = 21,
    AddedLine = 22,
    ReplacedLine = 23,
    MenuEditLine = 24,
    MenuSaveAsLine = 25,
    MenuImportLine = 26,
    MenuDefaultLine = 27,
    MenuRefreshLine = 28,
};

const QString MovingKinds = MovingChartKinds;   // the outer ring moves
// Kinds shown by building a whole new chart record for each moment, where the moving kinds only
// turn the outer ring.
const QString ProgressedKinds = QStringLiteral("GJ");
const QString ElectionRuleFile = QStringLiteral("ElectionalFormulas.txt");
const QString PredispositionRuleFile = QStringLiteral("Predisposition.txt");
const QString DatePatternText = QStringLiteral("[HH]:[nn]:[ss] GMT");
// The one tick after a single step that tests the limits again.
constexpr int SingleStepTick = 99;

QString HelpTopicOf(QChar kind)
{
    // Asked first, so a technique gets its own topic; of the remaining kinds only 'I' has one, and
    // the others share "Animation".
    if (IsKindIn(kind, TechniqueKindLetters))
        return OverviewTopicOfKind(kind);
    return kind == QLatin1Char('I') ? QStringLiteral("Election") : QStringLiteral("Animation");
}

// The position of a moving point as the panels show it.
QString PositionText(double longitude)
{
    // Brought into one turn first, since a moving longitude may have passed 360 degrees.
    QString text = FormatSignPosition(FormatLongitude({}, Norm360(longitude)));
    text.replace(QStringLiteral("' "), QStringLiteral("'\u202F"));
    return text;
}

QString ObjectCaption(int object)
{
    // Codes from FirstCuspCode on are house cusps and shown by number: FirstCuspCode + 9 gives
    // "10". Other points show the first two letters of their name.
    const int code = ForecastSlotPoints.at(object);
    if (code >= FirstCuspCode)
        return QString::number(code - FirstCuspCode + 1) + QLatin1Char(' ');
    return PointNames.value(code).left(2) + QLatin1Char(' ');
}

QString ObjectHint(int object)
{
    const int code = ForecastSlotPoints.at(object);
    if (code >= FirstCuspCode)
        return CuspNames.value(code - FirstCuspCode + 1);
    return PointNames.value(code);
}

// The copy of a rule file that is edited, made from its source when there is
// none yet. Its folder may not exist, and a copy that fails is told, never
// opened or read as if it were there.
void CopyRuleSourceOnce(const QString& source, const QString& copy)
{
    // An existing copy is left alone, because it may hold the user's edits.
    if (QFile::exists(copy))
        return;
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !CopyFileOver(source, copy))
        ThrowFileError(copy);
}

} // namespace

TForm17::TForm17(QWidget* parent) : QWidget(parent, Qt::Window)
{
    FormCreate();
}

// Builds the window in code. The object names are part of the logic: eventFilter recognises the
// position labels by "Lb" and their number, and ShowRuleMenu finds an item by its name.
void TForm17::FormCreate()
{
    // The step fields report their first values before the buttons exist.
    Opening_ = true;
    setObjectName(QStringLiteral("Form17"));
    Texts_ = ReadLanguageSection(QStringLiteral("Animation"));
    const auto text = [this](int line) { return SectionLine(Texts_, line); };
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    root->addLayout(top);

    // The step: days, hours, minutes, seconds.
    auto* stepGrid = new QGridLayout;
    top->addLayout(stepGrid);
    const std::array<std::pair<QSpinBox**, int>, 4> fields = {{{&SpinEdit1, 100}, {&SpinEdit2, 23}, {&SpinEdit3, 59}, {&SpinEdit4, 59}}};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(text(DaysLine + i), this);
        auto* box = new QSpinBox(this);
        box->setObjectName(QStringLiteral("SpinEdit%1").arg(i + 1));
        box->setRange(0, fields.at(i).second);
        *fields.at(i).first = box;
        stepGrid->addWidget(label, i, 0);
        stepGrid->addWidget(box, i, 1);
        // The handler ignores which field changed and reads all four, since only their sum makes
        // the step.
        connect(box, &QSpinBox::valueChanged, this, [this] { SpinEdit1Change(); });
        // The filter gives F2 its meaning while a child has the focus; the same filter is set on
        // the buttons and the object boxes.
        box->installEventFilter(this);
    }
    // Four minutes is the opening step. This already emits valueChanged, which SpinEdit1Change
    // ignores while Opening_ is set, because the buttons it switches are not created yet.
    SpinEdit3->setValue(4);

    auto* controls = new QVBoxLayout;
    top->addLayout(controls);
    auto* velocity = new QLabel(text(VelocityLine), this);
    velocity->setObjectName(QStringLiteral("Label5"));
    controls->addWidget(velocity);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 20);
    // Set before the signal is connected, so TrackBar1Change is not called while Timer1 does not
    // exist.
    TrackBar1->setValue(20);
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    controls->addWidget(TrackBar1);

    const auto button = [this](QPushButton*& target, const QString& name, const QString& caption) {
        target = new QPushButton(caption, this);
        target->setObjectName(name);
        target->setAutoDefault(false);
        target->installEventFilter(this);
    };
    // A caption between a backward and a forward button: the single step, the run.
    const auto arrowRow = [&](QPushButton*& back, QPushButton*& forward, int number, const QString& panel, int line) {
        // The backward button takes the given number and the forward one the next: 2 makes Button2
        // and Button3, 4 makes Button4 and Button5.
        auto* row = new QHBoxLayout;
        button(back, QStringLiteral("Button%1").arg(number), QStringLiteral("<"));
        button(forward, QStringLiteral("Button%1").arg(number + 1), QStringLiteral(">"));
        auto* caption = new QLabel(text(line), this);
        caption->setObjectName(panel);
        caption->setAlignment(Qt::AlignCenter);
        caption->setStyleSheet(QStringLiteral("color: #777777"));
        row->addWidget(back);
        row->addWidget(caption, 1);
        row->addWidget(forward);
        controls->addLayout(row);
    };
    arrowRow(Button2, Button3, 2, QStringLiteral("Panel3"), StepLine);
    arrowRow(Button4, Button5, 4, QStringLiteral("Panel4"), StartLine);
    button(Button6, QStringLiteral("Button6"), text(StopLine));
    button(Button1, QStringLiteral("Button1"), text(InitialTimeLine));
    controls->addWidget(Button6);
    controls->addWidget(Button1);

    auto* commands = new QVBoxLayout;
    top->addLayout(commands);
    button(Button7, QStringLiteral("Button7"), text(SaveDataLine));
    button(Button8, QStringLiteral("Button8"), text(SourceTextLine));
    button(Button9, QStringLiteral("Button9"), HelpCaption);
    button(Button10, QStringLiteral("Button10"), CloseCaption);
    for (QPushButton* b : {Button7, Button8, Button9, Button10})
        commands->addWidget(b);
    commands->addStretch();

    // The date of the animation moment; a click asks for another.
    Panel6 = new QFrame(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    Panel6->setFrameShape(QFrame::StyledPanel);
    Panel6->setToolTip(text(DateHintLine));
    Panel6->setCursor(Qt::PointingHandCursor);
    auto* dateLayout = new QVBoxLayout(Panel6);
    Label7 = new QLabel(Panel6);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8 = new QLabel(Panel6);
    Label8->setObjectName(QStringLiteral("Label8"));
    for (QLabel* label : {Label7, Label8}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: #000099"));
        dateLayout->addWidget(label);
    }
    Panel6->installEventFilter(this);
    root->addWidget(Panel6);

    // The analysis switches.
    auto* switches = new QHBoxLayout;
    CheckBox1 = new QCheckBox(text(ChartAnalysisLine), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(text(BusinessLine), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(text(RealEstateLine), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3}) {
        switches->addWidget(box);
        // Connected to clicked, not toggled, so only the user's clicks count. OpenAnimation and
        // FormClose can clear the boxes without starting an analysis, and code that wants the
        // effect calls CheckBox1Click itself.
        connect(box, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    }
    switches->addStretch();
    root->addLayout(switches);

    // The objects of the moving techniques: a box and its positions each.
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* objects = new QGridLayout(Panel5);
    objects->setVerticalSpacing(RoundToInt(2 * ScaleFactor));
    // Boxes 0 to 14 are the first group of objects, 15 to 29 the second, which only the kinds A, X
    // and Z show. The index is also the slot in ForecastSlotPoints.
    for (int i = 0; i < 30; ++i) {
        auto* box = new QCheckBox(ObjectCaption(i), Panel5);
        box->setObjectName(QStringLiteral("Object%1").arg(i));
        box->setToolTip(ObjectHint(i));
        box->setChecked(i < 15);
        connect(box, &QCheckBox::clicked, this, [this] { CheckBoxClick(); });
        box->installEventFilter(this);
        ObjectBoxes.at(i) = box;
    }
    // Three blocks of 15 labels: 0 to 14 hold the positions of the first group, 15 to 29 its
    // declinations and 30 to 44 the positions of the second group.
    for (int i = 0; i < 45; ++i) {
        auto* panel = new QLabel(Panel5);
        panel->setObjectName(QStringLiteral("Lb%1").arg(i));
        panel->setStyleSheet(QStringLiteral("color: black"));
        // Declinations are not clickable; a click on either kind of position switches its object.
        if (i < 15 || i >= 30) {
            panel->setCursor(Qt::PointingHandCursor);
            panel->installEventFilter(this);
        }
        PositionPanels.at(i) = panel;
    }
    // A row joins both groups: row 0 holds box 0, labels 0 and 15, box 15 and label 30.
    for (int row = 0; row < 15; ++row) {
        objects->addWidget(ObjectBoxes.at(row), row, 0);
        objects->addWidget(PositionPanels.at(row), row, 1);
        objects->addWidget(PositionPanels.at(15 + row), row, 2);
        objects->addWidget(ObjectBoxes.at(15 + row), row, 3);
        objects->addWidget(PositionPanels.at(30 + row), row, 4);
    }
    // Reserves the width of a sample position, so that the column does not shrink when its texts
    // are short or empty.
    objects->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QStringLiteral("07 Www 22'\u202F450\" W")));
    root->addWidget(Panel5);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setMinimumHeight(RoundToInt(220 * ScaleFactor));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a text field arrive at its viewport and key events at the field itself, so
    // both need the filter.
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit1->installEventFilter(this);
    QPalette colours = RichEdit1->palette();
    colours.setColor(QPalette::Base, QtColor(ColorScheme.TableColor));
    RichEdit1->setPalette(colours);
    connect(RichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowRuleMenu(RichEdit1->viewport()->mapToGlobal(at) + QPoint(5, 5)); });
    root->addWidget(RichEdit1, 1);

    PopupMenu1 = new QMenu(this);
    // Runs parallel to names below: an item's line, handler and object name share one index.
    const std::array<std::pair<int, void (TForm17::*)()>, 5> items = {{{MenuEditLine, &TForm17::MenuEditClick},
                                                                       {MenuSaveAsLine, &TForm17::MenuSaveAsClick},
                                                                       {MenuImportLine, &TForm17::MenuImportClick},
                                                                       {MenuDefaultLine, &TForm17::MenuDefaultClick},
                                                                       {MenuRefreshLine, &TForm17::MenuRefreshClick}}};
    const QStringList names = {QStringLiteral("MenuEdit"), QStringLiteral("MenuSaveAs"), QStringLiteral("MenuImport"),
                               QStringLiteral("MenuDefault"), QStringLiteral("MenuRefresh")};
    for (int i = 0; i < 5; ++i) {
        QAction* item = PopupMenu1->addAction(text(items.at(i).first));
        item->setObjectName(names.at(i));
        const auto handler = items.at(i).second;
        connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    }
    QAction* help = PopupMenu1->addAction(HelpCaption);
    help->setObjectName(QStringLiteral("MenuHelp"));
    connect(help, &QAction::triggered, this, &TForm17::Button9Click);

    connect(Button1, &QPushButton::clicked, this, &TForm17::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm17::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm17::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm17::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm17::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm17::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm17::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm17::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm17::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &QWidget::close);

    Timer1 = new QTimer(this);
    // Fires once per start; Timer1Timer arms it again for as long as a run lasts.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm17::Timer1Timer);

    // The question and the folder dialog are held as callable members, and the commands go through
    // them rather than opening dialogs directly.
    AskSave = [this](SaveQuestion question) { return AskSaveQuestion(question); };
    ChooseFolder = FolderDialogOf(this);
    // After the main window's own redraw: the positions and the analysis
    // follow the settings just applied.
    SubscribeSettingsApplied(this, [this] {
        // A hidden window has no animation to redraw; its chart was given back when it closed.
        if (isVisible())
            Redisplay();
    });
    Opening_ = false;
}

bool TForm17::IsTechnique() const { return IsKindIn(Kind_, TechniqueKindLetters); }
bool TForm17::IsMovingTechnique() const { return IsKindIn(Kind_, MovingKinds); }

// Opening_ stays set while the fields are filled, so their signals do not test the limits against
// a half-prepared state. The start record and start moment are fixed here, before the first chart
// is drawn, because Button1Click and FormClose go back to them.
void TForm17::OpenAnimation(QChar kind)
{
    Opening_ = true;
    StopTimer();
    if (Form3 != nullptr && Form3->isVisible())
        Form3->hide();
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    if (Form1 != nullptr) {
        Form1->Button5Click();
        Form1->LockMenusForAnimation(kind);
    }
    Kind_ = kind;
    // A single chart opened again in the same kind keeps the step last used. The techniques get
    // their own step further down in either case.
    if (LastAnimationKind_ != Kind_) {
        SpinEdit1->setValue(0);
        SpinEdit2->setValue(0);
        SpinEdit3->setValue(4);
        SpinEdit4->setValue(0);
    }
    AnimationStep = 0;
    AnimationStartRecord = CurrentChartRecord;
    // If the chart on screen is still the one this window last produced, it must not be progressed
    // again as though it were a birth chart. The animation then resumes from the stored birth
    // record and moment.
    const bool continuing = IsKindIn(Kind_, ProgressedKinds) && !LastProgressedRecord_.isEmpty() &&
                            CurrentChartRecord == LastProgressedRecord_;
    if (continuing)
        AnimationStartRecord = LastBirthRecord_;
    // Offset 53 is the record's gender column, which DisplayProgressedChart overwrites with the
    // kind. A record too short for it gives a null character.
    const QChar letter = AnimationStartRecord.size() > 53 ? AnimationStartRecord.at(53) : QChar();
    // The record's own letter wins, then that of the loaded chart, then 'O'. With 'G' in the
    // column and 'F' in FirstChart, StartGender_ becomes 'F'.
    if (QStringLiteral("MFO").contains(letter))
        StartGender_ = letter;
    else if (QStringLiteral("MF").contains(FirstChart.ChartGender) && !FirstChart.ChartGender.isNull())
        StartGender_ = FirstChart.ChartGender;
    else
        StartGender_ = QLatin1Char('O');
    ForecastTime = FirstChart.ChartUtcTime;
    // ForecastTime moves with each step of a technique, while AnimationTime keeps the moment
    // Button1Click returns to.
    AnimationTime = ForecastTime;
    const auto text = [this](int line) { return SectionLine(Texts_, line); };
    Button7->setText(IsTechnique() ? TableOfAspectsCaption : text(SaveDataLine));
    Button8->setText(IsTechnique() ? text(OrbSettingsLine) : text(SourceTextLine));
    CheckBox1->setText(Kind_ == QLatin1Char('I') ? text(ElectionLine) : text(ChartAnalysisLine));
    setWindowTitle(text(CaptionLine));
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->setChecked(false);
    LayOutForKind();
    if (IsTechnique()) {
        // A resumed progression goes on at its last moment; any other technique starts at the
        // present one in universal time.
        ForecastTime = continuing ? LastProgressedMoment_ : TimestampToArray(NowUtcTimestamp());
        AnimationTime = ForecastTime;
        // Techniques start with steps of whole days, one for G, J, T and Z and thirty for the
        // others.
        SpinEdit1->setValue(IsKindIn(Kind_, QStringLiteral("GJTZ")) ? 1 : 30);
        SpinEdit2->setValue(0);
        SpinEdit3->setValue(0);
        SpinEdit4->setValue(0);
        setWindowTitle(ChartKindTitles.value(ChartKindLetters.indexOf(Kind_)));
        if (IsMovingTechnique()) {
            // Only the first object starts ticked; the user adds others by clicking boxes or
            // positions.
            for (int i = 0; i < 30; ++i)
                ObjectBoxes.at(i)->setChecked(i == 0);
            DisplayTransits();
        } else {
            DisplayProgressedChart();
        }
    }
    Opening_ = false;
    // Called with the three switches cleared, so it hides the analysis field and fits the window
    // to what is left.
    CheckBox1Click();
    show();
    // Placed once shown, when its frame is known: beside the main window whose chart it moves.
    if (Form1 != nullptr)
        PlaceAtRightOf(this, Form1, 0, 8);
    FitWindowToWorkArea(this, size());
    raise();
    SpinEdit1->setFocus();
    // Has to follow show(), because the buttons are enabled only while the window is visible.
    SpinEdit1Change();
    DisplayAnalysis();
}

// Shows only what the kind can use. Hidden boxes keep their tick, so code that counts objects has
// to leave out the second group for kinds without it.
void TForm17::LayOutForKind()
{
    const bool technique = IsTechnique();
    const bool moving = IsMovingTechnique();
    const bool directions = IsKindIn(Kind_, QStringLiteral("AXZ"));
    const bool declinations = IsKindIn(Kind_, QStringLiteral("TPW"));
    const bool saves = Kind_ == QLatin1Char('N') || Kind_ == QLatin1Char('I') || technique;
    Button7->setVisible(saves);
    Button8->setVisible(Kind_ == QLatin1Char('N') || technique);
    CheckBox1->setVisible(Kind_ == QLatin1Char('N') || Kind_ == QLatin1Char('I'));
    CheckBox2->setVisible(Kind_ == QLatin1Char('I'));
    CheckBox3->setVisible(Kind_ == QLatin1Char('I'));
    Panel5->setVisible(moving);
    Panel6->setVisible(technique);
    // The second group of objects belongs to A, X and Z, the declinations to T, P and W, so at
    // most one of these extra blocks is shown.
    for (int i = 0; i < 15; ++i) {
        ObjectBoxes.at(15 + i)->setVisible(directions);
        PositionPanels.at(15 + i)->setVisible(declinations);
        PositionPanels.at(30 + i)->setVisible(directions);
    }
}

int TForm17::GetStep() const
{
    return AnimationStepSeconds(SpinEdit1->value(), SpinEdit2->value(), SpinEdit3->value(), SpinEdit4->value());
}

// The tick after a single step has a fixed, short delay, whatever speed the slider shows.
int TForm17::TimerInterval() const
{
    return SingleStep_ ? SingleStepTick : AnimationInterval(TrackBar1->value());
}

// The one place that enables the step and run buttons. It runs after a change of the step or the
// objects and after each move, and it also ends a run that has reached the limits.
void TForm17::SpinEdit1Change()
{
    if (Opening_)
        return;
    const int step = GetStep();
    // Only the moving techniques depend on ticked objects; for the other kinds the condition holds
    // from the start.
    bool anyObject = !IsMovingTechnique();
    const int objects = IsKindIn(Kind_, QStringLiteral("AXZ")) ? 30 : 15;
    for (int i = 0; i < objects; ++i)
        anyObject = anyObject || ObjectBoxes.at(i)->isChecked();
    const bool enabled = step > 0 && anyObject && isVisible();
    Button1->setEnabled(enabled);
    if (!enabled) {
        for (QPushButton* b : {Button2, Button3, Button4, Button5})
            b->setEnabled(false);
        // A pending single-step tick is left to fire: it clears SingleStep_ and makes this test
        // again.
        if (!SingleStep_)
            StopTimer();
        return;
    }
    // A single chart counts on both its clocks; the techniques on their moment.
    const Timestamp local = IsTechnique() ? ArrayToTimestamp(ForecastTime) : Copy1(CurrentChartRecord, 1, 14);
    const Timestamp universal = IsTechnique() ? local : Copy1(CurrentChartRecord, 16, 14);
    const StepDirections allowed = AllowedStepDirections(local, universal, step, YearMin, YearMax);
    Button2->setEnabled(allowed.Back);
    Button4->setEnabled(allowed.Back);
    Button3->setEnabled(allowed.Forward);
    Button5->setEnabled(allowed.Forward);
    // Concerns runs only: during a single step Direction_ is None, so its tick survives even when
    // the step reached the limit.
    if ((Direction_ == RunDirection::Back && !allowed.Back) || (Direction_ == RunDirection::Forward && !allowed.Forward))
        StopTimer();
}

// Starting an active timer again gives it the new interval at once. While no run is on nothing
// happens, and the next start reads the slider.
void TForm17::TrackBar1Change()
{
    // The speed changes; the direction of a run stays.
    if (Direction_ != RunDirection::None && Timer1->isActive())
        Timer1->start(TimerInterval());
}

// Clears the run and the single step together, so that no later tick can continue either.
void TForm17::StopTimer()
{
    Timer1->stop();
    Direction_ = RunDirection::None;
    SingleStep_ = false;
}

// The shift travels in two ways: a single chart gets a record already moved by the seconds, while
// a technique gets an empty record and has AnimationStep added to its moment in ApplyData.
void TForm17::Step(int seconds)
{
    AnimationStep = seconds;
    const QString record =
        IsTechnique() ? QString() : ShiftChartRecord(CurrentChartRecord, seconds, FirstChart.ChartTimeRegionRules);
    ApplyData(record);
}

void TForm17::Timer1Timer()
{
    // The step itself was made by Button2Click or Button3Click; this tick only opens the buttons
    // again and brings the analysis up to date.
    if (SingleStep_) {
        SingleStep_ = false;
        SpinEdit1Change();
        DisplayAnalysis();
        return;
    }
    // Also ends the tick armed by a step that failed, since Direction_ was left at None.
    if (Direction_ == RunDirection::None)
        return;
    const RunDirection direction = Direction_;
    // Armed before the step keeps the pace; being single-shot, a slow step
    // never queues a second tick behind it.
    Timer1->start(TimerInterval());
    // A step that fails ends the run before its message is shown, so no
    // further step (and no second message) follows while it is open.
    Direction_ = RunDirection::None;
    Step(direction == RunDirection::Back ? -GetStep() : GetStep());
    // Put back before the limits are tested, because SpinEdit1Change can only stop a run whose
    // direction it sees.
    Direction_ = direction;
    SpinEdit1Change();
    DisplayAnalysis();
}

// Rules are read once for the whole run, and DisplayAnalysis uses the loaded lines at each tick.
// The first step comes after one interval, not at the click.
void TForm17::StartRun(RunDirection direction)
{
    CloseTablesWindows();
    LoadRuleFile();
    SingleStep_ = false;
    Direction_ = direction;
    Timer1->start(TimerInterval());
}

void TForm17::Button4Click() { StartRun(RunDirection::Back); }
void TForm17::Button5Click() { StartRun(RunDirection::Forward); }

// Makes one step at once and leaves the rest to a tick shortly after. The button stays off until
// then, so a quick second click does not step before the limits are tested again.
void TForm17::Button2Click()
{
    CloseTablesWindows();
    StopTimer();
    Button2->setEnabled(false);
    Step(-GetStep());
    // Read before the tick is due, as its DisplayAnalysis works with these lines.
    LoadRuleFile();
    SingleStep_ = true;
    Timer1->start(SingleStepTick);
}

// The forward twin of Button2Click; a change to the order of steps belongs in both.
void TForm17::Button3Click()
{
    CloseTablesWindows();
    StopTimer();
    Button3->setEnabled(false);
    Step(GetStep());
    LoadRuleFile();
    SingleStep_ = true;
    Timer1->start(SingleStepTick);
}

void TForm17::Button6Click()
{
    CloseTablesWindows();
    if (!Timer1->isActive())
        return;
    // Kept aside because StopTimer clears both values.
    const RunDirection direction = Direction_;
    const bool single = SingleStep_;
    StopTimer();
    // Stopping a run makes the step that was pending, instead of dropping it. After a single step
    // there is nothing left to make, only the limits and the analysis to renew.
    if (!single && direction != RunDirection::None)
        Step(direction == RunDirection::Back ? -GetStep() : GetStep());
    SpinEdit1Change();
    DisplayAnalysis();
}

// Goes back to the start. A technique is drawn again even if it has not moved, a single chart only
// when its record differs from the start.
void TForm17::Button1Click()
{
    CloseTablesWindows();
    StopTimer();
    if (IsTechnique()) {
        // Zero, or ApplyData would add a leftover shift to the start moment.
        AnimationStep = 0;
        ForecastTime = AnimationTime;
        ApplyData(AnimationStartRecord);
    } else if (CurrentChartRecord != AnimationStartRecord) {
        AnimationStep = 0;
        ApplyData(AnimationStartRecord);
    }
    SpinEdit1Change();
    DisplayAnalysis();
}

// Brings the chart to its new state according to the kind. An empty record leaves a single chart
// as it is, which lets callers use the same call just to redraw a technique.
void TForm17::ApplyData(const QString& record)
{
    if (IsMovingTechnique()) {
        ForecastTime = AddSecondsArray(ForecastTime, AnimationStep);
        DisplayTransits();
    } else if (IsKindIn(Kind_, ProgressedKinds)) {
        DisplayProgressedChart();
    } else if (!record.isEmpty() && Form1 != nullptr) {
        Form1->ApplyUserDataString(record);
    }
    // A shift counts once: after a step of 86400 seconds moved the moment by a day, a later redraw
    // adds 0 and stays on that day.
    AnimationStep = 0;
}

void TForm17::DisplayTransits()
{
    TechniqueWheelSlots shown;
    // Boxes 15 to 29 may still be ticked though hidden, so they count only for A, X and Z.
    for (int i = 0; i < 30; ++i)
        shown.set(i, ObjectBoxes.at(i)->isChecked() && (i < 15 || IsKindIn(Kind_, QStringLiteral("AXZ"))));
    if (Form1 != nullptr)
        Form1->MoveTechniqueChart(ForecastTime, shown);
    // Follows the chart's move because it reads TechniqueMovingPoints and SecondChart, not values
    // of its own.
    ShowPositions();
    ShowMomentLabels();
}

void TForm17::DisplayProgressedChart()
{
    ForecastTime = AddSecondsArray(ForecastTime, AnimationStep);
    // Computed from the start record each time, never from the chart on screen, so progressions do
    // not pile up from step to step.
    QString record = ProgressedChartRecord(AnimationStartRecord, Kind_, ForecastTime);
    // The kind column names the chart a progressed or regressed one.
    record[53] = Kind_;
    // These three values are what OpenAnimation compares and resumes from, so they must change
    // together.
    LastProgressedRecord_ = record;
    LastBirthRecord_ = AnimationStartRecord;
    LastProgressedMoment_ = ForecastTime;
    // Announces the moment before the record is applied; FormClose takes it back.
    SetAnimationMoment(ArrayToTimestamp(ForecastTime));
    if (Form1 != nullptr)
        Form1->ApplyUserDataString(record);
    ShowMomentLabels();
}

void TForm17::ShowMomentLabels()
{
    Label7->setText(FormatDate(ForecastTime, DatePatterns.at(3)));
    Label8->setText(FormatTime(ForecastTime, DatePatternText));
}

// Slots 0 to 14 fill labels 0 to 14 and, for declinations, 15 to 29; slots 15 to 29 fill labels 30
// to 44. Unused slots write an empty text, so no earlier position stays behind.
void TForm17::ShowPositions()
{
    const bool directions = IsKindIn(Kind_, QStringLiteral("AXZ"));
    for (int k = 0; k < 15; ++k) {
        const MovingPoint& point = TechniqueMovingPoints.Slots.at(k);
        QString text;
        if (point.InUse) {
            text = PositionText(point.Longitude);
            if (!directions) {
                // Point codes count from 1 and the motion letters from 0: code 3 reads letter 2.
                // Past the end of the letters 'D' is taken.
                const int at = ForecastSlotPoints.at(k) - 1;
                const QChar letter = at < SecondChart.MotionLetters.size() ? SecondChart.MotionLetters.at(at)
                                                                           : QLatin1Char('D');
                text += QLatin1Char(' ') + MotionText(letter);
            }
        }
        PositionPanels.at(k)->setText(text);
        PositionPanels.at(15 + k)->setText(point.InUse && point.HasDeclination
                                               ? FormatLatitude(Norm180(point.Declination))
                                               : QString());
        const MovingPoint& second = TechniqueMovingPoints.Slots.at(15 + k);
        PositionPanels.at(30 + k)->setText(second.InUse ? PositionText(second.Longitude) : QString());
    }
}

// Ends a run, then shows the given moment exactly, with no shift added. For a single chart the
// moment is not used, and only the buttons and the analysis are renewed.
void TForm17::SetMoment(const TimeArray& moment)
{
    StopTimer();
    if (IsTechnique())
        ForecastTime = moment;
    AnimationStep = 0;
    ApplyData(QString());
    SpinEdit1Change();
    DisplayAnalysis();
}

// Draws a technique again at the same moment. A single chart is not applied again, since the
// record is empty; only its analysis is renewed.
void TForm17::Redisplay()
{
    AnimationStep = 0;
    ApplyData(QString());
    DisplayAnalysis();
}

void TForm17::CheckBoxClick()
{
    // Without a visible window there is no animation whose objects could change.
    if (!isVisible())
        return;
    SpinEdit1Change();
    AnimationStep = 0;
    ApplyData(QString());
}

void TForm17::PanelClick(int panel)
{
    // Turns a label number into an object: 0 to 14 stay, 15 to 29 are declinations and give none,
    // 30 to 44 lose 15, so label 32 switches object 17.
    const int object = panel > 14 && panel < 30 ? -1 : (panel >= 30 ? panel - 15 : panel);
    if (object < 0)
        return;
    QCheckBox* box = ObjectBoxes.at(object);
    if (!box->isEnabled() || box->isHidden())
        return;
    // Setting the box in code does not emit clicked, so the handler is called by hand.
    box->setChecked(!box->isChecked());
    CheckBoxClick();
}

void TForm17::Panel6Click()
{
    // Stopped before the question, so that the moment offered does not move on while the user
    // answers.
    StopTimer();
    CloseTablesWindows();
    if (ForecastMenuWindows.askTechniqueMoment)
        ForecastMenuWindows.askTechniqueMoment(ForecastTime);
}

void TForm17::CheckBox1Click()
{
    const bool any = CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked();
    // Techniques have no rule analysis, so their window never shows the field.
    RichEdit1->setVisible(any && !IsTechnique());
    if (any && !Opening_)
        MenuRefreshClick();
    adjustSize();
    // The analysis makes the window taller: it must still end within the screen's work area.
    if (isVisible())
        FitWindowToWorkArea(this, size());
}

void TForm17::CloseTablesWindows()
{
    if (PageLinks.closeTableOfAspects)
        PageLinks.closeTableOfAspects();
}

// Sets the rule file's source, its editable copy and the loaded lines. Kind 'I' reads the copy
// under Custom if there is one and makes none itself; kind 'N' always works on a copy. Other kinds
// end with no lines and leave both paths as they were.
void TForm17::LoadRuleFile()
{
    AnimationRuleLines.clear();
    if (Kind_ == QLatin1Char('I')) {
        AnimationRuleSource = ReportFolder + ElectionRuleFile;
        AnimationRuleCopy = ReportFolder + QStringLiteral("Custom/") + ElectionRuleFile;
        AnimationRuleLines =
            ReadTextLines(QFile::exists(AnimationRuleCopy) ? AnimationRuleCopy : AnimationRuleSource);
    } else if (Kind_ == QLatin1Char('N')) {
        // The user's own version, if present, becomes the source, so the scratch copy starts from
        // it and the version under Custom is not touched by edits.
        const QString custom = ReportFolder + QStringLiteral("Custom/") + PredispositionRuleFile;
        AnimationRuleSource = QFile::exists(custom) ? custom : ReportFolder + PredispositionRuleFile;
        AnimationRuleCopy = ReportFolder + QStringLiteral("Animation/") + PredispositionRuleFile;
        // The scratch copy lives only while the window is open.
        CopyRuleSourceOnce(AnimationRuleSource, AnimationRuleCopy);
        AnimationRuleLines = ReadTextLines(AnimationRuleCopy);
        // Read with the rules, not at every step of a run.
        NoFactorsText_ = LoadInterpretationTexts().NoFactorsText;
    }
}

void TForm17::DisplayAnalysis()
{
    // Emptied before the switches are tested, so that clearing the last one leaves no old result
    // behind.
    RichEdit1->clear();
    const AnalysisSwitches switches{CheckBox1->isChecked(), CheckBox2->isChecked(), CheckBox3->isChecked()};
    if (!switches.Any() || IsTechnique())
        return;
    // Taken afresh at each call, so the formulas are tested against the chart as it stands after
    // the last step.
    const FactorChart chart{FirstChart, ShownChartSettings.Rulers, LoadedHorarySettings.CriticalDegreeList};
    const auto holds = [&chart](const QString& formula) { return IsFactors(formula, chart); };
    if (Kind_ == QLatin1Char('I'))
        ShowAnalysisLines(ElectionAnalysis(AnimationRuleLines, switches, holds));
    else if (Kind_ == QLatin1Char('N') && switches.Main)
        ShowAnalysisLines(PredispositionAnalysis(AnimationRuleLines, NoFactorsText_, holds));
}

// Spacing lines get a smaller font, and an empty text becomes a non-breaking space, because a
// block without content would take no height.
void TForm17::ShowAnalysisLines(const std::vector<AnalysisLine>& lines)
{
    QString html;
    for (const AnalysisLine& line : lines) {
        const int size = line.Spacing ? ScaleIndex + 2 : RoundToInt((ScaleIndex + 10) / DpiFactor);
        // Colour and text go into one arg() call, which replaces both in a single pass: a percent
        // sign with a digit inside a rule's text is not taken for a place to fill.
        html += QStringLiteral("<div style=\"font-family: Verdana; font-size: %1pt; color: %2\">%3</div>")
                    .arg(size)
                    .arg(QtColor(line.Colour).name(), line.Text.isEmpty() ? QStringLiteral("&nbsp;") : EscapeHtml(line.Text));
    }
    RichEdit1->setHtml(html);
}

bool TForm17::AskSaveQuestion(SaveQuestion question) const
{
    // NotMoved only informs and answers no; the other two ask, and the user's answer decides
    // whether the chart is written.
    switch (question) {
    case SaveQuestion::NotMoved:
        ShowMsg(SectionLine(Texts_, NotMovedLine));
        return false;
    case SaveQuestion::AddAsNew: return AskYesNo(ProgramTitle, SectionLine(Texts_, AddQuestionLine));
    case SaveQuestion::ReplaceStart: return AskYesNo(ProgramTitle, SectionLine(Texts_, ReplaceQuestionLine));
    }
    return false;
}

void TForm17::Button7Click()
{
    StopTimer();
    if (IsTechnique()) {
        if (PageLinks.openTableOfAspects)
            PageLinks.openTableOfAspects();
        return;
    }
    const SaveOutcome outcome = SaveMovedChart(AnimationStartRecord, CurrentChartRecord, AskSave);
    if (outcome == SaveOutcome::Added || outcome == SaveOutcome::Replaced) {
        // The saved chart is the new start, so Button1Click and FormClose return to it and not to
        // the chart before the save.
        AnimationStartRecord = CurrentChartRecord;
        ShowMsg(SectionLine(Texts_, outcome == SaveOutcome::Added ? AddedLine : ReplacedLine));
    } else if (outcome == SaveOutcome::NotWritten) {
        ThrowFileError(DatabaseFileName());
    }
}

// For a technique this leads to the orb settings of its kind, otherwise to the rule file in an
// outside editor.
void TForm17::Button8Click()
{
    if (IsTechnique()) {
        StopTimer();
        CloseTablesWindows();
        if (PageLinks.openOrbSettings)
            PageLinks.openOrbSettings(Kind_);
        return;
    }
    LoadRuleFile();
    // Hides the analysis while its rules are being edited. The handler is called by hand because
    // setChecked does not emit clicked.
    CheckBox1->setChecked(false);
    CheckBox1Click();
    MenuEditClick();
}

void TForm17::MenuEditClick()
{
    // The path is empty until rules were loaded in this session of the window. If it stays empty
    // after loading, the kind has no rule file and there is nothing to edit.
    if (AnimationRuleCopy.isEmpty())
        LoadRuleFile();
    if (AnimationRuleCopy.isEmpty())
        return;
    // For kind 'I' this creates the copy under Custom, which LoadRuleFile prefers from then on.
    CopyRuleSourceOnce(AnimationRuleSource, AnimationRuleCopy);
    ShellOpen(AnimationRuleCopy);
}

void TForm17::MenuSaveAsClick()
{
    const QString folder = ChooseFolder(SaveToFolderPrompt,
                                        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // An empty folder name means the dialog was cancelled.
    if (folder.isEmpty())
        return;
    // Saves the edited rules if there are some, otherwise the ones they would be copied from.
    const QString source = QFile::exists(AnimationRuleCopy) ? AnimationRuleCopy : AnimationRuleSource;
    WriteTextLines(JoinPath(folder, ElectionRuleFile), ReadTextLines(source));
}

void TForm17::MenuImportClick()
{
    const QString folder = ChooseFolder(OpenFromFolderPrompt, QString());
    if (folder.isEmpty())
        return;
    const QString file = JoinPath(folder, ElectionRuleFile);
    if (!QFile::exists(file)) {
        ShowMsg(MsgFileNotInFolder);
        return;
    }
    // The folder for the copy may not exist before the first edit or import, and writing would
    // fail without it.
    if (!QDir().mkpath(QFileInfo(AnimationRuleCopy).absolutePath()))
        ThrowFileError(AnimationRuleCopy);
    WriteTextLines(AnimationRuleCopy, ReadTextLines(file));
    MenuRefreshClick();
}

// Going back to the default means deleting the copy: the reload then finds none and reads the
// source again. With no copy present only the reload happens.
void TForm17::MenuDefaultClick()
{
    const QString question = SectionLine(ReadLanguageSection(QStringLiteral("HoraryBefore")), 5);
    if (!AskYesNo(ProgramTitle, question))
        return;
    if (QFile::exists(AnimationRuleCopy) && !QFile::remove(AnimationRuleCopy))
        ThrowFileError(AnimationRuleCopy);
    MenuRefreshClick();
}

// Reads the file again before testing it, which is how edits made in the outside editor take
// effect.
void TForm17::MenuRefreshClick()
{
    LoadRuleFile();
    DisplayAnalysis();
}

void TForm17::ShowRuleMenu(const QPoint& at)
{
    if (Kind_ != QLatin1Char('I'))
        return;
    // Offers the default only while there is a copy to delete.
    if (QAction* item = PopupMenu1->findChild<QAction*>(QStringLiteral("MenuDefault")))
        item->setEnabled(QFile::exists(ReportFolder + QStringLiteral("Custom/") + ElectionRuleFile));
    PopupMenu1->popup(at);
}

void TForm17::Button9Click()
{
    OpenHelpTopic(HelpTopicOf(Kind_), windowTitle());
}

// Handles F2 when no filtered child has taken it. The date panel is shown only for techniques, so
// the key does nothing here for a single chart.
void TForm17::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2 && Panel6->isVisible()) {
        Panel6Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Sees the events of the children before they do; returning true ends their handling. This gives
// the labels and the date panel a click and the keys a common meaning.
bool TForm17::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Panel6) {
            Panel6Click();
            return true;
        }
        const QString name = watched->objectName();
        if (name.startsWith(QStringLiteral("Lb"))) {
            // The number after "Lb" is the label's index: "Lb32" passes 32.
            PanelClick(name.mid(2).toInt());
            return true;
        }
    }
    // Taken over completely, so a double click reloads the rules and does not select a word.
    if (event->type() == QEvent::MouseButtonDblClick && watched == RichEdit1->viewport()) {
        MenuRefreshClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == RichEdit1 && key->key() == Qt::Key_F5) {
            MenuRefreshClick();
            return true;
        }
        // Must stand before the general F2 test: in the analysis field the key opens the rule
        // menu, elsewhere it asks for the date.
        if (watched == RichEdit1 && key->key() == Qt::Key_F2) {
            ShowRuleMenu(mapToGlobal(RichEdit1->geometry().topLeft() + QPoint(60, 90)));
            return true;
        }
        if (key->key() == Qt::Key_F2 && Panel6->isVisible()) {
            Panel6Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm17::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

// Ends the animation and gives the main window back. The kind is remembered for the next opening,
// and the timer stops before the chart is restored, so no tick can move it again.
void TForm17::FormClose()
{
    hide();
    LastAnimationKind_ = Kind_;
    StopTimer();
    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3})
        box->setChecked(false);
    QFile::remove(ReportFolder + QStringLiteral("Animation/") + PredispositionRuleFile);
    // Cleared along with the scratch file, so the next edit loads the rules of its own kind and
    // does not follow an old path.
    AnimationRuleCopy.clear();
    SetAnimationMoment(std::nullopt);
    // Techniques get StartGender_ written back into column 53, where a progressed chart carried
    // its kind. A single chart is applied only if it moved.
    if (Form1 != nullptr) {
        // The chart the window started from comes back: the moment of a
        // single chart, the birth chart of a technique.
        if (IsKindIn(Kind_, ProgressedKinds))
            Form1->ApplyUserDataString(QString(AnimationStartRecord).replace(53, 1, StartGender_));
        else if (IsMovingTechnique())
            Form1->ApplyUserDataString(QString(CurrentChartRecord).replace(53, 1, StartGender_));
        else if (CurrentChartRecord != AnimationStartRecord)
            Form1->ApplyUserDataString(AnimationStartRecord);
        // The counterpart of LockMenusForAnimation in OpenAnimation; without it the menus would
        // stay locked after closing.
        Form1->UnlockMenusAfterAnimation();
    }
    CloseTablesWindows();
}
