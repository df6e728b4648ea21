#include "convert/vertical_text.h"

#include <cmath>
#include <string>
#include <vector>

#include "layout/cell_stream.h"
#include "convert/char_map.h"
#include "convert/vertical_tables.h"
#include "reflow/tidy.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel {

namespace {

using grid::appendCell;
using grid::cappedProduct;
using grid::cellUnits;
using grid::CellStream;

constexpr char16_t kFullSpace = grid::kEmptyCell;
constexpr long long kGridNumberCap = 1'000'000'000'000LL;

const std::u16string kBadNumberMessage(kBadGridNumberMessage);
const std::u16string kTooLargeMessage(kGridTooLargeMessage);

const CharMap& horizontalToVertical()
{
    static const CharMap map = [] {
        CharMap m;
        m.addSequentialPairs(vertical_tables::kHorizontal, vertical_tables::kVertical);
        // The straight double quote becomes an opening corner bracket.
        m.addSequentialPairs(u"\"", u"『");
        return m;
    }();
    return map;
}

const CharMap& verticalToHorizontal()
{
    static const CharMap map = [] {
        CharMap m;
        m.addSequentialPairs(vertical_tables::kVerticalBack, vertical_tables::kHorizontalBack);
        return m;
    }();
    return map;
}

void appendBorder(std::u16string& out, const std::u16string& left, const std::u16string& line,
                  const std::u16string& tee, const std::u16string& right, std::size_t cols)
{
    out += left;
    for (std::size_t c = 1; c < cols; ++c) {
        out += line;
        out += tee;
    }
    out += line;
    out += right;
    out += kCrLf;
}

// Code units of one page, not counting the extra unit of each pair cell.
unsigned long long pageUnits(const TableChars& f, unsigned long long rows, unsigned long long cols,
                             unsigned long long cap)
{
    auto border = [&](std::size_t left, std::size_t tee, std::size_t right) {
        return left + (cols - 1) * (f[1].size() + tee) + f[1].size() + right + 2;
    };
    unsigned long long row = 2 * f[4].size() + (cols - 1) * f[5].size() + cols + 2;
    unsigned long long body = cappedProduct(rows, row, cap);
    return body + border(f[0].size(), f[2].size(), f[3].size()) + border(f[6].size(), f[7].size(), f[8].size()) + 4;
}

// Removes frame slots 0 to 8 from the text under text comparison, one slot
// after the other.
std::u16string removeFrame(std::u16string_view text, const TableChars& frame)
{
    std::u16string folded;
    for (std::size_t slot = 0; slot <= 8; ++slot) {
        if (frame[slot].size() > 1) {
            std::u16string t(text);
            for (std::size_t k = 0; k <= 8; ++k)
                t = replaceAll(t, frame[k], u"", CompareMode::Text);
            return t;
        }
        if (!frame[slot].empty())
            folded.push_back(foldText(frame[slot][0]));
    }
    // Removing single units never makes a new match, so one pass does it.
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text)
        if (folded.find(foldText(c)) == std::u16string::npos)
            out.push_back(c);
    return out;
}

// The space steps of s2h on every run of spaces (either width): while three
// spaces occur they become one; each space left becomes two half-width
// spaces; four half-width spaces in a row get a line break before them.
std::u16string collapseSpaces(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 4);
    for (std::size_t i = 0; i < s.size();) {
        if (!isTrimSpace(s[i])) {
            out.push_back(s[i++]);
            continue;
        }
        std::size_t run = 0;
        while (i < s.size() && isTrimSpace(s[i])) {
            ++run;
            ++i;
        }
        while (run >= 3)
            run = run / 3 + run % 3;
        out.append(run == 2 ? u"\r\n    " : u"  ");
    }
    return out;
}

bool validGrid(long long rows, long long cols) { return rows >= 1 && cols >= 1; }

}  // namespace

