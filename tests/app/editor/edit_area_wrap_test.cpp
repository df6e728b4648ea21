#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "editor/edit_area.h"
#include "grid/cell_wrap.h"
#include "text/gbk.h"

namespace moravel::app {
namespace {

// With word wrap on, rows end where words and punctuation allow (ragged
// right): the caret's cell, a click on each character, the input method's
// cursor rectangle, Down, Page Down and the line queries all follow those
// rows, which the text's own breaking gives.
TEST(EditAreaWrap, CaretClicksAndLineQueriesFollowWordWrappedRows)
{
    EditArea area;
    area.resize(26 * area.grid().cellWidth() + area.verticalScrollBar()->sizeHint().width() + 4, 600);
    area.show();
    const std::u16string lines[] = {
        u"Moravel 是中文排版的编辑器，它把 internationalization、https://example.com/a/b 和 3.14159 "
        u"放在合适的位置。“引号”（括号）不落在行首或行尾。",
        u"words that wrap by whole words, never inside them"};
    area.setText(lines[0] + u"\r\n" + lines[1]);
    const int cols = area.wrapColumns();
    ASSERT_GE(cols, 20);
    const int cw = area.grid().cellWidth();
    const int rh = area.grid().rowHeight();
    const QPoint origin = area.cellRect(0).topLeft();
    // Row and column of every position from the rows of each line.
    struct Cell {
        int pos, row, column;
    };
    std::vector<Cell> cells;
    std::vector<int> rowStarts;
    int lineStart = 0;
    int row = 0;
    bool ragged = false;
    for (const std::u16string& line : lines) {
        std::vector<std::int32_t> breaks;
        rowBreaks(line, cols, breaks);
        breaks.push_back(std::int32_t(line.size()));
        std::size_t at = 0;
        for (const std::int32_t end : breaks) {
            rowStarts.push_back(lineStart + int(at));
            ragged = ragged || (end < std::int32_t(line.size()) &&
                                gbLen(std::u16string_view(line).substr(at, std::size_t(end) - at)) < cols - 2);
            int column = 0;
            for (; at < std::size_t(end); ++at) {
                cells.push_back({lineStart + int(at), row, column});
                column += gbWidth(line[at]);
            }
            ++row;
        }
        lineStart += int(line.size()) + 2;
    }
    ASSERT_TRUE(ragged) << "some row ends short of the edge";
    ASSERT_EQ(area.LineCount(), row);
    for (int r = 0; r < row; ++r)
        EXPECT_EQ(area.LineIndex(r), rowStarts[std::size_t(r)]) << "row " << r;
    for (const Cell& c : cells) {
        const QPoint corner = origin + QPoint(c.column * cw, c.row * rh);
        EXPECT_EQ(area.cellRect(c.pos).topLeft(), corner) << "position " << c.pos;
        EXPECT_EQ(area.LineFromChar(c.pos), c.row) << "position " << c.pos;
        QTest::mouseClick(area.viewport(), Qt::LeftButton, Qt::NoModifier, corner + QPoint(1, rh / 2));
        ASSERT_EQ(area.SelStart(), c.pos) << "click on row " << c.row << " column " << c.column;
        EXPECT_EQ(area.inputMethodQuery(Qt::ImCursorRectangle).toRectF().topLeft(),
                  QPointF(corner + area.viewport()->pos()));
    }
    // Down from the start of each row: the start of the next.
    for (int r = 0; r + 1 < row; ++r) {
        area.setSelStart(rowStarts[std::size_t(r)]);
        QTest::keyClick(&area, Qt::Key_Down);
        EXPECT_EQ(area.SelStart(), rowStarts[std::size_t(r) + 1]) << "row " << r;
    }
    area.resize(area.width(), 4 * rh + area.horizontalScrollBar()->sizeHint().height());
    area.setSelStart(0);
    QTest::keyClick(&area, Qt::Key_PageDown);
    EXPECT_EQ(area.LineFromChar(-1), std::min(row - 1, area.viewport()->height() / rh));
}

}  // namespace
}  // namespace moravel::app
