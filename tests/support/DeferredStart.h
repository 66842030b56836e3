#pragma once
// The main window finishes its start a moment after it is created: the help and text windows,
// a chart handed over by another instance, the placement of a window whose geometry was reset.
// Tests wait for that moment itself, never for a fixed time, which a loaded machine outruns and
// an idle one wastes; and they bring the moment forward, as nothing they look at needs the pause
// the delay leaves a real start (hundreds of starts would wait it out idle).

#include "mainwindow/Unit1Main.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

inline bool WaitForDeferredStart(const TForm1& form)
{
    if (form.Timer4->isActive())
        form.Timer4->start(0);
    return QTest::qWaitFor([&form] { return form.MenuHelpUsersGuide->isEnabled(); }, 120000);
}

// The window is placed on its screen once it is shown; what the placement posted is delivered too.
inline bool WaitForPlacement(const TForm1& form)
{
    if (form.Timer2->isActive())
        form.Timer2->start(0);
    const bool placed = QTest::qWaitFor([&form] { return !form.Timer2->isActive(); }, 120000);
    QCoreApplication::processEvents();
    return placed;
}
