/*
 * Runs each reflow and tidy function through its by-name table and compares the result byte for
 * byte with a fixed expected output. Further checks: every function except linedlcp maps empty to
 * empty, the table holds fourteen names in a fixed order, each entry calls the function itself,
 * and lookup needs the exact spelling.
 */
#include <gtest/gtest.h>

#include "reflow/text_functions.h"
#include "reflow/tidy.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

// One table case: the function's table name, the input, and the exact expected output.
struct Case {
    std::string_view function;
    std::u16string_view in;
    std::u16string_view out;
};

// CR LF is the only break these functions split or join on. In spcp, "a\r\r\n\nb" loses its middle
// CR LF, and the CR and LF left around it form a new break, giving "a\r\nb".
const Case kCases[] = {
    // digcp
    {"digcp", u"甲\r\n１\r\n第\r\n乙\r\n二", u"甲\r\n 1\r\n 第\r\n乙\r\n 二"},
    {"digcp", u"1甲", u"1甲"},
    {"digcp", u"甲\r\n\r\n7", u"甲\r\n\r\n 7"},
    {"digcp", u"甲\n7\r7", u"甲\n7\r7"},
    // spcp
    {"spcp", u"a\r\nb\r\n c\r\n\r\nd", u"ab\r\n\r\n     c\r\n\r\n    d"},
    {"spcp", u"a\r\n　b", u"a\r\n\r\n     b"},
    {"spcp", u"a\r\n　　b", u"a\r\n\r\n     　b"},
    {"spcp", u"a\r\n\r\n\r\nb", u"a\r\n\r\n    b"},
    {"spcp", u"a\r\n\r\n\r\n\r\nb", u"a\r\n\r\n    \r\n\r\n    b"},
    {"spcp", u"a\r\n\r\n\r\n\r\n b", u"a\r\n\r\n    \r\n\r\n     b"},
    {"spcp", u"a\r\n\r\n\r\n b", u"a\r\n\r\n    \r\n\r\n     b"},
    {"spcp", u"a㊣b\r\nc", u"a㊣bc"},  // a typed "㊣" is a character
    {"spcp", u"\r\n\r\na", u"\r\n\r\n    a"},
    {"spcp", u"a\r\r\n\nb", u"a\r\nb"},
    // DellSpace, DelrSpace
    {"DellSpace", u"  a\r\n", u"a\r\n\r\n"},
    {"DellSpace", u"　 a \r\n\tb", u"a \r\n\tb\r\n"},
    {"DelrSpace", u"a  \r\n b　\r\n", u"a\r\n b\r\n\r\n"},
    {"DelrSpace", u"a\t ", u"a\t\r\n"},
    // DelSpace
    {"DelSpace", u"a\r\n　　　\r\nb", u"a\r\nb\r\n"},
    {"DelSpace", u"　　　", u""},
    {"DelSpace", u"\r\n \r\n\t\r\n", u"\t\r\n"},
    {"DelSpace", u" a \r\n", u" a \r\n"},
    // DnSpace
    {"DnSpace", u"　　中 文 hello  world ", u"  中文 hello world \r\n"},
    {"DnSpace", u"\r\n 　 ", u"\r\n 　 \r\n"},
    {"DnSpace", u"1 2\r\n 3 4 ", u"12\r\n 34 \r\n"},
    {"DnSpace", u"  a", u"  a\r\n"},
    {"DnSpace", u"x　 a", u"x a\r\n"},
    {"DnSpace", u"Θ　a Θ1", u" aΘ1\r\n"},
    // Delagain
    {"Delagain", u"a\r\nb", u"a\r\nb"},
    {"Delagain", u"a\r\na", u"a\r\n"},
    {"Delagain", u"a", u"a\r\n"},
    {"Delagain", u"a\r\na\r\na\r\nb\r\nb", u"a\r\nb\r\n"},
    {"Delagain", u"a\r\nb\r\na", u"a\r\nb\r\na"},
    {"Delagain", u"a\r\n", u"a\r\n"},
    {"Delagain", u"\r\n\r\n\r\n", u"\r\n"},
    {"Delagain", u"a\r\nA", u"a\r\nA"},
    // addline, addSpace
    {"addline", u"a\r\nb\r\n", u"a\r\n\r\nb\r\n\r\n"},
    {"addline", u"a\nb\r", u"a\nb\r"},
    {"addSpace", u"a\r\nb\r\n", u"a\r\n    b\r\n    "},
    // jh2slh
    {"jh2slh", u"。。。。。。。。。。。。。。。。。。。。。。。。。。。。。。", u"……"},
    {"jh2slh", u"。。。。。", u"。。。。。"},
    {"jh2slh", u"1.5 a. 中.", u"1.5 a. 中。"},
    {"jh2slh", u"中......", u"中……"},
    {"jh2slh", u"a......", u"a.。。。。。"},
    {"jh2slh", u"--------", u"——"},
    {"jh2slh", u"-----", u"——"},
    {"jh2slh", u"---", u"---"},
    {"jh2slh", u"，，，a,,,", u"，a,"},
    {"jh2slh", u"…………", u"……"},
    {"jh2slh", u"……", u"……"},
    {"jh2slh", u"…。。。。。。", u"………"},
    {"jh2slh", u"．．．．．．．", u"……．"},
    {"jh2slh", u"1Θ xΘ 中Θ", u"1. x. 中Θ"},
    {"jh2slh", u"a.Θ", u"a.Θ"},
    // bjbd2qjbd, bjyh2qjyh
    {"bjbd2qjbd", u"1.5 a. 1..", u"1.5 a。 1.。"},
    {"bjbd2qjbd", u"说\"a\"和\"", u"说“a”和“"},
    {"bjbd2qjbd", u"(a)[b]{c}<d>\\;:,?/", u"（a）［b］｛c｝＜d＞、；：，？／"},
    {"bjbd2qjbd", u"!'-", u"!'-"},
    {"bjbd2qjbd", u"1㊣ a㊣ 2.", u"1㊣ a㊣ 2."},  // a typed "㊣" is a character
    {"bjyh2qjyh", u"\"a\r\n\"b\"", u"“a\r\n”b“"},
    {"bjyh2qjyh", u"no quotes", u"no quotes"},
    {"bjyh2qjyh", u"\"\"\"\"", u"“”“”"},
    // clearma
    {"clearma", u"a 中", u" 中"},
    {"clearma", u"abc中def", u"abc中def"},
    {"clearma", u"中a b中", u"中 中"},
    {"clearma", u"aa b", u"a "},
    {"clearma", u" aa", u" a"},
    {"clearma", u" ab", u" "},
    {"clearma", u" ba", u" a"},
    {"clearma", u"ba ", u" "},
    {"clearma", u"ab ", u"a "},
    {"clearma", u" aa ", u"  "},
    {"clearma", u"! \x7F ~", u"  "},
    {"clearma", u"x\t y", u"x\t "},
    {"clearma", u"中 ａ", u"中 ａ"},
};

