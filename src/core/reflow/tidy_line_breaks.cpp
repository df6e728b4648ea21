// digcp, spcp, addline, addSpace: whole-text line-break functions, each one
// pass over the text.
#include <algorithm>
#include <cstring>

#include "reflow/reflow_marks.h"
#include "reflow/tidy.h"
#include "text/size_limit.h"

namespace moravel {

using namespace reflow;

namespace {

constexpr std::u16string_view kCrLf = u"\r\n";

// The end of the run of CR LF pairs that starts at p, compared a block at a
// time while the run lasts.
std::size_t endOfBreakRun(std::u16string_view s, std::size_t p)
{
    static constexpr std::size_t kBlock = 512;  // code units, whole pairs
    static const std::u16string block = [] {
        std::u16string b;
        for (std::size_t i = 0; i < kBlock / 2; ++i)
            b += kCrLf;
        return b;
    }();
    std::size_t q = p + 2;
    while (s.size() - q >= kBlock && std::memcmp(s.data() + q, block.data(), kBlock * sizeof(char16_t)) == 0)
        q += kBlock;
    while (q + 1 < s.size() && s[q] == u'\r' && s[q + 1] == u'\n')
        q += 2;
    return q;
}

// Copies s to a new string with every CR LF pair replaced by `with`. A run
// of k pairs is written at once: one copy of `with`, then the written part
// doubled, so a text of blank lines costs a few block copies, not one step
// per pair. Refused before the run is written when the result must pass
// the size bound.
std::u16string replaceLineBreaks(std::u16string_view s, std::u16string_view with)
{
    std::u16string out;
    out.reserve(std::min(s.size() + s.size() / 8, kMaxTextUnits));
    std::size_t done = 0;
    for (std::size_t p = s.find(kCrLf); p != std::u16string_view::npos; p = s.find(kCrLf, done)) {
        out.append(s.substr(done, p - done));
        const std::size_t q = endOfBreakRun(s, p);
        const std::size_t runUnits = (q - p) / 2 * with.size();
        checkTextSize(countedSize(1, runUnits, out.size() + (s.size() - q)));
        if (out.capacity() < out.size() + runUnits)
            out.reserve(std::max(out.size() + runUnits, 2 * out.capacity()));
        const std::size_t start = out.size();
        out.append(with);
        while (out.size() - start < runUnits) {
            const std::size_t written = out.size() - start;
            out.append(out, start, std::min(written, runUnits - written));  // within capacity: no move
        }
        done = q;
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
        checkTextSize(out.size() + s.size() - copied);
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
            checkTextSize(out.size());
            if (spaced) {
                out.push_back(u' ');
                ++i;
            }
            continue;
        }
        out.push_back(c);  // "㊣" too: it is a character of the text
        ++i;
    }
    return out;
}

std::u16string addline(std::u16string_view s) { return replaceLineBreaks(s, u"\r\n\r\n"); }

std::u16string addSpace(std::u16string_view s) { return replaceLineBreaks(s, u"\r\n    "); }

}  // namespace moravel
