/*
 * Paints a table from ready-made strings and tracks one selected cell. SetContents turns the lines
 * into a flat list of texts, and painting reads only that list, so a change of the lines shows
 * after the next SetContents. Mouse and key handlers move the selection or emit signals, and the
 * receiver can ask Row() and Column() for the place. Row 0 and column 0 are headings, so orb rows
 * and columns are one less than grid ones.
 */
#include "settings/OrbGrid.h"

#include "calculation/OrbEdits.h"
#include "calculation/OrbSettings.h"
#include "calculation/Planets.h"
#include "foundation/utils/Colours.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

const QColor LabelColour(240, 240, 240);
const QColor StyleLabelColour(119, 119, 119);
const QColor NotUsedColour(204, 204, 204);
const QColor GridLineColour(192, 192, 192);
const QString SolidStyle = QStringLiteral("▬▬▬▬");
const QString DashedStyle = QStringLiteral("▬ ▬ ▬");

bool IsStyleRow(int row) { return row == ApplyingStyleRow || row == SeparatingStyleRow; }

} // namespace

// The column must be a valid index of AspectAngles. An entry such as 51 is a whole-number key for
// a heading with minutes, 51° 26'; 777 and 888 show signs instead of degrees.
QString OrbColumnHeading(int column)
{
    switch (AspectAngles.at(column)) {
    case 51: return QStringLiteral("51° 26'");
    case 102: return QStringLiteral("102°51'");
    case 154: return QStringLiteral("154°17'");
    case 777: return QStringLiteral("‖");
    case 888: return QStringLiteral("-‖-");
    default: return QString::number(AspectAngles.at(column)) + QStringLiteral("°");
    }
}

QString OrbGridCellText(const QStringList& lines, int row, int column)
{
    if (IsStyleRow(row)) {
        const int line = row == ApplyingStyleRow ? ApplyingStyleLine : SeparatingStyleLine;
        // mid(1) drops the cell's first character, and PaintStyleCell and the style editor rely on
        // what is left: a line sign, then three letters of colour. A missing line is passed on as
        // an empty text.
        return OrbFileCell(lines.value(line - 1), column - 1).mid(1);
    }
    if (!IsEditableOrbCell(row - 1, column - 1))
        return {};
    return OrbCellDisplay(OrbCellContent(lines, row - 1, column - 1));
}

TOrbGrid::TOrbGrid(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont grid = font();
    grid.setPointSize(RoundToInt((ScaleIndex + 11) / DpiFactor));
    setFont(grid);
    // The designed sizes, widened where the font needs more room than it had.
    const QFontMetrics metrics(grid);
    CellWidth_ = std::max(RoundToInt(49 * ScaleFactor / DpiFactor), metrics.horizontalAdvance(QStringLiteral("-00° 00'")) + 4);
    CellHeight_ = std::max(RoundToInt(20 * ScaleFactor / DpiFactor), metrics.height() + 2);
    setFixedSize(sizeHint());
}

QSize TOrbGrid::sizeHint() const
{
    // Column 0 is two cells wide, hence the extra column in the sum. Cells of 49 by 20 give 24 *
    // 50 + 2 = 1202 by 26 * 21 + 1 = 547 pixels.
    return {(OrbGridColumns + 1) * (CellWidth_ + 1) + 2, OrbGridRows * (CellHeight_ + 1) + 1};
}

void TOrbGrid::SetContents(const QStringList& lines, const QStringList& rowNames)
{
    Texts_.clear();
    for (int row = 0; row < OrbGridRows; ++row)
        for (int column = 0; column < OrbGridColumns; ++column) {
            if (row == 0)
                Texts_ << (column == 0 ? QString() : OrbColumnHeading(column - 1));
            else if (column == 0)
                Texts_ << rowNames.value(row - 1);
            else
                Texts_ << OrbGridCellText(lines, row, column);
        }
    update();
}

QRect TOrbGrid::CellRect(int row, int column) const
{
    const int left = column == 0 ? 0 : (column + 1) * (CellWidth_ + 1);
    const int width = column == 0 ? 2 * CellWidth_ + 1 : CellWidth_;
    return {left, row * (CellHeight_ + 1), width, CellHeight_};
}

