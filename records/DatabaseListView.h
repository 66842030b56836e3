#pragma once
// The database window's list: a view over a DatabaseListing, so that a
// listing of any size is shown at once and only the visible rows are drawn.

#include "records/DatabaseList.h"

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <vector>

class QFontMetrics;

// The point size of the window's texts at an interface scale index.
int DatabaseFontPointSize(int scaleIndex, double dpiFactor);
// The list's fixed-pitch font at an interface scale index; bold above 3, where
// thin strokes would look faint.
QFont DatabaseListFont(int scaleIndex, double dpiFactor);
// Text shortened from its end a whole character at a time until it is no
// wider than Width, so that no letter is ever cut in half.
QString ShortenToWidth(const QString& text, const QFontMetrics& metrics, int width);

class DatabaseListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void SetListing(DatabaseListing listing);
    const DatabaseListing& Listing() const { return Listing_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display: the chart's name; ListLineRole: its list line.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    DatabaseListing Listing_;
};

class DatabaseListView : public QListView {
    Q_OBJECT
public:
    static constexpr int ListLineRole = Qt::UserRole;

    explicit DatabaseListView(QWidget* parent = nullptr);

    void SetListing(DatabaseListing listing);
    const DatabaseListing& Listing() const { return Model->Listing(); }
    void SetRowHeight(int height);

    int count() const { return Model->rowCount(); }
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row);
    void setRowSelected(int row, bool selected);
    // The selected rows, top to bottom.
    std::vector<int> selectedRows() const;
    QString nameAt(int row) const;
    QString recordAt(int row) const;

private:
    DatabaseListModel* Model;
};
