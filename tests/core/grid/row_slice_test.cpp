/*
 * Tests that sliceRow turns one display row of a Grid into what the view draws: the row's text
 * with the input method's unfinished text put in at the caret, plus the selection, the selected
 * text and that unfinished text as cell ranges. Other tests check that a Composition forms the
 * caret's line into rows again and reports its rows, caret cell and segments, and that visibleRun
 * picks the characters of a row lying in a span of cells. Each case builds its own Grid, Caret and
 * Composition and compares with a table; texts are compared as UTF-8 so that a failure prints
 * readable text.
 */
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
    // Cell ranges within the row: selection counts a selected line break as one cell past the
    // text, selectedText does not, and preedit_ is where the unfinished text lies.
    CellRange selection, selectedText, preedit_;
};

TEST(RowSlice, RowsAsTheViewDrawsThem)
{
    // In the third case the selection 2..6 covers 中, the break and c, so row 0 has 中 at cells 2-3
    // and the break at cell 4: selection {2, 5}, selectedText {2, 4}.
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
        {"the selection is hidden while composing", t, 0, 1, 3, u"ni", 0, u"ab中ni", {}, {}, {4, 6}},
        {"and on the other rows too", t, 0, 3, 6, u"ni", 0, u"ab中", {}, {}, {}},
        {"a preedit at the row's edge goes on in the next row", u"abcdef", 4, 3, 3, u"xyz", 1, u"yzde", {}, {}, {0, 2}},
        {"the rows below are pushed down", u"abcdef\r\ngh", 4, 3, 3, u"xyz", 3, u"gh", {}, {}, {}},
    };
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(c.text, c.wrap);
        Caret caret;
        caret.select(g.store, c.anchor, c.caret);
        // The input method's caret is put at the end of the unfinished text; a non-empty preedit
        // hides the selection, as the composing cases expect.
        const Composition comp(g.store, g.index, c.caret, c.preedit, std::int32_t(c.preedit.size()));
        std::u16string scratch;
        // sliceRow is given scratch to build the shown text in; scratch stays alive while s.shown
        // is read below.
        const RowSlice s = sliceRow(g.store, g.index, c.row, caret, comp, scratch);
        EXPECT_EQ(toUtf8(std::u16string(s.shown)), toUtf8(c.shown));
        EXPECT_EQ(s.selection, c.selection);
        EXPECT_EQ(s.selectedText, c.selectedText);
        EXPECT_EQ(s.preedit, c.preedit_);
    }
}

// The caret's line while composing: its rows from the first one formed
// again, how many rows it took before, the input method's caret, and the
// segments in the input method's formats on the caret's row.
TEST(RowSlice, ComposedLineRowsCaretAndSegments)
{
    const std::u16string cell = u"┃    │x┃";  // a locked table's cell of four blanks after the caret at 1
    const struct {
        const char* name;
        std::u16string text;
        int wrap;
        std::int64_t caret;
        std::u16string preedit;
        std::int32_t cursor;
        // The number of blanks after the caret that the preedit takes the place of: 中 is two cells
        // over three blanks, so one blank of padding follows it and two blanks remain before │.
        std::size_t cover;
        std::vector<PreeditSegment> segments;
        std::vector<std::u16string> rows;
        std::int32_t rowsBefore;
        std::int64_t caretRow;
        int caretCell;
        // In the "segments in cells" case the preedit 你好ma starts at cell 1, so units 1 to 3 (好m)
        // become cells 3 to 6, and {0, 9, 3}, reaching past the preedit, is cut to cells 1 to 7.
        std::vector<SegmentCells> caretRowSegments;
    } cases[] = {
        {"caret inside the preedit", u"ab", 0, 1, u"你好ma", 2, 0, {}, {u"a你好mab"}, 1, 0, 5, {}},
        {"caret at its start", u"ab", 0, 1, u"你好", 0, 0, {}, {u"a你好b"}, 1, 0, 1, {}},
        {"segments in cells", u"ab", 0, 1, u"你好ma", 0, 0, {{1, 2, 7}, {0, 9, 3}}, {u"a你好mab"}, 1, 0, 1,
         {{{3, 6}, 7}, {{1, 7}, 3}}},
        {"caret on the next row", u"abcdef", 4, 3, u"xyz", 3, 0, {}, {u"abcx", u"yzde", u"f"}, 2, 1, 2, {}},
        {"rows formed again from the row before the caret's", u"abcdefgh", 4, 5, u"x", 1, 0, {},
         {u"abcd", u"exfg", u"h"}, 2, 1, 2, {}},
        {"rows meet the index's again", u"abcdefghij", 4, 1, u"xxxx", 4, 0, {}, {u"axxx", u"xbcd"}, 1, 1, 1, {}},
        {"over the blanks of a locked cell", cell, 0, 1, u"ab", 2, 2, {}, {u"┃ab  │x┃"}, 1, 0, 4, {}},
        {"a Han character over three blanks is padded", cell, 0, 1, u"中", 1, 3, {}, {u"┃中  │x┃"}, 1, 0, 4, {}},
    };
    // For "rows formed again", abcdefgh at width 4 took 2 rows before; with x typed after e the
    // rows are abcd, exfg, h and the caret is at cell 2 of row 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(c.text, c.wrap);
        const Composition comp(g.store, g.index, c.caret, c.preedit, c.cursor, c.segments, c.cover);
        std::vector<std::u16string> rows;
        for (std::int32_t k = 0; k < comp.rows(); ++k) {
            Caret caret;
            caret.select(g.store, c.caret, c.caret);
            std::u16string scratch;
            // Every row of the composed line is sliced from comp.firstRow(); only the caret's row
            // is checked for segments.
            rows.emplace_back(sliceRow(g.store, g.index, comp.firstRow() + k, caret, comp, scratch).shown);
            if (comp.firstRow() + k == comp.caretRow())
                EXPECT_EQ(sliceRow(g.store, g.index, comp.caretRow(), caret, comp, scratch).segments,
                          c.caretRowSegments);
        }
        std::vector<std::string> got, want;
        for (const auto& r : rows)
            got.push_back(toUtf8(r));
        for (const auto& r : c.rows)
            want.push_back(toUtf8(r));
        EXPECT_EQ(got, want);
        EXPECT_EQ(comp.rowsBefore(), c.rowsBefore);
        EXPECT_EQ(comp.caretRow(), c.caretRow);
        EXPECT_EQ(comp.caretCell(), c.caretCell);
    }
}

// The expected values read as first unit, unit count and first cell: a character is in the run
// when it starts before `last` and ends after `first`, so for cells 3..5 the run starts with 中 at
// cell 2, and for 6..7 d at cell 7 is left out.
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
