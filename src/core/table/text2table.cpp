#include "table/text2table.h"

#include <algorithm>
#include <vector>

#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

// Removes the quotes of quoted cells and the line breaks inside them: each
// LF, with the CR before it, since a cell that spans lines in the edit area
// holds CR LF and a CR left alone would break the drawn row again.
std::u16string joinQuotedCells(std::u16string_view source, std::u16string_view delimiter)
{
    std::u16string out;
    out.reserve(source.size());
    for (const auto& piece : splitOn(source, u"\"")) {
        if (!delimiter.empty() && piece.find(delimiter) != std::u16string::npos) {
            out += piece;
            continue;
        }
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (piece[i] == u'\n' || (piece[i] == u'\r' && i + 1 < piece.size() && piece[i + 1] == u'\n'))
                continue;
            out.push_back(piece[i]);
        }
    }
    return out;
}

// The cells of one line: the line stripped of its outer spaces and split at
// the delimiter, the first `cols` pieces kept. A line with too few pieces is
// padded with the delimiter's first character (in `padBuffer`, which the
// views then point into) and split again. `widths`, when given, grows to
// the GBK width of each final piece before trimming. False when the line cannot be padded to `cols`.
class RowSplitter {
public:
    RowSplitter(std::size_t cols, std::u16string_view delimiter) : cols_(cols), delimiter_(delimiter) {}

    bool split(std::u16string_view line, std::vector<std::u16string_view>& cells, std::u16string& padBuffer,
               std::vector<int>* widths) const
    {
        cells.resize(cols_);
        std::vector<int>* pieceWidth = widths ? &pieceWidth_ : nullptr;
        std::size_t found = pieces(line, cells, pieceWidth);
        if (found < cols_) {
            if (delimiter_.empty())
                return false;
            padBuffer.assign(line);
            padBuffer.append(cols_ - found, delimiter_[0]);
            if (pieces(padBuffer, cells, pieceWidth) < cols_)
                return false;
        }
        if (widths)
            for (std::size_t n = 0; n < cols_; ++n)
                (*widths)[n] = std::max((*widths)[n], pieceWidth_[n]);
        return true;
    }

private:
    // Fills up to cols_ trimmed pieces (and, when asked, the GBK width of
    // each piece before trimming); the number of pieces found.
    std::size_t pieces(std::u16string_view line, std::vector<std::u16string_view>& cells,
                       std::vector<int>* widths) const
    {
        if (widths)
            widths->resize(cols_);
        std::u16string_view s = trimView(line);
        std::size_t n = 0, start = 0;
        while (n < cols_) {
            const std::size_t p = delimiter_.empty() ? std::u16string_view::npos : s.find(delimiter_, start);
            const std::u16string_view piece = s.substr(start, p == std::u16string_view::npos ? s.npos : p - start);
            cells[n] = trimView(piece);
            if (widths)
                (*widths)[n] = int(gbLen(piece));
            ++n;
            if (p == std::u16string_view::npos)
                break;
            start = p + delimiter_.size();
        }
        return n;
    }

    std::size_t cols_;
    std::u16string_view delimiter_;
    mutable std::vector<int> pieceWidth_;
};

using Cells = std::vector<std::u16string_view>;

// The cells of one row and the padded copy of its line that they may view.
struct SplitRow {
    Cells cells;
    std::u16string pad;
};

// Draws the table row by row, holding the cells of two rows at a time (a
// merge compares a row with the next), so that nothing but the result grows
// with the table.
class Drawer {
public:
    Drawer(const std::vector<std::u16string_view>& lines, std::size_t rows, const RowSplitter& splitter,
           const std::vector<int>& width, bool hMerge, bool vMerge, int hRows, int vCols)
        : lines_(lines), rows_(rows), splitter_(splitter), width_(width), cols_(width.size()),
          hMerge_(hMerge), vMerge_(vMerge), hRows_(hRows), vCols_(vCols)
    {
    }

    std::u16string draw()
    {
        std::size_t lineEstimate = 4;
        for (int w : width_)
            lineEstimate += std::size_t(w) + 1;
        out_.reserve(std::min(countedSize(lineEstimate, 2 * rows_ + 1), kMaxTextUnits));
        // Each row keeps its cells together with the padded line they may
        // point into; the two rows change roles by pointer, so a row's
        // buffer is only ever refilled for that row's own next line.
        // (Swapping the strings would move a short padded line's characters
        // to the other string, under the views of the other row.)
        SplitRow a, b;
        SplitRow* upper = &a;
        SplitRow* lower = &b;
        splitter_.split(lines_[0], upper->cells, upper->pad, nullptr);
        border(0, upper->cells, u'┏', u'┯', u'┓');
        row(0, nullptr, upper->cells);
        for (std::size_t k = 0; k + 1 < rows_; ++k) {
            splitter_.split(lines_[k + 1], lower->cells, lower->pad, nullptr);
            separator(k, upper->cells, lower->cells);
            row(k + 1, &upper->cells, lower->cells);
            checkTextSize(out_.size());
            std::swap(upper, lower);
        }
        border(rows_ - 1, upper->cells, u'┗', u'┷', u'┛');
        checkTextSize(out_.size());
        return std::move(out_);
    }

private:
    // An empty cell of row k joins the cell to its left.
    bool H(std::size_t k, const Cells& cells, std::size_t m) const
    {
        return hMerge_ && int(k) <= hRows_ && cells[m].empty();
    }
    // A cell equal to the one below it joins it.
    bool V(const Cells& upper, const Cells& lower, std::size_t m) const
    {
        return vMerge_ && int(m) <= vCols_ && !upper[m].empty() && upper[m] == lower[m];
    }
    void repeat(char16_t c, int n) { out_.append(std::size_t(std::max(n, 0)), c); }

