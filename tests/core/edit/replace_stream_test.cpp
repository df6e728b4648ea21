// Replace all and regular-expression Replace streamed against the whole-text
// functions, on random texts cut at random places.
#include "edit/replace_stream.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/stream_feed.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

std::u16string randomText(std::mt19937& rng)
{
    const std::u16string alphabet[] = {u"a", u"b", u"A", u"ab", u"aab", u" ", u"\r\n", u"\r", u"\n", u"中",
                                       u"\xD83D\xDE00", u"x", u"ba", u"AB"};
    std::u16string s;
    for (int k = rng() % 60; k > 0; --k)
        s += alphabet[rng() % std::size(alphabet)];
    return s;
}

std::u16string wholeReplaceAll(const std::u16string& text, std::u16string_view find, std::u16string_view with,
                               const ReplaceAllOptions& o)
{
    std::u16string result = text;
    EXPECT_EQ(replaceAllPlain(text, find, with, o, [&](std::u16string&& t) { result = std::move(t); }),
              ReplaceAllStatus::Done);
    return result;
}

TEST(ReplaceStream, PlainReplaceAllStreamsWhereOnePassIsFinal)
{
    struct Case {
        const char16_t* find;
        const char16_t* with;
        ReplaceAllOptions options;
        bool streams;
    };
    const Case cases[] = {
        {u"ab", u"x", {}, true},              // nothing the replacement can join
        {u"ab", u"xab", {}, true},            // the find text in the replacement: one pass by the rule
        {u"ab", u"b", {}, false},             // "aab" -> "ab" -> "b": a cascade to the left
        {u"ab", u"a", {}, false},             // "abb" -> "ab": to the right
        {u"ab", u"", {}, false},              // "aabb" -> "ab" -> "": across the join
        {u"a", u"", {}, true},                // one unit deleted joins nothing
        {u"ab", u"B", {}, false},             // "B" folds to the "b" that ends the find text
        {u"ab", u"B", {true, false, false}, true},
        {u"^回车符", u" ", {}, true},          // the line-break token, CR LF cut anywhere
        {u"a", u"b", {false, true, false}, true},   // whole word: " a " -> "b" leaves no space to share
        {u"a", u" b", {false, true, false}, false},
        {u"aA中", u"xyz", {false, false, true}, true},  // one by one
        {u"ab", u"ba", {true, false, true}, true},
        {u"abc", u"ab", {false, false, true}, false},   // one by one of unequal lengths: the refusal, no stream
    };
    std::mt19937 rng(36);
    for (const Case& c : cases) {
        auto probe = replaceAllStream(c.find, c.with, c.options);
        ASSERT_EQ(bool(probe), c.streams) << toUtf8(c.find) << " -> " << toUtf8(c.with);
        if (!probe)
            continue;
        for (int n = 0; n < 300; ++n) {
            const std::u16string text = randomText(rng);
            auto stream = replaceAllStream(c.find, c.with, c.options);
            ASSERT_EQ(streamed(*stream, text, rng), wholeReplaceAll(text, c.find, c.with, c.options))
                << toUtf8(c.find) << " -> " << toUtf8(c.with) << " on " << toUtf8(text);
        }
    }
}

TEST(ReplaceStream, RegexStreamsOnlyPatternsThatKeepToALine)
{
    struct Case {
        const char16_t* pattern;
        const char16_t* with;
        bool global;
        bool streams;
    };
    const Case cases[] = {
        {u"a+b", u"[$&]", true, true},
        {u"(a|b)\\w", u"$1", true, true},
        {u"[ab中]+", u"-", false, true},  // only the first match
        {u"(?:ab)+", u"$$", true, true},
        {u"a*", u"-", true, false},        // matches the empty text
        {u"a|", u"-", true, false},
        {u"a\\s", u"-", true, false},      // \s takes a line break
        {u"[^a]", u"-", true, false},
        {u"a.", u"-", true, false},
        {u"^a", u"-", true, false},
        {u"a$", u"-", true, false},
        {u"\\ba", u"-", true, false},
        {u"(?<=b)a", u"-", true, false},
        {u"(a)\\1", u"-", true, false},
        {u"[\\t-z]", u"-", true, false},   // a range from a tab takes CR and LF
        {u"ab", u"$`", true, false},       // the text before the match
        {u"ab", u"$'", true, false},
        {u"a(", u"-", true, false},        // invalid
    };
    std::mt19937 rng(360);
    for (const Case& c : cases) {
        RegexOptions o;
        o.global = c.global;
        o.ignoreCase = true;
        auto probe = regexReplaceStream(c.pattern, c.with, o);
        ASSERT_EQ(bool(probe), c.streams) << toUtf8(c.pattern);
        if (!probe)
            continue;
        for (int n = 0; n < 200; ++n) {
            const ScopedPieceStretch stretch(1 + rng() % 16);
            const std::u16string text = randomText(rng);
            auto stream = regexReplaceStream(c.pattern, c.with, o);
            const RegexReplaceResult whole = regexReplace(text, c.pattern, c.with, o);
            ASSERT_EQ(whole.status, RegexStatus::Ok);
            ASSERT_EQ(streamed(*stream, text, rng), whole.text) << toUtf8(c.pattern) << " on " << toUtf8(text);
        }
    }
}

}  // namespace
