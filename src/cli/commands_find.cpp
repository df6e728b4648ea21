// replace and findall: the find dialog's Replace all, regular-expression
// Replace and Execute on the input.
#include <functional>

#include "command.h"
#include "edit/find_replace.h"
#include "edit/regex_search.h"
#include "edit/replace_stream.h"
#include "text/size_limit.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

const OptionSpec kFind{"find", true, "the find box as typed (^回车符 = line break, ^制表位 = tab; with --regex the pattern)"};
const OptionSpec kMatchCase{"match-case", false, "compare case-sensitively"};
const OptionSpec kWholeWord{"whole-word", false, "a space on each side of the find text (plain only)"};
const OptionSpec kRegex{"regex", false, "the find text is a regular expression"};
const OptionSpec kGlobal{"global", false, "with --regex: all matches, not only the first"};
const OptionSpec kMultiline{"multiline", false, "with --regex: ^ and $ at every line break"};

// Reads an option that must be given, though it may be empty: a missing --find or --with is a
// usage error, while --find "" is passed on.
std::u16string required(const CommandContext& c, const std::string& name)
{
    if (!c.has(name))
        throw UsageError("missing option --" + name);
    return c.textValue(name, u"");
}

// Maps the three flags onto RegexOptions; case is ignored unless --match-case is given.
RegexOptions regexOptions(const CommandContext& c)
{
    RegexOptions o;
    o.ignoreCase = !c.flag("match-case");
    o.global = c.flag("global");
    o.multiline = c.flag("multiline");
    return o;
}

// Replaces throughout the whole input: regex mode goes through regexReplace, and plain mode
// through replaceAllPlain with the dialog's Replace all options.
void runReplace(CommandContext& c)
{
    const std::u16string find = required(c, "find");
    const std::u16string with = required(c, "with");
    // The input is moved out and c.input emptied so that only one copy of the text is held while
    // replacing.
    std::u16string text = std::move(c.input);
    c.input = {};
    if (c.flag("regex")) {
        // An empty input returns an empty result before the pattern is compiled, so a bad pattern
        // on empty input is not reported.
        if (text.empty()) {
            c.setText({});
            return;
        }
        // Only the replacement goes through substituteFindTokens; the regex pattern is used as
        // typed.
        RegexReplaceResult r = regexReplace(text, find, substituteFindTokens(with), regexOptions(c));
        if (r.status != RegexStatus::Ok)
            throw InputError(toUtf8(r.message));
        c.setText(std::move(r.text));
        return;
    }
    const ReplaceAllOptions options{c.flag("match-case"), c.flag("whole-word"), c.flag("one-by-one")};
    // replaceAllPlain hands the rewritten text to the callback, which stores it back in text. Any
    // status other than Done becomes an input error with replaceAllMessage's wording.
    const ReplaceAllStatus status =
        replaceAllPlain(text, find, with, options, [&](std::u16string&& written) { text = std::move(written); });
    if (status != ReplaceAllStatus::Done)
        throw InputError(toUtf8(replaceAllMessage(status)));
    c.setText(std::move(text));
}

// Number of decimal digits in n, at least 1: 0 and 9 give 1, 10 gives 2, 1234 gives 4.
std::size_t digitCount(std::size_t n)
{
    std::size_t d = 1;
    for (; n >= 10; n /= 10)
        ++d;
    return d;
}

// Writes n in decimal backwards from the end of the buffer. The 24 slots exceed the 20 digits of
// the largest 64-bit size_t, and do-while writes "0" for zero.
void appendDecimal(std::u16string& out, std::size_t n)
{
    char16_t buf[24];
    char16_t* p = buf + 24;
    do {
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n);
    out.append(p, buf + 24);
}

