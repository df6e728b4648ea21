/*
 * Tests the line rearranging commands. left2right mirrors each line, up2down reverses the order of
 * lines, hang2l folds the second half of the lines beside the first, and l2hang cuts each line at
 * a width taken from an optional answer, with a default from l2hangDefaultWidth. In every
 * expectation CR LF is the line break, and surrogate pairs stay whole.
 */
#include "convert/rearrange.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(Left2right, MirrorsEveryLine)
{
    EXPECT_EQ(left2right(u"abc\r\n12"), u"cba\r\n21");
    EXPECT_EQ(left2right(u"中文a\r\n\r\nx\r\n"), u"a文中\r\n\r\nx\r\n");
    EXPECT_EQ(left2right(u""), u"");
    EXPECT_EQ(left2right(u"no break"), u"kaerb on");
}

TEST(Left2right, KeepsSurrogatePairsInOrder)
{
    // Each pair moves as one unit, so the astral characters stay valid after mirroring.
    EXPECT_EQ(left2right(u"a\U0001F600b\U00020000"), u"\U00020000b\U0001F600a");
}

TEST(Up2down, ReversesTheLines)
{
    EXPECT_EQ(up2down(u"1\r\n2\r\n3"), u"3\r\n2\r\n1");
    // A trailing CR LF leaves an empty last line, which comes first after reversal.
    EXPECT_EQ(up2down(u"1\r\n2\r\n"), u"\r\n2\r\n1");
    EXPECT_EQ(up2down(u"one line"), u"one line");
    EXPECT_EQ(up2down(u""), u"");
    EXPECT_EQ(up2down(u"\r\n"), u"\r\n");
    // Lone CR and LF stay inside their lines; only CR LF separates.
    EXPECT_EQ(up2down(u"a\r\r\nb\n\r\n\r\nc"), u"c\r\n\r\nb\n\r\na\r");
}

TEST(Hang2l, FoldsTheSecondHalfBesideTheFirst)
{
    // Five lines fold as the first three beside the last two, joined by U+3000; the middle line
    // stays alone, and each output line ends in CR LF.
    EXPECT_EQ(hang2l(u"1\r\n2\r\n3\r\n4\r\n5"), u"1　4\r\n2　5\r\n3\r\n");
    EXPECT_EQ(hang2l(u"1\r\n2\r\n3\r\n4"), u"1　3\r\n2　4\r\n");
    EXPECT_EQ(hang2l(u"a\r\nb"), u"a　b\r\n");
    // A text ending in CR LF has an empty last line.
    EXPECT_EQ(hang2l(u"a\r\nb\r\n"), u"a　\r\nb\r\n");
}

TEST(Hang2l, EmptyForTextWithoutLinesToFold)
{
    EXPECT_EQ(hang2l(u""), u"");
    EXPECT_EQ(hang2l(u"no break"), u"");
    // A leading empty line also yields nothing.
    EXPECT_EQ(hang2l(u"\r\na\r\nb"), u"");
}

TEST(L2hang, DefaultWidthIsHalfTheFirstLine)
{
    // Five characters halve to 2, rounding down; one character gives 0.
    EXPECT_EQ(l2hangDefaultWidth(u"abcde\r\nxx"), u"2");
    EXPECT_EQ(l2hangDefaultWidth(u"a"), u"0");
    EXPECT_EQ(l2hangDefaultWidth(u"中文中文中文"), u"3");
}

TEST(L2hang, CancelledEmptyOrDefaultAnswerCutsEveryLineAtItsHalf)
{
    const std::u16string expected = u"ab\r\n1\r\ncde\r\n23\r\n";
    EXPECT_EQ(l2hang(u"abcde\r\n123", std::nullopt), expected);
    EXPECT_EQ(l2hang(u"abcde\r\n123", u""), expected);
    EXPECT_EQ(l2hang(u"abcde\r\n123", u"2"), expected);
}

TEST(L2hang, NumberAnswerCutsAtThatWidth)
{
    // Default would be 1; 3 cuts every line after three characters and the
    // right part loses its leading spaces.
    EXPECT_EQ(l2hang(u"ab\r\nabc \u3000x", u"3"), u"ab\r\nabc\r\n\r\nx\r\n");
    EXPECT_EQ(l2hang(u"abcd\r\nxy", u"10"), u"abcd\r\nxy\r\n\r\n\r\n");
}

TEST(L2hang, NonNumericOrNegativeAnswerCountsAsZero)
{
    const std::u16string expected = u"\r\n\r\nabcd\r\nxy\r\n";
    EXPECT_EQ(l2hang(u"abcd\r\n  xy", u"abc"), expected);
    EXPECT_EQ(l2hang(u"abcd\r\n  xy", u"-4"), expected);
    // Also where the default is 0 (a first line of one character), and for
    // text that only begins with the default.
    EXPECT_EQ(l2hang(u"a\r\nabcd", u"x"), u"\r\n\r\na\r\nabcd\r\n");
    EXPECT_EQ(l2hang(u"a\r\nabcd", u"0"), u"\r\nab\r\na\r\ncd\r\n");
    // "2x" reads as 2, so it gives the same result as the default answer.
    EXPECT_EQ(l2hang(u"abcde\r\n123", u"2x"), u"ab\r\n12\r\ncde\r\n3\r\n");
}

TEST(L2hang, EmptyTextGivesEmptyResult)
{
    EXPECT_EQ(l2hang(u"", u"3"), u"");
}

TEST(L2hang, CutNeverSplitsASurrogatePair)
{
    // The cut point moves so the pair stays whole in the left part.
    EXPECT_EQ(l2hang(u"a\U0001F600b", std::nullopt), u"a\U0001F600\r\nb\r\n");
    EXPECT_EQ(l2hang(u"x\r\na\U0001F600b", u"2"), u"x\r\na\U0001F600\r\n\r\nb\r\n");
}

}  // namespace
}  // namespace moravel
