#include "table/text2table.h"

#include <vector>

#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"

namespace moravel {

namespace {

// Removes the quotes of quoted cells and the LF characters inside them.
std::u16string joinQuotedCells(std::u16string_view source, std::u16string_view delimiter)
{
    std::u16string out;
    out.reserve(source.size());
    for (const auto& piece : splitOn(source, u"\"")) {
        if (!delimiter.empty() && piece.find(delimiter) != std::u16string::npos) {
            out += piece;
            continue;
        }
        for (char16_t c : piece)
            if (c != u'\n')
                out.push_back(c);
    }
    return out;
}

// Splits a line, stripped of its outer spaces, at the delimiter.
std::vector<std::u16string_view> splitCells(std::u16string_view line, std::u16string_view delimiter)
{
    std::vector<std::u16string_view> out;
    std::u16string_view s = trimView(line);
    if (delimiter.empty()) {
        out.push_back(s);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(delimiter, start);
        if (p == std::u16string_view::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, p - start));
        start = p + delimiter.size();
    }
}

struct Grid {
    std::size_t rows = 0, cols = 0;
    std::vector<std::u16string> cells;  // rows * cols, trimmed
    std::vector<int> width;             // even column widths
    const std::u16string& at(std::size_t r, std::size_t c) const { return cells[r * cols + c]; }
};

bool buildGrid(const std::vector<std::u16string_view>& lines, std::size_t rows, std::size_t cols,
               std::u16string_view delimiter, Grid& g)
{
    g.rows = rows;
    g.cols = cols;
    g.cells.assign(rows * cols, std::u16string());
    g.width.assign(cols, 0);
    std::u16string padded;
    for (std::size_t i = 0; i < rows; ++i) {
        auto pieces = splitCells(lines[i], delimiter);
        if (pieces.size() < cols) {
            if (delimiter.empty())
                return false;
            padded.assign(lines[i]);
            padded.append(cols - pieces.size(), delimiter[0]);
            pieces = splitCells(padded, delimiter);
            if (pieces.size() < cols)
                return false;
        }
        for (std::size_t j = 0; j < cols; ++j) {
            g.cells[i * cols + j] = trim(pieces[j]);
            g.width[j] = std::max(g.width[j], int(gbLen(pieces[j])));
        }
    }
    for (int& w : g.width)
        w += w % 2;
    return true;
}

class Drawer {
public:
    Drawer(const Grid& g, bool hMerge, bool vMerge, int hRows, int vCols)
        : g_(g), hMerge_(hMerge), vMerge_(vMerge), hRows_(hRows), vCols_(vCols)
    {
    }

    std::u16string draw()
    {
        std::size_t estimate = 0;
        for (int w : g_.width)
            estimate += std::size_t(w) + 1;
        out_.reserve((estimate + 4) * (2 * g_.rows + 1));
        border(0, u'┏', u'┯', u'┓');
        for (std::size_t k = 0; k < g_.rows; ++k) {
            row(k);
            if (k + 1 < g_.rows)
                separator(k);
        }
        border(g_.rows - 1, u'┗', u'┷', u'┛');
        return std::move(out_);
    }

private:
    bool H(std::size_t k, std::size_t m) const
    {
        return hMerge_ && int(k) <= hRows_ && g_.at(k, m).empty();
    }
    bool V(std::size_t k, std::size_t m) const
    {
        return vMerge_ && int(m) <= vCols_ && !g_.at(k, m).empty() && g_.at(k, m) == g_.at(k + 1, m);
    }
    void repeat(char16_t c, int n) { out_.append(std::size_t(std::max(n, 0)), c); }

    // Top or bottom border; `k` is the row whose empty cells merge into it.
    void border(std::size_t k, char16_t left, char16_t tee, char16_t right)
    {
        out_.push_back(left);
        for (std::size_t j = 0; j < g_.cols; ++j) {
            repeat(u'━', g_.width[j] / 2);
            if (j + 1 < g_.cols)
                out_.push_back(H(k, j + 1) ? u'━' : tee);
        }
        out_.push_back(right);
        out_.append(kCrLf);
    }

    void centred(const std::u16string& text, int d)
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

    void row(std::size_t k)
    {
        out_.push_back(u'┃');
        for (std::size_t l = 0; l < g_.cols; ++l) {
            const std::u16string& cell = g_.at(k, l);
            int width = g_.width[l];
            int d = width - gbLen(cell);
            if (k == 0) {
                centred(cell, d);
            } else if (k > 0 && V(k - 1, l)) {
                repeat(u' ', width);  // shown once, in the first row of the run
            } else if (!cell.empty() && gbWidth(cell[0]) == 2) {
                centred(cell, d);
            } else {
                repeat(u' ', d);
                out_ += cell;
            }
            if (l + 1 == g_.cols) {
                out_.push_back(u'┃');
                out_.append(kCrLf);
            } else if (H(k, l + 1)) {
                out_.append(u"  ");
            } else {
                out_.push_back(u'│');
            }
        }
    }

    void separator(std::size_t k)
    {
        const std::size_t last = g_.cols - 1;
        out_.push_back(V(k, 0) ? u'┃' : u'┠');
        for (std::size_t m = 0; m < g_.cols; ++m) {
            bool merged = V(k, m);
            if (merged)
                repeat(u' ', g_.width[m]);
            else
                repeat(u'─', g_.width[m] / 2);
            if (m == last) {
                out_.push_back(merged ? u'┃' : u'┨');
                out_.append(kCrLf);
            } else if (merged) {
                out_.push_back(V(k, m + 1) ? u'│' : u'├');
            } else if (!H(k, m + 1)) {
                out_.push_back(H(k + 1, m + 1) ? u'┴' : V(k, m + 1) ? u'┤' : u'┼');
            } else {
                out_.push_back(H(k + 1, m + 1) ? u'─' : u'┬');
            }
        }
    }

    const Grid& g_;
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

    Grid grid;
    if (!buildGrid(lines, rows, cols, delimiter, grid))
        return source;
    std::u16string table = Drawer(grid, hMerge, vMerge, hRows, vCols).draw();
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
