// h2s and s2h against a literal step-by-step model: whole-text replacement
// passes, the line-break mark and one code unit per cell, on random texts
// without surrogates or the mark itself (where the two are meant to differ).
#include <gtest/gtest.h>

#include <random>

#include "convert/vertical_tables.h"
#include "convert/vertical_text.h"
#include "reflow/tidy.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel {
namespace {

// Builds a frame by loading a box-style string over the default characters.
TableChars styleFrom(std::u16string_view boxText)
{
    TableChars chars = defaultTableChars();
    loadLineStyle(chars, boxText);
    return chars;
}

// Marks each CR LF during the model passes, which is why the random texts never contain it.
constexpr char16_t kMark = u'\u32A3';

std::u16string modelH2s(std::u16string_view text, std::size_t h, std::size_t l, const TableChars& f)
{
    if (text.empty())
        return {};
    // h is cells per column and l columns per page.
    std::u16string t = replaceAll(text, u"  ", u"\u3000", CompareMode::Text);
    for (std::size_t k = 0; k < vertical_tables::kHorizontal.size(); ++k)
        t = replaceAll(t, vertical_tables::kHorizontal.substr(k, 1), vertical_tables::kVertical.substr(k, 1));
    t = replaceAll(t, u"\"", u"『");
    t = replaceAll(t, kCrLf, std::u16string(1, kMark));
    const std::u16string twoMarks(2, kMark);
    while (t.find(twoMarks) != std::u16string::npos)
        t = replaceAll(t, twoMarks, std::u16string(1, kMark));
    std::u16string s;
    for (char16_t ch : t) {
        if (ch != kMark) {
            s.push_back(ch);
            continue;
        }
        // A break pads to the column's bottom, or adds one filler cell when the column is exactly
        // full or nothing has been written.
        const std::size_t r = s.size() % h;
        s.append(r != 0 ? h - r : 1, u'\u3000');
    }
    const std::size_t pages = (s.size() + h * l - 1) / (h * l);
    s.resize(pages * h * l, u'\u3000');
    std::u16string out;
    for (std::size_t p = 0; p < pages; ++p) {
        // Slots as used here: 0 top-left, 1 horizontal, 2 top tee, 3 top-right, 4 outer vertical,
        // 5 inner vertical, 6 bottom-left, 7 bottom tee, 8 bottom-right.
        out += f[0];
        for (std::size_t c = 1; c < l; ++c)
            out += f[1] + f[2];
        out += f[1] + f[3] + u"\r\n";
        for (std::size_t a = 1; a <= h; ++a) {
            // Columns are drawn right to left, so the first filled column sits at the right edge;
            // row a of column c is cell (c-1)*h+a-1 of the page.
            for (std::size_t c = l; c >= 1; --c) {
                out += c == l ? f[4] : f[5];
                out += s[p * h * l + (c - 1) * h + a - 1];
            }
            out += f[4] + u"\r\n";
        }
        out += f[6];
        for (std::size_t c = 1; c < l; ++c)
            out += f[1] + f[7];
        out += f[1] + f[8] + u"\r\n\r\n\r\n";
    }
    return out;
}

std::u16string modelS2h(std::u16string_view text, std::size_t h, std::size_t l, const TableChars& f)
{
    if (text.empty())
        return {};
    std::u16string t(text);
    // Every frame slot string is deleted from the whole text, then every CR LF, leaving the cells
    // run together.
    for (std::size_t slot = 0; slot <= 8; ++slot)
        t = replaceAll(t, f[slot], u"", CompareMode::Text);
    t = replaceAll(t, kCrLf, u"", CompareMode::Text);
    std::u16string read;
    for (std::size_t first = 0; first < t.size(); first += h * l) {
        const std::u16string block = t.substr(first, h * l);
        for (std::size_t c = l; c >= 1; --c)
            for (std::size_t a = 1; a <= h; ++a) {
                // Each block of h*l cells is read as h lines of l, from the rightmost column
                // downward; positions past a short last block are skipped.
                const std::size_t pos = (a - 1) * l + c;
                if (pos <= block.size())
                    read += block[pos - 1];
            }
    }
    // Vertical forms map back to horizontal ones by position in the two tables.
    for (std::size_t k = 0; k < vertical_tables::kVerticalBack.size(); ++k)
        read = replaceAll(read, vertical_tables::kVerticalBack.substr(k, 1), vertical_tables::kHorizontalBack.substr(k, 1));
    const std::u16string three = u"\u3000\u3000\u3000";
    // Runs of three or more U+3000 shrink to one; each U+3000 then becomes two spaces, each run of
    // four spaces starts a new line, and the tidy passes finish the text.
    while (containsText(read, three, CompareMode::Text))
        read = replaceAll(read, three, u"\u3000", CompareMode::Text);
    read = replaceAll(read, u"\u3000", u"  ", CompareMode::Text);
    read = replaceAll(read, u"    ", u"\r\n    ", CompareMode::Text);
    return addline(addSpace(DellSpace(DelSpace(read))));
}

std::u16string randomText(std::mt19937& rng)
{
    // The pieces include frame characters, quotes and lone CR or LF, so s2h also reads text that
    // is no clean grid.
    static const std::u16string_view pieces[] = {
        u"a", u"B", u"1", u" ", u" ", u"\u3000", u"\r\n", u"\r\n", u".", u"(", u"\"", u"中", u"文",
        u"┃", u"│", u"━", u"“", u"︵", u"\t", u"ａ", u"Ｂ", u"\r", u"\n", u"《",
    };
    std::u16string s;
    const std::size_t n = rng() % 60;
    for (std::size_t i = 0; i < n; ++i)
        s += pieces[rng() % std::size(pieces)];
    return s;
}

const TableChars& randomFrame(std::mt19937& rng)
{
    // Built once; the styles include one of spaces only and a two-character one.
    static const TableChars frames[] = {
        defaultTableChars(),
        styleFrom(u"╭─┬╮││╰┴╯├┤┼"),
        styleFrom(u"             "),
        styleFrom(u"ab"),
        styleFrom(u"Ａ━a┓┃│┗┷┛┠┨┼"),
    };
    return frames[rng() % std::size(frames)];
}

TEST(VerticalTextModel, MatchesTheStepByStepForm)
{
    std::mt19937 rng(20240601);
    for (int round = 0; round < 1500; ++round) {
        const std::u16string text = randomText(rng);
        const std::size_t h = 1 + rng() % 6, l = 1 + rng() % 6;
        const TableChars& frame = randomFrame(rng);
        const std::u16string drawn = h2s(text, long(h), long(l), frame).text;
        ASSERT_EQ(drawn, modelH2s(text, h, l, frame)) << "round " << round;
        // Each round checks the drawing, the read-back of that drawing, and reading the raw text
        // with other dimensions.
        ASSERT_EQ(s2h(drawn, long(h), long(l), frame).text, modelS2h(drawn, h, l, frame)) << "round " << round;
        const std::size_t h2 = 1 + rng() % 6, l2 = 1 + rng() % 6;
        ASSERT_EQ(s2h(text, long(h2), long(l2), frame).text, modelS2h(text, h2, l2, frame)) << "round " << round;
    }
}

}  // namespace
}  // namespace moravel
