#include "foundation/utils/Headings.h"

#include <QLabel>
#include <QPalette>

QColor HeadingColour() { return QColor(153, 0, 0); }

void SetLabelColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* NewHeadingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    SetLabelColour(label, HeadingColour());
    return label;
}
