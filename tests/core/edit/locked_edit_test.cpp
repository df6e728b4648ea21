/*
 * Checks the locked-edit helpers: the run of blanks that stands in for removed text, how much of
 * the text after the caret an insertion takes over and whether it is refused, and which characters
 * count as vertical lines.
 */
#include <gtest/gtest.h>

#include "edit/locked_edit.h"
#include "text/utf8.h"

namespace moravel {
namespace {

TEST(LockedEdit, BlanksAsWideAsTheRemovedText)
{
    EXPECT_EQ(blanksFor(u"中文"), u"    ");
    // Widths add per character: "a" is one blank and 中 two, so three. The heavy line ━ counts as
    // wide, so two of them give four, and an empty run gives none.
    EXPECT_EQ(blanksFor(u"a中"), u"   ");
    EXPECT_EQ(blanksFor(u"━━"), u"    ");
    EXPECT_EQ(blanksFor(u""), u"");
}

// A table cell of spaces between two vertical lines, the caret after "┃".
TEST(LockedEdit, InsertionTarget)
{
    const struct {
        const char* what;
        std::u16string text;
        std::int32_t caret, selLength;
        std::u16string insert;
        bool refused;
        std::u16string replaced;  // the characters the insertion takes over
    } cases[] = {
        {"three ASCII characters take three cells", u"┃      │", 1, 0, u"abc", false, u"   "},
        {"a Chinese character takes two", u"┃      │", 1, 0, u"中文", false, u"    "},
        {"running over a light line is refused", u"┃  │  ┃", 1, 0, u"abc", true, u"  │"},
        {"running over a heavy line is refused", u"┃  ┃", 1, 0, u"中文", true, u"  ┃"},
        {"right before a line", u"┃  │", 3, 0, u"a", true, u"│"},
        {"a selection is replaced as it is", u"┃abcdef│", 1, 2, u"中文字", false, u"ab"},
        {"a selection holding a line is refused", u"┃ab│cd┃", 1, 4, u"x", true, u"ab│c"},
        {"nothing after the caret: plain insertion", u"┃ab", 3, 0, u"xyz", false, u""},
        {"the end of the text cuts the overwrite", u"ab", 1, 0, u"xyz", false, u"b"},
        {"overwriting stops at the line break", u"ab\r\ncd", 1, 0, u"xyz", false, u"b"},
        {"the caret on the line break", u"ab\r\ncd", 2, 0, u"x", false, u""},
        {"empty insertion with nothing selected", u"┃ │", 1, 0, u"", false, u""},
        {"a character outside the BMP is taken whole", u"┃a\U0001F600b", 1, 0, u"中", false, u"a\U0001F600"},
    };
    for (const auto& c : cases) {
        // The view starts at the caret, so the helper sees only what follows it. The selLength it
        // returns is laid back onto the full text at the caret to get the run taken over. For
        // example, "abc" at caret 1 of "┃      │" takes three spaces.
        const LockedInsertion r = lockedInsertion(std::u16string_view(c.text).substr(c.caret), c.selLength, c.insert);
        EXPECT_EQ(r.refused, c.refused) << c.what;
        EXPECT_EQ(toUtf8(c.text.substr(c.caret, r.selLength)), toUtf8(c.replaced)) << c.what;
    }
}

TEST(LockedEdit, VerticalLines)
{
    EXPECT_TRUE(holdsVerticalLine(u"a│"));
    EXPECT_TRUE(holdsVerticalLine(u"┃"));
    // Horizontal lines, a crossing and the ASCII bar are not vertical lines, so a run holding only
    // these must not count.
    EXPECT_FALSE(holdsVerticalLine(u"━─┼╋|"));
}

}  // namespace
}  // namespace moravel
