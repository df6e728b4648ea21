// Commands of the window itself: save to the current file, exit, select all
// and word wrap.
#include <QAction>

#include "editor/edit_area.h"
#include "editor/edit_area_file.h"
#include "commands/recovery_keeper.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"

namespace moravel::app {

namespace {

void save(Workbench& w)
{
    if (w.state.currentFile.isEmpty()) {
        w.clickEntry(entry::SaveAs);  // Save As
        return;
    }
    const SavedFile r = SaveFile(*w.editArea(), w.state.currentFile);
    if (!r.ok) {
        // The old file is untouched and the text stays unsaved.
        w.services().messageBox->show(toU16(saveFailureMessage(w.state.currentFile, r)), MessageIcon::Information,
                                      MessageButtons::Ok, u"提示");
        return;
    }
    w.state.dirty = false;
    noteTextClean(w);
}

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.set(entry::Save, [&w] { save(w); });
    t.set(entry::Exit, [&w] { w.close(); });
    t.set(entry::SelectAll, [&w] {
        w.editArea()->setSelStart(0);
        w.editArea()->setSelLength(w.editArea()->TextLength());
    });
    // The tick has already flipped when the command runs.
    t.set(entry::WordWrap, [&w] {
        const QAction* wrap = w.entryAction(entry::WordWrap);
        w.editArea()->setRightMargin(wrap && wrap->isChecked() ? 0 : 65535);
    });
});

}  // namespace

}  // namespace moravel::app
