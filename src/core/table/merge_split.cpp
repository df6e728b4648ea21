#include "table/merge_split.h"

#include "table/line_build.h"
#include "table/selection_geometry.h"
#include "table/table_chars.h"

namespace moravel {

using namespace table_detail;

namespace {

// The first substitution of `pairs` whose source matches the single
// character c, or c itself.
std::u16string_view mapFirst(std::u16string_view c, std::initializer_list<std::pair<char16_t, char16_t>> pairs,
                             char16_t* buffer)
{
    for (auto [from, to] : pairs) {
        if (c.size() == 1 && c[0] == from) {
            *buffer = to;
            return std::u16string_view(buffer, 1);
        }
    }
    return c;
}

// s with its last character replaced when it is one of the sources.
std::u16string withLastMapped(std::u16string_view s, std::initializer_list<std::pair<char16_t, char16_t>> pairs)
{
    char16_t buf;
    auto last = lastChar(s);
    return cat({s.substr(0, s.size() - last.size()), mapFirst(last, pairs, &buf)});
}

std::u16string withFirstMapped(std::u16string_view s, std::initializer_list<std::pair<char16_t, char16_t>> pairs)
{
    char16_t buf;
    auto first = firstChar(s);
    return cat({mapFirst(first, pairs, &buf), s.substr(first.size())});
}

// The inside of a line in the middle of the merged rectangle: every inner
// line character gives way to blank.
std::u16string clearInside(std::u16string_view m)
{
    std::u16string out;
    out.reserve(m.size() * 2);
    for (char16_t c : m) {
        switch (c) {
        case tc::kLeftTee:
        case tc::kRightTee:
            out += tc::kHeavyVertical;
            break;
        case tc::kLightHorizontal:
        case tc::kLightVertical:
        case tc::kUpTee:
        case tc::kDownTee:
        case tc::kCross:
        case tc::kLeftwardTee:
        case tc::kRightwardTee:
            out += u"  ";
            break;
        default:
            out += c;
        }
    }
    return out;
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
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());

        auto first = g->first();
        std::u16string top(midCols(first, 2, inside));
        top = replaced(top, tc::kTopTee, tc::kHeavyHorizontal);
        top = replaced(top, tc::kDownTee, tc::kLightHorizontal);
        top = replaced(top, tc::kCross, tc::kUpTee);
        out.push_back(cat({leftCols(first, 2), top, rightCols(first, W - A + 2)}));

        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto left = withLastMapped(leftCols(s, P + 2), {{tc::kCross, tc::kLeftwardTee},
                                                            {tc::kLeftTee, tc::kHeavyVertical},
                                                            {tc::kRightwardTee, tc::kLightVertical}});
            auto right = withFirstMapped(rightCols(s, W - A + 2), {{tc::kCross, tc::kRightwardTee},
                                                                   {tc::kRightTee, tc::kHeavyVertical},
                                                                   {tc::kLeftwardTee, tc::kLightVertical}});
            out.push_back(cat({left, clearInside(midCols(s, P + 2, inside)), right}));
        }

        auto last = g->last();
        std::u16string bottom(midCols(last, P + 2, inside));
        bottom = replaced(bottom, tc::kBottomTee, tc::kHeavyHorizontal);
        bottom = replaced(bottom, tc::kUpTee, tc::kLightHorizontal);
        bottom = replaced(bottom, tc::kCross, tc::kDownTee);
        out.push_back(cat({leftCols(last, P + 2), bottom, rightCols(last, 2)}));
        return joinCrLf(out);
    });
}

std::u16string biao10(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g || g->A - g->P < 2)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T;
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());

        auto first = g->first();
        auto J = peekCols(first, 0, 2);
        std::u16string_view newJ = J == u"━" ? u"┯" : J == u"─" ? u"┬" : J == u"┴" ? u"┼" : u"";
        if (newJ.empty())
            out.emplace_back(first);
        else
            out.push_back(cat({newJ, first.substr(J.size())}));

        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto line = peekCols(s, P, 2) == u"  " ? u"│" : u"┼";
            out.push_back(cat({leftCols(s, P), line, rightCols(s, T - 2)}));
        }

        auto last = g->last();
        auto K = rightCols(leftCols(last, P + 2), 2);
        std::u16string_view newK = K == u"─" ? u"┴" : K == u"┬" ? u"┼" : K == u"━" ? u"┷" : u"";
        if (newK.empty())
            leaveUnchanged();  // no junction to draw
        out.push_back(cat({leftCols(last, P), newK, last.substr(unitAtColumn(last, P + 2))}));
        return joinCrLf(out);
    });
}

}  // namespace moravel
