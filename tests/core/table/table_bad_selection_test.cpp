// Selections of the wrong shape: the commands leave the text unchanged where
// the result is not defined, and never crash.
#include <gtest/gtest.h>

#include "table/column_commands.h"
#include "table/column_cut.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/selection_geometry.h"
#include "table_test_util.h"

namespace moravel {
namespace {

using Command = std::u16string (*)(std::u16string_view);

struct Named {
    const char* name;
    Command fn;
};
const Named kGeometryCommands[] = {{"biao1", biao1}, {"biao2", biao2}, {"biao3", biao3}, {"biao4", biao4},
                                   {"biao8", biao8}, {"biao10", biao10}};

TEST(BadSelection, GeometryCommandsLeaveUndefinedShapesUnchanged)
{
    const std::u16string cases[] = {
        u"",
        u"┯━━┓",                                          // within one line
        u"━┯━━┓\r\n┃    │    ┃\r\n┃  │    ┃\r\n┗━━",      // a middle line narrower
        u"━┯━━┓\r\n┃    │    ┃\r\n┃    │    ┃ x\r\n┗━━",  // a middle line wider
        u"━┯━━┓━━━━━━━━━━━━\r\n┃    │    ┃\r\n┗━━",      // first part wider than a line
        u"━┯━━┓\r\n┃    │    ┃\r\n┗━━┷━━┛━━━━",          // last part wider than a line
        u"━┯━━┓\r\n┃a中 │    ┃\r\n┃a中 │    ┃\r\n┗━━",    // P = 4 falls inside 中
    };
    for (const auto& c : cases)
        for (const auto& cmd : kGeometryCommands)
            EXPECT_EQ(cmd.fn(c), c) << cmd.name << " on " << toUtf8(c);
}

TEST(BadSelection, NegativeCountsLeaveTheTextUnchanged)
{
    // A two-line selection whose first line is wider than the second: P < 0.
    const std::u16string s = u"┯━━━━━━━━━━┓\r\n┗━";
    for (const auto& cmd : kGeometryCommands) {
        if (std::string(cmd.name) != "biao3") {  // biao3 cuts nothing on two lines
            EXPECT_EQ(cmd.fn(s), s) << cmd.name;
        }
    }
    // Erasing a vertical line whose junction column would be negative.
    EXPECT_EQ(biao7(u"┯\r\n┠─\r\n┃"), u"┯\r\n┠─\r\n┃");
}

TEST(BadSelection, CharactersOutsideGbkPassThroughUnchanged)
{
    // The column cuts keep characters that GBK cannot encode as they are.
    // Inside ┏━━━━┯━━┓ from column 6 to column 10 of the bottom line.
    std::u16string selText = u"━━┯━━┓\r\n┃\U0001F600\u0E01x    │    ┃\r\n┗━━━━";
    std::u16string r = biao1(selText);
    EXPECT_EQ(r, u"━┯━━━━┯━━┓\r\n┃\U0001F600\u0E01x  │        │    ┃\r\n┗━━━┷━━━━") << toUtf8(r);
}

TEST(ColumnCut, CutsOnlyBetweenCharacters)
{
    const std::u16string s = u"a中\U0001F600b";  // columns: a 0, 中 1-2, pair 3-4, b 5
    EXPECT_EQ(leftCols(s, 1), u"a");
    EXPECT_EQ(leftCols(s, 3), u"a中");
    EXPECT_EQ(leftCols(s, 5), u"a中\U0001F600");
    EXPECT_EQ(leftCols(s, 99), s);
    EXPECT_EQ(rightCols(s, 1), u"b");
    EXPECT_EQ(rightCols(s, 3), u"\U0001F600b");
    EXPECT_EQ(midCols(s, 1, 2), u"中");
    EXPECT_THROW(leftCols(s, 2), ColumnCutError);
    EXPECT_THROW(leftCols(s, 4), ColumnCutError);  // between the halves of a pair
    EXPECT_THROW(rightCols(s, 4), ColumnCutError);
    EXPECT_THROW(leftCols(s, -1), ColumnCutError);
    EXPECT_THROW(midCols(s, 0, -2), ColumnCutError);
    EXPECT_EQ(peekCols(s, 1, 2), u"中");
    EXPECT_EQ(peekCols(s, 2, 2), u"");
    EXPECT_EQ(peekCols(s, 5, 2), u"");  // runs past the end
    EXPECT_EQ(peekCols(s, -2, 2), u"");
}

TEST(SelectionGeometry, MeasuresTheSelection)
{
    const std::u16string text = u"┏━━┯━━┓\r\n┃    │    ┃\r\n┗━━┷━━┛";
    // From column 4 of the top line (position 2) to column 6 of the bottom
    // line (position 9 + 13 + 3).
    auto g = selectionGeometry(text, 2, 25 - 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->T, 10);
    EXPECT_EQ(g->W, 14);
    EXPECT_EQ(g->P, 4);
    EXPECT_EQ(g->A, 6);
    EXPECT_EQ(g->lines.size(), 3u);
    EXPECT_FALSE(selectionGeometry(text, 0, 5));
    EXPECT_FALSE(selectionGeometry(text, -100, -3));
    // Clamped to the text.
    EXPECT_TRUE(selectionGeometry(text, -100, 1000));
}

}  // namespace
}  // namespace moravel
