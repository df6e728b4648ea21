/*
 * Records edits as a position, a removed count and added text, joining an edit into the previous
 * one when their ranges touch. Replaying the list with applyChanges repeats those edits on another
 * store. Going past the unit or change bound empties the log, and it stays full until clear is
 * called.
 */
#include "grid/change_log.h"

#include <algorithm>

namespace moravel {

bool ChangeLog::note(std::int64_t pos, std::int64_t removed, std::u16string_view added)
{
    if (!room(std::int64_t(added.size()))) {
        clear();
        full_ = true;
        return false;
    }
    if (!changes_.empty()) {
        Change& last = changes_.back();
        const auto a = std::int64_t(last.added.size());
        // The new change's range touches the text the last one added: the two
        // become one. What it removes outside that text is text the last one
        // left as it was, so the joined change removes it as well.
        if (pos <= last.pos + a && pos + removed >= last.pos) {
            // Example: the last change added "abc" at 10 and the new one removes 3 at 12. Then
            // from=2, to=3, before=0 and after=2, so the new text replaces "c" and the joined
            // change removes 2 more units.
            const std::int64_t from = std::max<std::int64_t>(0, pos - last.pos);
            const std::int64_t to = std::clamp<std::int64_t>(pos + removed - last.pos, 0, a);
            const std::int64_t before = std::max<std::int64_t>(0, last.pos - pos);
            const std::int64_t after = std::max<std::int64_t>(0, pos + removed - (last.pos + a));
            last.added.replace(std::size_t(from), std::size_t(to - from), added);
            last.removed += before + after;
            last.pos = std::min(last.pos, pos);
            units_ = units_ - std::size_t(a) + last.added.size();
            return true;
        }
    }
    // Only a change that is not joined counts against maxChanges_.
    if (changes_.size() >= maxChanges_) {
        clear();
        full_ = true;
        return false;
    }
    changes_.push_back({pos, removed, std::u16string(added)});
    units_ += added.size();
    return true;
}

void ChangeLog::clear()
{
    changes_.clear();
    units_ = 0;
    full_ = false;
}

std::vector<ChangeLog::Change> ChangeLog::take()
{
    std::vector<Change> out = std::move(changes_);
    clear();
    return out;
}

void applyChanges(TextStore& text, const std::vector<ChangeLog::Change>& changes)
{
    for (const ChangeLog::Change& c : changes)
        text.replace(c.pos, c.removed, c.added);
}

std::uint64_t unitsHash(std::uint64_t seed, std::u16string_view text)
{
    std::uint64_t h = seed;
    for (const char16_t u : text) {
        // Each code unit is fed as two bytes, low byte first, with the 64-bit FNV prime.
        h = (h ^ std::uint64_t(u & 0xFF)) * 1099511628211ull;
        h = (h ^ std::uint64_t(u >> 8)) * 1099511628211ull;
    }
    return h;
}

std::uint64_t unitsHash(const TextStore& text)
{
    std::uint64_t h = kUnitsHashSeed;
    // Slices of 2^20 units, so a large store is hashed without one copy of its whole text.
    constexpr std::int64_t kSlice = std::int64_t(1) << 20;
    std::u16string scratch;
    for (std::int64_t at = 0; at < text.size(); at += kSlice)
        h = unitsHash(h, text.view(at, kSlice, scratch));
    return h;
}

}  // namespace moravel
