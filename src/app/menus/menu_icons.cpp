/*
 * Looks up an entry's standard icon name, first among the toolbar's buttons, then in a short list
 * of menu-only entries.
 */
#include "menus/menu_icons.h"

#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"
#include "menus/toolbar_table.h"

namespace moravel::app {

namespace {

struct EntryIcon {
    EntryId entry;
    std::string_view name;
};

// Entries without a toolbar button that still do a standard action.
constexpr EntryIcon kMenuOnly[] = {
    {entry::SaveAs, "document-save-as"},
    {entry::Exit, "application-exit"},
    {entry::SelectAll, "edit-select-all"},
    {entry::About, "help-about"},
};

}  // namespace

std::string_view standardIconName(EntryId entry)
{
    // A toolbar button's icon wins; separators and buttons without a theme icon are skipped.
    for (const ToolButtonDef& b : toolbarButtons())
        if (b.kind == ToolKind::Button && b.entry == entry && !b.themeIcon.empty())
            return b.themeIcon;
    for (const EntryIcon& e : kMenuOnly)
        if (e.entry == entry)
            return e.name;
    // Empty means the entry shows no icon.
    return {};
}

}  // namespace moravel::app
