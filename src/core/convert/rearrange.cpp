#include "convert/rearrange.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/lines.h"

namespace moravel {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Moves a cut that would fall between the halves of a surrogate pair to
// after the pair.
std::size_t keepPairs(std::u16string_view line, std::size_t cut)
{
    if (cut > 0 && cut < line.size() && isHighSurrogate(line[cut - 1]) && isLowSurrogate(line[cut]))
        return cut + 1;
    return cut;
}

// Leading part of a width answer read as a whole number: optional blanks
// and sign, then digits; 0 when there is no number. Capped far above any
// line length.
long long readWholeNumber(std::u16string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == u' ' || s[i] == u'\t' || s[i] == u'\u3000'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    long long n = 0;
    for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i)
        n = std::min(n * 10 + (s[i] - u'0'), 1'000'000'000'000LL);
    return negative ? -n : n;
}

// True when `s` is a whole number and nothing else (spaces around it aside).
bool isWholeNumber(std::u16string_view s)
{
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; };
    std::size_t i = 0, end = s.size();
    while (i < end && space(s[i]))
        ++i;
    while (end > i && space(s[end - 1]))
        --end;
    if (i < end && (s[i] == u'+' || s[i] == u'-'))
        ++i;
    if (i == end)
        return false;
    for (; i < end; ++i)
        if (s[i] < u'0' || s[i] > u'9')
            return false;
    return true;
}

}  // namespace

std::u16string left2right(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    bool first = true;
    for (auto line : splitLineViews(text)) {
        if (!first)
            out.append(kCrLf);
        first = false;
        // Backwards, keeping each surrogate pair in its order.
        for (std::size_t i = line.size(); i-- > 0;) {
            if (i > 0 && isLowSurrogate(line[i]) && isHighSurrogate(line[i - 1])) {
                out.push_back(line[i - 1]);
                out.push_back(line[i]);
                --i;
            } else {
                out.push_back(line[i]);
            }
        }
    }
    return out;
}

// From the last line back, with no list of lines: the result is the only
// thing built.
std::u16string up2down(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t end = text.size();
    for (std::size_t p; end >= 2 && (p = text.rfind(kCrLf, end - 2)) != std::u16string_view::npos; end = p) {
        out.append(text.substr(p + 2, end - p - 2));
        out.append(kCrLf);
    }
    out.append(text.substr(0, end));
    return out;
}

std::u16string hang2l(std::u16string_view text)
{
    if (text.empty() || text.find(kCrLf) == std::u16string_view::npos || text.substr(0, 2) == kCrLf)
        return {};
    auto lines = splitLineViews(text);
    const std::size_t n = lines.size(), h = n / 2;
    std::u16string out;
    out.reserve(text.size() + n);
    const std::size_t pairs = h;
    const std::size_t offset = n % 2 == 0 ? h : h + 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        out.append(lines[i]);
        out.push_back(u'\u3000');
        out.append(lines[i + offset]);
        out.append(kCrLf);
    }
    if (n % 2 == 1) {
        out.append(lines[h]);
        out.append(kCrLf);
    }
    return out;
}

namespace {
std::size_t firstLineLength(std::u16string_view text)
{
    const std::size_t p = text.find(kCrLf);
    return p == std::u16string_view::npos ? text.size() : p;
}
}  // namespace

std::u16string l2hangDefaultWidth(std::u16string_view text)
{
    const std::string digits = std::to_string(firstLineLength(text) / 2);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string l2hang(std::u16string_view text, const std::optional<std::u16string>& widthAnswer)
{
    if (text.empty())
        return {};
    bool halves = !widthAnswer || widthAnswer->empty();
    long long w = 0;
    if (!halves) {
        // Only a number can equal the default; anything else counts as 0.
        const long long answer = readWholeNumber(*widthAnswer);
        halves = isWholeNumber(*widthAnswer) && answer == static_cast<long long>(firstLineLength(text) / 2);
        w = std::max(0LL, answer);
    }
    auto lines = splitLineViews(text);
    std::u16string left, right;
    left.reserve(text.size() + 2 * lines.size());
    right.reserve(text.size() + 2 * lines.size());
    for (auto line : lines) {
        if (halves) {
            const std::size_t cut = keepPairs(line, line.size() / 2);
            left.append(line.substr(0, cut));
            right.append(line.substr(cut));
        } else {
            const std::size_t cut = keepPairs(line, std::min<std::size_t>(line.size(), std::size_t(w)));
            left.append(line.substr(0, cut));
            std::size_t b = cut;
            while (b < line.size() && isTrimSpace(line[b]))
                ++b;
            right.append(line.substr(b));
        }
        left.append(kCrLf);
        right.append(kCrLf);
    }
    return left + right;
}

}  // namespace moravel
