/*
 * Builds what the view paints for one display row, either straight from the index's rows
 * (`plainRow`) or, while an input method composes, from a `Composition` that forms the caret's
 * line again with the preedit spliced in. `sliceRow` picks the source: rows before the composition
 * come from the index without selection, rows inside it from the composition, and rows after it
 * from the index shifted back by the rows the preedit added. `visibleRun` then cuts a row's shown
 * characters to the cells a window covers.
 */
#include "grid/row_slice.h"

#include <algorithm>

#include "grid/cell_wrap.h"
#include "text/gbk.h"

namespace moravel {

namespace {

// Display row `row` of the index as it stands, with the selection or
// (`selection` false) without it.
RowSlice plainRow(const TextStore& text, const LineIndex& index, std::int64_t row, const Caret& caret,
                  bool selection, std::u16string& scratch)
{
    const LineIndex::Row r = index.row(text, row);
    RowSlice s;
    s.start = r.start;
    // The view points into the text's buffer, or into `scratch` when the row crosses the gap, so
    // the slice lives only as long as both.
    s.plain = text.view(r.start, r.end - r.start, scratch);
    s.shown = s.plain;
    if (!selection)
        return s;
    // The selection behind the row; a selected line break shows as one cell.
    const std::int64_t selA = caret.selStart();
    const std::int64_t selB = selA + caret.selLength();
    const std::int64_t a = std::max(selA, r.start);
    const std::int64_t b = std::min(selB, r.end);
    // A selection running past the row's end over a real line break lights one more cell; e.g. row
    // [10, 20), break at 20, selection [20, 22): a = b = 20, so only the break cell {cells to 20,
    // plus 1} is filled.
    const bool breakSelected = selA <= r.end && selB > r.end && isBreakAt(text, r.end);
    auto cellsTo = [&](std::int64_t pos) {
        // Offsets are clamped into the row, so selection ends outside it map to its first or last
        // cell.
        return gbLen(s.plain.substr(0, std::size_t(std::clamp<std::int64_t>(pos - r.start, 0, r.end - r.start))));
    };
    if (a < b || breakSelected) {
        s.selection = {cellsTo(a), cellsTo(b) + (breakSelected ? 1 : 0)};
        if (a < b)
            s.selectedText = {cellsTo(a), cellsTo(b)};
    }
    return s;
}

bool isRowStart(const TextStore& text, const LineIndex& index, std::int64_t pos)
{
    return index.row(text, index.rowOf(text, pos)).start == pos;
}

}  // namespace

Composition::Composition(const TextStore& text, const LineIndex& index, std::int64_t caret,
                         std::u16string_view preedit, std::int32_t cursor, std::vector<PreeditSegment> segments,
                         std::size_t cover)
    : segments_(std::move(segments))
{
    if (preedit.empty())
        return;
    caret = std::clamp<std::int64_t>(caret, 0, text.size());
    const std::int64_t caretRow = index.rowOf(text, caret);
    const std::int64_t line = index.row(text, caretRow).line;
    const std::int64_t lineEnd = index.lineStart(line) + index.lineLength(line);
    // The covered units never reach past the caret's line end, so the line break is never covered.
    cover = std::size_t(std::min<std::int64_t>(std::int64_t(cover), lineEnd - caret));
    // A row's end may depend on what starts the next one, so the row before
    // the caret's is formed again too.
    first_ = std::max(index.firstRow(line), caretRow - 1);
    start_ = index.row(text, first_).start;
    shown_ = text.range(start_, caret - start_);
    at_ = shown_.size();
    length_ = preedit.size();
    shown_.append(preedit);
    // Covered text wider than the preedit is padded with spaces to its width; e.g. covering 4
    // cells with a 2-cell preedit appends 2 spaces, so what follows keeps its column.
    const int pad = gbLen(text.range(caret, std::int64_t(cover))) - gbLen(preedit);
    if (cover > 0 && pad > 0)
        shown_.append(std::size_t(pad), u' ');
    // Counts the preedit and its padding, the units of `shown_` that have no place in the text.
    const std::size_t inserted = shown_.size() - at_;
    shown_.append(text.range(caret + std::int64_t(cover), lineEnd - caret - std::int64_t(cover)));

    // Rows from the first one on, until one starts where a row of the index
    // starts after the preedit: from there on the rows are the index's.
    const int wrap = index.wrap();
    const std::u16string_view all = shown_;
    std::size_t s = 0;
    starts_.push_back(0);
    std::int64_t metAt = -1;
    for (;;) {
        const std::size_t next = rowStartOffset(all.substr(s), wrap, 1);
        // A zero offset means no further row start, and the stretch runs to the line's end.
        if (next == 0)
            break;
        s += next;
        if (s >= at_ + inserted) {
            // Offsets past the preedit map back to text positions; e.g. caret 50, cover 2, at_ 10,
            // inserted 5, s 20 gives 57.
            const std::int64_t pos = caret + std::int64_t(cover) + std::int64_t(s - at_ - inserted);
            if (isRowStart(text, index, pos)) {
                metAt = pos;
                break;
            }
        }
        starts_.push_back(s);
    }
    const std::size_t end = metAt >= 0 ? s : shown_.size();
    shown_.resize(end);
    starts_.push_back(end);
    // The rows this stretch held in the index: up to the row met, or through the line's last row
    // when none was met.
    before_ = std::int32_t((metAt >= 0 ? index.rowOf(text, metAt) : index.rowOf(text, lineEnd) + 1) - first_);

    const std::size_t c = at_ + std::size_t(std::clamp<std::int32_t>(cursor, 0, std::int32_t(length_)));
    // A caret at the meeting point stands at cell 0 of the first index row after the formed ones.
    if (c >= end && metAt >= 0) {  // at the start of the index's rows
        caretRow_ = first_ + rows();
        caretCell_ = 0;
        return;
    }
    // The last row start at or before the caret, leaving out the end kept as the final entry.
    const auto k = std::size_t(std::upper_bound(starts_.begin(), starts_.end() - 1, c) - starts_.begin()) - 1;
    caretRow_ = first_ + std::int64_t(k);
    caretCell_ = gbLen(all.substr(starts_[k], c - starts_[k]));
}

RowSlice Composition::row(std::int32_t k) const
{
    const std::size_t from = starts_[std::size_t(k)];
    const std::size_t to = starts_[std::size_t(k) + 1];
    const std::u16string_view all = shown_;
    RowSlice s;
    // Offsets inside the preedit all map to the caret's position, since the preedit is not in the
    // text.
    s.start = start_ + std::int64_t(from <= at_ ? from : from < at_ + length_ ? at_ : from - length_);
    s.plain = s.shown = all.substr(from, to - from);
    // The cells of [a, b) of shown_ on this row.
    auto cells = [&](std::size_t a, std::size_t b) -> CellRange {
        a = std::clamp(a, from, to);
        b = std::clamp(b, from, to);
        if (a >= b)
            return {};
        const int x = gbLen(all.substr(from, a - from));
        return {x, x + gbLen(all.substr(a, b - a))};
    };
    s.preedit = cells(at_, at_ + length_);
    for (const PreeditSegment& g : segments_) {
        const std::size_t a = at_ + std::size_t(std::clamp<std::int32_t>(g.from, 0, std::int32_t(length_)));
        const std::size_t b = at_ + std::size_t(std::clamp<std::int64_t>(std::int64_t(g.from) + g.length, 0,
                                                                         std::int64_t(length_)));
        const CellRange r = cells(a, b);
        // Segments lying on other rows are left out of this row's slice.
        if (!r.empty())
            s.segments.push_back({r, g.format});
    }
    return s;
}

RowSlice sliceRow(const TextStore& text, const LineIndex& index, std::int64_t row, const Caret& caret,
                  const Composition& comp, std::u16string& scratch)
{
    if (!comp.active())
        return plainRow(text, index, row, caret, true, scratch);
    // While composing the selection is hidden, as in any text box.
    if (row < comp.firstRow())
        return plainRow(text, index, row, caret, false, scratch);
    if (row < comp.firstRow() + comp.rows())
        return comp.row(std::int32_t(row - comp.firstRow()));
    // Rows after the composition are the index's rows moved down by its extra rows.
    return plainRow(text, index, row - comp.extraRows(), caret, false, scratch);
}

VisibleRun visibleRun(std::u16string_view shown, int firstCell, int lastCell)
{
    const std::uint8_t* widths = cellWidths();
    VisibleRun v;
    // A character straddling `firstCell` is kept, and `fromCell` then is where it starts, left of
    // `firstCell`.
    while (v.from < shown.size() && v.fromCell + widths[shown[v.from]] <= firstCell)
        v.fromCell += widths[shown[v.from++]];
    int cells = v.fromCell;
    // The character that reaches or passes `lastCell` is still drawn, so the last cell is filled.
    while (v.from + v.count < shown.size() && cells < lastCell)
        cells += widths[shown[v.from + v.count++]];
    return v;
}

}  // namespace moravel
