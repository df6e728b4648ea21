// Plain pass-by-pass forms of the reflow and tidy functions: every
// replacement is a separate whole-text replaceAll in the order and with the
// comparison mode of the definition, every loop re-tests the whole text.
// They are slow on purpose and serve as the reference that the fast product
// forms must match byte for byte (differential test, fuzz target).
#pragma once

#include <string>
#include <string_view>

#include "text/compare.h"
#include "text/lines.h"

namespace moravel::reference {

namespace detail {

// The two comparison modes; each step uses the mode its definition names. In the tests, Text mode
// also lets an ASCII pattern match its full-width or ideographic form. For example, digcp turns
// "\r\n１" into "\r\n 1".
inline constexpr CompareMode kExact = CompareMode::Exact;
inline constexpr CompareMode kText = CompareMode::Text;
inline constexpr std::u16string_view kLower = u"abcdefghijklmnopqrstuvwxyz";
inline constexpr std::u16string_view kUpper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::u16string_view kDigits = u"0123456789";
// Characters that can open a numbered line: the ASCII digits, the CJK numerals one to ten, and 第.
inline constexpr std::u16string_view kStarters = u"1234567890一二三四五六七八九十第";
// Placeholder for a space before an ASCII letter, and in jh2slh for a dot after a digit or letter.
// A Θ already in the input is restored along with these, so "Θa" comes out as " a".
inline constexpr char16_t kTheta = u'\u0398';
inline constexpr std::u16string_view kCrLf = u"\r\n";
inline constexpr std::u16string_view kIndent = u"    ";

inline std::u16string cat(std::u16string_view a, std::u16string_view b)
{
    std::u16string r(a);
    r.append(b);
    return r;
}
// The char overloads wrap their own parameter in a one-unit view, which lives until cat has copied
// it.
inline std::u16string cat(std::u16string_view a, char16_t b) { return cat(a, std::u16string_view(&b, 1)); }
inline std::u16string cat(char16_t a, std::u16string_view b) { return cat(std::u16string_view(&a, 1), b); }
inline std::u16string cat(char16_t a, char16_t b) { return cat(std::u16string_view(&a, 1), b); }

// One call is one pass over the text. Steps that must reach a fixed point use whileReplace or
// their own loop.
inline void replaceIn(std::u16string& t, std::u16string_view what, std::u16string_view with, CompareMode mode)
{
    if (containsText(t, what, mode))
        t = replaceAll(t, what, with, mode);
}

// Exact passes repeat until the pattern is gone, so runs of any length shrink: "，，，" gives "，，"
// after one pass and "，" after the next.
inline void whileReplace(std::u16string& t, std::u16string_view what, std::u16string_view with)
{
    while (containsText(t, what, kExact))
        replaceIn(t, what, with, kExact);
}

// Only U+0020 before an ASCII letter is protected, so later steps that delete every space keep the
// spaces between Latin words. restoreWordSpaces turns each Θ before a letter back into a space.
inline void protectWordSpaces(std::u16string& t)
{
    for (std::size_t i = 0; i < 26; ++i) {
        replaceIn(t, cat(u' ', kLower[i]), cat(kTheta, kLower[i]), kExact);
        replaceIn(t, cat(u' ', kUpper[i]), cat(kTheta, kUpper[i]), kExact);
    }
}

inline void restoreWordSpaces(std::u16string& t)
{
    for (std::size_t i = 0; i < 26; ++i) {
        replaceIn(t, cat(kTheta, kLower[i]), cat(u' ', kLower[i]), kExact);
        replaceIn(t, cat(kTheta, kUpper[i]), cat(u' ', kUpper[i]), kExact);
    }
}

// A lone CR or LF before the starter does not match. "甲\r\n\r\n7" becomes "甲\r\n\r\n 7".
inline void markNumberedLines(std::u16string& t)
{
    for (char16_t c : kStarters)
        replaceIn(t, cat(kCrLf, c), cat(u"\r\n ", c), kText);
}

inline std::u16string expandedMark() { return cat(u"\r\n\r\n", kIndent); }

// The paragraph-break mark of one run: a private-use character the text does
// not hold, so that every character of the text stays what it is.
inline char16_t freeMark(std::u16string_view t)
{
    // Steps up from U+E000 to the first code unit the text lacks. If the text holds U+E000 and
    // U+E001, the mark is U+E002.
    char16_t c = u'\uE000';
    while (t.find(c) != std::u16string_view::npos)
        ++c;
    return c;
}

}  // namespace detail

inline std::u16string linedlcp(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    const char16_t kMark = freeMark(s);
    protectWordSpaces(t);                                  // 1
    markNumberedLines(t);                                  // 2
    // Steps 3–4: ideographic indents become ASCII spaces, so every line starting with a space,
    // numbered lines included, gets its break doubled as a paragraph start.
    replaceIn(t, u"\u3000", u" ", kText);                  // 3
    replaceIn(t, u"\r\n ", u"\r\n\r\n ", kText);           // 4
    // Step 5: every remaining space goes. Only the protected word spaces, held as Θ, come back in
    // step 6.
    replaceIn(t, u" ", u"", kText);                        // 5
    restoreWordSpaces(t);                                  // 6
    while (containsText(t, u"\r\n\r\n\r\n", kText))        // 7
        replaceIn(t, u"\r\n\r\n\r\n", u"\r\n\r\n", kText);
    // Steps 8–10: paragraph breaks hide behind the mark so step 9 can delete the single breaks of
    // wrapped lines. Afterwards they return as expandedMark.
    replaceIn(t, u"\r\n\r\n", std::u16string(1, kMark), kText);  // 8
    replaceIn(t, kCrLf, u"", kText);                             // 9
    replaceIn(t, std::u16string(1, kMark), expandedMark(), kExact);  // 10
    // The first paragraph is indented too, so an empty input gives four spaces.
    return cat(kIndent, t);                                          // 11
}

inline std::u16string digcp(std::u16string_view s)
{
    std::u16string t(s);
    detail::markNumberedLines(t);
    return t;
}

inline std::u16string spcp(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    const char16_t kMark = freeMark(s);
    // Worked example: "a\r\nb\r\n c\r\n\r\nd" becomes "a\r\nbM cMd" (M is the mark). Step 120
    // gives "abM cMd", and step 121 gives "ab\r\n\r\n     c\r\n\r\n    d". Triple breaks are not
    // collapsed here.
    replaceIn(t, u"\r\n ", u"\r\n\r\n ", kText);
    replaceIn(t, u"\r\n\r\n", std::u16string(1, kMark), kText);
    replaceIn(t, kCrLf, u"", kText);
    replaceIn(t, std::u16string(1, kMark), expandedMark(), kExact);
    return t;
}

inline std::u16string addline(std::u16string_view s)
{
    return replaceAll(s, u"\r\n", u"\r\n\r\n", CompareMode::Text);
}

inline std::u16string addSpace(std::u16string_view s)
{
    return replaceAll(s, u"\r\n", u"\r\n    ", CompareMode::Text);
}

inline std::u16string DellSpace(std::u16string_view s)
{
    std::u16string out;
    // The empty piece after a final CR LF also gets a CR LF, so "  a\r\n" gives "a\r\n\r\n". A
    // leading tab survived trimming in the tests.
    for (const auto& line : splitLines(s))
        out += trimLeft(line) + u"\r\n";
    return out;
}

inline std::u16string DelrSpace(std::u16string_view s)
{
    std::u16string out;
    for (const auto& line : splitLines(s))
        out += trimRight(line) + u"\r\n";
    return out;
}

inline std::u16string DelSpace(std::u16string_view s)
{
    std::u16string out;
    // Lines that trim to nothing are dropped, including the final empty piece.
    for (const auto& line : splitLines(s))
        if (!trim(line).empty())
            out += line + u"\r\n";
    return out;
}

inline std::u16string DnSpace(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    // Protection runs before the edge scans, so "  a" has lead 1 and middle "Θa", and comes out as
    // "  a" again.
    protectWordSpaces(t);
    std::u16string out;
    for (const auto& line : splitLines(t)) {
        if (trim(line).empty()) {
            out += line + u"\r\n";
            continue;
        }
        // Both scans stop inside the line, because it holds a non-space character.
        std::size_t lead = 0;
        while (isTrimSpace(line[lead]))
            ++lead;
        std::size_t trail = 0;
        while (isTrimSpace(line[line.size() - 1 - trail]))
            ++trail;
        std::u16string middle = line.substr(lead, line.size() - lead - trail);
        replaceIn(middle, u" ", u"", kText);
        out += std::u16string(lead, u' ') + middle + std::u16string(trail, u' ') + u"\r\n";
    }
    restoreWordSpaces(out);
    return out;
}

inline std::u16string Delagain(std::u16string_view s)
{
    // Only a line exactly equal to the one before it is dropped. Every kept line gets CR LF except
    // the last piece, so "a" gives "a\r\n".
    auto lines = splitLines(s);
    if (lines.empty())
        return {};
    std::u16string out = lines[0] + u"\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == lines[i - 1])
            continue;
        if (i == lines.size() - 1)
            out += lines[i];
        else
            out += lines[i] + u"\r\n";
    }
    return out;
}

