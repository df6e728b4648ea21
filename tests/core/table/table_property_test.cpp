// On generated well-formed tables (random sizes, cell text of one- and
// two-column characters, characters outside GBK) and valid selections, every
// command keeps all lines at one width and the frame well-formed, and the
// commands that remove no columns keep every character of the cell text.
#include <gtest/gtest.h>

#include <random>

#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/table_menu.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;

// Keeps the drawn lines together with the frame geometry the generator already knows, so each test
// can place selection ends on junction columns and rule lines without parsing the text back.
struct GeneratedTable {
    Lines lines;
    std::vector<long long> junctions;   // columns of the vertical lines, borders included
    std::vector<std::size_t> rules;     // indexes of the top, separator and bottom lines
    // Display columns of every line, with each box character counting two. For interior widths {4,
    // 2} the junctions are 0, 6 and 10 and the width is 12, the right border taking columns 10 and
    // 11.
    long long width = 0;
};

// Uniform integer in the closed range [lo, hi]. Callers must keep lo no greater than hi, as
// std::uniform_int_distribution requires.
int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Builds one cell line of exactly width display columns: optional leading spaces, then random
// characters while they fit, then spaces up to the width.
std::u16string cellTextOf(std::mt19937& rng, int width)
{
    static const std::u16string_view pool[] = {u"a", u"Z", u"7", u"-", u"中", u"表", u"文", u"，",
                                               u"€", u"\U0001F600", u"\u0E01"};
    std::u16string t;
    int used = 0;
    // Half the time there is no indent. Otherwise it may take the whole width, leaving no room for
    // characters.
    const int lead = pick(rng, 0, 1) ? pick(rng, 0, width) : 0;
    t.append(std::size_t(lead), u' ');
    used = lead;
    const int n = pick(rng, 0, width);
    for (int i = 0; i < n; ++i) {
        auto c = pool[std::size_t(pick(rng, 0, int(std::size(pool)) - 1))];
        int w = gbLen(c);
        // Stops at the first character that would overflow, so a two-column character never
        // crosses the cell's right edge. With width 4 and lead 1, 中 fits (used 3), and a second 中
        // ends the loop.
        if (used + w > width)
            break;
        t += c;
        used += w;
    }
    // used never exceeds width here, so the padding count is never negative.
    t.append(std::size_t(width - used), u' ');
    return t;
}

// Draws 1 to 5 columns and 1 to 4 rows, each row 1 to 3 content lines high, with a separator rule
// between rows and a bottom rule after the last.
GeneratedTable generate(std::mt19937& rng)
{
    GeneratedTable g;
    const int cols = pick(rng, 1, 5), rows = pick(rng, 1, 4);
    std::vector<int> widths(static_cast<std::size_t>(cols));
    for (int& w : widths)
        w = 2 * pick(rng, 1, 6);
    // A rule line is the left end, then for each column width/2 fill characters followed by the
    // tee, or by the right end after the last column.
    auto rule = [&](char16_t left, char16_t fill, char16_t tee, char16_t right) {
        std::u16string l(1, left);
        for (int k = 0; k < cols; ++k) {
            l.append(std::size_t(widths[std::size_t(k)] / 2), fill);
            l += k + 1 < cols ? tee : right;
        }
        return l;
    };
    // Each rule's index is recorded just before it is pushed, so it equals the line's position in
    // lines.
    g.rules.push_back(0);
    g.lines.push_back(rule(u'┏', u'━', u'┯', u'┓'));
    for (int r = 0; r < rows; ++r) {
        const int height = pick(rng, 1, 3);
        for (int h = 0; h < height; ++h) {
            std::u16string l = u"┃";
            for (int k = 0; k < cols; ++k) {
                l += cellTextOf(rng, widths[std::size_t(k)]);
                l += k + 1 < cols ? u'│' : u'┃';
            }
            g.lines.push_back(l);
        }
        g.rules.push_back(g.lines.size());
        g.lines.push_back(r + 1 < rows ? rule(u'┠', u'─', u'┼', u'┨') : rule(u'┗', u'━', u'┷', u'┛'));
    }
    // Each column moves x past the vertical line before it (two columns) and its interior. The
    // last x is the right border, and two more columns give the width.
    long long x = 0;
    g.junctions.push_back(0);
    for (int w : widths) {
        x += w + 2;
        g.junctions.push_back(x);
    }
    g.width = x + 2;
    return g;
}

