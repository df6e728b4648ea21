// Delimited text (spreadsheet copies and the like) to a box-drawn table.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// A spreadsheet copy: at least two CR LF line breaks and at least three tabs.
bool passesTableTest(std::u16string_view text);

// Draws the rows of `source` (lines split at CR LF, cells at `delimiter`) as
// a table with a heavy frame and light inner lines. Empty cells join the
// cell to their left within the first `hRows` rows when `hMerge` is on; a
// cell equal to the one above joins it within the first `vCols` columns when
// `vMerge` is on. The arguments come back normalised as the dialog expects:
// `hRows`/`vCols` as the 0-based index of the last row/column in range, and
// the merge flags switched off when their count was below 1.
//
// When `source` holds double quotes it is rewritten first (quoted cells lose
// their LF characters, the quotes go) and `emptyClipboard` is set: the
// caller then empties the clipboard. When no table can be built (empty
// source, a row that cannot be padded to the first row's cell count), the
// result is `source` as rewritten and `*ok` is false. A table larger than
// the size bound (size_limit.h) throws TextTooLarge: refused before drawing
// when even its smallest possible size is over the bound, otherwise as soon
// as the drawing crosses it.
std::u16string text2table(std::u16string& source, std::u16string& delimiter, bool& hMerge, bool& vMerge,
                          int& hRows, int& vCols, bool& emptyClipboard, bool* ok = nullptr);

// The conversion used for clipboard text: tab, both merges on, first row
// and first column.
std::u16string spreadsheetToTable(std::u16string& source, bool& emptyClipboard, bool* ok = nullptr);

}  // namespace moravel
