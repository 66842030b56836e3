#pragma once
// The main window finishes its start a moment after it is created: the help and text windows,
// a chart handed over by another instance. Tests wait for that moment itself, never for a fixed
// time, which a loaded machine outruns.

#include "mainwindow/Unit1Main.h"

#include <QTest>

inline bool WaitForDeferredStart(const TForm1& form)
{
    return QTest::qWaitFor([&form] { return form.MenuHelpUsersGuide->isEnabled(); }, 120000);
}
