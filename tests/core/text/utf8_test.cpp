#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <vector>

#include "text/utf8.h"
#include "text/utf8_pieces.h"

using namespace moravel;

namespace {

// Runs `check` with the plain loops and with each set of vector loops this
// processor runs, leaving the default choice as it was.
template <class Check>
void forEachLoops(Check check)
{
    const Utf8Vectors before = utf8Vectors();
    for (Utf8Vectors v : {Utf8Vectors::None, Utf8Vectors::Ssse3, Utf8Vectors::Avx2}) {
        if (!useUtf8Vectors(v)) {
            std::printf("(vector loops %d not run: this processor lacks them)\n", int(v));
            continue;
        }
        SCOPED_TRACE(testing::Message() << "vector loops " << int(v));
        check(v);
    }
    useUtf8Vectors(before);
}

// Runs `f` with the plain loops alone.
template <class F>
void withPlainLoops(F f)
{
    const Utf8Vectors before = utf8Vectors();
    useUtf8Vectors(Utf8Vectors::None);
    f();
    useUtf8Vectors(before);
}

}  // namespace

TEST(Utf8, RoundTripAcrossSequenceLengths)
{
    // One-, two-, three- and four-byte sequences, also past the block size
    // of the conversion loops.
    std::u16string s = u"a\u00E9中\U0001F600\r\n";
    for (int i = 0; i < 12; ++i)
        s += s;
    const std::string bytes = toUtf8(s);
    auto back = fromUtf8(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_EQ(invalidUtf8Offset(bytes), std::string::npos);
}

TEST(Utf8, InvalidBytesAreFoundWhereDecodingFails)
{
    const std::string cases[] = {
        "ab\xFF",          // never valid
        "\xE4\xB8",        // truncated three-byte sequence
        "x\xE4" "a\xAD",   // lead byte without its continuation
        "\xED\xA0\x80",    // an encoded surrogate
        "\xC0\x80",        // overlong
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\x80",            // lone continuation byte
    };
    std::size_t expected[] = {2, 0, 1, 0, 0, 0, 0};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::size_t bad = 99;
        EXPECT_FALSE(fromUtf8(cases[i], &bad)) << i;
        EXPECT_EQ(bad, expected[i]) << i;
        EXPECT_EQ(invalidUtf8Offset(cases[i]), expected[i]) << i;
    }
}

TEST(Utf8, ValidatorAgreesWithDecoderOnRandomBytes)
{
    std::mt19937 rng(5);
    const unsigned char pieces[] = {'a', 0x80, 0xBF, 0xC2, 0xDF, 0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xA0, 0x9F};
    for (int n = 0; n < 5000; ++n) {
        std::string s;
        for (std::size_t k = rng() % 12; k > 0; --k)
            s.push_back(char(pieces[rng() % std::size(pieces)]));
        std::size_t bad = std::string::npos;
        const bool ok = fromUtf8(s, &bad).has_value();
        EXPECT_EQ(invalidUtf8Offset(s), ok ? std::string::npos : bad);
    }
}

TEST(Utf8, InvalidBytesAreFoundAnywhereInALongRunOfValidText)
{
    // The checks go over many bytes at a time: each fault, after valid text
    // of every length (so at every place in a run and across its end) and
    // followed by more, is found at its own offset.
    const std::string faults[] = {"\xFF", "\xE4\xB8" "a", "\xED\xA0\x80", "\xE0\x9F\xBF", "\x80", "\xC0\x80",
                                  "\xF4\x90\x80\x80", "\xE4" "\xE4\xB8\xAD"};
    std::mt19937 rng(3);
    for (const std::string& fault : faults) {
        for (std::size_t length = 0; length < 40; ++length) {
            std::string s;
            while (s.size() < length)
                s += length - s.size() >= 3 && rng() % 3 ? "\xE4\xB8\xAD" : (rng() % 2 ? "a" : "\n");
            const std::size_t at = s.size();
            s += fault + "\xE4\xB8\xAD\xE4\xB8\xADabc\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD";
            std::size_t bad = 99;
            EXPECT_FALSE(fromUtf8(s, &bad)) << length;
            EXPECT_EQ(bad, at) << length;
            EXPECT_EQ(invalidUtf8Offset(s), at) << length;
        }
    }
}

