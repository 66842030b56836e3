#pragma once
// Enter in the record windows moves on to the next control, as in a form on
// paper; on the window's own buttons it presses them as usual.

#include <initializer_list>

class QEvent;
class QObject;

// True for an Enter key pressed on a control other than Buttons.
bool IsEnterToMoveOn(QObject* watched, QEvent* event, std::initializer_list<const QObject*> buttons);
