#include "tables/Unit19Highlight.h"

#include "foundation/DataFileRepair.h"
#include "foundation/Errors.h"
#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "foundation/utils/TextFiles.h"
#include "foundation/utils/Timestamps.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

TForm19* Form19 = nullptr;

namespace {

const QColor HeaderColour(221, 221, 221);
const QColor UnusableColour(245, 245, 245);
const QColor ManColour(Qt::blue);
const QColor WomanColour(Qt::red);
const QString MarkGlyph = QStringLiteral("●");
constexpr int HeaderPadding = 8;

// Lines of the section "Highlight".
enum HighlightLine {
    OpenCustomLine,
    OpenDeveloperLine,
    OpenExternalLine,
    SaveCurrentLine,
    CloseMenuLine,
    CloseWindowLine,
    CustomOpenedLine,
    DeveloperOpenedLine,
    ExternalOpenedLine,
    NotASetLine,
    HighlightLineCount
};

QStringList ReadSection(const QString& section, int count)
{
    QStringList lines;
    OpenLanguageSection(section);
    for (int i = 0; i < count; ++i)
        lines.append(NextLanguageLine());
    return lines;
}

QString Coloured(const QString& text, const QColor& colour)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), text.toHtmlEscaped());
}

} // namespace

TPairGrid::TPairGrid(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    CellWidth_ = RoundToInt(28 * ScaleFactor / DpiFactor);
    CellHeight_ = RoundToInt(20 * ScaleFactor / DpiFactor);
}

void TPairGrid::SetContents(QChar letter, const PairMarks& marks, const QStringList& headerNames)
{
    Letter_ = letter;
    Marks_ = marks;
    HeaderNames_ = headerNames;
    // The names stand in full: across in the header column, upright in the header row.
    int longest = 0;
    for (const QString& name : headerNames)
        longest = std::max(longest, fontMetrics().horizontalAdvance(name));
    HeaderWidth_ = std::max(CellWidth_, longest + HeaderPadding);
    HeaderHeight_ = std::max(CellHeight_, longest + HeaderPadding);
    SelectedRow_ = PairGridSize;
    SelectedColumn_ = PairGridSize - 1;
    updateGeometry();
    setFixedSize(sizeHint());
    update();
}

QSize TPairGrid::sizeHint() const
{
    return {HeaderWidth_ + PairGridSize * CellWidth_ + 1, HeaderHeight_ + PairGridSize * CellHeight_ + 1};
}

QRect TPairGrid::CellRect(int row, int column) const
{
    const int x = column == 0 ? 0 : HeaderWidth_ + (column - 1) * CellWidth_;
    const int y = row == 0 ? 0 : HeaderHeight_ + (row - 1) * CellHeight_;
    return {x, y, column == 0 ? HeaderWidth_ : CellWidth_, row == 0 ? HeaderHeight_ : CellHeight_};
}

std::pair<int, int> TPairGrid::CellAt(const QPoint& point) const
{
    const auto index = [](int offset, int header, int cell) {
        if (offset < 0)
            return -1;
        if (offset < header)
            return 0;
        const int k = (offset - header) / cell + 1;
        return k <= PairGridSize ? k : -1;
    };
    const int row = index(point.y(), HeaderHeight_, CellHeight_);
    const int column = index(point.x(), HeaderWidth_, CellWidth_);
    if (row < 0 || column < 0)
        return {-1, -1};
    return {row, column};
}

void TPairGrid::SelectCell(int row, int column)
{
    SelectedRow_ = std::clamp(row, 1, PairGridSize);
    SelectedColumn_ = std::clamp(column, 1, PairGridSize);
    update();
}

void TPairGrid::ToggleSelected()
{
    if (!IsUsablePairCell(Letter_, SelectedRow_, SelectedColumn_))
        return;
    bool& mark = Marks_[SelectedRow_ - 1][SelectedColumn_ - 1];
    mark = !mark;
    update(CellRect(SelectedRow_, SelectedColumn_));
}

void TPairGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (int row = 0; row <= PairGridSize; ++row)
        for (int column = 0; column <= PairGridSize; ++column) {
            if (row == 0 || column == 0)
                PaintHeader(painter, row, column);
            else
                PaintPair(painter, row, column);
        }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.drawRect(CellRect(SelectedRow_, SelectedColumn_).adjusted(1, 1, -1, -1));
    }
}

