#include "grid/row_slice.h"

#include <algorithm>

#include "grid/cell_wrap.h"
#include "text/gbk.h"

namespace moravel {

RowSlice sliceRow(const TextStore& text, const LineIndex& index, std::int64_t row, const Caret& caret,
                  std::u16string_view preedit, std::u16string& scratch, std::u16string& composed)
{
    const LineIndex::Row r = index.row(text, row);
    RowSlice s;
    s.start = r.start;
    s.plain = text.view(r.start, r.end - r.start, scratch);
    s.shown = s.plain;
    const std::int64_t caretAt = caret.position();
    if (!preedit.empty() && index.rowOf(text, caretAt) == row) {
        const auto at = std::size_t(std::clamp<std::int64_t>(caretAt - r.start, 0, std::int64_t(s.plain.size())));
        composed.assign(s.plain.substr(0, at));
        composed.append(preedit);
        composed.append(s.plain.substr(at));
        s.shown = composed;
        const int from = gbLen(s.plain.substr(0, at));
        s.preedit = {from, from + gbLen(preedit)};
    }
    // The selection behind the row; a selected line break shows as one cell.
    const std::int64_t selA = caret.selStart();
    const std::int64_t selB = selA + caret.selLength();
    const std::int64_t a = std::max(selA, r.start);
    const std::int64_t b = std::min(selB, r.end);
    const bool breakSelected = selA <= r.end && selB > r.end && isBreakAt(text, r.end);
    auto cellsTo = [&](std::int64_t pos) {
        return gbLen(s.plain.substr(0, std::size_t(std::clamp<std::int64_t>(pos - r.start, 0, r.end - r.start))));
    };
    if (a < b || breakSelected) {
        s.selection = {cellsTo(a), cellsTo(b) + (breakSelected ? 1 : 0)};
        if (a < b)
            s.selectedText = {cellsTo(a), cellsTo(b)};
    }
    return s;
}

VisibleRun visibleRun(std::u16string_view shown, int firstCell, int lastCell)
{
    const std::uint8_t* widths = cellWidths();
    VisibleRun v;
    while (v.from < shown.size() && v.fromCell + widths[shown[v.from]] <= firstCell)
        v.fromCell += widths[shown[v.from++]];
    int cells = v.fromCell;
    while (v.from + v.count < shown.size() && cells < lastCell)
        cells += widths[shown[v.from + v.count++]];
    return v;
}

}  // namespace moravel