bool isRule(const GeneratedTable& g, std::size_t line)
{
    return std::find(g.rules.begin(), g.rules.end(), line) != g.rules.end();
}

// True when every content line from l0 to l1 holds two spaces at column p.
bool blankColumn(const GeneratedTable& g, std::size_t l0, std::size_t l1, long long p)
{
    // Rule lines are skipped because they hold frame characters rather than cell text.
    for (std::size_t i = l0; i <= l1; ++i)
        if (!isRule(g, i) && peekCols(g.lines[i], p, 2) != u"  ")
            return false;
    return true;
}

// True when no character of the lines l0 to l1 straddles column p: the
// commands refuse to cut through a character.
bool boundaryAt(const GeneratedTable& g, std::size_t l0, std::size_t l1, long long p)
{
    for (std::size_t i = l0; i <= l1; ++i) {
        // unitAtColumn throws ColumnCutError when p falls inside a character. Its result is not
        // needed, only whether it throws.
        try {
            (void)unitAtColumn(g.lines[i], p);
        } catch (const ColumnCutError&) {
            return false;
        }
    }
    return true;
}

// The text's lines after planTableEdit(index) on the selection.
Lines appliedByMenu(const Lines& lines, int index, test::Selection sel)
{
    std::u16string text = test::textOf(lines);
    auto e = planTableEdit(index, text, sel.start, sel.length);
    EXPECT_TRUE(e);
    // Splices the plan's replacement over [start, start + length), the same way the menu test
    // applies an edit.
    std::u16string out = text.substr(0, std::size_t(e->start)) + e->replacement +
                         text.substr(std::size_t(e->start + e->length));
    Lines r = splitLines(out);
    // The last piece of the split is dropped, as the other tests do after splitLines, so r lines
    // up with the input lines.
    r.pop_back();
    return r;
}

class TableProperty : public ::testing::Test {
protected:
    // A fixed seed draws the same tables on every run, so a failure reproduces.
    std::mt19937 rng{20240611};
    static constexpr int kTables = 400;
    // Counts calls to expectSound. TearDown needs more than 100 of them (400 / 4), or skipped
    // draws would let a test pass vacuously.
    int checked = 0;

    // Guards against a generator that stops producing usable selections.
    void TearDown() override { EXPECT_GT(checked, kTables / 4) << "too few selections were checked"; }

    // Checks that the frame is still well-formed, the first line has the expected width, and the
    // cell text is unchanged when keepsText. It also requires that the command changed something,
    // so a command that refuses the selection fails here.
    void expectSound(const GeneratedTable& g, const Lines& r, long long width, bool keepsText,
                     const std::string& what)
    {
        SCOPED_TRACE(what);
        ++checked;
        EXPECT_EQ(test::frameProblem(r), "") << dump(g.lines) << "->\n" << dump(r);
        if (!r.empty()) {
            EXPECT_EQ(gbLen(r[0]), width);
        }
        if (keepsText) {
            EXPECT_EQ(test::cellText(r), test::cellText(g.lines));
        }
        EXPECT_NE(r, g.lines) << "nothing changed";
    }

    static std::string dump(const Lines& l)
    {
        std::string s;
        for (const auto& x : l)
            s += toUtf8(x) + "\n";
        return s;
    }
};

TEST_F(TableProperty, InsertColumn)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const std::size_t last = g.lines.size() - 1;
        std::vector<long long> points;
        // Candidate points are even columns where the top line has a plain ━ rather than a
        // junction and every content line holds two spaces, so the new separator cuts no text.
        for (long long p = 2; p < g.width - 2; p += 2)
            if (peekCols(g.lines[0], p, 2) == u"━" && blankColumn(g, 0, last, p))
                points.push_back(p);
        if (points.empty())
            continue;
        const long long P = points[std::size_t(pick(rng, 0, int(points.size()) - 1))];
        // A lies from P + 2 up to the width. Only P matters to the result, so any end is valid.
        // The expected growth of 8 matches the worked example, where 14 columns become 22.
        const long long A = P + 2 * pick(rng, 1, int((g.width - P) / 2));
        Lines r = test::applied(g.lines, 0, P, last, A, biao1);
        expectSound(g, r, g.width + 8, true, "biao1 P=" + std::to_string(P));
    }
}

