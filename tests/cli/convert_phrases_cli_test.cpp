// moravel-text s2t/t2s/jf2fj --phrases, and its output against the reference
// converter (the `opencc` program with s2t.json / t2s.json) on real text and
// on text made of the dictionaries' own phrases.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_test_util.h"

namespace {

TEST(CliConvertPhrases, OptionsAndDirections)
{
    EXPECT_EQ(runCli({"s2t", "--phrases"}, "以后发现头发").out, "以後發現頭髮");
    EXPECT_EQ(runCli({"s2t"}, "头发").out, "頭發");  // character for character without the flag
    EXPECT_EQ(runCli({"t2s", "--phrases"}, "乾燥的幹部").out, "干燥的干部");
    EXPECT_EQ(runCli({"jf2fj", "--direction", "4", "--phrases"}, "一干二净").out, "一乾二淨");
    EXPECT_EQ(runCli({"jf2fj", "--direction", "2", "--phrases"}, "頭髮").out, "头发");
    EXPECT_EQ(runCli({"jf2fj", "--phrases"}, "头发").out, "頭髮");
    EXPECT_EQ(runCli({"jf2fj", "--direction", "3", "--phrases"}, "头发").status, 2);
    // --lf and GBK (头发 is CD B7 B7 A2, 頭髮 EE 5E F3 8C).
    EXPECT_EQ(runCli({"s2t", "--phrases", "--lf"}, "头发\n头\r\n发").out, "頭髮\n頭\n發");
    EXPECT_EQ(runCli({"s2t", "--phrases", "--encoding", "gbk"}, "\xCD\xB7\xB7\xA2").out, "\xEE\x5E\xF3\x8C");
    // A NUL is kept and the text after it converted.
    EXPECT_EQ(runCli({"s2t", "--phrases"}, std::string("头\0发展", 10)).out, std::string("頭\0發展", 10));
    const CliResult bad = runCli({"s2t", "--phrases"}, "\xED\xA0\x80");
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_EQ(runCli({"t2s", "--phrases"}, "").out, "");
}

struct TempDir {
    TempDir()
    {
        char name[] = "/tmp/mvphr-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf " + shellQuote(path)).c_str()); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& data)
{
    std::ofstream(path, std::ios::binary) << data;
}

// The reference converter's output for both directions, run side by side.
// Its standard input is read line by line, as a whole line each.
std::pair<std::string, std::string> reference(const TempDir& dir, const std::string& input)
{
    writeFile(dir.file("in"), input);
    const std::string in = shellQuote(dir.file("in"));
    const std::string cmd = "opencc -c s2t.json < " + in + " > " + shellQuote(dir.file("s2t")) +
                            " & opencc -c t2s.json < " + in + " > " + shellQuote(dir.file("t2s")) + "; wait";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return {readFile(dir.file("s2t")), readFile(dir.file("t2s"))};
}

// Equal, or where the first difference lies.
::testing::AssertionResult sameText(const std::string& ours, const std::string& ref)
{
    if (ours == ref)
        return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < ours.size() && i < ref.size() && ours[i] == ref[i])
        ++i;
    const std::size_t from = i > 30 ? i - 30 : 0;
    return ::testing::AssertionFailure() << "sizes " << ours.size() << " and " << ref.size()
                                         << ", first difference at byte " << i << ": ours «"
                                         << ours.substr(from, 60) << "», reference «" << ref.substr(from, 60) << "»";
}

void expectSameAsReference(const std::string& input)
{
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const auto [s2t, t2s] = reference(dir, input);
    ASSERT_FALSE(s2t.empty());
    EXPECT_TRUE(sameText(runCli({"s2t", "--phrases"}, input).out, s2t));
    EXPECT_TRUE(sameText(runCli({"t2s", "--phrases"}, input).out, t2s));
}

TEST(CliConvertPhrases, SameAsReferenceOnRealText)
{
    std::string text;
    for (const char* name : {"chinese", "song100", "tang300"})
        text += readFile(std::string("/usr/share/games/fortunes/") + name + ".u8");
    ASSERT_GT(text.size(), 1000000u) << "the fortunes-zh texts are missing";
    // Without the colour escapes (ESC [ digits and semicolons m).
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x1B' && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == ';'))
                ++j;
            if (j < text.size() && text[j] == 'm') {
                i = j;
                continue;
            }
        }
        plain += text[i];
    }
    expectSameAsReference(plain);
}

// Every fifth entry of both phrase dictionaries, keys and first candidates:
// run together on one line (so that phrases overlap and cross the slices
// moravel-text reads) and then one per line.
TEST(CliConvertPhrases, SameAsReferenceOnDictionaryPhrases)
{
    TempDir dir;
    std::vector<std::string> phrases;
    for (const char* dict : {"STPhrases", "TSPhrases"}) {
        const std::string out = dir.file(dict);
        const std::string cmd = "opencc_dict -f ocd2 -t text -i /usr/share/opencc/" + std::string(dict) +
                                ".ocd2 -o " + shellQuote(out);
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::istringstream lines(readFile(out));
        std::string line;
        for (int k = 0; std::getline(lines, line); ++k) {
            const std::size_t tab = line.find('\t');
            if (k % 5 != 0 || tab == std::string::npos)
                continue;
            phrases.push_back(line.substr(0, tab));
            phrases.push_back(line.substr(tab + 1, line.find(' ', tab) - tab - 1));
        }
    }
    ASSERT_GT(phrases.size(), 10000u);
    std::string text;
    for (const auto& p : phrases)
        text += p;
    for (const auto& p : phrases)
        text += "\n" + p;
    expectSameAsReference(text);
}

}  // namespace
