#include "grid/cell_wrap.h"

#include <algorithm>
#include <array>

#include "text/gbk.h"

namespace moravel {

namespace {

// Calls onBreak(i) for every offset i where a row begins after the first,
// until it returns false.
template <class F> void forEachBreak(std::u16string_view line, int columns, F&& onBreak)
{
    const std::uint8_t* w = cellWidths();
    int used = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int cw = w[line[i]];
        if (used + cw > columns) {
            if (!onBreak(i))
                return;
            used = 0;
        }
        used += cw;
    }
}

}  // namespace

const std::uint8_t* cellWidths()
{
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (unsigned u = 0; u < 65536; ++u)
            t[u] = std::uint8_t(gbWidth(char16_t(u)));
        return t;
    }();
    return table.data();
}

int effectiveWrap(int columns) { return columns <= 0 ? 0 : std::max(columns, 2); }

std::int32_t wrappedRows(std::u16string_view line, std::int64_t width, int columns)
{
    columns = effectiveWrap(columns);
    if (columns == 0 || width <= columns)
        return 1;
    std::int32_t rows = 1;
    forEachBreak(line, columns, [&](std::size_t) {
        ++rows;
        return true;
    });
    return rows;
}

std::int32_t wrappedRows(std::u16string_view line, int columns)
{
    return wrappedRows(line, gbLen(line), columns);
}

std::int32_t rowOfOffset(std::u16string_view line, int columns, std::size_t offset)
{
    columns = effectiveWrap(columns);
    if (columns == 0)
        return 0;
    std::int32_t row = 0;
    forEachBreak(line, columns, [&](std::size_t i) {
        if (i > offset)
            return false;
        ++row;
        return true;
    });
    return row;
}

std::size_t rowStartOffset(std::u16string_view line, int columns, std::int32_t row)
{
    columns = effectiveWrap(columns);
    if (columns == 0 || row <= 0)
        return 0;
    std::size_t start = 0;
    std::int32_t r = 0;
    forEachBreak(line, columns, [&](std::size_t i) {
        start = i;
        return ++r < row;
    });
    return start;
}

}  // namespace moravel
