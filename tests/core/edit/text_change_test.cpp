/*
 * Tests ChangeChain. Appended TextChange records of position, removed run and inserted run are
 * composed, trimmed and cancelled. applyChain replays them in order on a starting text.
 * readVersion reads any range of an older or newer version through a path of chains taken forward
 * or backward from the current text. Random histories check that every version reads back, and
 * whole-text rewrites check that pure deletions or insertions are stored only as the places they
 * touch.
 */
#include <gtest/gtest.h>

#include <random>

#include "edit/text_change.h"

using moravel::ChainStep;
using moravel::ChangeChain;
using moravel::readVersion;
using moravel::TextChange;

namespace {

// Before replacing, each change is checked against the text at its position. A wrong position or a
// stale removed run therefore fails here instead of silently corrupting the replay.
std::u16string applyChain(std::u16string text, const ChangeChain& chain)
{
    for (const TextChange& c : chain.changes()) {
        EXPECT_EQ(text.substr(std::size_t(c.position), c.removed.size()), c.removed);
        text.replace(std::size_t(c.position), c.removed.size(), c.inserted);
    }
    return text;
}

std::u16string randomRun(std::mt19937& rng, std::size_t maxLength)
{
    // The alphabet holds five units before its terminator, hence the % 5. The CR and LF units let
    // runs cut into a line break.
    static const char16_t alphabet[] = u"ab\r\n中";
    std::u16string s(rng() % (maxLength + 1), u' ');
    for (auto& ch : s)
        ch = alphabet[rng() % 5];
    return s;
}

}  // namespace

TEST(ChangeChain, ComposesTouchingChangesAndCancelsExactReversals)
{
    ChangeChain typing;
    // Each insertion starts where the last one ended, so the three compose into one insertion at
    // 5.
    typing.append({5, u"", u"a"});
    typing.append({6, u"", u"b"});
    typing.append({7, u"", u"c"});
    EXPECT_EQ(typing.changes(), (std::vector<TextChange>{{5, u"", u"abc"}}));

    ChangeChain replaced;
    // The common start "hel" is dropped, moving the position from 2 to 5. The last units differ,
    // so nothing is dropped at the end.
    replaced.append({2, u"hello", u"help!"});  // the common start and end go
    EXPECT_EQ(replaced.changes(), (std::vector<TextChange>{{5, u"lo", u"p!"}}));
    replaced.append({0, u"ab", u"ab"});  // changes nothing
    EXPECT_EQ(replaced.changes().size(), 1u);

    ChangeChain apart;
    apart.append({0, u"x", u""});
    // A deletion at 0 and an insertion at 10 do not touch, so they stay two changes. Their lengths
    // cancel to a delta of 0.
    apart.append({10, u"", u"y"});
    EXPECT_EQ(apart.changes().size(), 2u);
    EXPECT_EQ(apart.lengthDelta(), 0);
    // Appending the chain to itself in reverse undoes each change exactly, and every pair cancels.
    apart.append(apart, true);
    EXPECT_TRUE(apart.empty());
}

TEST(ChangeChain, ReadsEveryVersionThroughForwardAndBackwardPaths)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        // Versions w[0..n], chains c[i] leading from w[i] to w[i + 1], each
        // made of a few random changes.
        std::vector<std::u16string> w{randomRun(rng, 30)};
        std::vector<ChangeChain> c;
        const int n = 1 + int(rng() % 5);
        for (int i = 0; i < n; ++i) {
            ChangeChain chain;
            std::u16string t = w.back();
            for (int k = int(rng() % 4); k >= 0; --k) {
                // The place is anywhere up to the end, and the cut is at most five units and never
                // past the end. The change records exactly the run it removes, so applyChain can
                // check it.
                const auto at = std::size_t(rng() % (t.size() + 1));
                const auto cut = std::size_t(rng() % (t.size() - at + 1)) % 6;
                TextChange change{std::int32_t(at), t.substr(at, cut), randomRun(rng, 5)};
                t.replace(at, cut, change.inserted);
                chain.append(change);
            }
            EXPECT_EQ(applyChain(w.back(), chain), t);
            EXPECT_EQ(chain.lengthDelta(), std::int64_t(t.size()) - std::int64_t(w.back().size()));
            c.push_back(std::move(chain));
            w.push_back(t);
        }
        // Stand at version `at` and read every version from there.
        const int at = int(rng() % (n + 1));
        const std::u16string& current = w[std::size_t(at)];
        // Reads come only from the current version. The check ensures readVersion never asks past
        // its end.
        auto readCurrent = [&](std::int32_t s, std::int32_t len) {
            EXPECT_LE(std::size_t(s) + std::size_t(len), current.size());
            return current.substr(std::size_t(s), std::size_t(len));
        };
        for (int v = 0; v <= n; ++v) {
            // The path runs from the wanted version toward the current one. Older versions use
            // chains v..at-1 flagged false, and newer ones use chains at..v-1 flagged true, newest
            // first. For example, v=3 and at=1 give c[2], then c[1].
            std::vector<ChainStep> path;
            for (int j = v; j < at; ++j)
                path.push_back({&c[std::size_t(j)], false});
            for (int j = v; j > at; --j)
                path.push_back({&c[std::size_t(j - 1)], true});
            const std::u16string& want = w[std::size_t(v)];
            EXPECT_EQ(readVersion(path, 0, std::int64_t(want.size()), readCurrent), want);
            // A random sub-range is read too, including empty ranges and ranges ending at the very
            // end.
            const auto s = std::int64_t(rng() % (want.size() + 1));
            const auto len = std::int64_t(rng() % (want.size() - std::size_t(s) + 1));
            EXPECT_EQ(readVersion(path, s, len, readCurrent), want.substr(std::size_t(s), std::size_t(len)));
        }
        // All chains joined into one lead from the first version to the last.
        ChangeChain all;
        for (const auto& chain : c)
            all.append(chain);
        EXPECT_EQ(applyChain(w.front(), all), w.back());
    }
}

