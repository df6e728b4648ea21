// The menu bar as data. Every entry (titles, separators and hidden entries
// included) is named in entries.h and carries its hint number.
#pragma once

#include <span>
#include <string_view>

#include "entries.h"

namespace moravel::app {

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
    EntryId id;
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

// Entries added after the original menus take hint numbers from here on, in
// definition order, so that no original entry's number changes.
inline constexpr int kFirstAddedHint = 119;

// The bar's menus, left to right.
std::span<const PopupDef> menuBar();
const PopupDef& popupDef(Popup id);
// nullptr when there is no such entry.
const MenuEntry* findMenuEntry(EntryId id);
std::string_view menuArrayName(MenuArray array);

// The hint string of a number; empty when there is none.
std::u16string_view hintText(int number);

}  // namespace moravel::app
