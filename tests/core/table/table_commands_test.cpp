// The worked examples of the column, row, line, merge and split commands on
// the default auto table (two rows, two 4-column columns, 14 columns wide)
// and on the auto table of column spacing 3 (18 columns wide).
#include <gtest/gtest.h>

#include "table/auto_table.h"
#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::applied;
using test::Lines;

const Lines kTable = {
    u"┏━━┯━━┓", u"┃    │    ┃", u"┃    │    ┃", u"┠──┼──┨",
    u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛",
};

const Lines kWideTable = {
    u"┏━━━┯━━━┓", u"┃      │      ┃", u"┃      │      ┃", u"┠───┼───┨",
    u"┃      │      ┃", u"┃      │      ┃", u"┗━━━┷━━━┛",
};

TEST(InsertColumn, SplitsTheColumnAtTheSelectionStart)
{
    const std::u16string content = u"┃    │      │    ┃";
    Lines expected = {u"┏━━┯━━━┯━━┓", content, content, u"┠──┼───┼──┨", content, content,
                      u"┗━━┷━━━┷━━┛"};
    EXPECT_EQ(applied(kTable, 0, 4, 6, 6, biao1), expected);
    for (const auto& l : expected)
        EXPECT_EQ(gbLen(l), 22);
    // The end may lie further right on the bottom line: only P counts.
    EXPECT_EQ(applied(kTable, 0, 4, 6, 12, biao1), expected);
}

TEST(InsertColumn, CellTextAtThePointGetsASeparatorPiece)
{
    Lines t = kTable;
    t[1] = u"┃文字│    ┃";
    Lines r = applied(t, 0, 4, 6, 6, biao1);
    EXPECT_EQ(r[1], u"┃文─┼──字│    ┃");
    EXPECT_EQ(r[2], u"┃    │      │    ┃");
}

TEST(InsertColumn, SelectionEndingInItsStartColumnChangesNothing)
{
    EXPECT_EQ(applied(kTable, 0, 4, 6, 4, biao1), kTable);
    EXPECT_EQ(applied(kTable, 0, 4, 6, 2, biao1), kTable);
}

TEST(DeleteColumns, RightmostLeftmostAndInner)
{
    const Lines oneColumn = {u"┏━━┓",   u"┃    ┃", u"┃    ┃", u"┠──┨",
                             u"┃    ┃", u"┃    ┃", u"┗━━┛"};
    // From the ┯ to just after ┛: the rightmost case.
    EXPECT_EQ(applied(kTable, 0, 6, 6, 14, biao2), oneColumn);
    // From ┏ to just after the bottom ┷: the leftmost case.
    EXPECT_EQ(applied(kTable, 0, 0, 6, 8, biao2), oneColumn);

    auto three = *excel(1, 3, 1, 1);  // ┏━┯━┯━┓ / ┃  │  │  ┃ / ┗━┷━┷━┛
    Lines t3 = splitLines(three);
    t3.pop_back();
    Lines twoColumns = {u"┏━┯━┓", u"┃  │  ┃", u"┗━┷━┛"};
    EXPECT_EQ(applied(t3, 0, 4, 2, 10, biao2), twoColumns);  // ┯ to after the second ┷
    EXPECT_EQ(applied(t3, 0, 0, 2, 6, biao2), twoColumns);   // ┏ to after the first ┷
    EXPECT_EQ(applied(t3, 0, 8, 2, 14, biao2), twoColumns);  // ┯ to after ┛
    // Two columns at once, from either side.
    const Lines one = {u"┏━┓", u"┃  ┃", u"┗━┛"};
    EXPECT_EQ(applied(t3, 0, 0, 2, 10, biao2), one);
    EXPECT_EQ(applied(t3, 0, 4, 2, 14, biao2), one);
}

TEST(DeleteColumns, OtherEndsChangeNothing)
{
    EXPECT_EQ(applied(kTable, 0, 4, 6, 8, biao2), kTable);   // starts on ━
    EXPECT_EQ(applied(kTable, 0, 0, 6, 14, biao2), kTable);  // ┏ to ┛: the whole table
    EXPECT_EQ(applied(kTable, 0, 6, 6, 6, biao2), kTable);   // ends on ━
    EXPECT_EQ(applied(kTable, 0, 6, 6, 2, biao2), kTable);   // ┯ ... ┗: no case
}

TEST(WidenColumn, ByTheDistanceOrByTwo)
{
    // Ending in the start column: two columns.
    Lines expected = {u"┏━━━┯━━┓", u"┃      │    ┃", u"┃      │    ┃", u"┠───┼──┨",
                      u"┃      │    ┃", u"┃      │    ┃", u"┗━━━┷━━┛"};
    EXPECT_EQ(applied(kTable, 0, 4, 6, 4, biao3), expected);
    // Starting on ┯ widens the column to its left.
    EXPECT_EQ(applied(kTable, 0, 6, 6, 6, biao3), expected);
    // Ending four columns right of the start: four columns.
    Lines wider = applied(kTable, 0, 8, 6, 12, biao3);
    EXPECT_EQ(wider[0], u"┏━━┯━━━━┓");
    EXPECT_EQ(wider[3], u"┠──┼────┨");
    EXPECT_EQ(wider[6], u"┗━━┷━━━━┛");
    EXPECT_EQ(test::frameProblem(wider), "");
}

