// The editor's own multi-step undo and redo history of the edit area.
//
// Behaviour. Every change of the text while `recording` is on appends an
// `UndoElement` (the caret position and the text length right after the
// change) to `undoStack` and empties `redoStack`; the first element is only
// a base line. Undo and Redo never put a whole earlier text back: they
// compare the lengths of two neighbouring elements, treat the step between
// them as one pure insertion or one pure deletion at the recorded caret, and
// replay only that run of characters through the selection:
//
//  - Undo of a longer text deletes the run that ends at the recorded caret
//    (selection highlight hidden meanwhile); the caret stays where it was.
//  - Undo of a shorter (or equally long) text inserts, at the recorded
//    caret, the run of the earlier text found there.
//  - Redo of a shorter text deletes from the recorded caret as many
//    characters as the current text is longer.
//  - Redo of a longer (or equally long) text inserts the run of the later
//    text that ends at its recorded caret, just before that caret.
//  - A re-inserted run longer than one character that is not exactly a line
//    break (CR LF) is left selected; otherwise the caret goes behind it.
//
// Steps that were not one pure insertion or deletion at the caret (a
// command that replaced the whole text, typing over a selection) replay as
// the length difference taken at the recorded caret, whatever they really
// did. A replay whose run would start before the text start is moved to
// start at 0, keeping its length; a run reaching past the end is cut at the
// end; an insertion point past the end is the end. So a replay never leaves
// the text, and Undo then Redo of such a step restores the text.
//
// Cost. The history keeps no copy of the text: an element holds the change
// that led to it (position, removed and inserted text, as the edit area's
// change notification reports them), so recording costs time and memory in
// proportion to the change. A replay reads the run it needs from those
// changes and, where they do not cover it, from the edit area
// (`UndoEditArea::textRange`), in proportion to the run.
//
// Wiring (the main window):
//  - At the end of start-up: setRecording(true).
//  - Change notification of the edit area, for every change, recording on
//    or off: textChanged({position, removed, inserted}, SelStart, length of
//    the text), all in the CR LF model, right after the change. A control
//    that reports only counts (position, characters removed, characters
//    added) keeps a TextMirror (edit/text_mirror.h) of its text and passes
//    mirror.apply(position, removed count, inserted text). Then run the
//    window's own refreshUndoState (Edit entries 0 and 1, tbundo/tbredo from
//    canUndo()/canRedo(), then the selection refresh, which does nothing
//    while recording() is off).
//  - Edit menu Undo/Redo and the toolbar buttons: Undo(area), Redo(area).
//    The refresh hook set with setRefreshUndoState runs at the end of every
//    record step, and inside Undo and Redo while recording is still off.
// Changes made while recording is off are not recorded but still tracked
// (they tell where the current text stands against the recorded elements);
// the history ignores the notifications raised by its own replays.
//
// Bad input. A change notification that does not fit the text the history
// knows (position or removed length outside it, a length that does not add
// up) means the history can no longer tell what its elements contain: both
// lists are dropped and, with recording on, that change becomes a new base
// line. Undo or Redo finding the edit area's length different from the one
// the history knows drops the lists the same way and changes no text; a
// replay after which the edit area's length is not the one the replay
// should have given (an edit area that rewrote the run) drops them after
// the replay.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/text_change.h"
#include "edit/undo_edit_area.h"

namespace moravel {

// One step of the history: the edit area's SelStart and text length right
// after a recorded change, and that change itself counted from the element
// before it in history order (empty for the base line). The element's whole
// text is not stored; UndoHistory::elementText reads it back.
struct UndoElement {
    std::int32_t SelStart = 0;
    std::int32_t TextLen = 0;
    ChangeChain change;
};

// The difference extractor: the characters by which the longer of the two
// texts exceeds the shorter (`lParam2` counts as the longer unless `lParam1`
// is strictly longer), read from the longer one so that the run ends just
// before the 1-based position `startSearch`. A run reaching past the end of
// the text is cut there; one starting before the text start begins at the
// first character instead, keeping its length.
std::u16string Change(std::u16string_view lParam1, std::u16string_view lParam2, std::int32_t startSearch);

class UndoHistory {
public:
    // The edit area's change notification (see Wiring above). `selStart`
    // and `textLength` are the edit area's SelStart and text length after
    // the change.
    void textChanged(TextChange change, std::int32_t selStart, std::int32_t textLength);

    // Take one step back or forward, replayed on `area`. With nothing to
    // undo or redo, or with recording off, no text changes: the refresh hook
    // runs, recording goes on and the edit area gets the focus. Called again
    // from inside a replay (through the area's notifications) they do
    // nothing.
    void Undo(UndoEditArea& area);
    void Redo(UndoEditArea& area);

    bool recording() const { return recording_; }
    void setRecording(bool on) { recording_ = on; }

    // The enabled state of the Undo and Redo entries and buttons.
    bool canUndo() const { return undoStack_.size() > 1; }
    bool canRedo() const { return !redoStack_.empty(); }

    // Oldest first; the last element of undoStack describes the current
    // text, the last of redoStack is the next one to redo.
    const std::vector<UndoElement>& undoStack() const { return undoStack_; }
    const std::vector<UndoElement>& redoStack() const { return redoStack_; }

    // Run after every recorded change and at the end of Undo and Redo
    // (still with recording off there): the window's refreshUndoState.
    void setRefreshUndoState(std::function<void()> refresh) { refreshUndoState_ = std::move(refresh); }

    // Up to `length` characters from `start` of the text an element
    // recorded; `index` counts along the whole history, undoStack first,
    // then redoStack from its last element (the next redo) to its first.
    // For inspection; costs in proportion to the changes between that
    // element and the current text.
    std::u16string elementText(const UndoEditArea& area, std::size_t index, std::int64_t start,
                               std::int64_t length) const;

private:
    const UndoElement& element(std::size_t index) const;
    std::u16string readElement(const UndoEditArea& area, std::size_t index, std::int64_t start,
                               std::int64_t length) const;
    void dropHistory();
    void refresh();
    // Deletes `length` characters at `start` (already inside the text)
    // through the selection and returns what it did.
    TextChange replayDeletion(UndoEditArea& area, std::int32_t start, std::int32_t length, bool hideSelection);
    TextChange replayInsertion(UndoEditArea& area, std::int32_t at, const std::u16string& run);
    void finishReplay(const UndoEditArea& area, ChangeChain divergence, const TextChange& replayed);

    std::vector<UndoElement> undoStack_;
    std::vector<UndoElement> redoStack_;
    bool recording_ = false;
    bool replaying_ = false;
    // From the text of undoStack's last element to the current text: the
    // replays and unrecorded changes since (usually empty).
    ChangeChain divergence_;
    // Length of the current text as the history has been told.
    std::int64_t currentLength_ = 0;
    std::function<void()> refreshUndoState_;
};

}  // namespace moravel
