/*
 * Tells whether an event is Enter pressed on a widget outside a given list.
 */
#include "records/FormKeys.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

bool IsEnterToMoveOn(QObject* watched, QEvent* event, std::initializer_list<const QObject*> buttons)
{
    // The type test must come first, because the cast to QKeyEvent below relies on it.
    if (event->type() != QEvent::KeyPress || qobject_cast<QWidget*>(watched) == nullptr)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter)
           && std::find(buttons.begin(), buttons.end(), watched) == buttons.end();
}
