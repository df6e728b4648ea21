/*
 * Tests the text helpers behind pages, counts and names: htmlPage's escaping, substitutions and
 * size bound, countWords and its message, and the suggested save and HTML names.
 */
#include <gtest/gtest.h>

#include "text/file_names.h"
#include "text/html_page.h"
#include "text/size_limit.h"
#include "text/word_count.h"

using namespace moravel;

TEST(HtmlPage, BodySubstitutionsAndTitle)
{
    // Spaces become &nbsp;, a CR LF in the text becomes <br>, and the body sits between CR LF
    // pairs.
    std::u16string page = htmlPage(u"/home/u/a.txt", u"a b\r\nc");
    EXPECT_EQ(page,
              u"<html><head><meta http-equiv='Content-Language' content='zh-cn'><meta http-equiv='Content-Type' "
              u"content='text/html; charset=gb2312'><title>/home/u/a.txt</title></head><body>\r\n"
              u"a&nbsp;b<br>c\r\n</body></html>");
}

TEST(HtmlPage, MarkupAndUnencodableCharactersShowAsText)
{
    // U+0E01 and the surrogate pair for U+1F600 come out as the numeric references 3585 and
    // 128512.
    std::u16string page = htmlPage(u"<t&>", u"<b>x & y</b>\u0E01\U0001F600\u00E9");
    EXPECT_NE(page.find(u"<title>&lt;t&amp;&gt;</title>"), std::u16string::npos);
    // Spaces are substituted after escaping, so "&nbsp;" itself is not escaped.
    EXPECT_NE(page.find(u"&lt;b&gt;x&nbsp;&amp;&nbsp;y&lt;/b&gt;&#3585;&#128512;"), std::u16string::npos);
    EXPECT_EQ(page.find(u"<b>"), std::u16string::npos);
}

TEST(HtmlPage, APageOverTheSizeBoundIsRefusedAtItsCountedSize)
{
    // Each "&" takes five units and each space six: the page is counted
    // before it is built, and a page of exactly the bound is still made.
    const std::u16string text = u"&& \r\n\xD83D\xDE00\xD800";
    // The page is measured once with no bound, then rebuilt under a bound of that size and under
    // one of one less. Each ScopedTextSizeBound lasts to the end of its block.
    const std::size_t size = htmlPage(u"", text).size();
    {
        const ScopedTextSizeBound bound(size);
        EXPECT_EQ(htmlPage(u"", text).size(), size);
    }
    const ScopedTextSizeBound bound(size - 1);
    EXPECT_THROW(htmlPage(u"", text), TextTooLarge);
}

TEST(WordCount, Figures)
{
    struct Case {
        std::u16string text;
        std::int64_t d, e, s;
    } cases[] = {
        {u"中文 ab\r\n", 2, 4, 1},
        {u"", 0, 0, 0},
        {u"ａ　b\r\n\r\n", 2, 3, 0},
    };
    for (const auto& c : cases) {
        WordCount w = countWords(c.text);
        EXPECT_EQ(w.doubleByte, c.d);
        EXPECT_EQ(w.singleByte, c.e);
        EXPECT_EQ(w.spaces, c.s);
    }
    EXPECT_EQ(wordCountMessage(countWords(u"中文 ab\r\n")),
              u"统计结果： \r\n\r\n汉字字数： 2 个(包括全角字符)        \r\n英文字数： 4 个(包括所有空格)  \r\n"
              u"空格总数： 1 个");
}

TEST(FileNames, Suggestions)
{
    EXPECT_EQ(suggestedSaveName(u"/a/b.txt", u"x", u"y"), u"/a/b.txt");
    // Leading blank lines and the full-width space are skipped, and the first line's text is used.
    EXPECT_EQ(suggestedSaveName(u"", u"", u"  \r\n　第一章 \r\n正文"), u"第一章.txt");
    EXPECT_EQ(suggestedSaveName(u"", u"abcde", u"第一章"), u"abcde.txt");
    // Twenty x's are not used as the name, so the first line of the text is used instead.
    EXPECT_EQ(suggestedSaveName(u"", std::u16string(20, u'x'), u"第一章"), u"第一章.txt");
    EXPECT_EQ(suggestedSaveName(u"", u"", u" \r\n \r\n"), std::nullopt);
    // Text whose first word starts after 200 spaces gives no name.
    EXPECT_EQ(suggestedSaveName(u"", u"", std::u16string(200, u' ') + u"late"), std::nullopt);
    EXPECT_EQ(suggestedSaveName(u"", u"a/b", u""), std::nullopt);  // a slash would name another folder
    // The path is lowercased, and each .txt becomes .htm.
    EXPECT_EQ(suggestedHtmlName(u"/Home/A.TXT.txt", u"", u""), u"/home/a.htm.htm");
    EXPECT_EQ(suggestedHtmlName(u"", u"", u"标题\r\n"), u"标题.htm");
}