long long readGridNumber(std::u16string_view boxText)
{
    std::size_t i = 0;
    while (i < boxText.size() && (boxText[i] == u' ' || boxText[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < boxText.size() && (boxText[i] == u'+' || boxText[i] == u'-'))
        negative = boxText[i++] == u'-';
    double value = 0;
    bool digits = false;
    for (; i < boxText.size() && boxText[i] >= u'0' && boxText[i] <= u'9'; ++i) {
        digits = true;
        if (value < 1e18)
            value = value * 10 + (boxText[i] - u'0');
    }
    if (i < boxText.size() && boxText[i] == u'.') {
        double scale = 0.1;
        for (++i; i < boxText.size() && boxText[i] >= u'0' && boxText[i] <= u'9'; ++i, scale /= 10) {
            digits = true;
            value += (boxText[i] - u'0') * scale;
        }
    }
    if (!digits)
        return 0;
    double rounded = std::nearbyint(value);
    long long n = rounded > double(kGridNumberCap) ? kGridNumberCap : static_cast<long long>(rounded);
    return negative ? -n : n;
}

ConvertResult h2s(std::u16string_view text, long long rowsIn, long long colsIn, const TableChars& frame)
{
    if (!validGrid(rowsIn, colsIn))
        return ConvertResult::refused(ConvertError::BadNumber, kBadNumberMessage);
    if (text.empty())
        return ConvertResult::success({});
    const unsigned long long cap = kMaxTextUnits;
    const unsigned long long rows = static_cast<unsigned long long>(rowsIn);
    const unsigned long long cols = static_cast<unsigned long long>(colsIn);
    // Every cell takes at least one code unit, so a page of more cells than
    // the cap is refused before anything is built.
    const unsigned long long perPage = cappedProduct(rows, cols, cap);
    if (perPage > cap)
        return ConvertResult::refused(ConvertError::TooLarge, kTooLargeMessage);

    // Two spaces of either width become one ideographic space; then the
    // character table (with the straight double quote).
    std::u16string t = replaceAll(text, u"  ", u"\u3000", CompareMode::Text);
    horizontalToVertical().applyInPlace(t);

    CellStream stream(t, rows);
    const unsigned long long cellCount = stream.count(cap);
    if (cellCount > cap)
        return ConvertResult::refused(ConvertError::TooLarge, kTooLargeMessage);
    const unsigned long long pages = (cellCount + perPage - 1) / perPage;
    const unsigned long long units = cappedProduct(pages, pageUnits(frame, rows, cols, cap), cap);
    if (units > cap)
        return ConvertResult::refused(ConvertError::TooLarge, kTooLargeMessage);

    std::vector<char32_t> cells = stream.build(std::size_t(cellCount));
    cells.resize(std::size_t(pages * perPage), kFullSpace);

    std::u16string out;
    out.reserve(std::size_t(units) + cellCount / 8);
    for (std::size_t p = 0; p < pages; ++p) {
        const char32_t* page = cells.data() + p * perPage;
        appendBorder(out, frame[0], frame[1], frame[2], frame[3], cols);
        for (std::size_t a = 0; a < rows; ++a) {
            for (std::size_t c = cols; c >= 1; --c) {
                out += c == cols ? frame[4] : frame[5];
                appendCell(out, page[(c - 1) * rows + a]);
            }
            out += frame[4];
            out += kCrLf;
        }
        appendBorder(out, frame[6], frame[1], frame[7], frame[8], cols);
        out += u"\r\n\r\n";
    }
    return ConvertResult::success(std::move(out));
}

ConvertResult s2h(std::u16string_view text, long long rowsIn, long long colsIn, const TableChars& frame)
{
    if (!validGrid(rowsIn, colsIn))
        return ConvertResult::refused(ConvertError::BadNumber, kBadNumberMessage);
    if (text.empty())
        return ConvertResult::success({});
    const unsigned long long rows = static_cast<unsigned long long>(rowsIn);
    const unsigned long long cols = static_cast<unsigned long long>(colsIn);

    std::u16string t = replaceAll(removeFrame(text, frame), kCrLf, u"");

    // Cell boundaries (a surrogate pair is one cell).
    std::vector<std::size_t> starts;
    starts.reserve(t.size() + 1);
    for (std::size_t i = 0; i < t.size(); i += cellUnits(t, i))
        starts.push_back(i);
    const std::size_t cellCount = starts.size();
    starts.push_back(t.size());

    // Each page's block holds rows of `cols` cells; read its columns from
    // the right, each from the top. Positions past a short block add nothing.
    const unsigned long long perPage = cappedProduct(rows, cols, ~0ULL / 2);
    std::u16string read;
    read.reserve(t.size());
    for (unsigned long long first = 0; first < cellCount; first += perPage) {
        const unsigned long long block = std::min<unsigned long long>(perPage, cellCount - first);
        for (unsigned long long c = std::min(cols, block); c >= 1; --c)
            for (unsigned long long a = 0; a < rows && a * cols + c <= block; ++a) {
                const std::size_t k = std::size_t(first + a * cols + c - 1);
                read.append(t, starts[k], starts[k + 1] - starts[k]);
            }
        if (perPage >= cellCount - first)
            break;
    }

    verticalToHorizontal().applyInPlace(read);
    read = collapseSpaces(read);
    // Blank lines go, leading spaces go, every line after a break is
    // indented and every break doubled.
    return ConvertResult::success(addline(addSpace(DellSpace(DelSpace(read)))));
}

}  // namespace moravel
