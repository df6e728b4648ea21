#include "table/merge_split.h"

#include "table/line_build.h"
#include "table/selection_geometry.h"
#include "layout/table_chars.h"

namespace moravel {

using namespace table_detail;

namespace {

// The single-character substitutions of one part of a line, as one pass:
// every source maps to a character that no later substitution touches.
std::u16string_view mapOne(char16_t c, std::initializer_list<std::pair<char16_t, std::u16string_view>> pairs,
                           const char16_t& self)
{
    for (auto [from, to] : pairs)
        if (c == from)
            return to;
    return std::u16string_view(&self, 1);
}

// A junction at the edge of the rectangle loses its arm into it: the first
// of the substitutions whose source is the whole of `c` applies.
std::u16string_view edgeJunction(std::u16string_view c,
                                 std::initializer_list<std::pair<char16_t, std::u16string_view>> pairs)
{
    if (c.size() == 1)
        for (auto [from, to] : pairs)
            if (c[0] == from)
                return to;
    return c;
}

}  // namespace

std::u16string biao8(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g || g->A - g->P < 4)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, W = g->W, A = g->A;
        const long long inside = A - P - 4;
        LineBuilder out(selText.size() + g->lines.size() * std::size_t(inside));

        // Top edge: lines that came down into the rectangle stop at it.
        auto first = g->first();
        out.line() << leftCols(first, 2);
        out.mapped(midCols(first, 2, inside), [](const char16_t& c) {
            return mapOne(c, {{tc::kTopTee, u"━"}, {tc::kDownTee, u"─"}, {tc::kCross, u"┴"}}, c);
        });
        out << rightCols(first, W - A + 2);

        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto left = leftCols(s, P + 2);
            auto leftEdge = lastChar(left);
            out.line() << left.substr(0, left.size() - leftEdge.size())
                       << edgeJunction(leftEdge, {{tc::kCross, u"┤"}, {tc::kLeftTee, u"┃"}, {tc::kRightwardTee, u"│"}});
            // Inside, every inner line gives way to blank.
            out.mapped(midCols(s, P + 2, inside), [](const char16_t& c) {
                return mapOne(c,
                              {{tc::kLeftTee, u"┃"},
                               {tc::kRightTee, u"┃"},
                               {tc::kLightHorizontal, u"  "},
                               {tc::kLightVertical, u"  "},
                               {tc::kUpTee, u"  "},
                               {tc::kDownTee, u"  "},
                               {tc::kCross, u"  "},
                               {tc::kLeftwardTee, u"  "},
                               {tc::kRightwardTee, u"  "}},
                              c);
            });
            auto right = rightCols(s, W - A + 2);
            auto rightEdge = firstChar(right);
            out << edgeJunction(rightEdge, {{tc::kCross, u"├"}, {tc::kRightTee, u"┃"}, {tc::kLeftwardTee, u"│"}})
                << right.substr(rightEdge.size());
        }

        // Bottom edge: lines that went on down from the rectangle start at it.
        auto last = g->last();
        out.line() << leftCols(last, P + 2);
        out.mapped(midCols(last, P + 2, inside), [](const char16_t& c) {
            return mapOne(c, {{tc::kBottomTee, u"━"}, {tc::kUpTee, u"─"}, {tc::kCross, u"┬"}}, c);
        });
        out << rightCols(last, 2);
        return out.take();
    });
}

std::u16string biao10(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g || g->A - g->P < 2)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T;
        LineBuilder out(selText.size());

        auto first = g->first();
        auto J = peekCols(first, 0, 2);
        std::u16string_view newJ = J == u"━" ? u"┯" : J == u"─" ? u"┬" : J == u"┴" ? u"┼" : u"";
        if (newJ.empty())
            out.line() << first;
        else
            out.line() << newJ << first.substr(J.size());

        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            std::u16string_view line = peekCols(s, P, 2) == u"  " ? u"│" : u"┼";
            out.line() << leftCols(s, P) << line << rightCols(s, T - 2);
        }

        auto last = g->last();
        auto K = rightCols(leftCols(last, P + 2), 2);
        std::u16string_view newK = K == u"─" ? u"┴" : K == u"┬" ? u"┼" : K == u"━" ? u"┷" : u"";
        if (newK.empty())
            leaveUnchanged();  // no junction to draw
        out.line() << leftCols(last, P) << newK << last.substr(unitAtColumn(last, P + 2));
        return out.take();
    });
}

}  // namespace moravel