TEST(Utf8, UnpairedSurrogatesEncodeAsReplacement)
{
    EXPECT_EQ(toUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

TEST(Utf8, PiecesDecodeAndEncodeAsTheWholeForAnyCut)
{
    // Characters of every length, CR LF and lone breaks cut anywhere, and
    // now and then an invalid byte or a character cut short at the end:
    // decoding in pieces gives the whole text (with LF breaks as CR LF when
    // asked) or fails at the same offset; encoding in pieces gives the
    // whole encoding (CR LF as LF when asked).
    const std::string alphabet[] = {"a", "\r", "\n", "\r\n", "\xC3\xA9", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", " "};
    const std::string broken[] = {"\xFF", "\x80", "\xE4\xB8", "\xF0\x9F\x98", "\xC3"};
    forEachLoops([&](Utf8Vectors) {
        std::mt19937 rng(36);
        for (int n = 0; n < 3000; ++n) {
            std::string bytes;
            // now and then long enough, and cut in pieces long enough, for the vector loops
            const int big = n % 3 == 0 ? 8 : 1;
            for (int k = rng() % (40 * big); k > 0; --k)
                bytes += alphabet[rng() % std::size(alphabet)];
            if (n % 5 == 0)
                bytes.insert(rng() % (bytes.size() + 1), broken[rng() % std::size(broken)]);
            const bool lf = n % 2;
            Utf8PieceDecoder decoder(lf);
            std::u16string got;
            bool ok = true;
            for (std::size_t at = 0; ok && at < bytes.size();) {
                const std::size_t len = std::min<std::size_t>(rng() % (5 * big * big), bytes.size() - at);
                ok = decoder.decode(std::string_view(bytes).substr(at, len), &got);
                at += len;
            }
            ok = ok && decoder.end();
            std::size_t bad = 0;
            const auto whole = fromUtf8(bytes, &bad);
            ASSERT_EQ(ok, whole.has_value()) << n;
            if (!ok) {
                EXPECT_EQ(decoder.badOffset(), bad) << n;
                continue;
            }
            std::u16string want;
            for (std::size_t i = 0; i < whole->size(); ++i) {
                if (lf && (*whole)[i] == u'\n' && (i == 0 || (*whole)[i - 1] != u'\r'))
                    want += u'\r';
                want += (*whole)[i];
            }
            ASSERT_EQ(got, want) << n;

            std::string encoded;
            std::u16string pending;
            for (std::size_t at = 0; at < want.size();) {
                const std::size_t len = std::min<std::size_t>(rng() % (5 * big * big), want.size() - at);
                pending += std::u16string_view(want).substr(at, len);
                at += len;
                encodeUtf8Piece(pending, lf, false, encoded);
            }
            encodeUtf8Piece(pending, lf, true, encoded);
            std::string wantBytes = toUtf8(want);
            if (lf)
                for (std::size_t p = 0; (p = wantBytes.find("\r\n", p)) != std::string::npos;)
                    wantBytes.erase(p, 1);
            ASSERT_EQ(encoded, wantBytes) << n;
        }
    });
}

namespace {

// Everything the conversions give for one input.
struct Conversions {
    bool ok = false;
    std::size_t bad = 0;
    std::u16string text;
    bool okLf[2] = {};
    std::size_t badLf[2] = {};
    std::u16string textLf[2];
    bool crAfter[2] = {};
    std::size_t invalidAt = 0;
    std::string encoded, encodedLf;

    bool operator==(const Conversions&) const = default;
};

Conversions convert(const std::string& bytes)
{
    Conversions c;
    c.text = u"kept";  // decoding appends, and on a fault leaves what was there
    c.ok = appendFromUtf8(bytes, c.text, &c.bad);
    for (int cr = 0; cr < 2; ++cr) {
        c.crAfter[cr] = cr;
        c.okLf[cr] = appendFromUtf8LfBreaks(bytes, c.textLf[cr], c.crAfter[cr], &c.badLf[cr]);
    }
    c.invalidAt = invalidUtf8Offset(bytes);
    appendUtf8(c.text, c.encoded);
    appendUtf8(c.textLf[0], c.encodedLf, true);
    return c;
}

std::string hex(const std::string& bytes)
{
    std::string out;
    for (unsigned char b : bytes) {
        char h[4];
        std::snprintf(h, sizeof h, "%02X ", b);
        out += h;
    }
    return out;
}

}  // namespace

TEST(Utf8, VectorLoopsConvertAsThePlainLoops)
{
    // Runs of one kind of character (so that blocks are all ASCII, all
    // Chinese or mixed), long and short, every sequence length and the
    // edges of each range, line breaks of every kind; then faults at every
    // place of the first blocks. Each set of vector loops decodes (also with
    // LF breaks, after a CR or not), checks and encodes (also CR LF as LF)
    // exactly as the plain loops, and finds each fault at the same offset.
    const std::string kinds[] = {"a", " ", "\r\n", "\n", "\r", "\x7F", "\xC2\x80", "\xDF\xBF", "\xC3\xA9",
                                 "\xE4\xB8\xAD", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
                                 "\xE3\x80\x82", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"};
    const std::string faults[] = {"\xFF", "\x80", "\xBF", "\xC0\x80", "\xC1\xBF", "\xC3", "\xE4\xB8", "\xE4",
                                  "\xE0\x9F\xBF", "\xE0\x80\x80", "\xED\xA0\x80", "\xED\xBF\xBF",
                                  "\xF0\x8F\xBF\xBF", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xF8",
                                  "\xE4\xB8\xC3\xA9", "\xE4\x41\x80", "\xC3\xE4\xB8\xAD"};
    std::mt19937 rng(360);
    std::vector<std::string> texts;
    for (int n = 0; n < 1500; ++n) {
        const std::size_t length = std::size_t(n % 150);
        std::string s;
        while (s.size() < length) {
            // mostly ASCII and Chinese, as in the texts this is for
            const unsigned r = rng() % 10;
            const std::string& kind = r < 3 ? kinds[0] : r < 6 ? kinds[9] : kinds[rng() % std::size(kinds)];
            for (unsigned k = 1 + rng() % (rng() % 2 ? 3 : 24); k > 0; --k)
                s += kind;
        }
        texts.push_back(s);
        if (n % 3 == 0 && !s.empty()) {
            s[rng() % s.size()] = char(rng());  // any byte anywhere
            texts.push_back(s);
        }
    }
    const auto repeat = [](std::string_view piece, std::size_t times) {
        std::string s;
        while (times-- > 0)
            s += piece;
        return s;
    };
    // two blocks and more of the widest loops
    const std::string bases[] = {repeat("a", 200), repeat("\xE4\xB8\xAD", 67),
                                 repeat("\xE4\xB8\xAD\xE4\xB8\xAD a\xC3\xA9\r\n", 16)};
    for (const std::string& fault : faults)
        for (const std::string& base : bases)
            for (std::size_t at = 0; at <= 140; ++at)
                texts.push_back(base.substr(0, at) + fault + base.substr(at));

    std::vector<Conversions> plain;
    withPlainLoops([&] {
        for (const std::string& s : texts)
            plain.push_back(convert(s));
    });
    forEachLoops([&](Utf8Vectors) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            ASSERT_TRUE(convert(texts[i]) == plain[i]) << i << ": " << hex(texts[i]);
    });

    // Encoding any units, lone surrogates and pairs among them.
    const char16_t units[] = {u'a', u'\r', u'\n', 0x7F, 0x80, 0x7FF, 0x800, 0x4E2D, 0xD7FF, 0xD800, 0xDBFF,
                              0xDC00, 0xDFFF, 0xE000, 0xFFFF, 0x3002};
    std::vector<std::u16string> strings;
    for (int n = 0; n < 1500; ++n) {
        std::u16string s;
        while (s.size() < std::size_t(n % 100)) {
            const char16_t u = rng() % 2 ? u'a' : rng() % 2 ? u'\u4E2D' : units[rng() % std::size(units)];
            s.append(1 + rng() % 12, u);
        }
        strings.push_back(s);
    }
    std::vector<std::string> want;
    withPlainLoops([&] {
        for (const std::u16string& s : strings) {
            want.push_back(toUtf8(s));
            appendUtf8(s, want.back(), true);
        }
    });
    forEachLoops([&](Utf8Vectors) {
        for (std::size_t i = 0; i < strings.size(); ++i) {
            std::string got = toUtf8(strings[i]);
            appendUtf8(strings[i], got, true);
            ASSERT_EQ(got, want[i]) << i;
        }
    });
}