    // Top or bottom border; `k` is the row whose empty cells merge into it.
    void border(std::size_t k, const Cells& cells, char16_t left, char16_t tee, char16_t right)
    {
        out_.push_back(left);
        for (std::size_t j = 0; j < cols_; ++j) {
            repeat(u'━', width_[j] / 2);
            if (j + 1 < cols_)
                out_.push_back(H(k, cells, j + 1) ? u'━' : tee);
        }
        out_.push_back(right);
        out_.append(kCrLf);
    }

    void centred(std::u16string_view text, int d)
    {
        if (d > 1) {
            repeat(u' ', d / 2);
            out_ += text;
            repeat(u' ', d - d / 2);
        } else {
            repeat(u' ', d);
            out_ += text;
        }
    }

    // Row k; `above` is row k - 1 (none for the first row).
    void row(std::size_t k, const Cells* above, const Cells& cells)
    {
        out_.push_back(u'┃');
        for (std::size_t l = 0; l < cols_; ++l) {
            const std::u16string_view cell = cells[l];
            int width = width_[l];
            int d = width - gbLen(cell);
            if (k == 0) {
                centred(cell, d);
            } else if (above && V(*above, cells, l)) {
                repeat(u' ', width);  // shown once, in the first row of the run
            } else if (!cell.empty() && gbWidth(cell[0]) == 2) {
                centred(cell, d);
            } else {
                repeat(u' ', d);
                out_ += cell;
            }
            if (l + 1 == cols_) {
                out_.push_back(u'┃');
                out_.append(kCrLf);
            } else if (H(k, cells, l + 1)) {
                out_.append(u"  ");
            } else {
                out_.push_back(u'│');
            }
        }
    }

    // The line between row k (`upper`) and row k + 1 (`lower`).
    void separator(std::size_t k, const Cells& upper, const Cells& lower)
    {
        const std::size_t last = cols_ - 1;
        out_.push_back(V(upper, lower, 0) ? u'┃' : u'┠');
        for (std::size_t m = 0; m < cols_; ++m) {
            bool merged = V(upper, lower, m);
            if (merged)
                repeat(u' ', width_[m]);
            else
                repeat(u'─', width_[m] / 2);
            if (m == last) {
                out_.push_back(merged ? u'┃' : u'┨');
                out_.append(kCrLf);
            } else if (merged) {
                out_.push_back(V(upper, lower, m + 1) ? u'│' : u'├');
            } else if (!H(k, upper, m + 1)) {
                out_.push_back(H(k + 1, lower, m + 1) ? u'┴' : V(upper, lower, m + 1) ? u'┤' : u'┼');
            } else {
                out_.push_back(H(k + 1, lower, m + 1) ? u'─' : u'┬');
            }
        }
    }

    const std::vector<std::u16string_view>& lines_;
    std::size_t rows_;
    const RowSplitter& splitter_;
    const std::vector<int>& width_;
    std::size_t cols_;
    bool hMerge_, vMerge_;
    int hRows_, vCols_;
    std::u16string out_;
};

}  // namespace

bool passesTableTest(std::u16string_view text)
{
    return countText(text, kCrLf) >= 2 && countText(text, u"\t") >= 3;
}

std::u16string text2table(std::u16string& source, std::u16string& delimiter, bool& hMerge, bool& vMerge,
                          int& hRows, int& vCols, bool& emptyClipboard, bool* ok)
{
    emptyClipboard = false;
    if (ok)
        *ok = false;
    if (source.find(u'"') != std::u16string::npos) {
        source = joinQuotedCells(source, delimiter);
        emptyClipboard = true;
    }
    const auto lines = splitLineViews(source);
    if (lines.empty())
        return source;
    const std::size_t cols = splitOn(lines[0], delimiter).size();
    std::size_t rows = lines.size();
    if (trimView(lines.back()).empty())
        --rows;

    const int lastLine = int(lines.size()) - 1;
    if (hRows < 1) {
        hMerge = false;
    } else {
        hRows = std::min(hRows - 1, lastLine);
    }
    if (vCols < 1) {
        vMerge = false;
    } else {
        vCols = std::min(vCols - 1, int(cols) - 1);
    }
    if (rows == 0)
        return source;

    // Every line of the table (2 * rows + 1 of them) holds at least the
    // cols + 1 frame characters and a CR LF, and the border also half of
    // each column's width: refused before anything is built when even that
    // is over the bound.
    checkTextSize(countedSize(2 * rows + 1, cols + 3));
    // First pass: every row can be padded, and the column widths (even).
    const RowSplitter splitter(cols, delimiter);
    std::vector<int> width(cols, 0);
    {
        Cells cells;
        std::u16string pad;
        for (std::size_t i = 0; i < rows; ++i)
            if (!splitter.split(lines[i], cells, pad, &width))
                return source;
    }
    std::size_t halfWidths = 0;
    for (int& w : width) {
        w += w % 2;
        halfWidths += std::size_t(w / 2);
    }
    checkTextSize(countedSize(2 * rows + 1, halfWidths + cols + 3));
    std::u16string table = Drawer(lines, rows, splitter, width, hMerge, vMerge, hRows, vCols).draw();
    if (ok)
        *ok = true;
    return table;
}

std::u16string spreadsheetToTable(std::u16string& source, bool& emptyClipboard, bool* ok)
{
    std::u16string delimiter = u"\t";
    bool hMerge = true, vMerge = true;
    int hRows = 1, vCols = 1;
    return text2table(source, delimiter, hMerge, vMerge, hRows, vCols, emptyClipboard, ok);
}

}  // namespace moravel
