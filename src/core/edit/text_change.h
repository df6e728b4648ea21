// Text changes as deltas, and reading older versions of a text through them.
//
// Positions are 0-based indexes into the text in the CR LF model (a line
// break occupies two positions).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

// Drops what `change`'s removed and inserted texts have in common at either
// end (moving its position past the common start), so that only the span
// that really changed is left. The texts are rebuilt at their new size, so
// nothing of the dropped parts stays allocated.
void trimCommon(TextChange& change);

// How many characters `removed` and `inserted` have in common at their
// start, and then at their end (never overlapping the start).
struct CommonEnds {
    std::size_t head = 0;
    std::size_t tail = 0;
};
CommonEnds commonEnds(std::u16string_view removed, std::u16string_view inserted);

// The changes that lead from one version of a text to a later one, applied
// in order. Appending cancels a change against its exact reversal, composes
// small changes whose ranges overlap or touch, and trims what a new
// change's removed and inserted texts have in common at either end, so that
// nothing is stored that did not change. A large change that only took out
// (or only put in) characters here and there, as a command that rewrites
// the whole text to delete a few characters does, is stored as the few
// places it changed. Chains share their changes: a
// chain appended to another (forwards or backwards) is not copied, so
// memory and time are proportional to the changed text, never to the whole
// text, and at most once per change however often it is walked.
class ChangeChain {
public:
    // One change of the chain, possibly walked backwards (then its removed
    // and inserted texts swap roles).
    class Step {
    public:
        Step(std::shared_ptr<const TextChange> change, bool inverted)
            : change_(std::move(change)), inverted_(inverted)
        {
        }
        std::int32_t position() const { return change_->position; }
        std::u16string_view removed() const { return inverted_ ? change_->inserted : change_->removed; }
        std::u16string_view inserted() const { return inverted_ ? change_->removed : change_->inserted; }
        Step reversed() const { return Step(change_, !inverted_); }
        // Undoes exactly what `other` did (tells shared changes apart in
        // constant time).
        bool undoes(const Step& other) const;

    private:
        std::shared_ptr<const TextChange> change_;
        bool inverted_;
    };

    void append(TextChange change);
    // Appends every change of `other`, shared; with `backwards` the chain is
    // appended reversed (it then leads from the later version to the
    // earlier one).
    void append(const ChangeChain& other, bool backwards = false);

    bool empty() const { return steps_.empty(); }
    void clear() { steps_.clear(); }
    const std::vector<Step>& steps() const { return steps_; }
    // The changes as plain values (copies), in order.
    std::vector<TextChange> changes() const;
    // Length of the later version minus length of the earlier one.
    std::int64_t lengthDelta() const;

private:
    void append(Step step);

    std::vector<Step> steps_;
};

// One leg of a path between versions: a chain walked forwards (from its
// earlier version to its later one) or backwards.
struct ChainStep {
    const ChangeChain* chain;
    bool backwards;
};

// One change on the way from a version of a text towards the current one:
// at `position`, `gone` (the text of the version before) was replaced by
// `putLength` characters, which later steps or the current text hold.
struct VersionStep {
    std::int64_t position;
    std::u16string_view gone;
    std::int64_t putLength;
};

// Reads up to `length` characters from `start` of the version that `path`
// leads away from; `path` ends at the current text, from which
// `readCurrent(start, length)` reads. The cost is proportional to the steps
// on the path and to `length`, not to the text. A range reaching past the
// version's end gives the characters that exist.
std::u16string readVersion(std::span<const VersionStep> path, std::int64_t start, std::int64_t length,
                           const std::function<std::u16string(std::int32_t, std::int32_t)>& readCurrent);

// The same along chains of changes, each walked forwards or backwards.
std::u16string readVersion(std::span<const ChainStep> path, std::int64_t start, std::int64_t length,
                           const std::function<std::u16string(std::int32_t, std::int32_t)>& readCurrent);

}  // namespace moravel
