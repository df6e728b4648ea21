// Helpers for the table tests: tables as lines, selections by line and
// column, and a structural check of box-drawn frames.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/column_cut.h"
#include "layout/table_chars.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel::test {

using Lines = std::vector<std::u16string>;

// The lines joined with CR LF, each followed by CR LF.
inline std::u16string textOf(const Lines& lines)
{
    std::u16string t;
    for (const auto& l : lines)
        t += l + u"\r\n";
    return t;
}

// Edit-area position of column `col` of line `line` in textOf(lines).
// The empty two-by-two table: cells four columns wide, two lines high.
inline const Lines kTable = {
    u"┏━━┯━━┓", u"┃    │    ┃", u"┃    │    ┃", u"┠──┼──┨",
    u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛",
};

// A line of kTable's rows with the two cells' texts.
inline std::u16string row(std::u16string_view a, std::u16string_view b)
{
    return u"┃" + std::u16string(a) + u"│" + std::u16string(b) + u"┃";
}

// kTable with its line 1 replaced.
inline Lines withLine1(std::u16string line)
{
    Lines l = kTable;
    l[1] = std::move(line);
    return l;
}

inline long long positionOf(const Lines& lines, std::size_t line, long long col)
{
    long long pos = 0;
    for (std::size_t i = 0; i < line; ++i)
        pos += static_cast<long long>(lines[i].size()) + 2;
    return pos + static_cast<long long>(unitAtColumn(lines[line], col));
}

struct Selection {
    long long start;
    long long length;
};

// The selection from column c0 of line l0 to column c1 of line l1.
inline Selection selectionOf(const Lines& lines, std::size_t l0, long long c0, std::size_t l1, long long c1)
{
    long long a = positionOf(lines, l0, c0), b = positionOf(lines, l1, c1);
    return {a, b - a};
}

// Applies a command to the selection and returns the text's lines after the
// replacement (the final empty piece after the last CR LF dropped).
template <class F>
Lines applied(const Lines& lines, Selection sel, F&& command)
{
    std::u16string text = textOf(lines);
    std::u16string r = command(text.substr(std::size_t(sel.start), std::size_t(sel.length)));
    std::u16string out = text.substr(0, std::size_t(sel.start)) + r + text.substr(std::size_t(sel.start + sel.length));
    Lines result = splitLines(out);
    if (!result.empty() && result.back().empty())
        result.pop_back();
    return result;
}

template <class F>
Lines applied(const Lines& lines, std::size_t l0, long long c0, std::size_t l1, long long c1, F&& command)
{
    return applied(lines, selectionOf(lines, l0, c0, l1, c1), command);
}

// Why the lines are not a well-formed box-drawn table, or "" when they are:
// one width for all lines; ┏...┓ on top, ┗...┛ at the bottom, every line in
// between beginning with ┃ or ┠ and ending with ┃ or ┨; and every stroke of
// a line character meets a stroke of its neighbour (left, right, above,
// below), so that no line ends in the open or leads past the frame.
inline std::string frameProblem(const Lines& lines)
{
    using namespace moravel::tc;
    if (lines.size() < 2)
        return "fewer than two lines";
    const int width = gbLen(lines[0]);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (gbLen(lines[i]) != width)
            return "line " + std::to_string(i) + " is " + std::to_string(gbLen(lines[i])) + " wide, line 0 " +
                   std::to_string(width);
    auto ends = [&](std::size_t i, std::initializer_list<char16_t> firsts, std::initializer_list<char16_t> lasts) {
        const auto& l = lines[i];
        if (l.empty())
            return false;
        bool f = false, e = false;
        for (char16_t c : firsts)
            f |= l.front() == c;
        for (char16_t c : lasts)
            e |= l.back() == c;
        return f && e;
    };
    if (!ends(0, {kTopLeft}, {kTopRight}))
        return "top line is not ┏...┓";
    if (!ends(lines.size() - 1, {kBottomLeft}, {kBottomRight}))
        return "bottom line is not ┗...┛";
    for (std::size_t i = 1; i + 1 < lines.size(); ++i)
        if (!ends(i, {kHeavyVertical, kLeftTee}, {kHeavyVertical, kRightTee}))
            return "line " + std::to_string(i) + " does not begin with ┃/┠ and end with ┃/┨";

    // Arms by column: for each line, the arms of the character starting at
    // each column (two-column characters only; others have none).
    std::vector<std::vector<unsigned>> arms(lines.size(), std::vector<unsigned>(std::size_t(width) + 2, 0));
    std::vector<std::vector<bool>> starts(lines.size(), std::vector<bool>(std::size_t(width) + 2, false));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        std::size_t col = 0;
        unsigned prev = 0;
        for (std::size_t u = 0; u < l.size();) {
            auto span = charAt(l, u);
            unsigned a = lineArms(l[u]);
            if (((prev & kArmRight) != 0) != ((a & kArmLeft) != 0))
                return "line " + std::to_string(i) + " column " + std::to_string(col) + ": horizontal strokes do not meet";
            arms[i][col] = a;
            starts[i][col] = true;
            prev = a;
            col += std::size_t(span.columns);
            u += span.units;
        }
        if (prev & kArmRight)
            return "line " + std::to_string(i) + " leads past its end";
        if (i == 0)
            for (unsigned a : arms[0])
                if (a & kArmUp)
                    return "top line leads upwards";
    }
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        for (std::size_t col = 0; col < std::size_t(width); ++col) {
            bool down = arms[i][col] & kArmDown;
            bool up = arms[i + 1][col] & kArmUp;
            if (down != up)
                return "lines " + std::to_string(i) + "/" + std::to_string(i + 1) + " column " + std::to_string(col) +
                       ": vertical strokes do not meet";
        }
    }
    for (unsigned a : arms.back())
        if (a & kArmDown)
            return "bottom line leads downwards";
    return "";
}

// The characters of the table that are neither line characters nor blank,
// in reading order: the cell text.
inline std::u16string cellText(const Lines& lines)
{
    std::u16string out;
    for (const auto& l : lines)
        for (char16_t c : l)
            if (!isLineChar(c) && c != u' ' && c != tc::kIdeographicSpace)
                out += c;
    return out;
}

}  // namespace moravel::test
