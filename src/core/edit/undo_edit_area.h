// What the undo history needs from the edit area to replay a step.
//
// The app's edit-area adapter implements it. Positions and lengths are in
// the CR LF model: 0-based indexes into the text, a line break counts two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moravel {

class UndoEditArea {
public:
    virtual ~UndoEditArea() = default;

    // Length of the whole text.
    virtual std::int32_t textLength() const = 0;
    // `length` characters of the text from `start`, without touching the
    // selection. The history asks only for ranges inside the text, and only
    // as much as the step being replayed changes.
    virtual std::u16string textRange(std::int32_t start, std::int32_t length) const = 0;

    // SelStart, SelLength and SelText writes as the edit area does them:
    // writing SelText replaces the selection (inserts at the caret when
    // nothing is selected), leaves the caret right after the inserted text
    // with nothing selected, and raises the change notification. The
    // history only asks for selections that lie inside the text.
    virtual void setSelStart(std::int32_t start) = 0;
    virtual void setSelLength(std::int32_t length) = 0;
    virtual void setSelText(std::u16string_view text) = 0;
    // Replaces exactly `length` characters from `start` with `text`, as a
    // SelText write does, even where no caret can stand (between the halves
    // of a surrogate pair): the history puts back runs that begin or end
    // there. The caret goes right after the inserted text.
    virtual void replaceRange(std::int32_t start, std::int32_t length, std::u16string_view text) = 0;

    // Hides (true) or shows again (false) the selection highlight.
    virtual void hideSelection(bool hide) = 0;
    // Gives the edit area the keyboard focus.
    virtual void setFocus() = 0;
};

}  // namespace moravel
