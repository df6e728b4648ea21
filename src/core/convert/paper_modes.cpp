/*
 * Lays text out on manuscript or letter paper. layOut checks the grid, collapses double spaces,
 * maps ASCII to full width, cuts the text into cells with CellStream and then writes whole pages
 * of box or rule lines around those cells. Sizes are checked against kMaxTextUnits three times
 * before anything large is allocated: the grid, the cell count and the final unit count. gaozi and
 * xinjian differ only in the Paper value they pass on.
 */
#include "convert/paper_modes.h"

#include <string>
#include <vector>

#include "layout/cell_stream.h"
#include "convert/char_map.h"
#include "convert/vertical_text.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel {

namespace {

using grid::appendCell;
using grid::cappedProduct;
using grid::CellStream;

// The horizontal full-width table, 94 pairs in list order: the k-th
// character of the first string becomes the k-th of the second.
constexpr std::u16string_view kHalfWidth =
    u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ()[]{}<>*&^%$#@!~`+-=_|\\';:.,?/ ";
constexpr std::u16string_view kFullWidth =
    u"０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
    u"（）［］｛｝＜＞＊＆∧％＄＃＠！～｀＋－＝＿｜＼＇；：。，？／　";
// Pairing goes by position, so the two tables must stay the same length.
static_assert(kHalfWidth.size() == 94 && kFullWidth.size() == 94);

enum class Paper { Manuscript, Letter };

const CharMap& fullWidthMap(Paper paper)
{
    // Each map is built once, on first use; letter paper uses the plain table.
    static const CharMap letter = [] {
        CharMap m;
        m.addSequentialPairs(kHalfWidth, kFullWidth);
        return m;
    }();
    static const CharMap manuscript = [] {
        CharMap m;
        m.addSequentialPairs(kHalfWidth, kFullWidth);
        // Every straight double quote becomes the opening curly quote.
        m.addSequentialPairs(u"\"", u"“");
        return m;
    }();
    return paper == Paper::Manuscript ? manuscript : letter;
}

std::u16string repeated(std::u16string_view unit, unsigned long long n)
{
    std::u16string s;
    s.reserve(std::size_t(n) * unit.size());
    for (unsigned long long i = 0; i < n; ++i)
        s += unit;
    return s;
}

// "┏" + (C - 1) x "━┯" + "━┓" and the like, with its CR LF.
std::u16string boxEdge(std::u16string_view left, std::u16string_view middle, std::u16string_view right,
                       unsigned long long cols)
{
    std::u16string s(left);
    // boxEdge is only called after layOut refuses cols below 1, so cols - 1 cannot wrap. With cols
    // = 3 the top edge is "┏━┯━┯━┓".
    s += repeated(middle, cols - 1);
    s += right;
    s += kCrLf;
    return s;
}

// Code units of one page, not counting the second unit of a surrogate pair.
unsigned long long pageUnits(Paper paper, unsigned long long rows, unsigned long long cols, unsigned long long cap)
{
    // For C = 3 a manuscript row is 3 x (2 x 3 + 1 + 2) = 27 units, so two rows plus the trailing
    // four units make 58.
    if (paper == Paper::Manuscript)  // three lines of 2C + 1 units and CR LF per row
        return cappedProduct(rows, 6 * cols + 9, cap) + 4;
    // A text line (C + 1 units), a rule (C) and their two CR LF per row; the
    // wavy rule on top, the extra line break under the last, two empty lines.
    return cappedProduct(rows, 2 * cols + 5, cap) + cols + 8;
}

ConvertResult layOut(Paper paper, std::u16string_view text, long long rowsIn, long long colsIn)
{
    const bool letter = paper == Paper::Letter;
    // Numbers are checked before the empty-text shortcut, so a bad grid is refused even when the
    // text is empty.
    if (rowsIn < 1 || colsIn < (letter ? 2 : 1))
        return ConvertResult::refused(ConvertError::BadNumber,
                                      std::u16string(letter ? kLetterPaperNumberMessage : kBadGridNumberMessage));
    const std::u16string tooLarge(kGridTooLargeMessage);
    if (text.empty())
        return ConvertResult::success({});
    const unsigned long long cap = kMaxTextUnits;
    const unsigned long long rows = static_cast<unsigned long long>(rowsIn);
    const unsigned long long cols = static_cast<unsigned long long>(colsIn);
    // Cols is below the cap once a page of rows x cells fits under it.
    const unsigned long long cells = letter ? cols - 1 : cols;
    const unsigned long long perPage = cappedProduct(rows, cols, cap);
    if (perPage > cap)
        return ConvertResult::refused(ConvertError::TooLarge, tooLarge);

    // The double-space replacement runs before the width map, which would otherwise turn each
    // half-width space into its own ideographic space.
    std::u16string t = replaceAll(text, u"  ", u"\u3000", CompareMode::Text);
    fullWidthMap(paper).applyInPlace(t);

    const CellStream stream(t, cells);
    const unsigned long long cellCount = stream.count(cap);
    // The cell count is taken against the cap and checked before any cell vector is built.
    if (cellCount > cap)
        return ConvertResult::refused(ConvertError::TooLarge, tooLarge);
    // cells is at most cols, so rows * cells stays within the rows * cols product already found to
    // be under the cap. Pages round up: 7 cells on a 2 x 3 manuscript grid give 2 pages.
    const unsigned long long cellsPerPage = rows * cells;
    const unsigned long long pages = (cellCount + cellsPerPage - 1) / cellsPerPage;
    const unsigned long long units = cappedProduct(pages, pageUnits(paper, rows, cols, cap), cap);
    if (units > cap)
        return ConvertResult::refused(ConvertError::TooLarge, tooLarge);

    std::vector<char32_t> all = stream.build(std::size_t(cellCount));
    // Padding the last page with empty cells lets both drawing loops read rows x cells cells for
    // every page, the last one included.
    all.resize(std::size_t(pages * cellsPerPage), grid::kEmptyCell);

    std::u16string out;
    out.reserve(std::size_t(units) + cellCount / 8);
    const char32_t* cell = all.data();
    if (!letter) {
        const std::u16string top = boxEdge(u"┏", u"━┯", u"━┓", cols);
        const std::u16string stripTop = boxEdge(u"┠", u"─┬", u"─┨", cols);
        const std::u16string stripBottom = boxEdge(u"┠", u"─┴", u"─┨", cols);
        const std::u16string bottom = boxEdge(u"┗", u"━┷", u"━┛", cols);
        for (unsigned long long p = 0; p < pages; ++p) {
            for (unsigned long long k = 0; k < rows; ++k) {
                // The first row opens with the heavy top edge and the last row closes with the
                // heavy bottom. Between rows, a thin bottom edge followed by a thin top edge forms
                // the narrow strip.
                out += k == 0 ? top : stripTop;
                out += u'┃';
                for (unsigned long long c = 0; c < cols; ++c) {
                    if (c != 0)
                        out += u'│';
                    appendCell(out, *cell++);
                }
                out += u'┃';
                out += kCrLf;
                out += k + 1 == rows ? bottom : stripBottom;
            }
            out += u"\r\n\r\n";
        }
    } else {
        const std::u16string wavy = repeated(u"≈", cols) + u"\r\n";
        const std::u16string rule = repeated(u"─", cols) + u"\r\n";
        for (unsigned long long p = 0; p < pages; ++p) {
            out += wavy;
            for (unsigned long long k = 0; k < rows; ++k) {
                out += u' ';
                for (unsigned long long c = 0; c < cells; ++c)
                    appendCell(out, *cell++);
                out += u" \r\n";
                // The last row gets the wavy rule plus an extra line break instead of a plain
                // rule, which is part of the C + 8 units counted per page.
                if (k + 1 == rows) {
                    out += wavy;
                    out += kCrLf;
                } else {
                    out += rule;
                }
            }
            out += u"\r\n\r\n";
        }
    }
    return ConvertResult::success(std::move(out));
}

}  // namespace

ConvertResult gaozi(std::u16string_view text, long long rows, long long cols)
{
    return layOut(Paper::Manuscript, text, rows, cols);
}

ConvertResult xinjian(std::u16string_view text, long long rows, long long cols)
{
    return layOut(Paper::Letter, text, rows, cols);
}

}  // namespace moravel
