// The Table menu: its dispatcher with the clipboard step, the auto table,
// the column, row, line, merge and split commands, and the lock.
#include <QAction>

#include <utility>

#include "commands/clipboard_modes.h"
#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "table/table_menu.h"
#include "commands/table_dispatch.h"
#include "commands/table_lock.h"
#include "menus/entries/table.h"

namespace moravel::app {

namespace {

// With nothing selected, the whole table around the caret is
// selected first; the column-reorder dialog then acts on the selection.
void reorderColumns(Workbench& w)
{
    EditArea& area = *w.editArea();
    const std::u16string text = area.Text();
    const TextSelection sel = pickWholeTable(text, area.SelStart(), area.SelLength());
    if (sel.length == 0)
        return;
    area.setSelStart(static_cast<int>(sel.start));
    area.setSelLength(static_cast<int>(sel.length));
    w.openDialog(EditorDialog::ColumnReorder);
}

// The entries of the table text commands.
constexpr std::pair<EntryId, TableCommand> kTextCommands[] = {
    {entry::TableInsertColumn, TableCommand::InsertColumn},
    {entry::TableDeleteColumn, TableCommand::DeleteColumn},
    {entry::TableWidenColumn, TableCommand::WidenColumn},
    {entry::TableNarrowColumn, TableCommand::NarrowColumn},
    {entry::TableAddRow, TableCommand::AddRow},
    {entry::TableRemoveRows, TableCommand::RemoveRows},
    {entry::TableEraseHorizontal, TableCommand::EraseHorizontal},
    {entry::TableEraseVertical, TableCommand::EraseVertical},
    {entry::TableMerge, TableCommand::Merge},
    {entry::TableSplit, TableCommand::Split},
};

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.setWrapper(MenuArray::menuexcel, [&w](EntryId, const Command& run) {
        tableClipboardStep(w);
        run();
    });
    t.set(entry::AutoTable, [&w] { w.openDialog(EditorDialog::AutoTable); });
    for (const auto& [e, command] : kTextCommands)
        t.set(e, textCommand(w, tableTextCommand(command)));
    t.set(entry::TableSwapColumns, [&w] { reorderColumns(w); });
    t.set(entry::TableLineLock, [&w] { toggleTableLineLock(w); });
    watchLineStyleBox(w);
});

}  // namespace

void tableClipboardStep(Workbench& w)
{
    EditArea& area = *w.editArea();
    ClipboardService* clipboard = w.services().clipboard.get();
    if (!clipboard || area.SelLength() == 0 || autoPasteOn(w))
        return;
    if (!clipboard->hasText())
        clipboard->setText(area.SelText());
}

}  // namespace moravel::app
