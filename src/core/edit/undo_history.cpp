#include "edit/undo_history.h"

#include <algorithm>
#include <utility>

namespace moravel {

namespace {

struct Run {
    std::int64_t start;
    std::int64_t length;
};

// The run [start, start + length) fitted to a text of `textLength`
// characters: a start before the text moves to 0 keeping the length, the
// end is cut at the text's end.
Run fitRun(std::int64_t start, std::int64_t length, std::int64_t textLength)
{
    start = std::clamp<std::int64_t>(start, 0, std::max<std::int64_t>(textLength, 0));
    length = std::clamp<std::int64_t>(length, 0, std::max<std::int64_t>(textLength - start, 0));
    return {start, length};
}

}  // namespace

std::u16string Change(std::u16string_view lParam1, std::u16string_view lParam2, std::int32_t startSearch)
{
    std::u16string_view longer = lParam2, shorter = lParam1;
    if (lParam1.size() > lParam2.size())
        std::swap(longer, shorter);
    const std::int64_t d = std::int64_t(longer.size()) - std::int64_t(shorter.size());
    const Run run = fitRun(std::int64_t(startSearch) - d - 1, d, std::int64_t(longer.size()));
    return std::u16string(longer.substr(std::size_t(run.start), std::size_t(run.length)));
}

void UndoHistory::textChanged(TextChange change, std::int32_t selStart, std::int32_t textLength)
{
    textChanged(change.position, change.removed, change.inserted, selStart, textLength);
}

void UndoHistory::textChanged(std::int32_t position, std::u16string_view removed, std::u16string_view inserted,
                              std::int32_t selStart, std::int32_t textLength)
{
    if (replaying_)
        return;  // the history's own replay, accounted for by the replay
    const std::int64_t removedLength = std::int64_t(removed.size());
    const std::int64_t insertedLength = std::int64_t(inserted.size());
    const std::int64_t before = std::int64_t(textLength) - insertedLength + removedLength;
    const bool fits = textLength >= 0 && position >= 0 && std::int64_t(position) + insertedLength <= textLength &&
                      (undoStack_.empty() || before == currentLength_);
    if (!fits)
        dropHistory();
    if (textLength < 0)
        return;
    currentLength_ = textLength;

    if (!recording_) {
        if (!undoStack_.empty())
            divergence_.append(TextChange{position, std::u16string(removed), std::u16string(inserted)});
        return;
    }

    // Only the span that differs is kept, and of its inserted side only the
    // length: that side is in the text.
    const auto [head, tail] = commonEnds(removed, inserted);
    const bool unchanged = head + tail == removed.size() && head + tail == inserted.size();
    if (unchanged && divergence_.empty() && !undoStack_.empty()) {
        // A write that left the text as it was (a command with nothing to
        // do) is no step; the entries are refreshed all the same.
        refresh();
        return;
    }
    redoStack_.clear();
    UndoElement element;
    element.SelStart = std::clamp(selStart, std::int32_t(0), textLength);
    element.TextLen = textLength;
    if (!undoStack_.empty()) {
        // What happened unrecorded since the last step belongs to this one.
        for (const ChangeChain::Step& step : divergence_.steps())
            element.change.push_back(
                {step.position(), std::u16string(step.removed()), std::int32_t(step.inserted().size())});
        if (!unchanged)
            element.change.push_back({position + std::int32_t(head),
                                      std::u16string(removed.substr(head, removed.size() - head - tail)),
                                      std::int32_t(inserted.size() - head - tail)});
    }
    divergence_.clear();
    undoStack_.push_back(std::move(element));
    refresh();
}

void UndoHistory::startFresh(std::int32_t selStart, std::int32_t textLength)
{
    dropHistory();
    currentLength_ = std::max(textLength, std::int32_t(0));
    UndoElement base;
    base.TextLen = std::int32_t(currentLength_);
    base.SelStart = std::clamp(selStart, std::int32_t(0), base.TextLen);
    undoStack_.push_back(std::move(base));
    recording_ = true;
    refresh();
}

namespace {

// Replaces `removeLength` characters at `at` with `text` through the
// selection and leaves the selection as a replay does: a run taken out
// leaves the caret there (the highlight hidden meanwhile with `hide`); a
// run put back is selected when it replaced something, or is longer than
// one character and not a line break; otherwise the caret goes behind it.
void replaceRun(UndoEditArea& area, std::int32_t at, std::int32_t removeLength, std::u16string_view text, bool hide)
{
    // The run is written exactly where it was recorded: a selection set
    // through SelStart and SelLength would move an edge that lies between
    // the halves of a surrogate pair off it and take the other half too.
    if (text.empty()) {
        if (hide)
            area.hideSelection(true);
        area.replaceRange(at, removeLength, u"");
        area.setSelStart(at);  // off the middle of a pair the removal joined
        if (hide)
            area.hideSelection(false);
        return;
    }
    area.replaceRange(at, removeLength, text);
    area.setSelStart(at);
    const auto length = std::int32_t(text.size());
    if (removeLength > 0 || (length > 1 && text != u"\r\n"))
        area.setSelLength(length);
    else
        area.setSelStart(at + length);
}

// Does the run [at, at + length) lie inside the edit area's text?
bool inside(const UndoEditArea& area, std::int64_t at, std::int64_t length)
{
    return at >= 0 && length >= 0 && at + length <= area.textLength();
}

struct ReplayFailed {};

}  // namespace

void UndoHistory::revertDivergence(UndoEditArea& area)
{
    const auto& steps = divergence_.steps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const auto length = std::int32_t(it->inserted().size());
        if (!inside(area, it->position(), length))
            throw ReplayFailed{};
        replaceRun(area, it->position(), length, it->removed(), false);
    }
    divergence_.clear();
}

