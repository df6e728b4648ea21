// The Edit menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// Edit
inline constexpr EntryId Undo{menuedit, 0};
// Indices count rows in display order, separators included, and match the row order of kEdit in
// menu_table.cpp.
inline constexpr EntryId Redo{menuedit, 1};
inline constexpr EntryId EditSeparator1{menuedit, 2};
inline constexpr EntryId Cut{menuedit, 3};
inline constexpr EntryId Copy{menuedit, 4};
inline constexpr EntryId Paste{menuedit, 5};
inline constexpr EntryId AutoPaste{menuedit, 6};
inline constexpr EntryId Delete{menuedit, 7};
// Indices 8 and 9 open submenus; the rows of those submenus belong to other arrays and number from
// 0 there.
inline constexpr EntryId SpecialDelete{menuedit, 8};  // opens its submenu
inline constexpr EntryId Insert{menuedit, 9};         // opens its submenu
inline constexpr EntryId EditSeparator2{menuedit, 10};
inline constexpr EntryId Find{menuedit, 11};
inline constexpr EntryId SelectAll{menuedit, 12};
inline constexpr EntryId EditSeparator3{menuedit, 13};
inline constexpr EntryId WordWrap{menuedit, 14};
// Flagged as added in the menu table, so its hint number is 119 rather than following WordWrap's
// 45.
inline constexpr EntryId EditFont{menuedit, 15};


// Edit > Special delete
inline constexpr EntryId DeleteAllOfChar{menudel, 0};
// The Special delete rows share the menudel array, 0 to 5, in submenu order.
inline constexpr EntryId DeleteBeforeCaret{menudel, 1};
inline constexpr EntryId DeleteAfterCaret{menudel, 2};
inline constexpr EntryId DeleteSelectedLineBreaks{menudel, 3};
inline constexpr EntryId DeleteLineHeads{menudel, 4};
inline constexpr EntryId DeleteLineTails{menudel, 5};


// Edit > Insert
inline constexpr EntryId InsertSymbol{menuinsert, 0};
inline constexpr EntryId InsertLineAffixes{menuinsert, 1};
inline constexpr EntryId InsertSeparator{menuinsert, 2};
// After Insert's separator the rows switch to the menudate array, so the dates restart at 0
// instead of continuing at 3.
inline constexpr EntryId ChineseDate{menudate, 0};
inline constexpr EntryId EnglishDate{menudate, 1};

}  // namespace entry

}  // namespace moravel::app
