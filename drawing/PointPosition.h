#pragma once
// The position text of a chart point as the page's panels write it: degrees
// within the sign, a gap where the sign glyph is drawn, minutes and seconds.

#include <QString>

// "24     07' 46\"" with a narrow space after the minutes; Sign gets 1..12.
QString PointPositionText(double longitude, int& sign);
