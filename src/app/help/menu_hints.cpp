#include "help/menu_hints.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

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

void MenuHints::barHighlighted(const QAction* action)
{
    // The bar also repeats the entries highlighted in the menus it opened:
    // those are the menus' own. A title counts only inside the menus: with
    // none open and the bar not in keyboard use, the pointer merely passes
    // over it.
    if (!w_.menuBar()->actions().contains(action))
        return;
    if (QApplication::activePopupWidget() || w_.menuBar()->hasFocus())
        w_.setPanelText(Panel::Message, QString());
}

bool MenuHints::eventFilter(QObject* watched, QEvent* event)
{
    // Enabled entries are told by the menu's hovered signal; a disabled one
    // only here: under the pointer, or made active by a key (where the style
    // lets the keyboard stop on disabled entries) once the menu has taken it.
    auto* menu = qobject_cast<QMenu*>(watched);
    if (!menu)  // a menu being destroyed
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        if (const QAction* a = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            a && !a->isEnabled())
            highlighted(a);
    } else if (event->type() == QEvent::KeyPress) {
        QMetaObject::invokeMethod(
            this,
            [this, m = QPointer<QMenu>(menu)] {
                if (const QAction* a = m ? m->activeAction() : nullptr; a && !a->isEnabled() && isOn())
                    highlighted(a);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void MenuHints::setOn(bool on)
{
    if (on == isOn())
        return;
    if (!on) {
        for (const QMetaObject::Connection& c : connections_)
            disconnect(c);
        connections_.clear();
        for (QMenu* m : watched_)
            m->removeEventFilter(this);
        watched_.clear();
        return;
    }
    auto clear = [this] { w_.setPanelText(Panel::Message, QString()); };
    // Titles of the bar clear the panel, as does a menu of the bar closing.
    connections_.push_back(connect(w_.menuBar(), &QMenuBar::hovered, this, &MenuHints::barHighlighted));
    auto connectMenu = [&](const PopupDef& def, bool onBar, auto& self) -> void {
        if (QMenu* m = w_.popupMenu(def.id)) {
            connections_.push_back(connect(m, &QMenu::hovered, this, &MenuHints::highlighted));
            m->installEventFilter(this);
            watched_.push_back(m);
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
