#include "convert/jianfan_phrases.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/jianfan.h"
#include "convert/jianfan_phrase_table.h"

namespace moravel {
namespace {

struct Case {
    std::u16string in;
    std::u16string out;
};

// Expected results are what OpenCC's s2t.json / t2s.json give.
TEST(Jf2fjPhrases, ConvertsByLongestPhraseThenCharacter)
{
    const Case toTraditional[] = {
        {u"公里", u"公里"},
        {u"头发", u"頭髮"},
        {u"干部干燥", u"幹部乾燥"},
        {u"系统联系", u"系統聯繫"},
        {u"制造复杂", u"製造複雜"},
        {u"后来皇后", u"後來皇后"},
        {u"以后发现头发", u"以後發現頭髮"},
        {u"里面", u"裏面"},
        {u"一干二净", u"一乾二淨"},
        // Keys and values outside the BMP.
        {u"\U0003129C", u"\U0002A23C"},
        {u"折足复\U0002B5E7", u"折足覆餗"},
        {u"", u""},
    };
    for (const auto& c : toTraditional)
        EXPECT_EQ(jf2fjPhrases(c.in, kToTraditional), c.out);
    const Case toSimplified[] = {
        {u"乾燥", u"干燥"},   {u"幹部", u"干部"},   {u"頭髮", u"头发"},
        {u"瞭解", u"了解"},   {u"乾隆", u"乾隆"},   {u"覆蓋", u"覆盖"},
        {u"\u408E", u"\U0002539D"},
    };
    for (const auto& c : toSimplified)
        EXPECT_EQ(jf2fjPhrases(c.in, kToSimplified), c.out);
    // Any direction but 4 converts to simplified, as jf2fj does.
    EXPECT_EQ(jf2fjPhrases(u"頭髮", 0), u"头发");
}

TEST(Jf2fjPhrases, UnmatchedUnitsPassThroughAndBreakPhrases)
{
    // A lone surrogate, a NUL or any character no dictionary holds is copied
    // and ends the phrase before it: 头 and 发 then convert on their own.
    for (std::u16string sep : {std::u16string(1, char16_t(0xD800)), std::u16string(1, char16_t(0xDC00)),
                               std::u16string(1, u'\0'), std::u16string(u"a"), std::u16string(u"\uE000")}) {
        EXPECT_EQ(jf2fjPhrases(u"头" + sep + u"发展", kToTraditional), u"頭" + sep + u"發展");
        EXPECT_EQ(jf2fjPhrases(sep, kToTraditional), sep);
    }
    // A high surrogate before a whole pair does not hide the pair.
    EXPECT_EQ(jf2fjPhrases(u"\xD800\U0003129C", kToTraditional), u"\xD800\U0002A23C");
    const std::u16string plain = u"ASCII text 123\r\n\U0001F600";
    EXPECT_EQ(jf2fjPhrases(plain, kToTraditional), plain);
    EXPECT_EQ(jf2fjPhrases(plain, kToSimplified), plain);
}

// Text built from the dictionaries' own keys and characters, so that phrases
// overlap and abut at every kind of boundary.
std::u16string mixedText(std::size_t pieces, unsigned seed)
{
    const PhraseTrie* tries[] = {&jianfan_tables::kSimplifiedToTraditionalPhrases,
                                 &jianfan_tables::kTraditionalToSimplifiedPhrases};
    std::mt19937 rng(seed);
    std::u16string text;
    for (std::size_t k = 0; k < pieces; ++k) {
        const PhraseTrie& t = *tries[rng() % 2];
        // A value of a random node: a dictionary phrase of the other script.
        std::uint32_t v;
        do
            v = t.value[rng() % t.nodeCount];
        while (v == kNoPhraseValue);
        std::u16string_view phrase(t.pool + (v >> 8), v & 0xFF);
        text += phrase.substr(0, 1 + rng() % phrase.size());
        if (rng() % 8 == 0)
            text += u"，\xD800";
    }
    return text;
}

TEST(Jf2fjPhrases, PiecesConvertAsTheWhole)
{
    const std::u16string text = mixedText(3000, 21);
    for (int direction : {kToTraditional, kToSimplified}) {
        const std::u16string whole = jf2fjPhrases(text, direction);
        const PhraseConverter converter(direction);
        ASSERT_GE(converter.lookahead(), 14u);
        std::mt19937 rng(5);
        std::u16string pending, out;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t n = std::min<std::size_t>(text.size() - at, 1 + rng() % 40);
            pending.append(text, at, n);
            at += n;
            const std::size_t used = converter.convert(pending, out, false);
            ASSERT_LE(used, pending.size());
            ASSERT_TRUE(pending.size() - used < converter.lookahead());
            pending.erase(0, used);
        }
        converter.convert(pending, out, true);
        EXPECT_EQ(out, whole);
    }
}

TEST(Jf2fjPhrases, DiffersFromCharacterModeOnlyWhereAPhraseDecides)
{
    // On text without phrases both modes agree for GBK characters.
    const std::u16string text = u"简体中文，书写与阅读。";
    EXPECT_EQ(jf2fjPhrases(text, kToTraditional), jf2fj(text, kToTraditional));
    EXPECT_NE(jf2fjPhrases(u"头发", kToTraditional), jf2fj(u"头发", kToTraditional));
}

}  // namespace
}  // namespace moravel
