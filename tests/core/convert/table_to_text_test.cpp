#include "convert/table_to_text.h"

#include <gtest/gtest.h>

#include "convert/conversion_menu.h"
#include "convert/width_forms.h"

namespace moravel {
namespace {

const std::u16string kTable = u"┏━━┯━━┓\r\n┃a   │b   ┃\r\n┠──┼──┨\r\n┃c   │d   ┃\r\n┗━━┷━━┛";

TEST(Table2text, RowsBecomeTabSeparatedLines)
{
    EXPECT_TRUE(isBoxTableSelection(kTable));
    EXPECT_EQ(table2text(kTable), u"\r\na   \tb   \r\nc   \td   \r\n");
    EXPECT_EQ(appendResult(kTable, table2text(kTable), MenuWriteBack::AppendedDirect),
              kTable + u"\r\na   \tb   \r\nc   \td   \r\n");
}

TEST(Table2text, SelectionWithoutBothCornersIsNoTable)
{
    EXPECT_FALSE(isBoxTableSelection(u"┏━━┓\r\n┃a ┃"));
    EXPECT_FALSE(isBoxTableSelection(u""));
}

TEST(Table2text, OtherStylesKeepTheirOwnCharacters)
{
    EXPECT_EQ(table2text(u"┏═╤┓\r\n║x│y║\r\n┗═╧┛"), u"═╤\r\n║x\ty║\r\n═╧");
}

TEST(ConversionMenu, EntriesInIndexOrder)
{
    const auto entries = conversionMenuEntries();
    ASSERT_EQ(entries.size(), 21u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].index, int(i));
    EXPECT_EQ(entries[0].caption, u"横文竖排(&H)");
    EXPECT_EQ(entries[10].source, MenuSource::SelectionOnly);
}

TEST(ConversionMenu, AppendedResultFollowsALineBreak)
{
    EXPECT_EQ(appendResult(u"src", u"", MenuWriteBack::Appended), u"src\r\n");
    EXPECT_EQ(appendResult(u"", u"res", MenuWriteBack::Appended), u"\r\nres");
    EXPECT_EQ(appendResult(u"src", u"res", MenuWriteBack::AppendedDirect), u"srcres");
}

TEST(ConversionMenu, QbjTicksStartAsTheOptionDefaults)
{
    const QbjOptions defaults;
    const bool fields[] = {defaults.punctuation, defaults.digits, defaults.lowerCase, defaults.upperCase,
                           defaults.quotes};
    const auto entries = qbjMenuEntries();
    ASSERT_EQ(entries.size(), 5u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].checkedAtStart, fields[i]) << i;
}

}  // namespace
}  // namespace moravel
