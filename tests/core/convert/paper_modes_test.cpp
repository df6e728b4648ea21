/*
 * Tests gaozi (manuscript paper, a grid of boxes) and xinjian (letter paper, ruled lines), which
 * lay text into fixed cells of rows by columns and draw it as pages. manuscript and letter unwrap
 * a ConvertResult and flag failures. manuscriptRows and letterRows read the cells back out of a
 * drawing, so one table of cases can check both modes. Bad or oversized numbers are checked by
 * error code and message, and modelPages rebuilds the pages with literal whole-text replacement
 * passes for a randomized comparison.
 */
#include "convert/paper_modes.h"

#include <gtest/gtest.h>

#include <random>

#include "convert/vertical_text.h"
#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel {
namespace {

// Returns the text even on failure, after a nonfatal expectation, so the calling test goes on and
// compares whatever came back.
std::u16string manuscript(std::u16string_view text, long long rows, long long cols)
{
    ConvertResult r = gaozi(text, rows, cols);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r.text;
}

std::u16string letter(std::u16string_view text, long long rows, long long cols)
{
    ConvertResult r = xinjian(text, rows, cols);
    EXPECT_TRUE(r.ok()) << toUtf8(r.message);
    return r.text;
}

// Every line is followed by CR LF, the last one included, matching how the drawn pages end.
std::u16string lines(std::initializer_list<std::u16string_view> ls)
{
    std::u16string s;
    for (auto l : ls) {
        s += l;
        s += kCrLf;
    }
    return s;
}

TEST(Gaozi, TwoRowsOfThreeBoxes)
{
    // Each row of boxes draws three lines: its own top border, the cells and its own bottom
    // border. Half-width letters become full-width, unused boxes hold U+3000, and the page ends
    // with two empty lines.
    EXPECT_EQ(manuscript(u"ab中d", 2, 3), lines({
                                              u"┏━┯━┯━┓",
                                              u"┃ａ│ｂ│中┃",
                                              u"┠─┴─┴─┨",
                                              u"┠─┬─┬─┨",
                                              u"┃ｄ│　│　┃",
                                              u"┗━┷━┷━┛",
                                              u"",
                                              u"",
                                          }));
}

TEST(Gaozi, SingleBoxPerRowAndSeveralPages)
{
    // With one box per row, two rows hold two characters, so "xyz" needs a second page, padded
    // with an empty box.
    EXPECT_EQ(manuscript(u"xyz", 2, 1), lines({u"┏━┓", u"┃ｘ┃", u"┠─┨", u"┠─┨", u"┃ｙ┃", u"┗━┛", u"", u"",
                                               u"┏━┓", u"┃ｚ┃", u"┠─┨", u"┠─┨", u"┃　┃", u"┗━┛", u"", u""}));
}

// The cells of every row of every page, read back from the drawing.
std::vector<std::u16string> manuscriptRows(const std::u16string& pages)
{
    std::vector<std::u16string> rows;
    // Only cell lines start with the heavy vertical; cutting the first and last character and
    // every light separator leaves just the cells.
    for (const std::u16string& line : splitLines(pages))
        if (line.starts_with(u"┃"))
            rows.push_back(replaceAll(line.substr(1, line.size() - 2), u"│", u""));
    return rows;
}

std::vector<std::u16string> letterRows(const std::u16string& pages)
{
    std::vector<std::u16string> rows;
    // Text lines are framed by one ASCII space on each side, while rule lines start with ≈ or ─
    // and are skipped.
    for (const std::u16string& line : splitLines(pages))
        if (line.starts_with(u" "))
            rows.push_back(line.substr(1, line.size() - 2));
    return rows;
}

TEST(PaperModes, CellStreamOfBothModes)
{
    // Manuscript paper with 4 boxes a row; letter paper with cols 5, i.e.
    // the same 4 cells a line.
    const struct {
        const char* text;
        // Expected cells row by row, in UTF-8; rows past the last one given are filled in as empty
        // below.
        std::vector<const char*> rows;
    } cases[] = {
        // A paragraph ends its line; the next starts a new one.
        {"ab\r\ncd", {"ａｂ　　", "ｃｄ　　"}},
        // Ending exactly at the end of a line: the next line starts with one empty cell.
        {"abcd\r\nef", {"ａｂｃｄ", "　ｅｆ　"}},
        // Several blank lines count as one break.
        {"ab\r\n\r\n\r\ncd", {"ａｂ　　", "ｃｄ　　"}},
        // A trailing break only fills the line.
        {"ab\r\n", {"ａｂ　　"}},
        // Only line breaks: one empty line.
        {"\r\n\r\n", {"　　　　"}},
        // Two spaces of either width make one cell; a single one is a cell too.
        {"a  b\u3000 c d", {"ａ　ｂ　", "ｃ　ｄ　"}},
        // The character table.
        {"^.( )", {"∧。（　", "）　　　"}},
        {"[]{}<>", {"［］｛｝", "＜＞　　"}},
        {"\\';:,?/", {"＼＇；：", "，？／　"}},
        {"Zz9~", {"Ｚｚ９～"}},
        // Outside the table: kept, whatever its width.
        {"\t中“”", {"\t中“”"}},
        // The circled mark is an ordinary character; a lone CR or LF too.
        {"\u32A3\r\u32A3\n", {"\u32A3\r\u32A3\n"}},
        // A surrogate pair fills one cell.
        {"\xF0\x9F\x98\x80" "ab", {"\xF0\x9F\x98\x80ａｂ　"}},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> expected;
        for (const char* r : c.rows)
            expected.push_back(u16(r));
        // One page of 4 rows; the rows the text leaves are empty.
        expected.resize(4, u"\u3000\u3000\u3000\u3000");
        // Manuscript paper of 4 columns and letter paper of 5 columns both give 4 cells a line,
        // because letter paper holds one cell fewer than its column count.
        EXPECT_EQ(manuscriptRows(manuscript(u16(c.text), 4, 4)), expected) << c.text;
        EXPECT_EQ(letterRows(letter(u16(c.text), 4, 5)), expected) << c.text;
    }
}

TEST(PaperModes, StraightDoubleQuote)
{
    // Manuscript paper turns every one into the opening curly quote; letter
    // paper keeps it half-width, so its line is one column narrower.
    EXPECT_EQ(manuscriptRows(manuscript(u"\"a\"", 1, 3)), std::vector<std::u16string>{u"“ａ“"});
    // Letter paper with 4 columns has 3 cells a line: the half-width quote, ａ and ｂ.
    const std::u16string page = letter(u"\"ab", 1, 4);
    EXPECT_EQ(letterRows(page), std::vector<std::u16string>{u"\"ａｂ"});
    const std::vector<std::u16string> ls = splitLines(page);
    // The top rule is 4 ≈ at two bytes each, 8 in all; the text line is edge space, one-byte
    // quote, two full-width cells and edge space, 1+1+2+2+1 = 7.
    EXPECT_EQ(gbLen(ls[1]), gbLen(ls[0]) - 1);
}

TEST(Xinjian, PageOfTwoLines)
{
    // Four columns give three cells a line: "春眠不", then "觉晓" plus an empty cell. ≈ rules close the
    // page at top and bottom, ─ separates the lines, and three empty lines end the page.
    EXPECT_EQ(letter(u"春眠不觉晓", 2, 4), lines({
                                              u"≈≈≈≈",
                                              u" 春眠不 ",
                                              u"────",
                                              u" 觉晓　 ",
                                              u"≈≈≈≈",
                                              u"",
                                              u"",
                                              u"",
                                          }));
}

TEST(Xinjian, DefaultPageHasTwentyLinesAndTwentyOneRules)
{
    // One ≈ rule above the first line, a ─ rule after each line but the last and a ≈ after the
    // last make 21 rules. Each text line has 19 cells plus two edge spaces, 21 code units and
    // 19*2+2 = 40 GB bytes, as wide as a rule of 20 characters.
    const std::vector<std::u16string> ls = splitLines(letter(u"天", 20, 20));
    std::vector<std::u16string> rules, text;
    for (const auto& l : ls) {
        if (l.empty())
            continue;
        (l.starts_with(u" ") ? text : rules).push_back(l);
    }
    ASSERT_EQ(text.size(), 20u);
    ASSERT_EQ(rules.size(), 21u);
    EXPECT_EQ(rules.front(), std::u16string(20, u'≈'));
    EXPECT_EQ(rules.back(), std::u16string(20, u'≈'));
    for (std::size_t i = 1; i + 1 < rules.size(); ++i)
        EXPECT_EQ(rules[i], std::u16string(20, u'─'));
    for (const auto& l : text) {
        EXPECT_EQ(l.size(), 21u);
        EXPECT_EQ(gbLen(l), 40);
    }
    EXPECT_EQ(gbLen(rules[0]), 40);
}

TEST(Gaozi, EveryLineIsFourColumnsPerBoxPlusTwo)
{
    for (long long cols : {1, 2, 7, 20}) {
        const std::u16string pages = manuscript(u"永和九年，岁在癸丑，暮春之初\r\n会于会稽山阴之兰亭", 3, cols);
        for (const auto& l : splitLines(pages)) {
            if (l.empty())
                continue;
            // A cell line is a two-byte border, c two-byte cells, c-1 two-byte separators and a
            // closing border, 2+2c+2(c-1)+2 = 4c+2; border lines come to the same width.
            EXPECT_EQ(gbLen(l), 4 * cols + 2) << toUtf8(l);
        }
    }
}

TEST(PaperModes, EmptyTextGivesNothing)
{
    // Empty input yields no page at all, not one blank page.
    EXPECT_EQ(manuscript(u"", 20, 20), u"");
    EXPECT_EQ(letter(u"", 20, 20), u"");
}

TEST(PaperModes, RefusesBadRowsAndColumns)
{
    const struct {
        long long rows, cols;
        bool manuscriptOk, letterOk;
    } cases[] = {
        {0, 20, false, false}, {20, 0, false, false}, {-1, 5, false, false},
        {5, -1, false, false}, {3, 1, true, false},   {1, 2, true, true},
    };
    // 3 by 1 is accepted for manuscript paper but refused for letter paper, whose one column
    // leaves zero cells a line; 1 by 2 gives both modes one cell.
    for (const auto& c : cases) {
        const ConvertResult m = gaozi(u"ab", c.rows, c.cols);
        const ConvertResult l = xinjian(u"ab", c.rows, c.cols);
        EXPECT_EQ(m.ok(), c.manuscriptOk) << c.rows << "x" << c.cols;
        EXPECT_EQ(l.ok(), c.letterOk) << c.rows << "x" << c.cols;
        if (!m.ok()) {
            EXPECT_EQ(m.error, ConvertError::BadNumber);
            EXPECT_EQ(m.message, kBadGridNumberMessage);
        }
        if (!l.ok()) {
            EXPECT_EQ(l.error, ConvertError::BadNumber);
            EXPECT_EQ(l.message, kLetterPaperNumberMessage);
        }
    }
    // The box text "abc" reads as 0.
    EXPECT_FALSE(gaozi(u"ab", readGridNumber(u"abc"), 20).ok());
}

TEST(PaperModes, RefusesHugePagesBeforeBuildingThem)
{
    std::u16string breaks;
    // One hundred short paragraphs, each of which claims a whole line.
    for (int i = 0; i < 100; ++i)
        breaks += u"x\r\n";
    // Both functions share one signature, so the same size checks run on each.
    for (auto f : {&gaozi, &xinjian}) {
        // Grids of 100000 by 100000 and far larger are refused with TooLarge.
        EXPECT_EQ(f(u"a", 100000, 100000).error, ConvertError::TooLarge);
        EXPECT_EQ(f(u"a", 1'000'000'000'000LL, 1'000'000'000'000LL).error, ConvertError::TooLarge);
        // A whole line of a million cells per paragraph.
        EXPECT_EQ(f(breaks, 1, 1'000'000).error, ConvertError::TooLarge);
        // A single page of 50000 rows by 2 is within the limit, and success carries an empty
        // message.
        const ConvertResult r = f(u"a", 50000, 2);  // one long page is still built
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r.message, u"");
    }
    EXPECT_EQ(gaozi(u"a", 100000, 100000).message, kGridTooLargeMessage);
}

