#pragma once
// The dark red headings that name the groups of a settings or forecast
// window, drawn in one colour everywhere.

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

QColor HeadingColour();
// Draws the label's text in Colour.
void SetLabelColour(QLabel* label, const QColor& colour);
// A label showing Text in the heading colour.
QLabel* NewHeadingLabel(const QString& text, QWidget* parent);
