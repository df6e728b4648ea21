/*
 * Tests wrapping a line into rows of at most `columns` cells, where gbWidth and gbLen count a wide
 * character as two cells. Fixed tables check the row count, row starts and row of each offset from
 * wrappedRows, rowStartOffset and rowOfOffset. They also check the rows that rowBreaks gives
 * around words, numbers, URLs, surrogate pairs and Chinese punctuation. A seeded random test then
 * checks rowBreaks against ICU's strict Chinese break opportunities and the mark rules, and checks
 * that the row functions agree with the breaks. Width 0 does not wrap at all. A line holding a box
 * bar is a table line and is cut at the cell edge, not at word opportunities.
 */
#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "grid/cell_wrap.h"
#include "text/gbk.h"

using namespace moravel;

namespace {

// The first entry of rowStarts is 0, since the first row begins the line.
struct Case {
    const char* what;
    std::u16string_view line;
    int columns;
    std::vector<std::size_t> rowStarts;  // offsets where each row begins
};

// For example, in "ab中c文字d" at width 4, ab中 fills 4 cells, so row 1 starts at 3. Then c文 uses 3
// cells and 字 would make 5, so row 2 starts at 5.
const Case kCases[] = {
    {"empty line is one row", u"", 4, {0}},
    {"no wrapping", u"abcdefgh中文", 0, {0}},
    {"exactly full row stays one row", u"abcd", 4, {0}},
    {"ASCII breaks every four", u"abcdefghij", 4, {0, 4, 8}},
    {"two-cell characters fill even rows", u"中文字符串", 4, {0, 2, 4}},
    {"a wide character that would cross the edge moves down", u"a中文", 4, {0, 2}},
    {"odd width: a row of wide characters leaves its last cell empty", u"中文字符", 5, {0, 2}},
    {"mixed line", u"ab中c文字d", 4, {0, 3, 5}},
    {"a width below two is taken as two", u"中a", 1, {0, 1}},
    {"table line", u"┃ab│中┃", 6, {0, 4}},
};

TEST(CellWrap, RowsOfLines)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto rows = std::int32_t(c.rowStarts.size());
        EXPECT_EQ(wrappedRows(c.line, c.columns), rows);
        for (std::int32_t r = 0; r < rows; ++r)
            EXPECT_EQ(rowStartOffset(c.line, c.columns, r), c.rowStarts[std::size_t(r)]) << "row " << r;
        // Every offset belongs to the last row starting at or before it.
        for (std::size_t off = 0; off <= c.line.size(); ++off) {
            std::int32_t expect = 0;
            for (std::int32_t r = 0; r < rows; ++r)
                if (c.rowStarts[std::size_t(r)] <= off)
                    expect = r;
            EXPECT_EQ(rowOfOffset(c.line, c.columns, off), expect) << "offset " << off;
        }
        // A row past the last is the last.
        EXPECT_EQ(rowStartOffset(c.line, c.columns, rows + 3), c.rowStarts.back());
    }
}

// rowBreaks writes the offset where each row after the first begins. The text after the last break
// is the final row, so n breaks give n + 1 rows.
std::vector<std::u16string> rowsOf(std::u16string_view line, int columns)
{
    std::vector<std::int32_t> breaks;
    rowBreaks(line, columns, breaks);
    std::vector<std::u16string> rows;
    std::size_t at = 0;
    for (const std::int32_t b : breaks) {
        rows.emplace_back(line.substr(at, std::size_t(b) - at));
        at = std::size_t(b);
    }
    rows.emplace_back(line.substr(at));
    return rows;
}

