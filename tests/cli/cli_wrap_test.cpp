/*
 * Checks that the wrap command breaks text into the same rows that TextStore and LineIndex form
 * for the edit area. The expected output is built in-process at each width and compared with what
 * moravel-text prints for the same text.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli_test_util.h"
#include "grid/line_index.h"
#include "grid/text_store.h"
#include "text/utf8.h"

namespace {

using namespace moravel;

// The rows the line index gives the edit area, one per line.
std::string indexRows(const std::string& utf8, int width)
{
    TextStore store;
    store.assign(u16(utf8));
    LineIndex index;
    index.setWrap(store, width);
    index.reset(store);
    std::u16string out;
    for (std::int64_t r = 0; r < index.rowCount(); ++r) {
        const LineIndex::Row row = index.row(store, r);
        // Rows are joined with CR LF, the same as wrap's default output, so a wrap break and a
        // line break in the text look the same.
        if (r > 0)
            out += u"\r\n";
        out += store.range(row.start, row.end - row.start);
    }
    return toUtf8(out);
}

TEST(CliWrap, RowsAsTheEditAreaFormsThem)
{
    // The text mixes CJK punctuation, a long URL, a decimal number, an empty line, a box table and
    // digit groups, so breaks fall at many kinds of boundary.
    const std::string text = "他说：“你好，世界。”然后（笑）走了……\r\n"
                             "See https://example.com/a/b?c=d for version 3.14159 of internationalization.\r\n"
                             "\r\n"
                             "┏━━━━┯━━━━┓\r\n┃甲乙丙│ab cd┃\r\n"
                             "共1,000,000人，约3.5%。";
    for (int width : {2, 5, 8, 13, 30, 200}) {
        const CliResult r = runCli({"wrap", "--width", std::to_string(width)}, text);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, indexRows(text, width)) << "width " << width;
    }
    // At width 5 the row breaks after "ab cd", and the space before ef starts the next row.
    EXPECT_EQ(runCli({"wrap", "--width", "5", "--lf"}, "ab cd ef\nx").out, "ab cd\n ef\nx");
    EXPECT_EQ(runCli({"wrap", "--width", "4"}, "").out, "");
    // A missing width, a width of 1 and a width that is not a number are all usage errors with
    // empty output.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"wrap"}, {"wrap", "--width", "1"},
                                                {"wrap", "--width", "x"}}) {
        const CliResult r = runCli(bad, "abc");
        EXPECT_EQ(r.status, 2) << bad.size();
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
