#include "edit/text_change.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace moravel {

namespace {

// Touching changes are composed into one only while both together are at
// most this long, so that composing never copies a large change.
constexpr std::size_t kComposeLimit = 4096;

using Step = ChangeChain::Step;

bool isNoOp(const TextChange& c) { return c.removed.empty() && c.inserted.empty(); }

// A change at least this long is looked at for scattered deletions or
// insertions (below).
constexpr std::size_t kScatterMinimum = 4096;
// At most this many pieces come out of one change: reading an older version
// costs time per piece that a read range spans.
constexpr std::size_t kScatterPieces = std::size_t(1) << 16;

// A large change that only took characters out here and there (its inserted
// text is what is left of its removed text), or only put some in, as the
// pieces that did so: a whole-text write that deleted a few characters
// costs memory in proportion to them, not to the text. Runs closer together
// than a growing gap are kept as one piece, so that no more than
// kScatterPieces come out. Empty when the change is neither.
std::vector<TextChange> scatteredPieces(const TextChange& c)
{
    const bool deletes = c.inserted.size() < c.removed.size();
    const std::u16string_view longer = deletes ? c.removed : c.inserted;
    const std::u16string_view shorter = deletes ? c.inserted : c.removed;
    if (longer.size() < kScatterMinimum || longer.size() == shorter.size())
        return {};
    // Greedy match of the shorter text inside the longer one: the runs of
    // the longer text left unmatched are the scattered characters.
    struct Run {
        std::size_t begin, end;  // in the longer text
    };
    std::vector<Run> runs;
    std::size_t j = 0;
    for (std::size_t i = 0; i < longer.size(); ++i) {
        if (j < shorter.size() && longer[i] == shorter[j]) {
            ++j;
            continue;
        }
        // Whatever is unmatched beyond what the shorter text can still take
        // means it is not a subsequence.
        if (longer.size() - i - 1 < shorter.size() - j)
            return {};
        if (!runs.empty() && runs.back().end == i)
            runs.back().end = i + 1;
        else
            runs.push_back({i, i + 1});
    }
    if (j != shorter.size())
        return {};

    // Runs closer than `gap` join one piece; the gap doubles until few
    // enough pieces remain.
    struct Piece {
        std::size_t begin, end;   // in the longer text
        std::size_t unmatched;    // characters of its runs
    };
    std::vector<Piece> pieces;
    for (std::size_t gap = 32;; gap *= 2) {
        pieces.clear();
        for (const Run& r : runs) {
            if (!pieces.empty() && r.begin - pieces.back().end < gap) {
                pieces.back().end = r.end;
                pieces.back().unmatched += r.end - r.begin;
            } else {
                pieces.push_back({r.begin, r.end, r.end - r.begin});
            }
        }
        if (pieces.size() <= kScatterPieces)
            break;
    }

    // The pieces apply in order, each where its predecessors left the text.
    // Before a piece the longer text has `before` unmatched characters, so
    // its counterpart in the shorter text starts that much earlier.
    std::vector<TextChange> out;
    out.reserve(pieces.size());
    std::size_t before = 0;
    for (const Piece& p : pieces) {
        const std::size_t shorterBegin = p.begin - before;
        const std::u16string_view inLonger = longer.substr(p.begin, p.end - p.begin);
        const std::u16string_view inShorter = shorter.substr(shorterBegin, inLonger.size() - p.unmatched);
        TextChange piece;
        // Deleting, the text before the piece is already the shorter one;
        // inserting, it is already the longer one.
        piece.position = std::int32_t(std::size_t(c.position) + (deletes ? shorterBegin : p.begin));
        piece.removed.assign(deletes ? inLonger : inShorter);
        piece.inserted.assign(deletes ? inShorter : inLonger);
        out.push_back(std::move(piece));
        before += p.unmatched;
    }
    return out;
}

std::size_t size(const Step& s) { return s.removed().size() + s.inserted().size(); }

// `second` applies to the version `first` produced: do their ranges overlap
// or touch there?
bool touches(const Step& first, const Step& second)
{
    const std::int64_t firstEnd = std::int64_t(first.position()) + std::int64_t(first.inserted().size());
    const std::int64_t secondEnd = std::int64_t(second.position()) + std::int64_t(second.removed().size());
    return second.position() <= firstEnd && secondEnd >= first.position();
}

// One change doing what `first` then `second` do; they must touch.
TextChange compose(const Step& first, const Step& second)
{
    const std::int64_t p1 = first.position(), p2 = second.position();
    const std::int64_t firstEnd = p1 + std::int64_t(first.inserted().size());
    const std::int64_t secondEnd = p2 + std::int64_t(second.removed().size());
    // In the middle version the union of both ranges is: what `second`
    // removed before `first`'s text, `first`'s text, what `second` removed
    // after it.
    const std::u16string_view lead =
        p2 < p1 ? second.removed().substr(0, std::size_t(p1 - p2)) : std::u16string_view();
    const std::u16string_view trail =
        secondEnd > firstEnd ? second.removed().substr(std::size_t(firstEnd - p2)) : std::u16string_view();
    TextChange out;
    out.position = std::int32_t(std::min(p1, p2));
    out.removed.reserve(lead.size() + first.removed().size() + trail.size());
    out.removed.append(lead).append(first.removed()).append(trail);
    // The same union after `second`: what is left of `first`'s text on
    // either side of `second`'s range, around `second`'s text.
    const std::u16string_view before =
        p1 < p2 ? first.inserted().substr(0, std::size_t(p2 - p1)) : std::u16string_view();
    const std::u16string_view after =
        firstEnd > secondEnd ? first.inserted().substr(std::size_t(secondEnd - p1)) : std::u16string_view();
    out.inserted.reserve(before.size() + second.inserted().size() + after.size());
    out.inserted.append(before).append(second.inserted()).append(after);
    return out;
}

}  // namespace

