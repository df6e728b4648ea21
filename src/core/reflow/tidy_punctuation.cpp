// jh2slh, bjbd2qjbd, bjyh2qjyh: punctuation correction and conversion, each
// one pass over the text.
#include "reflow/reflow_marks.h"
#include "reflow/tidy.h"

namespace moravel {

using namespace reflow;

namespace {

constexpr char16_t kFullStop = u'\u3002';           // 。
constexpr char16_t kEllipsis = u'\u2026';           // …
constexpr char16_t kFullwidthComma = u'\uFF0C';     // ，
constexpr char16_t kFullwidthFullStop = u'\uFF0E';  // ．
constexpr std::u16string_view kTwoEllipses = u"……";
constexpr std::u16string_view kTwoDashes = u"——";

std::size_t runLength(std::u16string_view s, std::size_t i, char16_t c)
{
    std::size_t k = i;
    while (k < s.size() && s[k] == c)
        ++k;
    return k - i;
}

}  // namespace

// The replacement passes reduce to rules on maximal runs of one character,
// taken from the input: the runs never merge or vanish, because every pass
// only shortens a run or rewrites it into characters no later pass touches.
//   "." after an ASCII letter or digit stays (protected); any other "." is "。"
//   "。" (with those dots): six or more become "……", fewer stay
//   "…": three or more become "……"
//   "-": four or more become "——"
//   "，" and ",": two or more become one
//   "．": every six become "……", the rest stay
//   "Θ" after an ASCII letter or digit becomes "." (the protect mark restored)
std::u16string jh2slh(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + 8);
    const std::size_t n = s.size();
    const auto afterAlnum = [&](std::size_t i) { return i > 0 && isAsciiAlnum(s[i - 1]); };
    for (std::size_t i = 0; i < n;) {
        const char16_t c = s[i];
        if (c == u'.' && afterAlnum(i)) {
            out.push_back(u'.');
            ++i;
        } else if (c == u'.' || c == kFullStop) {
            std::size_t k = i;
            while (k < n && (s[k] == kFullStop || (s[k] == u'.' && !afterAlnum(k))))
                ++k;
            if (k - i >= 6)
                out.append(kTwoEllipses);
            else
                out.append(k - i, kFullStop);
            i = k;
        } else if (c == kEllipsis) {
            const std::size_t k = runLength(s, i, c);
            if (k >= 3)
                out.append(kTwoEllipses);
            else
                out.append(k, c);
            i += k;
        } else if (c == u'-') {
            const std::size_t k = runLength(s, i, c);
            if (k >= 4)
                out.append(kTwoDashes);
            else
                out.append(k, c);
            i += k;
        } else if (c == kFullwidthComma || c == u',') {
            out.push_back(c);
            i += runLength(s, i, c);
        } else if (c == kFullwidthFullStop) {
            const std::size_t k = runLength(s, i, c);
            for (std::size_t j = 0; j < k / 6; ++j)
                out.append(kTwoEllipses);
            out.append(k % 6, c);
            i += k;
        } else {
            out.push_back(c == kWordSpaceMark && afterAlnum(i) ? u'.' : c);
            ++i;
        }
    }
    return out;
}

std::u16string bjyh2qjyh(std::u16string_view s)
{
    std::u16string out(s);
    bool open = true;
    for (char16_t& c : out) {
        if (c == u'"') {
            c = open ? u'“' : u'”';
            open = !open;
        }
    }
    return out;
}

// The fifteen character replacements never meet (no target is a later
// source), and a "." after a digit stays "."; every other character,
// "㊣" included, is what it is.
std::u16string bjbd2qjbd(std::u16string_view s)
{
    constexpr std::u16string_view from = u"()[]{}<>\\;:.,?/";
    constexpr std::u16string_view to = u"（）［］｛｝＜＞、；：。，？／";
    std::u16string out(s);
    bool open = true;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char16_t& c = out[i];
        if (c == u'.' && i > 0 && isAsciiDigit(s[i - 1])) {
            c = u'.';
        } else if (c == u'"') {
            c = open ? u'“' : u'”';
            open = !open;
        } else if (c < 0x80) {
            const std::size_t k = from.find(c);
            if (k != std::u16string_view::npos)
                c = to[k];
        }
    }
    return out;
}

}  // namespace moravel
