// The changes made to a text since some moment, kept so that another copy of
// the text can be brought up to date by replaying them: the recovery copies'
// writer keeps its own copy of the window's text this way instead of having
// the whole text copied again for every recovery copy.
//
// Changes that touch the last one (typing on, Backspace, Delete at the
// caret) join it, so a run of typing is one change however long it goes on.
// Past its bounds the log gives up: it then holds nothing and the other copy
// has to be made afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "grid/text_store.h"

namespace moravel {

class ChangeLog {
public:
    struct Change {
        std::int64_t pos = 0;
        std::int64_t removed = 0;
        std::u16string added;
    };

    // The most added units and the most changes held.
    explicit ChangeLog(std::size_t maxUnits = std::size_t(1) << 22, std::size_t maxChanges = std::size_t(1) << 16)
        : maxUnits_(maxUnits), maxChanges_(maxChanges)
    {
    }

    // Whether a change adding `added` units may still be noted.
    bool room(std::int64_t added) const { return !full_ && std::size_t(added) + units_ <= maxUnits_; }
    // `removed` units at `pos` were replaced by `added`; false (and the log
    // full) when that takes it past its bounds.
    bool note(std::int64_t pos, std::int64_t removed, std::u16string_view added);
    // The log gave up since it was last cleared.
    bool full() const { return full_; }
    void clear();
    // The changes noted, in order; the log is empty afterwards.
    std::vector<Change> take();

    std::size_t size() const { return changes_.size(); }

private:
    std::size_t maxUnits_;
    std::size_t maxChanges_;
    std::vector<Change> changes_;
    std::size_t units_ = 0;
    bool full_ = false;
};

// Replays `changes` on `text`, in order.
void applyChanges(TextStore& text, const std::vector<ChangeLog::Change>& changes);

// A hash of `text` continued from `seed` (FNV-1a over the code units): the
// same text given in any slices hashes alike.
inline constexpr std::uint64_t kUnitsHashSeed = 14695981039346656037ull;
std::uint64_t unitsHash(std::uint64_t seed, std::u16string_view text);
// The hash of a whole store.
std::uint64_t unitsHash(const TextStore& text);

}  // namespace moravel
