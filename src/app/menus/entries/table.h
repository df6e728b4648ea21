// The Table menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// Table
inline constexpr EntryId AutoTable{menuexcel, 0};
// The separator holds index 1, so the column commands start at 2.
inline constexpr EntryId TableSeparator1{menuexcel, 1};
inline constexpr EntryId TableInsertColumn{menuexcel, 2};
inline constexpr EntryId TableDeleteColumn{menuexcel, 3};
inline constexpr EntryId TableWidenColumn{menuexcel, 4};
inline constexpr EntryId TableNarrowColumn{menuexcel, 5};
inline constexpr EntryId TableAddRow{menuexcel, 6};
inline constexpr EntryId TableRemoveRows{menuexcel, 7};
inline constexpr EntryId TableEraseHorizontal{menuexcel, 8};
inline constexpr EntryId TableEraseVertical{menuexcel, 9};
inline constexpr EntryId TableMerge{menuexcel, 10};
inline constexpr EntryId TableSplit{menuexcel, 11};
inline constexpr EntryId TableSwapColumns{menuexcel, 12};
// Opens the Alignment submenu, whose rows use menudqfs; in hint numbering they come right after
// this row, as 104 to 106.
inline constexpr EntryId TableAlignment{menuexcel, 13};  // opens its submenu
inline constexpr EntryId TableSeparator2{menuexcel, 14};
// Starts unticked: the menu table marks it checkable but not checked.
inline constexpr EntryId TableLineLock{menuexcel, 15};


// Table > Alignment
inline constexpr EntryId AlignCentre{menudqfs, 0};
// The alignment rows 0 to 2 take Shift+F1 to Shift+F3 in the menu table.
inline constexpr EntryId AlignLeft{menudqfs, 1};
inline constexpr EntryId AlignRight{menudqfs, 2};

}  // namespace entry

}  // namespace moravel::app
