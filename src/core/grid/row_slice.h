// What the view paints of one display row, worked out without a widget: the
// row's characters (with the input method's unfinished text at the caret),
// the cells of the selection behind it, the cells of the unfinished text to
// underline, and the stretch of a long unwrapped row that falls inside the
// window. Cells are GBK columns from the row's start.
//
//   std::u16string scratch;
//   const RowSlice s = sliceRow(store, index, row, caret, preedit, scratch);
//   paint s.shown; fill s.selection; draw s.plain in the highlight colour
//   inside s.selectedText; underline s.preedit
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "grid/caret.h"
#include "grid/line_index.h"
#include "grid/text_store.h"

namespace moravel {

struct CellRange {
    int from = 0;  // first cell
    int to = 0;    // one past the last; from == to: nothing
    bool empty() const { return to <= from; }
    bool operator==(const CellRange&) const = default;
};

struct RowSlice {
    std::int64_t start = 0;   // the row's first position in the text
    std::u16string_view plain;  // the row's characters (a view into the text or the scratch)
    std::u16string_view shown;  // as drawn: `plain` with the unfinished text at the caret
    CellRange selection;        // highlighted behind the row; a selected line break is one more cell
    CellRange selectedText;     // the selected characters of `plain`, drawn in the highlight colour
    CellRange preedit;          // the unfinished text in `shown`; empty when none on this row
};

// The slice of display `row`. `scratch` holds the row's characters where
// the text's gap splits them, and `composed` the row with the unfinished
// text; both must outlive the slice.
RowSlice sliceRow(const TextStore& text, const LineIndex& index, std::int64_t row, const Caret& caret,
                  std::u16string_view preedit, std::u16string& scratch, std::u16string& composed);

// The characters of `shown` whose cells fall inside [firstCell, lastCell):
// those wholly before firstCell are left out, the rest drawn until a cell
// at or past lastCell is reached.
struct VisibleRun {
    std::size_t from = 0;   // first character drawn
    std::size_t count = 0;  // characters drawn
    int fromCell = 0;       // the cell the first one starts at
    bool operator==(const VisibleRun&) const = default;
};
VisibleRun visibleRun(std::u16string_view shown, int firstCell, int lastCell);

}  // namespace moravel
