/*
 * Tests the special delete functions on UTF-16 text. They remove each character of an answer,
 * every occurrence of a selection, text before or after the caret, CR LF breaks, and the first or
 * last N characters of each line. The file also tests parsing of the count answer. The cases fix
 * how surrogate pairs, lone CR or LF, lone surrogates, empty input and out-of-range counts or
 * carets are handled.
 */
#include <gtest/gtest.h>

#include "edit/delete_commands.h"
#include "text/utf8.h"

namespace moravel {
namespace {

// A character outside the BMP (a surrogate pair) and a different one that
// shares its high surrogate.
const std::u16string kPairA = u"\U00020000";
// kPairB differs from kPairA only in its low surrogate. Deleting kPairA must therefore compare
// whole pairs, not just the high unit.
const std::u16string kPairB = u"\U00020001";

TEST(SpecialDelete, AllCharactersOfAKind)
{
    const struct {
        const char* what;
        std::u16string text, answer, expected;
    } cases[] = {
        {"each character of the answer in turn", u"a1b2c12", u"12", u"abc"},
        {"case-sensitive", u"aAbB", u"ab", u"AB"},
        {"full-width digits are other characters", u"1１", u"1", u"１"},
        {"the table-line answer deletes just those two characters", u"表线┃表格线", u"表线", u"┃格"},
        {"a character the text lacks changes nothing", u"abc", u"z", u"abc"},
        {"deleting the CR leaves the LF", u"a\r\nb", u"\r", u"a\nb"},
        {"a surrogate pair goes whole and spares its neighbour", kPairA + u"x" + kPairB, kPairA, u"x" + kPairB},
        {"empty answer", u"abc", u"", u"abc"},
    };
    // An answer is split into characters and each one is removed everywhere in the text. Any
    // character the text lacks, or an empty answer, changes nothing.
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(removeEachCharacter(c.text, c.answer)), toUtf8(c.expected)) << c.what;
}

TEST(SpecialDelete, SelectedTextRemovedEverywhereInOnePass)
{
    EXPECT_EQ(removeEvery(u"ab cab abab", u"ab"), u" c ");
    EXPECT_EQ(removeEvery(u"aab", u"ab"), u"a");      // the join of two halves is not rescanned
    EXPECT_EQ(removeEvery(u"aaa", u"aa"), u"a");      // non-overlapping from the left
    EXPECT_EQ(removeEvery(u"Ab", u"ab"), u"Ab");      // exact comparison
    EXPECT_EQ(removeEvery(u"abc", u""), u"abc");
}

TEST(SpecialDelete, AnswerCharactersKeepPairsTogether)
{
    // The input splits into four characters: 表, the whole pair, the lone high surrogate and x.
    const std::vector<std::u16string> chars = answerCharacters(u"表" + kPairA + u"\xD800x");
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[1], kPairA);
    EXPECT_EQ(chars[2], u"\xD800");  // a lone surrogate is a character of its own
}

TEST(SpecialDelete, BeforeAndAfterTheCaret)
{
    // The caret is a UTF-16 offset. removeBeforeCaret keeps the text from the caret on, and
    // removeFromCaret keeps what lies before it. A caret past the end removes everything in the
    // first case and nothing in the second.
    EXPECT_EQ(removeBeforeCaret(u"甲乙丙", 1), u"乙丙");
    EXPECT_EQ(removeFromCaret(u"甲乙丙", 1), u"甲");
    EXPECT_EQ(removeBeforeCaret(u"甲乙丙", 99), u"");
    EXPECT_EQ(removeFromCaret(u"甲乙丙", 99), u"甲乙丙");
    EXPECT_EQ(removeBeforeCaret(u"甲乙丙", 0), u"甲乙丙");
    // A caret between the halves of a pair stands before the pair.
    EXPECT_EQ(toUtf8(removeBeforeCaret(u"x" + kPairA + u"y", 2)), toUtf8(kPairA + u"y"));
    // With the caret treated as 1, everything from the pair on goes, leaving only x.
    EXPECT_EQ(toUtf8(removeFromCaret(u"x" + kPairA + u"y", 2)), "x");
}

TEST(SpecialDelete, LineBreaksOfTheSelection)
{
    EXPECT_EQ(removeLineBreaks(u"一\r\n二\r\n三"), u"一二三");
    // Only the CR LF at the end is a line break, so it is the only thing removed here.
    EXPECT_EQ(removeLineBreaks(u"a\rb\nc\r\n"), u"a\rb\nc");  // lone CR and LF are not line breaks
}

TEST(SpecialDelete, AnswerCount)
{
    const struct {
        std::u16string answer;
        // nullopt marks an answer that is not a number: empty or blank text, letters, trailing
        // junk, two dots, a bare sign or dot, or full-width digits. ASCII and ideographic spaces
        // around a number are trimmed. 2.5 gives 3 and 2.4 gives 2. Values past the int64 range
        // saturate at its limits.
        std::optional<std::int64_t> n;
    } cases[] = {
        {u"3", 3},
        {u"  12 ", 12},
        {u"　7　", 7},
        {u"2.5", 3},
        {u"2.4", 2},
        {u"-3", -3},
        {u"+4", 4},
        {u"0", 0},
        {u"99999999999", 99999999999},
        {u"99999999999999999999999999", std::numeric_limits<std::int64_t>::max()},
        {u"-99999999999999999999999999", std::numeric_limits<std::int64_t>::min()},
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"abc", std::nullopt},
        {u"3a", std::nullopt},
        {u"1.2.3", std::nullopt},
        {u"-", std::nullopt},
        {u".", std::nullopt},
        {u"１", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerCount(c.answer), c.n) << toUtf8(c.answer);
}

TEST(SpecialDelete, FirstAndLastNCharactersOfEachLine)
{
    const struct {
        const char* what;
        std::u16string text;
        // n counts characters, with a surrogate pair as one and a lone CR or LF as an ordinary
        // character. Lines are split only at CR LF, and every break is kept. removeLineHeads drops
        // the first n characters of each line and removeLineTails the last n. An n of 0 or below
        // changes nothing.
        std::int64_t n;
        std::u16string heads, tails;
    } cases[] = {
        {"each line keeps its order and breaks", u"甲乙丙\r\nabcd\r\n一", 2, u"丙\r\ncd\r\n", u"甲\r\nab\r\n"},
        {"a text ending in CR LF keeps its empty last line", u"abc\r\n", 1, u"bc\r\n", u"ab\r\n"},
        {"N larger than every line leaves only empty lines", u"ab\r\ncde\r\nf", 99999999999, u"\r\n\r\n",
         u"\r\n\r\n"},
        {"N of 0 changes nothing", u"ab\r\ncd", 0, u"ab\r\ncd", u"ab\r\ncd"},
        {"negative N changes nothing", u"ab\r\ncd", -2, u"ab\r\ncd", u"ab\r\ncd"},
        {"empty text", u"", 3, u"", u""},
        {"lone CR and LF count as characters", u"a\rb\nc", 2, u"b\nc", u"a\rb"},
        {"a surrogate pair is one character", kPairA + u"x" + kPairB, 1, u"x" + kPairB, kPairA + u"x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toUtf8(removeLineHeads(c.text, c.n)), toUtf8(c.heads)) << c.what;
        EXPECT_EQ(toUtf8(removeLineTails(c.text, c.n)), toUtf8(c.tails)) << c.what;
    }
}

}  // namespace
}  // namespace moravel