// Where words and punctuation fall: the rows as a reader expects them.
TEST(CellWrap, WordsAndChinesePunctuation)
{
    // For example, "abcdefgh，中" at width 8 could hold abcdefgh, but the comma may not begin a row,
    // so h moves down with it.
    const struct {
        const char* what;
        std::u16string_view line;
        int columns;
        std::vector<std::u16string> rows;
    } cases[] = {
        {"a word that fits moves down whole", u"very long words", 7, {u"very ", u"long ", u"words"}},
        {"spaces that do not fit begin the next row", u"hello world", 6, {u"hello ", u"world"}},
        {"a space past the edge goes down with the word", u"ab cd ef", 5, {u"ab cd", u" ef"}},
        {"a word longer than a row is broken by cells", u"internationalization", 8,
         {u"internat", u"ionaliza", u"tion"}},
        {"Chinese with Latin", u"中文English混排", 8, {u"中文", u"English", u"混排"}},
        {"no closing mark begins a row", u"一二三，四五", 6, {u"一二", u"三，四", u"五"}},
        {"no full stop nor closing quote begins a row", u"他说：“好。”走了", 8, {u"他说：", u"“好。”", u"走了"}},
        {"no opening bracket ends a row", u"甲乙（丙）丁", 6, {u"甲乙", u"（丙）", u"丁"}},
        {"book title marks stay with the characters they touch", u"读《论语》一遍", 8, {u"读《论", u"语》一遍"}},
        {"an ellipsis stays with what it follows", u"等等……好", 6, {u"等", u"等……", u"好"}},
        {"a URL breaks after its slashes", u"见https://example.com/path/x", 16,
         {u"见https://", u"example.com/", u"path/x"}},
        {"a decimal number stays whole", u"约3.14159元", 8, {u"约", u"3.14159", u"元"}},
        {"a thousands number stays whole", u"共1,000,000人", 10, {u"共", u"1,000,000", u"人"}},
        {"a word broken by cells leaves the comma to its last letters", u"abcdefgh，中", 8,
         {u"abcdefg", u"h，中"}},
        {"a word broken by cells never ends a row with an opening quote", u"x“abcdef", 3,
         {u"x", u"“a", u"bcd", u"ef"}},
        {"a surrogate pair is never split", u"ab\U0001D41A\U0001D41Acd", 3,
         {u"ab", u"\U0001D41A", u"\U0001D41Ac", u"d"}},
        {"a table line is broken by cells", u"┃ab cdefg┃", 8, {u"┃ab cde", u"fg┃"}},
        {"a line with a double bar is a table line", u"‖ab cdefg‖", 8, {u"‖ab cde", u"fg‖"}},
        {"a table line never splits a surrogate pair", u"┃\U0001D41Ab┃", 3, {u"┃", u"\U0001D41Ab", u"┃"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rowsOf(c.line, c.columns), c.rows);
    }
}

// The closing and opening marks of Chinese typesetting, and their
// half-width forms.
bool closing(char16_t c)
{
    // This list includes the ellipsis and half-width forms, so a row may begin with neither.
    return std::u16string_view(u"，。、；：？！）》」』】〕”’,.;:?!)]}・…｡｣､").find(c) != std::u16string_view::npos;
}
bool opening(char16_t c) { return std::u16string_view(u"（《「『【〔“‘([{").find(c) != std::u16string_view::npos; }
bool lowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Every break opportunity of the line by ICU's rules.
std::vector<bool> opportunities(std::u16string_view line)
{
    // The iterator is static and built once, for the strict Chinese line-break rules. Each call
    // only hands it a new text.
    UErrorCode status = U_ZERO_ERROR;
    static const std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale("zh@lb=strict"), status));
    // The vector has one more slot than the line, so the boundary at the end of the line has a
    // place.
    std::vector<bool> at(line.size() + 1, false);
    UText text = UTEXT_INITIALIZER;
    utext_openUChars(&text, reinterpret_cast<const UChar*>(line.data()), std::int64_t(line.size()), &status);
    it->setText(&text, status);
    for (std::int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next())
        at[std::size_t(p)] = true;
    utext_close(&text);
    return at;
}

