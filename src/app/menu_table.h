// The menu bar as data. Every menu is a control array addressed by entry
// number; every entry (titles, separators and hidden entries included)
// carries its hint number, which is also its command identifier.
#pragma once

#include <span>
#include <string_view>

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

// The drop-down menus of the bar and the submenus.
enum class Popup {
    None,
    File,
    Edit,
    SpecialDelete,
    Insert,
    Tidy,
    Conversion,
    ConversionScope,
    Table,
    Alignment,
    Help,
};

enum EntryFlag : unsigned {
    kSeparator = 1u << 0,
    kHidden = 1u << 1,     // hidden at start
    kCheckable = 1u << 2,  // carries a tick mark
    kChecked = 1u << 3,    // ticked at start
    kDisabled = 1u << 4,   // disabled at start
};

struct MenuEntry {
    MenuArray array;
    int index;
    std::u16string_view caption;  // empty for separators
    std::string_view shortcut;    // key sequence in portable text, "" for none
    int hint;                     // hint number
    unsigned flags = 0;
    Popup opens = Popup::None;    // the submenu this entry opens
};

struct PopupDef {
    Popup id;
    std::u16string_view caption;  // the menu title (for submenus: the opening entry's caption)
    std::string_view objectName;  // e.g. "mnuzhengli" for the bar titles
    int hint;                     // the title's number; 0 for submenus (their entry carries it)
    std::span<const MenuEntry> entries;
};

// The bar's menus, left to right.
std::span<const PopupDef> menuBar();
const PopupDef& popupDef(Popup id);
// nullptr when the array has no such entry.
const MenuEntry* findMenuEntry(MenuArray array, int index);
std::string_view menuArrayName(MenuArray array);

// The hint string of a number; empty when there is none.
std::u16string_view hintText(int number);

}  // namespace moravel::app
