// The product forms against the pass-by-pass reference forms on many
// generated texts: every output must be identical, code unit for code unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "reference_forms.h"
#include "reflow/linedlcp.h"
#include "reflow/text_functions.h"
#include "reflow/tidy.h"
#include "text/piece_stream.h"
#include "core/text/stream_feed.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

struct Pair {
    const char* name;
    TextFunction product;
    TextFunction reference;
};

const Pair kPairs[] = {
    {"linedlcp", linedlcp, reference::linedlcp},    {"digcp", digcp, reference::digcp},
    {"spcp", spcp, reference::spcp},                {"DellSpace", DellSpace, reference::DellSpace},
    {"DelrSpace", DelrSpace, reference::DelrSpace}, {"DnSpace", DnSpace, reference::DnSpace},
    {"Delagain", Delagain, reference::Delagain},    {"DelSpace", DelSpace, reference::DelSpace},
    {"addline", addline, reference::addline},       {"addSpace", addSpace, reference::addSpace},
    {"jh2slh", jh2slh, reference::jh2slh},          {"bjbd2qjbd", bjbd2qjbd, reference::bjbd2qjbd},
    {"clearma", clearma, reference::clearma},       {"bjyh2qjyh", bjyh2qjyh, reference::bjyh2qjyh},
};

// Pieces a generated text is made of. Each alphabet favours the characters
// that some of the functions react to, so that runs and adjacencies occur.
const std::vector<std::u16string> kAlphabets[] = {
    // Line structure: breaks of every kind, spaces of both widths, starters.
    {u"\r\n", u"\r\n", u"\r\n", u"\r", u"\n", u" ", u" ", u"　", u"甲", u"乙", u"a", u"Z", u"1", u"１", u"一",
     u"第", u"十", u"\t", u"Θ", u"㊣"},
    // Words, word spaces and marks.
    {u" ", u" ", u"　", u"a", u"b", u"Q", u"ａ", u"Ａ", u"Θ", u"Θ", u"㊣", u"中", u"7", u"\r\n", u".", u"-"},
    // Punctuation runs.
    {u".", u".", u".", u"。", u"。", u"。", u"…", u"…", u"-", u"-", u"-", u"，", u"，", u",", u",", u"．", u"．",
     u"a", u"5", u"Θ", u"㊣", u"中", u" ", u"\"", u"(", u"\\", u"/"},
    // Junk next to half-width spaces.
    {u" ", u" ", u" ", u"a", u"b", u"c", u"!", u"~", u"\x7F", u" ", u"\x20\x21", u"中", u"\t", u"\r\n", u"z",
     u"y", u"A", u"0", u"9", u"Θ"},
    // Duplicate lines.
    {u"\r\n", u"\r\n", u"a", u"a", u" ", u"　", u"b"},
    // Anything: surrogates (paired and not), controls, full-width forms.
    {u"\xD800", u"\xDC00", u"\xD83D\xDE00", u"\0", u"\x1F", u"\x80", u"\xFF0E", u"\xFF01", u"\xFF5E", u"\u3002",
     u"\u2026", u"\u2014", u"\"", u"\r\n", u" ", u"　", u"x", u"8", u"Θ", u"㊣", u"\r", u"\n"},
};

std::u16string generate(std::mt19937& rng, const std::vector<std::u16string>& alphabet, std::size_t pieces)
{
    std::u16string s;
    for (std::size_t i = 0; i < pieces; ++i) {
        const auto& p = alphabet[rng() % alphabet.size()];
        // Sometimes a run of the same piece.
        std::size_t repeat = rng() % 8 == 0 ? 1 + rng() % 12 : 1;
        for (std::size_t k = 0; k < repeat; ++k)
            s += p;
    }
    return s;
}

void expectSame(const Pair& p, const std::u16string& in)
{
    std::u16string want = p.reference(in);
    std::u16string got = p.product(in);
    ASSERT_EQ(got, want) << p.name << " on " << toUtf8(in) << "\n  product:   " << toUtf8(got)
                         << "\n  reference: " << toUtf8(want);
}

