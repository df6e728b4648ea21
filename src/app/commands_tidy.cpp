// The tidy menu: the one-key reflow, the combined-condition panel and the
// twelve tidy operations, each applied to the whole text. Every entry first
// puts the whole text on the clipboard as a backup, unless auto paste is on.
#include <QAction>
#include <QCoreApplication>

#include <span>

#include "clipboard_modes.h"
#include "command_guard.h"
#include "edit_area.h"
#include "edit_area_text.h"
#include "main_window.h"
#include "qt_text.h"
#include "reflow/linedlcp.h"
#include "reflow/text_functions.h"
#include "reflow/tidy.h"
#include "tidy_panel.h"

namespace moravel::app {

namespace {

// Tidy menu entries and the functions they run on the whole text.
struct TidyEntry {
    EntryId entry;
    TextFunction function;
};
constexpr TidyEntry kTidyEntries[] = {
    {entry::OneKeyReflow, linedlcp},
    {entry::TidyDigitLineStarts, digcp},
    {entry::TidyJoinLines, spcp},
    {entry::TidyLeadingSpaces, DellSpace},
    {entry::TidyTrailingSpaces, DelrSpace},
    {entry::TidyInnerSpaces, DnSpace},
    {entry::TidyRepeatedLines, Delagain},
    {entry::TidyBlankLines, DelSpace},
    {entry::TidyAddBlankLines, addline},
    {entry::TidyIndent, addSpace},
    {entry::TidyPunctuation, jh2slh},
    {entry::TidyFullWidthPunctuation, bjbd2qjbd},
    {entry::TidyClearJunk, clearma},
};
// The operations the combined-condition panel lists: from the first
// operation after the one-key reflow to the end.
constexpr std::span<const TidyEntry> kOperations = std::span(kTidyEntries).subspan(1);

// An operation's name in the panel: the entry's caption without its last
// four characters (the accelerator such as "(&D)").
QString operationName(const MainWindow& w, EntryId e) { return w.entryCaption(e).chopped(4); }

TidyPanel* panel(MainWindow& w) { return w.findChild<TidyPanel*>(QStringLiteral("Frame2")); }

// "应用(&O)": one ticked operation, found by its list text.
void applyOperation(MainWindow& w, const QString& name)
{
    for (const TidyEntry& op : kOperations) {
        if (operationName(w, op.entry) != name)
            continue;
        w.commands().run(op.entry);
        QCoreApplication::processEvents();
        EditArea& area = *w.editArea();
        area.setText(area.Text());
        return;
    }
}

void openPanel(MainWindow& w)
{
    TidyPanel* p = panel(w);
    if (!p)
        p = new TidyPanel(&w, [&w](const QString& name) { runGuarded(w, [&] { applyOperation(w, name); }); });
    QStringList names;
    for (const TidyEntry& op : kOperations)
        names << operationName(w, op.entry);
    p->open(names);
}

const CommandInstaller install([](MainWindow& w) {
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
    t.set(entry::CombinedReflow, [&w] { openPanel(w); });
});

}  // namespace

}  // namespace moravel::app
