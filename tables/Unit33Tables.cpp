/*
 * Builds one text table at a time from a saved chart and lets the user filter, copy and save its
 * rows. OpenTable stores the chart, Rebuild reads the data file the table kind needs and builds
 * the rows, and ShowBuilt puts them in the upper pane and reruns the filter for the lower one.
 * Table_, Source_, Filtered_ and Shipped_ are the shared state: Filtered_ holds row indices into
 * Table_, so it must be recomputed whenever Table_ changes. For the Arabic parts a timer polls the
 * user's copy of the formulas and calls Rebuild when its time stamp changes.
 */
#include "foundation/WaitCursor.h"
#include "tables/Unit33Tables.h"

#include "foundation/HelpText.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/ReportCopies.h"
#include "foundation/Utils.h"
#include "foundation/utils/DateText.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/TextFiles.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/Unit1Main.h"
#include "platform/Shell.h"
#include "records/MainWindowLinks.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

// The window OpenTextTable creates on first use and then reuses. The destructor resets this to
// null, so a later call builds a new window instead of using a dead pointer.
TForm33* Form33 = nullptr;

namespace {

const QString PartsFile = QStringLiteral("ArabicParts.txt");
constexpr int PaneColumns = 83;
constexpr int UpperPaneLines = 16;
constexpr int LowerPaneLines = 6;
// Indexed by the row chosen in ComboBox1 for the longitude tables, so the order must match the
// first five entries of AspectNames: row 2, the square, gives 90.
constexpr std::array<double, 5> FilterAngles = {0, 60, 90, 120, 180};
constexpr int TimerMilliseconds = 2000;

// Indexed by the numeric value of TextTableKind; a change in the order of that enum must be made
// here too.
const char* const MenuItemNames[] = {"MenuTablesArabicParts", "MenuTablesAsteroids", "MenuTablesFixedStars",
                                     "MenuTablesLongitudeMidpoints", "MenuTablesDeclinationMidpoints"};

QString MenuCaptionOf(TextTableKind kind)
{
    return MenuCaptions.value(QString::fromLatin1(MenuItemNames[static_cast<int>(kind)]));
}

// The point size follows ScaleIndex but does not go below 7: an index of 0 gives 9 points, -3
// gives 7 rather than 6, and 4 gives 13 points in bold.
QFont TableFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamily(QStringLiteral("DejaVu Sans Mono"));
    font.setPointSize(std::max(7, ScaleIndex + 9));
    font.setBold(ScaleIndex >= 4);
    return font;
}

QPlainTextEdit* MakePane(QWidget* parent, const QFont& font)
{
    auto* pane = new QPlainTextEdit(parent);
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setFont(font);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Keeps the editor's built-in context menu away; eventFilter opens the window's own menus
    // instead.
    pane->setContextMenuPolicy(Qt::NoContextMenu);
    QPalette palette = pane->palette();
    // Background and text colour are set together, so that a dark desktop theme cannot put light
    // text on this pale base.
    palette.setColor(QPalette::Base, QColor(231, 247, 255));
    palette.setColor(QPalette::Text, Qt::black);
    pane->setPalette(palette);
    return pane;
}

QString CustomPartsPath() { return ReportCustomPath(ReportFolder, PartsFile); }
QString ShippedPartsPath() { return FindReportFile(ReportFolder, PartsFile); }

// Returns the time of last modification, not a duration. A missing file gives an invalid
// QDateTime, which Timer1Timer tests for.
QDateTime FileAge(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

QString RtfEscaped(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        const ushort code = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
            out += QLatin1Char('\\') + ch;
        else if (code < 128)
            out += ch;
        else
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(code));
    }
    return out;
}

} // namespace

