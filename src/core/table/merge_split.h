// Merging a rectangle of cells into one (biao8) and splitting cells with a
// new vertical line (biao10). Each takes the selected text and returns the
// text that replaces it.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// Merge cells. The selection runs from the rectangle's top-left junction (on
// the line above its first row, column P) to just after its bottom-right
// junction (on the line below its last row, column A). Every line inside the
// rectangle vanishes, the junctions on its edges lose their arm into it, and
// border tees become plain border lines where it touches the left or right
// border. Unchanged for a selection within one line, lines of unequal width,
// a rectangle narrower than its two vertical lines (A - P < 4), and any cut
// inside a two-column character.
std::u16string biao8(std::u16string_view selText);

// Split cells. The selection runs from column P of the line above the cell
// straight down to just after the same point of the line below the last cell
// to split. A new vertical line replaces the two columns at P in every line
// between; content lines with anything but two spaces there get ┼. Unchanged
// when the last line is less than two columns wider than P, when the two
// columns at P on the last line are not ─, ┬ or ━ (no junction to draw), for
// a selection within one line and for lines of unequal width.
std::u16string biao10(std::u16string_view selText);

}  // namespace moravel
