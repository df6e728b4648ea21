#include <gtest/gtest.h>

#include "table/table_menu.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;
using test::positionOf;
using test::textOf;

const Lines kTable = {
    u"┏━━┯━━┓", u"┃    │    ┃", u"┃    │    ┃", u"┠──┼──┨",
    u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛",
};

// Text with a line before and after the table.
Lines framed() {
    Lines l = {u"标题"};
    l.insert(l.end(), kTable.begin(), kTable.end());
    l.push_back(u"完");
    return l;
}

TEST(TableMenu, NarrowSelectionTakesInTheCharacterAfterABottomJunction)
{
    const Lines t = framed();
    const std::u16string text = textOf(t);
    const long long s = positionOf(t, 1, 8);
    const long long afterTee = positionOf(t, 7, 8);
    EXPECT_EQ(extendNarrowSelection(text, s, afterTee - s), (TextSelection{s, afterTee - s + 1}));
    const long long afterCorner = positionOf(t, 7, 2);
    EXPECT_EQ(extendNarrowSelection(text, s, afterCorner - s), (TextSelection{s, afterCorner - s + 1}));
    const long long onBar = positionOf(t, 7, 10);
    EXPECT_EQ(extendNarrowSelection(text, s, onBar - s), (TextSelection{s, onBar - s}));
    EXPECT_EQ(extendNarrowSelection(text, s, 0), (TextSelection{s, 0}));
    // At the end of the text there is nothing to take in.
    EXPECT_EQ(extendNarrowSelection(u"┷", 0, 1), (TextSelection{0, 1}));
}

TEST(TableMenu, NarrowFromTheMenuRemovesTwoColumnsAfterTheJunction)
{
    // From the first column of the right-hand cell straight down to just
    // after the ┷: the menu extends the selection, so every line loses the
    // same two columns.
    const Lines t = framed();
    const std::u16string text = textOf(t);
    const long long s = positionOf(t, 1, 8), e = positionOf(t, 7, 8);
    auto edit = planTableEdit(5, text, s, e - s);
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->reselect);
    std::u16string out = text.substr(0, std::size_t(edit->start)) + edit->replacement +
                         text.substr(std::size_t(edit->start + edit->length));
    Lines r = splitLines(out);
    r.pop_back();
    Lines table(r.begin() + 1, r.end() - 1);
    EXPECT_EQ(table[0], u"┏━━┯━┓");
    EXPECT_EQ(table[6], u"┗━━┷━┛");
    EXPECT_EQ(test::frameProblem(table), "");
}

TEST(TableMenu, SeparatorLineAndWholeTableAroundTheCaret)
{
    const Lines t = framed();
    const std::u16string text = textOf(t);
    const long long sepStart = positionOf(t, 4, 0);
    const long long sepLen = static_cast<long long>(kTable[3].size()) + 2;
    for (long long col : {2, 6, 12}) {
        const long long caret = positionOf(t, 4, col);
        EXPECT_EQ(pickSeparatorLine(text, caret, 0), (TextSelection{sepStart, sepLen})) << col;
    }
    const long long tableStart = positionOf(t, 1, 0);
    const long long tableLen = positionOf(t, 8, 0) - tableStart;
    for (auto [line, col] : {std::pair{2, 4}, {4, 6}, {7, 10}}) {
        EXPECT_EQ(pickWholeTable(text, positionOf(t, std::size_t(line), col), 0),
                  (TextSelection{tableStart, tableLen}));
    }
    // A selection is kept as it is.
    EXPECT_EQ(pickSeparatorLine(text, 3, 5), (TextSelection{3, 5}));
    EXPECT_EQ(pickWholeTable(text, 3, 5), (TextSelection{3, 5}));
    // Add a row through the menu: the separator line around the caret.
    auto edit = planTableEdit(6, text, positionOf(t, 4, 6), 0);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->start, sepStart);
    EXPECT_EQ(edit->replacement, u"┠──┼──┨\r\n┃    │    ┃\r\n┠──┼──┨\r\n");
}

TEST(TableMenu, SpanWithoutAStopSelectsNothing)
{
    const std::u16string text = textOf(kTable);
    // Before the table's first ┠ there is none; after the last ┨ there is none.
    EXPECT_EQ(pickSeparatorLine(text, 2, 0), (TextSelection{2, 0}));
    EXPECT_EQ(pickSeparatorLine(text, static_cast<long long>(text.size()), 0),
              (TextSelection{static_cast<long long>(text.size()), 0}));
    EXPECT_EQ(pickWholeTable(u"plain text", 4, 0), (TextSelection{4, 0}));
    EXPECT_FALSE(planTableEdit(6, u"plain\r\ntext", 3, 0));
    // The table's ┛ at the very end of the text: the area stops there.
    std::u16string noBreak = text.substr(0, text.size() - 2);
    EXPECT_EQ(pickWholeTable(noBreak, 5, 0), (TextSelection{0, static_cast<long long>(noBreak.size())}));
    // A ┛ or ┨ typed into a cell, one character before the line's end: the
    // area takes the line's CR LF whole, never ending between CR and LF.
    const std::u16string typedStop = u"┏━┓\r\n┃┛┃\r\n┠┨┃\r\nx";
    EXPECT_EQ(pickWholeTable(typedStop, 6, 0), (TextSelection{0, 10}));
    EXPECT_EQ(pickSeparatorLine(typedStop, 11, 0), (TextSelection{10, 5}));
}

TEST(TableMenu, PlansOfTheEntries)
{
    const Lines t = framed();
    const std::u16string text = textOf(t);
    // Remove rows: the selection goes, the caret to the start of its line.
    const long long s = positionOf(t, 5, 0), e = positionOf(t, 7, 0);
    auto remove = planTableEdit(7, text, s, e - s);
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->replacement, u"");
    EXPECT_EQ(remove->length, e - s);
    EXPECT_EQ(remove->caret, s);
    EXPECT_TRUE(remove->changes);
    auto caretOnly = planTableEdit(7, text, positionOf(t, 5, 6), 0);
    EXPECT_EQ(caretOnly->caret, s);
    EXPECT_EQ(caretOnly->length, 0);
    EXPECT_FALSE(caretOnly->changes);
    // A selection a command leaves alone is marked as no change.
    EXPECT_FALSE(planTableEdit(3, text, positionOf(t, 1, 4), 9)->changes);
    EXPECT_TRUE(planTableEdit(8, text, positionOf(t, 4, 0), 4)->changes);
    // Replace without reselecting for the erasers and merge; reselect for the rest.
    for (int i : {2, 3, 4, 5, 11})
        EXPECT_TRUE(planTableEdit(i, text, 0, 3)->reselect) << i;
    for (int i : {8, 9, 10})
        EXPECT_FALSE(planTableEdit(i, text, 0, 3)->reselect) << i;
    for (int i : {-1, 0, 1, 12, 13, 14, 15, 16})
        EXPECT_FALSE(planTableEdit(i, text, 0, 3)) << i;
    // Out-of-range positions are clamped.
    auto far = planTableEdit(2, text, 1 << 30, 1 << 30);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->start, static_cast<long long>(text.size()));
    EXPECT_EQ(far->length, 0);
    EXPECT_EQ(lineStartOf(text, -5), 0);
    EXPECT_EQ(lineStartOf(text, 1 << 30), static_cast<long long>(text.size()));
}

}  // namespace
}  // namespace moravel