// The report's size is counted in a first run over the matches, so that
// one over the size bound is refused before it is built; the matches
// themselves are never held.
void runFindAll(CommandContext& c)
{
    const std::u16string find = required(c, "find");
    // eachMatch calls f with the offset and length of every match. It is run twice, once to count
    // and once to write, so the search is repeated rather than the matches being stored.
    const std::function<void(const std::function<void(std::size_t, std::size_t)>&)> eachMatch =
        [&](const std::function<void(std::size_t, std::size_t)>& f) {
            if (c.flag("regex")) {
                std::u16string message;
                if (regexForEachMatch(c.input, find, regexOptions(c),
                                      [&](const RegexMatch& m) { f(m.offset, m.length); },
                                      &message) != RegexStatus::Ok)
                    throw InputError(toUtf8(message));
                return;
            }
            const TextFinder finder(prepareFindText(find, c.flag("whole-word")),
                                    c.flag("match-case") ? CompareMode::Exact : CompareMode::Text);
            // After each match the next search starts past it, so plain matches never overlap; for
            // example find "aa" in "aaaa" reports offsets 0 and 2.
            for (std::size_t p = finder.find(c.input); p != std::u16string::npos;
                 p = finder.find(c.input, p + finder.size()))
                f(p, finder.size());
        };
    std::size_t size = 0;
    eachMatch([&](std::size_t offset, std::size_t length) {
        // Each line is OFFSET, a space and LENGTH, with a line break before every line but the
        // first. Matches (5,3) and (12,3) count 3 + 5 = 8 characters, exactly "5 3\n12 3".
        size += (size ? 1 : 0) + digitCount(offset) + 1 + digitCount(length);
        checkTextSize(size);
    });
    // Each match adds at least 3, so size is 0 only when nothing matched.
    if (size == 0) {
        c.setText({});
        return;
    }
    std::u16string report;
    // Reserving the counted size lets the second pass fill the report without reallocating.
    report.reserve(size);
    eachMatch([&](std::size_t offset, std::size_t length) {
        if (!report.empty())
            report += u'\n';
        appendDecimal(report, offset);
        report += u' ';
        appendDecimal(report, length);
    });
    c.setReport(std::move(report));
}

const CommandRegistrar replaceCommand(
    {"replace",
     {},
     "Replace all of the find dialog (repeat until gone, or one by one); with --regex the regular-expression Replace",
     {kFind,
      {"with", true, "the replacement box as typed (the same tokens; with --regex $1, $&, $`, $', $$ expand)"},
      kMatchCase,
      kWholeWord,
      {"one-by-one", false, "map the find text's characters onto the replacement's, position by position"},
      kRegex,
      kGlobal,
      kMultiline},
     runReplace});

// Stream form of replace; it reads and checks the options as runReplace does.
std::unique_ptr<TextStream> replaceStream(const CommandContext& c)
{
    const std::u16string find = required(c, "find");
    const std::u16string with = required(c, "with");
    if (c.flag("regex"))
        return regexReplaceStream(find, substituteFindTokens(with), regexOptions(c));
    const ReplaceAllOptions options{c.flag("match-case"), c.flag("whole-word"), c.flag("one-by-one")};
    // A dry run on empty text exists only to get replaceAllPlain's refusal status for these
    // options, so a refused find and replace pair fails before any input is streamed.
    const ReplaceAllStatus refusal = replaceAllPlain(u"", find, with, options, [](std::u16string&&) {});
    if (refusal != ReplaceAllStatus::Done)
        throw InputError(toUtf8(replaceAllMessage(refusal)));
    return replaceAllStream(find, with, options);
}

const bool replaceStreamRegistered =
    (registerStream("replace", replaceStream,
                    "except a repeat-until-gone whose replacement can take part in a new occurrence of the find "
                    "text, and --regex with a pattern that can match a line break or an empty text or looks "
                    "outside its match (^ $ . \\b lookaround, back references, \\s and the like) or a "
                    "replacement with $` or $'"),
     true);

const CommandRegistrar findallCommand({"findall",
                                       {},
                                       "the offset and length of every match, one \"OFFSET LENGTH\" line each",
                                       {kFind, kMatchCase, kWholeWord, kRegex, kGlobal, kMultiline},
                                       runFindAll});

}  // namespace
}  // namespace moravel::cli
