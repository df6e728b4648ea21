#include "table/table_typing.h"

#include <gtest/gtest.h>

#include <random>
#include <variant>

#include "table_test_util.h"

namespace moravel {
namespace {

using test::Lines;

using test::kTable;
using test::row;
using test::withLine1;

struct Caret {
    std::size_t line;
    long long col;
    bool operator==(const Caret&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Caret& c) { return os << "(" << c.line << "," << c.col << ")"; }

Caret caretIn(std::u16string_view text, std::int32_t pos)
{
    const TextLine l = StringLines(text).lineAt(pos);
    std::size_t line = 0;
    for (std::size_t i = 0; i + 1 < std::size_t(l.start); ++i)
        line += text[i] == u'\r' && text[i + 1] == u'\n';
    return {line, gbLen(text.substr(std::size_t(l.start), std::size_t(pos - l.start)))};
}

std::u16string applied(std::u16string text, const LockedTyping& r)
{
    if (r.edits())
        text.replace(std::size_t(r.start), std::size_t(r.removed), r.inserted);
    return text;
}

using Action = std::variant<LockedKey, std::u16string_view>;

LockedTyping run(std::u16string_view text, std::int32_t pos, const Action& a, int wrap = 0)
{
    const StringLines lines(text, wrap);
    if (const auto* key = std::get_if<LockedKey>(&a))
        return lockedKey(lines, pos, *key);
    return lockedText(lines, pos, std::get<std::u16string_view>(a));
}

TEST(LockedTyping, KeysAndCharactersInTheEmptyTable)
{
    using K = LockedKey;
    struct Case {
        Lines before;
        Caret at;
        Action action;
        Lines after;
        Caret caret;
        int wrap = 0;  // shown wrapped at this many columns
    };
    const Case cases[] = {
        // Typed characters overwrite their width; the line keeps 14 columns.
        {kTable, {1, 2}, u"ab", withLine1(row(u"ab  ", u"    ")), {1, 4}},
        {kTable, {1, 2}, u"甲", withLine1(row(u"甲  ", u"    ")), {1, 4}},
        {withLine1(row(u"乙丙", u"    ")), {1, 2}, u"甲", withLine1(row(u"甲  ", u"    ")), {1, 4}},
        {withLine1(row(u"a乙 ", u"    ")), {1, 2}, u"甲", withLine1(row(u"甲  ", u"    ")), {1, 4}},
        {withLine1(row(u"甲  ", u"    ")), {1, 2}, u"a", withLine1(row(u"a   ", u"    ")), {1, 3}},
        // Dropped at table lines: past │ into the next cell, after ┃ to the
        // next line's first cell, down at a horizontal line.
        {kTable, {1, 6}, u"ab", withLine1(row(u"    ", u"b   ")), {1, 9}},
        {kTable, {1, 12}, u"a", kTable, {2, 2}},
        {kTable, {3, 2}, u"a", kTable, {4, 2}},
        {kTable, {6, 2}, u"a", kTable, {7, 0}},
        // Shown wrapped at 8 columns, each 14-column line is two rows: down
        // is one row, keeping the column within the row.
        {kTable, {3, 2}, u"a", kTable, {3, 10}, 8},
        {kTable, {3, 10}, u"a", kTable, {4, 2}, 8},
        {withLine1(row(u"   a", u"    ")), {1, 5}, u"甲", withLine1(row(u"   a", u"    ")), {1, 8}},
        {kTable, {1, 2}, u"\x01z", withLine1(row(u"z   ", u"    ")), {1, 3}},
        // Keys.
        {kTable, {1, 4}, K::Enter, kTable, {2, 4}},
        {kTable, {1, 4}, K::Enter, kTable, {1, 12}, 8},
        {kTable, {1, 10}, K::Enter, kTable, {2, 2}, 8},
        {kTable, {6, 2}, K::Enter, kTable, {6, 10}, 8},
        {kTable, {1, 2}, K::Tab, kTable, {1, 8}},
        {kTable, {1, 6}, K::Tab, kTable, {1, 8}},
        {kTable, {1, 10}, K::Tab, kTable, {1, 14}},
        {kTable, {3, 4}, K::Tab, kTable, {3, 4}},
        {kTable, {1, 10}, K::BackTab, kTable, {1, 6}},
        {kTable, {1, 8}, K::BackTab, kTable, {1, 6}},
        {kTable, {1, 4}, K::BackTab, kTable, {1, 0}},
        {kTable, {1, 8}, K::Backspace, kTable, {1, 6}},
        {withLine1(row(u"ab  ", u"    ")), {1, 3}, K::Backspace, withLine1(row(u"b   ", u"    ")), {1, 2}},
        {withLine1(row(u"甲ab", u"    ")), {1, 4}, K::Backspace, withLine1(row(u"ab  ", u"    ")), {1, 2}},
        {withLine1(row(u"ab  ", u"    ")), {1, 2}, K::Delete, withLine1(row(u"b   ", u"    ")), {1, 2}},
        {withLine1(row(u"甲ab", u"    ")), {1, 2}, K::Delete, withLine1(row(u"ab  ", u"    ")), {1, 2}},
        {kTable, {1, 12}, K::Delete, kTable, {2, 2}},
        {kTable, {1, 6}, K::Delete, kTable, {1, 8}},
        {withLine1(row(u"ab  ", u"    ")), {1, 2}, K::Space, withLine1(row(u" ab ", u"    ")), {1, 3}},
        {withLine1(row(u"ab甲", u"    ")), {1, 2}, K::Space, withLine1(row(u"  ab", u"    ")), {1, 3}},
        {kTable, {1, 6}, K::Space, kTable, {1, 8}},
    };
    for (const Case& c : cases) {
        const std::u16string text = test::textOf(c.before);
        const std::int32_t pos = std::int32_t(test::positionOf(c.before, c.at.line, c.at.col));
        const LockedTyping r = run(text, pos, c.action, c.wrap);
        SCOPED_TRACE(testing::Message() << "at " << c.at << " action " << c.action.index() << " wrap " << c.wrap);
        ASSERT_TRUE(r.consumed);
        EXPECT_FALSE(r.unlock);
        const std::u16string out = applied(text, r);
        EXPECT_EQ(toUtf8(out), toUtf8(test::textOf(c.after)));
        EXPECT_EQ(caretIn(out, r.caret), c.caret);
    }
}

TEST(LockedTyping, DownOneRowNeverLandsInsideASurrogatePair)
{
    // Typed at a ┃, the caret goes to the next line after its first
    // character: past the whole pair that begins it.
    {
        const std::u16string text = u"a┃\r\n\U0001F600┃";
        const LockedTyping r = run(text, 1, Action(u"x"), 0);
        ASSERT_TRUE(r.consumed);
        EXPECT_EQ(r.caret, 6);
        EXPECT_FALSE(r.edits());
    }
    // At 4 columns the pair would cross the row's edge: the second row
    // begins with the whole pair, and going down lands before it.
    const std::u16string text = u"─a\U0001F600b";
    for (const Action& a : {Action(LockedKey::Enter), Action(u"x")}) {
        const LockedTyping r = run(text, 0, a, 4);
        ASSERT_TRUE(r.consumed);
        EXPECT_EQ(r.caret, 2);
        EXPECT_FALSE(r.edits());
    }
}

TEST(LockedTyping, AnInputMethodCommitIsTypedCharacterByCharacterAsOneEdit)
{
    // Ten characters into cells two columns wide: each cell takes one, the
    // rest are dropped at the lines, and the caret ends below the table.
    const Lines narrow = {u"┏━┯━┓", u"┃  │  ┃", u"┠─┼─┨", u"┃  │  ┃", u"┗━┷━┛"};
    const std::u16string text = test::textOf(narrow);
    const LockedTyping r = lockedText(StringLines(text), std::int32_t(test::positionOf(narrow, 1, 2)),
                                      u"一二三四五六七八九十");
    ASSERT_TRUE(r.consumed);
    const std::u16string out = applied(text, r);
    EXPECT_EQ(out, test::textOf({narrow[0], u"┃一│三┃", narrow[2], u"┃六│八┃", narrow[4]}));
    EXPECT_EQ(caretIn(out, r.caret), (Caret{5, 0}));
    // One edit from the first changed character to the last.
    EXPECT_EQ(r.start, test::positionOf(narrow, 1, 2));
    EXPECT_EQ(r.inserted.front(), u'一');
    EXPECT_EQ(r.inserted.back(), u'八');
}

// An unfinished input-method text is shown over the blanks of its cell where
// it fits, and then shows exactly what its commit leaves.
TEST(LockedTyping, APreeditIsShownOverWhatItsCommitWouldOverwrite)
{
    const struct {
        std::u16string line;
        std::size_t at;
        std::u16string preedit;
        std::size_t cover;
    } cases[] = {
        {u"┃    │x┃", 1, u"ab", 2},
        {u"┃    │x┃", 1, u"中", 2},
        {u"┃    │x┃", 1, u"中文", 4},
        {u"┃    │x┃", 2, u"中文", 0},  // wider than the rest of the cell
        {u"┃    │x┃", 5, u"a", 0},     // at the cell's line
        {u"┃甲  │", 1, u"a", 1},        // over a Han character, padded
        {u"plain text", 0, u"ab", 0},  // no cell
    };
    for (const auto& c : cases) {
        const std::size_t cover = lockedPreeditCover(c.line, c.at, gbLen(c.preedit));
        EXPECT_EQ(cover, c.cover) << toUtf8(c.line) << " @" << c.at << " + " << toUtf8(c.preedit);
        if (cover == 0)
            continue;
        const int pad = gbLen(c.line.substr(c.at, cover)) - gbLen(c.preedit);
        const std::u16string shown = c.line.substr(0, c.at) + c.preedit + std::u16string(std::size_t(pad), u' ') +
                                     c.line.substr(c.at + cover);
        EXPECT_EQ(toUtf8(applied(c.line, lockedText(StringLines(c.line), std::int32_t(c.at), c.preedit))),
                  toUtf8(shown));
    }
}

TEST(LockedTyping, OutsideTheRulesTheKeyGoesOnAndMaySwitchTheLockOff)
{
    using K = LockedKey;
    const std::u16string table = test::textOf(kTable);
    const std::int32_t lineEnd = std::int32_t(test::positionOf(kTable, 1, 14));
    const std::int32_t lineStart = std::int32_t(test::positionOf(kTable, 1, 0));
    struct Case {
        std::u16string_view text;
        std::int32_t pos;
        LockedKey key;
        bool unlock;
    };
    const Case cases[] = {
        {table, lineStart, K::Backspace, true},  // before it the line break
        {u"abc", 2, K::Backspace, true},         // no table row
        {u"ab", 0, K::Backspace, false},         // nothing before the caret
        {table, lineEnd, K::Delete, true},
        {u"abc", 0, K::Delete, true},
        {u"ab", 2, K::Delete, false},  // nothing after the caret
        {table, lineEnd, K::Space, true},
        {u"abc", 1, K::Space, true},
        {u"ab", 2, K::Space, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.text.substr(0, 20)) + " at " + std::to_string(c.pos));
        const LockedTyping r = lockedKey(StringLines(c.text), c.pos, c.key);
        EXPECT_FALSE(r.consumed);
        EXPECT_EQ(r.unlock, c.unlock);
    }
}

TEST(LockedTyping, TypingAtALineEndOrTheEndOfTheTextInsertsAndKeepsTheLineBreak)
{
    struct Case {
        std::u16string_view text;
        std::int32_t pos;
        std::u16string_view typed;
        std::u16string_view after;
    };
    const Case cases[] = {
        {u"ab\r\ncd", 2, u"x", u"abx\r\ncd"},
        {u"ab\r\ncd", 3, u"x", u"abx\r\ncd"},  // between CR and LF: the line end
        {u"ab", 2, u"x甲", u"abx甲"},
        {u"", 0, u"x", u"x"},
        // A double-width character over a line's last character replaces it alone.
        {u"ab\r\n", 1, u"甲", u"a甲\r\n"},
        {u"a乙", 1, u"甲", u"a甲"},
        // A surrogate pair is one two-column character.
        {u"ab\U0001F600c", 2, u"x", u"abx c"},
        {u"abcd", 0, u"\U0001F600", u"\U0001F600cd"},
    };
    for (const Case& c : cases) {
        const LockedTyping r = lockedText(StringLines(c.text), c.pos, c.typed);
        EXPECT_EQ(toUtf8(applied(std::u16string(c.text), r)), toUtf8(c.after)) << toUtf8(c.text);
    }
}

TEST(LockedTyping, PasteOverwritesItsWidthUpToTheLineEndAndCutLeavesBlanks)
{
    struct Case {
        std::u16string text;  // after the edit area's own paste
        std::int32_t caret;   // right after the pasted text
        std::u16string_view pasted;
        std::u16string after;
    };
    const std::u16string pastedRow = test::textOf({row(u"xyz    ", u"    ")});
    const Case cases[] = {
        {pastedRow, 4, u"xyz", test::textOf({row(u"xyz ", u"    ")})},
        {u"┃甲ab  │", 2, u"甲", u"┃甲  │"},
        {u"甲b", 0, u"x", u"b"},  // the character whose first column is covered goes whole
        {u"ab1234567cdef\r\nxy", 9, u"1234567", u"ab1234567\r\nxy"},
    };
    for (const Case& c : cases) {
        const LockedTyping r = lockedAfterPaste(StringLines(c.text), c.caret, c.pasted);
        ASSERT_TRUE(r.consumed);
        EXPECT_EQ(toUtf8(applied(c.text, r)), toUtf8(c.after)) << toUtf8(c.text);
        EXPECT_EQ(r.caret, c.caret);
    }

    // A megabyte pasted into a cell deletes no further than its line end.
    std::u16string big(1 << 19, u'字');
    const std::u16string text = u"┃" + big + u"    │    ┃\r\n┗━━┷━━┛";
    const std::int32_t caret = std::int32_t(big.size()) + 1;
    const LockedTyping r = lockedAfterPaste(StringLines(text), caret, big);
    EXPECT_EQ(r.start, caret);
    EXPECT_EQ(r.removed, 10);

    const LockedTyping cut = lockedAfterCut(5, u"ab甲");
    EXPECT_EQ(cut.start, 5);
    EXPECT_EQ(cut.removed, 0);
    EXPECT_EQ(cut.inserted, u"    ");
    EXPECT_EQ(cut.caret, 9);
    EXPECT_FALSE(lockedAfterCut(5, u"").edits());
}

TEST(StringLines, FindsTheLineAroundAPosition)
{
    const std::u16string_view text = u"ab\r\ncd\r\n";
    struct Case {
        std::int32_t pos;
        std::int32_t start;
        std::u16string_view line;
        bool hasNext;
    };
    const Case cases[] = {{0, 0, u"ab", true}, {2, 0, u"ab", true}, {3, 0, u"ab", true},
                          {4, 4, u"cd", true}, {6, 4, u"cd", true}, {8, 8, u"", false}};
    for (const Case& c : cases) {
        const TextLine l = StringLines(text).lineAt(c.pos);
        EXPECT_EQ(l.start, c.start) << c.pos;
        EXPECT_EQ(l.text, c.line) << c.pos;
        EXPECT_EQ(l.hasNext, c.hasNext) << c.pos;
    }
}

// Random tables: column widths, row heights and cell text of one- and
// two-column characters, a surrogate pair and a character outside GBK.
const std::u16string_view kPool[] = {u"a", u"Z", u" ", u"甲", u"表", u"\u3000", u"\U0001F600", u"\u0E01"};

int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

Lines generateTable(std::mt19937& rng)
{
    const int cols = pick(rng, 1, 4), rows = pick(rng, 1, 3);
    std::vector<int> widths(std::size_t(cols), 0);
    for (int& w : widths)
        w = 2 * pick(rng, 1, 4);
    auto rule = [&](char16_t left, char16_t fill, char16_t tee, char16_t right) {
        std::u16string l(1, left);
        for (int k = 0; k < cols; ++k)
            l += std::u16string(std::size_t(widths[std::size_t(k)] / 2), fill) + (k + 1 < cols ? tee : right);
        return l;
    };
    Lines lines = {rule(u'┏', u'━', u'┯', u'┓')};
    for (int r = 0; r < rows; ++r) {
        for (int h = pick(rng, 1, 2); h > 0; --h) {
            std::u16string l = u"┃";
            for (int k = 0; k < cols; ++k) {
                int left = widths[std::size_t(k)];
                while (left > 0) {
                    std::u16string_view c = kPool[std::size_t(pick(rng, 0, int(std::size(kPool)) - 1))];
                    if (gbLen(c) > left)
                        c = u" ";
                    l += c;
                    left -= gbLen(c);
                }
                l += k + 1 < cols ? u'│' : u'┃';
            }
            lines.push_back(l);
        }
        lines.push_back(r + 1 < rows ? rule(u'┠', u'─', u'┼', u'┨') : rule(u'┗', u'━', u'┷', u'┛'));
    }
    return lines;
}

// A caret inside the cells of a random content line (not inside a
// surrogate pair).
std::int32_t caretInACell(std::mt19937& rng, const std::u16string& text)
{
    Lines table = splitLines(text);
    for (;;) {
        const std::size_t line = std::size_t(pick(rng, 1, int(table.size()) - 2));
        const std::u16string& l = table[line];
        if (l.front() != u'┃')
            continue;
        const std::size_t off = std::size_t(pick(rng, 1, int(l.size()) - 1));
        if (l[off] >= 0xDC00 && l[off] <= 0xDFFF)
            continue;
        return std::int32_t(test::positionOf(table, line, 0) + std::int32_t(off));
    }
}

std::u16string randomTyped(std::mt19937& rng, int maxChars)
{
    std::u16string t;
    for (int n = pick(rng, 1, maxChars); n > 0; --n)
        t += kPool[std::size_t(pick(rng, 0, int(std::size(kPool)) - 1))];
    return t;
}

TEST(LockedTyping, RandomKeysAndCharactersKeepEveryTableLineAtOneWidth)
{
    std::mt19937 rng(20261216);
    const LockedKey keys[] = {LockedKey::Enter,     LockedKey::Tab,    LockedKey::BackTab,
                              LockedKey::Backspace, LockedKey::Delete, LockedKey::Space};
    for (int round = 0; round < 100; ++round) {
        const Lines start = generateTable(rng);
        std::u16string text = test::textOf(start);
        std::int32_t caret = caretInACell(rng, text);
        for (int step = 0; step < 80; ++step) {
            const StringLines lines(text);
            const TextLine here = lines.lineAt(caret);
            const bool atLineEnd = caret - here.start == std::int32_t(here.text.size());
            const int what = pick(rng, 0, 7);
            LockedTyping r;
            std::string done;
            if (what < 6) {
                r = lockedKey(lines, caret, keys[what]);
                done = "key " + std::to_string(what);
            } else {
                if (atLineEnd) {  // after a right border the character is inserted
                    caret = caretInACell(rng, text);
                    continue;
                }
                const std::u16string typed = randomTyped(rng, 1);
                r = lockedText(lines, caret, typed);
                done = "typed " + toUtf8(typed);
            }
            if (!r.consumed) {  // the lock would end: start elsewhere
                caret = caretInACell(rng, text);
                continue;
            }
            const std::u16string before = text;
            text = applied(text, r);
            caret = r.caret;
            Lines now = splitLines(text);
            now.pop_back();  // the empty piece after the last line break
            ASSERT_EQ(now.size(), start.size());
            ASSERT_EQ(test::frameProblem(now), "")
                << done << " at " << caretIn(before, caret) << "\n" << toUtf8(before) << "\n" << toUtf8(text);
        }
    }
}

TEST(LockedTyping, ACommitEqualsItsCharactersTypedOneByOne)
{
    std::mt19937 rng(1216);
    for (int round = 0; round < 300; ++round) {
        const Lines table = generateTable(rng);
        const std::u16string text = test::textOf(table);
        // Anywhere in the text, line ends and table lines included.
        std::int32_t caret = pick(rng, 0, int(text.size()));
        if (caret > 0 && text[std::size_t(caret) - 1] == u'\r')
            --caret;
        const std::u16string typed = randomTyped(rng, 8);

        const LockedTyping whole = lockedText(StringLines(text), caret, typed);
        std::u16string stepwise = text;
        std::int32_t at = caret;
        for (std::size_t i = 0; i < typed.size();) {
            const std::size_t n = charAt(typed, i).units;
            const LockedTyping one = lockedText(StringLines(stepwise), at, typed.substr(i, n));
            stepwise = applied(stepwise, one);
            at = one.caret;
            i += n;
        }
        ASSERT_EQ(toUtf8(applied(text, whole)), toUtf8(stepwise)) << toUtf8(typed) << " at " << caret;
        ASSERT_EQ(whole.caret, at);
    }
}

}  // namespace
}  // namespace moravel
