/*
 * Implements the comparisons declared in compare.h: Exact mode matches UTF-16 code units as they
 * are, and Text mode passes both sides through foldText. findText does all the searching, and
 * countText and replaceAll call it again from just past each match, so their matches never
 * overlap. replaceAll checks the size bound as its result grows.
 */
#include "text/compare.h"

#include "text/size_limit.h"

#include <algorithm>
#include <functional>

namespace moravel {

bool equalChars(char16_t a, char16_t b, CompareMode mode)
{
    return a == b || (mode == CompareMode::Text && foldText(a) == foldText(b));
}

bool equalText(std::u16string_view a, std::u16string_view b, CompareMode mode)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!equalChars(a[i], b[i], mode))
            return false;
    return true;
}

std::size_t findText(std::u16string_view s, std::u16string_view what, std::size_t from, CompareMode mode)
{
    // Together these tests keep `last` below from underflowing. For example, with s of size 5,
    // what of size 3 and from 3, the remaining 2 units are too few, so the result is npos.
    if (what.empty() || from > s.size() || what.size() > s.size() - from)
        return std::u16string_view::npos;
    if (mode == CompareMode::Exact) {
        auto it = std::search(s.begin() + std::ptrdiff_t(from), s.end(),
                              std::boyer_moore_horspool_searcher(what.begin(), what.end()));
        return it == s.end() ? std::u16string_view::npos : std::size_t(it - s.begin());
    }
    // The pattern is folded once here, while the text is folded one unit at a time. For example,
    // U+FF21 and 'A' both fold to 'a'.
    std::u16string folded(what);
    for (auto& c : folded)
        c = foldText(c);
    const char16_t first = folded[0];
    const std::size_t last = s.size() - folded.size();
    for (std::size_t i = from; i <= last; ++i) {
        if (foldText(s[i]) != first)
            continue;
        std::size_t k = 1;
        // i + k never reaches s.size(), because i <= last = s.size() - folded.size().
        while (k < folded.size() && foldText(s[i + k]) == folded[k])
            ++k;
        if (k == folded.size())
            return i;
    }
    return std::u16string_view::npos;
}

bool containsText(std::u16string_view s, std::u16string_view what, CompareMode mode)
{
    return findText(s, what, 0, mode) != std::u16string_view::npos;
}

std::size_t countText(std::u16string_view s, std::u16string_view what, CompareMode mode)
{
    std::size_t n = 0;
    for (std::size_t p = findText(s, what, 0, mode); p != std::u16string_view::npos;
         p = findText(s, what, p + what.size(), mode))
        ++n;
    return n;
}

std::u16string replaceAll(std::u16string_view s, std::u16string_view what, std::u16string_view with,
                          CompareMode mode)
{
    std::size_t p = findText(s, what, 0, mode);
    if (p == std::u16string_view::npos)
        return std::u16string(s);
    std::u16string out;
    out.reserve(s.size());
    const bool grows = with.size() > what.size();
    std::size_t done = 0;
    while (p != std::u16string_view::npos) {
        out.append(s.substr(done, p - done));
        out.append(with);
        done = p + what.size();
        // Only a longer replacement can grow the text. The result so far plus the unscanned rest
        // is a lower bound on the final size, so an oversized result throws early.
        if (grows)
            checkTextSize(out.size() + s.size() - done);
        p = findText(s, what, done, mode);
    }
    out.append(s.substr(done));
    checkTextSize(out.size());
    return out;
}

}  // namespace moravel
