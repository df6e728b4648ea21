#include <gtest/gtest.h>

#include <random>

#include "text/utf8.h"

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

TEST(Utf8, UnpairedSurrogatesEncodeAsReplacement)
{
    EXPECT_EQ(toUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}