// The lines are read strictly in sequence, so the order of these statements is the order of the
// lines in the language section; adding or moving one shifts every text after it. If the section
// cannot be opened, all texts stay empty.
TablesTexts LoadTablesTexts()
{
    TablesTexts t;
    if (!OpenLanguageSection(QStringLiteral("Tables")))
        return t;
    for (int i = 0; i < 7; ++i)
        t.Headings << NextLanguageLine();
    t.EditLink = NextLanguageLine();
    t.EditHint = NextLanguageLine();
    t.OrbCaption = NextLanguageLine();
    t.SelectAll = NextLanguageLine();
    t.Save = NextLanguageLine() + QStringLiteral("…");
    t.EditFormulas = NextLanguageLine();
    t.DisplayModified = NextLanguageLine();
    t.DisplayOriginal = NextLanguageLine();
    t.ContinueEditing = NextLanguageLine();
    t.ReturnOriginal = NextLanguageLine();
    t.ReturnOriginalQuestion = NextLanguageLine();
    // The second line is read in its own statement because C++ does not fix which operand of + is
    // evaluated first; two reads in one expression could swap the lines.
    t.ReturnOriginalQuestion += QStringLiteral("\n") + NextLanguageLine();
    // The first list entry is dropped, so that index 0 is the conjunction and 5 and 6 are the
    // parallel and contraparallel, as FillFilterLists expects.
    t.AspectNames = NextLanguageList(8).mid(1);
    t.UnparsableMark = NextLanguageLine();
    t.BadDataLine = NextLanguageLine();
    t.CopyFailed = NextLanguageLine();
    t.SaveFailed = NextLanguageLine();
    return t;
}

QStringList TableExportLines(const QString& heading, const QStringList& rows)
{
    return QStringList{heading, QString(heading.size() + 1, QLatin1Char('-'))} + rows;
}

// \fs18 counts half points, so the text is 9 points high. The conversion to Latin-1 at the end
// loses nothing, since RtfEscaped has already turned everything beyond ASCII into escapes.
QByteArray RtfDocument(const QStringList& lines)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\uc1\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs18\r\n");
    for (const QString& line : lines)
        rtf += RtfEscaped(line) + QStringLiteral("\\par\r\n");
    rtf += QStringLiteral("}\r\n");
    return rtf.toLatin1();
}

