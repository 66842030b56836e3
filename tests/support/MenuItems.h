#pragma once
// A menu item found by its object name in a menu and its submenus.

#include <QAction>
#include <QMenu>
#include <QString>

inline QAction* FindMenuItem(const QMenu* menu, const QString& name)
{
    for (QAction* item : menu->actions()) {
        if (item->objectName() == name)
            return item;
        if (item->menu() != nullptr)
            if (QAction* inner = FindMenuItem(item->menu(), name))
                return inner;
    }
    return nullptr;
}