CommonEnds commonEnds(std::u16string_view removed, std::u16string_view inserted)
{
    const std::size_t both = std::min(removed.size(), inserted.size());
    CommonEnds e;
    while (e.head < both && removed[e.head] == inserted[e.head])
        ++e.head;
    while (e.tail < both - e.head && removed[removed.size() - 1 - e.tail] == inserted[inserted.size() - 1 - e.tail])
        ++e.tail;
    return e;
}

void trimCommon(TextChange& c)
{
    const auto [head, tail] = commonEnds(c.removed, c.inserted);
    if (head == 0 && tail == 0)
        return;
    // Fresh strings of the trimmed size: erasing in place would keep the
    // whole capacity of a long text of which a few characters changed.
    c.removed = c.removed.substr(head, c.removed.size() - head - tail);
    c.inserted = c.inserted.substr(head, c.inserted.size() - head - tail);
    c.position += std::int32_t(head);
}

bool ChangeChain::Step::undoes(const Step& other) const
{
    if (change_ == other.change_)
        return inverted_ != other.inverted_;
    return position() == other.position() && removed().size() == other.inserted().size() &&
           inserted().size() == other.removed().size() && removed() == other.inserted() &&
           inserted() == other.removed();
}

void ChangeChain::append(TextChange change)
{
    trimCommon(change);
    if (isNoOp(change))
        return;
    if (std::vector<TextChange> pieces = scatteredPieces(change); !pieces.empty()) {
        change = {};
        for (TextChange& piece : pieces)
            append(Step(std::make_shared<const TextChange>(std::move(piece)), false));
        return;
    }
    append(Step(std::make_shared<const TextChange>(std::move(change)), false));
}

void ChangeChain::append(Step step)
{
    while (!steps_.empty()) {
        const Step& last = steps_.back();
        if (step.undoes(last)) {
            steps_.pop_back();
            return;
        }
        if (!touches(last, step) || size(last) + size(step) > kComposeLimit)
            break;
        TextChange merged = compose(last, step);
        steps_.pop_back();
        trimCommon(merged);
        if (isNoOp(merged))
            return;
        step = Step(std::make_shared<const TextChange>(std::move(merged)), false);
    }
    steps_.push_back(std::move(step));
}

void ChangeChain::append(const ChangeChain& other, bool backwards)
{
    if (&other == this) {
        const ChangeChain copy = other;
        append(copy, backwards);
        return;
    }
    if (!backwards) {
        for (const Step& step : other.steps_)
            append(step);
        return;
    }
    for (auto it = other.steps_.rbegin(); it != other.steps_.rend(); ++it)
        append(it->reversed());
}

