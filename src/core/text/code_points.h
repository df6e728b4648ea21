// Positions in UTF-16 text given in code units (a caret, a field start, an
// empty match) that may fall between the two halves of a surrogate pair.
// A cut there would leave half a character on each side, which the file
// and clipboard encoders write as U+FFFD, so callers move it to an edge of
// the pair first.
#pragma once

#include <cstddef>
#include <string_view>

namespace moravel {

// True when `pos` lies between the high and the low half of a pair.
inline bool splitsSurrogatePair(std::u16string_view s, std::size_t pos)
{
    return pos > 0 && pos < s.size() && s[pos - 1] >= 0xD800 && s[pos - 1] <= 0xDBFF && s[pos] >= 0xDC00 &&
           s[pos] <= 0xDFFF;
}

// `pos` moved back to the start of the pair it cuts, else unchanged.
inline std::size_t pairStartAt(std::u16string_view s, std::size_t pos)
{
    return splitsSurrogatePair(s, pos) ? pos - 1 : pos;
}

// `pos` moved on to the end of the pair it cuts, else unchanged.
inline std::size_t pairEndAt(std::u16string_view s, std::size_t pos)
{
    return splitsSurrogatePair(s, pos) ? pos + 1 : pos;
}

}  // namespace moravel
