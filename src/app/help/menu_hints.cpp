#include "help/menu_hints.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "commands/workbench.h"
#include "menus/menu_table.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"

namespace moravel::app {

MenuHints::MenuHints(Workbench& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("menuHints"));
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            if (const QAction* a = w.entryAction(e.id))
                numbers_[a] = (e.flags & kSeparator) || e.opens != Popup::None ? 0 : hintNumber(e.id);
            if (e.opens != Popup::None)
                self(popupDef(e.opens), self);
        }
    };
    for (const PopupDef& def : menuBar())
        walk(def, walk);
}

int MenuHints::numberOf(const QAction* action) const
{
    const auto it = numbers_.find(action);
    return it == numbers_.end() ? 0 : it->second;
}

void MenuHints::highlighted(const QAction* action)
{
    const int number = numberOf(action);
    if (number == 0) {
        w_.setPanelText(Panel::Message, QString());
        return;
    }
    const std::u16string_view text = hintText(number);
    if (!text.empty())
        w_.setPanelText(Panel::Message, toQString(text));
}

void MenuHints::setOn(bool on)
{
    if (on == isOn())
        return;
    if (!on) {
        for (const QMetaObject::Connection& c : connections_)
            disconnect(c);
        connections_.clear();
        return;
    }
    auto clear = [this] { w_.setPanelText(Panel::Message, QString()); };
    // Titles of the bar clear the panel, as does a menu of the bar closing.
    connections_.push_back(connect(w_.menuBar(), &QMenuBar::hovered, this, clear));
    auto connectMenu = [&](const PopupDef& def, bool onBar, auto& self) -> void {
        if (QMenu* m = w_.popupMenu(def.id)) {
            connections_.push_back(connect(m, &QMenu::hovered, this, &MenuHints::highlighted));
            if (onBar)
                connections_.push_back(connect(m, &QMenu::aboutToHide, this, clear));
        }
        for (const MenuEntry& e : def.entries)
            if (e.opens != Popup::None)
                self(popupDef(e.opens), false, self);
    };
    for (const PopupDef& def : menuBar())
        connectMenu(def, true, connectMenu);
}

MenuHints* menuHints(const Workbench& w)
{
    return w.feature<MenuHints>();
}

}  // namespace moravel::app
