#pragma once
// What the framed panels of the chart page share: the panel picture with its
// frame, separators, the page font, centred texts, glyph helpers and the
// fixed-column hit entries the page interaction reads.

#include "drawing/DrawingKit.h"

#include <QImage>
#include <QPainter>
#include <QString>

// A panel picture of (W + 2) x (H + 2) filled with the page colour and, when
// framed, the frame (1, 1)-(W, H) filled with the panel colour.
QImage NewPanelImage(const PageStyle& style, int W, int H, bool framed = true);
void DrawPanelFrame(QPainter& canvas, const PageStyle& style, int W, int H);
// A light line across the panel at y.
void DrawSeparator(QPainter& canvas, const PageStyle& style, int W, int y);
// The page font (Verdana of height SI + 16) in the colour.
void SetPageFont(QPainter& canvas, const PageStyle& style, ColorValue color);
// x that centres the text in a panel W wide.
int CentredX(const QPainter& canvas, int W, const QString& text);

void DrawPointGlyph(QPainter& canvas, const PageStyle& style, int code, int x, int y, ColorValue tint = -1);
void DrawSignGlyph(QPainter& canvas, const PageStyle& style, int sign, int x, int y, ColorValue tint = -1);
void DrawAspectGlyph(QPainter& canvas, const PageStyle& style, int aspect, int x, int y, ColorValue tint = -1);

// Fields of a hit entry: each value as IntToStrZero(value, width).
QString HitFields(std::initializer_list<std::pair<int, int>> valuesAndWidths);
