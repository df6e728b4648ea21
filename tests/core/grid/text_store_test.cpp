/*
 * Tests TextStore against a plain std::u16string: random replacements, each followed by a random
 * view and a single-unit read, then taking the text out, adopting a buffer with no spare room,
 * cutting out-of-range arguments to the text, and inserting a view that points into the store's
 * own buffer.
 */
#include <gtest/gtest.h>

#include <random>

#include "grid/text_store.h"

using namespace moravel;

namespace {

TEST(TextStore, ReplacesAndReadsLikeAString)
{
    std::mt19937 rng(7);
    std::u16string ref = u"甲乙丙丁\r\nabc";
    TextStore store;
    store.assign(ref);
    for (int step = 0; step < 2000; ++step) {
        const auto n = std::int64_t(ref.size());
        const std::int64_t pos = std::uniform_int_distribution<std::int64_t>(0, n)(rng);
        // At most five units are removed, and never past the end of the text.
        const std::int64_t removed = std::uniform_int_distribution<std::int64_t>(0, std::min<std::int64_t>(n - pos, 5))(rng);
        // Now and then an insertion larger than any gap so far.
        const std::size_t len = step % 500 == 0 ? 5000 : std::uniform_int_distribution<std::size_t>(0, 4)(rng);
        const std::u16string ins(len, char16_t(u'a' + step % 26));
        ref.replace(std::size_t(pos), std::size_t(removed), ins);
        store.replace(pos, removed, ins);
        ASSERT_EQ(store.size(), std::int64_t(ref.size()));
        // from and count always stay inside the text, so the views here are never cut.
        const std::int64_t from = std::uniform_int_distribution<std::int64_t>(0, store.size())(rng);
        const std::int64_t count = std::uniform_int_distribution<std::int64_t>(0, store.size() - from)(rng);
        std::u16string scratch;
        ASSERT_EQ(store.view(from, count, scratch), std::u16string_view(ref).substr(std::size_t(from), std::size_t(count)));
        // at() is only read at a position that holds a unit.
        if (from < store.size()) {
            ASSERT_EQ(store.at(from), ref[std::size_t(from)]);
        }
    }
    EXPECT_EQ(store.text(), ref);
    // Taking the text closes the gap wherever it is and empties the store.
    store.replace(store.size() / 2, 0, u"|");
    ref.insert(ref.size() / 2, u"|");
    EXPECT_EQ(store.take(), ref);
    EXPECT_EQ(store.size(), 0);
    // After take() the empty store still accepts edits.
    store.replace(0, 0, u"z");
    EXPECT_EQ(store.text(), u"z");
}

// A text whose buffer has no spare room is taken with no gap; the first
// edit makes one.
TEST(TextStore, TakesAFullBufferAndGrowsTheGapOnTheFirstEdit)
{
    std::u16string full(5000, u'a');
    // shrink_to_fit is only a request, so the buffer may still have spare room.
    full.shrink_to_fit();
    TextStore store;
    store.assign(std::move(full));
    // One of the 5000 units becomes bc, leaving 2500 a's before it and 2499 after.
    store.replace(2500, 1, u"bc");
    store.replace(0, 0, u"<");
    store.replace(store.size(), 0, u">");
    EXPECT_EQ(store.text(), u"<" + std::u16string(2500, u'a') + u"bc" + std::u16string(2499, u'a') + u">");
}

TEST(TextStore, CutsRangesToTheText)
{
    TextStore store;
    store.assign(u"abc");
    EXPECT_EQ(store.range(1, 100), u"bc");
    // The start is moved up to 0 and the count of 2 is kept, giving ab; replace(-3, 1, ...) below
    // does the same and swaps out a.
    EXPECT_EQ(store.range(-5, 2), u"ab");
    EXPECT_EQ(store.range(7, 2), u"");
    // The removal is cut to the one unit after position 2, so only c is replaced.
    store.replace(2, 100, u"XY");
    EXPECT_EQ(store.text(), u"abXY");
    store.replace(-3, 1, u"<");
    EXPECT_EQ(store.text(), u"<bXY");
}

TEST(TextStore, InsertingAViewOfItself)
{
    TextStore store;
    store.assign(u"0123456789");
    std::u16string scratch;
    const std::u16string_view v = store.view(0, 10, scratch);  // into the buffer
    // The inserted view points into the buffer being edited, so the result must still be 01234,
    // then the old ten digits, then 56789.
    store.replace(5, 0, v);
    EXPECT_EQ(store.text(), u"01234012345678956789");
}

}  // namespace
