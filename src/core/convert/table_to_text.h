// A selected box-drawn table turned back into tab-separated text.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// True when the selection is taken as a box-drawn table: it holds both "┏"
// and "┛". Otherwise the text-to-table dialog is the command's answer.
bool isBoxTableSelection(std::u16string_view selection);

// The text appended directly after the table: every frame and inner line
// character of the standard style removed, every "┨" at the end of a line
// removed with its CR LF, every "│" made a tab. Data rows become tab-separated
// lines (cells keep their fill spaces); the top border leaves its line break,
// so the result normally begins with CR LF.
std::u16string table2text(std::u16string_view selection);

}  // namespace moravel