// The texts are loaded before any widget is made because labels and menu items take their captions
// from them. The combo boxes stay empty here; FillFilterLists fills them once OpenTable knows the
// table kind.
TForm33::TForm33(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form33"));
    Texts_ = LoadTablesTexts();
    const QFont font = TableFont();
    Label1 = new QLabel(this);
    Label1->setFont(font);
    Label4 = new QLabel(this);
    Label4->setFont(font);
    // The "#" target is only there to make the text a link; a click arrives through linkActivated.
    // The caption is escaped because the label parses it as HTML.
    Label4->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(EscapeHtml(Texts_.EditLink)));
    Label4->setToolTip(Texts_.EditHint);
    Label4->setCursor(Qt::PointingHandCursor);
    connect(Label4, &QLabel::linkActivated, this, [this] { Label4Click(); });
    RichEdit1 = MakePane(this, font);
    RichEdit2 = MakePane(this, font);
    const int paneWidth = QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) * PaneColumns + 20;
    RichEdit1->setMinimumWidth(paneWidth);
    RichEdit2->setMinimumWidth(paneWidth);
    // A table is read down its rows: the upper pane opens on a good part of
    // it, the lower on a few rows of the filter.
    // A long line brings a horizontal scroll bar, which takes its height
    // from the rows.
    const int lineHeight = QFontMetrics(font).lineSpacing();
    // Everything in the pane's height that is not a row: the frame above and below, a horizontal
    // scroll bar and half a line to spare. With a frame of 1, a scroll bar of 16 and lines of 16
    // pixels this is 26, so the upper pane needs at least 16 * 16 + 26 = 282.
    const int chrome = 2 * RichEdit1->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + lineHeight / 2;
    RichEdit1->setMinimumHeight(UpperPaneLines * lineHeight + chrome);
    RichEdit2->setMinimumHeight(LowerPaneLines * lineHeight + chrome);
    RichEdit1->installEventFilter(this);
    RichEdit2->installEventFilter(this);
    // Mouse presses go to the viewport and key presses to the editor itself, so both need the
    // filter for the right button and F2 to work.
    RichEdit1->viewport()->installEventFilter(this);
    RichEdit2->viewport()->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        for (auto* separators : {&UpperSeparators, &LowerSeparators}) {
            // As children of the viewport, the lines lie over the text and are clipped to the
            // pane.
            QFrame* line = new QFrame(separators == &UpperSeparators ? RichEdit1->viewport() : RichEdit2->viewport());
            // Without this a child widget does not paint its Window colour, and the line would not
            // be seen.
            line->setAutoFillBackground(true);
            QPalette palette = line->palette();
            palette.setColor(QPalette::Window, QColor(204, 204, 204));
            line->setPalette(palette);
            line->hide();
            (*separators)[i] = line;
        }
    }
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setMaxVisibleItems(18);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setRange(1, 9);
    SpinEdit1->setValue(1);
    Label2 = new QLabel(Texts_.OrbCaption, this);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* degree = new QLabel(QStringLiteral("°"), this);
    Button1 = new QPushButton(HelpCaption, this);
    Button2 = new QPushButton(CloseCaption, this);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { close(); });

    auto* heading = new QHBoxLayout;
    heading->addWidget(Label1);
    heading->addWidget(Label4);
    heading->addStretch(1);
    auto* filter = new QHBoxLayout;
    filter->addWidget(ComboBox1);
    filter->addWidget(ComboBox2);
    filter->addSpacing(12);
    filter->addWidget(Label2);
    filter->addWidget(SpinEdit1);
    filter->addWidget(degree);
    filter->addStretch(1);
    filter->addWidget(Button1);
    filter->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addWidget(RichEdit1, 3);
    layout->addLayout(filter);
    layout->addWidget(RichEdit2, 2);

    PopupMenu1 = new QMenu(this);
    MenuSelect1 = PopupMenu1->addAction(Texts_.SelectAll, this, [this] { MenuSelect1Click(); });
    MenuCopy1 = PopupMenu1->addAction(MenuCaptions.value(QStringLiteral("MenuImageCopyClipboard")), this,
                                      [this] { MenuCopy1Click(); });
    MenuSave1 = PopupMenu1->addAction(Texts_.Save, this, [this] { MenuSave1Click(); });
    MenuSep = PopupMenu1->addSeparator();
    MenuEditFormulas = PopupMenu1->addAction(Texts_.EditFormulas, this, [this] { MenuEditFormulasClick(); });
    MenuDisplayModified = PopupMenu1->addAction(Texts_.DisplayModified, this, [this] { MenuDisplayModifiedClick(); });
    MenuDisplayOriginal = PopupMenu1->addAction(Texts_.DisplayOriginal, this, [this] { MenuDisplayOriginalClick(); });
    MenuContinueEditing = PopupMenu1->addAction(Texts_.ContinueEditing, this, [this] { MenuContinueEditingClick(); });
    MenuReturnOriginal = PopupMenu1->addAction(Texts_.ReturnOriginal, this, [this] { MenuReturnOriginalClick(); });
    MenuDisplayModified->setCheckable(true);
    MenuDisplayOriginal->setCheckable(true);
    PopupMenu1->addSeparator();
    MenuClose1 = PopupMenu1->addAction(CloseCaption, this, [this] { MenuClose1Click(); });
    PopupMenu2 = new QMenu(this);
    MenuSelect2 = PopupMenu2->addAction(Texts_.SelectAll, this, [this] { MenuSelect2Click(); });
    MenuCopy2 = PopupMenu2->addAction(MenuCopy1->text(), this, [this] { MenuCopy2Click(); });
    MenuSave2 = PopupMenu2->addAction(Texts_.Save, this, [this] { MenuSave2Click(); });
    PopupMenu2->addSeparator();
    MenuClose2 = PopupMenu2->addAction(CloseCaption, this, [this] { MenuClose1Click(); });
    // Hidden until UpdateTablesMenu decides, just before a menu opens, which of them apply.
    for (QAction* item : {MenuSep, MenuEditFormulas, MenuDisplayModified, MenuDisplayOriginal, MenuContinueEditing,
                          MenuReturnOriginal})
        item->setVisible(false);

    Timer1 = new QTimer(this);
    Timer1->setInterval(TimerMilliseconds);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
    ChooseFolder = FolderDialogOf(this);
    ScaleControl(this);
}

TForm33::~TForm33()
{
    // Another instance may exist beside the global one; its end must not clear the pointer.
    if (Form33 == this)
        Form33 = nullptr;
}

// Yields an empty string when the index is out of range, as when the language section could not be
// opened.
QString TForm33::Heading() const { return Texts_.Headings.value(Table_.Heading); }

