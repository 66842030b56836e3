/*
 * Shows a database listing as a list of custom-painted rows. The view's model holds the current
 * listing and answers two roles: the trimmed name for display and the full list line under
 * ListLineRole. The delegate asks for both when it paints a row and places them in separate
 * columns. Row numbers are positions in the current listing, so numbers taken before SetListing
 * may mean other records afterwards.
 */
#include "records/DatabaseListView.h"

#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"

#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int NameCells = 24;
constexpr int KindCell = 29; // the kind letter stands in the 30th character cell

// Each row: the name at the left, shortened to the width of 24 blanks, then
// the list line from the 30th cell on; the record part lies beyond the view.
class DatabaseRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    int RowHeight = 16;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The font sets a floor: with RowHeight 16 and a font 18 high, rows are 20 high.
        return {option.rect.width(), std::max(RowHeight, option.fontMetrics.height() + 2)};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString line = index.data(DatabaseListView::ListLineRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QFontMetrics metrics(option.font);
        // Columns count in cells of this width, which relies on a monospaced font. With 8-pixel
        // cells the name ends by 3 + 24 * 8 = 195 and the line starts at 232.
        const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
        const QString name = ShortenToWidth(index.data(Qt::DisplayRole).toString(), metrics,
                                            metrics.horizontalAdvance(QString(NameCells, QLatin1Char(' '))));
        painter->drawText(option.rect.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
        painter->drawText(option.rect.adjusted(KindCell * cell, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          line.left(DatabaseRecordColumn - 1));
        painter->restore();
    }
};

} // namespace

int DatabaseFontPointSize(int scaleIndex, double dpiFactor)
{
    return ScaledFontSize(10, scaleIndex, dpiFactor);
}

QFont DatabaseListFont(int scaleIndex, double dpiFactor)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(DatabaseFontPointSize(scaleIndex, dpiFactor));
    font.setBold(scaleIndex > 3);
    return font;
}

QString ShortenToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QString shortened = text;
    while (!shortened.isEmpty() && metrics.horizontalAdvance(shortened) > width) {
        // A surrogate pair goes as a whole, so no half character is left at the end.
        const bool pair = shortened.size() > 1 && shortened.back().isLowSurrogate();
        shortened.chop(pair ? 2 : 1);
    }
    return shortened;
}

void DatabaseListModel::SetListing(DatabaseListing listing)
{
    // The reset makes attached views drop indexes and selection that belong to the old listing.
    beginResetModel();
    Listing_ = std::move(listing);
    endResetModel();
}

int DatabaseListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Listing_.size();
}

QVariant DatabaseListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= Listing_.size())
        return {};
    if (role == Qt::DisplayRole)
        return TrimRight(Listing_.EntryAt(index.row()).Fields.Name);
    // The listing builds the line on the first request and keeps it, so repaints reuse it.
    if (role == DatabaseListView::ListLineRole)
        return Listing_.LineAt(index.row());
    return {};
}

DatabaseListView::DatabaseListView(QWidget* parent)
    : QListView(parent)
    , Model(new DatabaseListModel(this))
{
    setModel(Model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view may then measure one row for all, so the delegate's size hint must not depend on
    // the row.
    setUniformItemSizes(true);
    setItemDelegate(new DatabaseRowDelegate(this));
}

void DatabaseListView::SetRowHeight(int height)
{
    // The cast holds only while the constructor's delegate stays installed. Changing the field
    // signals nothing, hence the explicit layout.
    static_cast<DatabaseRowDelegate*>(itemDelegate())->RowHeight = height;
    doItemsLayout();
}

void DatabaseListView::SetListing(DatabaseListing listing)
{
    Model->SetListing(std::move(listing));
}

void DatabaseListView::setCurrentRow(int row)
{
    // In extended selection this also selects the row and normally clears the others, so call it
    // before setRowSelected.
    setCurrentIndex(Model->index(row, 0));
}

void DatabaseListView::setRowSelected(int row, bool selected)
{
    selectionModel()->select(Model->index(row, 0),
                             selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

std::vector<int> DatabaseListView::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.push_back(index.row());
    // The selection model promises no order; sorting restores list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString DatabaseListView::nameAt(int row) const
{
    return Model->data(Model->index(row, 0), Qt::DisplayRole).toString();
}

QString DatabaseListView::recordAt(int row) const
{
    // Unlike nameAt, which gives an empty text for a row outside the list, this needs a valid row.
    return Listing().RecordAt(row);
}
