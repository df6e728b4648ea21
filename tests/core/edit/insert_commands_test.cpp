/*
 * Tests the insertion helpers. addstr wraps every CR LF line in a prefix and suffix. An answer is
 * split at its first bar into prefix and suffix. The symbol palette is checked for its group
 * captions, the leading run of visible cells in each group, the blank cell and the count box.
 */
#include <gtest/gtest.h>

#include "edit/insert_commands.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel {
namespace {

TEST(Addstr, WrapsEveryLine)
{
    const struct {
        const char* what;
        std::u16string text, left, right, expected;
    } cases[] = {
        {"quotes around each line, no CR LF after the last", u"甲\r\n乙", u"“", u"”", u"“甲”\r\n“乙”"},
        {"a trailing CR LF gives an empty last line", u"a\r\n", u"<", u">", u"<a>\r\n<>"},
        {"empty lines are wrapped too", u"\r\n", u"[", u"]", u"[]\r\n[]"},
        {"empty text stays empty", u"", u"<", u">", u""},
        {"lone CR and LF stay inside their line", u"a\rb\nc", u"<", u">", u"<a\rb\nc>"},
        {"prefix only", u"a\r\nb", u"- ", u"", u"- a\r\n- b"},
    };
    // Only CR LF divides lines. A trailing CR LF adds an empty last line that is wrapped too,
    // while an empty text yields no line to wrap.
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(addstr(c.text, c.left, c.right)), toUtf8(c.expected)) << c.what;
}

TEST(Addstr, PrefixSuffixAnswer)
{
    const struct {
        std::u16string answer, prefix, suffix;
    } cases[] = {
        {u"“|”", u"“", u"”"},
        {u"<|>|x", u"<", u">|x"},  // only the first bar divides
        {u"|end", u"", u"end"},
        {u"start|", u"start", u""},
        {u"no bar", u"", u"no bar"},
    };
    for (const auto& c : cases) {
        // An answer without a bar becomes the suffix in full, with an empty prefix.
        const PrefixSuffix p = splitPrefixSuffix(c.answer);
        EXPECT_EQ(p.prefix, c.prefix) << toUtf8(c.answer);
        EXPECT_EQ(p.suffix, c.suffix) << toUtf8(c.answer);
    }
}

TEST(SymbolPalette, GroupsAndCells)
{
    const struct {
        const char* caption;
        int symbols;
    } groups[] = {{"[制表符号]", 60}, {"[数学符号]", 56}, {"[标点符号]", 28}, {"[箭头符号]", 10},
                  {"[全角数字]", 49}, {"[全角英文]", 52}, {"[几何图形]", 20}};
    // symbolGroups gives one entry string per group, and the caption and cells are all read back
    // from that string.
    const auto entries = symbolGroups();
    ASSERT_EQ(entries.size(), std::size(groups));
    for (std::size_t g = 0; g < entries.size(); ++g) {
        const std::u16string_view e = entries[g];
        EXPECT_EQ(toUtf8(symbolGroupCaption(e)), groups[g].caption);
        int visible = 0;
        // Every one of the kSymbolCells positions is checked. The visible cells must be exactly
        // the first ones, as many as the group has symbols.
        for (int k = 0; k < kSymbolCells; ++k) {
            if (!symbolCellVisible(e, k))
                continue;
            ++visible;
            EXPECT_LT(k, groups[g].symbols) << groups[g].caption;  // the visible cells come first
        }
        EXPECT_EQ(visible, groups[g].symbols) << groups[g].caption;
    }
    EXPECT_EQ(symbolCell(entries[0], 0), u"┏");
    // Cell 59, the last of the first group's 60, holds 空, which symbolText turns into two spaces.
    EXPECT_EQ(symbolCell(entries[0], 59), u"空");
    EXPECT_EQ(symbolCell(entries[3], 9), u"♀");
    // A cell past a group's symbols is empty.
    EXPECT_EQ(symbolCell(entries[3], 10), u"");
}

TEST(SymbolPalette, BlankCellAndCount)
{
    EXPECT_EQ(symbolText(u"空"), u"  ");
    EXPECT_EQ(symbolText(u"★"), u"★");
    const struct {
        std::u16string box;
        std::int32_t count;
    } counts[] = {{u"1", 1}, {u"3", 3}, {u"999", 999}, {u"0", 0}, {u"abc", 0}, {u"", 0}, {u"-5", 0}, {u" 2 ", 2}};
    for (const auto& c : counts)
        EXPECT_EQ(symbolCount(c.box), c.count) << toUtf8(c.box);
    // Three blank cells give six spaces. A count of 0 inserts nothing, and 999 stars give 999
    // units.
    EXPECT_EQ(symbolInsertion(symbolText(u"空"), 3), u"      ");
    EXPECT_EQ(symbolInsertion(u"★", 0), u"");
    EXPECT_EQ(symbolInsertion(u"★", 999).size(), 999u);
}

}  // namespace
}  // namespace moravel
