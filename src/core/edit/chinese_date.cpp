/*
 * Builds the month and day words from the two-digit fields, using 十 for the tens, and then maps
 * every ASCII digit, including those of the year, to a Chinese numeral.
 */
#include "edit/chinese_date.h"

namespace moravel {

namespace {

std::u16string_view mid(std::u16string_view s, std::size_t start, std::size_t n)
{
    return start < s.size() ? s.substr(start, n) : std::u16string_view();
}

}  // namespace

std::u16string cdata(std::u16string_view edata)
{
    const std::u16string_view year = mid(edata, 0, 4);
    const std::u16string_view m = mid(edata, 4, 2);
    const std::u16string_view d = mid(edata, 6, 2);

    std::u16string month;
    // For example, "12" gives 十二, "10" gives 十, and "05" keeps only "5", which later becomes 五.
    if (m.size() == 2 && m[0] == u'1')
        month = m[1] == u'0' ? std::u16string(u"十") : u"十" + std::u16string(1, m[1]);
    else
        month = std::u16string(mid(m, 1, 1));

    std::u16string day;
    if (d.size() == 2 && (d[0] == u'1' || d[0] == u'2' || d[0] == u'3')) {
        static constexpr std::u16string_view tens[] = {u"十", u"二十", u"三十"};
        // d[0] is '1' to '3', so the index is 0 to 2. "20" gives 二十, and "31" gives 三十 followed by
        // "1", which the numeral pass turns into 一.
        day = std::u16string(tens[d[0] - u'1']);
        if (d[1] != u'0')
            day += d[1];
    } else {
        day = std::u16string(mid(d, 1, 1));
    }

    std::u16string r = std::u16string(year) + u"年" + month + u"月" + day + u"日";
    static constexpr std::u16string_view numerals = u"○一二三四五六七八九";
    for (char16_t& c : r)
        if (c >= u'0' && c <= u'9')
            c = numerals[c - u'0'];
    return r;
}

}  // namespace moravel