bool TForm33::OpenTable(TextTableKind Kind, const TablesChart& Source)
{
    // Rebuild reads Source_ and Table_.Kind from the members, so they must be changed before it is
    // known whether the build succeeds. These copies put the old chart and table back if it fails.
    const TablesChart previous = Source_;
    const TextTable previousTable = Table_;
    Source_ = Source;
    Table_.Kind = Kind;
    Shipped_ = false;
    if (!Rebuild(false)) {
        Source_ = previous;
        Table_ = previousTable;
        return false;
    }
    QString caption = MenuCaptionOf(Kind);
    const ChartState& c = Source_.Chart;
    if (Source_.Kind != QLatin1Char('C'))
        caption += QStringLiteral(" · ") + c.ChartName;
    caption += QStringLiteral(" · ") + FormatTimestampGmt(ArrayToTimestamp(c.ChartUtcTime));
    if (c.TimeBasis != QLatin1Char('G'))
        caption += FormatUtcOffset(c.ZoneOffset);
    setWindowTitle(caption);
    // Must follow Rebuild, since the entries depend on the new Table_.Kind. It also resets the
    // filter to blank. The timer's rebuilds skip this step, and so keep the user's choice.
    FillFilterLists();
    show();
    FitWindowToWorkArea(this, size());
    raise();
    return true;
}

// The table is built in a local variable and handed to ShowBuilt only when complete, so a
// TableDataError leaves the panes as they were. The error is shown and false returned; exceptions
// of other types pass through to the caller.
bool TForm33::Rebuild(bool shipped)
{
    const WaitCursor wait;
    const TextTableChart input{&Source_.Chart, Source_.NightOption, Source_.CuspOrb};
    TextTable built;
    try {
        switch (Table_.Kind) {
        case TextTableKind::ArabicParts: {
            const QString path = shipped ? ShippedPartsPath()
                                         : ReportPathToRead(ReportFolder, PartsFile, ReportCopyUse::WhenEdited);
            if (!QFileInfo::exists(path))
                throw TableDataError{path, 0, QString()};
            built = BuildArabicPartsTable(ReadArabicParts(ReadArabicPartsLines(path)), input, Texts_.UnparsableMark);
            break;
        }
        case TextTableKind::Asteroids: {
            // A relative path, which QFileInfo resolves against the current directory of the
            // process.
            const QString path = QStringLiteral("Samples/Asteroids.dat");
            if (!QFileInfo::exists(path))
                throw TableDataError{path, 0, QString()};
            built = BuildAsteroidsTable(ParseAsteroidFile(ReadTextLines(path), path), input);
            break;
        }
        case TextTableKind::FixedStars: {
            const QString path = QStringLiteral("Samples/FixedStars.dat");
            if (!QFileInfo::exists(path))
                throw TableDataError{path, 0, QString()};
            built = BuildFixedStarsTable(ParseStarFile(ReadTextLines(path), path), input);
            break;
        }
        case TextTableKind::LongitudeMidpoints:
            built = BuildLongitudeMidpointsTable(input);
            break;
        case TextTableKind::DeclinationMidpoints:
            built = BuildDeclinationMidpointsTable(input);
            break;
        }
    } catch (const TableDataError& error) {
        ShowMsg(Texts_.BadDataLine.arg(error.File).arg(error.Line).arg(error.Reason));
        return false;
    }
    ShowBuilt(built);
    Shipped_ = shipped;
    // Remembers the copy's time stamp as of this build, so that the next timer tick does not build
    // the same content again.
    if (Table_.Kind == TextTableKind::ArabicParts)
        LastCustomAge_ = FileAge(CustomPartsPath());
    return true;
}

void TForm33::ShowBuilt(const TextTable& table)
{
    // Replaces the whole table, its Kind included, so each builder must set Kind and Heading: the
    // lines below and the rest of Rebuild read them from here.
    Table_ = table;
    Label1->setText(Heading());
    Label4->setVisible(Table_.Kind == TextTableKind::ArabicParts);
    layout()->activate();
    RichEdit1->setPlainText(Table_.Rows.join(QLatin1Char('\n')));
    RichEdit2->clear();
    Filtered_.clear();
    PlaceSeparators();
    MenuDisplayModified->setEnabled(Shipped_);
    // The old row indices mean nothing in the new table, so the filter is run again with the
    // current choice.
    ComboBox1Change();
}

