/*
 * Turns column counts into code-unit offsets by walking a line character by character. gbWidth
 * gives a BMP character's width, and a surrogate pair counts as two columns. Every cut reduces to
 * unitAtColumn, and peekCols turns a failed cut into an empty view.
 */
#include "table/column_cut.h"

#include "text/gbk.h"

namespace moravel {

namespace {

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

CharSpan charAt(std::u16string_view s, std::size_t i)
{
    // An unpaired surrogate falls through and is measured by gbWidth as one unit.
    if (isHigh(s[i]) && i + 1 < s.size() && isLow(s[i + 1]))
        return {2, 2};
    return {gbWidth(s[i]), 1};
}

std::size_t unitAtColumn(std::u16string_view s, long long col)
{
    if (col < 0)
        throw ColumnCutError();
    std::size_t i = 0;
    long long pos = 0;
    // The walk stops at the end of s, so a column past the end yields s.size().
    while (i < s.size() && pos < col) {
        CharSpan c = charAt(s, i);
        pos += c.columns;
        i += c.units;
    }
    // Overshooting means the column falls inside a character: asking for column 1 when the first
    // character is two columns wide gives pos 2.
    if (pos > col)
        throw ColumnCutError();
    return i;
}

std::u16string_view leftCols(std::u16string_view s, long long n)
{
    return s.substr(0, unitAtColumn(s, n));
}

std::u16string_view rightCols(std::u16string_view s, long long n)
{
    if (n < 0)
        throw ColumnCutError();
    long long width = gbLen(s);
    // A count at or above the line's width returns the whole line without walking it.
    if (n >= width)
        return s;
    return s.substr(unitAtColumn(s, width - n));
}

std::u16string_view midCols(std::u16string_view s, long long from, long long n)
{
    if (n < 0)
        throw ColumnCutError();
    std::size_t b = unitAtColumn(s, from);
    std::u16string_view rest = s.substr(b);
    return rest.substr(0, unitAtColumn(rest, n));
}

std::u16string_view peekCols(std::u16string_view s, long long from, long long n)
{
    try {
        auto v = midCols(s, from, n);
        // On a line shorter than from + n the cut stops early without throwing; the width check
        // catches that case.
        if (gbLen(v) == n)
            return v;
    } catch (const ColumnCutError&) {
    }
    return {};
}

std::u16string_view firstChar(std::u16string_view s)
{
    if (s.empty())
        return s;
    return s.substr(0, charAt(s, 0).units);
}

std::u16string_view lastChar(std::u16string_view s)
{
    if (s.empty())
        return s;
    // A trailing surrogate pair is taken as one two-unit character.
    std::size_t n = (s.size() >= 2 && isLow(s.back()) && isHigh(s[s.size() - 2])) ? 2 : 1;
    return s.substr(s.size() - n);
}

}  // namespace moravel
