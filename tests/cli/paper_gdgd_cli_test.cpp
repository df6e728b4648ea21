/*
 * Runs the gaozi, xinjian and gdgd commands of moravel-text. It checks pages drawn from text, the
 * handling of bad numbers, and the box tables gdgd builds from fixed-width fields with optional
 * column sums. Usage errors exit 2 with a message and no output. Pages over the size bound are
 * refusals with status 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/cli_test_util.h"

TEST(CliPaper, ManuscriptAndLetterPages)
{
    // Each input line starts a new page. Letters are drawn full-width, and each page is followed
    // by two empty lines.
    EXPECT_EQ(runCli({"gaozi", "--rows", "1", "--cols", "2"}, "a\r\nb").out,
              "┏━┯━┓\r\n┃ａ│　┃\r\n┗━┷━┛\r\n\r\n\r\n"
              "┏━┯━┓\r\n┃ｂ│　┃\r\n┗━┷━┛\r\n\r\n\r\n");
    // xinjian draws ≈ lines above and below the row of text. The quote mark stays half-width while
    // x becomes full-width.
    EXPECT_EQ(runCli({"xinjian", "--rows", "1", "--cols", "3"}, "\"x").out,
              "≈≈≈\r\n \"ｘ \r\n≈≈≈\r\n\r\n\r\n\r\n");
    // Defaults 20 x 20: a manuscript page of 60 lines and its two empty lines.
    const CliResult page = runCli({"gaozi"}, "天");
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(std::count(page.out.begin(), page.out.end(), '\n'), 62);
    for (const char* cmd : {"gaozi", "xinjian"}) {
        CliResult empty = runCli({cmd}, "");
        EXPECT_EQ(empty.status, 0);
        EXPECT_EQ(empty.out, "");
    }
}

TEST(CliPaper, RefusesUnusableNumbers)
{
    // Zero, negative and non-numeric counts are usage errors, and so is a single column for
    // xinjian.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"gaozi", "--rows", "0"},
             {"gaozi", "--cols", "-1"},
             {"gaozi", "--rows", "abc"},
             {"xinjian", "--cols", "1"},
         }) {
        CliResult r = runCli(args, "abc");
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1] << " " << args[2];
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    // Pages too large for the size bound: a refused result, not a usage error.
    CliResult huge = runCli({"xinjian", "--rows", "100000", "--cols", "100000"}, "abc");
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.err.find("larger than"), std::string::npos) << huge.err;
    EXPECT_TRUE(huge.out.empty());
}

TEST(CliGdgd, FieldsSumsAndDuplicates)
{
    // Each --field is start:width with 1-based columns, so 1:4 takes "ab  " and 5:4 takes "12.5".
    // The sum line names table column 2 and gives 12.5 + 7.5 = 20.
    const std::string table = "┏━━┯━━┓\r\n┃ab  │12.5┃\r\n┠──┼──┨\r\n┃cd  │ 7.5┃\r\n┗━━┷━━┛\r\n"
                              " 第 2 列之和为：20\r\n";
    EXPECT_EQ(runCli({"gdgd", "--field", "1:4", "--field", "5:4:sum"}, "ab  12.5\r\ncd   7.5").out, table);
    // A second field with the same start is ignored.
    EXPECT_EQ(runCli({"gdgd", "--field", "1:4", "--field", "5:4:sum", "--field", "1:2:sum"}, "ab  12.5\r\ncd   7.5").out,
              table);
    // Exact: single precision would give 16777216.
    EXPECT_EQ(runCli({"gdgd", "--field", "1:8:sum", "--lf"}, "16777217\n       0").out,
              "┏━━━━┓\n┃16777217┃\n┠────┨\n┃       0┃\n┗━━━━┛\n 第 1 列之和为：16777217\n");
    // A field of width 1 over a character outside the BMP takes it whole.
    const CliResult astral = runCli({"gdgd", "--field", "1:1", "--field", "2:1"}, "😀\r\nab");
    EXPECT_EQ(astral.status, 0) << astral.err;
    EXPECT_NE(astral.out.find("┃😀│"), std::string::npos) << astral.out;
    // No U+FFFD appears in the output, so the surrogate pair was not split.
    EXPECT_EQ(astral.out.find("\xEF\xBF\xBD"), std::string::npos) << astral.out;
    CliResult empty = runCli({"gdgd", "--field", "1:2"}, "");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

TEST(CliGdgd, UsageErrors)
{
    // The cases refused are: no field at all, a zero start or width, a missing width, a third part
    // other than sum, and a start that is not a number.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"gdgd"},
             {"gdgd", "--field", "0:4"},
             {"gdgd", "--field", "1:0"},
             {"gdgd", "--field", "1"},
             {"gdgd", "--field", "1:4:total"},
             {"gdgd", "--field", "x:4"},
         }) {
        CliResult r = runCli(args, "abcd");
        EXPECT_EQ(r.status, 2) << (args.size() > 2 ? args[2] : args[0]);
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
}
