// digcp, spcp, addline, addSpace: whole-text line-break functions, each one
// pass over the text.
#include "reflow/reflow_marks.h"
#include "reflow/tidy.h"

namespace moravel {

using namespace reflow;

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

// Copies s to a new string with every CR LF pair replaced by `with`.
std::u16string replaceLineBreaks(std::u16string_view s, std::u16string_view with)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 8);
    std::size_t done = 0;
    for (std::size_t p = s.find(kCrLf); p != std::u16string_view::npos; p = s.find(kCrLf, done)) {
        out.append(s.substr(done, p - done));
        out.append(with);
        done = p + 2;
    }
    out.append(s.substr(done));
    return out;
}

}  // namespace

// A line that begins with a numeral starter gets a space before it; the
// 21 replacement passes never meet, as each needs the line break before its
// own starter.
std::u16string digcp(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 16);
    std::size_t copied = 0;
    for (std::size_t p = s.find(kCrLf); p != std::u16string_view::npos; p = s.find(kCrLf, p + 2)) {
        const std::size_t next = p + 2;
        const char16_t d = next < s.size() ? numeralStarter(s[next]) : 0;
        if (!d)
            continue;
        out.append(s.substr(copied, next - copied));
        out.push_back(u' ');
        out.push_back(d);
        copied = next + 1;
    }
    out.append(s.substr(copied));
    return out;
}

// A run of k CR LF pairs (k + 1 when a space follows, which the first pass
// doubles) becomes k / 2 paragraph breaks; an odd pair left over is joined
// away. The space after the run is written half-width.
std::u16string spcp(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 8);
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n;) {
        const char16_t c = s[i];
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            std::size_t pairs = 0;
            while (i + 1 < n && s[i] == u'\r' && s[i + 1] == u'\n') {
                ++pairs;
                i += 2;
            }
            const bool spaced = i < n && isSpace(s[i]);
            if (spaced)
                ++pairs;
            for (std::size_t k = 0; k < pairs / 2; ++k)
                out.append(kParagraphBreak);
            if (spaced) {
                out.push_back(u' ');
                ++i;
            }
            continue;
        }
        if (c == kBreakMark)
            out.append(kParagraphBreak);
        else
            out.push_back(c);
        ++i;
    }
    return out;
}

std::u16string addline(std::u16string_view s) { return replaceLineBreaks(s, u"\r\n\r\n"); }

std::u16string addSpace(std::u16string_view s) { return replaceLineBreaks(s, u"\r\n    "); }

}  // namespace moravel
