// Wrapping one line into display rows of a cell grid.
//
// Every character takes its GBK width in cells (1 or 2). A row holds at most
// `columns` cells; a character that would cross the row's edge starts the
// next row, so a two-cell character is never split. `columns` of 0 or less
// means no wrapping (every line is one row); a width of 1 is taken as 2 so
// that every character fits a row.
//
// Offsets are 0-based indexes into the line. An offset where one row ends and
// the next begins belongs to the next row; the end of the line belongs to the
// last row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace moravel {

// The GBK widths of all 65536 code units (gbWidth as one table, for loops
// that measure every character).
const std::uint8_t* cellWidths();

// The wrap width in effect: 0 for no wrapping, else at least 2.
int effectiveWrap(int columns);

// Number of rows of `line` (at least 1). `width` is its width in columns,
// when known, so that a line narrower than the row needs no walk.
std::int32_t wrappedRows(std::u16string_view line, int columns);
std::int32_t wrappedRows(std::u16string_view line, std::int64_t width, int columns);

// The row holding `offset` (cut to the line).
std::int32_t rowOfOffset(std::u16string_view line, int columns, std::size_t offset);

// Offset of the first character of `row` (cut to the last row).
std::size_t rowStartOffset(std::u16string_view line, int columns, std::int32_t row);

}  // namespace moravel
