/*
 * Checks that html escapes the title's ampersand and turns spaces and LF breaks into &nbsp; and
 * <br>, and checks wordcount's report.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

TEST(Cli, HtmlAndWordCount)
{
    CliResult page = runCli({"html", "--title", "a&b", "--lf"}, "x y\nz");
    EXPECT_EQ(page.status, 0);
    EXPECT_NE(page.out.find("<title>a&amp;b</title></head><body>\nx&nbsp;y<br>z\n</body></html>"), std::string::npos);
    CliResult wc = runCli({"wordcount"}, "中文 ab\r\n");
    EXPECT_EQ(wc.out, "统计结果： \r\n\r\n汉字字数： 2 个(包括全角字符)        \r\n英文字数： 4 个(包括所有空格)  \r\n"
                      "空格总数： 1 个\n");
}
