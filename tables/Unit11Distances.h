#pragma once
// The distances table: for the point clicked in the table of aspects, its
// distances to every other point of the chart (or of the partner's or natal
// chart) in longitude, to the antiscion and in declination.

#include "tables/DistanceTablePicture.h"
#include "tables/TableWindow.h"

class TForm11 : public TTableWindow {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    // What the table measures; kept until the table of aspects opens again.
    void SetInput(const PageStyle& Style, const DistanceTableInput& Input, const QString& FileTitle);
    // Draws the distances of the point (table numbering 1-37) and shows the window.
    void ShowPoint(int Point);
    void DrawTable() override;

    int SelectedPoint = 1;

protected:
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;

private:
    DistanceTableInput Input;
    QString TableFileTitle;
};

extern TForm11* Form11;