// Turns column positions, counted in characters, into pixels. The fractional character width is
// multiplied before rounding, so the error does not grow along the row: at 7.8 pixels, column 40
// lies at 312 past the margin, where a width rounded to 8 would give 320. A position of 0 hides
// the line.
void TForm33::PlaceSeparators()
{
    const double w = QFontMetricsF(RichEdit1->font()).horizontalAdvance(QLatin1Char('0'));
    const int margin = static_cast<int>(RichEdit1->document()->documentMargin());
    for (int i = 0; i < 4; ++i) {
        const double k = Table_.Separators[i];
        for (QFrame* line : {UpperSeparators[i], LowerSeparators[i]}) {
            line->setVisible(k > 0);
            line->setGeometry(margin + RoundToInt(w * k), 0, 1, 4000);
        }
    }
}

// Both branches give ComboBox2 the same shape, which ComboBox1Change relies on: index 0 is blank,
// 1 to 12 are points, and 13 onwards are whole degrees starting from 0. Adding a point means
// changing the 13 there as well.
void TForm33::FillFilterLists()
{
    // Clearing and filling would otherwise run the filter on half-filled lists; with the signals
    // blocked, it is called once by hand at the end.
    const QSignalBlocker b1(ComboBox1), b2(ComboBox2);
    ComboBox1->clear();
    ComboBox2->clear();
    ComboBox2->addItem(QString());
    if (Table_.Kind == TextTableKind::DeclinationMidpoints) {
        ComboBox1->addItems({Texts_.AspectNames.value(5), Texts_.AspectNames.value(6)});
        for (int p = 1; p <= 12; ++p)
            ComboBox2->addItem(PointNames.value(p));
        for (int d = 0; d <= 90; ++d)
            ComboBox2->addItem(IntToStrZero(d, 2) + QStringLiteral(" N"));
    } else {
        ComboBox1->addItems(Texts_.AspectNames.mid(0, 5));
        for (int p = 1; p <= 10; ++p)
            ComboBox2->addItem(PointNames.value(p));
        ComboBox2->addItem(PointNames.value(26));
        ComboBox2->addItem(PointNames.value(35));
        // The degree of the circle is split into a degree within a sign and the sign: 95 becomes
        // 05 in sign 4. It stands at index 108, which ComboBox1Change turns back into 95.
        for (int d = 0; d < 360; ++d)
            ComboBox2->addItem(IntToStrZero(d % 30, 2) + QLatin1Char(' ') + SignNames.value(d / 30 + 1));
    }
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    ComboBox1Change();
}

// Finds the reference position for the chosen point or degree and lists the table rows that
// FilterTableRows returns for it. Both combo boxes, the orb box, ShowBuilt and FillFilterLists all
// lead here.
void TForm33::ComboBox1Change()
{
    RichEdit2->clear();
    Filtered_.clear();
    // Index 0 is the blank entry and -1 an empty list; either leaves the lower pane empty.
    const int n = ComboBox2->currentIndex();
    if (n <= 0)
        return;
    const ChartState& c = Source_.Chart;
    const bool declinations = Table_.Kind == TextTableKind::DeclinationMidpoints;
    double reference = 0;
    if (n >= 13)
        reference = n - 13;
    else if (declinations)
        reference = CheckedAt(c.Declinations, n);
    else {
        // For the first ten entries the list index is the point code. Entries 11 and 12, named
        // from PointNames 26 and 35, have their longitudes under codes 51 and 60.
        const int code = n <= 10 ? n : n == 11 ? 51 : 60;
        reference = CheckedAt(c.PointLongitudes, code);
        if (reference < 0)
            return; // a point the ephemeris could not compute measures nothing
    }
    // For declinations this is not an angle but a sign: 1 for the parallel, -1 for the
    // contraparallel. Otherwise the clamp keeps the index within FilterAngles even when nothing is
    // selected and currentIndex is -1.
    const double angle = declinations ? (ComboBox1->currentIndex() == 0 ? 1.0 : -1.0)
                                      : FilterAngles.at(std::clamp(ComboBox1->currentIndex(), 0, 4));
    Filtered_ = FilterTableRows(Table_, reference, angle, SpinEdit1->value());
    RichEdit2->setPlainText(LowerRows().join(QLatin1Char('\n')));
}

