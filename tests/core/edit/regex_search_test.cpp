/*
 * Exercises regular-expression search and replace. Table-driven cases compare regexExecute match
 * lists and regexReplace output with expected values. Invalid patterns, runaway backtracking and a
 * spent time budget must each end with the right status and no result. A reference replacement
 * expansion, written after ECMAScript's GetSubstitution, is compared with expandReplacement and
 * expandedReplacementSize on random templates. Oversized replacements run in a forked child with
 * little address space, where only a refusal through the size exception passes.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <vector>

#include "edit/regex_search.h"
#include "text/size_limit.h"
#include "text/utf8.h"

using namespace moravel;

namespace {

// Every case sets global, so it comes first. Multiline and ignoreCase default to off, and the time
// budget keeps whatever RegexOptions starts with.
RegexOptions opts(bool global, bool multiline = false, bool ignoreCase = false)
{
    RegexOptions o;
    o.global = global;
    o.multiline = multiline;
    o.ignoreCase = ignoreCase;
    return o;
}

struct ExecCase {
    const char* what;
    std::u16string_view text, pattern;
    RegexOptions options;
    std::vector<RegexMatch> matches;
};

// Matches are {offset, length} in UTF-16 code units. In "a1b22c333", \d+ gives runs at 1, 3 and 6
// of lengths 1, 2 and 3. In "baac", a* matches empty at 0, then "aa" at 1, then empty at 3 and at
// the end, 4.
const ExecCase kExecute[] = {
    {"all matches", u"a1b22c333", u"\\d+", opts(true), {{1, 1}, {3, 2}, {6, 3}}},
    {"the first only", u"a1b22c333", u"\\d+", opts(false), {{1, 1}}},
    {"no match", u"abc", u"\\d", opts(true), {}},
    {"empty matches step one unit on", u"baac", u"a*", opts(true), {{0, 0}, {1, 2}, {3, 0}, {4, 0}}},
    {"$ without multi-line is the very end", u"a\r\nb\r\n", u"$", opts(true), {{6, 0}}},
    {"^ in multi-line after CR LF, CR and LF", u"ab\r\ncd\rEF\ne", u"^\\w", opts(true, true),
     {{0, 1}, {4, 1}, {7, 1}, {10, 1}}},
    {"^ is not inside CR LF", u"a\r\n\r\nb", u"^", opts(true, true), {{0, 0}, {3, 0}, {5, 0}}},
    {"$ is not inside CR LF", u"a\r\nb\n", u"$", opts(true, true), {{1, 0}, {4, 0}, {5, 0}}},
    {"\\u escapes", u"x中y", u"\\u4E2D", opts(true), {{1, 1}}},
    {"a forward reference matches empty", u"a", u"\\1(a)", opts(true), {{0, 1}}},
    {"[] matches nothing", u"ab", u"a[]", opts(true), {}},
    {"[^] matches any unit, CR too", u"a\r", u"[^]", opts(true), {{0, 1}, {1, 1}}},
    {". stops at CR, LF and the line separators", u"a\rb\u2028c\n", u".", opts(true), {{0, 1}, {2, 1}, {4, 1}}},
    {"\\s knows the ideographic and no-break spaces", u"a　b\u00A0c\td", u"\\s", opts(true),
     {{1, 1}, {3, 1}, {5, 1}}},
    {"\\s inside a class", u"a　b", u"[\\sb]+", opts(true), {{1, 2}}},
    {"\\S", u"　a ", u"\\S", opts(true), {{1, 1}}},
    {"\\v is the vertical tab", u"v\x0B", u"\\v", opts(true), {{1, 1}}},
    {"a letter escape without a meaning is the letter", u"xAz", u"\\A\\z", opts(true), {{1, 2}}},
    {"] closes a class at once", u"a]", u"[]a]", opts(true), {}},
    {"case-insensitive", u"xaBc", u"AbC", opts(true, false, true), {{1, 3}}},
    {"case-sensitive", u"xaBc", u"AbC", opts(true), {}},
    {"case-insensitive beyond ASCII", u"xａÄ", u"Ａä", opts(true, false, true), {{1, 2}}},
    {"a lone surrogate matches nothing, matching goes on around it", u"a\xD800" u"b\xDC00" u"c", u"[^x]",
     opts(true), {{0, 1}, {2, 1}, {4, 1}}},
    {"a lone surrogate ends a match", u"ab\xD800" u"cd", u"..", opts(true), {{0, 2}, {3, 2}}},
    {"a pair is one character to classes and counts", u"x\U0001F600yz", u"[^\\r\\n]{2}", opts(true),
     {{0, 3}, {3, 2}}},
    {"the escapes of a pair are one character", u"a\U0001F600\U0001F650", u"[\\uD83D\\uDE00-\\uD83D\\uDE4F]",
     opts(true), {{1, 2}}},
    {"lookahead matches empty and steps on", u"aXbX", u"(?=X)", opts(true), {{1, 0}, {3, 0}}},
    {"empty matches step over a pair whole", u"x\U0001F600y", u"", opts(true), {{0, 0}, {1, 0}, {3, 0}, {4, 0}}},
    {"empty matches only between characters", u"\U0001F600", u"(?<!a)", opts(true), {{0, 0}, {2, 0}}},
};

TEST(RegexSearch, Execute)
{
    for (const auto& c : kExecute) {
        const RegexExecuteResult r = regexExecute(c.text, c.pattern, c.options);
        // Each case must parse and finish within budget. The message is streamed only to explain a
        // failure.
        EXPECT_EQ(r.status, RegexStatus::Ok) << c.what << ": " << toUtf8(r.message);
        EXPECT_EQ(r.matches, c.matches) << c.what;
    }
}

struct ReplaceCase {
    const char* what;
    std::u16string_view text, pattern, replacement;
    RegexOptions options;
    std::u16string_view result;
};

// Two digits are read first in a replacement. With one group, "$10" names group 10, which does not
// exist, so it falls back to $1 followed by a literal "0", giving "ab0c".
const ReplaceCase kReplace[] = {
    {"all matches with $&", u"a1b22", u"\\d+", u"<$&>", opts(true), u"a<1>b<22>"},
    {"the first match", u"a1b22", u"\\d+", u"<$&>", opts(false), u"a<1>b22"},
    {"empty matches", u"baac", u"a*", u"X", opts(true), u"XbXXcX"},
    {"groups swapped", u"张 三", u"(\\S+)\\s(\\S+)", u"$2，$1", opts(true), u"三，张"},
    {"before and after the match", u"abc", u"b", u"[$`|$']", opts(true), u"a[a|c]c"},
    {"dollar", u"abc", u"b", u"$$", opts(true), u"a$c"},
    {"a group that does not exist stays as typed", u"abc", u"(b)", u"$2$0$", opts(true), u"a$2$0$c"},
    {"two digits fall back to one", u"abc", u"(b)", u"$10", opts(true), u"ab0c"},
    {"named group", u"abc", u"(?<x>b)", u"[$<x>]", opts(true), u"a[b]c"},
    {"an unset group gives nothing", u"aa", u"(a)|(b)", u"[$2]", opts(true), u"[][]"},
    {"multi-line line starts", u"a\r\nb", u"^", u"> ", opts(true, true), u"> a\r\n> b"},
    {"no match leaves the text", u"abc", u"x", u"y", opts(true), u"abc"},
    {"empty matches never split a pair", u"\U0001F600", u"", u"-", opts(true), u"-\U0001F600-"},
    {"a pair is one character to .", u"a\U0001F600", u".", u"-", opts(true), u"--"},
    {"two characters at a time never split a pair", u"x\U0001F600y", u"[^\\r\\n]{2}", u"", opts(true), u"y"},
};

TEST(RegexSearch, Replace)
{
    for (const auto& c : kReplace) {
        const RegexReplaceResult r = regexReplace(c.text, c.pattern, c.replacement, c.options);
        EXPECT_EQ(r.status, RegexStatus::Ok) << c.what << ": " << toUtf8(r.message);
        EXPECT_EQ(r.text, c.result) << c.what << ": " << toUtf8(r.text);
    }
}

TEST(RegexSearch, InvalidPatternsSayWhereInTheTypedPattern)
{
    // The offset counts the typed pattern, not the rewritten one.
    for (const auto& [pattern, offset] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"a)", u"第 2 个字符处"}, {u"..(", u"第 4 个字符处"}, {u"\\s\\s(?<", u"第 8 个字符处"},
             {u"\\s\\uD800", u"第 9 个字符处"}, {u"ab\xDC00", u"第 3 个字符处"}}) {
        // The message must contain the phrase for the 1-based offset in the pattern as typed. For
        // "a)", that is the ")" at 2. For "..(" and "\s\s(?<", it is one past the last unit, 4 and
        // 8, even if \s is rewritten longer inside.
        const auto r = regexReplace(u"abc", pattern, u"x", opts(true));
        EXPECT_EQ(r.status, RegexStatus::InvalidPattern) << toUtf8(pattern);
        EXPECT_NE(r.message.find(offset), std::u16string::npos) << toUtf8(pattern) << ": " << toUtf8(r.message);
        // A refused pattern returns no text at all, not the unchanged subject.
        EXPECT_TRUE(r.text.empty());
    }
    EXPECT_EQ(regexExecute(u"abc", u"[", opts(true)).status, RegexStatus::InvalidPattern);
    // Ten thousand nested groups exceed the engine's nesting limit.
    EXPECT_EQ(regexExecute(u"abc", std::u16string(10000, u'('), opts(true)).status, RegexStatus::InvalidPattern);
}

TEST(RegexSearch, CatastrophicPatternsStopWithoutAResult)
{
    // Five thousand a's, then "!", then five thousand more and a final "b". None of the patterns
    // can match quickly here, and their nested repeats backtrack over the long runs, so only the
    // budget stops them.
    const std::u16string text = std::u16string(5000, u'a') + u"!" + std::u16string(5000, u'a') + u"b";
    for (const std::u16string_view pattern : {u"^(a+)+$", u"(a|aa)+b!", u"(x+x+)+y|(a*)*c"}) {
        const auto e = regexExecute(text, pattern, opts(true, true));
        EXPECT_EQ(e.status, RegexStatus::TooComplex) << toUtf8(pattern);
        EXPECT_TRUE(e.matches.empty());
        const auto r = regexReplace(text, pattern, u"x", opts(true));
        EXPECT_EQ(r.status, RegexStatus::TooComplex) << toUtf8(pattern);
        // Replace gives the fixed too-complex message rather than one built from the pattern.
        EXPECT_EQ(r.message, regexTooComplexMessage());
    }
    // Many cheap matches that together overrun the time budget.
    RegexOptions spent = opts(true);
    // With a zero budget, even four trivial one-unit matches must overrun it. The budget therefore
    // covers the whole replace, not each match alone.
    spent.budget = std::chrono::milliseconds(0);
    EXPECT_EQ(regexReplace(u"aaaa", u"a", u"b", spent).status, RegexStatus::TooComplex);
}

TEST(RegexSearch, LongPatternOfTenThousandCharacters)
{
    // Ten thousand literal units must stay within the limits that ten thousand "(" break. The
    // single match starts after the "x" at offset 1.
    const std::u16string pattern(10000, u'a');
    const std::u16string text = u"x" + pattern + u"y";
    const auto r = regexExecute(text, pattern, opts(true));
    ASSERT_EQ(r.status, RegexStatus::Ok);
    EXPECT_EQ(r.matches, (std::vector<RegexMatch>{{1, 10000}}));
}

// The replacement expansion written the way ECMAScript's GetSubstitution
// reads: take the longest reference at the front of the template remainder.
std::u16string referenceExpansion(std::u16string_view tmpl, std::u16string_view subject,
                                  const std::vector<RegexCapture>& captures,
                                  const std::vector<std::pair<std::u16string, std::size_t>>& names)
{
    const auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto text = [&](std::size_t g) {
        return captures[g].set ? std::u16string(subject.substr(captures[g].offset, captures[g].length))
                               : std::u16string();
    };
    // m counts groups only, since captures[0] is the whole match.
    const std::size_t m = captures.size() - 1;
    const std::size_t position = captures[0].offset, matchLength = captures[0].length;
    std::u16string result;
    while (!tmpl.empty()) {
        // By default one unit is copied as it stands. Each branch below widens ref to the whole
        // reference it consumes and sets that reference's expansion.
        std::u16string_view ref = tmpl.substr(0, 1);
        std::u16string replacementText(ref);
        if (tmpl.starts_with(u"$$")) {
            ref = tmpl.substr(0, 2);
            replacementText = u"$";
        } else if (tmpl.starts_with(u"$`")) {
            ref = tmpl.substr(0, 2);
            replacementText = subject.substr(0, position);
        } else if (tmpl.starts_with(u"$&")) {
            ref = tmpl.substr(0, 2);
            replacementText = subject.substr(position, matchLength);
        } else if (tmpl.starts_with(u"$'")) {
            ref = tmpl.substr(0, 2);
            // The min keeps the start of $' within the subject, so substr cannot throw.
            replacementText = subject.substr(std::min(subject.size(), position + matchLength));
        } else if (tmpl.size() >= 2 && tmpl[0] == u'$' && digit(tmpl[1])) {
            std::size_t digitCount = tmpl.size() >= 3 && digit(tmpl[2]) ? 2 : 1;
            std::size_t index = 0;
            for (std::size_t k = 1; k <= digitCount; ++k)
                index = index * 10 + (tmpl[k] - u'0');
            // For example, with two groups "$12" reads 12, which is above m, so only "$1" is taken
            // and "2" is left for the next round as a literal.
            if (index > m && digitCount == 2) {
                digitCount = 1;
                index = tmpl[1] - u'0';
            }
            ref = tmpl.substr(0, 1 + digitCount);
            // Index 0, or an index still above m, copies the reference as typed, so "$0" stays
            // "$0". An unset group gives nothing.
            replacementText = (index >= 1 && index <= m) ? text(index) : std::u16string(ref);
        } else if (tmpl.starts_with(u"$<")) {
            const std::size_t gt = tmpl.find(u'>');
            // With no named groups, or no '>' anywhere after, "$<" stays literal and scanning
            // resumes right after those two units.
            if (gt == std::u16string_view::npos || names.empty()) {
                ref = tmpl.substr(0, 2);
                replacementText = ref;
            } else {
                ref = tmpl.substr(0, gt + 1);
                const std::u16string_view name = tmpl.substr(2, gt - 2);
                // A name that matches nothing, or names an unset group, expands to nothing. On
                // duplicate names, the first in the list wins.
                replacementText.clear();
                for (const auto& [n, g] : names)
                    if (n == name) {
                        replacementText = text(g);
                        break;
                    }
            }
        }
        tmpl.remove_prefix(ref.size());
        result += replacementText;
    }
    return result;
}

TEST(RegexSearch, ExpansionAgreesWithTheReference)
{
    // The fixed seed keeps the 20,000 random cases reproducible.
    std::mt19937 rng(6);
    // Most pieces are '$', reference symbols, digits, '<' and '>', so random templates often form
    // $$, $&, $n, $nn and $<name>. The terminator is left out by the size minus one below.
    const char16_t pieces[] = u"$$$&`'<>0123910ax";
    const std::u16string subject = u"0123456789abcdef";
    for (int i = 0; i < 20000; ++i) {
        // The template is 0 to 13 units long. The '$' fill is overwritten piece by piece.
        std::u16string tmpl(rng() % 14, u'$');
        for (auto& c : tmpl)
            c = pieces[rng() % (std::size(pieces) - 1)];
        // Between zero and twelve groups, so two-digit references both hit and miss the group
        // count.
        std::vector<RegexCapture> captures(1 + rng() % 13);
        for (auto& c : captures) {
            c.offset = rng() % subject.size();
            // Each length keeps the capture inside the subject from its offset. The reference and
            // the code under test therefore slice only valid ranges.
            c.length = rng() % (subject.size() - c.offset + 1);
            c.set = rng() % 4 != 0;
        }
        // Group 0 is the match itself, so it is always set. The other groups are unset about a
        // quarter of the time.
        captures[0].set = true;
        std::vector<std::pair<std::u16string, std::size_t>> names;
        // Half the templates see named groups: "a" mapped to a random group, an empty name
        // reachable as "$<>", and "0a" mapped to group 0.
        if (rng() % 2)
            names = {{u"a", rng() % captures.size()}, {u"", 1 % captures.size()}, {u"0a", 0}};
        const std::u16string expected = referenceExpansion(tmpl, subject, captures, names);
        ASSERT_EQ(expandReplacement(tmpl, subject, captures, names), expected)
            << toUtf8(tmpl) << " with " << captures.size() - 1 << " groups";
        // The size pass must agree exactly with the text that is built, since the size bound is
        // checked against that count before anything is built.
        ASSERT_EQ(expandedReplacementSize(tmpl, subject, captures, names), expected.size()) << toUtf8(tmpl);
    }
}

// A replacement of many $` over a long subject, or one $` for each of many
// matches, would need gigabytes: the result's size is counted first and the
// replacement refused with the size bound's exception. The child has little
// address space to spare, so building the result instead fails there.
TEST(RegexSearch, OversizedExpansionIsRefusedBeforeItIsBuilt)
{
    std::u16string many;
    for (int i = 0; i < 5000; ++i)
        many += u"$`";  // 5000 copies of 100,000 units: past the bound
    const struct {
        std::u16string text;
        std::u16string pattern;
        std::u16string replacement;
    } cases[] = {
        {std::u16string(100000, u'a') + u"x", u"x", many},
        {std::u16string(30000, u'a'), u"a", u"$`"},  // 450 M units in all, each expansion small
        {std::u16string(30000, u'a'), u"a", u"$'"},
    };
    for (const auto& c : cases) {
        // Each case runs in its own child, so a failed allocation or a crash stays there and the
        // test process goes on to the next case.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            long pages = 0;
            // The first field of /proc/self/statm is the process size in pages. It is used to set
            // the child's address-space limit to its current size plus 256 MiB. If it cannot be
            // read, no limit is set.
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%ld", &pages) != 1)
                    pages = 0;
                std::fclose(f);
            }
            if (pages > 0) {
                const rlimit room{rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20),
                                  RLIM_INFINITY};
                ::setrlimit(RLIMIT_AS, &room);
            }
            // Exit codes: 0 only for TextTooLarge, 2 for any other exception, and 1 if the replace
            // returned at all, which means the oversized result was built.
            try {
                (void)regexReplace(c.text, c.pattern, c.replacement, opts(true));
            } catch (const TextTooLarge&) {
                ::_exit(0);
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Only a normal exit with status 0 passes. A child killed by a signal fails the case too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << toUtf8(c.replacement);
    }
}

}  // namespace
