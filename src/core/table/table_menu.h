// The text side of the Table menu's dispatcher: how an entry turns the edit
// area's text and selection into one replacement, without the clipboard step
// and without any widget. Positions are edit-area positions: 0-based indexes
// into the text in which a CR LF counts two. SelStart and SelLength out of
// range are clamped to the text.
//
// The editor's dispatcher, for an entry with index i:
//   1. note SelStart s; 2. the clipboard step; 3. for the text commands
//   (i = 2..11) call planTableEdit(i, Text, SelStart, SelLength) and, when it
//   gives an edit, select [start, start + length), write `replacement` as
//   SelText, then either reselect [start, start + replacement.size()) or put
//   the caret at `caret`. Index 12 picks its area with pickWholeTable before
//   opening the column-reorder dialog.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "edit/table_shapes.h"
#include "edit/text_command.h"

namespace moravel {

// The Table menu's text commands, in menu order.
enum class TableCommand {
    InsertColumn,     // biao1, replace and reselect
    DeleteColumn,     // biao2, replace and reselect
    WidenColumn,      // biao3, replace and reselect
    NarrowColumn,     // biao4 on the narrow-column source, replace and reselect
    AddRow,           // biao5 on the separator-line source, replace and reselect
    RemoveRows,       // the selection is deleted, caret at the start of its line
    EraseHorizontal,  // biao6, caret after the result
    EraseVertical,    // biao7, caret after the result
    Merge,            // biao8, caret after the result
    Split,            // biao10, replace and reselect
};

// The command as the runner takes it (edit/text_command.h).
TextCommand tableTextCommand(TableCommand command);



struct TableEdit {
    long long start = 0;       // the range the replacement takes the place of
    long long length = 0;
    std::u16string replacement;
    bool reselect = false;     // select the result afterwards (from start)
    long long caret = 0;       // where the caret goes when not reselecting
    // False when the replacement equals the text it replaces (a selection the
    // command leaves alone): the editor may skip the write, and with it a
    // change notification and an undo step, and only set the selection.
    bool changes = true;
};

// The edit that Table-menu entry `index` (2 to 11: the TableCommand of
// index - 2) makes on a whole text, as the runner would make it: a reference
// form for the tests and the fuzzer. nullopt for any other index, and for
// index 6 when no area is found. Throws TextTooLarge when the text after the
// edit would exceed the size bound (size_limit.h).
std::optional<TableEdit> planTableEdit(int index, std::u16string_view text, long long selStart,
                                       long long selLength);

}  // namespace moravel
