#include <gtest/gtest.h>

#include <random>

#include "grid/change_log.h"

using namespace moravel;

namespace {

// Edits of every shape on one store, noted in a log and replayed on a copy
// of the text as it was when the log was last taken: the copy follows.
TEST(ChangeLog, ReplayedOnACopyOfTheTextItMakesTheSameText)
{
    std::mt19937 rng(11);
    const std::u16string start = u"甲乙丙丁\r\n戊己庚辛壬癸\r\nabcdefghij";
    TextStore live;
    live.assign(start);
    TextStore copy;
    copy.assign(start);
    ChangeLog log;
    std::int64_t caret = 3;
    auto pick = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng); };
    auto edit = [&](std::int64_t pos, std::int64_t removed, std::u16string_view added) {
        pos = std::clamp<std::int64_t>(pos, 0, live.size());
        removed = std::clamp<std::int64_t>(removed, 0, live.size() - pos);
        live.replace(pos, removed, added);
        ASSERT_TRUE(log.note(pos, removed, added));
        caret = pos + std::int64_t(added.size());
    };
    for (int step = 0; step < 4000; ++step) {
        switch (step % 7 == 0 ? pick(0, 5) : pick(0, 2)) {
        case 0: edit(caret, 0, std::u16string(std::size_t(pick(1, 2)), char16_t(u'a' + step % 26))); break;  // typing
        case 1: edit(caret - 1, 1, u""); break;                                                              // Backspace
        case 2: edit(caret, 1, u""); break;                                                                  // Delete
        case 3: edit(caret - pick(0, 4), pick(0, 8), u"替换"); break;  // over the typed text and beyond it
        case 4: caret = pick(0, live.size()); break;                    // the caret moves
        default: edit(pick(0, live.size()), pick(0, 3), u"远处"); break;
        }
        if (step % 97 == 0) {
            applyChanges(copy, log.take());
            ASSERT_EQ(copy.text(), live.text()) << "step " << step;
            ASSERT_EQ(unitsHash(copy), unitsHash(live));
        }
    }
    applyChanges(copy, log.take());
    EXPECT_EQ(copy.text(), live.text());
}

TEST(ChangeLog, TypingOnIsOneChangeAndTheBoundsEmptyIt)
{
    ChangeLog log(100, 3);
    std::int64_t at = 10;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(log.note(at++, 0, u"字"));
    ASSERT_TRUE(log.note(--at, 1, u""));  // Backspace
    ASSERT_TRUE(log.note(5, 2, u""));  // a deletion away from the typing
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log.room(51));
    EXPECT_FALSE(log.room(52));
    // Past the number of changes, then past the units: the log gives up.
    ASSERT_TRUE(log.note(0, 0, u"a"));
    EXPECT_FALSE(log.note(200, 0, u"b"));
    EXPECT_TRUE(log.full());
    EXPECT_EQ(log.size(), 0u);
    EXPECT_FALSE(log.room(1));
    log.clear();
    EXPECT_FALSE(log.note(0, 0, std::u16string(101, u'x')));
    EXPECT_TRUE(log.take().empty());
    EXPECT_FALSE(log.full());
}

TEST(ChangeLog, TheHashDoesNotDependOnTheSlices)
{
    const std::u16string t = u"一二三四五六\xD800";
    const std::uint64_t whole = unitsHash(kUnitsHashSeed, t);
    const std::u16string_view v = t;
    EXPECT_EQ(unitsHash(unitsHash(kUnitsHashSeed, v.substr(0, 3)), v.substr(3)), whole);
    EXPECT_NE(unitsHash(kUnitsHashSeed, u"一二三四五六"), whole);
    EXPECT_NE(unitsHash(kUnitsHashSeed, u"二一三四五六\xD800"), whole);
}

}  // namespace