std::vector<TextChange> ChangeChain::changes() const
{
    std::vector<TextChange> out;
    for (const Step& step : steps_)
        out.push_back({step.position(), std::u16string(step.removed()), std::u16string(step.inserted())});
    return out;
}

std::int64_t ChangeChain::lengthDelta() const
{
    std::int64_t d = 0;
    for (const Step& step : steps_)
        d += std::int64_t(step.inserted().size()) - std::int64_t(step.removed().size());
    return d;
}

std::u16string readVersion(std::span<const VersionStep> path, std::int64_t start, std::int64_t length,
                           const std::function<std::u16string(std::int32_t, std::int32_t)>& readCurrent)
{
    if (start < 0) {
        length += start;
        start = 0;
    }
    if (length <= 0)
        return {};

    // The wanted range as pieces: text taken from a change, or a range of
    // the version reached so far. Each change maps the ranges one version on.
    struct Piece {
        std::u16string_view literal;
        std::int64_t begin = 0, end = 0;  // a range when literal is empty
    };
    std::vector<Piece> pieces{Piece{{}, start, start + length}};
    std::vector<Piece> next;
    // End of the last range among the pieces (they are in text order): a
    // change at or after it leaves every piece as it is, so the many
    // changes of a long chain that lie past the wanted range cost nothing.
    std::int64_t rangeEnd = start + length;

    auto mapThrough = [&](std::int64_t p, std::u16string_view gone, std::int64_t putLength) {
        if (p >= rangeEnd)
            return;
        const std::int64_t goneEnd = p + std::int64_t(gone.size());
        const std::int64_t shift = putLength - std::int64_t(gone.size());
        next.clear();
        for (const Piece& piece : pieces) {
            if (!piece.literal.empty() || piece.end <= p) {
                next.push_back(piece);
                continue;
            }
            if (piece.begin >= goneEnd) {
                next.push_back(Piece{{}, piece.begin + shift, piece.end + shift});
                continue;
            }
            if (piece.begin < p)
                next.push_back(Piece{{}, piece.begin, p});
            const std::int64_t from = std::max(piece.begin, p), to = std::min(piece.end, goneEnd);
            if (to > from)
                next.push_back(Piece{gone.substr(std::size_t(from - p), std::size_t(to - from)), 0, 0});
            if (piece.end > goneEnd)
                next.push_back(Piece{{}, goneEnd + shift, piece.end + shift});
        }
        pieces.swap(next);
        rangeEnd = std::numeric_limits<std::int64_t>::min();
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            if (it->literal.empty()) {
                rangeEnd = it->end;
                break;
            }
    };

    for (const VersionStep& step : path)
        mapThrough(step.position, step.gone, step.putLength);

    std::u16string out;
    std::int64_t runBegin = 0, runEnd = 0;
    auto flush = [&] {
        if (runEnd > runBegin) {
            const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
            out += readCurrent(std::int32_t(std::min(runBegin, limit)), std::int32_t(std::min(runEnd - runBegin, limit)));
        }
        runBegin = runEnd = 0;
    };
    for (const Piece& piece : pieces) {
        if (!piece.literal.empty()) {
            flush();
            out.append(piece.literal);
        } else if (runEnd > runBegin && piece.begin == runEnd) {
            runEnd = piece.end;
        } else {
            flush();
            runBegin = piece.begin;
            runEnd = piece.end;
        }
    }
    flush();
    return out;
}

std::u16string readVersion(std::span<const ChainStep> path, std::int64_t start, std::int64_t length,
                           const std::function<std::u16string(std::int32_t, std::int32_t)>& readCurrent)
{
    std::vector<VersionStep> steps;
    for (const ChainStep& leg : path) {
        const auto& chain = leg.chain->steps();
        if (!leg.backwards) {
            for (const ChangeChain::Step& c : chain)
                steps.push_back({c.position(), c.removed(), std::int64_t(c.inserted().size())});
        } else {
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                steps.push_back({it->position(), it->inserted(), std::int64_t(it->removed().size())});
        }
    }
    return readVersion(std::span<const VersionStep>(steps), start, length, readCurrent);
}

}  // namespace moravel