void TPairGrid::PaintHeader(QPainter& painter, int row, int column)
{
    const QRect cell = CellRect(row, column);
    painter.fillRect(cell, HeaderColour);
    painter.setPen(Qt::gray);
    painter.drawRect(cell);
    if (row == 0 && column == 0)
        return;
    const bool love = !IsSymmetricPairSet(Letter_);
    // In set L the rows are the man's points and the columns the woman's.
    painter.setPen(!love ? QColor(Qt::black) : row == 0 ? WomanColour : ManColour);
    const QString name = HeaderNames_.value(row == 0 ? column : row);
    if (column == 0) {
        painter.drawText(cell.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
        return;
    }
    painter.save();
    painter.translate(cell.left(), cell.bottom());
    painter.rotate(-90);
    painter.drawText(QRect(4, 0, cell.height() - 4, cell.width()), Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.restore();
}

void TPairGrid::PaintPair(QPainter& painter, int row, int column)
{
    const QRect cell = CellRect(row, column);
    const bool usable = IsUsablePairCell(Letter_, row, column);
    painter.fillRect(cell, usable ? QColor(Qt::white) : UnusableColour);
    painter.setPen(QColor(192, 192, 192));
    painter.drawRect(cell);
    if (usable && Marks_[row - 1][column - 1]) {
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, MarkGlyph);
    }
}

void TPairGrid::mouseMoveEvent(QMouseEvent* event)
{
    const auto [row, column] = CellAt(event->position().toPoint());
    emit Hovered(row, column);
}

void TPairGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const auto [row, column] = CellAt(at);
    if (row > 0 && column > 0)
        SelectCell(row, column);
    if (event->button() == Qt::RightButton)
        emit MenuRequested(mapToGlobal(at) + QPoint(-30, 30));
}

void TPairGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto [row, column] = CellAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row > 0 && column > 0)
        ToggleSelected();
}

void TPairGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: SelectCell(SelectedRow_ - 1, SelectedColumn_); break;
    case Qt::Key_Down: SelectCell(SelectedRow_ + 1, SelectedColumn_); break;
    case Qt::Key_Left: SelectCell(SelectedRow_, SelectedColumn_ - 1); break;
    case Qt::Key_Right: SelectCell(SelectedRow_, SelectedColumn_ + 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: ToggleSelected(); break;
    case Qt::Key_F2: emit MenuKey(); break;
    default: QWidget::keyPressEvent(event); return;
    }
    emit Hovered(SelectedRow_, SelectedColumn_);
}

void TPairGrid::leaveEvent(QEvent*)
{
    emit Hovered(-1, -1);
}

