#include "grid/row_slice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid/grid_fixture.h"
#include "text/utf8.h"

namespace moravel {
namespace {

using testing::Grid;

// Each case: a text, the selection (anchor, caret), the unfinished input
// method text, the row looked at, and what the row shows.
struct SliceCase {
    const char* name;
    std::u16string text;
    int wrap;
    std::int64_t anchor, caret;
    std::u16string preedit;
    std::int64_t row;
    std::u16string shown;
    CellRange selection, selectedText, preedit_;
};

TEST(RowSlice, RowsAsTheViewDrawsThem)
{
    const std::u16string t = u"ab中\r\ncd";  // rows: "ab中" (0-3, its break 3-5), "cd" (5-7)
    const std::vector<SliceCase> cases = {
        {"nothing selected", t, 0, 1, 1, u"", 0, u"ab中", {}, {}, {}},
        {"a selection inside the row, in cells", t, 0, 1, 3, u"", 0, u"ab中", {1, 4}, {1, 4}, {}},
        {"a selected break is one more cell", t, 0, 2, 6, u"", 0, u"ab中", {2, 5}, {2, 4}, {}},
        {"only the break selected", t, 0, 3, 5, u"", 0, u"ab中", {4, 5}, {}, {}},
        {"the next row's part of the selection", t, 0, 3, 6, u"", 1, u"cd", {0, 1}, {0, 1}, {}},
        {"selected backwards is the same", t, 0, 6, 3, u"", 1, u"cd", {0, 1}, {0, 1}, {}},
        {"unfinished text at the caret", t, 0, 2, 2, u"ni", 0, u"abni中", {}, {}, {2, 4}},
        {"unfinished Han text is two cells a character", t, 0, 6, 6, u"你好", 1, u"c你好d", {}, {}, {1, 5}},
        {"unfinished text only on the caret's row", t, 0, 6, 6, u"你好", 0, u"ab中", {}, {}, {}},
        {"wrapped rows are sliced by the index", u"abcdef", 4, 0, 6, u"", 1, u"ef", {0, 2}, {0, 2}, {}},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(c.text, c.wrap);
        Caret caret;
        caret.select(g.store, c.anchor, c.caret);
        std::u16string scratch, composed;
        const RowSlice s = sliceRow(g.store, g.index, c.row, caret, c.preedit, scratch, composed);
        EXPECT_EQ(toUtf8(std::u16string(s.shown)), toUtf8(c.shown));
        EXPECT_EQ(s.selection, c.selection);
        EXPECT_EQ(s.selectedText, c.selectedText);
        EXPECT_EQ(s.preedit, c.preedit_);
    }
}

TEST(RowSlice, VisibleRunOfALongRow)
{
    const std::u16string row = u"ab中文cd";  // cells: a0 b1 中2-3 文4-5 c6 d7
    const struct {
        int first, last;
        VisibleRun want;
    } cases[] = {
        {0, 100, {0, 6, 0}},
        {2, 4, {2, 1, 2}},  // 中 only: 文 starts at the last cell
        {3, 5, {2, 2, 2}},  // 中 is partly seen: drawn from its first cell
        {6, 7, {4, 1, 6}},
        {8, 9, {6, 0, 8}},  // past the end: nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(visibleRun(row, c.first, c.last), c.want) << c.first << ".." << c.last;
}

}  // namespace
}  // namespace moravel
