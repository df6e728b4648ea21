/*
 * Checks linedlcp on a table of small inputs and on its own output. Output opens each paragraph
 * with a four-space indent, even for empty input, and separates paragraphs with one empty line (CR
 * LF CR LF). Continuation lines join the line before them with no break.
 */
#include <gtest/gtest.h>

#include "reflow/linedlcp.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

struct Case {
    const char* what;
    std::u16string_view in;
    std::u16string_view out;
};

// A line opens a paragraph when it starts indented or with 0, 1, 一, 九, 十 or 第; a line starting
// with 零 joins the one before. One half-width space before a letter joins the lines and keeps the
// space, while two half-width spaces or one full-width space open a paragraph.
const Case kCases[] = {
    {"empty gives the indent", u"", u"    "},
    {"indented lines open paragraphs, continuation joins",
     u"　　甲乙\r\n丙丁\r\n　　戊己", u"    甲乙丙丁\r\n\r\n    戊己"},
    {"numeral starter lines open paragraphs", u"第一\r\n第二\r\n续行", u"    第一\r\n\r\n    第二续行"},
    {"every numeral starter", u"a\r\n1\r\n0\r\n一\r\n九\r\n十\r\n第\r\n零",
     u"    a\r\n\r\n    1\r\n\r\n    0\r\n\r\n    一\r\n\r\n    九\r\n\r\n    十\r\n\r\n    第零"},
    {"one space before a letter joins with a space", u"ab\r\n cd", u"    ab cd"},
    {"two spaces before a letter open a paragraph", u"ab\r\n  cd", u"    ab\r\n\r\n     cd"},
    {"full-width space before a letter opens a paragraph", u"ab\r\n　cd", u"    ab\r\n\r\n    cd"},
    {"spaces deleted except word spaces", u"1 2 中 文 ， a  b", u"    12中文， a b"},
    {"space after an English full stop survives", u"End.  Next one", u"    End. Next one"},
    {"full-width digit line: only that digit becomes half-width", u"甲\r\n１２", u"    甲\r\n\r\n    1２"},
    {"full-width digit inside a line stays", u"甲１\r\n乙", u"    甲１乙"},
    {"blank and all-space lines collapse to one break", u"甲\r\n\r\n\r\n  \r\n　\r\n\r\n乙",
     u"    甲\r\n\r\n    乙"},
    {"blank lines at the start give an empty first paragraph", u"\r\n\r\n\r\n  \r\n甲",
     u"    \r\n\r\n    甲"},
    {"a single leading or trailing line break is dropped", u"\r\n甲\r\n", u"    甲"},
    {"ending in an empty line gives an empty last paragraph", u"甲\r\n\r\n", u"    甲\r\n\r\n    "},
    {"beginning with an empty line", u"\r\n\r\n甲", u"    \r\n\r\n    甲"},
    {"only line breaks", u"\r\n\r\n\r\n\r\n", u"    \r\n\r\n    "},
    {"one line break", u"\r\n", u"    "},
    {"a typed \"㊣\" is a character", u"甲㊣乙\r\n㊣\r\n\r\n㊣", u"    甲㊣乙㊣\r\n\r\n    ㊣"},
    {"existing word-space mark before a letter becomes a space", u"甲Θa", u"    甲 a"},
    {"existing word-space mark elsewhere stays", u"xΘ1Θ", u"    xΘ1Θ"},
    {"marks only", u"ΘΘ㊣㊣Θ", u"    ΘΘ㊣㊣Θ"},
    {"word-space mark meets a letter once spaces are gone", u"Θ　a", u"     a"},
    {"tabs and lone LF survive, tab does not open", u"甲\t乙\r\n\t丙\n丁", u"    甲\t乙\t丙\n丁"},
    {"lone CR survives", u"甲\r乙\r", u"    甲\r乙\r"},
    {"CR space LF becomes a line break once the space is gone", u"甲\r \n乙", u"    甲乙"},
    {"CR CR LF LF keeps the outer pair", u"甲\r\r\n\n乙", u"    甲\r\n乙"},
    {"unpaired surrogates pass", u"\xD800 \xDC00\r\n a", u"    \xD800\xDC00 a"},
};

TEST(Linedlcp, Cases)
{
    // The message repeats the produced text, so a mismatch shows the actual output next to the
    // case's description.
    for (const auto& c : kCases)
        EXPECT_EQ(linedlcp(c.in), c.out) << c.what << ": " << toUtf8(linedlcp(c.in));
}

TEST(Linedlcp, ReflowsItsOwnOutputToItself)
{
    // Paragraphs open again at the indent, the one empty line stays one
    // break and the indent itself is deleted as ordinary spaces.
    std::u16string once = linedlcp(u"　　甲乙\r\n丙丁\r\n\r\n第二段 word\r\n接着");
    // 第二段 opens a paragraph because of its leading 第, the space before word survives as a word
    // space, and 接着 joins as a continuation line.
    EXPECT_EQ(once, u"    甲乙丙丁\r\n\r\n    第二段 word接着");
    // The indent is deleted as ordinary spaces and then given back, so applying linedlcp twice
    // changes nothing.
    EXPECT_EQ(linedlcp(once), once);
}

}  // namespace
