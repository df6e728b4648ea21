/*
 * Checks the replace and findall commands of moravel-text. Each table case puts its options after
 * the command name, runs the command on the input, and checks the exit status, the output and, for
 * refusals, the message on standard error. Searches run on text with CR LF line breaks, so ^回车符
 * stands for a line break.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

namespace {
// Joins n copies of piece. When n is zero or negative, the result is empty.
std::string repeated(const std::string& piece, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}
}  // namespace

TEST(CliFind, Replace)
{
    // Without --match-case, ab also matches ＡＢ. --whole-word also removes the spaces around the
    // word. --one-by-one replaces character by character in turn, so a becomes b and then c, and
    // aab becomes ccc.
    struct Case {
        std::vector<std::string> args;
        std::string in, out;
    } cases[] = {
        {{"--find", "  ", "--with", " "}, "a    b  c", "a b c"},
        {{"--find", "ab", "--with", "x"}, "ＡＢ ab", "x x"},
        {{"--find", "ab", "--with", "x", "--match-case"}, "ＡＢ ab", "ＡＢ x"},
        {{"--find", "cat", "--with", "dog", "--whole-word"}, "a cat sat", "adogsat"},
        {{"--find", "^回车符", "--with", "^制表位"}, "甲\r\n乙", "甲\t乙"},
        {{"--find", "ab", "--with", "bc", "--one-by-one"}, "aab", "ccc"},
        {{"--find", "(\\d+)-(\\d+)", "--with", "$2-$1", "--regex", "--global"}, "1-2 3-4", "2-1 4-3"},
        {{"--find", "\\d", "--with", "#", "--regex"}, "a1b2", "a#b2"},
        {{"--find", "^", "--with", "> ", "--regex", "--global", "--multiline"}, "a\r\nb", "> a\r\n> b"},
        {{"--find", "A", "--with", "^回车符", "--regex", "--global"}, "bab", "b\r\nb"},
        {{"--find", "x", "--with", "y", "--regex"}, "", ""},
        {{"--find", "", "--with", "-", "--regex", "--global"}, "x😀", "-x-😀-"},
        // One pass triples the text and leaves no "b": it converges.
        {{"--find", "b", "--with", "xyz"}, std::string(3000, 'b'), repeated("xyz", 3000)},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"replace"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args, c.in);
        // The second option, the search text, labels each failure.
        EXPECT_EQ(r.status, 0) << c.args[1] << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args[1];
    }
    // --lf: LF line breaks become CR LF for the search and back.
    EXPECT_EQ(runCli({"replace", "--find", "^回车符", "--with", "，", "--lf"}, "甲\n乙\n").out, "甲，乙，");
}

TEST(CliFind, RefusalsExitOneWithTheMessage)
{
    // Each case is refused with status 1. Replacing a with A needs --match-case. --one-by-one
    // needs texts of equal length. A replacement that creates new matches without end is stopped.
    // A regex syntax error reports its position. A backtracking-heavy pattern is reported as too
    // complex.
    struct Case {
        std::vector<std::string> args;
        std::string in, message;
    } cases[] = {
        {{"--find", "a", "--with", "A"}, "aab", "请先选中区分大小写选项"},
        {{"--find", "ab", "--with", "a", "--one-by-one"}, "aab", "长度一致"},
        {{"--find", "ab", "--with", "bbaa", "--match-case"}, "aab", "已停止全部替换"},
        {{"--find", "a)", "--with", "x", "--regex"}, "aab", "第 2 个字符处"},
        {{"--find", "^(a+)+$", "--with", "x", "--regex"}, std::string(3000, 'a') + "!", "过于复杂"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"replace"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = runCli(args, c.in);
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_TRUE(r.out.empty()) << c.args[1];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args[1] << ": " << r.err;
    }
    // A missing --find is a usage error, and findall without any option is too.
    EXPECT_EQ(runCli({"replace", "--with", "x"}, "a").status, 2);
    EXPECT_EQ(runCli({"findall"}, "a").status, 2);
}

TEST(CliFind, FindAll)
{
    // Offsets and lengths count UTF-16 code units of the CR LF text.
    EXPECT_EQ(runCli({"findall", "--find", "ab"}, "中ab ＡＢ abab").out, "1 2\n4 2\n7 2\n9 2\n");
    EXPECT_EQ(runCli({"findall", "--find", "ab", "--match-case"}, "中ab ＡＢ").out, "1 2\n");
    // Matches do not overlap: aaaa gives matches at 0 and 2, and the final lone a is too short.
    EXPECT_EQ(runCli({"findall", "--find", "aa"}, "aaaa a").out, "0 2\n2 2\n");
    // A whole-word match takes the spaces on both sides: offset 1, length 3. The final b has no
    // space after it and is not reported.
    EXPECT_EQ(runCli({"findall", "--find", "b", "--whole-word"}, "a b c b").out, "1 3\n");
    // The CR LF after a is found at offset 1 with length 2.
    EXPECT_EQ(runCli({"findall", "--find", "^回车符"}, "a\r\nb").out, "1 2\n");
    // A pattern that can match empty text also reports empty matches: b gives an empty match at 0,
    // then aa at 1 with length 2, then empty matches at 3 and at the end, 4.
    EXPECT_EQ(runCli({"findall", "--find", "a*", "--regex", "--global"}, "baac").out, "0 0\n1 2\n3 0\n4 0\n");
    // Without --global only the first match is reported. The pattern A matches a because case is
    // not matched by default.
    EXPECT_EQ(runCli({"findall", "--find", "A", "--regex"}, "bab a").out, "1 1\n");
    const CliResult none = runCli({"findall", "--find", "x"}, "abc");
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    // An invalid regex is a refusal with status 1, not a usage error.
    EXPECT_EQ(runCli({"findall", "--find", "(", "--regex"}, "abc").status, 1);
}
