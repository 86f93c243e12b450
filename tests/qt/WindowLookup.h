// What the Qt tests look up in a game window: a menu's captions and an action
// by its object name.
#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "GameWindow.h"

// A menu's items as they read, "-" for a separator.
inline QStringList Captions(QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// A menu item of the window by its name (mnuGameUndo), or null.
inline QAction* Item(corvalen::GameWindow* w, const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); }
