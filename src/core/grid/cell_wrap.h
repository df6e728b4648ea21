// Wrapping one line into display rows of a cell grid.
//
// Every character takes its GBK width in cells (1 or 2). A row holds at most
// `columns` cells and ends where the line may be broken:
//
// - The break opportunities are those of the Unicode line-breaking
//   algorithm (UAX #14) as ICU's line break iterator gives them, with the
//   strict rules for Chinese ("zh@lb=strict"): no closing mark (，。、；：？！
//   ）》」』】〕”’, their half-width forms, ・ …) begins a row and no opening mark
//   （《「『【〔“‘ ends one; a Latin word, a number or a stretch of a URL
//   between the places the rules allow stays whole. A row ends at the last
//   opportunity whose characters fit; spaces before an opportunity that do
//   not fit begin the next row. ICU because it is the system's, well kept,
//   follows each Unicode version and is in the process already (Qt links
//   it); breaking a text costs about 11 ns per character where a row ends
//   (bench_grid, BM_WordWrapRows), and lines no wider than a row never
//   reach it.
// - A word longer than a row (no opportunity inside the row) is broken at
//   the cell edge as a character grid would, stepped back so that the next
//   row does not begin with a closing mark nor this one end with an opening
//   mark, and never inside a surrogate pair.
// - A line that holds a box-drawing character (U+2500 to U+257F, ‖) is a
//   drawn table: it is broken at the cell edge only (a character that would
//   cross the edge starts the next row), so tables look as on a grid.
//
// `columns` of 0 or less means no wrapping (every line is one row); a width
// of 1 is taken as 2 so that every character fits a row. Rows therefore
// may end short of the edge (ragged right) but never pass it.
//
// Offsets are 0-based indexes into the line. An offset where one row ends and
// the next begins belongs to the next row; the end of the line belongs to the
// last row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// The GBK widths of all 65536 code units (gbWidth as one table, for loops
// that measure every character).
const std::uint8_t* cellWidths();

// The wrap width in effect: 0 for no wrapping, else at least 2.
int effectiveWrap(int columns);

// The offsets where the rows of `line` after the first begin, in order
// (none for a line of one row). `out` is cleared first. True when the line
// is wider than a row and a table line (broken by cells).
bool rowBreaks(std::u16string_view line, int columns, std::vector<std::int32_t>& out);

// A line holding a box-drawing character.
bool isTableLine(std::u16string_view line);

// The rows of a stretch of a line that begins where a row begins, for a
// line changed in part: onBreak(offset in the stretch) for every row break
// until it returns false. `table` is whether the whole line is a table
// line. Breaks close to a stretch cut short may differ from the line's.
void stretchBreaks(std::u16string_view stretch, int columns, bool table,
                   const std::function<bool(std::size_t)>& onBreak);

// Number of rows of `line` (at least 1). `width` is its width in columns,
// when known, so that a line narrower than the row needs no walk.
std::int32_t wrappedRows(std::u16string_view line, int columns);
std::int32_t wrappedRows(std::u16string_view line, std::int64_t width, int columns);

// The row holding `offset` (cut to the line).
std::int32_t rowOfOffset(std::u16string_view line, int columns, std::size_t offset);

// Offset of the first character of `row` (cut to the last row).
std::size_t rowStartOffset(std::u16string_view line, int columns, std::int32_t row);

// Every line of `text` (lines end with CR LF) as its rows, the rows of a
// line joined by CR LF; the lines keep their breaks.
std::u16string wrapLines(std::u16string_view text, int columns);

}  // namespace moravel
