/*
 * Tests table2text, which turns a box-drawn table into tab-separated lines, and
 * isBoxTableSelection, which decides whether a selection is such a table. appendResult with
 * AppendDirect adds the converted text right after the selection.
 */
#include "convert/table_to_text.h"

#include <gtest/gtest.h>

#include "edit/text_command.h"

namespace moravel {
namespace {

const std::u16string kTable = u"┏━━┯━━┓\r\n┃a   │b   ┃\r\n┠──┼──┨\r\n┃c   │d   ┃\r\n┗━━┷━━┛";

TEST(Table2text, RowsBecomeTabSeparatedLines)
{
    EXPECT_TRUE(isBoxTableSelection(kTable));
    EXPECT_EQ(table2text(kTable), u"\r\na   \tb   \r\nc   \td   \r\n");
    EXPECT_EQ(appendResult(kTable, table2text(kTable), WriteBack::AppendDirect),
              kTable + u"\r\na   \tb   \r\nc   \td   \r\n");
}

TEST(Table2text, SelectionWithoutBothCornersIsNoTable)
{
    EXPECT_FALSE(isBoxTableSelection(u"┏━━┓\r\n┃a ┃"));
    EXPECT_FALSE(isBoxTableSelection(u""));
}

TEST(Table2text, OtherStylesKeepTheirOwnCharacters)
{
    // With another frame style, the double-line characters are not removed and remain in the
    // output.
    EXPECT_EQ(table2text(u"┏═╤┓\r\n║x│y║\r\n┗═╧┛"), u"═╤\r\n║x\ty║\r\n═╧");
}

}  // namespace
}  // namespace moravel
