/*
 * Checks that cdata writes an eight-digit year-month-day string as a date in Chinese numerals,
 * with tens of months and days spelled out. Shorter input still yields the year, month and day
 * markers around whatever its digits give.
 */
#include <gtest/gtest.h>

#include "edit/chinese_date.h"
#include "text/utf8.h"

namespace moravel {
namespace {

TEST(ChineseDate, WritesMonthsAndDaysInNumerals)
{
    const struct {
        const char* digits;
        const char* expected;
    } cases[] = {
        {"20241231", "二○二四年十二月三十一日"}, {"20241020", "二○二四年十月二十日"},
        {"20240105", "二○二四年一月五日"},       {"20240101", "二○二四年一月一日"},
        {"20241110", "二○二四年十一月十日"},     {"20240930", "二○二四年九月三十日"},
        {"20000229", "二○○○年二月二十九日"},    {"19991119", "一九九九年十一月十九日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(cdata(u16(c.digits))), c.expected) << c.digits;
}

TEST(ChineseDate, ShortInputGivesWhatItsDigitsGive)
{
    // Empty input leaves just the three markers, and six digits leave the day part empty.
    EXPECT_EQ(toUtf8(cdata(u"")), "年月日");
    EXPECT_EQ(toUtf8(cdata(u"202412")), "二○二四年十二月日");
}

}  // namespace
}  // namespace moravel
