// Manuscript paper (gaozi) and letter paper (xinjian): the text laid out
// horizontally on drawn pages, one character per cell. Manuscript paper puts
// every character in its own box, rows of boxes separated by a narrow
// strip; letter paper writes lines between rules, with a wavy rule at the
// top and bottom of every page. The drawing characters are fixed; they do
// not follow the table line style.
#pragma once

#include <string_view>

#include "convert/convert_result.h"
#include "text/size_limit.h"

namespace moravel {

// Letter paper needs room for one character and its two margins.
inline constexpr std::u16string_view kLetterPaperNumberMessage = u"信笺模式的行数必须是不小于1的整数，列数必须是不小于2的整数";

// Both functions prepare the text the same way: two spaces of either width
// become one ideographic space; ASCII becomes full-width ("^" becomes "∧",
// "." becomes "。", the space the ideographic space); manuscript paper also
// turns the straight double quote into "“". A line break (a run of CR LF
// counts once) ends the line of cells: its remaining cells stay empty, or,
// when the line had just filled up, the next line starts with one empty
// cell. A surrogate pair fills one cell; U+32A3 is an ordinary character.
//
// The result is the pages alone, each followed by two empty lines; the
// command appends them after the whole text and CR LF. An empty text gives
// an empty result. Refused with a message, nothing built, when rows or cols
// is below 1 (cols below 2 for letter paper), or when the pages would
// exceed kMaxTextUnits code units (size_limit.h).

// `rows` rows of `cols` boxes per page. Every line of a page is 4 * cols + 2
// columns wide.
ConvertResult gaozi(std::u16string_view text, long long rows, long long cols);

// `rows` lines of `cols` - 1 characters per page, each line between a space
// on either side and under a rule of `cols` characters. Every rule and
// every line of full-width characters is 2 * cols columns wide.
ConvertResult xinjian(std::u16string_view text, long long rows, long long cols);

}  // namespace moravel
