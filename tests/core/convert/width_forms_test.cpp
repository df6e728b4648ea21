#include "convert/width_forms.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(Qbj, DefaultTickConvertsPunctuationAndSpacePairs)
{
    EXPECT_EQ(qbj(u"a, b.  c^", kToFullWidth, {}), u"a， b。\u3000c∧");
    EXPECT_EQ(qbj(u"x y", kToFullWidth, {}), u"x y");
    EXPECT_EQ(qbj(u"1(2)\\'", kToFullWidth, {}), u"1（2）＼＇");
}

TEST(Qbj, FullToHalfWithPunctuation)
{
    EXPECT_EQ(qbj(u"\u3000（。，∧", kToHalfWidth, {}), u"  (.,^");
    EXPECT_EQ(qbj(u"（", 5, {}), u"(");
}

TEST(Qbj, EachClassOnlyWhenTicked)
{
    const std::u16string text = u"aB3,\"";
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
    EXPECT_EQ(qbj(u"\"a\"\r\n\"b", kToFullWidth, quotes), u"“a”\r\n“b");
    EXPECT_EQ(qbj(u"“a”", kToHalfWidth, quotes), u"\"a\"");
}

}  // namespace
}  // namespace moravel
