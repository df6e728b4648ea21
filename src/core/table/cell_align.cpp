/*
 * Aligns table cells by trimming each cell's text and padding it with half-width spaces back to
 * its original width as gbLen measures it (dqcell). biao9 tells a bare cell, a single row split at
 * its inner bars, and a multi-line block cut by columns apart, and sends every cell through
 * dqcell. cellAlignCommand wraps biao9 in a TextCommand that refuses any selection containing the
 * heavy horizontal border character.
 */
#include "table/cell_align.h"

#include <vector>

#include "text/gbk.h"
#include "text/lines.h"

namespace moravel {
namespace {

constexpr char16_t kInner = u'│';
constexpr char16_t kOuter = u'┃';

void appendAligned(std::u16string& out, std::u16string_view cell, int mode)
{
    out += dqcell(cell, mode);
}

// Every piece between "│" aligned, joined by "│" again.
void appendCells(std::u16string& out, std::u16string_view inside, int mode)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = inside.find(kInner, start);
        // Without a further bar, substr with npos takes the rest, which is the last cell of the
        // inside.
        appendAligned(out, inside.substr(start, bar == std::u16string_view::npos ? bar : bar - start), mode);
        if (bar == std::u16string_view::npos)
            return;
        out += kInner;
        start = bar + 1;
    }
}

std::u16string alignRow(std::u16string_view row, int mode)
{
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t bar; (bar = row.find(kInner, start)) != std::u16string_view::npos; start = bar + 1)
        pieces.push_back(row.substr(start, bar - start));
    pieces.push_back(row.substr(start));

    std::u16string out;
    out.reserve(row.size() + 16);
    // The first piece starts with the row's left border character, copied as it is; only the
    // remainder is a cell. A selection starting with "│" has an empty first piece and adds nothing
    // before the bar.
    const std::u16string_view first = pieces.front();
    if (!first.empty()) {
        out += first.front();
        appendAligned(out, first.substr(1), mode);
    }
    out += kInner;
    // Pieces strictly between the first and last are whole cells bounded by inner bars on both
    // sides.
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        appendAligned(out, pieces[i], mode);
        out += kInner;
    }
    // A selection ending with "│" leaves an empty last piece: nothing more.
    const std::u16string_view last = pieces.back();
    if (!last.empty()) {
        // The last character of the last piece is the right border. It is dropped and written back
        // as "┃", so "┃a│b┃" splits into "┃a" and "b┃".
        appendAligned(out, last.substr(0, last.size() - 1), mode);
        out += kOuter;
    }
    return out;
}

}  // namespace

std::u16string dqcell(std::u16string_view s, int mode)
{
    if (mode != kAlignCentre && mode != kAlignLeft && mode != kAlignRight)
        return std::u16string(s);
    const std::u16string_view t = trimView(s);
    // The spare columns are those the trim removed. A cell 7 columns wide whose trimmed text is 2
    // columns wide has spare 5; centred, that gives 2 spaces before and 3 after.
    const std::size_t spare = std::size_t(gbLen(s) - gbLen(t));
    const std::size_t before = mode == kAlignLeft ? 0 : mode == kAlignRight ? spare : spare / 2;
    std::u16string out;
    out.reserve(t.size() + spare);
    out.append(before, u' ');
    out += t;
    out.append(spare - before, u' ');
    return out;
}

std::u16string biao9(std::u16string_view selText, int mode)
{
    if (selText.find(kCrLf) == std::u16string_view::npos) {
        if (selText.find(kInner) == std::u16string_view::npos)
            return dqcell(selText, mode);
        return alignRow(selText, mode);
    }

    const std::vector<std::u16string_view> lines = splitLineViews(selText);
    // n is the index of the last line. The first line is the top border from the selection start
    // on, and the second line is a full line.
    const std::size_t n = lines.size() - 1;
    const long long t = gbLen(lines[0]);
    const long long w = gbLen(lines[1]);
    const long long a = gbLen(lines[n]);
    // p is the full width minus the width of the first line's selected part, so it is the column
    // where the block starts. a is where the block ends on the last line.
    const long long p = w - t;
    // The inside runs from column P + 3 for A - P - 4 columns; a block
    // narrower than that holds no cell.
    if (a - p < 1 || a - p - 4 < 0 || p + 3 < 1 || w - a + 2 < 0)
        return std::u16string(selText);

    std::u16string out;
    out.reserve(selText.size() + 64);
    out += lines[0];
    out += kCrLf;
    for (std::size_t i = 1; i < n; ++i) {
        const std::u16string_view line = lines[i];
        // Separator lines hold no text and are copied whole.
        if (!line.empty() && line.front() == u'┠') {
            out += line;
        } else {
            // The three cuts keep p + 2, a - p - 4 and w - a + 2 columns, which add up to w, so
            // each line keeps its width. For example, w = 20, p = 4 and a = 14 give 6 + 6 + 8.
            out += gbLeft(line, p + 2);
            appendCells(out, gbMid(line, p + 3, a - p - 4), mode);
            out += gbRight(line, w - a + 2);
        }
        out += kCrLf;
    }
    out += lines[n];
    return out;
}


bool touchesBorderLine(std::u16string_view selText)
{
    // In the standard style "━" appears only in top and bottom border lines.
    return selText.find(u'━') != std::u16string_view::npos;
}

TextCommand cellAlignCommand(int mode)
{
    return {TextSource::Cell,
            [mode](std::u16string_view sel) -> std::optional<std::u16string> {
                if (touchesBorderLine(sel))
                    return std::nullopt;
                return biao9(sel, mode);
            },
            WriteBack::Reselect};
}

}  // namespace moravel
