#include <gtest/gtest.h>

#include "cli/cli_test_util.h"

TEST(CliReflow, LinedlcpAndAlias)
{
    const std::string in = "　　甲乙\r\n丙丁\r\n　　戊己";
    const std::string out = "    甲乙丙丁\r\n\r\n    戊己";
    for (const char* name : {"linedlcp", "reflow"}) {
        CliResult r = runCli({name}, in);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, out) << name;
    }
    EXPECT_EQ(runCli({"linedlcp"}, "").out, "    ");
    // With --lf the LF line breaks count; without it they are characters.
    EXPECT_EQ(runCli({"linedlcp", "--lf"}, "甲\n\n乙\n丙").out, "    甲\n\n    乙丙");
    EXPECT_EQ(runCli({"linedlcp"}, "甲\n\n乙\n丙").out, "    甲\n\n乙\n丙");
    // GBK bytes in and out: "甲" is BC D7, "乙" is D2 D2.
    EXPECT_EQ(runCli({"linedlcp", "--encoding", "gbk"}, "\xBC\xD7\r\n\r\n\xD2\xD2").out,
              "    \xBC\xD7\r\n\r\n    \xD2\xD2");
}

TEST(CliReflow, EachTidyFunctionByName)
{
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"digcp", "甲\r\n１", "甲\r\n 1"},
        {"spcp", "a\r\nb\r\n c", "ab\r\n\r\n     c"},
        {"DellSpace", "  a", "a\r\n"},
        {"DelrSpace", "a  ", "a\r\n"},
        {"DnSpace", "中 文", "中文\r\n"},
        {"Delagain", "a\r\na", "a\r\n"},
        {"DelSpace", "a\r\n  \r\nb", "a\r\nb\r\n"},
        {"addline", "a\r\nb", "a\r\n\r\nb"},
        {"addSpace", "a\r\nb", "a\r\n    b"},
        {"jh2slh", "中.", "中。"},
        {"bjbd2qjbd", "(\"a\")", "（“a”）"},
        {"bjyh2qjyh", "\"a\"", "“a”"},
        {"clearma", "a 中", " 中"},
    };
    for (const auto& c : cases) {
        CliResult r = runCli({c.name}, c.in);
        EXPECT_EQ(r.status, 0) << c.name << r.err;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

TEST(CliReflow, TidyChainsInOrder)
{
    // digcp before spcp makes the numbered line a paragraph; after, it has no such effect.
    EXPECT_EQ(runCli({"tidy", "--ops", "digcp,spcp"}, "甲\r\n1乙").out, "甲\r\n\r\n     1乙");
    EXPECT_EQ(runCli({"tidy", "--ops", "spcp,digcp"}, "甲\r\n1乙").out, "甲1乙");
    EXPECT_EQ(runCli({"tidy", "--ops", "DellSpace,Delagain,linedlcp"}, " a\r\na").out, "    a");
    EXPECT_EQ(runCli({"tidy", "--ops", "jh2slh"}, "").out, "");
}

TEST(CliReflow, UsageErrors)
{
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"tidy"},
             {"tidy", "--ops"},
             {"tidy", "--ops", "nosuch"},
             {"tidy", "--ops", "digcp,,spcp"},
             {"tidy", "--ops", ""},
             {"tidy", "--ops", "digcp,reflow"},
             {"tidy", "--ops", "Digcp"},
             {"linedlcp", "--ops", "digcp"},
         }) {
        CliResult r = runCli(args, "a");
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_FALSE(r.err.empty());
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_NE(runCli({"tidy", "--ops", "digcp,nosuch"}, "a").err.find("nosuch"), std::string::npos);
}

TEST(CliReflow, HelpListsTheCommands)
{
    CliResult all = runCli({"--help"}, "");
    for (const char* name : {"linedlcp", "reflow", "DnSpace", "bjyh2qjyh", "tidy"})
        EXPECT_NE(all.out.find(name), std::string::npos) << name;
    EXPECT_NE(runCli({"tidy", "--help"}, "").out.find("clearma"), std::string::npos);
}
