#include "table/selection_geometry.h"

#include <algorithm>

#include "text/gbk.h"
#include "text/lines.h"

namespace moravel {

std::optional<SelectionGeometry> selectionGeometry(std::u16string_view selText)
{
    SelectionGeometry g;
    g.lines = splitLineViews(selText);
    if (g.lines.size() < 2)
        return std::nullopt;
    g.T = gbLen(g.lines[0]);
    g.W = gbLen(g.lines[1]);
    g.A = gbLen(g.lines.back());
    g.P = g.W - g.T;
    if (g.lines.size() == 2)
        return g;  // S1 is the last line: nothing to compare with
    // S1 is a whole line: the first line is a part of one, the last line
    // too, and every line between is whole.
    if (g.T > g.W || g.A > g.W)
        return std::nullopt;
    for (std::size_t i = 2; i + 1 < g.lines.size(); ++i)
        if (gbLen(g.lines[i]) != g.W)
            return std::nullopt;
    return g;
}

std::u16string_view selectedText(std::u16string_view text, long long selStart, long long selLength)
{
    long long size = static_cast<long long>(text.size());
    long long start = std::clamp(selStart, 0LL, size);
    long long length = std::clamp(selLength, 0LL, size - start);
    return text.substr(std::size_t(start), std::size_t(length));
}

std::optional<SelectionGeometry> selectionGeometry(std::u16string_view text, long long selStart,
                                                   long long selLength)
{
    return selectionGeometry(selectedText(text, selStart, selLength));
}

}  // namespace moravel
