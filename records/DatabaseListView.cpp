#include "records/DatabaseListView.h"

#include "foundation/utils/Strings.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int NameCells = 24;
constexpr int KindCell = 29; // the kind letter stands in the 30th character cell

// Each row: the name at the left, shortened to the width of 24 cells, then the
// list line from the 30th cell on; the record part lies beyond the view.
class DatabaseRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString line = index.data(DatabaseListView::ListLineRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
        const QFontMetrics metrics(option.font);
        const int cell = metrics.horizontalAdvance(QLatin1Char('0'));
        const QString name = index.data(Qt::DisplayRole).toString();
        const QRect textRect = option.rect.adjusted(3, 0, 0, 0);
        painter->drawText(textRect.adjusted(0, 0, -(textRect.width() - NameCells * cell), 0),
                          Qt::AlignVCenter | Qt::AlignLeft, metrics.elidedText(name, Qt::ElideNone, NameCells * cell));
        painter->drawText(option.rect.adjusted(KindCell * cell, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          line.left(DatabaseRecordColumn - 1));
        painter->restore();
    }
};

} // namespace

void DatabaseListModel::SetListing(DatabaseListing listing)
{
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
    setUniformItemSizes(true);
    setItemDelegate(new DatabaseRowDelegate(this));
}

void DatabaseListView::SetListing(DatabaseListing listing)
{
    Model->SetListing(std::move(listing));
}

void DatabaseListView::setCurrentRow(int row)
{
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString DatabaseListView::nameAt(int row) const
{
    return Model->data(Model->index(row, 0), Qt::DisplayRole).toString();
}

QString DatabaseListView::recordAt(int row) const
{
    return Listing().RecordAt(row);
}
