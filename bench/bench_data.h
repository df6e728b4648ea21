// Deterministic sample texts for the benchmarks.
#pragma once

#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "text/lines.h"
#include "text/utf8.h"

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

// Chinese prose in CR LF lines with the digits it has of its own (about one
// in 60 characters): the fortune file the system ships, without its colour
// escapes, repeated to `units` code units; mixedText where it is missing.
inline std::u16string proseText(std::size_t units)
{
    std::ifstream in("/usr/share/games/fortunes/chinese.u8", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string plain = std::regex_replace(bytes.str(), std::regex("\x1b\\[[0-9;]*m"), "");
    std::u16string one = moravel::normalizeLineBreaks(moravel::fromUtf8(plain).value_or(u""));
    if (one.size() < 1000)
        return mixedText(units);
    std::u16string s;
    s.reserve(units + one.size());
    while (s.size() < units)
        s += one;
    s.resize(units);
    return s;
}

// `text` with one CR LF kept in every `n` and the others taken out: longer
// paragraphs of the same characters.
inline std::u16string keepingEveryNthBreak(const std::u16string& text, int n)
{
    std::u16string out;
    out.reserve(text.size());
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            if (++breaks % n == 0)
                out += u"\r\n";
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}