inline std::u16string jh2slh(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    const std::u16string theta(1, kTheta);
    // Steps 1–2 hide dots after digits or letters behind Θ, so step 3 changes only the others.
    // "a......" keeps one dot and five "。", too few for step 10.
    for (char16_t d : kDigits)                                   // 1
        replaceIn(t, cat(d, u"."), cat(d, theta), kExact);
    for (std::size_t i = 0; i < 26; ++i) {                       // 2
        replaceIn(t, cat(kLower[i], u"."), cat(kLower[i], theta), kExact);
        replaceIn(t, cat(kUpper[i], u"."), cat(kUpper[i], theta), kExact);
    }
    replaceIn(t, u".", u"。", kExact);                            // 3
    whileReplace(t, u"。。。。。。。", u"。。。。。。");              // 4
    whileReplace(t, u"………", u"……");                              // 5
    whileReplace(t, u"-----", u"----");                          // 6
    replaceIn(t, u"----", u"——", kExact);                        // 7
    whileReplace(t, u"，，", u"，");                               // 8
    whileReplace(t, u",,", u",");                                // 9
    // In Text mode the six dots also match "．", so seven "．" give "……．".
    replaceIn(t, u"。。。。。。", u"……", kExact);                   // 10
    replaceIn(t, u"......", u"……", kText);                       // 11
    for (char16_t d : kDigits)                                   // 12
        replaceIn(t, cat(d, theta), cat(d, u"."), kExact);
    for (std::size_t i = 0; i < 26; ++i) {
        replaceIn(t, cat(kLower[i], theta), cat(kLower[i], u"."), kExact);
        replaceIn(t, cat(kUpper[i], theta), cat(kUpper[i], u"."), kExact);
    }
    return t;
}

