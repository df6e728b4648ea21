// The editor's own multi-step undo and redo history of the edit area.
//
// Behaviour. The history starts (startFresh) with a base line: the text at
// the end of start-up, and again after Open and New, which drop everything
// recorded before. Every change of the text while `recording` is on (a
// write that leaves the text as it was is none) appends an `UndoElement` (the caret position and the text length right
// after the change, and the change itself) to `undoStack` and empties
// `redoStack`. Undo gives back exactly the text before the last recorded
// step, Redo exactly the text after the next one: each replays the step's
// own change (position, removed text, inserted text) exactly where it was
// recorded (UndoEditArea::replaceRange, even between the halves of a
// surrogate pair), so the rest of the text, the scroll position and the
// caret's context stay. After the replay:
//
//  - a run taken out (Undo of an insertion, Redo of a deletion) leaves the
//    caret where it was; Undo hides the selection highlight meanwhile;
//  - a run put back into the text (Undo of a deletion, Redo of an
//    insertion) is left selected when it is longer than one character and
//    not exactly a line break (CR LF); otherwise the caret goes behind it;
//  - a run put back in place of another one (a replacement: a whole-text
//    command, typing over a selection) is left selected.
//
// Changes made while recording is off after the last recorded step are
// undone by the next Undo or Redo too, so that the text it leaves is
// exactly the recorded one.
//
// Cost. The history keeps no copy of the text. A step keeps its change
// trimmed to the span that differs (the common start and end of the
// removed and inserted texts dropped), and of that span only the side the
// current text lacks: the removed text while the step is done, the
// inserted text while it is undone. The other side is in the text; a
// replay reads it from the edit area (`UndoEditArea::textRange`) before
// writing over it and keeps it instead. So a step costs memory once, in
// proportion to its changed span, and a replay time in proportion to it.
//
// Wiring (the main window):
//  - At the end of start-up, and after Open and New have put their text in:
//    startFresh(SelStart, length of the text).
//  - Change notification of the edit area, for every change, recording on
//    or off: textChanged({position, removed, inserted}, SelStart, length of
//    the text), all in the CR LF model, right after the change. The edit
//    area's notification carries the removed characters; the inserted ones
//    are read back from the area, as a view where it can. Then run the
//    window's own refreshUndoState (Edit entries 0 and 1, tbundo/tbredo from
//    canUndo()/canRedo(), then the selection refresh, which does nothing
//    while recording() is off).
//  - Edit menu Undo/Redo and the toolbar buttons: Undo(area), Redo(area).
//    The refresh hook set with setRefreshUndoState runs at the end of every
//    record step, and inside Undo and Redo while recording is still off.
// The history ignores the notifications raised by its own replays.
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

// One change of a recorded step, holding only the side of it that the
// current text lacks: the removed text while the step is done (on
// undoStack), the inserted text while it is undone (on redoStack).
// `otherLength` is the length of the side the text holds.
struct UndoEdit {
    std::int32_t position = 0;
    std::u16string text;
    std::int32_t otherLength = 0;
};

// One step of the history: the edit area's SelStart and text length right
// after a recorded change, and the changes that led to it from the element
// before it (usually one; none for the base line). The element's whole
// text is not stored; UndoHistory::elementText reads it back.
struct UndoElement {
    std::int32_t SelStart = 0;
    std::int32_t TextLen = 0;
    std::vector<UndoEdit> change;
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
    // The same with the removed and inserted texts as views, valid during
    // the call: the history copies of them only what it keeps (of a whole
    // text rewritten, only the span that differs).
    void textChanged(std::int32_t position, std::u16string_view removed, std::u16string_view inserted,
                     std::int32_t selStart, std::int32_t textLength);

    // Take one step back or forward, replayed on `area`. With nothing to
    // undo or redo, or with recording off, no text changes: the refresh hook
    // runs, recording goes on and the edit area gets the focus. Called again
    // from inside a replay (through the area's notifications) they do
    // nothing.
    void Undo(UndoEditArea& area);
    void Redo(UndoEditArea& area);

    // Drops both lists and makes the current text (`textLength` long, the
    // caret at `selStart`) the base line; recording goes on. The first change
    // after it can be undone.
    void startFresh(std::int32_t selStart, std::int32_t textLength);

    bool recording() const { return recording_; }
    void setRecording(bool on) { recording_ = on; }
    // Inside Undo or Redo: the area's notifications are the replay's own
    // and textChanged ignores them (callers may skip reading the change).
    bool replaying() const { return replaying_; }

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
    // Undo (`forwards` false) or Redo of `element`, which leaves undoStack
    // or redoStack right after.
    void replay(UndoEditArea& area, UndoElement& element, bool forwards);
    // Takes the changes made since the last recorded step back out of the
    // text.
    void revertDivergence(UndoEditArea& area);
    // After a replay: `done` when every run fitted the text.
    void finishReplay(const UndoEditArea& area, bool done);
    // Undo (backwards) or Redo (forwards).
    void step(UndoEditArea& area, bool forwards);

    std::vector<UndoElement> undoStack_;
    std::vector<UndoElement> redoStack_;
    bool recording_ = false;
    bool replaying_ = false;
    // From the text of undoStack's last element to the current text: the
    // changes made since with recording off (usually none).
    ChangeChain divergence_;
    // Length of the current text as the history has been told.
    std::int64_t currentLength_ = 0;
    std::function<void()> refreshUndoState_;
};

}  // namespace moravel
