// An undo history wired to a fake edit area the way the main window wires
// the real one.
#pragma once

#include <string>
#include <vector>

#include "edit/undo_history.h"
#include "fake_edit_area.h"

struct UndoSession {
    FakeEditArea area;
    moravel::UndoHistory history;
    std::vector<bool> recordingAtRefresh;  // recording() seen by each refreshUndoState

    // Start-up: `initial` is loaded with recording off, then it becomes the
    // base line and recording goes on.
    explicit UndoSession(std::u16string_view initial = u"")
    {
        area.onChange = [this](const moravel::TextChange& c) {
            history.textChanged(c, area.selStart, area.textLength());
        };
        history.setRefreshUndoState([this] { recordingAtRefresh.push_back(history.recording()); });
        area.setText(initial);
        history.startFresh(area.selStart, area.textLength());
    }
    UndoSession(const UndoSession&) = delete;
    UndoSession& operator=(const UndoSession&) = delete;

    void Undo() { history.Undo(area); }
    void Redo() { history.Redo(area); }

    // Whole text of every element, undoStack then redoStack from the next
    // redo on.
    std::vector<std::u16string> elementTexts() const
    {
        std::vector<std::u16string> out;
        const std::size_t n = history.undoStack().size() + history.redoStack().size();
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(history.elementText(area, i, 0, 1 << 30));
        return out;
    }
};
