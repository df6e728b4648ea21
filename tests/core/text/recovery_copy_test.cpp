/*
 * Checks the recovery copy format, a header built from a RecoveryRecord and the text's unit count
 * followed by the text's bytes. A whole copy must parse back to the same record and text, and
 * copies that are cut, padded, of another version or holding a malformed field must be refused.
 * Copy names must differ by file and by token, and the token must come back only from a name of
 * the generated shape.
 */
#include "text/recovery_copy.h"

#include <gtest/gtest.h>

using namespace moravel;

namespace {

// The header states text.size() UTF-16 units, so a copy whose bytes do not match that count fails
// to parse.
std::string copyOf(const RecoveryRecord& r, std::u16string_view text)
{
    return recoveryHeader(r, text.size()) + recoveryTextBytes(text);
}

TEST(RecoveryCopy, RoundTripsEveryRecordAndText)
{
    struct Case {
        RecoveryRecord record;
        std::u16string text;
    };
    // The last case holds lone surrogates and a NUL unit, which is appended by itself because a
    // literal passed to the string constructor would stop at the NUL.
    const Case cases[] = {
        {{"", FileEncoding::Gbk, LineBreaks::CrLf, 0}, u""},
        {{"/home/u/笔记.txt", FileEncoding::Utf8, LineBreaks::Lf, 1797500000123}, u"第一行\r\n第二行"},
        // A name holding a line break, a percent sign and a byte that is no UTF-8.
        {{"/tmp/a\nb%41\xff.txt", FileEncoding::Gb18030, LineBreaks::CrLf, 5}, u"x"},
        {{"/x", FileEncoding::Utf8Bom, LineBreaks::Lf, -1}, std::u16string(u"\xD800孤\xDC00") + u'\0'},
    };
    for (const Case& c : cases) {
        const auto back = parseRecoveryCopy(copyOf(c.record, c.text));
        // ASSERT ends the test on a failed parse, since the checks below dereference back.
        ASSERT_TRUE(back) << c.record.file;
        EXPECT_EQ(back->record.file, c.record.file);
        EXPECT_EQ(back->record.encoding, c.record.encoding);
        EXPECT_EQ(back->record.lineBreaks, c.record.lineBreaks);
        EXPECT_EQ(back->record.writtenMs, c.record.writtenMs);
        EXPECT_EQ(back->text, c.text);
    }
}

TEST(RecoveryCopy, RefusesWhatIsNoWholeCopy)
{
    const RecoveryRecord r{"/a.txt", FileEncoding::Gbk, LineBreaks::CrLf, 7};
    const std::string good = copyOf(r, u"你好");
    const std::string header = recoveryHeader(r, 2);
    // substr(19) drops good's first line, which is as long as "moravel recovery 2\n", so the rest
    // follows another version line.
    const std::string bad[] = {
        "",
        good.substr(0, good.size() - 1),          // cut inside the text
        good.substr(0, header.size() - 1),        // cut before the empty line
        good + "x",                               // more than it says
        "moravel recovery 2\n" + good.substr(19),  // another format
        "moravel recovery 1\nfile: /a\nencoding: GBK\nbreaks: LF\nunits: 0\n\n",  // no time
        "moravel recovery 1\nfile: /a\nencoding: EBCDIC\nbreaks: LF\nwritten: 1\nunits: 0\n\n",
    };
    for (const std::string& b : bad)
        EXPECT_FALSE(parseRecoveryCopy(b)) << b;
    std::string badEscape = recoveryHeader(r, 0);
    // Six is the length of "/a.txt"; "%zz" is an escape without hex digits.
    badEscape.replace(badEscape.find("/a.txt"), 6, "/a%zz");
    EXPECT_FALSE(parseRecoveryCopy(badEscape));
    std::string badNumber = recoveryHeader(r, 0);
    // Ten is the length of "written: 7", so the number gains a trailing non-digit.
    badNumber.replace(badNumber.find("written: 7"), 10, "written: 7x");
    EXPECT_FALSE(parseRecoveryCopy(badNumber));
    // The header alone is readable without the text.
    const auto h = parseRecoveryHeader(header);
    ASSERT_TRUE(h);
    // units is the count the header states, two for the two units of "你好", even with no text
    // present.
    EXPECT_EQ(h->units, 2u);
    EXPECT_EQ(h->textOffset, header.size());
}

TEST(RecoveryCopy, NamesTellFilesAndRunsApart)
{
    const std::string a1 = recoveryCopyName("/a.txt", "100-1f");
    EXPECT_EQ(a1, recoveryCopyName("/a.txt", "100-1f"));
    EXPECT_NE(a1, recoveryCopyName("/a.txt", "101-1f"));
    EXPECT_NE(a1, recoveryCopyName("/b.txt", "100-1f"));
    EXPECT_NE(recoveryFileKey(""), recoveryFileKey("/a.txt"));
    EXPECT_EQ(recoveryCopyToken(a1), "100-1f");
    // The refused names differ from the generated shape by an empty token, a stray character, an
    // added suffix or a separator.
    for (const char* other : {"", "x.mvrec", "0123456789abcdef-.mvrec", "0123456789abcdeg-1.mvrec",
                              "0123456789abcdef-1.mvrec.tmp", "0123456789abcdef-1/.mvrec", "100-1f.lock"})
        EXPECT_FALSE(recoveryCopyToken(other)) << other;
}

}  // namespace
