#pragma once
// The output every picture of the program shares: the PNG writer, and the
// printable version (the picture drawn at the largest scale with a printable
// palette, written to "HTML/Zorvane.png" and shown through the shipped page
// "Samples/Zorvane.htm"). The drawing gets its own style, so the screen's
// scale, palette and render mode are untouched on every path.

#include "drawing/DrawingKit.h"

#include <QImage>
#include <QString>
#include <functional>

// Writes the picture as a PNG file through a temporary file, so a failure
// never leaves a half-written picture under the name; a failure is reported
// to the user and gives false.
bool SaveChartAsPNG(const QImage& Image, const QString& Path);
QString PrintablePicturePath();
QString PrintablePagePath();

// Draws the picture with the printable style of Mode ('C' or 'M'), writes it
// and, only when that worked, opens the page that shows it.
bool OpenPrintableVersion(const PageStyle& Screen, QChar Mode,
                          const std::function<QImage(const PageStyle&)>& Draw,
                          const std::function<void(const QString&)>& ShellOpen);
