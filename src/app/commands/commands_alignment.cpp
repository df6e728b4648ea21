// The Table menu's alignment submenu: the cell text of the selection, or of
// the cell around the caret, centred, at the left or at the right of its
// cell. Opening the submenu runs the Table menu's clipboard step; the
// commands themselves leave the clipboard alone.
#include <QAction>
#include <QMenu>

#include <utility>

#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "table/cell_align.h"
#include "commands/table_dispatch.h"
#include "menus/entries/table.h"

namespace moravel::app {

namespace {

// A refused selection (one reaching into a border line) gives way to the
// caret at its start; the text stays.
void align(Workbench& w, int mode)
{
    EditArea& area = *w.editArea();
    const int selStart = area.SelStart();
    if (!runTextCommand(w, cellAlignCommand(mode)))
        area.setSelStart(selStart);
}

constexpr std::pair<EntryId, int> kModes[] = {
    {entry::AlignCentre, kAlignCentre},
    {entry::AlignLeft, kAlignLeft},
    {entry::AlignRight, kAlignRight},
};

const CommandInstaller install([](Workbench& w) {
    for (const auto& [e, mode] : kModes)
        w.commands().set(e, [&w, mode = mode] { align(w, mode); });
    if (QAction* submenu = w.entryAction(entry::TableAlignment); submenu && submenu->menu())
        QObject::connect(submenu->menu(), &QMenu::aboutToShow, &w, [&w] { tableClipboardStep(w); });
});

}  // namespace

}  // namespace moravel::app
