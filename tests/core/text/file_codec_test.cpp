#include "text/file_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string text;
    FileEncoding encoding;
    std::size_t invalid;
};

TEST(DecodeFileBytes, EncodingsInvalidBytesAndFourByteSequences)
{
    const DecodeCase cases[] = {
        {"empty", "", u"", FileEncoding::Gbk, 0},
        {"ascii stays GBK", "a?b\r\nc", u"a?b\r\nc", FileEncoding::Gbk, 0},
        {"GBK pairs", "\xD6\xD0\xCE\xC4 x", u"中文 x", FileEncoding::Gbk, 0},
        {"euro single byte", "\x80", u"€", FileEncoding::Gbk, 0},
        {"0xFF", "a\xFF" "b", u"a\uFFFDb", FileEncoding::Gbk, 1},
        {"lead byte at the end", "\xD6\xD0\xD6", u"中\uFFFD", FileEncoding::Gbk, 1},
        {"lead byte before a control", "\xD6\n", u"\uFFFD\n", FileEncoding::Gbk, 1},
        // A181 is not in the table: its second byte is read again and pairs
        // with the next byte.
        {"unmapped pair", "\xA1\x81\xD6\xD0", u"\uFFFD" + decodeGbk("\x81\xD6") + u"\uFFFD", FileEncoding::Gbk, 2},
        {"four-byte sequence", "\x81\x30\x81\x30|", u"\u0080|", FileEncoding::Gbk, 0},
        {"four-byte sequence outside the BMP", "\x95\x32\x82\x36", u"\U00020000", FileEncoding::Gbk, 0},
        {"broken four-byte sequence", "\x81\x30\xFF\x30", u"\uFFFD0\uFFFD0", FileEncoding::Gbk, 2},
        {"cut four-byte sequence", "\xD6\xD0\x81\x30", u"中\uFFFD0", FileEncoding::Gbk, 1},
        {"UTF-8", "\xE4\xB8\xAD?", u"中?", FileEncoding::Utf8, 0},
        {"UTF-8 with a bad byte is GBK", "\xE4\xB8\xAD\xFF", u"\u6D93\uFFFD\uFFFD", FileEncoding::Gbk, 2},
        {"UTF-8 BOM", "\xEF\xBB\xBFok", u"ok", FileEncoding::Utf8Bom, 0},
        {"UTF-8 BOM with bad bytes", "\xEF\xBB\xBF" "a\xFF\xC0", u"a\uFFFD\uFFFD", FileEncoding::Utf8Bom, 2},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedFile d = decodeFileBytes(c.bytes);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.encoding, c.encoding);
        EXPECT_EQ(d.invalidBytes, c.invalid);
        EXPECT_FALSE(d.hasNul);
    }
}

TEST(DecodeFileBytes, NulByteIsReportedAndKept)
{
    const DecodedFile d = decodeFileBytes(std::string("a\0\xD6\xD0", 4));
    EXPECT_TRUE(d.hasNul);
    EXPECT_EQ(d.text, std::u16string(u"a\0中", 3));
    // A reader that refuses such files gets no text decoded.
    const DecodedFile refused = decodeFileBytes(std::string("a\0\xD6\xD0", 4), NulBytes::Refuse);
    EXPECT_TRUE(refused.hasNul);
    EXPECT_TRUE(refused.text.empty());
    EXPECT_FALSE(decodeFileBytes("a\xD6\xD0", NulBytes::Refuse).hasNul);
}

// Long GBK text (ASCII runs of every length around the eight-byte steps,
// pairs at every alignment) decodes as the GBK decoder decodes it.
TEST(DecodeFileBytes, LongMixedTextMatchesGbkDecoder)
{
    std::u16string text;
    for (int i = 0; i < 300; ++i) {
        text.append(std::size_t(i % 19), u'a' + char16_t(i % 26));
        text += (i % 3 == 0) ? u"表格\r\n" : u"段";
    }
    const std::string bytes = encodeGbk(text);
    const DecodedFile d = decodeFileBytes(bytes);
    EXPECT_EQ(d.encoding, FileEncoding::Gbk);
    EXPECT_EQ(d.invalidBytes, 0u);
    EXPECT_EQ(d.text, text);
    EXPECT_EQ(d.text, decodeGbk(bytes));
}

