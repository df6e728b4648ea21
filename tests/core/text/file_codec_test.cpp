#include "text/file_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "text/gbk.h"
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
