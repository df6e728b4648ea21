#include <gtest/gtest.h>

#include <random>

#include "text/utf8.h"
#include "text/utf8_pieces.h"

using namespace moravel;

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
    std::mt19937 rng(36);
    for (int n = 0; n < 3000; ++n) {
        std::string bytes;
        for (int k = rng() % 40; k > 0; --k)
            bytes += alphabet[rng() % std::size(alphabet)];
        if (n % 5 == 0)
            bytes.insert(rng() % (bytes.size() + 1), broken[rng() % std::size(broken)]);
        const bool lf = n % 2;
        Utf8PieceDecoder decoder(lf);
        std::u16string got;
        bool ok = true;
        for (std::size_t at = 0; ok && at < bytes.size();) {
            const std::size_t len = std::min<std::size_t>(rng() % 5, bytes.size() - at);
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
            const std::size_t len = std::min<std::size_t>(rng() % 5, want.size() - at);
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
}
