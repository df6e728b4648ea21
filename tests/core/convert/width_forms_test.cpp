/*
 * Tests the qbj width conversion in both directions. It checks which character classes each
 * QbjOptions field gates and that all-false options leave text unchanged. It checks that quotes
 * alternate open and close across line breaks. It also checks that the streams from qbjStream and
 * jf2fjStream give the same output as their whole-text forms, however the input is cut into
 * pieces.
 */
#include "convert/width_forms.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/jianfan.h"
#include "core/text/stream_feed.h"

namespace moravel {
namespace {

TEST(Qbj, DefaultTickConvertsPunctuationAndSpacePairs)
{
    // With the default options, a comma and a full stop turn full-width, and a run of two spaces
    // becomes one ideographic space. The single space after the comma, like the one in the next
    // check, stays as it is.
    EXPECT_EQ(qbj(u"a, b.  c^", kToFullWidth, {}), u"a， b。\u3000c∧");
    EXPECT_EQ(qbj(u"x y", kToFullWidth, {}), u"x y");
    EXPECT_EQ(qbj(u"1(2)\\'", kToFullWidth, {}), u"1（2）＼＇");
}

TEST(Qbj, FullToHalfWithPunctuation)
{
    EXPECT_EQ(qbj(u"\u3000（。，∧", kToHalfWidth, {}), u"  (.,^");
    // A direction value of 5 gives the same half-width result as kToHalfWidth for this character.
    EXPECT_EQ(qbj(u"（", 5, {}), u"(");
}

TEST(Qbj, EachClassOnlyWhenTicked)
{
    const std::u16string text = u"aB3,\"";
    // Each call ticks one field. By the outputs, the second field gates digits, the third
    // lower-case letters and the fourth upper-case letters. The comma and the double quote stay
    // because the first and last fields are off.
    EXPECT_EQ(qbj(text, kToFullWidth, {false, true, false, false, false}), u"aB３,\"");
    EXPECT_EQ(qbj(text, kToFullWidth, {false, false, true, false, false}), u"ａB3,\"");
    EXPECT_EQ(qbj(text, kToFullWidth, {false, false, false, true, false}), u"aＢ3,\"");
    EXPECT_EQ(qbj(u"ａＢ３", kToHalfWidth, {false, true, true, true, false}), u"aB3");
}

TEST(Qbj, NoTickLeavesTextUnchanged)
{
    const std::u16string text = u"aB3,  \"（。”\u3000";
    for (int direction : {kToFullWidth, kToHalfWidth})
        EXPECT_EQ(qbj(text, direction, {false, false, false, false, false}), text);
}

TEST(Qbj, QuotesAlternateOverTheWholeText)
{
    const QbjOptions quotes{false, false, false, false, true};
    // The open and close count runs over the whole text: the quote after the CR LF is the third
    // one, so it opens again.
    EXPECT_EQ(qbj(u"\"a\"\r\n\"b", kToFullWidth, quotes), u"“a”\r\n“b");
    EXPECT_EQ(qbj(u"“a”", kToHalfWidth, quotes), u"\"a\"");
}

TEST(Qbj, StreamGivesTheWholeTextResultForAnyCut)
{
    // Runs of spaces and quotes cut everywhere, with every tick and direction.
    const std::u16string alphabet[] = {u" ", u" ", u"\u3000", u"\"", u"\"", u"“", u"”", u"a", u"Z", u"5", u",",
                                       u"，", u"\r\n", u"\xD83D\xDE00", u"中"};
    std::mt19937 rng(36);
    for (int n = 0; n < 400; ++n) {
        // Each round draws a new value for ScopedPieceStretch from 1 to 16, an input of up to 79
        // alphabet pieces, random options and the next direction in turn.
        const ScopedPieceStretch stretch(1 + rng() % 16);
        std::u16string in;
        for (int k = rng() % 80; k > 0; --k)
            in += alphabet[rng() % std::size(alphabet)];
        const QbjOptions o{bool(rng() % 2), bool(rng() % 2), bool(rng() % 2), bool(rng() % 2), bool(rng() % 2)};
        const int direction = n % 2 ? kToFullWidth : kToHalfWidth;
        auto stream = qbjStream(direction, o);
        // Failures carry the round number n. rng is handed to streamed as well, so the cuts differ
        // from round to round.
        ASSERT_EQ(streamed(*stream, in, rng), qbj(in, direction, o)) << n;
        // The same input, plus characters with simplified and traditional forms, goes through the
        // jf2fj stream. Its target follows the direction, so both targets are covered.
        auto jf = jf2fjStream(direction == kToFullWidth ? kToTraditional : kToSimplified);
        ASSERT_EQ(streamed(*jf, in + u"汉漢后後", rng),
                  jf2fj(in + u"汉漢后後", direction == kToFullWidth ? kToTraditional : kToSimplified));
    }
}

}  // namespace
}  // namespace moravel
