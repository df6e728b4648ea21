// The undo history done the straightforward way, for comparison: every
// recorded change keeps the whole text, and the step to replay is taken as
// one pure insertion ending at the recorded caret or one pure deletion at
// it, its run cut out of two whole texts. For histories of such steps
// (typing, deleting, a paste as a deletion then an insertion) that is what
// each step did, and replays give back the recorded texts exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_edit_area.h"

class ReferenceUndo {
public:
    struct Snapshot {
        std::int32_t SelStart;
        std::int32_t TextLen;
        std::u16string text;
    };
    std::vector<Snapshot> undoStack;
    std::vector<Snapshot> redoStack;
    bool recording = false;

    // The base line: the text when recording starts.
    void startFresh(const FakeEditArea& area)
    {
        undoStack.assign(1, {area.selStart, area.textLength(), area.text});
        redoStack.clear();
        recording = true;
    }

    // Change notification.
    void changed(const FakeEditArea& area)
    {
        if (!recording)
            return;
        redoStack.clear();
        undoStack.push_back({area.selStart, area.textLength(), area.text});
    }

    void Undo(FakeEditArea& area)
    {
        if (undoStack.size() > 1 && recording) {
            recording = false;
            const Snapshot last = undoStack.back();
            const Snapshot& prev = undoStack[undoStack.size() - 2];
            if (prev.TextLen < last.TextLen) {
                const std::int32_t d = last.TextLen - prev.TextLen;
                area.hideSelection(true);
                area.setSelStart(std::max(last.SelStart - d, 0));
                area.setSelLength(d);
                area.setSelText(u"");
                area.hideSelection(false);
            } else {
                const std::int32_t diff = std::abs(std::int32_t(prev.text.size()) - std::int32_t(last.text.size()));
                const std::u16string removed = change(prev.text, last.text, last.SelStart + 1 + diff);
                putBack(area, std::min(last.SelStart, area.textLength()), removed);
            }
            redoStack.push_back(last);
            undoStack.pop_back();
        }
        recording = true;
        area.setFocus();
    }

    void Redo(FakeEditArea& area)
    {
        if (!redoStack.empty() && recording) {
            recording = false;
            const Snapshot next = redoStack.back();
            if (next.TextLen < area.textLength()) {
                const std::int32_t n = area.textLength() - next.TextLen;
                area.setSelStart(next.SelStart);
                area.setSelLength(n);
                area.setSelText(u"");
            } else {
                const std::u16string inserted = change(area.text, next.text, next.SelStart + 1);
                putBack(area, std::max(next.SelStart - std::int32_t(inserted.size()), 0), inserted);
            }
            undoStack.push_back(next);
            redoStack.pop_back();
        }
        recording = true;
        area.setFocus();
    }

private:
    // The difference extractor on whole texts, written out plainly.
    static std::u16string change(const std::u16string& a, const std::u16string& b, std::int32_t startSearch)
    {
        const std::u16string& longer = a.size() > b.size() ? a : b;
        const std::u16string& shorter = a.size() > b.size() ? b : a;
        const std::int32_t d = std::int32_t(longer.size() - shorter.size());
        std::int32_t from = startSearch - d;  // 1-based
        if (from < 1)
            from = 1;
        if (from > std::int32_t(longer.size()))
            return {};
        return longer.substr(std::size_t(from - 1), std::size_t(d));
    }

    static void putBack(FakeEditArea& area, std::int32_t at, const std::u16string& run)
    {
        area.setSelStart(at);
        area.setSelLength(0);
        area.setSelText(run);
        area.setSelStart(at);
        if (run != u"\r\n" && run.size() > 1)
            area.setSelLength(std::int32_t(run.size()));
        else
            area.setSelStart(at + std::int32_t(run.size()));
    }
};