void UndoHistory::replay(UndoEditArea& area, UndoElement& element, bool forwards)
{
    auto one = [&](UndoEdit& e) {
        if (!inside(area, e.position, e.otherLength))
            throw ReplayFailed{};
        // The side the text holds is read before it is written over, and
        // kept in place of the side that goes back in.
        std::u16string present = e.otherLength > 0 ? area.textRange(e.position, e.otherLength) : std::u16string();
        replaceRun(area, e.position, e.otherLength, e.text, !forwards);
        e.otherLength = std::int32_t(e.text.size());
        e.text = std::move(present);
    };
    if (forwards) {
        for (UndoEdit& e : element.change)
            one(e);
    } else {
        for (auto it = element.change.rbegin(); it != element.change.rend(); ++it)
            one(*it);
    }
}

void UndoHistory::Undo(UndoEditArea& area) { step(area, false); }

void UndoHistory::Redo(UndoEditArea& area) { step(area, true); }

void UndoHistory::step(UndoEditArea& area, bool forwards)
{
    if (replaying_)
        return;
    // Undo moves the last step from the undo stack to the redo stack, Redo
    // the other way; the undo stack's first element (the start) never moves.
    std::vector<UndoElement>& from = forwards ? redoStack_ : undoStack_;
    std::vector<UndoElement>& to = forwards ? undoStack_ : redoStack_;
    const std::size_t kept = forwards ? 0 : 1;
    if (from.size() > kept && recording_) {
        if (area.textLength() != currentLength_) {
            dropHistory();
            currentLength_ = area.textLength();
        } else {
            recording_ = false;
            replaying_ = true;
            bool done = false;
            try {
                revertDivergence(area);
                replay(area, from.back(), forwards);
                to.push_back(std::move(from.back()));
                from.pop_back();
                done = true;
            } catch (const ReplayFailed&) {
            } catch (...) {
                dropHistory();
                replaying_ = false;
                recording_ = true;
                throw;
            }
            finishReplay(area, done);
        }
    }
    refresh();
    recording_ = true;
    area.setFocus();
}

void UndoHistory::finishReplay(const UndoEditArea& area, bool done)
{
    replaying_ = false;
    // An edit area that did not take a run as given (one that turns a lone
    // CR or LF into a line break, say) leaves a text the history cannot
    // describe: start again from there.
    if (!done || area.textLength() != undoStack_.back().TextLen)
        dropHistory();
    currentLength_ = area.textLength();
}

const UndoElement& UndoHistory::element(std::size_t index) const
{
    if (index < undoStack_.size())
        return undoStack_[index];
    return redoStack_[redoStack_.size() - 1 - (index - undoStack_.size())];
}

std::u16string UndoHistory::readElement(const UndoEditArea& area, std::size_t index, std::int64_t start,
                                        std::int64_t length) const
{
    // The path from that element's text to the current one: the steps
    // recorded after it (or, for a redo element, back over the ones that
    // led to it), then what happened unrecorded since the last step. Each
    // step holds the side of its change the current text lacks, which is
    // the side this path leaves behind.
    std::vector<VersionStep> path;
    const std::size_t top = undoStack_.size() - 1;
    if (index <= top) {
        for (std::size_t j = index + 1; j <= top; ++j)
            for (const UndoEdit& e : element(j).change)
                path.push_back({e.position, e.text, e.otherLength});
    } else {
        for (std::size_t j = index; j > top; --j) {
            const auto& change = element(j).change;
            for (auto it = change.rbegin(); it != change.rend(); ++it)
                path.push_back({it->position, it->text, it->otherLength});
        }
    }
    for (const ChangeChain::Step& step : divergence_.steps())
        path.push_back({step.position(), step.removed(), std::int64_t(step.inserted().size())});
    return readVersion(std::span<const VersionStep>(path), start, length,
                       [&area](std::int32_t from, std::int32_t count) {
                           const Run run = fitRun(from, count, area.textLength());
                           if (run.start != from || run.length <= 0)
                               return std::u16string();
                           return area.textRange(std::int32_t(run.start), std::int32_t(run.length));
                       });
}

std::u16string UndoHistory::elementText(const UndoEditArea& area, std::size_t index, std::int64_t start,
                                        std::int64_t length) const
{
    if (index >= undoStack_.size() + redoStack_.size())
        return {};
    const Run run = fitRun(start, length, element(index).TextLen);
    return readElement(area, index, run.start, run.length);
}

void UndoHistory::dropHistory()
{
    undoStack_.clear();
    redoStack_.clear();
    divergence_.clear();
}

void UndoHistory::refresh()
{
    if (refreshUndoState_)
        refreshUndoState_();
}

}  // namespace moravel