QPoint TOrbGrid::CellAt(const QPoint& point) const
{
    // The first two cell widths both belong to column 0: with 50 pixels a step, x = 30 gives -1,
    // clamped to 0, x = 70 gives 0 and x = 120 gives 1.
    const int column = std::clamp(point.x() / (CellWidth_ + 1) - 1, 0, OrbGridColumns - 1);
    const int row = std::clamp(point.y() / (CellHeight_ + 1), 0, OrbGridRows - 1);
    // x holds the column and y the row, the reverse of SelectCell's arguments.
    return {column, row};
}

void TOrbGrid::SelectCell(int row, int column)
{
    Row_ = std::clamp(row, 0, OrbGridRows - 1);
    Column_ = std::clamp(column, 0, OrbGridColumns - 1);
    update();
}

void TOrbGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The lines between the cells are this background showing through the one-pixel gaps CellRect
    // leaves.
    painter.fillRect(rect(), GridLineColour);
    for (int row = 0; row < OrbGridRows; ++row)
        for (int column = 0; column < OrbGridColumns; ++column)
            PaintCell(painter, row, column);
    // Drawn last so that no neighbouring cell covers the frame; a disabled grid or a selected
    // heading shows none.
    if (isEnabled() && Row_ > 0 && Column_ > 0) {
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(CellRect(Row_, Column_).adjusted(1, 1, -1, -1));
    }
}

void TOrbGrid::PaintCell(QPainter& painter, int row, int column)
{
    const QRect cell = CellRect(row, column);
    const bool label = row == 0 || (column == 0 && !IsStyleRow(row));
    painter.fillRect(cell, label ? LabelColour : QColor(Qt::white));
    const QString text = Texts_.value(row * OrbGridColumns + column);
    if (text.isEmpty())
        return;
    QFont font = this->font();
    if (row == 0 || column == 0)
        font.setPointSize(RoundToInt((ScaleIndex + 10) / DpiFactor));
    painter.setFont(font);
    if (column == 0) {
        painter.setPen(IsStyleRow(row) ? StyleLabelColour : QColor(Qt::black));
        painter.drawText(cell.adjusted(ScaleIndex + 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Trim(text));
        return;
    }
    if (IsStyleRow(row)) {
        PaintStyleCell(painter, cell, text);
        return;
    }
    QString shown = text;
    QColor colour(Qt::black);
    if (text == QStringLiteral("—"))
        colour = NotUsedColour;
    else if (row > 0 && text.startsWith(QLatin1Char('-'))) {
        // The minus sign becomes the blue colour: "-05° 30'" is drawn as 05° 30'. The test for row
        // 0 keeps the heading "-‖-" whole.
        shown = text.mid(1);
        colour = Qt::blue;
    }
    painter.setPen(colour);
    painter.drawText(cell, Qt::AlignCenter, shown);
}

void TOrbGrid::PaintStyleCell(QPainter& painter, const QRect& cell, const QString& text)
{
    QFont font = this->font();
    font.setPointSize(std::max(1, RoundToInt((ScaleIndex + 7) / DpiFactor)));
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(PaletteColorArgb(text.mid(1, 3))));
    painter.drawText(cell, Qt::AlignCenter, text.startsWith(QLatin1Char('~')) ? DashedStyle : SolidStyle);
}

void TOrbGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QPoint cell = CellAt(at);
    // Selecting comes before the signals, since their receivers ask the grid for its selected
    // cell.
    SelectCell(cell.y(), cell.x());
    if (event->button() != Qt::RightButton)
        return;
    if (Column_ == 0 && Row_ >= 1 && Row_ <= OrbRowCount)
        emit CopyMenuRequested(Row_, mapToGlobal(at) + QPoint(50, 0));
    else if (Column_ > 0)
        emit MarkRequested();
}

void TOrbGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of the double click has already selected the cell.
    if (event->button() == Qt::LeftButton)
        emit EditRequested();
}

void TOrbGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up: SelectCell(Row_ - 1, Column_); break;
    case Qt::Key_Down: SelectCell(Row_ + 1, Column_); break;
    case Qt::Key_Left: SelectCell(Row_, Column_ - 1); break;
    case Qt::Key_Right: SelectCell(Row_, Column_ + 1); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: emit EditRequested(); break;
    case Qt::Key_F8: emit MarkRequested(); break;
    // Forwarded as a signal, since a key handled here does not travel on to the dialog's own
    // keyPressEvent.
    default: emit KeyPressed(event->key()); break;
    }
}
