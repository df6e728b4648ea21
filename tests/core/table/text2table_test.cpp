#include "table/text2table.h"

#include <gtest/gtest.h>

#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

struct Call {
    std::u16string source;
    std::u16string delimiter = u"\t";
    bool hMerge = true, vMerge = true;
    int hRows = 1, vCols = 1;
    bool emptyClipboard = false;
    bool ok = false;
    std::u16string run()
    {
        return text2table(source, delimiter, hMerge, vMerge, hRows, vCols, emptyClipboard, &ok);
    }
};

std::u16string lines(std::initializer_list<std::u16string_view> ls)
{
    std::u16string s;
    for (auto l : ls) {
        s += l;
        s += u"\r\n";
    }
    return s;
}

}  // namespace

TEST(Text2Table, WorkedExampleMergesFirstColumnDownwards)
{
    Call c{u"姓名\t科目\t成绩\r\n张三\t语文\t90\r\n张三\t数学\t85\r\n李四\t语文\t88"};
    EXPECT_EQ(c.run(), lines({u"┏━━┯━━┯━━┓", u"┃姓名│科目│成绩┃", u"┠──┼──┼──┨", u"┃张三│语文│  90┃",
                              u"┃    ├──┼──┨", u"┃    │数学│  85┃", u"┠──┼──┼──┨", u"┃李四│语文│  88┃",
                              u"┗━━┷━━┷━━┛"}));
    EXPECT_TRUE(c.ok);
    EXPECT_FALSE(c.emptyClipboard);
    // The counts come back as last indexes in range.
    EXPECT_EQ(c.hRows, 0);
    EXPECT_EQ(c.vCols, 0);
}

TEST(Text2Table, EmptyHeaderCellMergesLeft)
{
    Call c{u"ab\t\tcd\r\n1\t2\t3\r\n"};
    EXPECT_EQ(c.run(), lines({u"┏━━━┯━┓", u"┃ab    │cd┃", u"┠─┬─┼─┨", u"┃ 1│ 2│ 3┃", u"┗━┷━┷━┛"}));
}

TEST(Text2Table, ZeroCountsSwitchRulesOff)
{
    Call c{u"a\t\r\na\tb\r\n"};
    c.hRows = 0;
    c.vCols = 0;
    std::u16string t = c.run();
    EXPECT_FALSE(c.hMerge);
    EXPECT_FALSE(c.vMerge);
    // A header cell one column narrower than its column is pushed right; the
    // repeated "a" is shown again.
    EXPECT_EQ(t, lines({u"┏━┯━┓", u"┃ a│  ┃", u"┠─┼─┨", u"┃ a│ b┃", u"┗━┷━┛"}));
}

TEST(Text2Table, RaggedRowsOddWidthsAndEmptyColumns)
{
    // Row 2 lacks a cell, row 3 has one too many; "xyz" makes column 0 four wide;
    // the middle column is empty everywhere and has width 0.
    Call c{u"xyz\t\tq\r\n1\t\r\n2\t\t3\t9\r\n"};
    c.hMerge = false;
    c.vMerge = false;
    EXPECT_EQ(c.run(), lines({u"┏━━┯┯━┓", u"┃ xyz││ q┃", u"┠──┼┼─┨", u"┃   1││  ┃", u"┠──┼┼─┨",
                              u"┃   2││ 3┃", u"┗━━┷┷━┛"}));
}

TEST(Text2Table, FailuresReturnTheSource)
{
    struct Case {
        std::u16string source, delimiter;
    } cases[] = {
        {u"", u"\t"},
        {u"   ", u"\t"},
        {u"a b c\r\nd e\r\n", u" "},     // spaces added to a short row are trimmed away again
        {u"a::b\r\nc\r\n", u"::"},       // one ':' cannot complete a two-character delimiter
    };
    for (auto& k : cases) {
        Call c{k.source, k.delimiter};
        EXPECT_EQ(c.run(), k.source);
        EXPECT_FALSE(c.ok);
    }
}

TEST(Text2Table, ShortRowsInARowKeepTheirOwnCells)
{
    // Two padded rows one after the other: each keeps its own text, and the
    // equal-cell rule compares the rows' real cells.
    struct Case {
        std::u16string source;
        std::vector<std::u16string> rows;  // the text lines of rows 2 and 3
    } cases[] = {
        {u"h1\th2\r\nab\r\ncd", {u"┃ab│  ┃", u"┃cd│  ┃"}},
        {u"h1\th2\th3\r\nab\r\nab\r\n", {u"┃ab│  │  ┃", u"┃  │  │  ┃"}},
        {u"h1\th2\th3\r\nab\r\ncd\r\n", {u"┃ab│  │  ┃", u"┃cd│  │  ┃"}},
    };
    for (auto& k : cases) {
        Call c{k.source};
        const auto ls = splitLines(c.run());
        ASSERT_TRUE(c.ok);
        ASSERT_GE(ls.size(), 6u);
        EXPECT_EQ(toUtf8(ls[3]), toUtf8(k.rows[0]));
        EXPECT_EQ(toUtf8(ls[5]), toUtf8(k.rows[1]));
    }
}

TEST(Text2Table, QuotedCellsJoinAndEmptyTheClipboard)
{
    // A spreadsheet's cell break is LF; in the edit area the same cell holds CR LF.
    for (const char16_t* source : {u"\"多\n行\"\tb\r\nc\td\r\n", u"\"多\r\n行\"\tb\r\nc\td\r\n"}) {
        Call c{source};
        std::u16string t = c.run();
        EXPECT_TRUE(c.emptyClipboard);
        EXPECT_EQ(c.source, u"多行\tb\r\nc\td\r\n");
        EXPECT_EQ(splitLines(t)[1], u"┃多行│ b┃");
    }
}

TEST(Text2Table, EveryLineHasOneWidth)
{
    Call c{u"名称\t数量\t备注\r\n苹果\t12\tred\r\n\t\t\r\n梨\t7\t很甜的梨子\r\n梨\t7\t\r\n"};
    std::u16string t = c.run();
    auto ls = splitLines(t);
    ASSERT_EQ(ls.back(), u"");
    ls.pop_back();
    for (const auto& l : ls)
        EXPECT_EQ(gbLen(l), gbLen(ls[0]));
}

TEST(TableTest, NeedsTwoLineBreaksAndThreeTabs)
{
    EXPECT_TRUE(passesTableTest(u"a\tb\tc\td\r\ne\tf\tg\th\r\n"));
    EXPECT_FALSE(passesTableTest(u"a\tb\tc\td\r\ne\tf\tg\th"));
    EXPECT_FALSE(passesTableTest(u"a\tb\r\nc\r\n"));
    EXPECT_FALSE(passesTableTest(u"a\tb\tc\n\n"));
}
