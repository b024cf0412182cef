#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Menus and entries carry the names the windows' code and tests look them
// up by.

template<typename Parent>
QMenu *addNamedMenu(Parent *parent, const char *name, const QString &caption)
{
    QMenu *menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

template<typename Handler>
QAction *addNamedEntry(QMenu *menu, const char *name, const QString &caption, Handler &&handler)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, menu, std::forward<Handler>(handler));
    return action;
}