// The pages built literally: whole-text replacement passes, the line break
// as a mark character, one code unit per cell.
std::u16string modelPages(std::u16string_view text, std::size_t r, std::size_t c, bool manuscriptPaper)
{
    // U+32A3 marks each CR LF during the passes, so the random pieces never include it.
    constexpr char16_t kMark = u'\u32A3';
    if (text.empty())
        return {};
    const std::u16string half =
        u"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ()[]{}<>*&^%$#@!~`+-=_|\\';:.,?/ ";
    const std::u16string full =
        u"０１２３４５６７８９ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ"
        u"（）［］｛｝＜＞＊＆∧％＄＃＠！～｀＋－＝＿｜＼＇；：。，？／　";
    // Pairs of spaces become U+3000 before the table turns single spaces into U+3000, so "a  b"
    // leaves one cell between a and b, not two.
    std::u16string t = replaceAll(text, u"  ", u"\u3000", CompareMode::Text);
    // Mapping is by position, half[k] to full[k], e.g. '^' to '∧' and '.' to '。'.
    for (std::size_t k = 0; k < half.size(); ++k)
        t = replaceAll(t, half.substr(k, 1), full.substr(k, 1));
    if (manuscriptPaper)
        t = replaceAll(t, u"\"", u"“");
    t = replaceAll(t, kCrLf, std::u16string(1, kMark));
    // Collapsing repeated marks makes any run of blank lines a single break.
    while (t.find(std::u16string(2, kMark)) != std::u16string::npos)
        t = replaceAll(t, std::u16string(2, kMark), std::u16string(1, kMark));
    const std::size_t w = manuscriptPaper ? c : c - 1;
    std::u16string s;
    for (char16_t ch : t) {
        if (ch != kMark)
            s += ch;
        else
            s.append(s.size() % w != 0 ? w - s.size() % w : 1, u'\u3000');
    }
    // Ceiling division gives the page count, and s is padded to whole pages: 9 cells on pages of 2
    // rows of 4 make 2 pages of 16 cells.
    const std::size_t pages = (s.size() + r * w - 1) / (r * w);
    s.resize(pages * r * w, u'\u3000');
    std::u16string out;
    for (std::size_t p = 0; p < pages; ++p) {
        for (std::size_t k = 1; k <= r; ++k) {
            // Row k of page p starts at cell ((p*r)+k-1)*w.
            const std::u16string row = s.substr(((p * r) + k - 1) * w, w);
            if (manuscriptPaper) {
                // Only the first row gets a heavy top border and only the last row a heavy bottom
                // one; rows between get light tee lines.
                out += k == 1 ? u"┏" : u"┠";
                for (std::size_t i = 1; i < c; ++i)
                    out += k == 1 ? u"━┯" : u"─┬";
                out += k == 1 ? u"━┓\r\n" : u"─┨\r\n";
                out += u"┃";
                for (std::size_t i = 0; i < w; ++i)
                    out += (i ? u"│" : u"") + row.substr(i, 1);
                out += u"┃\r\n";
                out += k == r ? u"┗" : u"┠";
                for (std::size_t i = 1; i < c; ++i)
                    out += k == r ? u"━┷" : u"─┴";
                out += k == r ? u"━┛\r\n" : u"─┨\r\n";
            } else {
                if (k == 1)
                    out += std::u16string(c, u'≈') + u"\r\n";
                out += u" " + row + u" \r\n";
                // The last line's ≈ rule is followed by one empty line, and each page adds two
                // more.
                out += k == r ? std::u16string(c, u'≈') + u"\r\n\r\n" : std::u16string(c, u'─') + u"\r\n";
            }
        }
        out += u"\r\n\r\n";
    }
    return out;
}

