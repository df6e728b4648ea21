// The auto table: an empty table of the standard style from four numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/size_limit.h"

namespace moravel {

// The 13 characters the auto table is drawn with, in the order: top-left,
// top-right, bottom-left, bottom-right, outer vertical, inner vertical, outer
// horizontal, inner horizontal, cross, top tee, bottom tee, left tee, right
// tee. The line style `tableChars` is not used.
inline constexpr std::u16string_view kAutoTableChars = u"┏┓┗┛┃│━─┼┯┷┠┨";

// The table of `rows` rows and `cols` columns, each row `rowSpacing` content
// lines high and each column 2 * `colSpacing` columns wide: the top border,
// the rows with a separator line between two rows, and the bottom border,
// every line followed by CR LF. It is 2 + cols * (2 * colSpacing + 2) columns
// wide and has rows * (rowSpacing + 1) + 1 lines. nullopt when a number is
// below 1 or the table would exceed kMaxTextUnits (nothing is inserted
// then).
//
// The editor inserts it by replacing the selected text with that same text,
// CR LF, and the table (see autoTableInsertion).
std::optional<std::u16string> excel(long long rows, long long cols, long long rowSpacing,
                                    long long colSpacing);

// What replaces the selection when the auto table is inserted: selText, CR LF
// and the table; nullopt when excel refuses.
std::optional<std::u16string> autoTableInsertion(std::u16string_view selText, long long rows,
                                                 long long cols, long long rowSpacing,
                                                 long long colSpacing);

}  // namespace moravel
