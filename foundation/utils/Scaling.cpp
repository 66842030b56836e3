#include "foundation/utils/Scaling.h"

#include "foundation/utils/Strings.h"

#include <QWidget>
#include <algorithm>

int ScaleIndex = 0;
double ScaleFactor = 1.0;
double DpiFactor = 1.0;

void SetScaleIndex(int index)
{
    ScaleIndex = std::clamp(index, 0, 5);
    ScaleFactor = 1.0 + 0.1 * ScaleIndex;
}

int ScaledFontSize(int basePointSize, int scaleIndex, double dpiFactor)
{
    constexpr int SmallestReadable = 6;
    return std::max(RoundToInt((scaleIndex + basePointSize) / dpiFactor), SmallestReadable);
}

int ScaledLength(int length, double scaleFactor, double dpiFactor)
{
    return RoundToInt(length * scaleFactor / dpiFactor);
}

void ScaleControl(QWidget* control)
{
    const QRect r = control->geometry();
    control->setGeometry(ScaledLength(r.left(), ScaleFactor, DpiFactor), ScaledLength(r.top(), ScaleFactor, DpiFactor),
                         ScaledLength(r.width(), ScaleFactor, DpiFactor),
                         ScaledLength(r.height(), ScaleFactor, DpiFactor));
}
