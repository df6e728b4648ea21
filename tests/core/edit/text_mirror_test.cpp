#include <gtest/gtest.h>

#include <random>

#include "edit/text_mirror.h"

using moravel::TextChange;
using moravel::TextMirror;

TEST(TextMirror, GivesBackTheRemovedTextOfCountOnlyNotifications)
{
    TextMirror m(u"ab\r\ncd");
    EXPECT_EQ(m.apply(2, 2, u""), (TextChange{2, u"\r\n", u""}));
    EXPECT_EQ(m.apply(1, 2, u"XYZ"), (TextChange{1, u"bc", u"XYZ"}));
    EXPECT_EQ(m.text(), u"aXYZd");
    // Counts that do not fit the text are cut to it.
    EXPECT_EQ(m.apply(4, 10, u"!"), (TextChange{4, u"d", u"!"}));
    EXPECT_EQ(m.apply(-3, 1, u""), (TextChange{0, u"a", u""}));
    EXPECT_EQ(m.apply(99, 0, u"."), (TextChange{4, u"", u"."}));
    EXPECT_EQ(m.text(), u"XYZ!.");
    EXPECT_EQ(m.range(3, 100), u"!.");
    EXPECT_EQ(m.range(-1, 2), u"XY");
}

TEST(TextMirror, MatchesAPlainStringOverRandomEdits)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 10; ++round) {
        std::u16string plain(rng() % 20000, u'a');
        for (auto& c : plain)
            c = char16_t(u'a' + rng() % 26);
        TextMirror m(plain);
        for (int step = 0; step < 1500; ++step) {
            const auto len = std::int32_t(plain.size());
            // Mostly nearby edits, sometimes a jump, sometimes a large run.
            const std::int32_t at = std::int32_t(rng() % std::uint32_t(len + 1));
            const int kind = int(rng() % 20);
            const std::int32_t cut = kind == 0 ? std::int32_t(rng() % std::uint32_t(len - at + 1))
                                               : std::int32_t(rng() % std::uint32_t(std::min(len - at, 3) + 1));
            std::u16string put(kind == 1 ? rng() % 6000 : rng() % 4, u'x');
            for (auto& c : put)
                c = char16_t(u'A' + rng() % 26);
            const TextChange c = m.apply(at, cut, put);
            ASSERT_EQ(c.removed, plain.substr(std::size_t(at), std::size_t(cut)));
            plain.replace(std::size_t(at), std::size_t(cut), put);
            ASSERT_EQ(m.length(), std::int64_t(plain.size()));
            const auto s = std::int64_t(rng() % (plain.size() + 1));
            ASSERT_EQ(m.range(s, 50), plain.substr(std::size_t(s), 50));
        }
        ASSERT_EQ(m.text(), plain);
        m.assign(u"");
        EXPECT_EQ(m.apply(0, 5, u"new"), (TextChange{0, u"", u"new"}));
    }
}

TEST(TextMirror, EditsAtChunkBoundaries)
{
    // Chunks are cut every 2048 characters: edits that empty the last
    // chunk, span whole chunks or land exactly on a boundary.
    struct Edit {
        std::int32_t at, cut, put;
    } edits[] = {
        {4096, 1000, 0},  // the whole last chunk
        {4095, 0, 3},     // just before the new end
        {0, 2048, 0},     // the whole first chunk
        {1000, 2000, 5},  // across a boundary
        {2048, 0, 5000},  // a run that splits its chunk
        {1, 7000, 1},     // nearly everything
        {0, 100, 0},
    };
    std::u16string plain(5096, u' ');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = char16_t(u'a' + i % 26);
    TextMirror m(plain);
    for (const auto& e : edits) {
        const std::u16string put(std::size_t(e.put), u'#');
        const std::size_t at = std::min<std::size_t>(std::size_t(e.at), plain.size());
        const std::size_t cut = std::min<std::size_t>(std::size_t(e.cut), plain.size() - at);
        EXPECT_EQ(m.apply(e.at, e.cut, put).removed, plain.substr(at, cut)) << e.at;
        plain.replace(at, cut, put);
        // Read from both ends, then the middle (the search starts from the
        // last chunk found).
        EXPECT_EQ(m.range(std::int64_t(plain.size()) - 3, 3), plain.substr(plain.size() - std::min<std::size_t>(3, plain.size())));
        EXPECT_EQ(m.range(0, 3), plain.substr(0, 3));
        EXPECT_EQ(m.range(std::int64_t(plain.size() / 2), 2), plain.substr(plain.size() / 2, 2));
        EXPECT_EQ(m.text(), plain) << e.at;
    }
}
