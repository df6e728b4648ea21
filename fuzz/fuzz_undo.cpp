// The undo history driven by arbitrary edit, Undo and Redo sequences,
// including change notifications that do not fit the text and changes the
// history never hears of. It must never crash, never ask the edit area for
// anything outside the text, and, while it is told every change, know the
// text of each of its elements.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "edit/undo_history.h"

namespace {

class Area : public moravel::UndoEditArea {
public:
    std::u16string text;
    std::int32_t selStart = 0, selLength = 0;
    moravel::UndoHistory* history = nullptr;
    bool notify = true;

    std::int32_t textLength() const override { return std::int32_t(text.size()); }
    std::u16string textRange(std::int32_t s, std::int32_t n) const override
    {
        if (s < 0 || n < 0 || std::size_t(s) + std::size_t(n) > text.size())
            __builtin_trap();
        return text.substr(std::size_t(s), std::size_t(n));
    }
    void setSelStart(std::int32_t s) override
    {
        if (s < 0 || s > textLength())
            __builtin_trap();
        selStart = s;
        selLength = 0;
    }
    void setSelLength(std::int32_t n) override
    {
        if (n < 0 || selStart + n > textLength())
            __builtin_trap();
        selLength = n;
    }
    void setSelText(std::u16string_view t) override
    {
        moravel::TextChange c{selStart, text.substr(std::size_t(selStart), std::size_t(selLength)),
                              std::u16string(t)};
        text.replace(std::size_t(selStart), std::size_t(selLength), t);
        selStart += std::int32_t(t.size());
        selLength = 0;
        if (notify && history)
            history->textChanged(std::move(c), selStart, textLength());
    }
    void replaceRange(std::int32_t s, std::int32_t n, std::u16string_view t) override
    {
        if (s < 0 || n < 0 || s + n > textLength())
            __builtin_trap();
        selStart = s;
        selLength = n;
        setSelText(t);
    }
    void hideSelection(bool) override {}
    void setFocus() override {}

    void select(unsigned a, unsigned b)
    {
        selStart = std::int32_t(a % (text.size() + 1));
        selLength = std::int32_t(b % (text.size() - std::size_t(selStart) + 1));
    }
};

const char16_t kChars[] = u"ab\r\n中";

// Each element from..to (clipped) reads back as long as it says it is.
void checkElements(const moravel::UndoHistory& history, const Area& area, std::size_t from, std::size_t to)
{
    const auto& undo = history.undoStack();
    const auto& redo = history.redoStack();
    to = std::min(to, undo.size() + redo.size());
    for (std::size_t k = from; k < to; ++k) {
        const auto& e = k < undo.size() ? undo[k] : redo[redo.size() - 1 - (k - undo.size())];
        if (history.elementText(area, k, 0, e.TextLen).size() != std::size_t(e.TextLen))
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    moravel::UndoHistory history;
    Area area;
    area.history = &history;
    area.text = u"start\r\ntext";
    history.startFresh(0, area.textLength());
    bool told = true;  // every change so far reached the history

    for (std::size_t i = 0; i + 2 < size && area.text.size() < 2000; i += 3) {
        const unsigned op = data[i] % 12, a = data[i + 1], b = data[i + 2];
        switch (op) {
        case 0:
            area.select(a, b);
            break;
        case 1:
        case 2:
            area.setSelText(std::u16string(1 + b % 3, kChars[a % 5]));
            break;
        case 3:
            area.setSelText(u"");
            break;
        case 4: {  // a whole-text command: the caret ends at 0
            moravel::TextChange c{0, area.text, std::u16string(a % 40, kChars[b % 5])};
            area.text = c.inserted;
            area.selStart = area.selLength = 0;
            history.textChanged(std::move(c), 0, area.textLength());
            break;
        }
        case 5:
        case 6:
            history.Undo(area);
            break;
        case 7:
        case 8:
            history.Redo(area);
            break;
        case 9:
            if (a % 4 == 3)
                history.startFresh(area.selStart, area.textLength());  // Open, New
            else
                history.setRecording(a % 2);
            break;
        case 10: {  // a notification that need not fit
            const std::int32_t pos = std::int32_t(a) - 8, len = std::int32_t(area.text.size()) + std::int32_t(b % 5) - 2;
            history.textChanged({pos, std::u16string(b % 3, u'a'), std::u16string(a % 3, u'b')}, pos, len);
            told = false;
            break;
        }
        default: {  // a change the history is not told about
            area.notify = false;
            area.select(a, 0);
            area.setSelText(std::u16string(1 + b % 2, u'z'));
            area.notify = true;
            told = false;
            break;
        }
        }
        // The neighbours of the current element, which Undo and Redo read.
        const std::size_t top = history.undoStack().size();
        if (told && top > 0)
            checkElements(history, area, top > 1 ? top - 2 : 0, top + 1);
    }
    if (told)
        checkElements(history, area, 0, std::size_t(-1));
    return 0;
}
