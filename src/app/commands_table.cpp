// The Table menu: its dispatcher with the clipboard step, the auto table,
// the column, row, line, merge and split commands, and the lock.
#include <QAction>

#include <algorithm>

#include "auto_table_dialog.h"
#include "edit_area.h"
#include "main_window.h"
#include "table_dispatch.h"
#include "table_lock.h"

namespace moravel::app {

namespace {

// Index 12: with nothing selected, the whole table around the caret is
// selected first; the column-reorder dialog then acts on the selection.
void reorderColumns(MainWindow& w)
{
    EditArea& area = *w.editArea();
    const std::u16string text = area.Text();
    const TextSelection sel = pickWholeTable(text, area.SelStart(), area.SelLength());
    if (sel.length == 0)
        return;
    area.setSelStart(static_cast<int>(sel.start));
    area.setSelLength(static_cast<int>(sel.length));
    if (w.state.showColumnReorderDialog)
        w.state.showColumnReorderDialog();
}

const CommandInstaller install([](MainWindow& w) {
    CommandTable& t = w.commands();
    t.setWrapper(MenuArray::menuexcel, [&w](int, const Command& run) {
        tableClipboardStep(w);
        run();
    });
    t.set(MenuArray::menuexcel, 0, [&w] { showAutoTableDialog(w); });
    for (int index = 2; index <= 11; ++index)
        t.set(MenuArray::menuexcel, index, [&w, index] { runTableTextCommand(w, index); });
    t.set(MenuArray::menuexcel, 12, [&w] { reorderColumns(w); });
    t.set(MenuArray::menuexcel, 15, [&w] { toggleTableLineLock(w); });
    watchLineStyleBox(w);
});

}  // namespace

bool autoPasteOn(const MainWindow& w)
{
    const QAction* a = w.entryAction(MenuArray::menuedit, 6);
    return a && a->isChecked();
}

void tableClipboardStep(MainWindow& w)
{
    EditArea& area = *w.editArea();
    ClipboardService* clipboard = w.services().clipboard.get();
    if (!clipboard || area.SelLength() == 0 || autoPasteOn(w))
        return;
    if (!clipboard->hasText())
        clipboard->setText(area.SelText());
}

void applyTableEdit(MainWindow& w, const TableEdit& edit)
{
    EditArea& area = *w.editArea();
    area.setSelStart(static_cast<int>(edit.start));
    area.setSelLength(static_cast<int>(edit.length));
    // A range the edit area cannot select exactly (an end between the CR and
    // the LF of a line break) is left alone rather than written askew.
    if (area.SelStart() != edit.start || area.SelLength() != edit.length)
        return;
    if (edit.changes)
        area.setSelText(edit.replacement);
    if (edit.reselect) {
        area.setSelStart(static_cast<int>(edit.start));
        area.setSelLength(static_cast<int>(edit.replacement.size()));
    } else {
        area.setSelStart(static_cast<int>(edit.caret));
    }
}

void runTableTextCommand(MainWindow& w, int index)
{
    EditArea& area = *w.editArea();
    const long long s = area.SelStart();
    std::optional<TableEdit> edit;
    if (index == 6 || index == 7) {
        // These look around the selection: at the line start, or for the
        // separator line around the caret.
        edit = planTableEdit(index, area.Text(), s, area.SelLength());
    } else {
        // The others need only the selection (index 5 one character more),
        // so only that much of the text is read.
        const long long extra = index == 5 ? 1 : 0;
        const std::u16string part = area.TextRange(static_cast<int>(s), area.SelLength() + static_cast<int>(extra));
        const long long length = std::min<long long>(area.SelLength(), static_cast<long long>(part.size()));
        edit = planTableEdit(index, part, 0, length);
        if (edit) {
            edit->start += s;
            edit->caret += s;
        }
    }
    if (edit)
        applyTableEdit(w, *edit);
}

}  // namespace moravel::app
