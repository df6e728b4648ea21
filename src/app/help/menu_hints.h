// Menu hints: while they are on, the status bar's message panel shows the
// hint text of the menu entry under the mouse or the keyboard highlight
// (each entry's hint number and text are data: menu_table.cpp,
// hint_strings.cpp). Entries that open a submenu, the bar's titles and a
// menu closing clear the panel; a number without a text leaves it alone.
// Qt's hovered signals stand in for the menu-selection message.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <map>
#include <vector>

class QAction;

namespace moravel::app {

class Workbench;

class MenuHints : public QObject {
public:
    explicit MenuHints(Workbench& w);

    void setOn(bool on);
    bool isOn() const { return !connections_.empty(); }

    // The hint number an entry shows; 0 for entries that clear the panel.
    int numberOf(const QAction* action) const;

private:
    void highlighted(const QAction* action);

    Workbench& w_;
    std::map<const QAction*, int> numbers_;
    std::vector<QMetaObject::Connection> connections_;
};

// The window's menu hints (installed with the Help menu's commands).
MenuHints* menuHints(const Workbench& w);

}  // namespace moravel::app
