// The tidy operations: single-purpose whole-text functions that mark or
// remove line breaks, remove spaces, duplicate and blank lines, add blank
// lines and indents, correct punctuation and strip stray half-width
// characters. Each is total and returns "" for "".
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// A half-width space at the start of every line (except the first) that
// begins with a numeral starter; a full-width digit there becomes half-width.
std::u16string digcp(std::u16string_view text);
// Joins the lines of each paragraph; a paragraph starts at an indented line
// or after an empty line.
std::u16string spcp(std::u16string_view text);
// Per-line functions: every output line ends with CR LF.
std::u16string DellSpace(std::u16string_view text);  // leading spaces removed
std::u16string DelrSpace(std::u16string_view text);  // trailing spaces removed
std::u16string DnSpace(std::u16string_view text);    // inner spaces removed, word spaces kept
std::u16string DelSpace(std::u16string_view text);   // empty and all-space lines removed
// Drops a line equal to the one before it; no line break after the last.
std::u16string Delagain(std::u16string_view text);
std::u16string addline(std::u16string_view text);   // every line break doubled
std::u16string addSpace(std::u16string_view text);  // four spaces after every line break
// Punctuation correction: full stops, ellipses, dashes, repeated commas.
std::u16string jh2slh(std::u16string_view text);
// Half-width punctuation to full-width, then the double quotes.
std::u16string bjbd2qjbd(std::u16string_view text);
// Straight double quotes to alternating curly quotes over the whole text.
std::u16string bjyh2qjyh(std::u16string_view text);
// Removes printable ASCII characters that touch a half-width space.
std::u16string clearma(std::u16string_view text);

}  // namespace moravel
