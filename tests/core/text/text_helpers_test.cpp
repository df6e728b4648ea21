#include <gtest/gtest.h>

#include "text/compare.h"
#include "text/lines.h"
#include "text/native_path.h"

using namespace moravel;

TEST(Compare, TextModeFoldsCaseAndWidth)
{
    EXPECT_TRUE(equalText(u"ＡbＣ　1", u"abc 1", CompareMode::Text));
    EXPECT_FALSE(equalText(u"ＡbＣ", u"abc", CompareMode::Exact));
    EXPECT_FALSE(equalText(u"中", u"申", CompareMode::Text));
    EXPECT_EQ(findText(u"xxＡＢc", u"abc", 0, CompareMode::Text), 2u);
    EXPECT_EQ(findText(u"xxＡＢc", u"abc", 0, CompareMode::Exact), std::u16string::npos);
    EXPECT_EQ(findText(u"abc", u"", 0), std::u16string::npos);
}

TEST(Compare, ReplaceAllIsLeftToRightWithoutRescan)
{
    EXPECT_EQ(replaceAll(u"aaaa", u"aa", u"a"), u"aa");
    EXPECT_EQ(replaceAll(u"abab", u"ab", u"abab"), u"abababab");
    EXPECT_EQ(replaceAll(u"\r\n\r\n\r\n", u"\r\n\r\n", u"\r\n"), u"\r\n\r\n");
    // Text mode writes the replacement in place of a match of the other width.
    EXPECT_EQ(replaceAll(u"１，1", u"1", u"x", CompareMode::Text), u"x，x");
    EXPECT_EQ(replaceAll(u"a　b c", u" ", u"", CompareMode::Text), u"abc");
    EXPECT_EQ(countText(u"aaa", u"aa"), 1u);
}

TEST(Lines, SplitJoinTrim)
{
    EXPECT_TRUE(splitLines(u"").empty());
    EXPECT_EQ(splitLines(u"a\r\nb"), (std::vector<std::u16string>{u"a", u"b"}));
    EXPECT_EQ(splitLines(u"a\r\n"), (std::vector<std::u16string>{u"a", u""}));
    EXPECT_EQ(splitLines(u"a\nb\rc"), (std::vector<std::u16string>{u"a\nb\rc"}));
    EXPECT_EQ(joinLines({u"a", u"", u"b"}), u"a\r\n\r\nb");
    EXPECT_EQ(trim(u" \u3000a b\t \u3000"), u"a b\t");
    EXPECT_EQ(trimLeft(u"  a "), u"a ");
    EXPECT_EQ(trimRight(u"  a \u3000"), u"  a");
    EXPECT_EQ(normalizeLineBreaks(u"a\nb\rc\r\nd\n\re"), u"a\r\nb\r\nc\r\nd\r\n\r\ne");
}

// CR, LF and (where asked) U+2029 become CR LF; the check that lets a text
// with CR LF breaks only through untouched works a block at a time, so
// breaks are tried at the block edges too.
TEST(Lines, LineBreaksMendedToCrLfAndCheckedWithOrWithoutParagraphSeparators)
{
    using enum LineBreakChars;
    EXPECT_EQ(normalizeLineBreaks(u"a\u2029b\rc"), u"a\u2029b\r\nc");
    EXPECT_EQ(normalizeLineBreaks(u"a\u2029b\rc", AlsoParagraphSeparator), u"a\r\nb\r\nc");
    EXPECT_EQ(normalizeLineBreaks(u"\r\u2029\n\r\n", AlsoParagraphSeparator), u"\r\n\r\n\r\n\r\n");
    const std::u16string_view breaks[] = {u"\r\n", u"\r", u"\n", u"\u2029", u"\r\r\n", u"\n\r", u"\r\n\n"};
    for (const LineBreakChars chars : {CrLf, AlsoParagraphSeparator})
        for (const std::size_t size : {std::size_t(1), std::size_t(4095), std::size_t(4096), std::size_t(8193)})
            for (const std::u16string_view b : breaks)
                for (const std::size_t at : {std::size_t(0), std::size_t(4094), std::size_t(4095), std::size_t(4096), size})
                    if (at <= size) {
                        std::u16string text(size, u'x');
                        text.insert(at, b);
                        const std::u16string mended = normalizeLineBreaks(text, chars);
                        EXPECT_EQ(hasOnlyCrLfBreaks(text, chars), mended == text) << at << " of " << size;
                        EXPECT_EQ(toCrLfBreaks(text, chars), mended);
                    }
}

// File names that are not valid UTF-8 (a GBK name, a cut sequence) come
// back as the same bytes; valid names are plain text.
TEST(NativePath, RoundTripsEveryName)
{
    const std::string names[] = {
        "plain.txt", "中文.txt", "\xD6\xD0\xCE\xC4.txt" /* GBK */, "a\xE4\xB8", "\xFF\xFE", "\xF0\x9F\x98\x80.txt",
    };
    for (const std::string& n : names)
        EXPECT_EQ(pathToNative(pathFromNative(n)), n) << n;
    EXPECT_EQ(pathFromNative("中文.txt"), u"中文.txt");
    EXPECT_EQ(pathFromNative("\xD6\xD0"), std::u16string({char16_t(0xDCD6), char16_t(0xDCD0)}));
}
