/*
 * Splits text at CR LF or at any other separator, joins lines, trims the two space kinds, and
 * turns a lone CR, a lone LF and, on request, U+2029 into CR LF. toCrLfBreaks first runs the
 * branch-free check hasOnlyCrLfBreaks. It rebuilds the text through normalizeLineBreaks only when
 * that check fails, so a text that already uses CR LF is returned without a copy.
 */
#include "text/lines.h"

#include <algorithm>

namespace moravel {

std::vector<std::u16string_view> splitLineViews(std::u16string_view s)
{
    std::vector<std::u16string_view> out;
    // An empty text gives no lines, while a text ending in CR LF gets an empty last view from the
    // final substr.
    if (s.empty())
        return out;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(kCrLf, start);
        if (p == std::u16string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        // Skips both units of the pair; a lone CR or LF before p stays inside the line.
        start = p + 2;
    }
}

std::vector<std::u16string> splitLines(std::u16string_view s)
{
    std::vector<std::u16string> out;
    for (auto v : splitLineViews(s))
        out.emplace_back(v);
    return out;
}

std::vector<std::u16string> splitOn(std::u16string_view s, std::u16string_view sep)
{
    std::vector<std::u16string> out;
    // An empty separator would match at every position without advancing, so the whole text
    // becomes the single piece.
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(sep, start);
        if (p == std::u16string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + sep.size();
    }
}

std::u16string joinLines(const std::vector<std::u16string>& lines, std::u16string_view sep)
{
    std::size_t total = 0;
    // This counts one separator per line, one more than the join uses, so the reserve is never
    // short.
    for (const auto& l : lines)
        total += l.size() + sep.size();
    std::u16string out;
    out.reserve(total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out.append(sep);
        out.append(lines[i]);
    }
    return out;
}

std::u16string_view trimView(std::u16string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimSpace(s[b]))
        ++b;
    while (e > b && isTrimSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::u16string trim(std::u16string_view s) { return std::u16string(trimView(s)); }

std::u16string trimLeft(std::u16string_view s)
{
    std::size_t b = 0;
    while (b < s.size() && isTrimSpace(s[b]))
        ++b;
    return std::u16string(s.substr(b));
}

std::u16string trimRight(std::u16string_view s)
{
    std::size_t e = s.size();
    while (e > 0 && isTrimSpace(s[e - 1]))
        --e;
    return std::u16string(s.substr(0, e));
}

namespace {

constexpr char16_t kParagraphSeparator = u'\u2029';

}  // namespace

std::u16string normalizeLineBreaks(std::u16string_view s, LineBreakChars chars)
{
    const char16_t separator = chars == LineBreakChars::AlsoParagraphSeparator ? kParagraphSeparator : u'\r';
    std::u16string out;
    out.reserve(s.size());
    const std::size_t n = s.size();
    std::size_t from = 0;
    std::size_t i = 0;
    // Runs without a break are copied whole; a CR LF stays as it is.
    while (i < n) {
        const char16_t c = s[i];
        // Every unit above CR other than the separator is plain text, so one comparison passes
        // most characters.
        if (c > u'\r' && c != separator) {
            ++i;
            continue;
        }
        // A CR LF is left in the run and copied with it later, unchanged.
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            i += 2;
            continue;
        }
        // Units at or below CR that are not breaks, such as tab, are plain text.
        if (c != u'\r' && c != u'\n' && c != separator) {
            ++i;
            continue;
        }
        // Example: for "a\rb" this copies "a", writes CR LF in place of the lone CR and resumes
        // the run at "b".
        out.append(s.substr(from, i - from));
        out.append(kCrLf);
        from = ++i;
    }
    out.append(s.substr(from));
    return out;
}

namespace {

// Whether a block of neighbours [from, to) (to < size) breaks the rule:
// a CR not followed by LF, an LF not after a CR, or a paragraph separator
// when `separators` (one flag per pair, so the compiler compares many at
// once).
template <bool separators>
bool blockHasOtherBreak(const char16_t* p, std::size_t from, std::size_t to)
{
    unsigned bad = 0;
    for (std::size_t i = from; i < to; ++i) {
        // The XOR is 1 for a CR not followed by LF, or for an LF not preceded by a CR; i stops
        // below to, which is at most n - 1, so p[i + 1] stays inside s.
        bad |= unsigned(p[i] == u'\r') ^ unsigned(p[i + 1] == u'\n');
        if constexpr (separators)
            bad |= unsigned(p[i] == kParagraphSeparator);
    }
    return bad != 0;
}

}  // namespace

bool hasOnlyCrLfBreaks(std::u16string_view s, LineBreakChars chars)
{
    const std::size_t n = s.size();
    if (n == 0)
        return true;
    const bool separators = chars == LineBreakChars::AlsoParagraphSeparator;
    const char16_t* p = s.data();
    // The blocks only look at pairs of neighbours, so an LF at index 0, a CR at the end and a
    // separator in the last unit are checked here.
    if (p[0] == u'\n' || p[n - 1] == u'\r' || (separators && p[n - 1] == kParagraphSeparator))
        return false;
    // A block at a time, so that a text with an early stray break stops early.
    constexpr std::size_t kBlock = 4096;
    for (std::size_t from = 0; from + 1 < n; from += kBlock) {
        // to is capped at n - 1 because each i in the block also reads p[i + 1].
        const std::size_t to = std::min(n - 1, from + kBlock);
        if (separators ? blockHasOtherBreak<true>(p, from, to) : blockHasOtherBreak<false>(p, from, to))
            return false;
    }
    return true;
}

std::u16string toCrLfBreaks(std::u16string s, LineBreakChars chars)
{
    if (hasOnlyCrLfBreaks(s, chars))
        return s;
    return normalizeLineBreaks(s, chars);
}

}  // namespace moravel
