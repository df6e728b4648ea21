// Cell alignment: the text of table cells re-padded to sit centred, at the
// left or at the right of its cell, every cell keeping its width.
//
//   biao9(u"┃ 甲   │乙  ┃", kAlignCentre)   // u"┃ 甲  │ 乙 ┃"
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "edit/table_shapes.h"
#include "edit/text_command.h"

namespace moravel {

inline constexpr int kAlignCentre = 0;
inline constexpr int kAlignLeft = 1;
inline constexpr int kAlignRight = 2;

// One cell's text aligned within its own width. The half-width and
// ideographic spaces around the text become half-width fill; an odd spare
// column of a centred text goes to the right. Another mode returns s.
std::u16string dqcell(std::u16string_view s, int mode);

// Aligns the cells of a selected piece of a table:
// - one line without "│": the inside of one cell (dqcell);
// - one line with "│": a row; its first and last characters are its borders
//   (the last written as "┃") and each cell between is aligned;
// - several lines: a column block from its top-left junction to just after
//   its bottom-right junction; the first and last lines and the separator
//   lines ("┠...") stay, every content line is aligned cell by cell between
//   the block's vertical lines. A block whose last line ends too far left to
//   hold a cell is returned unchanged.
std::u16string biao9(std::u16string_view selText, int mode);



// True when a selection must be refused by the alignment command: it reaches
// into a top or bottom border line.
bool touchesBorderLine(std::u16string_view selText);

// The alignment command in `mode`: the selection, or with nothing selected
// the inside of the cell around the caret, aligned by biao9 and left
// selected. It gives nothing (the text stays) for a selection reaching into
// a border line and for a caret on a line without "│" or "┃"; the caller
// then puts the caret back at the selection start.
TextCommand cellAlignCommand(int mode);

}  // namespace moravel
