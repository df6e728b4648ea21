// The streamed commands against the whole-text functions of the core: a
// large random text read from a file (a CR LF and a four-byte character
// across the read blocks) or from a pipe written in random pieces, with and
// without --lf, must give the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "cli/cli_test_util.h"
#include "convert/jianfan.h"
#include "convert/jianfan_phrases.h"
#include "convert/width_forms.h"
#include "edit/find_replace.h"
#include "edit/regex_search.h"
#include "reflow/text_functions.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

// moravel-text with its input written to a pipe in random pieces, so that
// its reads end anywhere.
CliResult runCliPipedInPieces(const std::vector<std::string>& args, const std::string& input, std::mt19937& rng)
{
    char outName[] = "/tmp/mvcli-out-XXXXXX";
    close(mkstemp(outName));
    std::string cmd = shellQuote(MORAVEL_TEXT_BIN);
    for (const auto& a : args)
        cmd += " " + shellQuote(a);
    cmd += " > " + shellQuote(outName) + " 2>&1";
    std::FILE* p = popen(cmd.c_str(), "w");
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t n = std::min<std::size_t>(1 + rng() % 9000, input.size() - at);
        std::fwrite(input.data() + at, 1, n, p);
        std::fflush(p);
        at += n;
    }
    const int st = pclose(p);
    std::ifstream f(outName, std::ios::binary);
    CliResult r{WIFEXITED(st) ? WEXITSTATUS(st) : -1,
                std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), {}};
    std::remove(outName);
    return r;
}

// About 700 KB of text that most streamed functions react to. The file is
// read in blocks of 256 KiB: a CR LF and a four-byte character straddle the
// first two block ends.
std::string bigText(std::mt19937& rng)
{
    const std::string pieces[] = {"中", "文", "后", "發", "汉", "\xF0\x9F\x98\x80", "a", "b", "ab", " ", "  ", "　",
                                  "\r\n", "\r\n\r\n", "\r", "\n", "\"", ".", "。", "…", "-", "，", ",", "1", "第",
                                  "Θ", "x!", "頭髮", "乾燥", "（", "?"};
    std::string s;
    const auto fillTo = [&](std::size_t size) {
        for (;;) {
            const std::string& p = pieces[rng() % std::size(pieces)];
            if (s.size() + p.size() > size)
                break;
            s += p;
        }
        s.append(size - s.size(), 'y');
    };
    fillTo(262143);
    s += "\r\n";
    fillTo(524286);
    s += "\xF0\x9F\x98\x80";
    fillTo(700000);
    return s;
}

std::string expected(const std::string& in, bool lf, const std::function<std::u16string(std::u16string_view)>& f)
{
    std::u16string t = *fromUtf8(in);
    if (lf) {
        std::u16string n;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == u'\n' && (i == 0 || t[i - 1] != u'\r'))
                n += u'\r';
            n += t[i];
        }
        t = n;
    }
    const std::string bytes = toUtf8(f(t));
    if (!lf)
        return bytes;
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            out += bytes[i];
    return out;
}

std::u16string plainReplace(std::u16string_view t, std::u16string_view find, std::u16string_view with,
                            ReplaceAllOptions o)
{
    std::u16string r(t);
    replaceAllPlain(t, find, with, o, [&](std::u16string&& w) { r = std::move(w); });
    return r;
}

TEST(CliStream, StreamedCommandsGiveTheWholeTextResult)
{
    struct Case {
        std::vector<std::string> args;
        std::function<std::u16string(std::u16string_view)> f;
    };
    std::vector<Case> cases = {
        {{"s2t"}, [](auto t) { return jf2fj(t, kToTraditional); }},
        {{"t2s"}, [](auto t) { return jf2fj(t, kToSimplified); }},
        {{"s2t", "--phrases"}, [](auto t) { return jf2fjPhrases(t, kToTraditional); }},
        {{"t2s", "--phrases"}, [](auto t) { return jf2fjPhrases(t, kToSimplified); }},
        {{"qbj"}, [](auto t) { return qbj(t, kToFullWidth, {}); }},
        {{"qbj", "--scope", "punct,digits,lower,quotes"},
         [](auto t) { return qbj(t, kToFullWidth, {true, true, true, false, true}); }},
        {{"qbj", "--direction", "2", "--scope", "punct,upper,quotes"},
         [](auto t) { return qbj(t, kToHalfWidth, {true, false, false, true, true}); }},
        {{"tidy", "--ops", "DnSpace,spcp,addSpace,jh2slh"},
         [](auto t) {
             std::u16string r(t);
             for (const char* n : {"DnSpace", "spcp", "addSpace", "jh2slh"})
                 r = findReflowFunction(n)(r);
             return r;
         }},
        {{"replace", "--find", "ab", "--with", "X"}, [](auto t) { return plainReplace(t, u"ab", u"X", {}); }},
        {{"replace", "--find", "后发", "--with", "後髮", "--one-by-one"},
         [](auto t) { return plainReplace(t, u"后发", u"後髮", {false, false, true}); }},
        {{"replace", "--regex", "--global", "--find", "[中文]+a?", "--with", "<$&>"},
         [](auto t) { return regexReplace(t, u"[中文]+a?", u"<$&>", {true, true, false}).text; }},
    };
    // Every function streams through the same machinery (and each is checked
    // on random cuts in the core): one of each kind of cut.
    for (const char* name : {"linedlcp", "Delagain", "DnSpace", "clearma", "bjbd2qjbd"})
        cases.push_back({{name}, findReflowFunction(name)});
    std::mt19937 rng(36);
    const std::string in = bigText(rng);
    ASSERT_TRUE(fromUtf8(in));
    ASSERT_EQ(in.substr(262143, 2), "\r\n");
    ASSERT_EQ(in.substr(524286, 4), "\xF0\x9F\x98\x80");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::vector<std::string> args = c.args;
        const bool lf = i % 2;
        if (lf)
            args.push_back("--lf");
        const std::string want = expected(in, lf, c.f);
        const CliResult got = i % 3 ? runCli(args, in) : runCliPipedInPieces(args, in, rng);
        EXPECT_EQ(got.status, 0) << args[0];
        EXPECT_TRUE(got.out == want) << args[0] << (lf ? " --lf" : "") << (i % 3 ? " file" : " pipe") << ": "
                                     << got.out.size() << " bytes, want " << want.size();
    }
}

}  // namespace

namespace {

TEST(CliStream, WrapWritesEachRowOnALine)
{
    struct Case {
        const char* in;
        const char* width;
        const char* out;
    } cases[] = {
        {"中文abc", "4", "中文\r\nabc"},
        {"abcdef\r\nxy\r\n", "3", "abc\r\ndef\r\nxy\r\n"},
        {"a中b", "2", "a\r\n中\r\nb"},  // a two-column character never straddles rows
        {"", "5", ""},
        {"abc\r\n", "3", "abc\r\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = runCli({"wrap", "--width", c.width}, c.in);
        EXPECT_EQ(r.status, 0) << c.in;
        EXPECT_EQ(r.out, c.out) << c.in;
    }
    EXPECT_EQ(runCli({"wrap", "--width", "1"}, "abc").status, 2);
    EXPECT_EQ(runCli({"wrap"}, "abc").status, 2);
}

}  // namespace
