// Deterministic sample texts for the benchmarks.
#pragma once

#include <random>
#include <string>

// Mixed Chinese and ASCII text broken into short CR LF lines, about
// `units` UTF-16 code units long.
inline std::u16string mixedText(std::size_t units, unsigned seed = 1)
{
    static const std::u16string words[] = {u"中文", u"排版", u"表格", u"段落", u"Moravel", u"text", u"2024",
                                           u"，", u"。", u"的", u"文字", u"a", u"　", u" "};
    std::mt19937 rng(seed);
    std::u16string s;
    s.reserve(units + 64);
    std::size_t col = 0;
    while (s.size() < units) {
        const auto& w = words[rng() % (sizeof words / sizeof words[0])];
        s += w;
        col += w.size();
        if (col > 30 + rng() % 20) {
            s += u"\r\n";
            col = 0;
        }
    }
    return s;
}
