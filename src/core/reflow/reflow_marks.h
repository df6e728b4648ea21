// Character sets and in-band marks shared by the reflow and tidy functions.
#pragma once

#include <string_view>

namespace moravel::reflow {

// Stands in for a word space (a space before an ASCII letter) during a run.
inline constexpr char16_t kWordSpaceMark = u'\u0398';  // "Θ"
inline constexpr char16_t kIdeographicSpace = u'\u3000';
// Put at the start of every output paragraph.
inline constexpr std::u16string_view kIndent = u"    ";
// What a paragraph-break mark expands to: an empty line and the indent.
inline constexpr std::u16string_view kParagraphBreak = u"\r\n\r\n    ";
// A line that begins with one of these starts a paragraph.
inline constexpr std::u16string_view kNumeralStarters = u"1234567890一二三四五六七八九十第";

constexpr bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool isAsciiAlnum(char16_t c) { return isAsciiLetter(c) || isAsciiDigit(c); }
// Half-width or ideographic space.
constexpr bool isSpace(char16_t c) { return c == u' ' || c == kIdeographicSpace; }

// The numeral starter that c equals under text comparison (a full-width
// digit gives its half-width digit), or 0.
constexpr char16_t numeralStarter(char16_t c)
{
    if (c >= u'\uFF10' && c <= u'\uFF19')
        c = char16_t(c - 0xFEE0);
    if (isAsciiDigit(c))
        return c;
    for (char16_t s : kNumeralStarters.substr(10))
        if (c == s)
            return c;
    return 0;
}

}  // namespace moravel::reflow
