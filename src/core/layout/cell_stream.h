// The cell stream shared by the grid layouts (vertical text, manuscript and
// letter paper): the prepared text cut into one cell per character, where a
// line break (CR LF; a run of them counts once) fills the rest of the current
// line of cells, or adds one empty cell when the line had just filled up.
// A surrogate pair is one cell. A literal U+32A3 in the text is an ordinary
// cell: breaks are recognised as CR LF, never through a mark character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace moravel::grid {

inline constexpr char16_t kEmptyCell = u'\u3000';

// a * b, or `cap` + 1 when that would exceed `cap`.
inline unsigned long long cappedProduct(unsigned long long a, unsigned long long b, unsigned long long cap)
{
    if (a != 0 && b > cap / a)
        return cap + 1;
    return a * b;
}

inline bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Code units of the cell starting at s[i]: a surrogate pair is one cell.
inline std::size_t cellUnits(std::u16string_view s, std::size_t i)
{
    return isHighSurrogate(s[i]) && i + 1 < s.size() && isLowSurrogate(s[i + 1]) ? 2 : 1;
}

inline void appendCell(std::u16string& out, char32_t c)
{
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(char16_t(0xD800 + (c >> 10)));
        out.push_back(char16_t(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(char16_t(c));
    }
}

class CellStream {
public:
    // `lineCells`: cells per line of the grid (a column of vertical text, a
    // row of paper), at least 1.
    CellStream(std::u16string_view text, unsigned long long lineCells) : text_(text), line_(lineCells) {}

    // Number of cells, or cap + 1 when there would be more than `cap`.
    unsigned long long count(unsigned long long cap) const
    {
        unsigned long long n = 0;
        walk([&](char32_t) { ++n; return n <= cap; },
             [&] {
                 unsigned long long r = n % line_;
                 n += r != 0 ? line_ - r : 1;
                 return n <= cap;
             });
        return n <= cap ? n : cap + 1;
    }

    // The cells, `size` being what count() gave.
    std::vector<char32_t> build(std::size_t size) const
    {
        std::vector<char32_t> cells;
        cells.reserve(size);
        walk([&](char32_t c) { cells.push_back(c); return true; },
             [&] {
                 std::size_t r = cells.size() % line_;
                 cells.insert(cells.end(), r != 0 ? line_ - r : 1, kEmptyCell);
                 return true;
             });
        return cells;
    }

private:
    template <class OnChar, class OnBreak>
    void walk(OnChar onChar, OnBreak onBreak) const
    {
        bool lastWasBreak = false;
        for (std::size_t i = 0; i < text_.size();) {
            if (text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n') {
                i += 2;
                if (!lastWasBreak && !onBreak())
                    return;
                lastWasBreak = true;
                continue;
            }
            lastWasBreak = false;
            std::size_t n = cellUnits(text_, i);
            char32_t c = n == 2 ? char32_t(0x10000 + ((text_[i] - 0xD800) << 10) + (text_[i + 1] - 0xDC00))
                                : char32_t(text_[i]);
            i += n;
            if (!onChar(c))
                return;
        }
    }

    std::u16string_view text_;
    unsigned long long line_;
};

}  // namespace moravel::grid