TEST(ReflowDifferential, GeneratedTexts)
{
    std::mt19937 rng(20240611);
    for (const auto& alphabet : kAlphabets) {
        for (int n = 0; n < 250; ++n) {
            const std::u16string in = generate(rng, alphabet, rng() % 60);
            for (const auto& p : kPairs)
                expectSame(p, in);
        }
    }
}

TEST(ReflowDifferential, MixedAlphabets)
{
    std::mt19937 rng(7);
    std::vector<std::u16string> all;
    for (const auto& a : kAlphabets)
        all.insert(all.end(), a.begin(), a.end());
    for (int n = 0; n < 700; ++n) {
        const std::u16string in = generate(rng, all, rng() % 120);
        for (const auto& p : kPairs)
            expectSame(p, in);
    }
}

TEST(ReflowDifferential, ChainedOutputs)
{
    // Outputs of one function are inputs of the next in the tidy chains;
    // they hold the indents, doubled breaks and curly quotes the functions
    // produce.
    std::mt19937 rng(99);
    for (int n = 0; n < 200; ++n) {
        std::u16string t = generate(rng, kAlphabets[n % std::size(kAlphabets)], rng() % 50);
        for (int step = 0; step < 4; ++step) {
            const auto& p = kPairs[rng() % std::size(kPairs)];
            expectSame(p, t);
            t = p.reference(t);
        }
    }
}

TEST(ReflowDifferential, LinedlcpStreamGivesTheSameResultForAnyCut)
{
    // Cut after a space, a CR, a word-space mark or between CR and LF: the
    // places where the stream has to wait for the next piece.
    std::mt19937 rng(3);
    for (int n = 0; n < 600; ++n) {
        const std::u16string in = generate(rng, kAlphabets[n % std::size(kAlphabets)], rng() % 60);
        const std::u16string whole = linedlcp(in);
        LinedlcpStream stream;
        std::u16string got;
        std::size_t at = 0;
        while (at < in.size()) {
            const std::size_t len = std::min<std::size_t>(rng() % 4, in.size() - at);  // empty pieces too
            stream.feed(std::u16string_view(in).substr(at, len));
            at += len;
            if (rng() % 2) {  // take what is there, as moravel-text does
                got += stream.output();
                stream.output().clear();
            }
        }
        stream.finish();
        got += stream.output();
        ASSERT_EQ(got, whole) << toUtf8(in);
    }
}

TEST(ReflowDifferential, EveryFunctionStreamsToItsWholeTextResult)
{
    // Short stretches, so that every text is cut many times at every kind of
    // place: inside runs of breaks, spaces, marks and quotes, between the
    // halves of CR LF and of surrogate pairs.
    std::mt19937 rng(36);
    std::vector<std::u16string> all;
    for (const auto& a : kAlphabets)
        all.insert(all.end(), a.begin(), a.end());
    for (int n = 0; n < 900; ++n) {
        const ScopedPieceStretch stretch(1 + rng() % 24);
        const auto& alphabet = n % 7 == 6 ? all : kAlphabets[n % std::size(kAlphabets)];
        const std::u16string in = generate(rng, alphabet, rng() % 80);
        for (const auto& f : reflowFunctions()) {
            auto stream = makeReflowStream(f.name);
            ASSERT_TRUE(stream) << f.name;
            const std::u16string got = streamed(*stream, in, rng);
            ASSERT_EQ(got, f.run(in)) << f.name << " on " << toUtf8(in);
        }
    }
}

TEST(ReflowDifferential, ChainedStreamsGiveTheChainsResult)
{
    std::mt19937 rng(360);
    const auto functions = reflowFunctions();
    for (int n = 0; n < 300; ++n) {
        const ScopedPieceStretch stretch(1 + rng() % 24);
        const std::u16string in = generate(rng, kAlphabets[n % std::size(kAlphabets)], rng() % 60);
        std::vector<std::unique_ptr<PieceStream>> chain;
        std::u16string want = in;
        std::string names;
        for (int k = 1 + rng() % 4; k > 0; --k) {
            const auto& f = functions[rng() % functions.size()];
            chain.push_back(makeReflowStream(f.name));
            want = f.run(want);
            names += std::string(f.name) + " ";
        }
        ChainStream stream(std::move(chain));
        ASSERT_EQ(streamed(stream, in, rng), want) << names << "on " << toUtf8(in);
    }
}

}  // namespace