TEST_F(TableProperty, DeleteColumns)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int J = int(g.junctions.size());
        // At least three junctions are needed: one column cannot lose a column.
        if (J < 3)
            continue;
        int a = pick(rng, 0, J - 2), b = pick(rng, a + 1, J - 1);
        // The span from the left border to the right border is the whole table, which biao2 leaves
        // unchanged, so b is pulled in one junction.
        if (a == 0 && b == J - 1)
            b = J - 2;
        const long long x1 = g.junctions[std::size_t(a)], x2 = g.junctions[std::size_t(b)];
        // The selection runs from junction x1 to just after junction x2. For junctions 0, 6 and
        // 10, with a = 1 and b = 2, the width drops by 4, from 12 to 8.
        Lines r = test::applied(g.lines, 0, x1, g.lines.size() - 1, x2 + 2, biao2);
        expectSound(g, r, g.width - (x2 - x1), false,
                    "biao2 " + std::to_string(x1) + ".." + std::to_string(x2));
    }
}

TEST_F(TableProperty, WidenColumn)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int k = pick(rng, 0, int(g.junctions.size()) - 2);
        const long long jl = g.junctions[std::size_t(k)], jr = g.junctions[std::size_t(k) + 1];
        // P is an even column in (jl, jr]. For jl = 0 and jr = 6, P is 2, 4 or 6.
        long long P = jl + 2 * pick(rng, 1, int((jr - jl) / 2));
        if (P == g.width - 2)
            P -= 2;  // starting on ┓ is not a column point
        const long long A = jl + 2 * pick(rng, 1, int((jr - jl) / 2));
        // Ending in the start column widens by two. Otherwise the gap between P and A is the
        // amount of widening.
        const long long N = P == A ? 2 : std::llabs(P - A);
        if (!boundaryAt(g, 0, g.lines.size() - 1, P))
            continue;  // cell text straddles P
        Lines r = test::applied(g.lines, 0, P, g.lines.size() - 1, A, biao3);
        expectSound(g, r, g.width + N, true, "biao3 P=" + std::to_string(P) + " A=" + std::to_string(A));
    }
}

TEST_F(TableProperty, NarrowColumnFromTheMenu)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int k = pick(rng, 0, int(g.junctions.size()) - 2);
        const long long jl = g.junctions[std::size_t(k)], jr = g.junctions[std::size_t(k) + 1];
        // lo is the first interior column and cw the interior width, so the interior runs from lo
        // up to jr.
        const long long lo = jl + 2, cw = jr - lo;  // interior columns [lo, jr)
        long long P, A;
        switch (pick(rng, 0, 3)) {
        case 0:  // D < 0: columns P to A go
            P = lo + 2 * pick(rng, 0, int(cw / 2) - 1);
            A = P + 2 * pick(rng, 1, int((jr - P) / 2));
            break;
        case 1:  // D = 0 inside the column
            if (cw < 4)
                continue;
            P = A = lo + 2 * pick(rng, 1, int(cw / 2) - 1);
            break;
        case 2:  // D = 0 at the first interior column: the menu extends the selection
            P = A = lo;
            break;
        default:  // D > 0
            if (cw < 6)
                continue;
            // A runs from lo + 2 to jr - 4, so P = A + 2 stays at most jr - 2, inside the column.
            A = lo + 2 + 2 * pick(rng, 0, int((cw - 6) / 2));
            P = A + 2;
            break;
        }
        const long long removed = P == A ? 2 : std::llabs(P - A);
        // Both edges of the removed stretch are checked, because the command refuses to cut
        // through a character at either end.
        const long long cutFrom = std::min(P, A), cutTo = std::min(P, A) + removed;
        if (!boundaryAt(g, 0, g.lines.size() - 1, cutFrom) || !boundaryAt(g, 0, g.lines.size() - 1, cutTo))
            continue;  // cell text straddles a cut
        auto sel = test::selectionOf(g.lines, 0, P, g.lines.size() - 1, A);
        // Applied through the menu, entry 5, so the D = 0 case gets the menu's extended selection.
        Lines r = appliedByMenu(g.lines, 5, sel);
        expectSound(g, r, g.width - removed, false, "biao4 P=" + std::to_string(P) + " A=" + std::to_string(A));
    }
}

