// The menu bar as data. Every entry (titles, separators and hidden entries
// included) is named in entries.h; its row carries its caption, shortcut,
// hint text and start state, and its hint number follows from where the row
// stands (hintNumber).
#pragma once

#include <span>
#include <string_view>

#include "menus/entry_id.h"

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
    kAdded = 1u << 5,      // added after the original menus: numbered from kFirstAddedHint
};

struct MenuEntry {
    EntryId id;
    std::u16string_view caption;  // empty for separators
    std::string_view shortcut;    // key sequence in portable text, "" for none
    std::u16string_view hint;     // the status-bar hint; empty for none
    unsigned flags = 0;
    Popup opens = Popup::None;    // the submenu this entry opens
};

struct PopupDef {
    Popup id;
    std::u16string_view caption;  // the menu title (for submenus: the opening entry's caption)
    std::string_view objectName;  // e.g. "mnuzhengli" for the bar titles
    std::u16string_view hint;     // the title's hint; empty for none (submenus: their entry's)
    std::span<const MenuEntry> entries;
};

// Hint numbers run through the menu definition without a gap, from 1: each
// bar title, then its entries, an entry that opens a submenu directly
// followed by that submenu's entries. Entries marked kAdded take numbers
// from kFirstAddedHint on, in the same order, so that no original entry's
// number changes.
inline constexpr int kFirstAddedHint = 119;

// The bar's menus, left to right.
std::span<const PopupDef> menuBar();
const PopupDef& popupDef(Popup id);
// nullptr when there is no such entry.
const MenuEntry* findMenuEntry(EntryId id);
std::string_view menuArrayName(MenuArray array);

// An entry's hint number; 0 for none.
int hintNumber(EntryId id);
// A bar title's hint number; 0 for a submenu (its entry carries it).
int titleHintNumber(Popup id);
// The hint text of a number; empty when there is none.
std::u16string_view hintText(int number);

}  // namespace moravel::app
