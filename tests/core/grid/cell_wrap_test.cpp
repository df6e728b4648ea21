#include <gtest/gtest.h>

#include <vector>

#include "grid/cell_wrap.h"

using namespace moravel;

namespace {

struct Case {
    const char* what;
    std::u16string_view line;
    int columns;
    std::vector<std::size_t> rowStarts;  // offsets where each row begins
};

const Case kCases[] = {
    {"empty line is one row", u"", 4, {0}},
    {"no wrapping", u"abcdefgh中文", 0, {0}},
    {"exactly full row stays one row", u"abcd", 4, {0}},
    {"ASCII breaks every four", u"abcdefghij", 4, {0, 4, 8}},
    {"two-cell characters fill even rows", u"中文字符串", 4, {0, 2, 4}},
    {"a wide character that would cross the edge moves down", u"a中文", 4, {0, 2}},
    {"odd width: a row of wide characters leaves its last cell empty", u"中文字符", 5, {0, 2}},
    {"mixed line", u"ab中c文字d", 4, {0, 3, 5}},
    {"a width below two is taken as two", u"中a", 1, {0, 1}},
    {"table line", u"┃ab│中┃", 6, {0, 4}},
};

TEST(CellWrap, RowsOfLines)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto rows = std::int32_t(c.rowStarts.size());
        EXPECT_EQ(wrappedRows(c.line, c.columns), rows);
        for (std::int32_t r = 0; r < rows; ++r)
            EXPECT_EQ(rowStartOffset(c.line, c.columns, r), c.rowStarts[std::size_t(r)]) << "row " << r;
        // Every offset belongs to the last row starting at or before it.
        for (std::size_t off = 0; off <= c.line.size(); ++off) {
            std::int32_t expect = 0;
            for (std::int32_t r = 0; r < rows; ++r)
                if (c.rowStarts[std::size_t(r)] <= off)
                    expect = r;
            EXPECT_EQ(rowOfOffset(c.line, c.columns, off), expect) << "offset " << off;
        }
        // A row past the last is the last.
        EXPECT_EQ(rowStartOffset(c.line, c.columns, rows + 3), c.rowStarts.back());
    }
}

}  // namespace
