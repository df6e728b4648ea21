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
    if (replaying_)
        return;  // the history's own replay, accounted for by the replay
    const std::int64_t removed = std::int64_t(change.removed.size());
    const std::int64_t inserted = std::int64_t(change.inserted.size());
    const std::int64_t before = std::int64_t(textLength) - inserted + removed;
    const bool fits = textLength >= 0 && change.position >= 0 &&
                      std::int64_t(change.position) + inserted <= textLength &&
                      (undoStack_.empty() || before == currentLength_);
    if (!fits)
        dropHistory();
    if (textLength < 0)
        return;
    currentLength_ = textLength;

    if (!recording_) {
        if (!undoStack_.empty())
            divergence_.append(std::move(change));
        return;
    }

    redoStack_.clear();
    UndoElement element;
    element.SelStart = std::clamp(selStart, std::int32_t(0), textLength);
    element.TextLen = textLength;
    if (!undoStack_.empty()) {
        element.change = std::move(divergence_);
        element.change.append(std::move(change));
    }
    divergence_.clear();
    undoStack_.push_back(std::move(element));
    refresh();
}

void UndoHistory::Undo(UndoEditArea& area)
{
    if (replaying_)
        return;
    if (undoStack_.size() > 1 && recording_) {
        if (area.textLength() != currentLength_) {
            dropHistory();
            currentLength_ = area.textLength();
        } else {
            recording_ = false;
            replaying_ = true;
            try {
                const UndoElement& last = undoStack_.back();
                const UndoElement& prev = undoStack_[undoStack_.size() - 2];
                TextChange replayed;
                if (prev.TextLen < last.TextLen) {
                    // The step inserted a run ending at the recorded caret: delete it.
                    const std::int64_t d = std::int64_t(last.TextLen) - prev.TextLen;
                    const Run run = fitRun(std::int64_t(last.SelStart) - d, d, currentLength_);
                    replayed = replayDeletion(area, std::int32_t(run.start), std::int32_t(run.length), true);
                } else {
                    // The step deleted (or kept the length): put back the run of
                    // the earlier text found at the recorded caret.
                    const std::int64_t d = std::int64_t(prev.TextLen) - last.TextLen;
                    const Run run = fitRun(last.SelStart, d, prev.TextLen);
                    const std::u16string removed = readElement(area, undoStack_.size() - 2, run.start, run.length);
                    const auto at = std::int32_t(std::clamp<std::int64_t>(last.SelStart, 0, currentLength_));
                    replayed = replayInsertion(area, at, removed);
                }
                ChangeChain divergence = last.change;
                divergence.append(divergence_);
                divergence.append(replayed);
                redoStack_.push_back(std::move(undoStack_.back()));
                undoStack_.pop_back();
                finishReplay(area, std::move(divergence), replayed);
            } catch (...) {
                dropHistory();
                replaying_ = false;
                recording_ = true;
                throw;
            }
        }
    }
    refresh();
    recording_ = true;
    area.setFocus();
}

void UndoHistory::Redo(UndoEditArea& area)
{
    if (replaying_)
        return;
    if (!redoStack_.empty() && recording_) {
        if (area.textLength() != currentLength_) {
            dropHistory();
            currentLength_ = area.textLength();
        } else {
            recording_ = false;
            replaying_ = true;
            try {
                const UndoElement& next = redoStack_.back();
                TextChange replayed;
                if (next.TextLen < currentLength_) {
                    // A deletion: remove the surplus from the recorded caret on.
                    const Run run = fitRun(next.SelStart, currentLength_ - next.TextLen, currentLength_);
                    replayed = replayDeletion(area, std::int32_t(run.start), std::int32_t(run.length), false);
                } else {
                    // An insertion: the run of the later text that ends at its
                    // recorded caret goes in just before that caret.
                    const std::int64_t d = std::int64_t(next.TextLen) - currentLength_;
                    const Run run = fitRun(std::int64_t(next.SelStart) - d, d, next.TextLen);
                    const std::u16string inserted = readElement(area, undoStack_.size(), run.start, run.length);
                    const auto at = std::int32_t(std::clamp<std::int64_t>(
                        std::int64_t(next.SelStart) - std::int64_t(inserted.size()), 0, currentLength_));
                    replayed = replayInsertion(area, at, inserted);
                }
                ChangeChain divergence;
                divergence.append(next.change, true);
                divergence.append(divergence_);
                divergence.append(replayed);
                undoStack_.push_back(std::move(redoStack_.back()));
                redoStack_.pop_back();
                finishReplay(area, std::move(divergence), replayed);
            } catch (...) {
                dropHistory();
                replaying_ = false;
                recording_ = true;
                throw;
            }
        }
    }
    refresh();
    recording_ = true;
    area.setFocus();
}

TextChange UndoHistory::replayDeletion(UndoEditArea& area, std::int32_t start, std::int32_t length,
                                       bool hideSelection)
{
    TextChange done{start, length > 0 ? area.textRange(start, length) : std::u16string(), {}};
    if (hideSelection)
        area.hideSelection(true);
    area.setSelStart(start);
    area.setSelLength(length);
    area.setSelText(u"");
    if (hideSelection)
        area.hideSelection(false);
    return done;
}

TextChange UndoHistory::replayInsertion(UndoEditArea& area, std::int32_t at, const std::u16string& run)
{
    area.setSelStart(at);
    area.setSelLength(0);
    area.setSelText(run);
    area.setSelStart(at);
    const auto length = std::int32_t(run.size());
    if (run != u"\r\n" && length > 1)
        area.setSelLength(length);  // the restored run stays selected
    else
        area.setSelStart(at + length);
    return TextChange{at, {}, run};
}

void UndoHistory::finishReplay(const UndoEditArea& area, ChangeChain divergence, const TextChange& replayed)
{
    divergence_ = std::move(divergence);
    currentLength_ += std::int64_t(replayed.inserted.size()) - std::int64_t(replayed.removed.size());
    replaying_ = false;
    // An edit area that did not take the run as given (one that turns a lone
    // CR or LF into a line break, say) leaves a text the history cannot
    // describe: start again from there.
    if (area.textLength() != currentLength_) {
        dropHistory();
        currentLength_ = area.textLength();
    }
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
    // The path from that element's text to the current one: the changes
    // recorded after it (or, for a redo element, back over the ones that
    // led to it), then what happened since the last recorded element.
    std::vector<ChainStep> path;
    const std::size_t top = undoStack_.size() - 1;
    if (index <= top) {
        for (std::size_t j = index + 1; j <= top; ++j)
            path.push_back({&element(j).change, false});
    } else {
        for (std::size_t j = index; j > top; --j)
            path.push_back({&element(j).change, true});
    }
    path.push_back({&divergence_, false});
    return readVersion(path, start, length, [&area](std::int32_t from, std::int32_t count) {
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
