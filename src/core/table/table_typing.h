// Typing while the table lines are locked.
//
// The edit area then treats typing as overwriting inside the cells of a
// box-drawn table: a typed character replaces characters of its own width
// after the caret, the caret jumps over table lines instead of typing into
// them, Tab and Shift+Tab move between cells, Enter moves down a line, and
// Backspace, Delete and Space keep each cell's width. The rules apply
// wherever the caret stands; they work from the selection start and never
// replace a selection.
//
// Each function says what one key, one typed text, or the edit area's own
// paste or cut leads to: either the key is taken (an edit and a caret
// position), or it goes on to the edit area, possibly switching the lock off
// first. The text is read a line at a time through `LineReader`, from the
// caret's line downwards, so a key costs the same in a table of ten rows and
// of ten thousand.
//
//   ┃    │    ┃   caret at the start of the first cell, typed "ab":
//   ┃ab  │    ┃   the first two spaces of the cell became "ab".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace moravel {

// One text line: where it starts, its text without the line break, and
// whether another line follows it.
struct TextLine {
    std::int32_t start = 0;
    std::u16string text;
    bool hasNext = false;
};

// Reads the text a line at a time.
class LineReader {
public:
    virtual ~LineReader() = default;
    // The line holding `pos` (0 <= pos <= text length). A position between
    // the CR and the LF of a line break counts as the end of its line.
    virtual TextLine lineAt(std::int32_t pos) const = 0;
    // The width in columns at which the text is shown wrapped into rows
    // (cell_wrap.h), 0 when it is not wrapped. "Down" is then one display
    // row, as the Down key goes, not one text line.
    virtual int wrapColumns() const { return 0; }
};

// A LineReader over a text in memory (lines joined with CR LF), shown
// wrapped at `wrap` columns (0: not wrapped).
class StringLines : public LineReader {
public:
    explicit StringLines(std::u16string_view text, int wrap = 0) : text_(text), wrap_(wrap) {}
    TextLine lineAt(std::int32_t pos) const override;
    int wrapColumns() const override { return wrap_; }

private:
    std::u16string_view text_;
    int wrap_ = 0;
};

// What a key or typed text does while the lock is on.
struct LockedTyping {
    // True: the rules took the key; apply the edit (when there is one) and
    // put the caret at `caret` with nothing selected. False: the key goes on
    // to the edit area, which handles it as usual.
    bool consumed = false;
    // The lock is switched off before the key goes on to the edit area.
    bool unlock = false;
    // The edit: `removed` characters at `start` become `inserted`. Already
    // trimmed to the span that changes.
    std::int32_t start = 0;
    std::int32_t removed = 0;
    std::u16string inserted;
    std::int32_t caret = 0;

    bool edits() const { return removed != 0 || !inserted.empty(); }
};

enum class LockedKey {
    Enter,      // down one line (one display row when wrapped); no line break is typed
    Tab,        // to the start of the next cell (after the next │ or ┃)
    BackTab,    // Shift+Tab: to the end of the previous cell (before the │ or ┃)
    Backspace,  // removes the character before the caret from its cell
    Delete,     // removes the character after the caret from its cell
    Space,      // pushes the cell's text one space to the right
};

// A key at the selection start `selStart`.
//
// Backspace, Delete and Space take the key inside a table row (a │ or ┃
// follows on the line) and at table lines; anywhere else they go on to the
// edit area and switch the lock off. With no character at all before
// (Backspace) or after (Delete) the caret, at the very start or end of the
// text, the key goes on with the lock kept. Tab and Shift+Tab on a line with
// no │ or ┃ in that direction leave the caret where it is.
LockedTyping lockedKey(const LineReader& text, std::int32_t selStart, LockedKey key);

// Typed text (one character, or an input method's commit string) at the
// selection start: its characters one after another, as one edit. With x
// the character after the caret, a character is dropped where x is a table
// line (the caret steps past │, goes to the next line after ┃ or ‖, and down
// a line, or a display row when wrapped, at a horizontal line); otherwise it overwrites characters of its
// width after the caret, padding with spaces, so the line keeps its width.
// At a line end or the end of the text it is inserted, the line break kept;
// a double-width character over the last character of a line replaces that
// character alone. Control characters (below 32) are dropped.
LockedTyping lockedText(const LineReader& text, std::int32_t selStart, std::u16string_view typed);

// How the input method's unfinished text, `width` columns wide, is shown
// at offset `at` of `line`: over the characters after it that its commit
// would overwrite, so the table's lines do not move. The number of units
// it covers, or 0 when it does not fit before the cell's │ or ┃ (it is then
// shown pushed in, as anywhere else).
std::size_t lockedPreeditCover(std::u16string_view line, std::size_t at, int width);

// After the edit area pasted `pasted` itself and left the caret at `caret`,
// right after it: the pasted text overwrites text of its width after the
// caret, never past the end of the caret's line.
LockedTyping lockedAfterPaste(const LineReader& text, std::int32_t caret, std::u16string_view pasted);

// After the edit area cut `cut` itself, with the caret at `caret`: the cut
// text leaves blanks of its width. Nothing happens when nothing was cut.
LockedTyping lockedAfterCut(std::int32_t caret, std::u16string_view cut);

}  // namespace moravel
