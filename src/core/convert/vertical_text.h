// Vertical text: horizontal text laid out on framed pages, characters from
// top to bottom in columns that run from right to left (h2s), and such pages
// read back into horizontal paragraphs (s2h).
#pragma once

#include <cstddef>
#include <string_view>

#include "convert/convert_result.h"
#include "layout/table_chars.h"
#include "text/size_limit.h"

namespace moravel {

inline constexpr long long kDefaultVerticalRows = 20;  // H: characters per column
inline constexpr long long kDefaultVerticalCols = 20;  // L: columns per page

// What a refused grid layout tells the user: a rows or columns value below
// 1, or a result over the size bound (kMaxTextUnits).
inline constexpr std::u16string_view kBadGridNumberMessage = u"行数和列数必须是不小于1的整数";
inline constexpr std::u16string_view kGridTooLargeMessage = u"排版结果过大，请减小行数、列数或选定较少的文字";

// Reads a rows or columns box: the leading decimal number (after leading
// blanks, with an optional sign and fraction), rounded to the nearest whole
// number; 0 when the text does not start with a number. Very large values
// are capped, so the result always fits in a long long.
long long readGridNumber(std::u16string_view boxText);

// Lays the text out on pages of `rows` x `cols` cells framed with slots 0
// to 8 of `frame` (the table line style). Empty text gives an empty result. Refused with a message
// (nothing built) when rows or cols is below 1, or when the result would
// exceed kMaxTextUnits code units. A surrogate pair fills one cell.
ConvertResult h2s(std::u16string_view text, long long rows, long long cols,
                  const TableChars& frame = defaultTableChars());

// Reads pages drawn by h2s with the same rows, cols and frame back into
// horizontal text. Refused with a message when rows or cols is below 1.
ConvertResult s2h(std::u16string_view text, long long rows, long long cols,
                  const TableChars& frame = defaultTableChars());

}  // namespace moravel
