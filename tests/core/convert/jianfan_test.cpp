/*
 * Tests jf2fj, the character-by-character conversion between simplified and traditional Chinese,
 * and the two pair tables it draws on. The conversion tests cover how the direction is chosen,
 * that length and unmapped characters are kept, and a round trip of common text. checkTable then
 * checks each table's invariants, and the last test compares the tables with the Han database
 * counts recorded at build time.
 */
#include "convert/jianfan.h"

#include <gtest/gtest.h>

#include <set>

#include "convert/jianfan_table.h"
#include "text/gbk.h"

namespace moravel {
namespace {

TEST(Jf2fj, ConvertsCharacterForCharacter)
{
    EXPECT_EQ(jf2fj(u"简体中文，发展与后来。", kToTraditional), u"簡體中文，發展與後來。");
    EXPECT_EQ(jf2fj(u"簡體中文，發展與後來。", kToSimplified), u"简体中文，发展与后来。");
}

TEST(Jf2fj, AnyDirectionButFourMeansTraditionalToSimplified)
{
    // Neither 7 nor 0 is the traditional direction, and both convert to simplified.
    EXPECT_EQ(jf2fj(u"發", 7), u"发");
    EXPECT_EQ(jf2fj(u"發", 0), u"发");
}

TEST(Jf2fj, KeepsLengthAndLeavesUnmappedCharactersAlone)
{
    const std::u16string mixed = u"ASCII 123 text\r\n中文\U0001F600\uE000\u00E9";
    for (int direction : {kToTraditional, kToSimplified}) {
        const std::u16string out = jf2fj(mixed, direction);
        // Size is checked on its own as well as content, so a mapping that changed the number of
        // code units shows up directly.
        EXPECT_EQ(out.size(), mixed.size());
        EXPECT_EQ(out, mixed);
    }
    EXPECT_EQ(jf2fj(u"", kToTraditional), u"");
}

TEST(Jf2fj, CommonTextSurvivesARoundTrip)
{
    const std::u16string text = u"这是一个简单的测试：我们说汉语，写汉字，学习历史和地理。";
    EXPECT_EQ(jf2fj(jf2fj(text, kToTraditional), kToSimplified), text);
    EXPECT_NE(jf2fj(text, kToTraditional), text);
}

// Each pair must map to a different character, each source may appear only once, and both
// characters must be GBK-encodable with a combined GB length of 4, that is two bytes each.
void checkTable(std::span<const JianfanPair> pairs)
{
    ASSERT_GT(pairs.size(), 2000u);
    std::set<char16_t> sources;
    for (const auto& p : pairs) {
        EXPECT_NE(p.from, p.to);
        EXPECT_TRUE(sources.insert(p.from).second) << "duplicate source U+" << std::hex << int(p.from);
        const std::u16string both{p.from, p.to};
        EXPECT_TRUE(gbkEncodable(both));
        EXPECT_EQ(gbLen(both), 4);
    }
}

TEST(JianfanTable, OneToOneGbkPairsEachWay)
{
    checkTable(simplifiedToTraditionalPairs());
    checkTable(traditionalToSimplifiedPairs());
}

TEST(JianfanTable, HanDatabaseConfirmsAlmostEveryPair)
{
    const JianfanSourceInfo& info = jianfanSourceInfo();
    if (!info.unihanChecked)
        GTEST_SKIP() << "the Unicode Han database was not available at build time";
    // Multiplying both sides keeps the 90 percent threshold in integers: with 2500 pairs, more
    // than 2250 must be confirmed.
    EXPECT_GT(info.simplifiedToTraditionalConfirmed * 10, simplifiedToTraditionalPairs().size() * 9);
    EXPECT_GT(info.traditionalToSimplifiedConfirmed * 10, traditionalToSimplifiedPairs().size() * 9);
}

}  // namespace
}  // namespace moravel