QStringList TForm33::LowerRows() const
{
    QStringList rows;
    for (const int k : Filtered_)
        rows << Table_.Rows.value(k);
    return rows;
}

// Called right before a menu opens, because the formulas are edited in another program and the
// state of the copy can change at any moment. An unedited copy offers only the edit item; an
// edited one offers the other four instead.
void TForm33::UpdateTablesMenu()
{
    const bool arabic = Table_.Kind == TextTableKind::ArabicParts;
    const bool modified = IsReportCopyEdited(ReportFolder, PartsFile);
    MenuEditFormulas->setVisible(arabic && !modified);
    for (QAction* item : {MenuDisplayModified, MenuDisplayOriginal, MenuContinueEditing, MenuReturnOriginal})
        item->setVisible(arabic && modified);
    MenuSep->setVisible(arabic);
    MenuDisplayModified->setEnabled(Shipped_);
    // setChecked does not emit triggered, so correcting the marks here does not start a rebuild.
    // It also undoes the toggling that a click on a checkable item does by itself.
    MenuDisplayModified->setChecked(!Shipped_);
    MenuDisplayOriginal->setEnabled(!Shipped_);
    MenuDisplayOriginal->setChecked(Shipped_);
    const bool lower = !RichEdit2->toPlainText().isEmpty();
    MenuSelect2->setEnabled(lower);
    MenuCopy2->setEnabled(lower);
    MenuSave2->setEnabled(lower);
}

