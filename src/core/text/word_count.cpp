/*
 * Derives the word-count figures from the GBK byte length of the text and formats them as the
 * message box shows them.
 */
#include "text/word_count.h"

#include <algorithm>
#include <string>

#include "text/compare.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace moravel {

WordCount countWords(std::u16string_view text)
{
    WordCount c;
    const std::int64_t bytes = gbLen(text);
    // Each unit that gbLen counts as two bytes adds one over the unit count; were gbLen 5 for the
    // four units of "a汉\r\n", doubleByte is 1 and singleByte 5 - 2 - 1 = 2.
    c.doubleByte = bytes - std::int64_t(text.size());
    const auto pairs = std::int64_t(countText(text, u"\r\n"));
    c.singleByte = bytes - 2 * c.doubleByte - pairs;
    c.spaces = std::count(text.begin(), text.end(), u' ');
    return c;
}

std::u16string wordCountMessage(const WordCount& c)
{
    return u"统计结果： \r\n\r\n汉字字数： " + u16(std::to_string(c.doubleByte)) + u" 个(包括全角字符)        \r\n" +
           u"英文字数： " + u16(std::to_string(c.singleByte)) + u" 个(包括所有空格)  \r\n" + u"空格总数： " +
           u16(std::to_string(c.spaces)) + u" 个";
}

}  // namespace moravel
