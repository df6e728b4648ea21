// The Conversion menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// Conversion
inline constexpr EntryId Vertical{menuchange, 0};
inline constexpr EntryId Horizontal{menuchange, 1};
inline constexpr EntryId PaperMode{menuchange, 2};
inline constexpr EntryId LetterMode{menuchange, 3};
inline constexpr EntryId TextToTable{menuchange, 4};
inline constexpr EntryId ConversionSeparator1{menuchange, 5};
inline constexpr EntryId SwapLeftRight{menuchange, 6};
inline constexpr EntryId SwapUpDown{menuchange, 7};
inline constexpr EntryId SortLines{menuchange, 8};
inline constexpr EntryId ConversionSeparator2{menuchange, 9};
inline constexpr EntryId RowsToColumns{menuchange, 10};
inline constexpr EntryId ColumnsToRows{menuchange, 11};
inline constexpr EntryId ConversionSeparator3{menuchange, 12};
inline constexpr EntryId ToTraditional{menuchange, 13};
inline constexpr EntryId ToSimplified{menuchange, 14};
inline constexpr EntryId ConversionSeparator4{menuchange, 15};
inline constexpr EntryId ToFullWidth{menuchange, 16};
inline constexpr EntryId ToHalfWidth{menuchange, 17};
inline constexpr EntryId ConversionScope{menuchange, 18};  // opens its submenu
inline constexpr EntryId ConversionSeparator5{menuchange, 19};
inline constexpr EntryId PictureToText{menuchange, 20};
inline constexpr EntryId ConversionSeparator6{menuchange, 21};
// A tick mark: simplified/traditional conversion by phrases.
inline constexpr EntryId PhraseConversion{menuchange, 22};


// Conversion > Conversion scope: tick marks read by the width conversions.
inline constexpr EntryId ScopePunctuation{menuqbj, 0};
inline constexpr EntryId ScopeDigits{menuqbj, 1};
inline constexpr EntryId ScopeLowerCase{menuqbj, 2};
inline constexpr EntryId ScopeUpperCase{menuqbj, 3};
inline constexpr EntryId ScopeQuotes{menuqbj, 4};

}  // namespace entry

}  // namespace moravel::app