bool TForm33::eventFilter(QObject* watched, QEvent* event)
{
    const bool upper = watched == RichEdit1 || watched == RichEdit1->viewport();
    const bool lowerPane = watched == RichEdit2 || watched == RichEdit2->viewport();
    if (!upper && !lowerPane)
        return QWidget::eventFilter(watched, event);
    QPlainTextEdit* pane = upper ? RichEdit1 : RichEdit2;
    QMenu* menu = upper ? PopupMenu1 : PopupMenu2;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            UpdateTablesMenu();
            menu->popup(mouse->globalPosition().toPoint() + QPoint(-30, 20));
            // Swallowing the press keeps the editor from acting on it, so the selection the user
            // wants to copy stays.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        UpdateTablesMenu();
        menu->popup(pane->mapToGlobal(QPoint(upper ? 140 : 100, upper ? 80 : 50)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Once there is an edited copy, there are several things to do with it, so the menu is offered;
// without one, the click goes straight to editing.
void TForm33::Label4Click()
{
    if (IsReportCopyEdited(ReportFolder, PartsFile)) {
        UpdateTablesMenu();
        PopupMenu1->popup(RichEdit1->mapToGlobal(QPoint(140, 80)));
    } else {
        MenuEditFormulasClick();
    }
}

void TForm33::Timer1Timer()
{
    // While the shipped formulas are shown, changes to the user's copy must not replace them.
    if (!isVisible() || Table_.Kind != TextTableKind::ArabicParts || Shipped_)
        return;
    const QDateTime age = FileAge(CustomPartsPath());
    // Any difference counts, not only a later time, so putting back an older file is noticed too.
    // If the copy is missing for a moment, the table stays as it is.
    if (age.isValid() && age != LastCustomAge_) {
        // Stored before the rebuild: if the file has a faulty line, the message comes once for
        // that save and not again every two seconds.
        LastCustomAge_ = age;
        Rebuild(false);
    }
}

void TForm33::MenuSelect1Click()
{
    RichEdit1->setFocus();
    RichEdit1->selectAll();
}

void TForm33::MenuSelect2Click()
{
    RichEdit2->setFocus();
    RichEdit2->selectAll();
}

// A partial selection is copied as it stands; no selection, or one covering the whole pane, copies
// all rows with the heading. The lengths can be compared because the editor separates lines by one
// character, just like the join: three rows of 10 characters make 32 both ways.
void TForm33::CopyPane(QPlainTextEdit* pane, const QStringList& rows)
{
    QString selected = pane->textCursor().selectedText();
    const QString whole = rows.join(QLatin1Char('\n'));
    if (!selected.isEmpty() && selected.size() < whole.size()) {
        // selectedText separates lines with U+2029, which other programs may not take as a line
        // break.
        QGuiApplication::clipboard()->setText(selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        ShowMsg(MsgSelectionCopied);
        return;
    }
    QGuiApplication::clipboard()->setText(TableExportLines(Heading(), rows).join(QLatin1Char('\n')));
    ShowMsg(MsgTableCopied);
}

void TForm33::MenuCopy1Click() { CopyPane(RichEdit1, Table_.Rows); }
void TForm33::MenuCopy2Click() { CopyPane(RichEdit2, LowerRows()); }

QString TForm33::SaveName(bool lower) const
{
    QString name = Trim(MenuCaptionOf(Table_.Kind));
    if (lower)
        name += QLatin1Char(' ') + ComboBox1->currentText() + QLatin1Char(' ') + ComboBox2->currentText();
    const ChartState& c = Source_.Chart;
    if (Source_.Kind != QLatin1Char('C'))
        name += QStringLiteral(" · ") + c.ChartName;
    name += QStringLiteral(" · ") + FormatTimestampEnglish(ArrayToTimestamp(c.ChartUtcTime)) + QStringLiteral(" GMT");
    if (c.TimeBasis != QLatin1Char('G'))
        name += FormatUtcOffset(c.ZoneOffset);
    // Applied to the finished name, since the chart name, captions and time may hold characters a
    // file name cannot have.
    return SafeFileName(name);
}

void TForm33::SavePane(bool lower)
{
    const QString folder = ChooseFolder(SaveToFolderPrompt, GetDesktopFolder());
    // An empty folder means that nothing was chosen, so nothing is written.
    if (folder.isEmpty())
        return;
    const QString path = JoinPath(folder, SaveName(lower) + QStringLiteral(" .rtf"));
    const QStringList lines = TableExportLines(Heading(), lower ? LowerRows() : Table_.Rows);
    if (!TryWriteFileBytes(path, RtfDocument(lines))) {
        ShowMsg(WithPathsOnOwnLines(Texts_.SaveFailed, {path}));
        return;
    }
    ShellOpen(path);
}

void TForm33::MenuSave1Click() { SavePane(false); }
void TForm33::MenuSave2Click() { SavePane(true); }

void TForm33::MenuEditFormulasClick()
{
    if (MakeReportCopy(ReportFolder, PartsFile) == ReportCopyResult::Failed) {
        ShowMsg(WithPathsOnOwnLines(Texts_.CopyFailed, {CustomPartsPath()}));
        return;
    }
    // Takes note of the copy as it is now, so that a newly made one is not mistaken by the timer
    // for a user's change.
    LastCustomAge_ = FileAge(CustomPartsPath());
    ShellOpen(CustomPartsPath());
}

void TForm33::MenuDisplayModifiedClick() { Rebuild(false); }

void TForm33::MenuDisplayOriginalClick() { Rebuild(true); }

void TForm33::MenuContinueEditingClick()
{
    // The switch back must come first: the timer ignores the copy while the shipped table is
    // shown, and the user's edits would not appear.
    if (Shipped_)
        MenuDisplayModifiedClick();
    MenuEditFormulasClick();
}

void TForm33::MenuReturnOriginalClick()
{
    if (!AskYesNo(QString(), Texts_.ReturnOriginalQuestion))
        return;
    // The copy has to go before the rebuild, because Rebuild asks for the path to read at the
    // moment it runs.
    RemoveReportCopy(ReportFolder, PartsFile);
    Rebuild(false);
}

void TForm33::MenuClose1Click() { close(); }

void TForm33::Button1Click()
{
    RichEdit1->setFocus();
    OpenHelpTopic(QStringLiteral("Tables"), MenuCaptions.value(QStringLiteral("MenuTables")));
}

// The window is made once as a child of Form1, and closing it only hides it. OpenTable gets its
// own copy of the chart and settings, listed in the member order of TablesChart; the cusp orb is
// converted from minutes to degrees, so 90 becomes 1.5.
void OpenTextTable(TextTableKind Kind)
{
    if (Form33 == nullptr)
        Form33 = new TForm33(Form1);
    Form33->OpenTable(Kind, {FirstChart, ShownChartSettings.NightBirth, ShownChartSettings.CuspOrbMinutes / 60.0, ChartKind});
}
