/*
 * Runs the conversion commands of moravel-text on small inputs and compares their exact output.
 * The commands cover vertical pages (h2s and s2h), line and column rearrangements, sorting,
 * simplified and traditional script, full and half width, and table to text. Bad numeric options
 * must be usage errors with status 2. An oversized page must be a refusal with status 1. Empty
 * input must give empty output for every command listed.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

TEST(CliConvert, VerticalTextBothWays)
{
    // With three rows and two columns, columns fill from the right: abc runs down the right column
    // in full-width form. The page ends with two empty lines.
    const std::string page = "┏━┯━┓\r\n┃　│ａ┃\r\n┃　│ｂ┃\r\n┃　│ｃ┃\r\n┗━┷━┛\r\n\r\n\r\n";
    EXPECT_EQ(runCli({"h2s", "--rows", "3", "--cols", "2"}, "abc").out, page);
    EXPECT_EQ(runCli({"s2h", "--rows", "20", "--cols", "20"}, runCli({"h2s"}, "ab cd").out).out,
              "ab  cd  \r\n\r\n    \r\n\r\n    ");
    // --lf: LF in, LF out.
    EXPECT_EQ(runCli({"h2s", "--rows", "1", "--cols", "2", "--lf"}, "a\nb").out,
              "┏━┯━┓\n┃　│ａ┃\n┗━┷━┛\n\n\n┏━┯━┓\n┃　│ｂ┃\n┗━┷━┛\n\n\n");
}

TEST(CliConvert, VerticalTextStyle)
{
    // With one row, columns fill right to left, so a lands in the right cell and b in the left.
    // The --style string supplies the box characters.
    const std::string drawn = runCli({"h2s", "--rows", "1", "--cols", "2", "--style", "╭─┬╮││╰┴╯├┤┼"}, "ab").out;
    EXPECT_EQ(drawn, "╭─┬─╮\r\n│ｂ│ａ│\r\n╰─┴─╯\r\n\r\n\r\n");
    // When s2h is given the same style, it reads the drawn page back to the original characters.
    EXPECT_EQ(runCli({"s2h", "--rows", "1", "--cols", "2", "--style", "╭─┬╮││╰┴╯├┤┼"}, drawn).out.substr(0, 2),
              "ab");
}

TEST(CliConvert, VerticalTextRefusesUnusableNumbers)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"h2s", "--rows", "0"},
             {"h2s", "--cols", "-2"},
             {"h2s", "--rows", "abc"},
             {"s2h", "--rows", "2.5"},
         }) {
        CliResult r = runCli(args, "abc");
        EXPECT_EQ(r.status, 2) << args[1] << " " << args[2];
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    // Pages too large for the size bound: a refused result, not a usage error.
    CliResult huge = runCli({"h2s", "--rows", "100000", "--cols", "100000"}, "abc");
    EXPECT_EQ(huge.status, 1);
    EXPECT_NE(huge.err.find("larger than"), std::string::npos) << huge.err;
    EXPECT_TRUE(huge.out.empty());
}

TEST(CliConvert, Rearrangements)
{
    // left2right reverses the characters of each line, and up2down reverses the order of the
    // lines.
    EXPECT_EQ(runCli({"left2right"}, "abc\r\n12").out, "cba\r\n21");
    EXPECT_EQ(runCli({"up2down"}, "1\r\n2\r\n3").out, "3\r\n2\r\n1");
    EXPECT_EQ(runCli({"hang2l"}, "1\r\n2\r\n3\r\n4\r\n5").out, "1　4\r\n2　5\r\n3\r\n");
    EXPECT_EQ(runCli({"l2hang"}, "abcde\r\n123").out, "ab\r\n1\r\ncde\r\n23\r\n");
    EXPECT_EQ(runCli({"l2hang", "--width", "3"}, "ab\r\nabc  x").out, "ab\r\nabc\r\n\r\nx\r\n");
    EXPECT_EQ(runCli({"l2hang", "--width", "-1"}, "ab\r\n x").out, "\r\n\r\nab\r\nx\r\n");
}

TEST(CliConvert, Sorttxt)
{
    // Sorting by line drops the repeated b and orders a, ab, b.
    EXPECT_EQ(runCli({"sorttxt"}, "b\r\na\r\nb\r\nab").out, "a\r\nab\r\nb");
    EXPECT_EQ(runCli({"sorttxt"}, "c，a，b").out, "c，a，b");  // question cancelled
    EXPECT_EQ(runCli({"sorttxt", "--delimiter", "，"}, "c，a，b").out, "a，b，c");
    // The word tab names a tab character as the delimiter.
    EXPECT_EQ(runCli({"sorttxt", "--delimiter", "tab"}, "c\ta\tb").out, "a\tb\tc");
}

TEST(CliConvert, SimplifiedTraditional)
{
    EXPECT_EQ(runCli({"s2t"}, "简体中文").out, "簡體中文");
    EXPECT_EQ(runCli({"t2s"}, "簡體中文").out, "简体中文");
    EXPECT_EQ(runCli({"jf2fj"}, "简体").out, "簡體");
    EXPECT_EQ(runCli({"jf2fj", "--direction", "4"}, "简体").out, "簡體");
    EXPECT_EQ(runCli({"jf2fj", "--direction", "2"}, "簡體").out, "简体");
    // Direction 4, also the default, gives traditional script and direction 2 gives simplified.
    // Direction 3 is a usage error.
    EXPECT_EQ(runCli({"jf2fj", "--direction", "3"}, "简体").status, 2);
    // GBK in and out: 简 is BC F2 and 簡 is BA 86.
    EXPECT_EQ(runCli({"s2t", "--encoding", "gbk"}, "\xBC\xF2").out, "\xBA\x86");
}

TEST(CliConvert, Qbj)
{
    // By default the comma and period become full-width, the letters stay, and two spaces become
    // one ideographic space.
    EXPECT_EQ(runCli({"qbj"}, "a, b.  c").out, "a， b。　c");
    EXPECT_EQ(runCli({"qbj", "--direction", "2"}, "（。）").out, "(.)");
    // --scope picks which classes convert: here digits and lower-case letters, leaving the comma
    // and the capital B.
    EXPECT_EQ(runCli({"qbj", "--scope", "digits,lower"}, "a1,B").out, "ａ１,B");
    // Straight double quotes alternate between opening and closing curly quotes.
    EXPECT_EQ(runCli({"qbj", "--scope", "quotes"}, "\"x\"\"").out, "“x”“");
    EXPECT_EQ(runCli({"qbj", "--scope", "none"}, "a, b").out, "a, b");
    EXPECT_EQ(runCli({"qbj", "--scope", "bogus"}, "a").status, 2);
    EXPECT_EQ(runCli({"qbj", "--direction", "0"}, "a").status, 2);
}

TEST(CliConvert, Table2text)
{
    // The cells keep their padding and are joined by tabs. The box lines leave no cell text, and
    // the output starts with an empty line.
    EXPECT_EQ(runCli({"table2text"}, "┏━━┯━━┓\r\n┃a   │b   ┃\r\n┠──┼──┨\r\n┃c   │d   ┃\r\n┗━━┷━━┛").out,
              "\r\na   \tb   \r\nc   \td   \r\n");
}

TEST(CliConvert, EmptyInputGivesEmptyOutput)
{
    for (const char* cmd : {"h2s", "s2h", "left2right", "up2down", "sorttxt", "hang2l", "l2hang", "jf2fj", "s2t",
                            "t2s", "qbj", "table2text"}) {
        CliResult r = runCli({cmd}, "");
        EXPECT_EQ(r.status, 0) << cmd << " " << r.err;
        EXPECT_EQ(r.out, "") << cmd;
    }
}
