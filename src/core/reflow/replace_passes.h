// Whole-text replacement passes shared by the reflow and tidy functions.
#pragma once

#include <string>
#include <string_view>

#include "reflow/reflow_marks.h"
#include "text/compare.h"

namespace moravel::reflow {

inline void replaceIn(std::u16string& t, std::u16string_view what, std::u16string_view with,
                      CompareMode mode)
{
    t = replaceAll(t, what, with, mode);
}

inline std::u16string pair(char16_t a, char16_t b) { return std::u16string{a, b}; }

// " " before an ASCII letter becomes the word-space mark.
inline void protectWordSpaces(std::u16string& t)
{
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        replaceIn(t, pair(u' ', c), pair(kWordSpaceMark, c), CompareMode::Exact);
        const char16_t up = char16_t(c - 32);
        replaceIn(t, pair(u' ', up), pair(kWordSpaceMark, up), CompareMode::Exact);
    }
}

// The word-space mark before an ASCII letter becomes " ".
inline void restoreWordSpaces(std::u16string& t)
{
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        replaceIn(t, pair(kWordSpaceMark, c), pair(u' ', c), CompareMode::Exact);
        const char16_t up = char16_t(c - 32);
        replaceIn(t, pair(kWordSpaceMark, up), pair(u' ', up), CompareMode::Exact);
    }
}

inline void markNumberedLines(std::u16string& t)
{
    for (char16_t c : kNumeralStarters)
        replaceIn(t, std::u16string(u"\r\n") + c, std::u16string(u"\r\n ") + c, CompareMode::Text);
}

inline std::u16string expandedBreakMark() { return std::u16string(u"\r\n\r\n") + std::u16string(kIndent); }

}  // namespace moravel::reflow
