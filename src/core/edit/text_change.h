// Text changes as deltas, and reading older versions of a text through them.
//
// Positions are 0-based indexes into the text in the CR LF model (a line
// break occupies two positions).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace moravel {

// One replacement: at `position`, `removed` was taken out of the text and
// `inserted` put in its place. A pure insertion has `removed` empty, a pure
// deletion `inserted` empty.
struct TextChange {
    std::int32_t position = 0;
    std::u16string removed;
    std::u16string inserted;

    bool operator==(const TextChange&) const = default;
};

// The changes that lead from one version of a text to a later one, applied
// in order. Appending composes a change with the last one when their ranges
// overlap or touch, and trims what the removed and inserted texts have in
// common at either end, so that a change and its exact reversal cancel out
// and nothing is stored that did not change. Memory is proportional to the
// changed text, never to the whole text.
class ChangeChain {
public:
    void append(TextChange change);
    // Appends every change of `other`; with `backwards` the chain is
    // appended reversed (it then leads from the later version to the
    // earlier one).
    void append(const ChangeChain& other, bool backwards = false);

    bool empty() const { return changes_.empty(); }
    void clear() { changes_.clear(); }
    const std::vector<TextChange>& changes() const { return changes_; }
    // Length of the later version minus length of the earlier one.
    std::int64_t lengthDelta() const;

private:
    std::vector<TextChange> changes_;
};

// One leg of a path between versions: a chain walked forwards (from its
// earlier version to its later one) or backwards.
struct ChainStep {
    const ChangeChain* chain;
    bool backwards;
};

// Reads up to `length` characters from `start` of the version that `path`
// leads away from; `path` ends at the current text, from which
// `readCurrent(start, length)` reads. The cost is proportional to the
// changes on the path and to `length`, not to the text. A range reaching
// past the version's end gives the characters that exist.
std::u16string readVersion(std::span<const ChainStep> path, std::int64_t start, std::int64_t length,
                           const std::function<std::u16string(std::int32_t, std::int32_t)>& readCurrent);

}  // namespace moravel