// The decoding rules one byte at a time, as plainly as they can be written:
// the fast decoder must give the same text and count the same bad bytes.
struct Reference {
    std::u16string text;
    std::size_t invalid = 0;
};

std::u16string fourByteUnits(std::string_view four)
{
    iconv_t cd = iconv_open("UTF-16LE", "GB18030");
    std::string in(four);
    char out[16];
    char* ip = in.data();
    std::size_t il = in.size();
    char* op = out;
    std::size_t ol = sizeof out;
    const bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    iconv_close(cd);
    std::u16string units;
    for (std::size_t k = 0; ok && k + 1 < sizeof out - ol; k += 2)
        units += char16_t(static_cast<unsigned char>(out[k]) | static_cast<unsigned char>(out[k + 1]) << 8);
    return units;
}

Reference referenceDecode(std::string_view bytes)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const auto lead = [](unsigned char c) { return c >= 0x81 && c <= 0xFE; };
    const auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    // The GBK decoder makes "?" of a high byte that is no character, and
    // one code unit of a pair that is one.
    const auto pair = [&](std::size_t k) -> char16_t {
        const std::u16string u = decodeGbk(bytes.substr(k, 2));
        return u.size() == 1 ? u[0] : 0;
    };
    Reference r;
    const auto bad = [&] {
        r.text += u'\uFFFD';
        ++r.invalid;
    };
    bool trail = false;  // the byte at k is the second byte of an unmapped pair
    std::size_t k = 0;
    const std::size_t n = bytes.size();
    while (k < n) {
        const unsigned char c = at(k);
        if (c < 0x80 || !lead(c) || k + 1 == n) {
            const std::u16string single = decodeGbk(bytes.substr(k, 1));
            if (c >= 0x80 && (single == u"?" || lead(c)))
                bad();
            else
                r.text += single;
            ++k;
            trail = false;
            continue;
        }
        const unsigned char next = at(k + 1);
        if (!trail && digit(next)) {
            const std::u16string units = k + 4 <= n ? fourByteUnits(bytes.substr(k, 4)) : u"";
            if (units.empty()) {
                bad();
                ++k;
            } else {
                r.text += units;
                k += 4;
            }
            continue;
        }
        const bool nextStartsFour = trail && lead(next) && k + 2 < n && digit(at(k + 2));
        const char16_t u = nextStartsFour ? 0 : pair(k);
        if (u != 0) {
            r.text += u;
            k += 2;
            trail = trail && lead(next) && k < n;
        } else {
            bad();
            ++k;
            trail = !trail;
        }
    }
    return r;
}

// Random byte strings from the bytes that matter (ASCII, CR LF, digits,
// lead and second bytes, 0x80, 0xFF, whole pairs) and a long mixed text
// crossing the decoder's internal blocks, against the plain rules.
TEST(DecodeFileBytes, GbkDecodingMatchesTheByteByByteRules)
{
    const std::string pieces[] = {"a", "Z", " ", "\r\n", "\n", "0", "9", "\x80", "\xFF", "\x81", "\xA1", "\xD6",
                                  "\xFE", "\x40", "\x7F", "\xD0", "\xD6\xD0", "\xCE\xC4", "\x81\x40", "\xA1\x81",
                                  "\x81\x30\x81\x30", "\x95\x32\x82\x36", "\x84\x31\xA4\x39", "abcdefgh"};
    std::mt19937 rng(7);
    std::vector<std::string> inputs;
    for (int i = 0; i < 20000; ++i) {
        // A leading 0xFF keeps every input from being read as UTF-8.
        std::string s = "\xFF";
        for (int len = int(rng() % 24); len > 0; --len)
            s += pieces[rng() % std::size(pieces)];
        inputs.push_back(std::move(s));
    }
    // Long inputs: any piece; characters only (pairs with high and low
    // second bytes, ASCII runs of every length); characters with a bad
    // piece now and then.
    const std::string characters[] = {"a", "Z", " ", "\r\n", "0", "\xD6\xD0", "\xCE\xC4", "\x81\x40",
                                      "\x81\x7E", "abcdefgh"};
    for (int kind = 0; kind < 3; ++kind) {
        std::string longer = "\xFF";
        while (longer.size() < 200000) {
            if (kind == 0 || (kind == 2 && rng() % 300 == 0))
                longer += pieces[rng() % std::size(pieces)];
            else
                longer += characters[rng() % std::size(characters)];
        }
        inputs.push_back(std::move(longer));
    }
    std::size_t mismatches = 0;
    for (const std::string& bytes : inputs) {
        const DecodedFile d = decodeFileBytes(bytes);
        const Reference r = referenceDecode(bytes);
        ASSERT_EQ(d.encoding, FileEncoding::Gbk);
        if (d.text != r.text || d.invalidBytes != r.invalid) {
            ++mismatches;
            ADD_FAILURE() << "bytes of " << bytes.size() << ": " << testing::PrintToString(bytes);
            if (mismatches == 5)
                break;
        }
    }
}

