/*
 * Checks that reorderColumns rebuilds every line of a box-drawn table so column k takes the old
 * column order[k], and that reorderColumnCount reads the column count from the top border. It
 * refuses rows with merged cells and selections or orders that do not fit the table. A permutation
 * followed by its inverse gives a table built by text2table back unchanged.
 */
#include "table/column_reorder.h"

#include <gtest/gtest.h>

#include "table/text2table.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;

// Three columns of different widths, so a moved column's width shows in every line.
const Lines kTable = {
    u"┏━━┯━━━━┯━━━━━━┓",
    u"┃a   │bb      │cccc        ┃",
    u"┠──┼────┼──────┨",
    u"┃1   │22      │333         ┃",
    u"┗━━┷━━━━┷━━━━━━┛",
};

TEST(ReorderColumns, CountsTheColumnsOfTheTopBorder)
{
    EXPECT_EQ(reorderColumnCount(test::textOf(kTable)), 3);
    EXPECT_EQ(reorderColumnCount(u"┏━━┓\r\n"), 1);
    // Without its leading ┏ the first line is no top border, so no count is given.
    EXPECT_FALSE(reorderColumnCount(test::textOf(kTable).substr(1)));
    EXPECT_FALSE(reorderColumnCount(u""));
}

TEST(ReorderColumns, RebuildsEveryLineInTheListedOrder)
{
    // New column k holds old column order[k], so cccc comes first.
    const ReorderResult r = reorderColumns(test::textOf(kTable), {2, 0, 1});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.text, test::textOf({
                          u"┏━━━━━━┯━━┯━━━━┓",
                          u"┃cccc        │a   │bb      ┃",
                          u"┠──────┼──┼────┨",
                          u"┃333         │1   │22      ┃",
                          u"┗━━━━━━┷━━┷━━━━┛",
                      }));
    // The identity order gives the table back.
    EXPECT_EQ(reorderColumns(test::textOf(kTable), {0, 1, 2}).text, test::textOf(kTable));
}

TEST(ReorderColumns, LastLineWithoutItsBreakIsKept)
{
    std::u16string sel = test::textOf(kTable);
    // Drops the final CR LF, so the last line ends without a break.
    sel.resize(sel.size() - 2);
    const ReorderResult r = reorderColumns(sel, {1, 0, 2});
    ASSERT_TRUE(r.ok());
    // The last ten units of the reordered bottom line are "━━┷━━━━━━┛": 2 + 1 + 6 + 1.
    EXPECT_EQ(r.text.substr(r.text.size() - 10), u"━━┷━━━━━━┛");
    EXPECT_NE(r.text.substr(r.text.size() - 2), u"\r\n");
}

TEST(ReorderColumns, RefusesWhatWouldLoseCells)
{
    Lines merged = kTable;
    // The second and third cells of this row are drawn as one, so reordering would lose a cell.
    merged[3] = u"┃1   │22                    ┃";
    struct Case {
        std::u16string sel;
        std::vector<int> order;
        std::u16string_view error;
    };
    // A repeated index and an order shorter than the column count are both refused as a wrong
    // selection.
    const Case cases[] = {
        {test::textOf(merged), {2, 0, 1}, kReorderMergedCells},
        {test::textOf(kTable).substr(1), {0, 1, 2}, kReorderWrongSelection},
        {test::textOf(kTable), {0, 0, 1}, kReorderWrongSelection},
        {test::textOf(kTable), {0, 1}, kReorderWrongSelection},
    };
    for (const Case& c : cases) {
        const ReorderResult r = reorderColumns(c.sel, c.order);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.text.empty());
    }
}

TEST(ReorderColumns, RoundTripOnGeneratedTables)
{
    // Any permutation followed by its inverse gives a drawn table back.
    std::u16string source = u"a\tbb\tccc\td\r\n1\t22\t\t4444\r\nx\ty\tz\tw", delimiter = u"\t";
    bool hMerge = false, vMerge = false, emptyClipboard = false, ok = false;
    int hRows = 0, vCols = 0;
    const std::u16string sel = text2table(source, delimiter, hMerge, vMerge, hRows, vCols, emptyClipboard, &ok);
    ASSERT_TRUE(ok);
    // Old column 0 moved to position 2, 1 stayed at 1, 2 moved to 3 and 3 to 0. So the inverse is
    // {2, 1, 3, 0}.
    const std::vector<int> order = {3, 1, 0, 2}, inverse = {2, 1, 3, 0};
    const ReorderResult there = reorderColumns(sel, order);
    ASSERT_TRUE(there.ok());
    const ReorderResult back = reorderColumns(there.text, inverse);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.text, sel);
}

}  // namespace
}  // namespace moravel
