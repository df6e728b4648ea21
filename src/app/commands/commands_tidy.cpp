// The tidy menu: the one-key reflow, the combined-condition panel and the
// twelve tidy operations, each applied to the whole text. Every entry first
// puts the whole text on the clipboard as a backup, unless auto paste is on.
#include <QAction>

#include "commands/clipboard_modes.h"
#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/tidy_entries.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "menus/entries/tidy.h"

namespace moravel::app {

namespace {

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.setWrapper(MenuArray::menuzhengli, [&w](EntryId, const Command& run) {
        if (!autoPasteOn(w) && w.services().clipboard)
            w.services().clipboard->setText(w.editArea()->Text());
        run();
    });
    for (const TidyEntry& e : kTidyEntries) {
        const TextCommand command{TextSource::WholeText, always(e.function), WriteBack::Replace};
        t.set(e.entry, [&w, command] {
            runTextCommand(w, command);
            w.editArea()->SetFocus();
        });
    }
    // entry::CombinedReflow belongs to the panel's module (tidy_panel.cpp).
});

}  // namespace

}  // namespace moravel::app
