// The two comparison modes shared by every find, replace and test on text.
//
// Exact compares UTF-16 code units. Text ignores the case of ASCII letters
// and treats a full-width form (U+FF01..U+FF5E, and the ideographic space
// U+3000) as equal to its half-width counterpart.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moravel {

enum class CompareMode { Exact, Text };

// The canonical form of a code unit under text comparison.
constexpr char16_t foldText(char16_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c = char16_t(c - 0xFEE0);
    else if (c == 0x3000)
        c = u' ';
    if (c >= u'A' && c <= u'Z')
        c = char16_t(c + 32);
    return c;
}

bool equalChars(char16_t a, char16_t b, CompareMode mode);
bool equalText(std::u16string_view a, std::u16string_view b, CompareMode mode);

// Position (0-based) of the first occurrence of `what` at or after `from`,
// or npos. An empty `what` is never found.
std::size_t findText(std::u16string_view s, std::u16string_view what, std::size_t from = 0,
                     CompareMode mode = CompareMode::Exact);
bool containsText(std::u16string_view s, std::u16string_view what,
                  CompareMode mode = CompareMode::Exact);
// Number of non-overlapping occurrences, scanning from the left.
std::size_t countText(std::u16string_view s, std::u16string_view what,
                      CompareMode mode = CompareMode::Exact);

// Replaces every non-overlapping occurrence from left to right; inserted
// text is never scanned again. A text-comparison match of the other width
// or case is replaced by `with` as given. Throws TextTooLarge (size_limit.h)
// as soon as the result would exceed the size bound.
std::u16string replaceAll(std::u16string_view s, std::u16string_view what, std::u16string_view with,
                          CompareMode mode = CompareMode::Exact);

}  // namespace moravel
