// Cutting table lines by columns, exactly and losslessly.
//
// The table commands rebuild lines by keeping a number of columns from the
// left and from the right of each line. These cuts return views of the line
// itself, so characters GBK cannot encode pass through unchanged. A cut that
// would fall inside a two-column character (or between the halves of a
// surrogate pair), or a negative count, throws ColumnCutError: the commands
// catch it and leave the selection unchanged rather than corrupt a character.
// Counts larger than the line take the whole line, as gbLeft and gbRight do.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace moravel {

class ColumnCutError : public std::runtime_error {
public:
    ColumnCutError() : std::runtime_error("column cut inside a character or negative count") {}
};

// Width in columns of one character starting at s[i], and its length in code
// units (2 for a surrogate pair, which is two columns wide).
struct CharSpan {
    int columns;
    std::size_t units;
};
CharSpan charAt(std::u16string_view s, std::size_t i);

// Index of the code unit at which column `col` begins; s.size() when `col` is
// at or beyond the end. Throws for a negative column or one inside a character.
std::size_t unitAtColumn(std::u16string_view s, long long col);

// The first n columns, the last n columns, and n columns from column `from`
// (0-based) of s.
std::u16string_view leftCols(std::u16string_view s, long long n);
std::u16string_view rightCols(std::u16string_view s, long long n);
std::u16string_view midCols(std::u16string_view s, long long from, long long n);

// The n columns from `from` when they exist as whole characters, else an
// empty view: for tests such as "the two columns at P are two spaces", where
// a line too short or a cut character simply fails the test.
std::u16string_view peekCols(std::u16string_view s, long long from, long long n);

// The first character of s as a view (empty for an empty s).
std::u16string_view firstChar(std::u16string_view s);
// The last character of s as a view.
std::u16string_view lastChar(std::u16string_view s);

}  // namespace moravel
