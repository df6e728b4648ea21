/*
 * Tests caret stepping, motion and selection over a Grid fixture built from a UTF-16 text and an
 * optional wrap width. Each test builds a Grid and passes its store and index to the free
 * functions nextPosition, previousPosition, positionAtColumn and columnOf, or to a Caret that is
 * first placed with select or setSelStart and then moved. Positions are UTF-16 offsets. The tests
 * pin down that a CR LF and a surrogate pair are each one step and are never split, and that
 * columns count GBK cells, with a wide character taking two.
 */
#include "grid/caret.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/grid/grid_fixture.h"
#include "text/utf8.h"

namespace moravel {
namespace {

using testing::Grid;

TEST(Caret, StepsNeverStopInsideABreakOrASurrogatePair)
{
    // Offsets: a 0, CR 1, LF 2, the emoji 3 to 4, b 5, end 6, so forwards gives 0, 1, 3, 5, 6 and
    // backwards gives the same list reversed.
    const std::u16string t = u"a\r\n😀b";  // a CR LF 😀(2 units) b
    Grid g(t);
    // Every position the caret reaches stepping forwards, then backwards.
    std::vector<std::int64_t> forwards{0};
    // Each step pushes its new position, so the loop stops after pushing the end offset, 6.
    for (std::int64_t p = 0; p < g.store.size();)
        forwards.push_back(p = nextPosition(g.store, p));
    EXPECT_EQ(forwards, (std::vector<std::int64_t>{0, 1, 3, 5, 6}));
    std::vector<std::int64_t> backwards{6};
    for (std::int64_t p = 6; p > 0;)
        backwards.push_back(p = previousPosition(g.store, p));
    EXPECT_EQ(backwards, (std::vector<std::int64_t>{6, 5, 3, 1, 0}));
    // A lone surrogate is one step.
    Grid lone(std::u16string{u'x', char16_t(0xD83D), u'y'});
    EXPECT_EQ(nextPosition(lone.store, 1), 2);
    EXPECT_EQ(previousPosition(lone.store, 2), 1);
}

// Each case: the text, the wrap width, the caret (and anchor) before, the
// motion, whether Shift is held, and where anchor and caret end.
struct MotionCase {
    const char* name;
    std::u16string text;
    int wrap;
    std::int64_t anchor, caret;
    std::vector<Motion> motions;
    bool extend;
    std::int64_t wantAnchor, wantCaret;
};

// Runs each row of cases through a fresh Grid and Caret, so no goal column or selection carries
// over from one case to the next.
TEST(Caret, MotionsTable)
{
    using M = Motion;
    // Down from offset 2 (column 2) lands at 7, just past 中, which fills cells 0 to 1. Down from 4
    // (column 4) lands at 8 past 中文, then at 13, the end of the two-cell line xy. Up twice then
    // returns to 8 and 4.
    const std::u16string lines = u"abcd\r\n中文字\r\nxy";  // line starts 0, 6, 11
    const std::u16string words = u"hello world  中文，ok";
    const std::vector<MotionCase> cases = {
        {"left steps over CR LF", lines, 0, 6, 6, {M::Left}, false, 4, 4},
        {"right steps over CR LF", lines, 0, 4, 4, {M::Right}, false, 6, 6},
        {"left collapses a selection to its start", lines, 0, 1, 3, {M::Left}, false, 1, 1},
        {"right collapses a selection to its end", lines, 0, 3, 1, {M::Right}, false, 3, 3},
        {"shift extends from the anchor", lines, 0, 1, 1, {M::Right, M::Right}, true, 1, 3},
        {"down keeps the column in cells", lines, 0, 2, 2, {M::Down}, false, 7, 7},
        {"down onto a shorter line stops at its end", lines, 0, 4, 4, {M::Down, M::Down}, false, 13, 13},
        {"the goal column survives a short line", lines, 0, 4, 4, {M::Down, M::Down, M::Up, M::Up}, false, 4, 4},
        {"up on the first row stays on it", lines, 0, 3, 3, {M::Up}, false, 3, 3},
        {"down on the last row stays on it", lines, 0, 12, 12, {M::Down}, false, 12, 12},
        {"shift+down selects to the nearer edge below", lines, 0, 1, 1, {M::Down}, true, 1, 7},
        {"row end, then row start", lines, 0, 7, 7, {M::RowEnd}, false, 9, 9},
        {"row start", lines, 0, 8, 8, {M::RowStart}, false, 6, 6},
        {"text end and start", lines, 0, 7, 7, {M::TextEnd}, false, 13, 13},
        {"text start with shift", lines, 0, 7, 7, {M::TextStart}, true, 7, 0},
        {"wrapped rows: down moves one display row", u"abcdefgh", 4, 1, 1, {M::Down}, false, 5, 5},
        {"wrapped rows: row end is the row's end", u"abcdefgh", 4, 1, 1, {M::RowEnd}, false, 4, 4},
        {"page down moves the given rows", u"a\r\nb\r\nc\r\nd\r\ne", 0, 0, 0, {M::PageDown}, false, 6, 6},
        {"page up moves the given rows", u"a\r\nb\r\nc\r\nd\r\ne", 0, 12, 12, {M::PageUp}, false, 6, 6},
        {"page up stops at the first row", u"a\r\nb\r\nc\r\nd\r\ne", 0, 3, 3, {M::PageUp}, false, 0, 0},
        {"word right to the end of a word", words, 0, 0, 0, {M::WordRight}, false, 5, 5},
        {"word right at a word's end steps one on", words, 0, 5, 5, {M::WordRight}, false, 6, 6},
        {"word left to the start of the word", words, 0, 9, 9, {M::WordLeft}, false, 6, 6},
        {"Han characters are one run", words, 0, 13, 13, {M::WordRight}, false, 15, 15},
        {"a sign stands alone", words, 0, 15, 15, {M::WordRight}, false, 16, 16},
        {"word left over spaces", words, 0, 13, 13, {M::WordLeft}, false, 11, 11},
        {"word right collapses a selection to its end", words, 0, 2, 4, {M::WordRight}, false, 4, 4},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g(c.text, c.wrap);
        Caret caret;
        // The anchor is set first and the caret second; cases where they differ begin with a
        // selection.
        caret.select(g.store, c.anchor, c.caret);
        for (Motion m : c.motions)
            caret.move(g.store, g.index, m, c.extend, 2);
        EXPECT_EQ(caret.anchor(), c.wantAnchor);
        EXPECT_EQ(caret.position(), c.wantCaret);
    }
}

// Out-of-range or mid-character values are moved to a legal offset, not rejected. The exception is
// a negative length, which is ignored.
TEST(Caret, SelStartAndLengthNeverSplitABreakOrAPair)
{
    // Like a break, a character outside the BMP is never cut in two.
    Grid pair(u"a\U0001F600b");
    Caret p;
    // Offset 2 lies between the two halves of the emoji, so it moves back to 1.
    p.setSelStart(pair.store, 2);
    EXPECT_EQ(p.selStart(), 1);
    // Length 1 from offset 1 would end inside the pair, so it grows to 2.
    p.setSelLength(pair.store, 1);
    EXPECT_EQ(p.selLength(), 2);

    Grid g(u"ab\r\ncd");
    Caret c;
    c.setSelStart(g.store, 3);  // inside the CR LF: before it
    EXPECT_EQ(c.selStart(), 2);
    EXPECT_EQ(c.selLength(), 0);
    c.setSelLength(g.store, 1);  // ends inside the CR LF: past it
    EXPECT_EQ(c.selLength(), 2);
    // The length set just before, 2, is kept.
    c.setSelLength(g.store, -1);  // refused
    EXPECT_EQ(c.selLength(), 2);
    // The start is clamped to the text length, 6.
    c.setSelStart(g.store, 99);
    EXPECT_EQ(c.selStart(), 6);
    // Nothing lies past the end, so any length there becomes 0.
    c.setSelLength(g.store, 5);
    EXPECT_EQ(c.selLength(), 0);
}

// A click between two characters lands on the nearer edge; with `nearest`
// off, on the character the column falls in.
TEST(Caret, PositionAtColumnCountsGbkCells)
{
    // With nearest on, a column snaps to the closer edge. 中 spans columns 1 to 3 with its middle
    // at 2, so 1.9 gives offset 1 and 2.1 gives offset 2. With nearest off, any column inside 中
    // gives 1. A column beyond the text gives the end, 3.
    Grid g(u"a中b");  // cells: a 0, 中 1-2, b 3
    const struct {
        double column;
        bool nearest;
        std::int64_t want;
    } cases[] = {
        {0.4, true, 0}, {0.6, true, 1}, {1.9, true, 1}, {2.1, true, 2}, {1.5, false, 1},
        {2.9, false, 1}, {3.0, false, 2}, {9.0, false, 3}, {9.0, true, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(positionAtColumn(g.store, g.index, 0, c.column, c.nearest), c.want)
            << c.column << (c.nearest ? " nearest" : "");
    // Offset 2 follows a (1 cell) and 中 (2 cells), so its column is 3.
    EXPECT_EQ(columnOf(g.store, g.index, 2), 3);
    // An offset past the end gives the end's column, 1 + 2 + 1 = 4.
    EXPECT_EQ(columnOf(g.store, g.index, 4), 4);
}

}  // namespace
}  // namespace moravel
