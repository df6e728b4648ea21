#include "table/fixed_width_table.h"

#include <gtest/gtest.h>

#include "table/decimal_sum.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel {
namespace {

std::u16string lines(std::initializer_list<std::u16string_view> ls)
{
    std::u16string s;
    for (auto l : ls) {
        s += l;
        s += kCrLf;
    }
    return s;
}

std::u16string sumOf(std::initializer_list<const char*> cells)
{
    DecimalSum s;
    for (const char* c : cells)
        s.add(u16(c));
    return s.text();
}

TEST(DecimalSum, ExactSumsInPlainDecimal)
{
    const struct {
        std::initializer_list<const char*> cells;
        const char* sum;
    } cases[] = {
        {{"12.5", "7.5"}, "20"},
        {{"16777217", "0"}, "16777217"},
        {{"0.1", "0.2"}, "0.3"},
        {{"19999999.99", "0.01"}, "20000000"},
        {{"-0"}, "0"},
        {{"-3.25", "1"}, "-2.25"},
        {{"5", "-5.00"}, "0"},
        {{"-0.5"}, "-0.5"},
        {{"+7", " 8 "}, "15"},
        {{}, "0"},
        {{"abc", ""}, "0"},
        {{"12,345"}, "12"},
        {{"1.2.3"}, "1.2"},
        {{"１２３"}, "0"},
        {{"1 234", "- 1"}, "1233"},
        {{"3元", "4.5kg"}, "7.5"},
        {{".5", "5."}, "5.5"},
        {{"1e3", "2.5E-2", "1e", "1e+2x"}, "1101.025"},
        {{"0.000"}, "0"},
        {{"007.100"}, "7.1"},
        {{"99999999999999999999999999999999", "1"}, "100000000000000000000000000000000"},
        {{"1e401", "2"}, "2"},
        {{"1e-401", "2"}, "2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sumOf(c.cells), u16(c.sum)) << *c.cells.begin();
    // A hundred tenths are exactly ten.
    DecimalSum tenths;
    for (int i = 0; i < 100; ++i)
        tenths.add(u"0.1");
    EXPECT_EQ(tenths.text(), u"10");
}

TEST(DecimalSum, LargeExponentsWrittenOut)
{
    DecimalSum big;
    EXPECT_TRUE(big.add(u"1e308"));
    EXPECT_EQ(big.text(), u"1" + std::u16string(308, u'0'));
    DecimalSum small;
    EXPECT_TRUE(small.add(u"-1e-5"));
    EXPECT_EQ(small.text(), u"-0.00001");
    EXPECT_FALSE(small.add(u"1e999999999999999999"));
    EXPECT_EQ(small.text(), u"-0.00001");
}

TEST(Gdgd, TwoColumnsWithTheSecondSummed)
{
    const FixedWidthField fields[] = {{1, 4, false}, {5, 4, true}};
    const FixedWidthTable t = gdgd(u"ab  12.5\r\ncd   7.5", fields);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t.text, lines({
                          u"┏━━┯━━┓",
                          u"┃ab  │12.5┃",
                          u"┠──┼──┨",
                          u"┃cd  │ 7.5┃",
                          u"┗━━┷━━┛",
                          u" 第 2 列之和为：20",
                      }));
    EXPECT_EQ(t.sums, (std::vector<std::u16string>{u"", u"20"}));
}

TEST(Gdgd, CellWidths)
{
    const struct {
        const char* text;
        FixedWidthField field;
        std::vector<const char*> rows;  // the drawn lines
    } cases[] = {
        // Three ASCII characters: two boxes, one space appended.
        {"abc", {1, 3, false}, {"┏━━┓", "┃abc ┃", "┗━━┛"}},
        // A shorter later line is padded to the field width (the Part's rule,
        // even where the first line set a wider box).
        {"abcd\r\nab", {1, 4, false}, {"┏━━┓", "┃abcd┃", "┠──┨", "┃ab  ┃", "┗━━┛"}},
        {"abc\r\nab", {1, 3, false}, {"┏━━┓", "┃abc ┃", "┠──┨", "┃ab ┃", "┗━━┛"}},
        // Two-column characters count one box each.
        {"中文\r\n中", {1, 2, false}, {"┏━━┓", "┃中文┃", "┠──┨", "┃中┃", "┗━━┛"}},
        {"a中", {1, 2, false}, {"┏━━┓", "┃a中 ┃", "┗━━┛"}},
        // Past the end of the line: empty, padded.
        {"ab", {5, 2, false}, {"┏┓", "┃  ┃", "┗┛"}},
        // Width 0: an empty column.
        {"ab", {1, 0, false}, {"┏┓", "┃┃", "┗┛"}},
        // An empty last line is a row too.
        {"ab\r\n", {1, 2, false}, {"┏━┓", "┃ab┃", "┠─┨", "┃  ┃", "┗━┛"}},
    };
    for (const auto& c : cases) {
        std::u16string expected;
        for (const char* r : c.rows)
            expected += u16(r) + u"\r\n";
        EXPECT_EQ(gdgd(u16(c.text), std::span(&c.field, 1)).text, expected) << c.text;
    }
}

TEST(Gdgd, SummedCellsAreRightAlignedAndSumLinesFollowInListOrder)
{
    const FixedWidthField fields[] = {{1, 5, true}, {6, 2, false}, {8, 4, true}};
    const FixedWidthTable t = gdgd(u"1.5  xx-2  \r\n  3  yy 4.5\r\nabc  zz", fields);
    EXPECT_EQ(t.text, lines({
                          u"┏━━━┯━┯━━┓",
                          u"┃   1.5│xx│  -2┃",
                          u"┠───┼─┼──┨",
                          u"┃     3│yy│ 4.5┃",
                          u"┠───┼─┼──┨",
                          u"┃   abc│zz│    ┃",
                          u"┗━━━┷━┷━━┛",
                          u" 第 1 列之和为：4.5",
                          u" 第 3 列之和为：2.5",
                      }));
    EXPECT_EQ(t.sums, (std::vector<std::u16string>{u"4.5", u"", u"2.5"}));
}

TEST(Gdgd, NothingToDraw)
{
    const FixedWidthField field{1, 2, true};
    EXPECT_EQ(gdgd(u"", std::span(&field, 1)).text, u"");
    EXPECT_EQ(gdgd(u"abc", {}).text, u"");
    // Fields that start before the line are skipped.
    const FixedWidthField bad[] = {{0, 2, false}, {-5, 2, false}};
    EXPECT_EQ(gdgd(u"abc", bad).text, u"");
}

TEST(Gdgd, LinesOfOnlyBreaksAndManyRows)
{
    const FixedWidthField field{1, 2, true};
    // Three line breaks: four empty rows (top, 4 rows, 3 separators,
    // bottom, the sum line, and the empty line after the last CR LF).
    const FixedWidthTable t = gdgd(u"\r\n\r\n\r\n", std::span(&field, 1));
    EXPECT_EQ(splitLines(t.text).size(), 1u + 4 + 3 + 1 + 1 + 1);
    EXPECT_NE(t.text.find(u" 第 1 列之和为：0\r\n"), std::u16string::npos);
    // Every line of a long text gets its row, every row the same shape.
    std::u16string many;
    for (int i = 0; i < 20000; ++i)
        many += u"ab 1.25\r\n";
    many += u"ab 1.25";
    const FixedWidthField two[] = {{1, 3, false}, {4, 4, true}};
    const FixedWidthTable m = gdgd(many, two);
    EXPECT_EQ(m.sums[1], u"25001.25");
    for (const auto& line : splitLines(m.text)) {
        if (!line.starts_with(u"┃"))
            continue;
        ASSERT_EQ(line, u"┃ab  │1.25┃");
    }
}

TEST(Gdgd, RefusesATableOverTheBound)
{
    std::u16string text;
    for (int i = 0; i < 1000; ++i)
        text += u"x\r\n";
    const FixedWidthField huge{1, 1'000'000, false};
    const FixedWidthTable t = gdgd(text, std::span(&huge, 1));
    EXPECT_FALSE(t.ok());
    EXPECT_EQ(t.message, kFixedWidthTooLargeMessage);
    EXPECT_EQ(t.text, u"");
    const FixedWidthField absurd{1, 1'000'000'000'000LL, false};
    EXPECT_FALSE(gdgd(u"x", std::span(&absurd, 1)).ok());
}

TEST(FieldText, CharactersFromTheStart)
{
    const struct {
        FixedWidthField f;
        const char* text;
    } cases[] = {
        {{1, 2}, "ab"}, {{3, 10}, "c中"}, {{4, 1}, "中"}, {{5, 3}, ""}, {{0, 3}, ""}, {{2, 0}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldText(u"abc中", c.f), u16(c.text)) << c.f.start << "," << c.f.width;
    // Over a character outside the BMP: a field ending inside the pair takes
    // it whole, one starting inside it begins after it.
    const struct {
        FixedWidthField f;
        const char* text;
    } pairCases[] = {
        {{2, 1}, "😀"}, {{1, 2}, "a😀"}, {{3, 1}, ""}, {{3, 2}, "b"}, {{2, 2}, "😀"}, {{4, 1}, "b"},
    };
    for (const auto& c : pairCases)
        EXPECT_EQ(toUtf8(fieldText(u"a😀b", c.f)), c.text) << c.f.start << "," << c.f.width;
}

}  // namespace
}  // namespace moravel
