/*
 * Tests the find and replace engine. It prepares the find text with its tokens and word spaces,
 * takes single find steps in each direction, and checks TextFinder against the simple findText. It
 * checks replace-all with its statuses and write counts. It also checks the repeat-until-gone loop
 * against a model that applies whole passes, including its growth and work-budget stops. As the
 * cases show, text comparison ignores case and width and treats the ideographic space as a space,
 * while exact comparison does not.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "edit/find_replace.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

// Short names for the enum values keep each row of the case tables on one line.
constexpr auto Exact = CompareMode::Exact;
constexpr auto TextCmp = CompareMode::Text;
constexpr auto Whole = FindDirection::Whole;
constexpr auto Forward = FindDirection::Forward;
constexpr auto Backward = FindDirection::Backward;

TEST(FindReplace, PreparesTheFindText)
{
    EXPECT_EQ(prepareFindText(u"ab", false), u"ab");
    // Passing true wraps the find text in one space on each side.
    EXPECT_EQ(prepareFindText(u"ab", true), u" ab ");
    // ^回车符 becomes CR LF and ^制表位 becomes a tab, wherever they stand in the text.
    EXPECT_EQ(prepareFindText(u"^回车符x^制表位^回车符", false), u"\r\nx\t\r\n");
    // Tokens are matched by text comparison; they sit inside the word spaces.
    EXPECT_EQ(prepareFindText(u"＾回车符", true), u" \r\n ");
    // A token that is only partly written stays as typed.
    EXPECT_EQ(substituteFindTokens(u"^回车"), u"^回车");
}

struct StepCase {
    const char* what;
    std::u16string_view text, find;
    FindDirection direction;
    // findPos is the 1-based position of the previous match, or 0 when there is none. caret is a
    // 0-based offset into the text.
    std::size_t findPos, caret;
    CompareMode mode;
    // expected is the 1-based position of the match found.
    std::size_t expected;  // 1-based, 0 = not found
};

// In "ab ab ab" the matches sit at 1, 4 and 7. Forward from caret 4 skips the match at 4 because
// the caret lies inside it, so it gives 7. Backward from caret 5 searches only the first four
// characters, and the match at 4 would end past that bound, so it gives 1.
const StepCase kSteps[] = {
    {"全文 starts at the text start whatever the caret", u"ab ab ab", u"ab", Whole, 0, 5, Exact, 1},
    {"全文 goes on after the last match", u"ab ab ab", u"ab", Whole, 1, 0, Exact, 4},
    {"全文 after the last match finds nothing", u"ab ab ab", u"ab", Whole, 7, 0, Exact, 0},
    {"向前 starts at the caret", u"ab ab ab", u"ab", Forward, 0, 3, Exact, 4},
    {"向前 does not find a match the caret is inside", u"ab ab ab", u"ab", Forward, 0, 4, Exact, 7},
    {"向后 with the caret at the start searches from the end", u"ab ab ab", u"ab", Backward, 0, 0, Exact, 7},
    {"向后 goes on before the last match", u"ab ab ab", u"ab", Backward, 7, 0, Exact, 4},
    {"向后 after a match at position 1 finds nothing", u"ab ab ab", u"ab", Backward, 1, 0, Exact, 0},
    {"向后 from the caret: within the first caret - 1 characters", u"ab ab ab", u"ab", Backward, 0, 5, Exact, 1},
    {"向后 needs the match to end before the bound", u"ab ab ab", u"ab", Backward, 0, 4, Exact, 1},
    {"text comparison ignores case and width", u"ＡＢ ab", u"ab", Whole, 0, 0, TextCmp, 1},
    {"exact comparison does not", u"ＡＢ ab", u"ab", Whole, 0, 0, Exact, 4},
    {"the ideographic space equals a space", u"甲　乙", u" 乙", Whole, 0, 0, TextCmp, 2},
    {"text comparison backwards", u"x Ab aB", u"ab", Backward, 0, 0, TextCmp, 6},
    {"CR LF in the find text", u"甲\r\n乙\r\n", u"\r\n", Whole, 2, 0, Exact, 5},
    {"an empty find text finds nothing", u"abc", u"", Whole, 0, 0, Exact, 0},
    {"an empty text", u"", u"a", Backward, 0, 0, TextCmp, 0},
    {"a find text longer than the text", u"ab", u"abc", Whole, 0, 0, Exact, 0},
    {"a run position past the end of a shorter text", u"ab", u"a", Whole, 40, 0, Exact, 0},
    {"backwards from past the end of a shorter text", u"ab", u"a", Backward, 40, 0, Exact, 1},
    {"a lone surrogate is an ordinary unit", u"a\xD800 b\xD800", u"\xD800", Backward, 0, 0, Exact, 5},
};

TEST(FindReplace, FindStep)
{
    for (const auto& c : kSteps)
        EXPECT_EQ(findStep(c.text, c.find, c.direction, c.findPos, c.caret, c.mode), c.expected) << c.what;
}

TEST(FindReplace, FinderAgreesWithTheSimpleSearchOnLongTexts)
{
    // Long enough for the vector scan, with candidates at every offset
    // modulo sixteen and at the very end.
    std::u16string text;
    // Each of the 300 rounds adds two units. Every seventh i adds Ａb. Otherwise every fifth i adds
    // an ideographic space and a, and the rest add 中x. Text-comparison matches therefore land at
    // many offsets, and the trailing " ab" puts one at the very end.
    for (int i = 0; i < 300; ++i)
        text += (i % 7 == 0) ? u"Ａb" : (i % 5 == 0 ? u"　a" : u"中x");
    text += u" ab";
    for (const std::u16string_view what : {u"ab", u" a", u"b", u"中xＡ", u"xab"}) {
        for (const CompareMode mode : {Exact, TextCmp}) {
            // The finder is built once for each find text and mode, then reused for every search
            // that follows.
            const TextFinder finder(what, mode);
            std::size_t expected = findText(text, what, 0, mode);
            std::size_t got = finder.find(text, 0);
            int n = 0;
            while (true) {
                ASSERT_EQ(got, expected) << toUtf8(what) << " #" << n;
                if (got == std::u16string::npos)
                    break;
                // Each next search starts one unit after the previous hit, so overlapping matches
                // are compared too.
                expected = findText(text, what, got + 1, mode);
                got = finder.find(text, got + 1);
                ++n;
            }
            // Under text comparison every find text here occurs at least once, so this confirms
            // the loop checked real hits and not only npos.
            if (mode == TextCmp)
                EXPECT_GT(n, 0) << toUtf8(what);
        }
    }
}

struct ReplaceCase {
    const char* what;
    std::u16string_view text, find, replace;
    ReplaceAllOptions options;
    ReplaceAllStatus status;
    std::u16string_view result;
    // writes counts calls to the write callback. result is the text from the last write, or the
    // input when there was none.
    std::size_t writes;
};

constexpr ReplaceAllOptions kPlain{};
// By their use in the table, the three fields turn on match case, whole word and one-by-one
// character mapping.
constexpr ReplaceAllOptions kCase{true, false, false};
constexpr ReplaceAllOptions kWord{false, true, false};
constexpr ReplaceAllOptions kMap{false, false, true};

std::u16string repeated(std::u16string_view piece, std::size_t n)
{
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i)
        s += piece;
    return s;
}

// These long inputs check that growing, table and swapping runs still finish with a single write.
const std::u16string kThreeThousandB(3000, u'b');
const std::u16string kThreeThousandXyz = repeated(u"xyz", 3000);
const std::u16string kTabbedRows = repeated(u"1\t2\t3\r\n", 400);
const std::u16string kSpacedRows = repeated(u"1        2        3\r\n", 400);
const std::u16string kAsThenBs = std::u16string(1000, u'a') + std::u16string(1000, u'b');
const std::u16string kBsThenAs = std::u16string(1000, u'b') + std::u16string(1000, u'a');

// Two spaces to one takes one write even though a run of nine spaces needs several halvings. Whole
// word puts a space on each side of the find text, as shown for prepareFindText, so " cat "
// becomes dog and the last cat, with no space after it, stays. In map mode each find character
// maps to the replacement character at the same index, applied in turn: aabbc with a to b, then b
// to c, gives ccccc in two writes.
const ReplaceCase kReplaceAll[] = {
    {"two spaces to one until none is left", u"a  b   c    d         e", u"  ", u" ",
     kPlain, ReplaceAllStatus::Done, u"a b c d e", 1},
    {"equal apart from case: the warning, nothing changed", u"aAa", u"a", u"A", kPlain,
     ReplaceAllStatus::CaseWarning, u"aAa", 0},
    {"the warning compares full-width letters too", u"ａ", u"ａ", u"Ａ", kPlain, ReplaceAllStatus::CaseWarning,
     u"ａ", 0},
    {"with match case the same texts replace", u"aAa", u"a", u"A", kCase, ReplaceAllStatus::Done, u"AAA", 1},
    {"text comparison replaces the other width and case", u"ＡＢ ab Ab", u"ab", u"x", kPlain,
     ReplaceAllStatus::Done, u"x x x", 1},
    {"a replacement holding the find text replaces once", u"aba", u"a", u"aa", kCase, ReplaceAllStatus::Done,
     u"aabaa", 1},
    {"whole word swallows the two spaces", u"a cat sat cat", u"cat", u"dog", kWord, ReplaceAllStatus::Done,
     u"adogsat cat", 1},
    {"tokens in both boxes", u"甲\r\n乙\r\n", u"^回车符", u"^制表位", kPlain, ReplaceAllStatus::Done,
     u"甲\t乙\t", 1},
    {"equal length replacements repeat until gone", u"aabb", u"ab", u"ba", kCase, ReplaceAllStatus::Done,
     u"bbaa", 1},
    {"a replacement that keeps re-creating the find text stops", u"aab", u"ab", u"bbaa", kCase,
     ReplaceAllStatus::NotConverging, u"aab", 0},
    {"nothing found: nothing written", u"abc", u"x", u"y", kPlain, ReplaceAllStatus::Done, u"abc", 0},
    {"one pass that triples the text converges", kThreeThousandB, u"b", u"xyz", kCase, ReplaceAllStatus::Done,
     kThreeThousandXyz, 1},
    {"a tab to eight spaces over a long table copy", kTabbedRows, u"^制表位", u"        ", kPlain,
     ReplaceAllStatus::Done, kSpacedRows, 1},
    {"swapping neighbours keeps the length and converges", kAsThenBs, u"ab", u"ba", kCase, ReplaceAllStatus::Done,
     kBsThenAs, 1},
    {"an empty text", u"", u"x", u"y", kPlain, ReplaceAllStatus::Done, u"", 0},
    {"an empty find text changes nothing", u"abc", u"", u"y", kPlain, ReplaceAllStatus::Done, u"abc", 0},
    {"one by one maps character after character", u"aabbc", u"ab", u"bc", kMap, ReplaceAllStatus::Done,
     u"ccccc", 2},
    {"one by one with different lengths", u"aabbc", u"ab", u"b", kMap, ReplaceAllStatus::LengthMismatch,
     u"aabbc", 0},
    {"one by one takes the texts raw", u"^回车符\r\n", u"^", u"~", kMap, ReplaceAllStatus::Done, u"~回车符\r\n", 1},
    {"one by one writes only characters that change something", u"a", u"xa", u"yb", kMap,
     ReplaceAllStatus::Done, u"b", 1},
    {"the preset lines redraw a table in double lines",
     u"┏━┯━┓\r\n┃甲│乙┃\r\n┠─┼─┨\r\n┃丙│丁┃\r\n┗━┷━┛", u"┏┓┗┛━─┃│┼┠┨┯┷", u"╔╗╚╝══║║╬╠╣╦╩", kMap,
     ReplaceAllStatus::Done, u"╔═╦═╗\r\n║甲║乙║\r\n╠═╬═╣\r\n║丙║丁║\r\n╚═╩═╝", 13},
    {"the preset lines on a text without tables", u"没有表格的文字", u"┏┓┗┛━─┃│┼┠┨┯┷",
     u"╔╗╚╝══║║╬╠╣╦╩", kMap, ReplaceAllStatus::Done, u"没有表格的文字", 0},
};

TEST(FindReplace, ReplaceAll)
{
    for (const auto& c : kReplaceAll) {
        std::u16string last(c.text);
        std::size_t writes = 0;
        // The callback receives each new whole text, so tripling 3000 characters in one pass still
        // counts as a single write.
        const ReplaceAllStatus status = replaceAllPlain(c.text, c.find, c.replace, c.options, [&](std::u16string&& t) {
            last = std::move(t);
            ++writes;
        });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(last, c.result) << c.what << ": " << toUtf8(last);
        EXPECT_EQ(writes, c.writes) << c.what;
        // Only Done has an empty message.
        EXPECT_EQ(replaceAllMessage(status).empty(), status == ReplaceAllStatus::Done) << c.what;
    }
}

// Repeat-until-gone as whole passes over the text, with the same stops.
bool passesUntilGone(std::u16string& text, std::u16string_view what, std::u16string_view with, CompareMode mode,
                     std::size_t& passes)
{
    // Models the loop with whole passes of replaceAll. It gives the expected text, the pass count
    // and whether the run stops.
    passes = 0;
    std::u16string s = text;
    // The number of passes is capped at the starting length. A swap that moves one character a
    // step per pass fits under this cap, but an equal-length rewrite that cycles would exceed it.
    const std::size_t maxPasses = s.size();
    std::size_t maxLength = 0;
    // An empty find text makes no passes.
    while (!what.empty() && containsText(s, what, mode)) {
        const std::size_t before = s.size();
        s = replaceAll(s, what, with, mode);
        if (++passes == 1)
            maxLength = 2 * s.size() + 1000;  // the first pass may grow the text by any factor
        else if (s.size() > before && s.size() > maxLength)
            return false;
        if (passes > maxPasses)
            return false;
    }
    // The text is written back only on success, so a stopped run leaves the caller's text
    // unchanged.
    text = s;
    return true;
}

TEST(FindReplace, RepeatUntilGoneMatchesWholePasses)
{
    std::mt19937 rng(15);
    const char16_t alphabet[] = u"abA ";
    // word(maxLen, minLen) gives a random string of a, b, A and space whose length lies between
    // minLen and maxLen. The initial fill with a is overwritten.
    const auto word = [&](std::size_t maxLen, std::size_t minLen) {
        std::u16string s(minLen + rng() % (maxLen - minLen + 1), u'a');
        for (auto& c : s)
            c = alphabet[rng() % 4];
        return s;
    };
    int grew = 0, stopped = 0;
    for (int i = 0; i < 1500; ++i) {
        const std::u16string text = word(60, 0), what = word(3, 1), with = word(4, 0);
        // Rounds alternate modes, and under text comparison a and A are equal, so matches can
        // reappear after a pass.
        const CompareMode mode = i % 2 ? Exact : TextCmp;
        std::u16string expected = text, got = text;
        std::size_t expectedPasses = 0, gotPasses = 0;
        const bool expectedOk = passesUntilGone(expected, what, with, mode, expectedPasses);
        const bool ok = replaceUntilGone(got, what, with, mode, &gotPasses);
        ASSERT_EQ(ok, expectedOk) << toUtf8(text) << " / " << toUtf8(what) << " / " << toUtf8(with);
        ASSERT_EQ(got, expected) << toUtf8(text) << " / " << toUtf8(what) << " / " << toUtf8(with);
        // Pass counts are compared only when the run did not stop.
        if (ok)
            ASSERT_EQ(gotPasses, expectedPasses) << toUtf8(text) << " / " << toUtf8(what) << " / " << toUtf8(with);
        grew += ok && got.size() > text.size();
        stopped += !ok;
    }
    // The table exercised both growing results and the stop.
    EXPECT_GT(grew, 0);
    EXPECT_GT(stopped, 0);
}

TEST(FindReplace, RepeatUntilGoneOnLongRunsOfSpaces)
{
    std::u16string text;
    // Each of the 50 lines holds a run of 1000+i spaces. It ends with two spaces and i ideographic
    // spaces, which text comparison also counts as spaces, so long mixed runs must collapse.
    for (int i = 0; i < 50; ++i)
        text += u"甲乙" + std::u16string(1000 + i, u' ') + u"丙\r\n  " + std::u16string(i, u'　');
    std::u16string expected = text, got = text;
    std::size_t expectedPasses = 0, gotPasses = 0;
    ASSERT_TRUE(passesUntilGone(expected, u"  ", u" ", TextCmp, expectedPasses));
    ASSERT_TRUE(replaceUntilGone(got, u"  ", u" ", TextCmp, &gotPasses));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(gotPasses, expectedPasses);
    // No pair of ASCII spaces is left in the result.
    EXPECT_EQ(got.find(u"  "), std::u16string::npos);
}

TEST(FindReplace, RepeatUntilGoneStopsAfterAsManyPassesAsCharacters)
{
    // "ab" -> "ba" moves one b a step to the left per pass: a b after n a's
    // needs n passes, within the bound; equal-length rewriting that cycles
    // would not be.
    std::u16string text = std::u16string(2000, u'a') + u"b";
    std::size_t passes = 0;
    ASSERT_TRUE(replaceUntilGone(text, u"ab", u"ba", Exact, &passes));
    EXPECT_EQ(passes, 2000u);
    EXPECT_EQ(text, u"b" + std::u16string(2000, u'a'));
    // Growing by 2 per pass past twice the length stops the run.
    std::u16string growing = u"aab";
    UntilGoneStop stop = UntilGoneStop::None;
    // nullptr skips the pass count, and the stop reason comes back through the last argument.
    EXPECT_FALSE(replaceUntilGone(growing, u"ab", u"bbaa", Exact, nullptr, &stop));
    // The stopped run leaves the text as it was.
    EXPECT_EQ(growing, u"aab");
    EXPECT_EQ(stop, UntilGoneStop::Growing);
}

TEST(FindReplace, RepeatUntilGoneStoppedByTheWorkBudgetSaysSo)
{
    // Swapping neighbours never grows the text: a run cut short by the work
    // budget is not reported as growing.
    const std::u16string start = std::u16string(300, u'a') + std::u16string(300, u'b');
    std::u16string text = start;
    UntilGoneStop stop = UntilGoneStop::None;
    // The last argument is a work budget. With 20000, the 300 a's before 300 b's cannot finish, so
    // the run stops with WorkBudget and the text is unchanged.
    EXPECT_FALSE(replaceUntilGone(text, u"ab", u"ba", Exact, nullptr, &stop, 20000));
    EXPECT_EQ(stop, UntilGoneStop::WorkBudget);
    EXPECT_EQ(text, start);
    // With the usual budget the same run converges.
    ASSERT_TRUE(replaceUntilGone(text, u"ab", u"ba", Exact, nullptr, &stop));
    EXPECT_EQ(text, std::u16string(300, u'b') + std::u16string(300, u'a'));
    // The two stops have their own messages.
    EXPECT_NE(replaceAllMessage(ReplaceAllStatus::OverWorkBudget),
              replaceAllMessage(ReplaceAllStatus::NotConverging));
}

}  // namespace
