// The edit area as a text command sees it: the undo history's interface
// plus the selection reads and the whole-text write.
//
// The app's edit-area adapter implements it; tests use an in-memory fake.
// Positions and lengths are in the CR LF model (undo_edit_area.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "edit/undo_edit_area.h"

namespace moravel {

class TextArea : public UndoEditArea {
public:
    // Text: the whole text (faster than textRange for all of it).
    virtual std::u16string wholeText() const = 0;
    // SelStart and SelLength as the edit area reports them.
    virtual std::int32_t selectionStart() const = 0;
    virtual std::int32_t selectionLength() const = 0;
    // Writing Text: the whole text is replaced, the caret goes to 0 and the
    // change notification is raised.
    virtual void setText(std::u16string_view text) = 0;
};

}  // namespace moravel