TEST(NarrowColumn, RemovesTheSelectedColumns)
{
    // D < 0: columns P to A go from every line.
    Lines narrowed = {u"┏━━┯━┓", u"┃    │  ┃", u"┃    │  ┃", u"┠──┼─┨",
                      u"┃    │  ┃", u"┃    │  ┃", u"┗━━┷━┛"};
    EXPECT_EQ(applied(kTable, 0, 8, 6, 10, biao4), narrowed);
    // D = 0 inside the column: two columns at P, the bottom line loses the two
    // columns before its end.
    EXPECT_EQ(applied(kTable, 0, 10, 6, 10, biao4), narrowed);
    // D = 0 ending just after ┷: without the menu's extension the bottom line
    // keeps its width (see the Table-menu tests for the extended selection).
    Lines r = applied(kTable, 0, 8, 6, 8, biao4);
    EXPECT_EQ(r[0], u"┏━━┯━┓");
    EXPECT_EQ(r[6], u"┗━━┷━━┛");
    // D > 0: the selection ends left of its start column.
    Lines wide = applied(kWideTable, 0, 14, 6, 12, biao4);
    EXPECT_EQ(wide[0], u"┏━━━┯━━┓");
    EXPECT_EQ(wide[1], u"┃      │    ┃");
    EXPECT_EQ(wide[6], u"┗━━━┷━━┛");
    EXPECT_EQ(test::frameProblem(wide), "");
}

TEST(AddRow, CopiesTheSeparatorAroundABlankRow)
{
    const std::u16string blank = u"┃    │    ┃";
    EXPECT_EQ(biao5(u"┠──┼──┨\r\n"), u"┠──┼──┨\r\n" + blank + u"\r\n┠──┼──┨\r\n");
    EXPECT_EQ(biao5(u"┠──┼──┨"), u"┠──┼──┨\r\n" + blank + u"\r\n┠──┼──┨");
    // ┴ only: the new row goes below, and the line that ends above stays out.
    for (std::u16string end : {u"", u"\r\n"}) {
        EXPECT_EQ(biao5(u"┠──┴──┨" + end), u"┠──┴──┨\r\n┃          ┃\r\n┠─────┨" + end);
        EXPECT_EQ(biao5(u"┠──┬──┨" + end), u"┠─────┨\r\n┃          ┃\r\n┠──┬──┨" + end);
    }
    // Both: the row above, the upper line running through it.
    EXPECT_EQ(biao5(u"┠┬─┴┨"), u"┠──┼┨\r\n┃    │┃\r\n┠┬─┴┨");
    // A separator whose left end merges downwards.
    EXPECT_EQ(biao5(u"┃    ├──┨"), u"┃    ├──┨\r\n┃    │    ┃\r\n┃    ├──┨");
}

TEST(AddRow, LeavesOtherShapesAlone)
{
    for (std::u16string s : {u"", u"┃    │    ┃", u"──┼──", u"┠──┼──┨\r\n┃    │    ┃\r\n", u"┠─a─┨",
                             u"┠──┼──┨\r\n\r\n"})
        EXPECT_EQ(biao5(s), s);
}

TEST(EraseHorizontalLine, JoinsTheCellsAboveAndBelow)
{
    EXPECT_EQ(biao6(u"┠──┼"), u"┃    ├");
    EXPECT_EQ(biao6(u"┼──┼──┼"), u"┤    │    ├");
    EXPECT_EQ(biao6(u"┼──┨"), u"┤    ┃");
    EXPECT_EQ(biao6(u"┠──┼──┨"), u"┃    │    ┃");
    // The end junctions lose only their arm towards the erased stretch.
    EXPECT_EQ(biao6(u"┴──┬"), u"┘    ┌");
    EXPECT_EQ(biao6(u"┬──┴"), u"┐    └");
    EXPECT_EQ(biao6(u"├──┤"), u"│    │");
    // Applied in place on the worked example.
    Lines r = applied(kTable, 3, 0, 3, 8, biao6);
    EXPECT_EQ(r[3], u"┃    ├──┨");
    EXPECT_EQ(test::frameProblem(r), "");
}

TEST(EraseHorizontalLine, LeavesOtherShapesAlone)
{
    for (std::u16string s : {u"", u"┼", u"──", u"┼──┼\r\n┼──┼", u"┃ab│", u"━┯━"})
        EXPECT_EQ(biao6(s), s);
}

