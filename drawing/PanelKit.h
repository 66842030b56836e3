#pragma once
// What the framed panels of the chart page share: the panel picture with its
// frame, separators, the page font, centred texts, glyph helpers and the
// fixed-column hit entries the page interaction reads.

#include "drawing/DrawingKit.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <functional>

// A panel picture of (W + 2) x (H + 2) filled with the page colour and, when
// framed, the frame (1, 1)-(W, H) filled with the panel colour.
QImage NewPanelImage(const PageStyle& style, int W, int H, bool framed = true);
void DrawPanelFrame(QPainter& canvas, const PageStyle& style, int W, int H);
// A picture in the page colour whose size only its drawing tells: Draw paints from (0, 0) and
// returns the size it used. It runs twice, on a scratch picture to learn the size and then on a
// picture of that size, so no picture is allocated larger than what it shows. Draw must paint the
// same both times (and start afresh whatever it records, such as hit entries).
QImage DrawSizedPicture(const PageStyle& style, const std::function<QSize(QPainter&)>& draw);
// A light line across the panel at y.
void DrawSeparator(QPainter& canvas, const PageStyle& style, int W, int y);
// The page font (Verdana of height SI + 16) in the colour.
void SetPageFont(QPainter& canvas, const PageStyle& style, ColorValue color);
// Writes the text at (x, y) in a font made smaller, if need be, so that it
// is no wider than maxWidth: a long translation never runs out of its panel.
// Returns the width written.
int TextOutFitted(QPainter& canvas, int x, int y, int maxWidth, const QString& text);
// The same centred in a panel W wide, keeping a margin of 3 pixels.
int TextOutCentredFitted(QPainter& canvas, int W, int y, const QString& text, int* left = nullptr);
// x that centres the text in a panel W wide.
int CentredX(const QPainter& canvas, int W, const QString& text);

void DrawPointGlyph(QPainter& canvas, const PageStyle& style, int code, int x, int y, ColorValue tint = -1);
void DrawSignGlyph(QPainter& canvas, const PageStyle& style, int sign, int x, int y, ColorValue tint = -1);
void DrawAspectGlyph(QPainter& canvas, const PageStyle& style, int aspect, int x, int y, ColorValue tint = -1);

// The "!" of a horary chart's point in a critical degree, in red (black on a
// monochrome page); nothing for other kinds or degrees.
void DrawCriticalDegreeMark(QPainter& canvas, const PageStyle& style, QChar kind, double longitude, int x, int y);

// Fields of a hit entry: each value as IntToStrZero(value, width).
QString HitFields(std::initializer_list<std::pair<int, int>> valuesAndWidths);
