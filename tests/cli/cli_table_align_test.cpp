/*
 * Runs moravel-text through runCli on small box-drawing tables and checks the output and exit
 * status of the dqcell, biao9 and reorder commands.
 */
#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

namespace {

const std::string kTable = "┏━┯━━┓\n┃ a│bb  ┃\n┗━┷━━┛\n";

TEST(CliTableAlign, AlignmentModes)
{
    EXPECT_EQ(runCli({"dqcell", "--mode", "2"}, " a  ").out, "   a");
    EXPECT_EQ(runCli({"biao9"}, "┃ a│bb  ┃").out, "┃a │ bb ┃");
    EXPECT_EQ(runCli({"biao9", "--mode", "1"}, "┃ a│bb  ┃").out, "┃a │bb  ┃");
    // A selection holding the heavy border is returned unchanged.
    EXPECT_EQ(runCli({"biao9", "--lf"}, kTable).out, kTable);
    // A mode value that is not accepted is a usage error with exit status 2.
    EXPECT_EQ(runCli({"dqcell", "--mode", "3"}, "x").status, 2);
}

TEST(CliTableAlign, Reorder)
{
    auto r = runCli({"reorder", "--lf", "--order", "1,0"}, kTable);
    EXPECT_EQ(r.status, 0);
    // Order 1,0 swaps the two columns, and the border pieces move with them, so ━ and ━━ trade
    // places in the top and bottom lines.
    EXPECT_EQ(r.out, "┏━━┯━┓\n┃bb  │ a┃\n┗━━┷━┛\n");
    struct Case {
        std::string order, input;
        int status;
    };
    // Bad order lists are usage errors (status 2). A selection that does not start at the ┏, or
    // whose middle row has no │ to split it, is refused with status 1. Each bad case writes
    // nothing to standard output and a message to standard error.
    const Case cases[] = {
        {"0", kTable, 2},             // not every column
        {"0,0", kTable, 2},           // a column twice
        {"1,x", kTable, 2},           // not a number
        {"1,0", kTable.substr(3), 1},  // not from the ┏
        {"1,0", "┏━┯━━┓\n┃ a      ┃\n┗━┷━━┛\n", 1},  // merged cells
    };
    for (const Case& c : cases) {
        const auto bad = runCli({"reorder", "--lf", "--order", c.order}, c.input);
        EXPECT_EQ(bad.status, c.status) << c.order;
        EXPECT_TRUE(bad.out.empty());
        EXPECT_FALSE(bad.err.empty());
    }
}

}  // namespace