// Feeds `bytes` to a PieceDecoder as a piece reader does: each read adds
// up to `piece` bytes after what the decoder left.
struct PieceDecoded {
    DecodedFile file;
    bool onlyCrLfBreaks;
};

PieceDecoded decodeInPieces(std::string_view bytes, std::size_t piece, NulBytes nul,
                            LineBreakChars breaks = LineBreakChars::CrLf)
{
    PieceDecoder d(nul, bytes.size(), breaks);
    std::string kept;
    std::size_t at = 0;
    for (;;) {
        const std::size_t n = std::min(piece, bytes.size() - at);
        kept.append(bytes.substr(at, n));
        at += n;
        const bool atEnd = n == 0;
        const std::size_t used = d.feed(kept, atEnd);
        if (atEnd) {
            DecodedFile file = d.finish();
            return {std::move(file), d.onlyCrLfBreaks()};
        }
        kept.erase(0, used);
    }
}

// Any bytes read in pieces of any size decode as they do whole: the
// encoding (decided by bytes far into the file: UTF-8 that turns out GBK,
// a byte-order mark), the text, the bad bytes and the NUL check; and the
// pieces' break check tells of the whole text what hasOnlyCrLfBreaks does.
TEST(PieceDecoder, DecodesAsTheWholeBytesDo)
{
    const std::string pieces[] = {"a", " ", "\r\n", "\n", "0", "\xD6\xD0", "\xCE\xC4", "\x81\x30\x81\x30",
                                  "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "\xEF\xBF\xBD", "\xFF", "\x81",
                                  "\xE4\xB8", "abcdefghijklmnop", "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4", "\r",
                                  "\xE2\x80\xA9", "\x81\x36\xA6\x36"};  // U+2029 in UTF-8 and in GB18030
    // Inputs mostly of one kind, so that the kind holds over many pieces
    // before a byte of another kind decides; breaks are mostly CR LF.
    const std::vector<std::vector<int>> kinds = {{0, 1, 2, 2, 4, 14}, {0, 2, 7, 8, 9, 10, 14}, {1, 2, 5, 6, 15}};
    std::mt19937 rng(11);
    std::vector<std::string> inputs = {"", "a", "\xEF\xBB", "\xEF\xBB\xBF", "\xEF\xBB\xBF\xE4\xB8\xAD",
                                       "\xD6\xD0", std::string("a\0b", 3)};
    for (int i = 0; i < 3000; ++i) {
        std::string s = rng() % 8 == 0 ? "\xEF\xBB\xBF" : "";
        const std::vector<int>& kind = kinds[rng() % kinds.size()];
        for (int len = int(rng() % 60); len > 0; --len)
            s += rng() % 40 == 0 ? pieces[rng() % std::size(pieces)] : pieces[kind[rng() % kind.size()]];
        if (rng() % 10 == 0)
            s.insert(rng() % (s.size() + 1), 1, '\0');
        inputs.push_back(std::move(s));
    }
    std::size_t mismatches = 0;
    for (const std::string& bytes : inputs) {
        const DecodedFile whole = decodeFileBytes(bytes);
        for (const std::size_t piece : {std::size_t(1), std::size_t(2), std::size_t(5), std::size_t(64)}) {
            const auto breaks = piece == 5 ? LineBreakChars::AlsoParagraphSeparator : LineBreakChars::CrLf;
            const auto [d, onlyCrLf] = decodeInPieces(bytes, piece, NulBytes::Decode, breaks);
            const DecodedFile refused = decodeInPieces(bytes, piece, NulBytes::Refuse).file;
            if (d.text != whole.text || d.encoding != whole.encoding || d.invalidBytes != whole.invalidBytes ||
                d.hasNul != whole.hasNul || refused.hasNul != whole.hasNul ||
                (whole.hasNul ? !refused.text.empty() : refused.text != whole.text) ||
                onlyCrLf != hasOnlyCrLfBreaks(whole.text, breaks)) {
                ++mismatches;
                ADD_FAILURE() << "pieces of " << piece << ": " << testing::PrintToString(bytes);
            }
        }
        if (mismatches >= 5)
            break;
    }
}

