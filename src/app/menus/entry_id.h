// How a menu entry is addressed: its control array and entry number (the
// click handlers of the menus receive that number). The entries themselves
// are named in entries/<menu>.h, one header a menu of the bar, the one place
// their numbers are written; everything else, the menu table included, uses
// the names. A module includes the headers of the menus whose entries it
// names, so adding an entry to one menu rebuilds only the modules of that
// menu.
#pragma once

#include <compare>

namespace moravel::app {

// The control arrays the click handlers receive an index of. The insert
// submenu holds two of them: `menuinsert` 0 to 2, then `menudate` 0 and 1.
enum class MenuArray {
    menufile,
    menuedit,
    menudel,
    menuinsert,
    menudate,
    menuzhengli,
    menuchange,
    menuqbj,
    menuexcel,
    menudqfs,
    menuhelp,
};
inline constexpr int kMenuArrayCount = 11;

struct EntryId {
    MenuArray array;
    int index;
    constexpr auto operator<=>(const EntryId&) const = default;
};

namespace entry {

// No entry (toolbar separators).
inline constexpr EntryId None{MenuArray::menufile, -1};

}  // namespace entry

}  // namespace moravel::app
