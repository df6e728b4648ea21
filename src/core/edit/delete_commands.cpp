/*
 * Implements the delete commands: removing every occurrence of a string or of each character of an
 * answer, the text before or from the caret, line breaks, and the first or last n characters of
 * each line. A valid surrogate pair counts as one character, and answerCount reads the typed
 * count.
 */
#include "edit/delete_commands.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "text/code_points.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Code units taken by the first `n` characters of `line` (all of them when
// it has fewer).
std::size_t unitsOfFirst(std::u16string_view line, std::int64_t n)
{
    std::size_t i = 0;
    // A high surrogate without a following low one counts as a single unit, so a broken pair never
    // stalls the count.
    for (; n > 0 && i < line.size(); --n)
        i += (isHighSurrogate(line[i]) && i + 1 < line.size() && isLowSurrogate(line[i + 1])) ? 2 : 1;
    return i;
}

// Code units taken by the last `n` characters of `line`.
std::size_t unitsOfLast(std::u16string_view line, std::int64_t n)
{
    std::size_t i = line.size();
    // The loop steps back over a low surrogate together with its high one; a lone surrogate counts
    // as one.
    for (; n > 0 && i > 0; --n)
        i -= (i >= 2 && isLowSurrogate(line[i - 1]) && isHighSurrogate(line[i - 2])) ? 2 : 1;
    return line.size() - i;
}

// Rebuilds the text line by line: `keep` gives the part of each line that
// stays. One pass, no per-line allocation.
template <class Keep> std::u16string mapLines(std::u16string_view text, Keep keep)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(kCrLf, start);
        // A text without CR LF is a single line, and a trailing CR LF yields a final empty line,
        // so every break is written back in its place.
        const std::u16string_view line = text.substr(start, end == std::u16string_view::npos ? end : end - start);
        out.append(keep(line));
        if (end == std::u16string_view::npos)
            break;
        out.append(kCrLf);
        start = end + kCrLf.size();
    }
    return out;
}

}  // namespace

std::vector<std::u16string> answerCharacters(std::u16string_view answer)
{
    std::vector<std::u16string> chars;
    for (std::size_t i = 0; i < answer.size();) {
        // The answer is taken one character at a time, keeping each surrogate pair whole; an empty
        // answer gives no characters.
        const std::size_t n = unitsOfFirst(answer.substr(i), 1);
        chars.emplace_back(answer.substr(i, n));
        i += n;
    }
    return chars;
}

std::u16string removeEvery(std::u16string_view text, std::u16string_view what)
{
    return replaceAll(text, what, u"", CompareMode::Exact);
}

std::u16string removeEachCharacter(std::u16string_view text, std::u16string_view answer)
{
    std::u16string out(text);
    for (const std::u16string& c : answerCharacters(answer))
        out = removeEvery(out, c);
    return out;
}

std::u16string removeBeforeCaret(std::u16string_view text, std::size_t caret)
{
    // The caret is clamped to the text length before pairStartAt sees it.
    return std::u16string(text.substr(pairStartAt(text, std::min(caret, text.size()))));
}

std::u16string removeFromCaret(std::u16string_view text, std::size_t caret)
{
    return std::u16string(text.substr(0, pairStartAt(text, std::min(caret, text.size()))));
}

std::u16string removeLineBreaks(std::u16string_view selection) { return removeEvery(selection, kCrLf); }

std::optional<std::int64_t> answerCount(std::u16string_view answer)
{
    // A blank answer, or any character other than digits, the point and signs, gives nullopt.
    const std::u16string_view s = trimView(answer);
    if (s.empty())
        return std::nullopt;
    std::string ascii;
    for (char16_t c : s) {
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-'))
            return std::nullopt;
        ascii += char(c);
    }
    // Sign, digits, at most one point, at least one digit.
    std::size_t i = (ascii[0] == '+' || ascii[0] == '-') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < ascii.size(); ++i) {
        if (ascii[i] == '.') {
            if (point)
                return std::nullopt;
            point = true;
        } else if (ascii[i] >= '0' && ascii[i] <= '9') {
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // The grammar is already checked, so strtold reads the whole string. std::round rounds halves
    // away from zero, so ".5" gives 1 and "-2.5" gives -3. Values beyond the int64 range are
    // clamped to its ends.
    const long double v = std::strtold(ascii.c_str(), nullptr);
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const long double r = std::round(v);
    if (!(r < static_cast<long double>(kMax)))
        return kMax;
    if (!(r > static_cast<long double>(kMin)))
        return kMin;
    return static_cast<std::int64_t>(r);
}

std::u16string removeLineHeads(std::u16string_view text, std::int64_t n)
{
    if (n <= 0)
        return std::u16string(text);
    // When n exceeds a line's length, the line becomes empty but its CR LF stays.
    return mapLines(text, [n](std::u16string_view line) { return line.substr(unitsOfFirst(line, n)); });
}

std::u16string removeLineTails(std::u16string_view text, std::int64_t n)
{
    if (n <= 0)
        return std::u16string(text);
    // For example, n = 2 turns "abc" into "a"; a surrogate pair at the end counts as one of the n
    // characters.
    return mapLines(text,
                    [n](std::u16string_view line) { return line.substr(0, line.size() - unitsOfLast(line, n)); });
}

}  // namespace moravel