TForm19::TForm19(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QFont font = this->font();
    font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    setFont(font);
    Texts_ = ReadSection(QStringLiteral("Highlight"), HighlightLineCount);
    SexMarks_ = ReadSection(QStringLiteral("Database"), 3).value(2);
    setWindowTitle(HighlightingAspectsCaption);

    StringGrid1 = new TPairGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(MenuButtonCaption, this);
    Button3 = new QPushButton(HelpCaption, this);
    Button4 = new QPushButton(CloseCaption, this);
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        button->setAutoDefault(false);
    Label2->setTextFormat(Qt::RichText);
    Label3->setTextFormat(Qt::RichText);

    auto* labels = new QHBoxLayout;
    labels->setSpacing(0);
    labels->addWidget(Label2, 1);
    labels->addWidget(Label1);
    labels->addWidget(Label3, 1);
    auto* buttons = new QHBoxLayout;
    const int gap = ScaleIndex + 2;
    buttons->setSpacing(gap);
    buttons->addWidget(ComboBox1, 1);
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        buttons->addWidget(button);
    // At the largest scales the grid outgrows a small screen: it scrolls.
    auto* layout = new QVBoxLayout(ScrollingContent(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(labels);
    layout->addWidget(StringGrid1);
    layout->addSpacing(ScaleIndex + 6 - layout->spacing());
    layout->addLayout(buttons);

    CreateMenu();
    ChooseFolder = [this](const QString& caption, const QString& startFolder) {
        return QFileDialog::getExistingDirectory(this, caption, startFolder);
    };
    connect(StringGrid1, &TPairGrid::Hovered, this, &TForm19::StringGrid1Hovered);
    connect(StringGrid1, &TPairGrid::MenuRequested, this, &TForm19::ShowMenuAt);
    connect(StringGrid1, &TPairGrid::MenuKey, this, [this] { ShowMenuAt(pos() + QPoint(100, 200)); });
    connect(ComboBox1, &QComboBox::activated, this, [this] { LoadSettings(); });
    connect(Button1, &QPushButton::clicked, this, &TForm19::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { ShowMenuAt(pos() + QPoint(100, 200)); });
    connect(Button3, &QPushButton::clicked, this, &TForm19::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);
    ShowCaptionLine();
}

void TForm19::CreateMenu()
{
    PopupMenu1 = new QMenu(this);
    const auto add = [this](int line, void (TForm19::*handler)()) {
        QAction* item = PopupMenu1->addAction(Texts_.value(line));
        connect(item, &QAction::triggered, this, handler);
    };
    add(OpenCustomLine, &TForm19::MenuOpenCustomSettingsClick);
    add(OpenDeveloperLine, &TForm19::MenuOpenDeveloperSettingsClick);
    add(OpenExternalLine, &TForm19::MenuOpenFromExternalFolderClick);
    MenuOpenFrom = PopupMenu1->addMenu(OpenFromCaption);
    PopupMenu1->addSeparator();
    add(SaveCurrentLine, &TForm19::MenuSaveCurrentSettingsClick);
    connect(PopupMenu1->addAction(HelpCaption), &QAction::triggered, this, &TForm19::Button3Click);
    PopupMenu1->addAction(Texts_.value(CloseMenuLine));
    connect(PopupMenu1->addAction(Texts_.value(CloseWindowLine)), &QAction::triggered, this, &QDialog::close);
}

void TForm19::RebuildOpenFromMenu()
{
    MenuOpenFrom->clear();
    for (int i = 0; i < ComboBox1->count(); ++i) {
        const QChar letter = PairHighlightLetters.at(i);
        QAction* item = MenuOpenFrom->addAction(ComboBox1->itemText(i));
        item->setObjectName(QStringLiteral("OpenFrom") + letter);
        connect(item, &QAction::triggered, this, [this, letter] { OpenFrom(letter); });
    }
}

void TForm19::PrepareForChart(int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied)
{
    Applied_ = std::move(applied);
    ComboBox1->clear();
    ComboBox1->addItems(HighlightTypeNames(RelationshipTypes, CharAt1(SexMarks_, 1), CharAt1(SexMarks_, 2)));
    ComboBox1->setCurrentIndex(HighlightTypeIndex(relationIndex, gender1, gender2));
    RebuildOpenFromMenu();
    LoadSettings();
}

void TForm19::OpenHighlighting(int relationIndex, QChar gender1, QChar gender2, std::function<void()> applied)
{
    PrepareForChart(relationIndex, gender1, gender2, std::move(applied));
    exec();
    StringGrid1->setFocus();
}

void TForm19::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Placed once shown: only a shown window has the frame its place must
    // allow for.
    PlaceAtRightOf(this, parentWidget(), 20, 5);
    FitToWorkArea(this);
}

QString TForm19::SetPath(QChar letter) const
{
    return HighlightFolder + letter + QStringLiteral(".dat");
}

QString TForm19::DeveloperSetPath(QChar letter) const
{
    return HighlightFolder + QStringLiteral("Default/") + letter + QStringLiteral(".dat");
}

void TForm19::LoadSettings()
{
    HighlightEditLetter = PairHighlightLetters.at(std::max(0, ComboBox1->currentIndex()));
    HighlightEditList = ReadPairHighlightSet(SetPath(HighlightEditLetter));
    InputSettings();
}

void TForm19::InputSettings()
{
    QStringList names;
    for (const int point : PairGridPoints)
        names.append(point == 0 ? QString() : PointNames.value(point));
    StringGrid1->SetContents(HighlightEditLetter, MarksFromSetLines(HighlightEditList, HighlightEditLetter), names);
    ShowCaptionLine();
}

void TForm19::OpenFrom(QChar letter)
{
    const QStringList own = HighlightEditList;
    HighlightEditList = ReadPairHighlightSet(SetPath(letter));
    InputSettings();
    HighlightEditList = own;
}

void TForm19::Button1Click()
{
    const QString path = SetPath(HighlightEditLetter);
    QDir().mkpath(QFileInfo(path).path());
    HighlightEditList = SetLinesFromMarks(StringGrid1->Marks(), HighlightEditLetter);
    WriteTextLines(path, HighlightEditList);
    if (Applied_)
        Applied_();
}

void TForm19::Button3Click()
{
    if (Form6 != nullptr)
        Form6->OpenHelp(QStringLiteral("SynastryHighlight"), windowTitle());
}

void TForm19::MenuOpenCustomSettingsClick()
{
    LoadSettings();
    ShowMsg(Texts_.value(CustomOpenedLine));
}

void TForm19::MenuOpenDeveloperSettingsClick()
{
    HighlightEditList = ReadPairHighlightSet(DeveloperSetPath(HighlightEditLetter));
    InputSettings();
    ShowMsg(Texts_.value(DeveloperOpenedLine));
}

void TForm19::MenuOpenFromExternalFolderClick()
{
    const QString folder = ChooseFolder(OpenFromFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    const QString path = JoinPath(folder, HighlightEditLetter + QStringLiteral(".dat"));
    if (!QFileInfo(path).isFile()) {
        ShowMsg(MsgFileNotInFolder);
        return;
    }
    // A file from outside is only read, never repaired; one that is not a set
    // leaves the grid as it was.
    if (!IsValidDataFile(path, IsPairHighlightSetLines)) {
        ShowMsg(Texts_.value(NotASetLine).arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QStringList lines = ReadTextLines(path);
    HighlightEditList = lines.mid(0, PairGridSize);
    InputSettings();
    ShowMsg(Texts_.value(ExternalOpenedLine));
}

void TForm19::MenuSaveCurrentSettingsClick()
{
    const QString folder = ChooseFolder(NewFolderPrompt, GetDesktopFolder());
    if (folder.isEmpty())
        return;
    const QString name = HighlightExportFolderName(NowUtcTimestamp());
    if (!CopyDatFiles(HighlightFolder, folder, name))
        ThrowFileError(JoinPath(folder, name));
    ShowMsg(MsgSaved);
}

QString TForm19::PointName(int point) const
{
    return point < 25 ? BodyNames.value(point) : PointHints.value(point - 25);
}

QString TForm19::PartnerName(int point, int markIndex) const
{
    if (IsSymmetricPairSet(HighlightEditLetter))
        return PointName(point).toHtmlEscaped();
    const QString mark = QStringLiteral(" (") + CharAt1(SexMarks_, markIndex) + QLatin1Char(')');
    return PointName(point).toHtmlEscaped() + Coloured(mark, markIndex == 1 ? ManColour : WomanColour);
}

void TForm19::StringGrid1Hovered(int row, int column)
{
    const PairCellHover hover = HoverForCell(HighlightEditLetter, row, column);
    switch (hover.kind) {
    case PairCellHover::Caption: ShowCaptionLine(); break;
    case PairCellHover::Point:
        Label1->setText(PointName(row == 0 ? hover.ColumnPoint : hover.RowPoint));
        Label2->clear();
        Label3->clear();
        break;
    case PairCellHover::Pair:
        Label1->setText(QStringLiteral("  —  "));
        Label2->setText(PartnerName(hover.RowPoint, 1));
        Label3->setText(PartnerName(hover.ColumnPoint, 2));
        break;
    }
}

void TForm19::ShowCaptionLine()
{
    Label1->setText(HighlightingAspectsCaption);
    Label2->clear();
    Label3->clear();
}

void TForm19::ShowMenuAt(const QPoint& globalPos)
{
    PopupMenu1->popup(globalPos);
}

void TForm19::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        ShowMenuAt(pos() + QPoint(100, 200));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ComboBox1->hasFocus()) {
        StringGrid1->ToggleSelected();
        return;
    }
    QDialog::keyPressEvent(event);
}
