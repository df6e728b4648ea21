#include <gtest/gtest.h>
#include <unistd.h>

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
    // Each command's line says whether it streams, and so does its own help.
    const auto lineOf = [&](const std::string& name) {
        const std::size_t at = all.out.find("\n  " + name + " ");
        return at == std::string::npos ? std::string() : all.out.substr(at + 1, all.out.find('\n', at + 1) - at - 1);
    };
    for (const char* name : {"s2t", "qbj", "DnSpace", "tidy", "replace", "wrap"})
        EXPECT_NE(lineOf(name).find("[streamed]"), std::string::npos) << name;
    for (const char* name : {"up2down", "sorttxt", "text2table", "findall"}) {
        EXPECT_FALSE(lineOf(name).empty()) << name;
        EXPECT_EQ(lineOf(name).find("[streamed]"), std::string::npos) << name;
    }
    EXPECT_NE(runCli({"s2t", "--help"}, "").out.find("Input: streamed"), std::string::npos);
    EXPECT_NE(runCli({"h2s", "--help"}, "").out.find("Input: read whole"), std::string::npos);
}

namespace {

// Runs moravel-text with its input coming through a pipe rather than a file.
CliResult runCliPiped(const std::vector<std::string>& args, const std::string& input)
{
    char inName[] = "/tmp/mvcli-pipe-XXXXXX";
    int fd = mkstemp(inName);
    std::FILE* f = fdopen(fd, "wb");
    std::fwrite(input.data(), 1, input.size(), f);
    std::fclose(f);
    std::string cmd = "cat " + shellQuote(inName) + " | " + shellQuote(MORAVEL_TEXT_BIN);
    for (const auto& a : args)
        cmd += " " + shellQuote(a);
    cmd += " 2>/dev/null";
    CliResult r{0, {}, {}};
    std::FILE* p = popen(cmd.c_str(), "r");
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::remove(inName);
    return r;
}

// About 300 KB: several of the slices moravel-text reads at a time, with
// multi-byte characters, surrogate pairs, spaces and CR LF pairs falling
// on every possible slice boundary.
std::string bigMixedInput()
{
    const std::string pieces[] = {"中", "文", "\xF0\x9F\x98\x80", "a", " ", "　", "\r\n", "\r\n\r\n", "1", "Θ", "㊣",
                                  "\r", "\n", "é", "第", " x"};
    std::string s;
    unsigned state = 12345;
    while (s.size() < 300000) {
        state = state * 1103515245u + 12345u;
        s += pieces[(state >> 16) % std::size(pieces)];
    }
    return s;
}

}  // namespace

TEST(CliReflow, LargeInputReflowsTheSameInSlices)
{
    // linedlcp reads a large input slice by slice; tidy --ops runs the
    // function on the whole text: both must agree byte for byte.
    // The first slice (32 KiB) ends between a CR and its LF.
    const std::string in = std::string(32767, 'x') + "\r\n 1" + bigMixedInput();
    const CliResult whole = runCli({"tidy", "--ops", "linedlcp"}, in);
    ASSERT_EQ(whole.status, 0);
    const CliResult sliced = runCli({"linedlcp"}, in);
    EXPECT_EQ(sliced.status, 0);
    EXPECT_TRUE(sliced.out == whole.out) << "file input differs";
    const CliResult piped = runCliPiped({"linedlcp"}, in);
    EXPECT_EQ(piped.status, 0);
    EXPECT_TRUE(piped.out == whole.out) << "piped input differs";
    // With --lf, CR LF pairs and lone LFs cut by slice boundaries too.
    const CliResult wholeLf = runCli({"tidy", "--ops", "linedlcp", "--lf"}, in);
    ASSERT_EQ(wholeLf.status, 0);
    const CliResult slicedLf = runCli({"linedlcp", "--lf"}, in);
    EXPECT_EQ(slicedLf.status, 0);
    EXPECT_TRUE(slicedLf.out == wholeLf.out) << "--lf differs";
    EXPECT_TRUE(slicedLf.out != sliced.out);
}

TEST(CliReflow, OnlyTheWholeTextCommandsHaveASizeBound)
{
    // A file one byte past the largest text (sparse, so nothing is
    // written to disk): a command that needs the whole text refuses it
    // before reading, writing nothing; a streamed command has no bound and
    // starts writing its result (its first bytes are enough here).
    char name[] = "/tmp/mvcli-big-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_EQ(ftruncate(fd, (off_t(256) << 20) + 1), 0);
    close(fd);
    const std::string bin = shellQuote(MORAVEL_TEXT_BIN) + " ";
    const auto run = [&](const std::string& args) {
        std::string out;
        std::FILE* p = popen((bin + args + " < " + name + " 2>&1 | head -c 64").c_str(), "r");
        char buf[128];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        pclose(p);
        return out;
    };
    EXPECT_NE(run("up2down").find("larger than 268435456 bytes"), std::string::npos);
    EXPECT_EQ(run("linedlcp"), "    " + std::string(60, '\0'));
    std::remove(name);
}

TEST(CliReflow, InvalidInputWritesNothing)
{
    std::string in = bigMixedInput();
    const std::size_t at = in.size() - 5;
    in[at] = '\xFF';
    for (const char* name : {"linedlcp", "spcp"}) {
        const CliResult r = runCli({name}, in);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_TRUE(r.out.empty()) << name;
        EXPECT_NE(r.err.find("offset " + std::to_string(at)), std::string::npos) << name << r.err;
    }
}
