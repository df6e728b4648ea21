/*
 * Runs moravel-text through runCli with arguments and standard input, then checks its output and
 * exit status. It covers column-width commands where a Chinese character takes two columns, the
 * --encoding and --lf options, exit statuses, help and version text, and text2table drawing.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

// In "ab中cd", a and b take one column each and 中 takes two. So gbleft with 4 columns ends after 中,
// and gbmid starting at column 3 for 2 columns gives just 中.
TEST(Cli, WidthCommands)
{
    EXPECT_EQ(runCli({"gblen"}, "a中").out, "3\n");
    EXPECT_EQ(runCli({"gbleft", "--n", "4"}, "ab中cd").out, "ab中");
    EXPECT_EQ(runCli({"gbright", "--n", "2"}, "中ab").out, "ab");
    EXPECT_EQ(runCli({"gbmid", "--start", "3", "--n", "2"}, "ab中cd").out, "中");
}

TEST(Cli, EncodingAndLineBreaks)
{
    // "中" is D6 D0 in GBK.
    EXPECT_EQ(runCli({"gbleft", "--n", "9", "--encoding", "gbk"}, "a\xD6\xD0").out, "a\xD6\xD0");
    EXPECT_EQ(runCli({"gblen", "--encoding", "gbk"}, "\xD6\xD0").out, "2\n");
    // Without --lf a lone LF is one column; with it, LF becomes CR LF (two).
    EXPECT_EQ(runCli({"gblen"}, "a\nb").out, "3\n");
    // With --lf, "a\nb" counts as a (1), CR LF (2) and b (1), which makes 4.
    EXPECT_EQ(runCli({"gblen", "--lf"}, "a\nb").out, "4\n");
    // Both breaks come out as LF, and the width is 1+2+1+2+1 = 7, which fits in 9.
    EXPECT_EQ(runCli({"gbleft", "--n", "9", "--lf"}, "a\nb\r\nc").out, "a\nb\nc");
}

// Status 2 means a usage error (bad command, option or number) and status 1 means input that
// cannot be decoded. Empty input still succeeds.
TEST(Cli, ExitStatuses)
{
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
    } cases[] = {
        {{"nosuchcommand"}, "", 2},
        {{"gbleft"}, "abc", 2},                       // missing --n
        {{"gbleft", "--n", "-1"}, "abc", 2},          // out of range
        {{"gbleft", "--n", "x"}, "abc", 2},           // not a number
        {{"gbleft", "--n", "99999999999999"}, "abc", 2},
        {{"gblen", "--bogus"}, "abc", 2},
        {{"gblen", "--encoding", "latin1"}, "abc", 2},
        {{"gbmid", "--start", "0", "--n", "1"}, "abc", 2},
        {{"gblen"}, "ab\xFF", 1},                     // invalid UTF-8
        {{"gblen", "--encoding", "gbk"}, "a\x81", 1}, // lone GBK lead byte
        {{"gblen"}, "", 0},
    };
    for (const auto& c : cases) {
        CliResult r = runCli(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        if (c.status != 0) {
            EXPECT_FALSE(r.err.empty());
        }
    }
    // The error names the byte offset of the bad byte: \xFF is byte 2 of "ab\xFF".
    EXPECT_NE(runCli({"gblen"}, "ab\xFF").err.find("offset 2"), std::string::npos);
}

TEST(Cli, Help)
{
    CliResult all = runCli({"--help"}, "");
    EXPECT_EQ(all.status, 0);
    EXPECT_NE(all.out.find("gbmid"), std::string::npos);
    CliResult version = runCli({"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "moravel-text " MORAVEL_VERSION "\n");
    CliResult one = runCli({"gbmid", "--help"}, "");
    EXPECT_EQ(one.status, 0);
    EXPECT_NE(one.out.find("--start"), std::string::npos);
}

// Row 1 is the header and column 1 is a header column. The second 张三 merges into the cell above,
// so its cell is blank and only the right column gets a rule.
TEST(Cli, Text2Table)
{
    CliResult r = runCli({"text2table", "--hmerge", "--vmerge", "--hrows", "1", "--vcols", "1", "--lf"},
                         "姓名\t科目\n张三\t语文\n张三\t数学\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "┏━━┯━━┓\n┃姓名│科目┃\n┠──┼──┨\n┃张三│语文┃\n┃    ├──┨\n┃    │数学┃\n┗━━┷━━┛\n");
    // Space delimiter with a short row cannot be drawn: the source comes back.
    EXPECT_EQ(runCli({"text2table", "--delimiter", " "}, "a b\r\nc\r\n").out, "a b\r\nc\r\n");
    EXPECT_EQ(runCli({"text2table", "--hrows", "70000"}, "a").status, 2);
}
