// What the view paints of one display row, worked out without a widget: the
// row's characters (with the input method's unfinished text, the preedit,
// at the caret), the cells of the selection behind it, the cells of the
// preedit and of its segments in the input method's formats, and the
// stretch of a long unwrapped row that falls inside the window. Cells are
// GBK columns from the row's start.
//
//   const Composition comp(store, index, caret.position(), preedit, cursor, segments);
//   std::u16string scratch;
//   const RowSlice s = sliceRow(store, index, row, caret, comp, scratch);
//   paint s.shown; fill s.selection; draw s.plain in the highlight colour
//   inside s.selectedText; draw s.segments in their formats
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A stretch of the preedit in one of the input method's formats (the
// caller's number for it): `from` and `length` in the preedit's units.
struct PreeditSegment {
    std::int32_t from = 0;
    std::int32_t length = 0;
    int format = 0;
};
// Where such a segment lies in a row.
struct SegmentCells {
    CellRange cells;
    int format = 0;
    bool operator==(const SegmentCells&) const = default;
};

struct RowSlice {
    std::int64_t start = 0;   // the row's first position in the text
    std::u16string_view plain;  // the row's characters (a view into the text or the scratch)
    std::u16string_view shown;  // as drawn: `plain` with the unfinished text at the caret
    CellRange selection;        // highlighted behind the row; a selected line break is one more cell
    CellRange selectedText;     // the selected characters of `plain`, drawn in the highlight colour
    CellRange preedit;          // the unfinished text in `shown`; empty when none on this row
    std::vector<SegmentCells> segments;  // its segments on this row
};

// The caret's line while the input method composes: the preedit stands at
// the caret, pushing the rest of the line on, or, where the caller lets it
// (`cover`, units after the caret), over the characters after the caret,
// padded with spaces to their width, so a locked table's lines stay put.
// The line's rows are formed again (cell_wrap.h) from the row before the
// caret's on, until they meet the index's rows again: a preedit reaching the
// row's edge goes on in the next row and pushes the rows below down, as
// in any text box. `cursor` is the input method's caret inside the preedit.
class Composition {
public:
    Composition() = default;  // nothing composed
    Composition(const TextStore& text, const LineIndex& index, std::int64_t caret, std::u16string_view preedit,
                std::int32_t cursor, std::vector<PreeditSegment> segments = {}, std::size_t cover = 0);

    bool active() const { return !starts_.empty(); }
    // The first display row formed again, and how many rows those take now
    // and took before.
    std::int64_t firstRow() const { return first_; }
    std::int32_t rows() const { return std::int32_t(starts_.empty() ? 0 : starts_.size() - 1); }
    std::int32_t rowsBefore() const { return before_; }
    std::int64_t extraRows() const { return rows() - before_; }
    // The display row and cell of the input method's caret.
    std::int64_t caretRow() const { return caretRow_; }
    int caretCell() const { return caretCell_; }

private:
    friend RowSlice sliceRow(const TextStore&, const LineIndex&, std::int64_t, const Caret&, const Composition&,
                             std::u16string&);
    RowSlice row(std::int32_t k) const;

    std::u16string shown_;             // from the first row formed again to where the rows meet
    std::int64_t start_ = 0;           // its position in the text
    std::size_t at_ = 0;               // the preedit's place in it
    std::size_t length_ = 0;           // the preedit's length
    std::vector<std::size_t> starts_;  // row starts in shown_, and its end
    std::vector<PreeditSegment> segments_;
    std::int64_t first_ = 0;
    std::int32_t before_ = 0;
    std::int64_t caretRow_ = 0;
    int caretCell_ = 0;
};

// The slice of display `row` as shown with `comp` (nothing composed: the
// index's rows). While composing the selection is not shown. `scratch`
// holds the row's characters where the text's gap splits them; it and
// `comp` must outlive the slice.
RowSlice sliceRow(const TextStore& text, const LineIndex& index, std::int64_t row, const Caret& caret,
                  const Composition& comp, std::u16string& scratch);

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