TEST(EraseVerticalLine, FirstRowOfTheWorkedExample)
{
    Lines r = applied(kTable, 0, 6, 3, 8, biao7);
    Lines expected = {u"┏━━━━━┓", u"┃    　    ┃", u"┃    　    ┃", u"┠──┬──┨",
                      u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛"};
    EXPECT_EQ(r, expected);
    EXPECT_EQ(test::frameProblem(r), "");
    // The whole line, top to bottom: the separator is crossed.
    Lines all = applied(kTable, 0, 6, 6, 8, biao7);
    EXPECT_EQ(all[3], u"┠─────┨");
    EXPECT_EQ(all[6], u"┗━━━━━┛");
    EXPECT_EQ(test::frameProblem(all), "");
}

TEST(EraseVerticalLine, SingleCharacters)
{
    struct Case {
        std::u16string in, out;
    } cases[] = {{u"┯", u"━"}, {u"┷", u"━"}, {u"┴", u"─"}, {u"┬", u"─"}, {u"┼", u"─"},
                 {u"│", u"  "}, {u"┃", u""}, {u"a", u""}, {u"", u""}};
    for (const auto& c : cases)
        EXPECT_EQ(biao7(c.in), c.out);
    EXPECT_EQ(biao7(u"┯━"), u"┯━");  // more than one character within one line
}

TEST(MergeCells, RowColumnAndWholeTable)
{
    const std::u16string open = u"┃          ┃";
    Lines firstRow = {u"┏━━━━━┓", open, open, u"┠──┬──┨", kTable[4], kTable[5], kTable[6]};
    EXPECT_EQ(applied(kTable, 0, 0, 3, 14, biao8), firstRow);

    Lines firstColumn = kTable;
    firstColumn[3] = u"┃    ├──┨";
    EXPECT_EQ(applied(kTable, 0, 0, 6, 8, biao8), firstColumn);

    Lines all = {u"┏━━━━━┓", open, open, open, open, open, u"┗━━━━━┛"};
    EXPECT_EQ(applied(kTable, 0, 0, 6, 14, biao8), all);

    // Cell text stays where it is.
    Lines t = kTable;
    t[1] = u"┃ab  │中  ┃";
    Lines r = applied(t, 0, 0, 3, 14, biao8);
    EXPECT_EQ(r[1], u"┃ab    中  ┃");
}

TEST(MergeCells, InnerRectangleOfALargerTable)
{
    Lines t = splitLines(*excel(3, 3, 1, 1));
    t.pop_back();
    // One cell alone: nothing to merge.
    EXPECT_EQ(applied(t, 2, 4, 4, 10, biao8), t);
    // The middle row's last two cells, from ┼ to just after ┨.
    Lines r = applied(t, 2, 4, 4, 14, biao8);
    EXPECT_EQ(r[2], u"┠─┼─┴─┨");
    EXPECT_EQ(r[3], u"┃  │      ┃");
    EXPECT_EQ(r[4], u"┠─┼─┬─┨");
    EXPECT_EQ(test::frameProblem(r), "");
    // Two middle cells stacked: the separator between them opens.
    r = applied(t, 0, 4, 6, 10, biao8);
    EXPECT_EQ(r[0], u"┏━┯━┯━┓");
    EXPECT_EQ(r[2], u"┠─┤  ├─┨");
    EXPECT_EQ(test::frameProblem(r), "");
}

TEST(SplitCells, WorkedExamplesOfTheWideTable)
{
    const std::u16string split = u"┃  │  │      ┃";
    Lines oneCell = {u"┏━┯━┯━━━┓", split, split, u"┠─┴─┼───┨", kWideTable[4], kWideTable[5],
                     kWideTable[6]};
    EXPECT_EQ(applied(kWideTable, 0, 4, 3, 6, biao10), oneCell);

    Lines column = {u"┏━┯━┯━━━┓", split, split, u"┠─┼─┼───┨", split, split, u"┗━┷━┷━━━┛"};
    EXPECT_EQ(applied(kWideTable, 0, 4, 6, 6, biao10), column);
    // Ending two columns further right: the last line keeps its width.
    EXPECT_EQ(applied(kWideTable, 0, 4, 6, 8, biao10), column);
}

TEST(SplitCells, FourColumnCellLeavesAnEmptySide)
{
    Lines r = applied(kTable, 0, 2, 6, 4, biao10);
    EXPECT_EQ(r[0], u"┏┯━┯━━┓");
    EXPECT_EQ(r[1], u"┃│  │    ┃");
    EXPECT_EQ(r[6], u"┗┷━┷━━┛");
}

TEST(SplitCells, NoJunctionToDrawOrTooNarrowChangesNothing)
{
    // Ending on a content line: nothing to draw on the last line.
    EXPECT_EQ(applied(kWideTable, 0, 4, 2, 6, biao10), kWideTable);
    // Ending in the start column.
    EXPECT_EQ(applied(kWideTable, 0, 4, 6, 4, biao10), kWideTable);
    // Text in the cell is replaced by the new crossing.
    Lines t = kWideTable;
    t[1] = u"┃abcdef│      ┃";
    EXPECT_EQ(applied(t, 0, 4, 3, 6, biao10)[1], u"┃ab┼ef│      ┃");
}

}  // namespace
}  // namespace moravel
