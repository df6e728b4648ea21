// Cut, delete, paste and date insertion while the table lines are locked:
// they work in overwrite fashion so that a table keeps its shape.
//
// Cut and delete remove the selection and leave as many spaces as it was
// wide in columns. An insertion with nothing selected takes over as many
// characters after the caret as it is wide in columns, but never the line
// break (overwriting stops at the end of the line), and it is refused when
// the text it would replace holds a vertical table line ("│" or "┃").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moravel {

// The blanks that take the place of `removed`: one space per column.
std::u16string blanksFor(std::u16string_view removed);

// Whether `s` holds a vertical table line, light or heavy.
bool holdsVerticalLine(std::u16string_view s);

struct LockedInsertion {
    bool refused = false;        // it would run over a vertical line: change nothing
    std::int32_t selLength = 0;  // the selection it replaces, from SelStart
};

// Where a locked insertion of `insert` goes. `fromSelStart` is the text from
// SelStart on, at least max(`selLength`, width of `insert`) characters of it
// where the text has them. A selection is replaced as it is; with nothing
// selected the insertion overwrites the characters after the caret.
LockedInsertion lockedInsertion(std::u16string_view fromSelStart, std::int32_t selLength,
                                std::u16string_view insert);

}  // namespace moravel
