#pragma once
// A menu item found by its object name in a menu and its submenus.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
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

// A menu item found by its object name anywhere under a menu bar.
inline QAction* FindMenuBarItem(const QMenuBar* bar, const QString& name)
{
    for (QAction* top : bar->actions())
        if (top->menu() != nullptr)
            if (QAction* item = FindMenuItem(top->menu(), name))
                return item;
    return nullptr;
}
