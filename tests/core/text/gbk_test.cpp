/*
 * Checks the GBK routines against iconv's CP936. encodeGbk and gbLen are tested for every UTF-16
 * unit, and decodeGbk for every two-byte sequence with a high lead. gbLeft, gbRight and gbMid are
 * tested on random mixed strings by encoding them, cutting the bytes and decoding the cut. The
 * Iconv helper converts one unit, or one to two bytes, at a time. It gives "?" for a unit it
 * cannot encode and kSplitReplacement for each byte it cannot decode.
 */
#include "text/gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "text/utf8.h"

using namespace moravel;

namespace {

// Reference conversions straight through iconv CP936, unit by unit, with
// "?" for what it cannot encode and one replacement per undecodable byte.
class Iconv {
public:
    Iconv() : enc_(iconv_open("CP936", "UTF-16LE")), dec_(iconv_open("UTF-16LE", "CP936")) {}
    ~Iconv()
    {
        iconv_close(enc_);
        iconv_close(dec_);
    }
    std::string encodeUnit(char16_t u)
    {
        // A surrogate on its own has no CP936 encoding, so it becomes "?".
        if (u >= 0xD800 && u <= 0xDFFF)
            return "?";
        // UTF-16LE puts the low byte first.
        char in[2] = {char(u & 0xFF), char(u >> 8)};
        char out[8];
        char *ip = in, *op = out;
        size_t il = 2, ol = 8;
        // Resetting the converter before each call keeps a failed earlier conversion from
        // affecting this one.
        iconv(enc_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(enc_, &ip, &il, &op, &ol) == size_t(-1))
            return "?";
        return std::string(out, 8 - ol);
    }
    std::string encode(std::u16string_view s)
    {
        std::string r;
        for (char16_t c : s)
            r += encodeUnit(c);
        return r;
    }
    std::u16string decode(std::string bytes)
    {
        std::u16string r;
        size_t p = 0;
        while (p < bytes.size()) {
            size_t n = (p + 1 < bytes.size()) ? 2 : 1;
            // Try one byte, then two.
            bool done = false;
            for (size_t k = 1; k <= n && !done; ++k) {
                char out[8];
                char* ip = bytes.data() + p;
                char* op = out;
                size_t il = k, ol = 8;
                iconv(dec_, nullptr, nullptr, nullptr, nullptr);
                // A try is accepted only if all k bytes were used and exactly one UTF-16 unit came
                // out, that is 2 of the 8 output bytes (ol == 6). One byte is tried before two, so
                // ASCII and 0x80 decode on their own.
                if (iconv(dec_, &ip, &il, &op, &ol) != size_t(-1) && il == 0 && ol == 6) {
                    r.push_back(char16_t((unsigned char)out[0] | (unsigned char)out[1] << 8));
                    p += k;
                    done = true;
                }
            }
            if (!done) {
                // One replacement stands for the byte, and the next byte starts a new try, so the
                // second byte of a bad pair is read again.
                r.push_back(kSplitReplacement);
                ++p;
            }
        }
        return r;
    }

private:
    iconv_t enc_, dec_;
};

std::u16string randomMixed(std::mt19937& rng, size_t len)
{
    // The pool has box drawing, full-width characters, characters GBK lacks, and both halves of a
    // surrogate pair. Units are picked one by one, so a half often appears alone.
    static const std::u16string pool =
        u16("ab1 Z中文，。┏━┓│─「」ａＡ　€") + std::u16string(1, char16_t(0xD83D)) + char16_t(0xDE00) + u'\u0E01' + u'\u00E9';
    std::u16string s;
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    // One unit in five is any value from 0x20 to 0xFFFF, lone surrogates and unmapped units
    // included.
    std::uniform_int_distribution<int> any(0x20, 0xFFFF);
    for (size_t i = 0; i < len; ++i)
        s.push_back(rng() % 5 == 0 ? char16_t(any(rng)) : pool[pick(rng)]);
    return s;
}

}  // namespace

