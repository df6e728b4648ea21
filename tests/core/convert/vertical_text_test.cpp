/*
 * Tests h2s, which lays text into vertical columns inside a drawn frame, filled top to bottom and
 * right to left, and s2h, which reads such a grid back into horizontal text, as well as
 * readGridNumber, which parses the row and column counts. drawn and readBack unwrap a
 * ConvertResult and flag failures, and singleCell builds the expected drawing of a 1 by 1 page.
 * Cases cover page and paragraph breaks, the character table, frame styles and the refusal of bad
 * or huge numbers.
 */
#include "convert/vertical_text.h"

#include <gtest/gtest.h>

#include "text/utf8.h"

namespace moravel {
namespace {

TableChars styleFrom(std::u16string_view boxText)
{
    TableChars chars = defaultTableChars();
    loadLineStyle(chars, boxText);
    return chars;
}

std::u16string drawn(std::u16string_view text, long long rows, long long cols,
                     const TableChars& frame = defaultTableChars())
{
    ConvertResult r = h2s(text, rows, cols, frame);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r.text;
}

std::u16string readBack(std::u16string_view text, long long rows, long long cols,
                        const TableChars& frame = defaultTableChars())
{
    ConvertResult r = s2h(text, rows, cols, frame);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r.text;
}

// One cell on a 1 x 1 page.
std::u16string singleCell(std::u16string_view cell)
{
    // A page ends after its bottom border with CR LF and two empty lines.
    return u"┏━┓\r\n┃" + std::u16string(cell) + u"┃\r\n┗━┛\r\n\r\n\r\n";
}

TEST(H2s, EmptyTextGivesEmptyResult)
{
    EXPECT_EQ(drawn(u"", 20, 20), u"");
}

TEST(H2s, ShortTextFillsOnePageRightColumnFirst)
{
    // On 3 rows by 2 columns, "abc" fills the right column top to bottom and the left column stays
    // empty.
    EXPECT_EQ(drawn(u"abc", 3, 2), u"┏━┯━┓\r\n┃　│ａ┃\r\n┃　│ｂ┃\r\n┃　│ｃ┃\r\n┗━┷━┛\r\n\r\n\r\n");
}

TEST(H2s, ParagraphStartsAtTopOfNextColumn)
{
    EXPECT_EQ(drawn(u"ab\r\ncd", 3, 2), u"┏━┯━┓\r\n┃ｃ│ａ┃\r\n┃ｄ│ｂ┃\r\n┃　│　┃\r\n┗━┷━┛\r\n\r\n\r\n");
}

TEST(H2s, ParagraphEndingAtColumnBottomGetsOneFillerCell)
{
    // "ab" fills the two-cell right column exactly, so the break adds one filler at the top of the
    // middle column; "cd" follows and d wraps to the left column.
    EXPECT_EQ(drawn(u"ab\r\ncd", 2, 3), u"┏━┯━┯━┓\r\n┃ｄ│　│ａ┃\r\n┃　│ｃ│ｂ┃\r\n┗━┷━┷━┛\r\n\r\n\r\n");
}

TEST(H2s, SeveralBlankLinesActLikeOne)
{
    EXPECT_EQ(drawn(u"ab\r\n\r\n\r\ncd", 3, 2), drawn(u"ab\r\ncd", 3, 2));
}

TEST(H2s, TextLongerThanOnePageContinuesOnTheNext)
{
    EXPECT_EQ(drawn(u"abc", 1, 2), u"┏━┯━┓\r\n┃ｂ│ａ┃\r\n┗━┷━┛\r\n\r\n\r\n"
                                   u"┏━┯━┓\r\n┃　│ｃ┃\r\n┗━┷━┛\r\n\r\n\r\n");
}

TEST(H2s, CharacterTable)
{
    const struct {
        const char* in;
        const char* cell;
    } cases[] = {
        {"7", "７"},   {"q", "ｑ"},  {"Q", "Ｑ"},  {"(", "︵"},  {")", "︶"},  {"（", "︵"}, {"[", "︻"},
        {"【", "︻"}, {"{", "︷"},  {"}", "︸"},  {"<", "∧"},   {">", "∨"},   {"《", "︽"}, {"》", "︾"},
        {"^", "︿"},  {".", "。"},  {",", "，"},  {";", "；"},  {"?", "？"},  {"/", "／"},  {"\\", "＼"},
        {"'", "＇"},  {"*", "＊"},  {"|", "｜"},  {" ", "　"},  {"“", "『"},  {"”", "』"},  {"\"", "『"},
        {"←", "↑"},  {"→", "↓"},  {"中", "中"}, {"，", "，"}, {"\t", "\t"},
    };
    // Brackets become vertical presentation forms, '<' and '>' become ∧ and ∨, arrows turn a
    // quarter, and characters outside the table such as 中 and tab stay as they are.
    for (const auto& c : cases)
        EXPECT_EQ(drawn(u16(c.in), 1, 1), singleCell(u16(c.cell))) << c.in;
}

TEST(H2s, TwoSpacesOfEitherWidthBecomeOneCell)
{
    const std::u16string expected = u"┏━┓\r\n┃ａ┃\r\n┃　┃\r\n┃ｂ┃\r\n┗━┛\r\n\r\n\r\n";
    // A pair of spaces of any widths becomes one cell.
    EXPECT_EQ(drawn(u"a  b", 3, 1), expected);
    EXPECT_EQ(drawn(u"a\u3000 b", 3, 1), expected);
    EXPECT_EQ(drawn(u"a\u3000\u3000b", 3, 1), expected);
}

TEST(H2s, SurrogatePairFillsOneCell)
{
    EXPECT_EQ(drawn(u"\U0001F600", 1, 1), singleCell(u"\U0001F600"));
}

TEST(H2s, CircledMarkInTheTextIsAnOrdinaryCell)
{
    EXPECT_EQ(drawn(u"\u32A3", 1, 1), singleCell(u"\u32A3"));
}

TEST(H2s, FrameComesFromTheStyle)
{
    const TableChars rounded = styleFrom(u"╭─┬╮││╰┴╯├┤┼");
    EXPECT_EQ(drawn(u"ab", 1, 2, rounded), u"╭─┬─╮\r\n│ｂ│ａ│\r\n╰─┴─╯\r\n\r\n\r\n");
    // Empty slots draw nothing.
    const TableChars none = styleFrom(u"");
    // With no frame characters each border line is empty, leaving only its CR LF.
    EXPECT_EQ(drawn(u"ab", 1, 2, none), u"\r\nｂａ\r\n\r\n\r\n\r\n");
}

TEST(H2s, RefusesRowsOrColumnsBelowOne)
{
    // Bad numbers are refused with a message and no text; even empty text with 0 by 0 is refused.
    for (auto [rows, cols] : {std::pair{0LL, 20LL}, {20, 0}, {-3, 5}, {5, -1}}) {
        ConvertResult r = h2s(u"abc", rows, cols);
        EXPECT_EQ(r.error, ConvertError::BadNumber) << rows << "x" << cols;
        EXPECT_FALSE(r.message.empty());
        EXPECT_TRUE(r.text.empty());
    }
    EXPECT_EQ(h2s(u"", 0, 0).error, ConvertError::BadNumber);
}

TEST(H2s, RefusesHugePagesInsteadOfBuildingThem)
{
    ConvertResult r = h2s(u"abc", 100000, 100000);
    EXPECT_EQ(r.error, ConvertError::TooLarge);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(h2s(u"a", 1'000'000'000'000LL, 1'000'000'000'000LL).error, ConvertError::TooLarge);
}

TEST(H2s, RefusesWhenLineFillersWouldExplode)
{
    // Every line takes a whole column of a million cells.
    std::u16string lines;
    for (int i = 0; i < 200; ++i)
        lines += u"x\r\n";
    // Each of the 200 lines takes its own column of a million cells.
    EXPECT_EQ(h2s(lines, 1'000'000, 1).error, ConvertError::TooLarge);
}

TEST(ReadGridNumber, LeadingNumberRounded)
{
    const struct {
        const char* text;
        long long value;
    } cases[] = {
        {"20", 20}, {" 7", 7}, {"12行", 12}, {"2.6", 3}, {"0.4", 0}, {"abc", 0}, {"", 0}, {"-3", -3}, {".", 0},
        {"99999999999999999999999", 1'000'000'000'000LL},
    };
    // The leading number is rounded (2.6 to 3, 0.4 to 0) and keeps its sign, no number reads as 0,
    // and an overlong one gives 1'000'000'000'000.
    for (const auto& c : cases)
        EXPECT_EQ(readGridNumber(u16(c.text)), c.value) << c.text;
}

TEST(S2h, EmptyTextGivesEmptyResult)
{
    EXPECT_EQ(readBack(u"", 20, 20), u"");
}

TEST(S2h, SingleSpaceBetweenWordsComesBackDoubled)
{
    // A single space is one full-width cell and comes back as two spaces; the remaining empty
    // cells come back as blank lines and four-space indents.
    EXPECT_EQ(readBack(drawn(u"ab cd", 20, 20), 20, 20), u"ab  cd  \r\n\r\n    \r\n\r\n    ");
}

TEST(S2h, EvenRunOfEmptyCellsIsAParagraphBreak)
{
    // The filler cell of the break and the unused cells come back as blank lines and the
    // four-space paragraph indent.
    EXPECT_EQ(readBack(drawn(u"ab\r\ncd", 4, 2), 4, 2), u"ab\r\n\r\n    cd\r\n\r\n    \r\n\r\n    ");
}

TEST(S2h, CharactersComeBackInTheirHorizontalForms)
{
    const std::u16string back = readBack(drawn(u"\"(A1)\";x.", 20, 20), 20, 20);
    // The straight quote, drawn as 『, reads back as the opening curly quote, and '.' and ';'
    // return full-width as 。 and ；, while letters, digits and brackets return half-width.
    EXPECT_EQ(back.substr(0, 9), u"“(A1)“；x。");
}

TEST(S2h, GridOfAnotherStyleKeepsItsFrame)
{
    const std::u16string grid = drawn(u"abc", 3, 2);
    const std::u16string back = readBack(grid, 3, 2, styleFrom(u"╭─┬╮││╰┴╯├┤┼"));
    // Reading with the rounded style removes only that style's characters, so the heavy frame
    // stays in the result.
    EXPECT_NE(back.find(u"┃"), std::u16string::npos);
}

TEST(S2h, GridReadWithOtherRowsOrColumnsGivesText)
{
    const std::u16string grid = drawn(u"天地玄黄\r\n宇宙洪荒，日月盈昃", 3, 4);
    // Dimensions unlike the drawing's, huge ones included, still succeed and keep the characters.
    for (auto [rows, cols] : {std::pair{1LL, 1LL}, {4, 3}, {7, 2}, {100000, 100000}}) {
        ConvertResult r = s2h(grid, rows, cols);
        ASSERT_TRUE(r.ok());
        EXPECT_NE(r.text.find(u"天"), std::u16string::npos) << rows << "x" << cols;
    }
}

TEST(S2h, SurrogatePairCellComesBackWhole)
{
    const std::u16string back = readBack(drawn(u"a\U0001F600b", 2, 2), 2, 2);
    // The first four code units are a, the two units of the pair, and b.
    EXPECT_EQ(back.substr(0, 4), u"a\U0001F600b");
}

TEST(S2h, RefusesRowsOrColumnsBelowOne)
{
    EXPECT_EQ(s2h(u"abc", 0, 3).error, ConvertError::BadNumber);
    EXPECT_EQ(s2h(u"abc", 3, -2).error, ConvertError::BadNumber);
}

}  // namespace
}  // namespace moravel
