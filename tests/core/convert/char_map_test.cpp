#include "convert/char_map.h"

#include <gtest/gtest.h>

namespace moravel {
namespace {

TEST(CharMap, PairsActLikeSuccessiveReplacementPasses)
{
    CharMap m;
    // a -> b, then b -> c: an 'a' becomes 'c' as it would after both passes;
    // c -> a comes last and turns every 'c' so far (the original a, b, c) into 'a'.
    m.addSequentialPairs(u"ab", u"bc");
    EXPECT_EQ(m(u'a'), u'c');
    EXPECT_EQ(m(u'b'), u'c');
    m.addSequentialPairs(u"c", u"a");
    EXPECT_EQ(m(u'a'), u'a');
    EXPECT_EQ(m(u'b'), u'a');
    EXPECT_EQ(m(u'c'), u'a');
    EXPECT_EQ(m(u'd'), u'd');
}

TEST(CharMap, LaterPairForAnAlreadyReplacedCharacterFindsNothing)
{
    CharMap m;
    m.addSequentialPairs(u"xx", u"yz");
    EXPECT_EQ(m(u'x'), u'y');
    std::u16string s = u"axb";
    m.applyInPlace(s);
    EXPECT_EQ(s, u"ayb");
}

}  // namespace
}  // namespace moravel
