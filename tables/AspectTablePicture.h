#pragma once
// The picture of the table of aspects: one row per chart point with its
// glyph and name, then the row's aspects as coloured entries wrapped over as
// many lines as they need. The rows are laid out first and the picture is
// sized to them, so no list is ever cut off.

#include "drawing/DrawingKit.h"
#include "tables/AspectTableText.h"

#include <QChar>
#include <QPainter>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

struct AspectTableInput {
    QChar Kind = QLatin1Char('N');
    QStringList Aspects;
    // The orb settings' line styles, which give each aspect its colour.
    QStringList ApplyingStyles;
    QStringList SeparatingStyles;
    QString Title;
};

struct AspectTablePicture {
    QImage Image;
    // The right edge of the point names: a click left of it, on a row's
    // glyph or name, opens the point's distances.
    int NameRight = 0;
    // One entry per aspect drawn: left, top, width, then the aspect item.
    QStringList Hotspots;
    // Top of each row's name text, -100 for a grey row.
    std::array<int, 38> RowY{};
};

// The frame and the row rules of the aspect and distance tables.
constexpr ColorValue TableFrameColor = 0x808080;
constexpr ColorValue TableRuleColor = 0xC0C0C0;
// A flat-capped solid pen for the tables' frames and rules.
void SetLinePen(QPainter& canvas, ColorValue color, int width);

// The right edge of the names column of a table whose rows show these points
// (glyphs from the frame to 3 SI + 38, then the widest name with a margin).
int PointNameColumnRight(const PageStyle& Style, const std::vector<int>& Points);

// Mode '0' the screen; 'P' a picture to save or copy, 'C' and 'M' printable
// pages (with Style printable): black names and the title inside the picture.
AspectTablePicture DrawAspectTable(const PageStyle& Style, const AspectTableInput& Input,
                                   const AspectDisplayFilter& Filter, QChar Mode, int Width);
