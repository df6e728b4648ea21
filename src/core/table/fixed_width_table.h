// The fixed-width table (gdgd): every line of a text cut into fields at
// fixed character positions and drawn as a table, with optional sums of
// numeric fields.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/size_limit.h"

namespace moravel {

struct FixedWidthField {
    long long start = 1;  // 1-based position in characters (UTF-16 code units), at least 1
    long long width = 0;  // in characters, at least 0
    bool summed = false;  // the field's numbers are added up under the table
};

// The characters of `line` from the field's start for its width (fewer, or
// none, where the line is shorter). A surrogate pair is never split: one cut
// by the field's start is left to the field before, one cut by its end is
// taken whole.
std::u16string_view fieldText(std::u16string_view line, const FixedWidthField& field);

// What the user is told when the table would exceed kMaxTextUnits.
inline constexpr std::u16string_view kFixedWidthTooLargeMessage = u"表格过大，请选定较少的文字或减小字段宽度";

struct FixedWidthTable {
    std::u16string text;             // the table and its sum lines; empty when refused
    std::vector<std::u16string> sums;  // per field, its sum (see DecimalSum); empty when not summed
    std::u16string message;          // why the table was refused; empty on success
    bool ok() const { return message.empty(); }
};

// Draws the lines of `text` (split at CR LF; an empty last line is a row
// too) as a table of the fields in list order.
//
// Box widths come from the first line: a field's column is gbLen(its text)/2
// box characters, rounded up. In every row a field's cell gets one space
// when its width in columns is odd, and more spaces while twice its box
// width falls short of the field's width; a summed field's cell is then
// right-aligned. Only the first line sets the frame, so a later line whose
// field is wider or narrower in columns stands out of line.
//
// After the table, one line per summed field: " 第 " + its position in the
// list (from 1) + " 列之和为：" + the sum + CR LF. Sums are exact (see
// DecimalSum). No fields or no lines give an empty table; every field needs
// start >= 1 and width >= 0 (others are skipped). A table over
// kMaxTextUnits (size_limit.h) is refused before it is built.
FixedWidthTable gdgd(std::u16string_view text, std::span<const FixedWidthField> fields);

}  // namespace moravel
