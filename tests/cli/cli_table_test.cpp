/*
 * Checks the excel command, which draws an empty box table, and the biao commands, which rewrite a
 * selected piece of a table. Each test runs moravel-text with runCli and compares its output.
 * Without --lf, lines end in CR LF.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

namespace {

// This is what excel prints with no options: two columns, and two rows of cells each two lines
// high, split by a ┠──┼──┨ line, with CR LF line ends.
const std::string kTable =
    "┏━━┯━━┓\r\n┃    │    ┃\r\n┃    │    ┃\r\n┠──┼──┨\r\n┃    │    ┃\r\n┃    │    ┃\r\n┗━━┷━━┛\r\n";

TEST(CliTable, AutoTable)
{
    EXPECT_EQ(runCli({"excel"}, "").out, kTable);
    auto r = runCli({"excel", "--rows", "1", "--cols", "1", "--row-spacing", "1", "--col-spacing", "1", "--lf"}, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "┏━┓\n┃  ┃\n┗━┛\n");
    // GBK output: ┏ is A9 B3.
    EXPECT_EQ(runCli({"excel", "--rows", "1", "--cols", "1", "--row-spacing", "1", "--col-spacing", "1", "--encoding",
                      "gbk"},
                     "")
                  .out.substr(0, 2),
              "\xA9\xB3");
    // Row counts that are zero, negative, not a number or too high, such as 100001, are usage
    // errors.
    for (const char* bad : {"0", "-3", "x", "100001"})
        EXPECT_EQ(runCli({"excel", "--rows", bad}, "").status, 2) << bad;
    // Large row and column counts together are also refused with status 2, and standard error says
    // the table is too large.
    auto huge = runCli({"excel", "--rows", "100000", "--cols", "100000"}, "");
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("too large"), std::string::npos);
}

TEST(CliTable, SelectionCommands)
{
    // Insert a column: from column 4 of the top line to column 6 of the bottom line.
    const std::string sel = "━┯━━┓\n┃    │    ┃\n┃    │    ┃\n┠──┼──┨\n┃    │    ┃\n┃    │    ┃\n┗━━";
    EXPECT_EQ(runCli({"biao1", "--lf"}, sel).out,
              "━┯━━━┯━━┓\n┃    │      │    ┃\n┃    │      │    ┃\n┠──┼───┼──┨\n┃    │      │    ┃\n"
              "┃    │      │    ┃\n┗━━┷━━━");
    EXPECT_EQ(runCli({"biao5", "--lf"}, "┠──┼──┨\n").out, "┠──┼──┨\n┃    │    ┃\n┠──┼──┨\n");
    // biao6 turns a line of crossings into a row of blank cells, with ┤ and ├ at its two ends.
    EXPECT_EQ(runCli({"biao6"}, "┼──┼──┼").out, "┤    │    ├");
    EXPECT_EQ(runCli({"biao7"}, "┯").out, "━");
    // Merge the whole table.
    const std::string whole = kTable.substr(0, kTable.size() - 2);
    EXPECT_EQ(runCli({"biao8"}, whole).out,
              "┏━━━━━┓\r\n┃          ┃\r\n┃          ┃\r\n┃          ┃\r\n┃          ┃\r\n┃          ┃\r\n┗━━━━━┛");
    // Wrong shapes come back unchanged, with exit status 0.
    for (const char* cmd : {"biao1", "biao2", "biao3", "biao4", "biao5", "biao6", "biao8", "biao10"}) {
        auto r = runCli({cmd}, "plain text");
        EXPECT_EQ(r.status, 0) << cmd;
        EXPECT_EQ(r.out, "plain text") << cmd;
    }
    EXPECT_EQ(runCli({"biao2"}, "").out, "");
    // A command name that does not exist is a usage error.
    EXPECT_EQ(runCli({"biao9x"}, "").status, 2);
}

}  // namespace
