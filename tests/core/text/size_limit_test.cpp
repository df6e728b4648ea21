#include "text/size_limit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "table/text2table.h"

using namespace moravel;

namespace {

// 20,000 columns in the first row and `rows` short rows padded to them: a
// small text whose table is (2 * rows + 1) lines of at least 20,003 units.
std::u16string paddedWideTable(int rows)
{
    std::u16string s(20000, u'\t');
    s += u"\r\n";
    for (int i = 0; i < rows; ++i)
        s += u"x\r\n";
    return s;
}

}  // namespace

// Results whose size is over the bound before anything is built: each is
// refused at once, without the memory the result would take.
TEST(SizeLimit, ResultsCountedOverTheBoundAreRefusedBeforeBuilding)
{
    const std::u16string wide = paddedWideTable(7000);  // 42 K units of source
    struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"text2table padded rows",
         [&] {
             std::u16string source = wide;
             bool empty = false;
             spreadsheetToTable(source, empty);
         }},
        {"countedSize saturates instead of wrapping",
         [] { checkTextSize(countedSize(std::size_t(1) << 40, std::size_t(1) << 40, 1)); }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.run(), TextTooLarge) << c.name;
    // The same shape just under the bound is built.
    std::u16string source = paddedWideTable(3);
    bool empty = false, ok = false;
    const std::u16string table = spreadsheetToTable(source, empty, &ok);
    EXPECT_TRUE(ok);
    EXPECT_GE(table.size(), std::size_t(2 * 4 + 1) * (20001 + 1 + 2));
}
