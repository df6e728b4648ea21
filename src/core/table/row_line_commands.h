// The row and line commands of the Table menu: add a row (biao5), erase a
// stretch of a horizontal line (biao6) and of a vertical line (biao7).
// Removing rows needs no text function: the selection is deleted and the
// caret goes to the start of its line (see planTableEdit, table_menu.h).
//
// Each takes the selected text and returns the text that replaces it.
// Selections of the wrong shape come back unchanged, as listed per command.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// Add a row next to the selected separator line (with or without its CR LF).
// The new row is one content line high and goes above the line, except when
// the line holds ┴ but no ┬ (a vertical line ends at it from above): then it
// goes below. Unchanged unless the selection is one whole separator line: it
// begins with ┠ or ┃, ends with ┨ or ┃, holds at least one ─ and nothing but
// line characters and spaces.
std::u16string biao5(std::u16string_view selText);

// Erase the stretch of a separator line between two junctions, both
// selected: the line between them vanishes, the end junctions lose their arm
// towards it, inner crossings become plain vertical lines and border tees
// become ┃. Unchanged unless the selection is within one line, at least two
// characters long, begins and ends with a line character that has a vertical
// stroke, and holds nothing but line characters and spaces.
std::u16string biao6(std::u16string_view selText);

// Erase a stretch of a vertical line. A single selected character is mapped
// alone (┯ ┷ to ━, ┴ ┬ ┼ to ─, │ to two spaces, anything else removed).
// Otherwise the selection runs from the upper junction (its first character)
// straight down to just after the lower junction (its last character); the
// junction column is A - 2. Erased lines leave 　 (U+3000) in content lines so
// that every line keeps its width. Unchanged for a selection within one line
// of more than one character and for lines of unequal width.
std::u16string biao7(std::u16string_view selText);

}  // namespace moravel
