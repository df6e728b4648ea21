// The selection geometry that the column commands compute from the selected
// text of a box-drawn table.
//
// The selected text is split at every CR LF into lines S0 to Sn:
//   T = width of S0 (from the selection start to the end of the first line)
//   W = width of S1 (a whole line whenever three or more lines are selected)
//   A = width of Sn (from the start of the last line to the selection end)
//   P = W - T      (the column at which the selection starts)
// Columns count from 0 at the start of a line; widths are GBK widths.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace moravel {

struct SelectionGeometry {
    std::vector<std::u16string_view> lines;  // S0..Sn, views into the selected text
    long long T = 0;
    long long W = 0;
    long long A = 0;
    long long P = 0;

    std::size_t lastIndex() const { return lines.size() - 1; }
    std::u16string_view first() const { return lines.front(); }
    std::u16string_view last() const { return lines.back(); }
};

// The geometry of a selection that spans at least two lines, or nullopt when
// it cannot stand for a selection inside a table: a selection within one line
// (S1 and so W missing), or, with three lines or more, lines of unequal width
// (a middle line that is not W wide, or a first or last part wider than W).
// With exactly two lines S1 is the last line and nothing is compared; P may
// then be negative, and a command that cuts at P leaves the text unchanged.
// The views point into `selText`, which must outlive the result.
std::optional<SelectionGeometry> selectionGeometry(std::u16string_view selText);

// The same for a selection of the edit area given by its text and the 0-based
// SelStart and SelLength (positions index the text, a CR LF counting two).
// Out-of-range values are clamped to the text as the edit area would.
std::optional<SelectionGeometry> selectionGeometry(std::u16string_view text, long long selStart,
                                                   long long selLength);

// The selected text for SelStart and SelLength, clamped to the text.
std::u16string_view selectedText(std::u16string_view text, long long selStart, long long selLength);

}  // namespace moravel
