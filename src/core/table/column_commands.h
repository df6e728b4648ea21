// The column commands of the Table menu: insert a column (biao1), delete
// columns (biao2), widen a column (biao3) and narrow a column (biao4).
//
// Each takes the selected text of the edit area and returns the text that
// replaces it; the editor then selects the result again (from the old
// selection start, for the length of the result). They read nothing else.
// The selection shows where to act: it starts at a point of the first line
// of the area to change (usually the top border) and ends at a point of its
// last line (usually the bottom border). What stands before the selection
// start on the first line and after its end on the last line stays.
//
// A selection of the wrong shape gives either a wrong-looking result, which
// the user takes back with Undo, or the input unchanged. It is unchanged for:
// a selection within one line, lines of unequal width (see
// selectionGeometry), a count that comes out negative, and any cut that
// would fall inside a two-column character.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// Insert a column. The selection runs from column P of the top border line
// to a point at least two columns further right on the bottom border line.
// Every line grows by eight columns at P: the column holding P is split
// there, its left part gaining two columns, then the new vertical line, then
// four new columns. Content lines with anything but two spaces at P get
// "─┼──" like separator lines.
std::u16string biao1(std::u16string_view selText);

// Delete columns. The selection runs from the top-left junction of the first
// column to delete (┏ or ┯) to just after the bottom-right junction of the
// last one (┷ or ┛). ┏...┛ (the whole table), any other first or last
// character, or an end left of the start leave the text unchanged.
std::u16string biao2(std::u16string_view selText);

// Widen a column by the horizontal distance between the selection's start
// (column P) and end (column A), or by two columns when they are the same.
// A selection starting on ┯ widens the column left of that line.
std::u16string biao3(std::u16string_view selText);

// Narrow a column. With D = P - A: D < 0 removes columns P to A from every
// line; D = 0 removes two columns at P; D > 0 removes D columns. The Table
// menu first extends a selection that ends on ┷ or ┗ by one character
// (extendNarrowSelection, table_menu.h).
std::u16string biao4(std::u16string_view selText);

}  // namespace moravel