// Random mixed lines (Chinese, punctuation, words, numbers, URLs, spaces,
// now and then a table) at many widths: the rows give the line back, each
// fits, each ends at the last opportunity that fits (or, when none does,
// at the cell edge moved back only over what may not begin or end a row),
// and no row begins with a closing mark or ends with an opening one unless
// the row before is one character that cannot give up more.
TEST(CellWrap, RandomMixedLinesAgainstTheRules)
{
    const std::u16string_view pieces[] = {
        u"中", u"文字", u"排版", u"，", u"。", u"、", u"；", u"：", u"？", u"！", u"（", u"）", u"《", u"》",
        u"「", u"」", u"“", u"”", u"‘", u"’", u"……", u"——", u" ", u"  ", u"word", u"internationalization",
        u"v1.2.3", u"3.14", u"1,000", u"https://example.com/a/b?c=d", u"(x)", u"e.g.", u"ａｂ", u"　", u"\t"};
    // A fixed seed makes all 1000 rounds repeat exactly, so a failure names a round that can be
    // rerun.
    std::mt19937 rng(34);
    for (int round = 0; round < 1000; ++round) {
        std::u16string line;
        for (int k = 1 + int(rng() % 40); k > 0; --k)
            line += pieces[rng() % std::size(pieces)];
        // About one line in ten gets a bar at a random offset, which makes it a table line.
        const bool table = rng() % 10 == 0;
        if (table)
            line.insert(rng() % (line.size() + 1), u"│");
        // Widths run from 2 to 31. This stays at or above the smallest width the wrapper uses.
        const int columns = 2 + int(rng() % 30);
        SCOPED_TRACE(::testing::Message() << "round " << round << " columns " << columns);
        std::vector<std::int32_t> breaks;
        rowBreaks(line, columns, breaks);
        const std::vector<bool> opp = opportunities(line);
        std::u16string joined;
        std::size_t start = 0;
        // There is one more pass than there are breaks; the last pass checks the tail after the
        // final break.
        for (std::size_t r = 0; r <= breaks.size(); ++r) {
            const std::size_t end = r < breaks.size() ? std::size_t(breaks[r]) : line.size();
            // No row is empty, so every break moves forward.
            ASSERT_LT(start, end);
            const std::u16string_view row = std::u16string_view(line).substr(start, end - start);
            joined += row;
            ASSERT_LE(gbLen(row), columns) << "row " << r;
            EXPECT_EQ(rowOfOffset(line, columns, start), std::int32_t(r));
            EXPECT_EQ(rowStartOffset(line, columns, std::int32_t(r)), start);
            if (r < breaks.size()) {
                // The first character past the edge.
                std::size_t edge = start;
                // This walks cell widths from the row start. edge ends at the first character that
                // would overflow the row.
                for (int used = 0; used + gbWidth(line[edge]) <= columns; ++edge)
                    used += gbWidth(line[edge]);
                if (table) {
                    EXPECT_EQ(end, edge) << "a table line breaks at the cell edge";
                } else {
                    // An opportunity the marks allow (looking past spaces),
                    // or spaces before one.
                    auto usable = [&](std::size_t o) {
                        std::size_t next = o;
                        while (next < line.size() && line[next] == u' ')
                            ++next;
                        std::size_t last = o;
                        while (last > start && line[last - 1] == u' ')
                            --last;
                        const bool marks = (next == line.size() || !closing(line[next])) &&
                                           (last == start || !opening(line[last - 1]));
                        return marks && (opp[o] || (line[o] == u' ' && opp[next]));
                    };
                    // Only breaks after the row start and no further than the edge count, since
                    // each row must be non-empty and must fit.
                    bool fits = false;
                    for (std::size_t o = start + 1; o <= edge; ++o)
                        fits = fits || usable(o);
                    if (fits) {
                        // The row must end at a usable break, and no later usable opportunity (or
                        // the edge itself) may still fit. This means each row holds as much as it
                        // can.
                        EXPECT_TRUE(usable(end)) << "row " << r << " ends at " << end;
                        for (std::size_t o = end + 1; o <= edge; ++o)
                            EXPECT_FALSE(usable(o) && (opp[o] || o == edge)) << "row " << r << " could hold up to " << o;
                    } else {
                        // With no usable break, a word is cut by cells. The cut may sit before the
                        // edge only by stepping back over closing marks, characters after an
                        // opening mark, or low surrogates.
                        EXPECT_LE(end, edge);
                        for (std::size_t k = end + 1; k <= edge; ++k)
                            EXPECT_TRUE(closing(line[k]) || opening(line[k - 1]) || lowSurrogate(line[k]))
                                << "a word broken " << edge - end << " before the cell edge";
                    }
                    // A forced one-character row may break the mark rules, since that row cannot
                    // give up any more.
                    if (fits || end - start > 1) {
                        EXPECT_FALSE(closing(line[end])) << "row " << r + 1 << " begins with a closing mark";
                        EXPECT_FALSE(opening(line[end - 1])) << "row " << r << " ends with an opening mark";
                    }
                }
            }
            start = end;
        }
        EXPECT_EQ(joined, line);
        // The row count from wrappedRows must match the number of rows cut from the breaks.
        EXPECT_EQ(wrappedRows(line, columns), std::int32_t(breaks.size() + 1));
    }
}

// The rows of every line of a text, one per line, as the command line
// prints them.
TEST(CellWrap, WrapLinesKeepsTheBreaksOfTheText)
{
    // 中文 fills 4 cells, but the comma may not begin a row, so 文 goes down with it. The empty line
    // stays empty, and "ab cd" breaks after its space rather than inside cd.
    EXPECT_EQ(wrapLines(u"中文，字符\r\n\r\nab cd", 4), u"中\r\n文，\r\n字符\r\n\r\nab \r\ncd");
    // The closing CR LF of the text is kept, and the empty line after it adds no row.
    EXPECT_EQ(wrapLines(u"abc\r\n", 2), u"ab\r\nc\r\n");
    EXPECT_EQ(wrapLines(u"", 2), u"");
}

}  // namespace
