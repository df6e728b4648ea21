#include "table/cell_align.h"

#include <gtest/gtest.h>

#include "core/edit/fake_edit_area.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;

TEST(Dqcell, ModesKeepTheWidth)
{
    struct Case {
        std::u16string_view cell;
        int mode;
        std::u16string_view aligned;
    };
    const Case cases[] = {
        {u" 甲     ", kAlignCentre, u"   甲   "},
        {u" 甲     ", kAlignLeft, u"甲      "},
        {u" 甲     ", kAlignRight, u"      甲"},
        {u"ab     ", kAlignCentre, u"  ab   "},  // odd spare column goes right
        {u"\u3000", kAlignCentre, u"  "},         // ideographic fill becomes half-width
        {u"\u3000x\u3000", kAlignRight, u"    x"},
        {u"", kAlignCentre, u""},
        {u"a b", kAlignLeft, u"a b"},             // inner spaces stay
        {u" x ", 3, u" x "},                      // unknown mode
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dqcell(c.cell, c.mode), c.aligned) << int(c.mode);
        EXPECT_EQ(gbLen(dqcell(c.cell, c.mode)), gbLen(c.cell));
    }
}

const Lines kTable = {
    u"┏━━━━┯━━┓",
    u"┃ 甲     │ab  ┃",
    u"┠────┼──┨",
    u"┃乙      │  c ┃",
    u"┗━━━━┷━━┛",
};

TEST(Biao9, RowKeepsBordersAndAlignsEachCell)
{
    EXPECT_EQ(biao9(kTable[1], kAlignRight), u"┃      甲│  ab┃");
    EXPECT_EQ(biao9(kTable[1], kAlignCentre), u"┃   甲   │ ab ┃");
    // A selection ending with "│" leaves its last piece empty: nothing added.
    EXPECT_EQ(biao9(u"┃ 甲     │", kAlignLeft), u"┃甲      │");
    // A piece of one cell only.
    EXPECT_EQ(biao9(u"  c ", kAlignLeft), u"c   ");
}

TEST(Biao9, ColumnBlocksAlignContentLinesOnly)
{
    // The first column: from its ┏ to just after the ┷ of the bottom line.
    const auto first = test::applied(kTable, test::selectionOf(kTable, 0, 0, 4, 12),
                                     [](std::u16string_view s) { return biao9(s, kAlignCentre); });
    EXPECT_EQ(first, (Lines{kTable[0], u"┃   甲   │ab  ┃", kTable[2], u"┃   乙   │  c ┃", kTable[4]}));
    // The second column: from its ┯ to just after the ┛.
    const auto second = test::applied(kTable, test::selectionOf(kTable, 0, 10, 4, 18),
                                      [](std::u16string_view s) { return biao9(s, kAlignRight); });
    EXPECT_EQ(second, (Lines{kTable[0], u"┃ 甲     │  ab┃", kTable[2], u"┃乙      │   c┃", kTable[4]}));
}

TEST(Biao9, BlocksThatHoldNoCellStayUnchanged)
{
    const std::u16string twoLines = kTable[0] + u"\r\n" + kTable[1];
    EXPECT_EQ(biao9(twoLines, kAlignLeft), twoLines);  // no middle line
    // Last line ending left of the start column.
    const std::u16string shortEnd = u"┯━━━━┓\r\n" + kTable[1] + u"\r\n┗━";
    EXPECT_EQ(biao9(shortEnd, kAlignLeft), shortEnd);
}

TEST(CellAroundCaret, InsideOfTheCellOnItsLine)
{
    const std::u16string_view row = u"┃ 甲     │ab  ┃";
    struct Case {
        std::size_t caret, start, length;
    };
    const Case cases[] = {
        {1, 1, 7}, {3, 1, 7}, {8, 1, 7},  // first cell, also at its end
        {9, 9, 4}, {13, 9, 4},            // last cell
    };
    for (const Case& c : cases) {
        const CellSpan s = cellAroundCaret(row, c.caret);
        EXPECT_EQ(s.start, c.start) << c.caret;
        EXPECT_EQ(s.length, c.length) << c.caret;
    }
    // No vertical line at all: the whole line.
    EXPECT_EQ(cellAroundCaret(u"plain", 2).length, 5u);
}

// The command on an edit area: with nothing selected the cell around the
// caret is aligned and stays selected; a selection into a border line and a
// caret outside any table leave the text alone and report nothing done.
TEST(CellAlignCommand, AlignsTheSelectionOrTheCellAroundTheCaret)
{
    const std::u16string text = u"前言\r\n" + test::textOf(kTable);
    const long long offset = 4;  // the line before the table
    auto at = [&](std::size_t line, long long col) { return std::int32_t(offset + test::positionOf(kTable, line, col)); };
    struct Case {
        const char* name;
        std::int32_t selStart, selLength;
        int mode;
        bool runs;
        std::u16string_view line1;  // the table's line 1 afterwards
        std::int32_t expStart, expLength;
    };
    const Case cases[] = {
        {"caret in the first cell", at(1, 5), 0, kAlignRight, true, u"┃      甲│ab  ┃", at(1, 2), 7},
        {"caret at the end of the last cell", at(1, 16), 0, kAlignCentre, true, u"┃ 甲     │ ab ┃", at(1, 12), 4},
        {"a whole row", at(1, 0), 14, kAlignLeft, true, u"┃甲      │ab  ┃", at(1, 0), 14},
        {"into the top border", at(0, 2), 12, kAlignLeft, false, kTable[1], at(0, 2), 12},
        {"caret outside the table", 1, 0, kAlignLeft, false, kTable[1], 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditArea area;
        area.text = text;
        area.select(c.selStart, c.selLength);
        EXPECT_EQ(runTextCommand(area, cellAlignCommand(c.mode)), c.runs);
        Lines lines = splitLines(area.text);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(toUtf8(lines[2]), toUtf8(c.line1));
        EXPECT_EQ(area.selStart, c.expStart);
        EXPECT_EQ(area.selLength, c.expLength);
    }
}

TEST(TouchesBorderLine, HeavyHorizontalOnly)
{
    EXPECT_TRUE(touchesBorderLine(u"━┯"));
    EXPECT_FALSE(touchesBorderLine(u"─┼─"));
}

}  // namespace
}  // namespace moravel
