/*
 * Checks specialdel's six operations, chosen by --op, then cdata's conversion of yyyymmdd dates to
 * Chinese text, then addstr's per-line prefix and suffix.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

namespace {

// Op 0 removes every character listed in --chars. Ops 1 and 2 delete before the caret and from the
// caret on; a caret past the end deletes all or nothing. Op 3 joins the lines. Ops 4 and 5 cut n
// characters from the start or the end of each line, keeping the breaks. An n of zero or below
// leaves the text alone.
TEST(CliEdit, SpecialDelete)
{
    const struct {
        std::vector<std::string> args;
        std::string in, out;
    } cases[] = {
        {{"--op", "0", "--chars", "12"}, "a1b2c12", "abc"},
        {{"--op", "0", "--chars", ""}, "a1", "a1"},
        {{"--op", "1", "--caret", "3"}, "甲乙丙丁", "丁"},
        {{"--op", "1", "--caret", "99"}, "甲乙", ""},
        {{"--op", "2", "--caret", "1"}, "甲乙丙丁", "甲"},
        {{"--op", "2", "--caret", "99"}, "甲乙", "甲乙"},
        // A caret between the halves of a pair stands before the pair.
        {{"--op", "1", "--caret", "2"}, "x😀y", "😀y"},
        {{"--op", "2", "--caret", "2"}, "x😀y", "x"},
        {{"--op", "3"}, "一\r\n二\r\n三", "一二三"},
        {{"--op", "3", "--lf"}, "一\n二\n", "一二"},
        {{"--op", "4", "--n", "1"}, "ab\r\ncd", "b\r\nd"},
        {{"--op", "4", "--n", "1", "--lf"}, "ab\ncd\n", "b\nd\n"},
        {{"--op", "5", "--n", "1"}, "ab\r\ncd", "a\r\nc"},
        {{"--op", "5", "--n", "99999999999"}, "ab\r\ncd", "\r\n"},
        {{"--op", "4", "--n", "0"}, "ab", "ab"},
        {{"--op", "5", "--n", "-4"}, "ab", "ab"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"specialdel"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args, c.in);
        // The operation number is logged so that a failing case can be told apart.
        EXPECT_EQ(r.status, 0) << c.args[1] << " " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
    // Usage errors: no op, op out of range, a missing or bad option.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"--op", "6"},
                                               {"--op", "x"},
                                               {"--op", "0"},
                                               {"--op", "1"},
                                               {"--op", "4"},
                                               {"--op", "1", "--caret", "-1"},
                                               {"--op", "4", "--n", "abc"}}) {
        // Ops 0, 1 and 4 given alone lack their required --chars, --caret or --n. A usage error
        // writes nothing to standard output.
        std::vector<std::string> args = {"specialdel"};
        args.insert(args.end(), bad.begin(), bad.end());
        const CliResult r = runCli(args, "text");
        EXPECT_EQ(r.status, 2) << (bad.empty() ? "" : bad.back());
        EXPECT_EQ(r.out, "");
    }
}

TEST(CliEdit, ChineseDate)
{
    // A trailing line break after the eight digits is accepted.
    EXPECT_EQ(runCli({"cdata"}, "20241231").out, "二○二四年十二月三十一日");
    EXPECT_EQ(runCli({"cdata"}, "20241020\n").out, "二○二四年十月二十日");
    // GBK output of 年 is C4 EA.
    EXPECT_EQ(runCli({"cdata", "--encoding", "gbk"}, "20240105").out, "\xB6\xFE\xA1\xF0\xB6\xFE\xCB\xC4\xC4\xEA"
                                                                    "\xD2\xBB\xD4\xC2\xCE\xE5\xC8\xD5");
    // Bad dates are input errors with status 1, not usage errors. Nothing is written and the
    // message names the expected yyyymmdd form.
    for (const char* bad : {"", "2024123", "202412311", "2024-1-1", "abcdefgh"}) {
        const CliResult r = runCli({"cdata"}, bad);
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_NE(r.err.find("yyyymmdd"), std::string::npos) << bad;
    }
}

TEST(CliEdit, Addstr)
{
    // Each line gets both strings, and the CR LF between the lines is kept.
    EXPECT_EQ(runCli({"addstr", "--prefix", "“", "--suffix", "”"}, "甲\r\n乙").out, "“甲”\r\n“乙”");
    // The final LF opens an empty last line, which still gets its prefix.
    EXPECT_EQ(runCli({"addstr", "--prefix", "> ", "--lf"}, "a\nb\n").out, "> a\n> b\n> ");
    // Empty input has no line at all, so nothing is added.
    EXPECT_EQ(runCli({"addstr", "--suffix", ";"}, "").out, "");
}

}  // namespace