TEST_F(TableProperty, AddRow)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        // Three rules mean at least one separator between the top and the bottom rules.
        if (g.rules.size() < 3)
            continue;
        const std::size_t line = g.rules[std::size_t(pick(rng, 1, int(g.rules.size()) - 2))];
        Lines r;
        switch (pick(rng, 0, 2)) {
        case 0:  // the caret on the separator line, nothing selected
            r = appliedByMenu(g.lines, 6,
                              {test::positionOf(g.lines, line, 2 * pick(rng, 1, int(g.width / 2) - 1)), 0});
            break;
        case 1:  // the line selected with its CR LF
            r = test::applied(g.lines, {test::positionOf(g.lines, line, 0), test::positionOf(g.lines, line + 1, 0) -
                                                                                test::positionOf(g.lines, line, 0)},
                              biao5);
            break;
        default:  // the line selected without its CR LF
            r = test::applied(g.lines, line, 0, line, g.width, biao5);
        }
        // A blank row plus a copy of the separator adds exactly two lines.
        ASSERT_EQ(r.size(), g.lines.size() + 2);
        expectSound(g, r, g.width, true, "biao5 line " + std::to_string(line));
    }
}

TEST_F(TableProperty, EraseHorizontalLine)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        if (g.rules.size() < 3)
            continue;
        const std::size_t line = g.rules[std::size_t(pick(rng, 1, int(g.rules.size()) - 2))];
        const int J = int(g.junctions.size());
        const int a = pick(rng, 0, J - 2), b = pick(rng, a + 1, J - 1);
        // The stretch runs from junction a to just after junction b on one separator line.
        Lines r = test::applied(g.lines, line, g.junctions[std::size_t(a)], line, g.junctions[std::size_t(b)] + 2, biao6);
        expectSound(g, r, g.width, true, "biao6 line " + std::to_string(line));
    }
}

TEST_F(TableProperty, EraseVerticalLine)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int J = int(g.junctions.size());
        if (J < 3)
            continue;
        // Only inner junctions are picked, never the borders, and the stretch runs between two
        // rule lines, covering the vertical line's two columns.
        const long long x = g.junctions[std::size_t(pick(rng, 1, J - 2))];
        const int R = int(g.rules.size());
        const int a = pick(rng, 0, R - 2), b = pick(rng, a + 1, R - 1);
        Lines r = test::applied(g.lines, g.rules[std::size_t(a)], x, g.rules[std::size_t(b)], x + 2, biao7);
        expectSound(g, r, g.width, true, "biao7 x=" + std::to_string(x));
    }
}

TEST_F(TableProperty, MergeCells)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int J = int(g.junctions.size()), R = int(g.rules.size());
        const int a = pick(rng, 0, J - 2), b = pick(rng, a + 1, J - 1);
        const int c = pick(rng, 0, R - 2), d = pick(rng, c + 1, R - 1);
        // biao8 leaves a single cell unchanged, which expectSound would report as no change.
        if (b == a + 1 && d == c + 1)
            continue;  // a single cell: nothing to merge
        Lines r = test::applied(g.lines, g.rules[std::size_t(c)], g.junctions[std::size_t(a)],
                                g.rules[std::size_t(d)], g.junctions[std::size_t(b)] + 2, biao8);
        expectSound(g, r, g.width, true, "biao8");
    }
}

TEST_F(TableProperty, SplitCells)
{
    for (int n = 0; n < kTables; ++n) {
        auto g = generate(rng);
        const int R = int(g.rules.size());
        const int c = pick(rng, 0, R - 2), d = pick(rng, c + 1, R - 1);
        const std::size_t l0 = g.rules[std::size_t(c)], l1 = g.rules[std::size_t(d)];
        std::vector<long long> points;
        for (long long p = 2; p < g.width - 2; p += 2) {
            auto at = peekCols(g.lines[l0], p, 2);
            // The start must be a plain fill character on the upper rule, with blank columns down
            // to the lower rule, so the new line crosses no text.
            if ((at == u"━" || at == u"─") && blankColumn(g, l0, l1, p))
                points.push_back(p);
        }
        if (points.empty())
            continue;
        const long long P = points[std::size_t(pick(rng, 0, int(points.size()) - 1))];
        Lines r = test::applied(g.lines, l0, P, l1, P + 2, biao10);
        expectSound(g, r, g.width, true, "biao10 P=" + std::to_string(P));
    }
}

}  // namespace
}  // namespace moravel
