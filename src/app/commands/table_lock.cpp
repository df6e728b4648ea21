#include "commands/table_lock.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>

#include "commands/workbench.h"
#include "menus/toolbar_table.h"
#include "menus/menu_table.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"
#include "layout/table_chars.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/table.h"

namespace moravel::app {

namespace {


constexpr std::string_view kToolCombos[] = {"Cmbh", "Cmbl", "Combo1"};

void setEntryVisible(Workbench& w, EntryId e, bool visible)
{
    if (QAction* a = w.entryAction(e))
        a->setVisible(visible);
}

void setToolVisible(Workbench& w, Tool position, bool visible)
{
    if (QAction* a = w.toolAction(position))
        a->setVisible(visible);
}

// Loads the style when the box loses the focus for good (not when its own
// list pops up).
class LineStyleFocusWatch : public QObject {
public:
    LineStyleFocusWatch(Workbench& w, QObject* parent) : QObject(parent), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            loadLineStyleFromBox(w_);
        return QObject::eventFilter(watched, e);
    }

private:
    Workbench& w_;
};

}  // namespace

void toggleTableLineLock(Workbench& w)
{
    const bool locked = !w.state.tableLineLock;
    w.state.tableLineLock = locked;
    if (QAction* tick = w.entryAction(entry::TableLineLock))
        tick->setChecked(locked);

    setEntryVisible(w, entry::SpecialDelete, !locked);
    if (QMenu* tidy = w.popupMenu(Popup::Tidy))
        tidy->menuAction()->setVisible(!locked);
    if (QAction* autoPaste = w.entryAction(entry::AutoPaste)) {
        // Auto paste is switched off through its own entry before it goes.
        if (locked && autoPaste->isChecked())
            w.clickEntry(entry::AutoPaste);
        autoPaste->setVisible(!locked);
    }
    setEntryVisible(w, entry::ToFullWidth, !locked);
    setEntryVisible(w, entry::ToHalfWidth, !locked);
    w.setPanelText(Panel::Lock, qs(locked ? kLockedPanelText : kUnlockedPanelText));
    for (EntryId e : {entry::InsertSymbol, entry::InsertLineAffixes, entry::InsertSeparator})
        setEntryVisible(w, e, !locked);
    for (std::string_view name : kToolCombos)
        if (QComboBox* box = w.toolCombo(name))
            box->setVisible(!locked);
    // The table buttons show while the lines are locked, the boxes while not.
    for (const ToolButtonDef& def : toolbarButtons())
        if (def.flags & kToolHidden)
            setToolVisible(w, def.position, locked);
    setToolVisible(w, Tool::Boxes, !locked);
    // The buttons the lock disables (kToolLockDisables) follow.
    w.layoutToolbar();
}

void loadLineStyleFromBox(Workbench& w)
{
    if (const QComboBox* box = w.toolCombo("Combo1"))
        loadLineStyle(w.state.tableChars, toU16(box->currentText()));
}

void watchLineStyleBox(Workbench& w)
{
    QComboBox* box = w.toolCombo("Combo1");
    if (!box)
        return;
    auto* watch = new LineStyleFocusWatch(w, box);
    box->installEventFilter(watch);
    // The editable box hands its focus to its line edit.
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(watch);
}

}  // namespace moravel::app
