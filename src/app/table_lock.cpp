/*
 * Switches the table-line lock and keeps the menus, toolbar and lock panel in step with it, and
 * loads the table line style from the toolbar's Combo1 box. toggleTableLineLock flips
 * state.tableLineLock and then shows or hides entries and tools. Most of them are shown only while
 * unlocked, but toolbar positions 31 to 41 are shown only while locked. watchLineStyleBox installs
 * a filter, so that when the box loses focus for good, loadLineStyleFromBox reads its text.
 */
#include "table_lock.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>

#include "main_window.h"
#include "qt_text.h"
#include "status_panels.h"
#include "table/table_chars.h"

namespace moravel::app {

namespace {

constexpr std::u16string_view kLockedPanelText = u"表线锁定,部分功能失效";
constexpr std::u16string_view kUnlockedPanelText = u"取消表线锁定";

// Toolbar positions the lock changes.
constexpr int kDeleteButton = 11;        // tbdel
constexpr int kRowBlockButton = 25;      // tbheng
constexpr int kFirstTableButton = 31;    // tbexcel1
constexpr int kLastTableButton = 41;     // tbexcel11
constexpr int kComboHolder = 43;         // the room of Cmbh, Cmbl and Combo1
constexpr std::string_view kToolCombos[] = {"Cmbh", "Cmbl", "Combo1"};

void setEntryVisible(MainWindow& w, MenuArray array, int index, bool visible)
{
    // These helpers quietly skip an entry or position that has no action.
    if (QAction* a = w.entryAction(array, index))
        a->setVisible(visible);
}

void setToolEnabled(MainWindow& w, int position, bool enabled)
{
    if (QAction* a = w.toolAction(position))
        a->setEnabled(enabled);
}

void setToolVisible(MainWindow& w, int position, bool visible)
{
    if (QAction* a = w.toolAction(position))
        a->setVisible(visible);
}

// Loads the style when the box loses the focus for good (not when its own
// list pops up).
class LineStyleFocusWatch : public QObject {
public:
    LineStyleFocusWatch(MainWindow& w, QObject* parent) : QObject(parent), w_(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Focus taken by the box's own list is skipped, because the user is still choosing.
        if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            loadLineStyleFromBox(w_);
        return QObject::eventFilter(watched, e);
    }

private:
    MainWindow& w_;
};

}  // namespace

void toggleTableLineLock(MainWindow& w)
{
    // Every step below is driven by the new value, so each call puts every control into the state
    // that value calls for.
    const bool locked = !w.state.tableLineLock;
    w.state.tableLineLock = locked;
    if (QAction* tick = w.entryAction(MenuArray::menuexcel, 15))
        tick->setChecked(locked);

    setEntryVisible(w, MenuArray::menuedit, 8, !locked);  // special delete
    if (QMenu* tidy = w.popupMenu(Popup::Tidy))
        tidy->menuAction()->setVisible(!locked);
    if (QAction* autoPaste = w.entryAction(MenuArray::menuedit, 6)) {
        // Auto paste is switched off through its own entry before it goes.
        if (locked && autoPaste->isChecked())
            w.clickEntry(MenuArray::menuedit, 6);
        autoPaste->setVisible(!locked);
    }
    setEntryVisible(w, MenuArray::menuchange, 16, !locked);
    setEntryVisible(w, MenuArray::menuchange, 17, !locked);
    w.setPanelText(kLockPanel, qs(locked ? kLockedPanelText : kUnlockedPanelText));
    // Insert entries 0, 1 and 2, inclusive.
    for (int i = 0; i <= 2; ++i)
        setEntryVisible(w, MenuArray::menuinsert, i, !locked);
    setToolEnabled(w, kDeleteButton, !locked);
    setToolEnabled(w, kRowBlockButton, !locked);
    for (std::string_view name : kToolCombos)
        if (QComboBox* box = w.toolCombo(name))
            box->setVisible(!locked);
    // These buttons take the opposite visibility to the other tools.
    for (int pos = kFirstTableButton; pos <= kLastTableButton; ++pos)
        setToolVisible(w, pos, locked);
    setToolVisible(w, kComboHolder, !locked);
}

void loadLineStyleFromBox(MainWindow& w)
{
    // With no Combo1 box, nothing is loaded.
    if (const QComboBox* box = w.toolCombo("Combo1"))
        loadLineStyle(w.state.tableChars, toU16(box->currentText()));
}

void watchLineStyleBox(MainWindow& w)
{
    QComboBox* box = w.toolCombo("Combo1");
    if (!box)
        return;
    // The filter is a child of the box, so it is deleted with it.
    auto* watch = new LineStyleFocusWatch(w, box);
    box->installEventFilter(watch);
    // The editable box hands its focus to its line edit.
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(watch);
}

}  // namespace moravel::app
