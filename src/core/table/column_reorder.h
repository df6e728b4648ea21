// Column reorder: every line of a selected table rebuilt with its cells in
// a new order.
//
//   auto cols = reorderColumnCount(sel);              // 3 for a 3-column table
//   auto r = reorderColumns(sel, {2, 0, 1});          // third column first
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

inline constexpr std::u16string_view kReorderWrongSelection =
    u"本功能仅对选定的表格位于副编辑区最左侧时才有效，使用前请先完整选定表格!    ";
inline constexpr std::u16string_view kReorderMergedCells =
    u"表格中有合并的单元格（各行的列数不同），不能互换表列。";

// The number of columns of the table the selection starts with (cells of the
// top border line between its corners); nullopt when the selection does not
// begin with "┏".
std::optional<int> reorderColumnCount(std::u16string_view selText);

struct ReorderResult {
    std::u16string text;        // the rebuilt lines, when ok
    std::u16string_view error;  // the message, when the table is refused
    bool ok() const { return error.empty(); }
};

// Rebuilds every line of the selection (the standard style, each line from
// its left border to its right border) with cell order[k] at position k.
// The line break after the table ends the last line; a last line without it
// is rebuilt as well and gets none. A line whose first character is not a
// border character is split like the line before it. Refused (text
// unchanged): a selection not beginning with "┏", an order that is not a
// permutation of the columns, and lines with other numbers of cells than the
// order has (merged cells), which would lose cells.
ReorderResult reorderColumns(std::u16string_view selText, const std::vector<int>& order);

}  // namespace moravel
