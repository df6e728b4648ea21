// The edit area's caret and selection over the cell grid, and the motions
// the keys make, without a widget: the view turns keys into motions and
// pixels into rows and columns, this file decides where the caret goes.
//
// Positions are code units into the text (0 to size). The caret never
// stands inside a CR LF pair or a surrogate pair: the steps below move over
// either whole. A column is a GBK cell within the caret's display row
// (ASCII one cell, a double-byte character two).
//
//   Caret c;
//   c.move(store, index, Motion::Down, /*extend=*/true);  // Shift+Down
//   c.selStart(), c.selLength()
#pragma once

#include <cstdint>

#include "grid/line_index.h"
#include "grid/text_store.h"

namespace moravel {

// A CR LF starts at `pos`.
bool isBreakAt(const TextStore& text, std::int64_t pos);

// The caret's steps: over a CR LF and a surrogate pair whole.
std::int64_t previousPosition(const TextStore& text, std::int64_t pos);
std::int64_t nextPosition(const TextStore& text, std::int64_t pos);

// The runs a double click and Ctrl+Left/Right take: spaces, letters and
// digits (and other single-cell characters), Han characters; every other
// sign stands alone. A run never crosses a line break.
std::int64_t wordStart(const TextStore& text, const LineIndex& index, std::int64_t pos);
std::int64_t wordEnd(const TextStore& text, std::int64_t pos);

// The cell column of `pos` within its display row.
int columnOf(const TextStore& text, const LineIndex& index, std::int64_t pos);
// The position in display `row` at cell `column`: the character the column
// falls on, or with `nearest` the nearer edge of it (a click between two
// characters); the row's end past its last character.
std::int64_t positionAtColumn(const TextStore& text, const LineIndex& index, std::int64_t row, double column,
                              bool nearest = false);

enum class Motion {
    Left,       // one position back; with a selection and no extend, to its start
    Right,      // one position on; with a selection and no extend, to its end
    WordLeft,   // to the start of the run before the caret
    WordRight,  // to the end of the run at the caret, or one position on at a run's end
    Up,         // one display row up, keeping the goal column
    Down,       // one display row down, keeping the goal column
    PageUp,     // `pageRows` display rows up, keeping the goal column
    PageDown,   // `pageRows` display rows down, keeping the goal column
    RowStart,   // the start of the caret's display row
    RowEnd,     // the end of the caret's display row
    TextStart,
    TextEnd,
};

class Caret {
public:
    std::int64_t anchor() const { return anchor_; }
    std::int64_t position() const { return caret_; }
    std::int64_t selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
    std::int64_t selLength() const { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }

    // Moves the caret; `extend` keeps the anchor where it is (Shift held).
    // The vertical motions keep the column the caret had when they began
    // (the goal column) until another motion or a selection sets it anew,
    // and land on the nearer edge of the character under it.
    void move(const TextStore& text, const LineIndex& index, Motion motion, bool extend,
              std::int64_t pageRows = 1);
    // Anchor and caret as given, held within the text; the goal column is
    // kept (a vertical motion goes on from it).
    void select(const TextStore& text, std::int64_t anchor, std::int64_t caret);
    // The edit area's SelStart: the caret to `pos` with nothing selected, a
    // position inside a CR LF taken back before it; the goal column is
    // forgotten.
    void setSelStart(const TextStore& text, std::int64_t pos);
    // The edit area's SelLength: `n` units selected from the selection's
    // start, an end inside a CR LF taken past it; a negative length changes
    // nothing.
    void setSelLength(const TextStore& text, std::int64_t n);
    // After the text changed: anchor and caret held within its new size.
    void clampTo(const TextStore& text);
    void forgetGoal() { goal_ = -1; }

private:
    std::int64_t anchor_ = 0;
    std::int64_t caret_ = 0;
    int goal_ = -1;  // the goal column of vertical motions; -1 when none
};

}  // namespace moravel
