/*
 * Rewrites a selected piece of a drawn table to add a row or to erase part of a horizontal or
 * vertical line. Each command first checks the selection's shape and returns it unchanged if the
 * shape does not fit. biao5 and biao6 work on one line by character substitution. biao7 uses the
 * selection geometry to work column by column down several lines; orUnchanged turns a cut inside a
 * character, or a missing column, into the unchanged input. The two erase-junction helpers supply
 * biao7's first and last lines.
 */
#include "table/row_line_commands.h"

#include "table/line_build.h"
#include "table/selection_geometry.h"
#include "layout/table_chars.h"
#include "text/compare.h"

namespace moravel {

using namespace table_detail;

namespace {

// Half-width and ideographic spaces both count, so separator lines padded with either pass
// onlyLinesAndSpaces.
bool isBlank(char16_t c) { return c == u' ' || c == tc::kIdeographicSpace; }

// Nothing but line characters and spaces.
bool onlyLinesAndSpaces(std::u16string_view s)
{
    for (char16_t c : s)
        if (!isLineChar(c) && !isBlank(c))
            return false;
    return true;
}

// True for junctions and verticals, which have an arm up or down; biao6 needs this at both ends of
// its selection.
bool hasVerticalStroke(char16_t c) { return (lineArms(c) & (kArmUp | kArmDown)) != 0; }

}  // namespace

std::u16string biao5(std::u16string_view X)
{
    std::u16string_view line = X;
    // The CR LF is dropped only for the checks; the parts below are built from X and keep it.
    if (line.ends_with(u"\r\n"))
        line.remove_suffix(2);
    // Exactly one line of at least two characters, only line characters and spaces, with at least
    // one light horizontal.
    if (line.size() < 2 || line.find(u"\r\n") != std::u16string_view::npos || !onlyLinesAndSpaces(line) ||
        line.find(tc::kLightHorizontal) == std::u16string_view::npos)
        return std::u16string(X);
    if ((line.front() != tc::kLeftTee && line.front() != tc::kHeavyVertical) ||
        (line.back() != tc::kRightTee && line.back() != tc::kHeavyVertical))
        return std::u16string(X);

    // B is the new content line: light horizontals become two spaces each, border tees become the
    // heavy vertical, and crossings and side tees become light verticals. Up and down tees stay
    // for the cases below.
    std::u16string B(X);
    B = replaced(B, tc::kLeftTee, tc::kHeavyVertical);
    B = replaced(B, tc::kCross, tc::kLightVertical);
    B = replaced(B, tc::kLightHorizontal, u"  ");
    B = replaced(B, tc::kRightTee, tc::kHeavyVertical);
    B = replaced(B, tc::kLeftwardTee, tc::kLightVertical);
    B = replaced(B, tc::kRightwardTee, tc::kLightVertical);

    const bool up = B.find(tc::kUpTee) != std::u16string::npos;
    const bool down = B.find(tc::kDownTee) != std::u16string::npos;
    std::u16string r;
    // The line from above runs through the new row (crossing above, vertical in B) and still ends
    // at the original line. The line going down drops out of the copy above and B, and starts at
    // the original line.
    if (up && down) {
        r = cat({replaced(replaced(X, tc::kUpTee, tc::kCross), tc::kDownTee, tc::kLightHorizontal), u"\r\n",
                 replaced(replaced(B, tc::kUpTee, tc::kLightVertical), tc::kDownTee, u"  "), u"\r\n", X});
    } else if (down) {
        // New row above: its top copy and B lose the down tees, and the original line keeps them.
        r = cat({replaced(X, tc::kDownTee, tc::kLightHorizontal), u"\r\n", replaced(B, tc::kDownTee, u"  "),
                 u"\r\n", X});
    } else if (up) {
        // New row below: the original keeps its up tees, and the copy under the new row flattens
        // them.
        r = cat({X, u"\r\n", replaced(B, tc::kUpTee, u"  "), u"\r\n", replaced(X, tc::kUpTee, tc::kLightHorizontal)});
    } else {
        // No vertical line ends here, so the separator is simply duplicated around B.
        r = cat({X, u"\r\n", B, u"\r\n", X});
    }
    // The line end that X brought along doubles the breaks between parts.
    return replaceAll(r, u"\r\n\r\n", u"\r\n");
}

std::u16string biao6(std::u16string_view sel)
{
    // Both ends need a vertical stroke because they become the junctions that keep their remaining
    // arms.
    if (sel.size() < 2 || sel.find(u"\r\n") != std::u16string_view::npos || !onlyLinesAndSpaces(sel) ||
        !hasVerticalStroke(sel.front()) || !hasVerticalStroke(sel.back()))
        return std::u16string(sel);

    std::u16string s;
    s.reserve(sel.size() * 2);
    for (char16_t c : sel) {
        switch (c) {
        case tc::kLeftTee:
        case tc::kRightTee:
            s += tc::kHeavyVertical;
            break;
        case tc::kLightTopLeft:
        case tc::kLightBottomLeft:
        case tc::kLightBottomRight:
        case tc::kLightTopRight:
        case tc::kLightHorizontal:
            s += u"  ";
            break;
        default:
            s += c;
        }
    }
    // The first junction loses its arm to the right, so a crossing becomes a leftward tee and up
    // or down tees become corners. This must run before the loops so they can tell end tees from
    // inner ones.
    char16_t& first = s.front();
    switch (first) {
    case tc::kRightwardTee: first = tc::kLightVertical; break;
    case tc::kUpTee: first = tc::kLightBottomRight; break;
    case tc::kDownTee: first = tc::kLightTopRight; break;
    case tc::kCross: first = tc::kLeftwardTee; break;
    default: break;
    }
    char16_t& last = s.back();
    switch (last) {
    case tc::kLeftwardTee: last = tc::kLightVertical; break;
    case tc::kUpTee: last = tc::kLightBottomLeft; break;
    case tc::kDownTee: last = tc::kLightTopLeft; break;
    case tc::kCross: last = tc::kRightwardTee; break;
    default: break;
    }
    // Inner tees and crossings become plain vertical lines; the end junctions
    // keep their remaining arm.
    const std::size_t lastIndex = s.size() - 1;
    // A leftward tee at index 0 is the end junction and stays; any other becomes a light vertical.
    // The next loop does the same for rightward tees at the last index.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == tc::kLeftwardTee && !(i == 0 && s[0] == tc::kLeftwardTee))
            s[i] = tc::kLightVertical;
    }
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == tc::kRightwardTee && !(i == lastIndex && s[lastIndex] == tc::kRightwardTee))
            s[i] = tc::kLightVertical;
    }
    // The end crossings are already tees by now, so only inner crossings are left here.
    for (char16_t& c : s)
        if (c == tc::kCross)
            c = tc::kLightVertical;
    return s;
}

