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

// Drops the common start and end of the removed and inserted texts, in
// place.
void trimCommon(TextChange& c)
{
    const std::size_t both = std::min(c.removed.size(), c.inserted.size());
    std::size_t head = 0;
    while (head < both && c.removed[head] == c.inserted[head])
        ++head;
    std::size_t tail = 0;
    while (tail < both - head && c.removed[c.removed.size() - 1 - tail] == c.inserted[c.inserted.size() - 1 - tail])
        ++tail;
    if (head == 0 && tail == 0)
        return;
    c.removed.resize(c.removed.size() - tail);
    c.inserted.resize(c.inserted.size() - tail);
    c.removed.erase(0, head);
    c.inserted.erase(0, head);
    c.position += std::int32_t(head);
}

bool isNoOp(const TextChange& c) { return c.removed.empty() && c.inserted.empty(); }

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

std::u16string readVersion(std::span<const ChainStep> path, std::int64_t start, std::int64_t length,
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

    auto mapThrough = [&](std::int64_t p, std::u16string_view gone, std::u16string_view put) {
        const std::int64_t goneEnd = p + std::int64_t(gone.size());
        const std::int64_t shift = std::int64_t(put.size()) - std::int64_t(gone.size());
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
    };

    for (const ChainStep& step : path) {
        const auto& steps = step.chain->steps();
        if (!step.backwards) {
            for (const ChangeChain::Step& c : steps)
                mapThrough(c.position(), c.removed(), c.inserted());
        } else {
            for (auto it = steps.rbegin(); it != steps.rend(); ++it)
                mapThrough(it->position(), it->inserted(), it->removed());
        }
    }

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

}  // namespace moravel
