/*
 * Implements the four column commands on top of selectionGeometry, which gives the selection's
 * lines and the columns P, T, W and A, and LineBuilder, which joins the rebuilt lines. Each
 * command checks the selection's shape and then rebuilds the first line, every middle line and the
 * last line. It does this from column cuts of the old lines (leftCols, rightCols, peekCols) plus
 * new border characters. The rebuild runs inside orUnchanged, so a ColumnCutError leaves the
 * selection as it was, as described in column_cut.h.
 */
#include "table/column_commands.h"

#include <cstdlib>

#include "table/line_build.h"
#include "table/selection_geometry.h"
#include "layout/table_chars.h"

namespace moravel {

using namespace table_detail;

namespace {

// Room for the result: the selection plus `perLine` units on every line.
std::size_t roomFor(std::u16string_view selText, const SelectionGeometry& g, long long perLine)
{
    // A negative perLine counts as zero; the value only sizes the reservation.
    return selText.size() + g.lines.size() * std::size_t(perLine > 0 ? perLine : 0);
}

}  // namespace

std::u16string biao1(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    // The end must lie at least two columns right of the start; anything less returns the text
    // unchanged.
    if (!g || g->A - g->P < 2)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T, A = g->A;
        LineBuilder out(roomFor(selText, *g, 8));
        // The four box characters are two columns each, which accounts for the eight columns every
        // line gains.
        out.line() << u"━┯━━" << g->first();
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            // Two spaces at P mark a content line, which gets two spaces, a new inner vertical and
            // four spaces. Any other line is treated as a separator line.
            std::u16string_view mid = peekCols(s, P, 2) == u"  " ? u"  │    " : u"─┼──";
            out.line() << leftCols(s, P) << mid << rightCols(s, T);
        }
        auto last = g->last();
        // The bottom border gets the matching "┷" piece at P, closing the new vertical line.
        out.line() << leftCols(last, P) << u"━┷━━" << rightCols(last, A - P);
        return out.take();
    });
}

std::u16string biao2(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    enum class Case { Inner, Leftmost, Rightmost } kase;
    const auto F = firstChar(selText), L = lastChar(selText);
    // The selection's first and last characters decide which case applies: between two inner tees,
    // from the left corner, or up to the right corner.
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
        LineBuilder out(selText.size());
        switch (kase) {
        case Case::Inner:
            // Inner keeps only the columns after the deleted range. Leftmost puts "┏" back as the
            // new corner. Rightmost turns the selection's starting "┯" into the new "┓".
            out.line() << rightCols(g->first(), W - A + 2);
            break;
        case Case::Leftmost:
            out.line() << u"┏" << rightCols(g->first(), W - A);
            break;
        case Case::Rightmost:
            out.line() << u"┓";
            break;
        }
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            // For the rightmost case each middle line keeps its left P columns and the final two
            // columns, which are its right border.
            if (kase == Case::Rightmost)
                out.line() << leftCols(s, P) << rightCols(s, 2);
            else
                out.line() << leftCols(s, P + 2) << rightCols(s, W - A);
        }
        auto last = g->last();
        if (kase == Case::Rightmost)
            out.line() << leftCols(last, P) << u"┛";
        else
            out.line() << leftCols(last, P + 2);
        return out.take();
    });
}

std::u16string biao3(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T;
        // N is the distance in columns between the selection's start and end, and H = N / 2 is the
        // number of two-column border characters that fill it. For example, P = 10 and A = 16 give
        // N = 6 and H = 3.
        long long N = std::llabs(P - g->A);
        if (N == 0)
            N = 2;
        const long long H = N / 2;
        const bool startsOnTee = isOneOf(firstChar(selText), {tc::kTopTee});
        LineBuilder out(roomFor(selText, *g, N));
        // The top border grows before the selected part and the bottom border after it, because
        // the selection starts at P on the first line and ends at A on the last.
        out.line().repeated(u"━", H) << g->first();
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto X = peekCols(s, P, 2);
            out.line() << leftCols(s, P);
            if (X == u"─") {
                // Under a top tee the separator continues the line of the
                // column to the left.
                auto F = startsOnTee ? firstChar(midCols(s, P - 4, 2)) : std::u16string_view(u"─");
                out.repeated(F, H);
            } else if (X == u"┼") {
                out.repeated(u"─", H);
            } else {
                // Content lines and any other lines widen by N spaces.
                out.repeated(u" ", N);
            }
            out << rightCols(s, T);
        }
        out.line() << g->last();
        out.repeated(u"━", H);
        return out.take();
    });
}

std::u16string biao4(std::u16string_view selText)
{
    auto g = selectionGeometry(selText);
    if (!g)
        return std::u16string(selText);
    return orUnchanged(selText, [&] {
        const long long P = g->P, T = g->T, W = g->W, A = g->A;
        // The sign of D chooses between removing the span P to A, a fixed two columns, or D
        // columns.
        const long long D = P - A;
        const auto last = g->last();
        const bool endsOnBottomJunction = isOneOf(lastChar(last), {tc::kBottomTee, tc::kBottomLeft});
        LineBuilder out(selText.size());
        if (D < 0)
            out.line() << rightCols(g->first(), W - A);
        else if (D == 0)
            out.line() << rightCols(g->first(), T - 2);
        else
            out.line() << rightCols(g->first(), T - D);
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            if (D < 0)
                out.line() << leftCols(s, P) << rightCols(s, W - A);
            else if (D == 0)
                out.line() << leftCols(s, A) << rightCols(s, T - 2);
            else
                out.line() << leftCols(s, A) << rightCols(s, T);
        }
        if (D < 0)
            out.line() << leftCols(last, P);
        else if (D == 0)
            out.line() << (endsOnBottomJunction ? last : leftCols(last, A - 2));
        else
            out.line() << leftCols(last, endsOnBottomJunction ? A - D + 2 : A - D);
        return out.take();
    });
}

}  // namespace moravel