// A whole-text rewrite that only deleted (or only inserted) characters here
// and there is kept as those places, and the chain still leads from the old
// text to the new one.
TEST(ChangeChain, ScatteredDeletionsAndInsertionsOfAWholeTextStoreOnlyThePlaces)
{
    std::mt19937 rng(11);
    std::u16string before;
    for (int i = 0; i < 20000; ++i)
        before += u"中文排版abc"[rng() % 7];
    std::u16string after;  // every "a" and every "中" removed
    for (char16_t ch : before)
        if (ch != u'a' && ch != u'中')
            after += ch;
    // A '1' every 997 units from 100 on gives about twenty places in 20,000 units, so deleting
    // them should store only a few units.
    const std::u16string sparse = [&] {
        std::u16string s = before;
        for (std::size_t i = 100; i < s.size(); i += 997)
            s[i] = u'1';
        return s;
    }();
    std::u16string sparseAfter;
    for (char16_t ch : sparse)
        if (ch != u'1')
            sparseAfter += ch;

    std::u16string marked = before;
    // Going backward keeps the earlier indexes valid as marks are inserted. The min brings i to 0
    // instead of wrapping below, which ends the loop.
    for (std::size_t i = marked.size() - 1; i > 0; i -= std::min<std::size_t>(i, 500))
        marked.insert(i, u"【");
    std::u16string manyPlaces, manyAfter;  // 70,000 deletions 40 apart
    for (int i = 0; i < 70000; ++i) {
        manyPlaces += std::u16string(39, u'文') + u"1";
        manyAfter += std::u16string(39, u'文');
    }

    const struct {
        const char* what;
        std::u16string from, to;
        std::size_t maxStored;  // code units kept in all changes together
    } cases[] = {
        {"a few digits deleted from a long text", sparse, sparseAfter, 100},
        {"the same digits put back", sparseAfter, sparse, 100},
        {"dense deletions merge into pieces", before, after, 2 * before.size()},
        {"marks inserted here and there", before, marked, 100},
        {"more places than pieces are allowed", manyPlaces, manyAfter, 2 * manyPlaces.size()},
    };
    for (const auto& c : cases) {
        ChangeChain chain;
        // The whole text is offered as one change at 3, so the places the chain splits it into
        // must land after the "012" prefix.
        chain.append({3, c.from, c.to});
        EXPECT_EQ(applyChain(u"012" + c.from + u"!", chain), u"012" + c.to + u"!") << c.what;
        std::size_t stored = 0;
        for (const TextChange& t : chain.changes())
            stored += t.removed.size() + t.inserted.size();
        EXPECT_LE(stored, c.maxStored) << c.what;
        // Even 70,000 deletion places must end up in at most 65536 steps, so nearby places have to
        // merge.
        EXPECT_LE(chain.steps().size(), 65536u) << c.what;
        // Reading the old text back through the chain.
        const std::u16string now = u"012" + c.to + u"!";
        // As in the random test, a chain flagged false leads from the wanted version to the
        // current one, so the old text is read through it.
        const ChainStep back[] = {{&chain, false}};
        EXPECT_EQ(readVersion(back, 0, std::int64_t(c.from.size()) + 4,
                              [&](std::int32_t s, std::int32_t n) { return now.substr(std::size_t(s), std::size_t(n)); }),
                  u"012" + c.from + u"!")
            << c.what;
    }

    // Neither pure deletion nor pure insertion: stored as one change.
    std::u16string rewritten = before;
    // A substitution plus a deletion is neither pure deletion nor pure insertion, so it stays one
    // step.
    rewritten[5000] = u'Z';
    rewritten.erase(9000, 3);
    ChangeChain mixed;
    mixed.append({0, before, rewritten});
    EXPECT_EQ(mixed.steps().size(), 1u);
    EXPECT_EQ(applyChain(before, mixed), rewritten);
}