TEST(Gbk, EveryCodeUnitAgreesWithIconv)
{
    Iconv ref;
    int mismatches = 0;
    for (unsigned u = 0; u < 65536; ++u) {
        char16_t c = char16_t(u);
        std::u16string_view one(&c, 1);
        std::string expected = ref.encodeUnit(c);
        // Width is the encoded byte count, so each unit's width must equal the length iconv gives
        // it.
        if (encodeGbk(one) != expected || gbLen(one) != int(expected.size()))
            ++mismatches;
        if (decodeGbk(encodeGbk(one)) != ref.decode(expected))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Gbk, EveryDoubleByteSequenceDecodesLikeIconv)
{
    Iconv ref;
    int mismatches = 0;
    // Every lead from 0x80 to 0xFF is paired with every second byte, 32768 pairs in all.
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            std::string b{char(lead), char(trail)};
            if (decodeGbk(b) != ref.decode(b))
                ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);
}

TEST(Gbk, WidthExamples)
{
    EXPECT_EQ(gbLen(u""), 0);
    EXPECT_EQ(gbLen(u"a中"), 3);
    EXPECT_EQ(gbLen(u"┏━┓"), 6);
    EXPECT_EQ(gbLen(u"\u0E01"), 1);         // Thai: not in GBK
    EXPECT_EQ(gbLen(u"\U0001F600"), 2);     // a surrogate pair: two unencodable units
    EXPECT_EQ(gbLen(u"\u3000ＡＢ"), 6);
}

TEST(Gbk, SliceExamples)
{
    EXPECT_EQ(gbLeft(u"ab中", 4), u"ab中");
    EXPECT_EQ(gbLeft(u"ab中", 2), u"ab");
    EXPECT_EQ(gbRight(u"中ab", 2), u"ab");
    EXPECT_EQ(gbMid(u"ab中cd", 3, 2), u"中");
    EXPECT_EQ(gbLeft(u"abc", 10), u"abc");
    EXPECT_EQ(gbMid(u"abc", 4, 1), u"");
    EXPECT_EQ(gbMid(u"abc", 9, 3), u"");
    EXPECT_EQ(gbRight(u"abc", 10), u"abc");
    // Three bytes take both of 中's bytes and the first of 文's, and that lone byte decodes as
    // kSplitReplacement.
    EXPECT_EQ(gbLeft(u"中文", 3), std::u16string(u"中") + kSplitReplacement);
    EXPECT_EQ(gbLeft(u"a\u0E01b", 3), u"a?b");  // unencodable comes back as "?"
    EXPECT_EQ(gbLeft(u"abc", 0), u"");
    // Huge counts clamp without reserving memory for them.
    EXPECT_EQ(gbLeft(u"ab中", 1LL << 40), u"ab中");
    EXPECT_EQ(gbMid(u"ab中", 2, 1LL << 40), u"b中");
    EXPECT_EQ(gbRight(u"ab中", 1LL << 40), u"ab中");
}

TEST(Gbk, InvalidArgumentsRaise)
{
    EXPECT_THROW(gbLeft(u"abc", -1), GbkArgumentError);
    EXPECT_THROW(gbRight(u"abc", -1), GbkArgumentError);
    // gbMid's start counts from 1, so 0 is refused along with negative counts.
    EXPECT_THROW(gbMid(u"abc", 0, 1), GbkArgumentError);
    EXPECT_THROW(gbMid(u"abc", 1, -1), GbkArgumentError);
}

TEST(Gbk, SlicesEqualEncodeSliceDecode)
{
    Iconv ref;
    std::mt19937 rng(936);
    for (int round = 0; round < 400; ++round) {
        std::u16string s = randomMixed(rng, rng() % 24);
        std::string bytes = ref.encode(s);
        long long len = (long long)bytes.size();
        ASSERT_EQ(gbLen(s), len);
        // n runs one past the byte length to check clamping, and gbRight(s, n) must match the last
        // min(n, len) bytes.
        for (long long n = 0; n <= len + 1; ++n) {
            long long take = std::min(n, len);
            ASSERT_EQ(gbLeft(s, n), ref.decode(bytes.substr(0, size_t(take)))) << round << " left " << n;
            ASSERT_EQ(gbRight(s, n), ref.decode(bytes.substr(size_t(len - take)))) << round << " right " << n;
        }
        for (long long start = 1; start <= len + 1; ++start)
            for (long long n = 0; n <= len - start + 2; ++n) {
                // Starts go up to len + 1 and counts up to two past the end. A start past the end
                // yields no bytes, because substr would throw there.
                std::string part = start > len ? std::string() : bytes.substr(size_t(start - 1), size_t(n));
                ASSERT_EQ(gbMid(s, start, n), ref.decode(part)) << round << " mid " << start << "," << n;
            }
    }
}
