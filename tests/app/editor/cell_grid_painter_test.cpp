// Tables painted on the cell grid into an image: every vertical line of a
// column lies on the same pixel columns in every row, and the lines run on
// between rows without a gap, whatever the cells hold.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/cell_grid_painter.h"
#include "editor/edit_area.h"
#include "grid/box_drawing.h"
#include "layout/table_chars.h"
#include "text/gbk.h"

using namespace moravel;
using namespace moravel::app;

namespace {

// Cell contents of every kind, each padded with spaces to six columns.
const std::u16string_view kCellTexts[] = {
    u"ab", u"中文", u"ΘΣ", u"ЖЯ", u"①②", u"※—", u"…", u"ＡＢ", u"a中", u"　",
};

std::u16string padded(std::u16string_view s, int columns)
{
    std::u16string out(s);
    while (gbLen(out) < columns)
        out += u' ';
    return out;
}

// A table of three columns in the 12-slot style `s`, every row of cells
// followed by an inner rule.
std::vector<std::u16string> table(std::u16string_view s)
{
    const int cols = 3;
    const int cellColumns = 6;
    auto rule = [&](char16_t left, char16_t fill, char16_t junction, char16_t right) {
        std::u16string line(1, left);
        for (int c = 0; c < cols; ++c) {
            line += std::u16string(cellColumns / 2, fill);
            line += c + 1 < cols ? junction : right;
        }
        return line;
    };
    std::vector<std::u16string> lines{rule(s[0], s[1], s[2], s[3])};
    std::size_t next = 0;
    for (int row = 0; row < 4; ++row) {
        std::u16string line(1, s[4]);
        for (int c = 0; c < cols; ++c) {
            line += padded(kCellTexts[next++ % std::size(kCellTexts)], cellColumns);
            line += c + 1 < cols ? s[5] : s[4];
        }
        lines.push_back(line);
        if (row < 3)
            lines.push_back(rule(s[9], u'─', s[11], s[10]));
    }
    lines.push_back(rule(s[6], s[1], s[7], s[8]));
    return lines;
}

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The drawn line styles, and the light corners and tees the table commands
// leave behind after merging and erasing.
std::vector<std::u16string_view> styles()
{
    std::vector<std::u16string_view> out;
    for (std::u16string_view s : kLineStyleEntries)
        if (s.front() != u' ')
            out.push_back(s);
    out.push_back(u"┌─┬┐││└┴┘├┤┼");
    return out;
}

TEST(CellGridPainter, VerticalLinesOfATableStayInTheirPixelColumnsAndJoin)
{
    for (const QFont& font : {editAreaFont(), [] {
                                  QFont f = editAreaFont();
                                  f.setPixelSize(23);  // odd sizes round differently
                                  return f;
                              }()}) {
        for (qreal spacing : {1.0, 1.6}) {
            const CellGridPainter painter(font, spacing);
            const int cw = painter.cellWidth();
            const int rh = painter.rowHeight();
            const auto all = styles();
            for (std::size_t si = 0; si < all.size(); ++si) {
                const std::u16string_view style = all[si];
                SCOPED_TRACE(::testing::Message() << "font " << font.pixelSize() << " spacing " << spacing
                                                  << " style " << si);
                const auto lines = table(style);
                QImage img(cw * 40, rh * int(lines.size()), QImage::Format_RGB32);
                img.fill(Qt::white);
                {
                    QPainter p(&img);
                    for (std::size_t r = 0; r < lines.size(); ++r)
                        painter.paintRow(p, 0, int(r) * rh, lines[r], Qt::black);
                }
                // Text column of every character with a vertical stroke.
                struct Mark {
                    int row;
                    char16_t c;
                };
                std::map<int, std::vector<Mark>> byColumn;
                for (std::size_t r = 0; r < lines.size(); ++r) {
                    int col = 0;
                    for (char16_t c : lines[r]) {
                        const BoxArms a = boxArms(c);
                        if (a.up != Stroke::None && a.down != Stroke::None)
                            byColumn[col].push_back({int(r), c});
                        col += gbWidth(c);
                    }
                }
                ASSERT_EQ(byColumn.size(), 4u) << "the table's four vertical lines";
                for (const auto& [col, marks] : byColumn) {
                    // The ink of "│" and "┃" across the middle of its row.
                    std::map<char16_t, std::set<int>> inkOf;
                    for (const Mark& m : marks) {
                        if (m.c != u'│' && m.c != u'┃')
                            continue;
                        std::set<int> ink;
                        for (int x = col * cw; x < (col + 2) * cw; ++x)
                            if (dark(img, x, m.row * rh + rh / 2))
                                ink.insert(x);
                        ASSERT_FALSE(ink.empty()) << "column " << col << " row " << m.row;
                        auto [it, fresh] = inkOf.emplace(m.c, ink);
                        EXPECT_EQ(it->second, ink) << "column " << col << " row " << m.row
                                                   << ": a vertical line off its pixel columns";
                    }
                    // From the first row of the line to the last, every pixel
                    // row is inked in the column all its strokes share.
                    std::set<int> shared;
                    for (int x = col * cw; x < (col + 2) * cw; ++x) {
                        bool all = true;
                        for (const Mark& m : marks)
                            all = all && dark(img, x, m.row * rh + rh / 2);
                        if (all)
                            shared.insert(x);
                    }
                    ASSERT_FALSE(shared.empty()) << "column " << col << ": strokes share no pixel column";
                    const int x = *shared.begin();
                    const int top = marks.front().row * rh + rh / 2;
                    const int bottom = marks.back().row * rh + rh / 2;
                    int gaps = 0;
                    for (int y = top; y <= bottom; ++y)
                        gaps += dark(img, x, y) ? 0 : 1;
                    EXPECT_EQ(gaps, 0) << "column " << col << ": gap pixels in the vertical line";
                }
                // Horizontal rules run on from cell to cell: the middle pixel
                // rows of the top rule are inked from the first corner to the
                // last (rounded corners curve away inside their own cells).
                const int tableWidth = gbLen(lines[0]) * cw;
                int holes = 0;
                const int y = rh / 2;
                for (int x = 2 * cw; x < tableWidth - 2 * cw; ++x)
                    holes += dark(img, x, y) || dark(img, x, y - 1) || dark(img, x, y + 1) ? 0 : 1;
                EXPECT_EQ(holes, 0) << "gaps in the top rule";
            }
        }
    }
}

TEST(CellGridPainter, GlyphsStayInsideTheirCells)
{
    // A character painted alone leaves the cells beside its own blank: a
    // narrow glyph of a two-column character is centred, a wide one squeezed.
    const CellGridPainter painter(editAreaFont());
    const int cw = painter.cellWidth();
    const int rh = painter.rowHeight();
    for (char16_t c : std::u16string_view(u"aW中Θ①※—…Ｗ")) {
        const int cells = gbWidth(c);
        QImage img(cw * (cells + 4), rh, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            painter.paintRow(p, 2 * cw, 0, std::u16string(1, c), Qt::black);
        }
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < rh; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (dark(img, x, y))
                    (x >= 2 * cw && x < (2 + cells) * cw ? inside : outside) += 1;
        EXPECT_GT(inside, 0) << int(c);
        EXPECT_EQ(outside, 0) << int(c);
    }
}

TEST(CellGridPainter, ARowPaintsEachCharacterInItsCellsAsItPaintsAlone)
{
    // A row's glyphs go out together, grouped by font: each must still land
    // in its own cells, the same pixels as when painted alone there (a
    // blank cell between characters keeps their ink apart). In a Latin
    // font the Han characters come from a fallback font.
    QFont latin(QStringLiteral("DejaVu Serif"));
    latin.setPixelSize(20);
    const std::u16string row = u"a W 中 Θ ① ※ — … Ｗ 字 i Ж 表 , M";
    for (const QFont& font : {editAreaFont(), latin}) {
        const CellGridPainter painter(font);
        const int cw = painter.cellWidth();
        const int rh = painter.rowHeight();
        const int width = cw * (gbLen(row) + 2);
        auto painted = [&](std::u16string_view text, int cell) {
            QImage img(width, rh, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            painter.paintRow(p, cell * cw, 0, text, Qt::black);
            return img;
        };
        const QImage whole = painted(row, 1);
        int cell = 1;
        for (char16_t c : row) {
            const int cells = gbWidth(c);
            if (c == u' ') {
                ++cell;
                continue;
            }
            const QRect box(cell * cw, 0, cells * cw, rh);
            EXPECT_EQ(whole.copy(box), painted(std::u16string(1, c), cell).copy(box))
                << font.family().toStdString() << ": character " << int(c) << " at cell " << cell;
            cell += cells;
        }
    }
}

}  // namespace