inline std::u16string bjyh2qjyh(std::u16string_view s)
{
    // Quotes pair over the whole text, across line breaks. Odd-numbered ones open with “ and
    // even-numbered ones close with ”.
    auto pieces = splitOn(s, u"\"");
    std::u16string out = pieces[0];
    for (std::size_t k = 1; k < pieces.size(); ++k)
        out += (k % 2 == 1 ? u"“" : u"”") + pieces[k];
    return out;
}

inline std::u16string bjbd2qjbd(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    // A free private-use mark is used instead of Θ, so no input character changes meaning. "1.."
    // keeps its first dot, and the second becomes "。".
    const std::u16string mark(1, freeMark(s));
    for (char16_t d : kDigits)
        replaceIn(t, cat(d, u"."), cat(d, mark), kExact);
    const std::u16string_view from = u"()[]{}<>\\;:.,?/";
    const std::u16string_view to = u"（）［］｛｝＜＞、；：。，？／";
    for (std::size_t k = 0; k < from.size(); ++k)
        replaceIn(t, from.substr(k, 1), to.substr(k, 1), kExact);
    for (char16_t d : kDigits)
        replaceIn(t, cat(d, mark), cat(d, u"."), kExact);
    return bjyh2qjyh(t);
}

inline std::u16string clearma(std::u16string_view s)
{
    using namespace detail;
    std::u16string t(s);
    // Rising order, one pass per side: for "aa b", 'a' gives "a b" and then 'b' gives "a ". Tabs
    // and full-width letters lie outside the range 33 to 127.
    for (char16_t c = 33; c <= 127; ++c) {
        replaceIn(t, cat(c, u' '), u" ", kExact);
        replaceIn(t, cat(u' ', c), u" ", kExact);
    }
    return t;
}

}  // namespace moravel::reference
