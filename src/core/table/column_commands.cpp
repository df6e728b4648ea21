#include "table/column_commands.h"

#include <cstdlib>

#include "table/line_build.h"
#include "table/selection_geometry.h"
#include "table/table_chars.h"

namespace moravel {

using namespace table_detail;

std::u16string biao1(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g || g->A - g->P < 2)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T, A = g->A;
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());
        out.push_back(cat({u"━┯━━", g->first()}));
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto mid = peekCols(s, P, 2) == u"  " ? u"  │    " : u"─┼──";
            out.push_back(cat({leftCols(s, P), mid, rightCols(s, T)}));
        }
        auto last = g->last();
        out.push_back(cat({leftCols(last, P), u"━┷━━", rightCols(last, A - P)}));
        return joinCrLf(out);
    });
}

std::u16string biao2(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    enum class Case { Inner, Leftmost, Rightmost } kase;
    const auto F = firstChar(selText), L = lastChar(selText);
    if (isOneOf(F, {tc::kTopTee}) && isOneOf(L, {tc::kBottomTee}))
        kase = Case::Inner;
    else if (isOneOf(F, {tc::kTopLeft}) && isOneOf(L, {tc::kBottomTee}))
        kase = Case::Leftmost;
    else if (isOneOf(F, {tc::kTopTee}) && isOneOf(L, {tc::kBottomRight}))
        kase = Case::Rightmost;
    else
        return std::u16string(selText);
    // The selection must end at least one junction right of where it starts.
    if (g->A - g->P < 2)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, W = g->W, A = g->A;
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());
        switch (kase) {
        case Case::Inner:
            out.emplace_back(rightCols(g->first(), W - A + 2));
            break;
        case Case::Leftmost:
            out.push_back(cat({u"┏", rightCols(g->first(), W - A)}));
            break;
        case Case::Rightmost:
            out.emplace_back(u"┓");
            break;
        }
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            if (kase == Case::Rightmost)
                out.push_back(cat({leftCols(s, P), rightCols(s, 2)}));
            else
                out.push_back(cat({leftCols(s, P + 2), rightCols(s, W - A)}));
        }
        auto last = g->last();
        if (kase == Case::Rightmost)
            out.push_back(cat({leftCols(last, P), u"┛"}));
        else
            out.emplace_back(leftCols(last, P + 2));
        return joinCrLf(out);
    });
}

std::u16string biao3(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T;
        long long N = std::llabs(P - g->A);
        if (N == 0)
            N = 2;
        const long long H = N / 2;
        const bool startsOnTee = isOneOf(firstChar(selText), {tc::kTopTee});
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());
        out.push_back(cat({repeat(u"━", H), g->first()}));
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto X = peekCols(s, P, 2);
            std::u16string filler;
            if (X == u"─") {
                // Under a top tee the separator continues the line of the
                // column to the left.
                auto F = startsOnTee ? firstChar(midCols(s, P - 4, 2)) : std::u16string_view(u"─");
                filler = repeat(F, H);
            } else if (X == u"┼") {
                filler = repeat(u"─", H);
            } else {
                filler = repeat(u" ", N);
            }
            out.push_back(cat({leftCols(s, P), filler, rightCols(s, T)}));
        }
        out.push_back(cat({g->last(), repeat(u"━", H)}));
        return joinCrLf(out);
    });
}

std::u16string biao4(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T, W = g->W, A = g->A;
        const long long D = P - A;
        const auto last = g->last();
        const bool endsOnBottomJunction = isOneOf(lastChar(last), {tc::kBottomTee, tc::kBottomLeft});
        std::vector<std::u16string> out;
        out.reserve(g->lines.size());
        if (D < 0)
            out.emplace_back(rightCols(g->first(), W - A));
        else if (D == 0)
            out.emplace_back(rightCols(g->first(), T - 2));
        else
            out.emplace_back(rightCols(g->first(), T - D));
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            if (D < 0)
                out.push_back(cat({leftCols(s, P), rightCols(s, W - A)}));
            else if (D == 0)
                out.push_back(cat({leftCols(s, A), rightCols(s, T - 2)}));
            else
                out.push_back(cat({leftCols(s, A), rightCols(s, T)}));
        }
        if (D < 0)
            out.emplace_back(leftCols(last, P));
        else if (D == 0)
            out.emplace_back(endsOnBottomJunction ? last : leftCols(last, A - 2));
        else
            out.emplace_back(leftCols(last, endsOnBottomJunction ? A - D + 2 : A - D));
        return joinCrLf(out);
    });
}

}  // namespace moravel