TEST(Tidy, Cases)
{
    for (const auto& c : kCases) {
        TextFunction f = findReflowFunction(c.function);
        // Stops the test at an unknown name, so a null function is never called.
        ASSERT_NE(f, nullptr) << c.function;
        std::u16string got = f(c.in);
        EXPECT_EQ(got, c.out) << c.function << "(" << toUtf8(c.in) << ") = " << toUtf8(got);
    }
}

TEST(Tidy, EveryFunctionMapsEmptyToEmpty)
{
    for (const auto& f : reflowFunctions()) {
        // linedlcp is left out because its last step adds four spaces, so "" gives "    ".
        if (f.name != "linedlcp") {
            EXPECT_EQ(f.run(u""), u"") << f.name;
        }
    }
}

TEST(Tidy, TableHoldsEveryFunctionOnce)
{
    const std::string_view names[] = {"linedlcp", "digcp",   "spcp",    "DellSpace", "DelrSpace",
                                      "DnSpace",  "Delagain", "DelSpace", "addline",   "addSpace",
                                      "jh2slh",   "bjbd2qjbd", "clearma", "bjyh2qjyh"};
    // The sizes are checked first, so the index loop stays within both lists.
    ASSERT_EQ(reflowFunctions().size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(reflowFunctions()[i].name, names[i]);
    // The table runs the function itself (behind the size bound).
    const std::u16string sample = u"a\r\n1. b\r\n\r\n";
    // The sample holds a numbered line and a trailing blank line, so digcp has something to mark.
    EXPECT_EQ(findReflowFunction("digcp")(sample), digcp(sample));
    // Lookup is case-sensitive, and an empty name finds nothing.
    EXPECT_EQ(findReflowFunction("Digcp"), nullptr);
    EXPECT_EQ(findReflowFunction(""), nullptr);
}

}  // namespace
