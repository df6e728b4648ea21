// The main window's undo history: fed by the edit area's change
// notification, driven by Edit entries 0 and 1 (and through them the
// toolbar's undo and redo buttons and Ctrl+Z in the edit area).
//
// The history stores each change as a delta: the edit area's notification
// gives the removed characters (`removedText`) and the inserted ones are
// read back, so a keystroke costs in proportion to the change, never to the
// document.
#pragma once

#include <QObject>

#include "edit/undo_history.h"

namespace moravel::app {

class EditArea;
class Workbench;

class UndoWiring : public QObject {
    Q_OBJECT
public:
    explicit UndoWiring(Workbench& w);
    ~UndoWiring() override;

    // The wiring of a window (created by its command installer).
    static UndoWiring* of(const Workbench& w);

    void Undo();
    void Redo();
    // The current text becomes the base line of an empty history (end of
    // start-up, Open, New).
    void startFresh();
    const UndoHistory& history() const { return history_; }
    // Edit entries 0 and 1 and the toolbar's undo and redo buttons from the
    // history, then the selection refresh.
    void refreshUndoState();

private:
    friend class FreshHistoryScope;
    class AreaAdapter;
    void onChanged(int pos, int removed, int added);
    template <class Step> void replay(Step step);

    Workbench& window_;
    UndoHistory history_;
    std::unique_ptr<AreaAdapter> adapter_;
    bool unrecorded_ = false;       // inside a FreshHistoryScope
    bool changedUnrecorded_ = false;  // and the text changed there
};

// The window's history starts again from its current text (a no-op before
// the wiring is installed).
void startFreshHistory(Workbench& w);

// While it lives the window's text changes unrecorded, and if it changed,
// the history starts again from the text left (a file opened, a new text):
// the text replaced is neither read nor copied for the history. A load that
// fails changes nothing and leaves the history as it was.
//
//     {
//         FreshHistoryScope fresh(w);
//         file = LoadFile(*w.editArea(), path);
//     }
class FreshHistoryScope {
public:
    explicit FreshHistoryScope(Workbench& w);
    ~FreshHistoryScope();
    FreshHistoryScope(const FreshHistoryScope&) = delete;
    FreshHistoryScope& operator=(const FreshHistoryScope&) = delete;

private:
    UndoWiring* wiring_;
};

}  // namespace moravel::app
