/*
 * Rebuilds a selected standard-style table in a new column order. reorderColumnCount counts the
 * cells of the top border. reorderColumns checks that the order is a permutation of that count,
 * splits each line into cells at the separator of its kind, and writes the cells back in the new
 * order. A line's kind comes from its first character, and a line starting with any other
 * character reuses the kind of the line before it.
 */
#include "table/column_reorder.h"

#include <algorithm>

#include "text/lines.h"

namespace moravel {
namespace {

// The characters a kind of line starts with, separates its cells with, and ends with.
struct LineKind {
    char16_t first;
    char16_t separator;
    char16_t last;
};

constexpr LineKind kKinds[] = {
    {u'┏', u'┯', u'┓'},  // top border
    {u'┃', u'│', u'┃'},  // content
    {u'┠', u'┼', u'┨'},  // separator
    {u'┗', u'┷', u'┛'},  // bottom border
};

const LineKind* kindOf(char16_t first)
{
    for (const LineKind& k : kKinds)
        if (k.first == first)
            return &k;
    return nullptr;
}

std::vector<std::u16string_view> cellsOf(std::u16string_view line, char16_t separator)
{
    std::vector<std::u16string_view> cells;
    // The first and last code units are the borders and are left out; a line shorter than two
    // units gives one empty cell.
    const std::u16string_view inside = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::u16string_view{};
    std::size_t start = 0;
    for (std::size_t p; (p = inside.find(separator, start)) != std::u16string_view::npos; start = p + 1)
        cells.push_back(inside.substr(start, p - start));
    cells.push_back(inside.substr(start));
    return cells;
}

}  // namespace

std::optional<int> reorderColumnCount(std::u16string_view selText)
{
    if (selText.empty() || selText.front() != u'┏')
        return std::nullopt;
    const std::size_t end = selText.find(kCrLf);
    // For a one-line selection find returns npos, and substr then takes the whole line.
    return int(cellsOf(selText.substr(0, end), u'┯').size());
}

ReorderResult reorderColumns(std::u16string_view selText, const std::vector<int>& order)
{
    const std::optional<int> columns = reorderColumnCount(selText);
    if (!columns)
        return {{}, kReorderWrongSelection};
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // The sorted order must read 0, 1, …, columns - 1. For example, {2, 0, 0} sorts to {0, 0, 2}
    // and fails at index 1.
    for (int i = 0; i < int(sorted.size()); ++i)
        if (sorted[std::size_t(i)] != i || int(sorted.size()) != *columns)
            return {{}, kReorderWrongSelection};

    std::vector<std::u16string_view> lines = splitLineViews(selText);
    // The selection normally ends with the line break after the table: its
    // empty last piece is no line.
    const bool endsWithBreak = lines.back().empty();
    if (endsWithBreak)
        lines.pop_back();

    std::u16string out;
    out.reserve(selText.size());
    // The first line starts with "┏", so this starting kind is replaced at once; it only keeps
    // kind from being null.
    const LineKind* kind = &kKinds[0];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string_view line = lines[i];
        if (const LineKind* k = line.empty() ? nullptr : kindOf(line.front()))
            kind = k;
        const std::vector<std::u16string_view> cells = cellsOf(line, kind->separator);
        // A line with another cell count is refused as a whole, and no partial output is returned.
        if (line.size() < 2 || cells.size() != order.size())
            return {{}, kReorderMergedCells};
        out += line.front();
        for (std::size_t k = 0; k < order.size(); ++k) {
            out += cells[std::size_t(order[k])];
            // The right border is written from the kind rather than copied from the line, so every
            // rebuilt line closes correctly.
            out += k + 1 < order.size() ? kind->separator : kind->last;
        }
        // CR LF goes between lines, and after the last line only when the selection ended with
        // one.
        if (i + 1 < lines.size() || endsWithBreak)
            out += kCrLf;
    }
    return {std::move(out), {}};
}

}  // namespace moravel
