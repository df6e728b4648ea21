#include "text/lines.h"

namespace moravel {

std::vector<std::u16string_view> splitLineViews(std::u16string_view s)
{
    std::vector<std::u16string_view> out;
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

std::u16string normalizeLineBreaks(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t c = s[i];
        if (c == u'\r') {
            if (i + 1 < s.size() && s[i + 1] == u'\n')
                ++i;
            out.append(kCrLf);
        } else if (c == u'\n') {
            out.append(kCrLf);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace moravel
