/*
 * Draws the distances of one selected point from an input that stays in place between clicks.
 * SetInput only stores and does not redraw, so it has to come before ShowPoint, which selects,
 * draws and raises the window.
 */
#include "tables/Unit11Distances.h"

#include "foundation/Language.h"
#include "foundation/utils/DateText.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

TForm11* Form11 = nullptr;

TForm11::TForm11(QWidget* parent) : TTableWindow(parent, QStringLiteral("Distances"))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Scroll);
}

void TForm11::SetInput(const PageStyle& style, const DistanceTableInput& input, const QString& fileTitle)
{
    Style = style;
    Input = input;
    TableFileTitle = fileTitle;
}

void TForm11::ShowPoint(int Point)
{
    SelectedPoint = Point;
    DrawTable();
    showNormal();
    raise();
}

void TForm11::DrawTable()
{
    // The caption is set on each drawing because it depends on the point; ProposedFileName builds
    // the file name from it.
    setWindowTitle(DistanceCaption(Input.Kind, SelectedPoint, Input.Moment));
    ShowPicture(Picture(Style, QLatin1Char('0')));
}

QImage TForm11::Picture(const PageStyle& style, QChar) const
{
    return DrawDistanceTable(style, Input, SelectedPoint);
}

QString TForm11::ProposedFileName() const
{
    return SafeFileName(TableFileTitle + QStringLiteral(" · ") + windowTitle() + QStringLiteral(" · ")
                        + DistancesFileWord);
}