namespace {

// Removes the upper junction's downward arm. A plain vertical leaves an ideographic space, and any
// unlisted input gives ─.
std::u16string_view eraseTopJunction(std::u16string_view J)
{
    if (J == u"┯")
        return u"━";
    if (J == u"┬")
        return u"─";
    if (J == u"┼" || J == u"┴")
        return u"┴";
    if (J == u"│")
        return u"\u3000";
    return u"─";
}

// The mirror of eraseTopJunction: removes the lower junction's upward arm.
std::u16string_view eraseBottomJunction(std::u16string_view K)
{
    if (K == u"┷")
        return u"━";
    if (K == u"┴")
        return u"─";
    if (K == u"┼" || K == u"┬")
        return u"┬";
    if (K == u"│")
        return u"\u3000";
    return u"─";
}

}  // namespace

std::u16string biao7(std::u16string_view sel)
{
    if (sel.empty())
        return {};
    // A lone character is mapped by itself; an unlisted one is removed, giving an empty string.
    if (sel.size() == 1) {
        switch (sel[0]) {
        case tc::kBottomTee:
        case tc::kTopTee:
            return u"━";
        case tc::kUpTee:
        case tc::kDownTee:
        case tc::kCross:
            return u"─";
        case tc::kLightVertical:
            return u"  ";
        default:
            return {};
        }
    }
    auto g = selectionGeometry(sel);
    if (!g)
        return std::u16string(sel);
    return orUnchanged(sel, [&] {
        const long long T = g->T, A = g->A;
        LineBuilder out(sel.size());
        // The selection starts at the upper junction, so the first line's first two columns hold
        // it.
        out.line() << eraseTopJunction(leftCols(g->first(), 2)) << rightCols(g->first(), T - 2);
        for (std::size_t i = 1; i < g->lastIndex(); ++i) {
            auto s = g->lines[i];
            auto right = rightCols(s, T - 2);
            std::u16string_view X;
            if (s.find(tc::kLeftTee) != std::u16string_view::npos) {
                // A separator line: it stays cut where a junction already
                // ended it or where the stretch left of it was erased.
                auto at = peekCols(s, A - 2, 2);
                // A side tee at the junction column already ends this separator, so the erased
                // column becomes blank.
                bool blank = at == u"├" || at == u"┤";
                if (!blank) {
                    if (A - 4 < 0)
                        leaveUnchanged();  // no column left of the junction
                    // An ideographic space just left of the junction means that stretch was
                    // erased, so this one is blanked as well.
                    blank = peekCols(s, A - 4, 2) == u"\u3000";
                }
                X = blank ? u"\u3000" : u"─";
            } else {
                // A line without ┠ keeps ─ only when the columns right of the erased line start
                // with ─.
                X = peekCols(right, 0, 2) == u"─" ? u"─" : u"\u3000";
            }
            out.line() << leftCols(s, A - 2) << X << right;
        }
        auto last = g->last();
        // The selection ends just after the lower junction, so the last line's final two columns
        // hold it.
        out.line() << leftCols(last, A - 2) << eraseBottomJunction(rightCols(last, 2));
        return out.take();
    });
}

}  // namespace moravel
