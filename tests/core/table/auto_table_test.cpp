/*
 * Checks the box-drawn tables that excel builds from row count, column count, row height and
 * column width. Checks cover the exact lines of small shapes, the line-count and width formulas up
 * to 25 in every parameter, and the refusal of counts below one and of huge sizes. It also checks
 * the text the insertion places after the selection, loading a line style into the twelve
 * character slots, and the role and arm tables that test::frameProblem relies on.
 */
#include <gtest/gtest.h>

#include "table/auto_table.h"
#include "layout/table_chars.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;

// The result of excel(2, 2, 2, 2): two rows of two content lines, one separator, and two columns
// four spaces wide.
const Lines kWorkedExample = {
    u"┏━━┯━━┓", u"┃    │    ┃", u"┃    │    ┃", u"┠──┼──┨",
    u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛",
};

// Strips the empty piece after the final CR LF, so tests compare only drawn lines.
Lines linesOf(const std::u16string& table)
{
    // Every line of the table ends with CR LF: the last piece is empty.
    Lines l = splitLines(table);
    EXPECT_TRUE(!l.empty() && l.back().empty()) << "table does not end with CR LF";
    l.pop_back();
    return l;
}

TEST(AutoTable, DefaultsGiveTheWorkedExample)
{
    auto t = excel(2, 2, 2, 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(linesOf(*t), kWorkedExample);
    for (const auto& l : kWorkedExample)
        EXPECT_EQ(gbLen(l), 14);
}

TEST(AutoTable, SmallShapes)
{
    struct Case {
        int r, c, h, w;
        Lines lines;
    } cases[] = {
        // One row: no separator line.
        {1, 2, 1, 2, {u"┏━━┯━━┓", u"┃    │    ┃", u"┗━━┷━━┛"}},
        // One column: no inner vertical line.
        {2, 1, 1, 3, {u"┏━━━┓", u"┃      ┃", u"┠───┨", u"┃      ┃", u"┗━━━┛"}},
        // Column spacing 1: two-column-wide columns.
        {1, 3, 2, 1, {u"┏━┯━┯━┓", u"┃  │  │  ┃", u"┃  │  │  ┃", u"┗━┷━┷━┛"}},
    };
    for (const auto& c : cases) {
        auto t = excel(c.r, c.c, c.h, c.w);
        ASSERT_TRUE(t);
        EXPECT_EQ(linesOf(*t), c.lines) << c.r << "x" << c.c;
    }
}

TEST(AutoTable, SizeFormulaHoldsUpToTheLargestDialogTable)
{
    for (int r : {1, 3, 25})
        for (int c : {1, 4, 25})
            for (int h : {1, 25})
                for (int w : {1, 7, 25}) {
                    auto t = excel(r, c, h, w);
                    ASSERT_TRUE(t);
                    Lines l = linesOf(*t);
                    // One top border line, plus h content lines and one separator or bottom line
                    // per row.
                    ASSERT_EQ(l.size(), std::size_t(r * (h + 1) + 1));
                    EXPECT_EQ(test::frameProblem(l), "") << r << " " << c << " " << h << " " << w;
                    // For example, two columns of width 2 give 2 + 2 × 6 = 14.
                    EXPECT_EQ(gbLen(l[0]), 2 + c * (2 * w + 2));
                }
    auto largest = linesOf(*excel(25, 25, 25, 25));
    // 25 × 26 + 1 lines, each 2 + 25 × 52 columns wide.
    EXPECT_EQ(largest.size(), 651u);
    EXPECT_EQ(gbLen(largest.front()), 1302);
}

TEST(AutoTable, RefusesCountsBelowOneAndHugeTables)
{
    EXPECT_FALSE(excel(0, 2, 2, 2));
    EXPECT_FALSE(excel(2, -1, 2, 2));
    EXPECT_FALSE(excel(2, 2, 0, 2));
    EXPECT_FALSE(excel(2, 2, 2, 0));
    // Sizes too large are refused rather than built. Counts near 2^40 must not wrap into an
    // accepted size.
    EXPECT_FALSE(excel(100000, 100000, 100000, 100000));
    EXPECT_FALSE(excel(1LL << 40, 1LL << 40, 1LL << 40, 1LL << 40));
    // A long but narrow table stays within the bound.
    EXPECT_TRUE(excel(2000, 20, 1, 2));
}

TEST(AutoTable, InsertionKeepsTheSelectionInFront)
{
    // An empty selection still gets the CR LF before the table.
    EXPECT_EQ(*autoTableInsertion(u"", 1, 1, 1, 1), u"\r\n┏━┓\r\n┃  ┃\r\n┗━┛\r\n");
    EXPECT_EQ(*autoTableInsertion(u"标题", 1, 1, 1, 1), u"标题\r\n┏━┓\r\n┃  ┃\r\n┗━┛\r\n");
    EXPECT_FALSE(autoTableInsertion(u"x", 0, 1, 1, 1));
}

TEST(TableChars, DefaultStyleAndLineStyleLoading)
{
    TableChars chars = defaultTableChars();
    const std::u16string_view expected[] = {u"┏", u"━", u"┯", u"┓", u"┃", u"│",
                                            u"┗", u"┷", u"┛", u"┠", u"┨", u"┼"};
    for (std::size_t i = 0; i < 12; ++i)
        EXPECT_EQ(chars[i], expected[i]) << i;
    EXPECT_EQ(kLineStyleInitialText, kLineStyleEntries[1]);

    // All heavy: slot 11 keeps ┼ although the twelfth character is ╋.
    loadLineStyle(chars, kLineStyleEntries[3]);
    EXPECT_EQ(chars[2], u"┳");
    EXPECT_EQ(chars[10], u"┫");
    EXPECT_EQ(chars[11], u"┼");

    // Thirteen spaces: one space in slots 0 to 10.
    loadLineStyle(chars, kLineStyleEntries[5]);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(chars[i], u" ") << i;
    EXPECT_EQ(chars[11], u"┼");

    // A short text empties the missing slots; a surrogate pair is one character.
    loadLineStyle(chars, u"╭\U0001F600─");
    EXPECT_EQ(chars[0], u"╭");
    EXPECT_EQ(chars[1], u"\U0001F600");
    EXPECT_EQ(chars[2], u"─");
    for (std::size_t i = 3; i < 11; ++i)
        EXPECT_EQ(chars[i], u"") << i;
    for (const auto& entry : kLineStyleEntries)
        EXPECT_EQ(entry.size(), entry == kLineStyleEntries[5] ? 13u : 12u);
}

TEST(TableChars, RolesAndStrokes)
{
    EXPECT_EQ(tableCharRole(u'┏'), TableCharRole::OuterCorner);
    EXPECT_EQ(tableCharRole(u'┯'), TableCharRole::HeavyTee);
    EXPECT_EQ(tableCharRole(u'┬'), TableCharRole::LightTee);
    EXPECT_EQ(tableCharRole(u'└'), TableCharRole::LightCorner);
    EXPECT_EQ(tableCharRole(u'‖'), TableCharRole::DoubleVertical);
    EXPECT_EQ(tableCharRole(u'\u3000'), TableCharRole::ErasedJunction);
    EXPECT_EQ(tableCharRole(u'a'), TableCharRole::None);
    EXPECT_EQ(lineArms(u'┠'), kArmUp | kArmDown | kArmRight);
    EXPECT_EQ(lineArms(u'┴'), kArmUp | kArmLeft | kArmRight);
    EXPECT_EQ(lineArms(u'\u3000'), 0u);
    EXPECT_EQ(test::frameProblem(kWorkedExample), "");
    // The checker itself notices broken frames.
    Lines broken = kWorkedExample;
    // A light tee where a cross belongs breaks the frame.
    broken[3] = u"┠──┬──┨";
    EXPECT_NE(test::frameProblem(broken), "");
    broken = kWorkedExample;
    // A cell one column short, then a divider moved, must each be found.
    broken[1] = u"┃   │    ┃";
    EXPECT_NE(test::frameProblem(broken), "");
    broken = kWorkedExample;
    broken[2] = u"┃  │      ┃";
    EXPECT_NE(test::frameProblem(broken), "");
}

}  // namespace
}  // namespace moravel
