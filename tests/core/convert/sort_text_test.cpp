/*
 * Tests sorttxt, which sorts the items of a text and drops items that an already kept item begins
 * with, using the collation functions: case-insensitive, ASCII before Chinese, Chinese by GBK
 * code. Items are lines, or for one-line text the pieces between a delimiter, or table rows
 * between separator lines. The collation functions are also tested directly.
 */
#include "convert/sort_text.h"

#include <gtest/gtest.h>

#include "convert/collation.h"

namespace moravel {
namespace {

TEST(Sorttxt, DropsItemsThatAKeptItemBeginsWith)
{
    EXPECT_EQ(sorttxt(u"b\r\na\r\nb\r\nab"), u"a\r\nab\r\nb");
    EXPECT_EQ(sorttxt(u"ab\r\nabc"), u"ab\r\nabc");
    // Order matters: "abc" is kept first and begins with "ab", so "ab" is dropped, while in the
    // other order both stay.
    EXPECT_EQ(sorttxt(u"abc\r\nab"), u"abc");
}

TEST(Sorttxt, IgnoresCase)
{
    // "Apple" and "apple" compare equal, and the first one seen is kept, as "b" is kept over "B".
    EXPECT_EQ(sorttxt(u"b\r\nApple\r\napple\r\nB"), u"Apple\r\nb");
    // Full-width letters fold case among themselves but stay distinct from the half-width forms,
    // which sort first.
    EXPECT_EQ(sorttxt(u"ＡＢ\r\nａｂ\r\nab"), u"ab\r\nＡＢ");
}

TEST(Sorttxt, EmptyItemSurvivesOnlyFirst)
{
    EXPECT_EQ(sorttxt(u"b\r\na\r\n"), u"a\r\nb");
    // An empty first item is kept and sorts first; a trailing empty item is dropped, since every
    // kept item begins with the empty string.
    EXPECT_EQ(sorttxt(u"\r\nb\r\na"), u"\r\na\r\nb");
}

TEST(Sorttxt, OrdersAsciiBeforeChineseAndChineseByGbkCode)
{
    // 阿 (a), 波 (bo), 中 (zhong): the common characters follow pinyin.
    EXPECT_EQ(sorttxt(u"中\r\n波\r\n阿\r\nz\r\n1"), u"1\r\nz\r\n阿\r\n波\r\n中");
}

TEST(Sorttxt, OneLineTextIsCutAtTheDelimiter)
{
    // The repeated "a" is dropped, and no delimiter is added at the end.
    EXPECT_EQ(sorttxt(u"c，a，b，a", u"，"), u"a，b，c");
    EXPECT_EQ(sorttxt(u"c\ta\tb", u"\t"), u"a\tb\tc");
    // A delimiter that never occurs leaves the text as one item.
    EXPECT_EQ(sorttxt(u"c，a", u";"), u"c，a");
}

TEST(Sorttxt, CancelledOrEmptyDelimiterLeavesTheTextUnchanged)
{
    EXPECT_EQ(sorttxt(u"c，a，b", std::nullopt), u"c，a，b");
    EXPECT_EQ(sorttxt(u"c，a，b", u""), u"c，a，b");
    EXPECT_EQ(sorttxt(u"", std::nullopt), u"");
    EXPECT_TRUE(sortNeedsDelimiter(u"c，a"));
    EXPECT_FALSE(sortNeedsDelimiter(u"c\r\na"));
}

TEST(Sorttxt, TableRowsAreSortedBetweenSeparatorLines)
{
    // Each row keeps a separator line before the next, and the result gains a final CR LF.
    EXPECT_EQ(sorttxt(u"┃b│1┃\r\n┠─┼─┨\r\n┃a│2┃\r\n┠─┼─┨\r\n┃c│3┃"),
              u"┃a│2┃\r\n┠─┼─┨\r\n┃b│1┃\r\n┠─┼─┨\r\n┃c│3┃\r\n");
    // A row of two lines becomes one line.
    EXPECT_EQ(sorttxt(u"┃b┃\r\n┃x┃\r\n┠─┨\r\n┃a┃\r\n"), u"┃a┃\r\n┠─┨\r\n┃b┃┃x┃\r\n");
}

TEST(Sorttxt, CircledMarkInATableCellSurvives)
{
    EXPECT_EQ(sorttxt(u"┃\u32A3b┃\r\n┠─┨\r\n┃a┃"), u"┃a┃\r\n┠─┨\r\n┃\u32A3b┃\r\n");
}

TEST(Sorttxt, RightTeeOnlyBeforeTheLeftTeeMeansLines)
{
    // This is not taken as a table, so the lines sort plainly with ASCII first.
    EXPECT_EQ(sorttxt(u"x┨\r\n┠b\r\n┠a"), u"x┨\r\n┠a\r\n┠b");
}

TEST(Collation, CaseFoldsAndOrdersByGbkCode)
{
    EXPECT_EQ(collate(u"ABC", u"abc"), 0);
    EXPECT_LT(collate(u"ab", u"abc"), 0);
    EXPECT_LT(collate(u"z", u"中"), 0);
    // Characters outside GBK sort after GBK ones.
    EXPECT_LT(collate(u"中", u"\U0001F600"), 0);  // outside GBK comes last
    EXPECT_NE(collationWeight(u'a'), collationWeight(u'b'));
    EXPECT_TRUE(collationStartsWith(u"Hello", u"hE"));
    EXPECT_FALSE(collationStartsWith(u"he", u"hello"));
}

}  // namespace
}  // namespace moravel
