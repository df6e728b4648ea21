// The shapes of table text the command runner reads as a command's source
// (edit/text_command.h) and the table commands pick their selections with:
// a column narrowed by one more character, the separator line or the whole
// table around the caret, the cell around the caret. Positions are code
// units into the whole text (selections) or into one line (cells).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace moravel {

struct TextSelection {
    long long start = 0;
    long long length = 0;
    bool operator==(const TextSelection&) const = default;
};

// The selection held within the text: its start in 0..size, its length to
// the end of the text at most.
TextSelection clampSelection(std::u16string_view text, long long selStart, long long selLength);

// Index 5 (narrow a column): when the last selected character is ┷ or ┗ the
// selection takes in one more character, so that a selection ending just
// after a bottom junction reaches into the next column. Unchanged otherwise,
// and at the end of the text.
TextSelection extendNarrowSelection(std::u16string_view text, long long selStart, long long selLength);

// The edit area's Span pair used by indexes 6 and 12: from the caret, back
// over every character that is not `backStop` and forward over every
// character that is not `forwardStop`; then one more character at the front
// (the back stop) and three at the end (the forward stop and the line break
// after it, cut short at the end of the text). nullopt when either stop
// character is missing in its direction.
std::optional<TextSelection> spanArea(std::u16string_view text, long long caret, char16_t backStop,
                                      char16_t forwardStop);

// Index 6 (add a row): with nothing selected, the separator line around the
// caret, from its ┠ to its ┨ and the CR LF after it. A non-empty selection
// is kept; an empty result means nothing more happens.
TextSelection pickSeparatorLine(std::u16string_view text, long long selStart, long long selLength);

// Index 12 (reorder columns): with nothing selected, the table around the
// caret, from its ┏ to its ┛ and the CR LF after it. A non-empty selection is
// kept; an empty result means nothing more happens.
TextSelection pickWholeTable(std::u16string_view text, long long selStart, long long selLength);

// The position at which the line holding `pos` begins.
long long lineStartOf(std::u16string_view text, long long pos);

// The selection the alignment command makes when nothing is selected: the
// inside of the cell around `caret` on its line, from just after the cell's
// left vertical line to just before its right one. `line` is the caret's
// line and `caret` an offset into it. Returns {start, length} within line.
struct CellSpan {
    std::size_t start = 0;
    std::size_t length = 0;
};
CellSpan cellAroundCaret(std::u16string_view line, std::size_t caret);

}  // namespace moravel