TEST(PaperModesModel, MatchesTheStepByStepForm)
{
    static const std::u16string_view pieces[] = {
        u"a", u"Z", u"7", u" ", u" ", u"\u3000", u"\r\n", u"\r\n", u".", u"^", u"\"", u"中", u"，",
        u"\t", u"ａ", u"\r", u"\n", u"“", u"(", u"\\",
    };
    // The fixed seed keeps every round reproducible.
    std::mt19937 rng(4242);
    for (int round = 0; round < 500; ++round) {
        std::u16string text;
        for (std::size_t i = rng() % 50; i > 0; --i)
            text += pieces[rng() % std::size(pieces)];
        // c starts at 2 so letter paper has at least one cell a line; the one-box manuscript case
        // is checked separately below.
        const std::size_t r = 1 + rng() % 5, c = 2 + rng() % 5;
        ASSERT_EQ(gaozi(text, long(r), long(c)).text, modelPages(text, r, c, true)) << "round " << round;
        ASSERT_EQ(xinjian(text, long(r), long(c)).text, modelPages(text, r, c, false)) << "round " << round;
    }
    // One box a row.
    ASSERT_EQ(gaozi(u"ab\r\ncd e", 3, 1).text, modelPages(u"ab\r\ncd e", 3, 1, true));
}

}  // namespace
}  // namespace moravel
