// The Tidy menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// Tidy
inline constexpr EntryId OneKeyReflow{menuzhengli, 0};
// The two reflows carry F11 and F12 in the menu table; the single-step tidies after the separator
// have no shortcut.
inline constexpr EntryId CombinedReflow{menuzhengli, 1};
// This is the menu's only separator, so indices 3 to 14 are the single-step tidies.
inline constexpr EntryId TidySeparator{menuzhengli, 2};
inline constexpr EntryId TidyDigitLineStarts{menuzhengli, 3};
inline constexpr EntryId TidyJoinLines{menuzhengli, 4};
inline constexpr EntryId TidyLeadingSpaces{menuzhengli, 5};
inline constexpr EntryId TidyTrailingSpaces{menuzhengli, 6};
inline constexpr EntryId TidyInnerSpaces{menuzhengli, 7};
inline constexpr EntryId TidyRepeatedLines{menuzhengli, 8};
inline constexpr EntryId TidyBlankLines{menuzhengli, 9};
inline constexpr EntryId TidyAddBlankLines{menuzhengli, 10};
inline constexpr EntryId TidyIndent{menuzhengli, 11};
inline constexpr EntryId TidyPunctuation{menuzhengli, 12};
inline constexpr EntryId TidyFullWidthPunctuation{menuzhengli, 13};
// Last of 15 rows; with the Tidy title at hint 46, these rows take hints 47 to 61.
inline constexpr EntryId TidyClearJunk{menuzhengli, 14};

}  // namespace entry

}  // namespace moravel::app