TEST(EncodeFileText, GbkBecomesGb18030OnlyWhenNeeded)
{
    const EncodedFile plain = encodeFileText(u"中文", FileEncoding::Gbk);
    EXPECT_EQ(plain.encoding, FileEncoding::Gbk);
    EXPECT_EQ(plain.bytes, "\xD6\xD0\xCE\xC4");
    const std::u16string wide = u"\u0080\U00020000";
    const EncodedFile gb = encodeFileText(wide, FileEncoding::Gbk);
    EXPECT_EQ(gb.encoding, FileEncoding::Gb18030);
    EXPECT_EQ(decodeFileBytes(gb.bytes).text, wide);
}

TEST(EncodeFileText, Gb18030KeepsTheGbkRunsAroundEachCharacterGbkLacks)
{
    // Characters GBK lacks at the start, inside and at the end of GBK runs.
    for (const std::u16string text : {u"\u20ACab中文\U0001F600一\u0080", u"abc\U00020000", u"\u00801中2"}) {
        const EncodedFile e = encodeFileText(text, FileEncoding::Gbk);
        EXPECT_EQ(e.encoding, FileEncoding::Gb18030);
        EXPECT_EQ(decodeFileBytes(e.bytes).text, text);
    }
    // An unpaired surrogate has no encoding: one "?" in its place.
    const EncodedFile lone = encodeFileText(u"中\xD800文", FileEncoding::Gbk);
    EXPECT_EQ(lone.bytes, "\xD6\xD0?\xCE\xC4");
}

}  // namespace

namespace moravel {
namespace {

TEST(LineBreaks, DetectedByTheFirstBreakReadAsCrLfAndWrittenBack)
{
    const struct {
        std::u16string file;
        LineBreaks breaks;
        std::u16string edited;  // as the edit area holds it
    } cases[] = {
        {u"", LineBreaks::CrLf, u""},
        {u"no break", LineBreaks::CrLf, u"no break"},
        {u"a\r\nb\r\n", LineBreaks::CrLf, u"a\r\nb\r\n"},
        {u"a\nb\n", LineBreaks::Lf, u"a\r\nb\r\n"},
        {u"a\n\nb", LineBreaks::Lf, u"a\r\n\r\nb"},
        {u"a\rb", LineBreaks::CrLf, u"a\r\nb"},           // lone CR: a break, not kept
        {u"a\r\nb\nc\rd", LineBreaks::CrLf, u"a\r\nb\r\nc\r\nd"},  // mixed: the first decides
        {u"a\nb\r\nc", LineBreaks::Lf, u"a\r\nb\r\nc"},
        {u"a\n\rb", LineBreaks::Lf, u"a\r\n\r\nb"},
        {u"end\r", LineBreaks::CrLf, u"end\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toUtf8(c.file));
        EXPECT_EQ(detectLineBreaks(c.file), c.breaks);
        EXPECT_EQ(toUtf8(toCrLfBreaks(c.file)), toUtf8(c.edited));
    }
    EXPECT_EQ(withLineBreaks(u"a\r\nb\r\n", LineBreaks::Lf), u"a\nb\n");
    EXPECT_EQ(withLineBreaks(u"a\r\nb\r\n", LineBreaks::CrLf), u"a\r\nb\r\n");
    EXPECT_STREQ(lineBreaksName(LineBreaks::Lf), "LF");
    EXPECT_STREQ(lineBreaksName(LineBreaks::CrLf), "CR LF");
}

}  // namespace
}  // namespace moravel
