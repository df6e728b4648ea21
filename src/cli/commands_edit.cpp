// specialdel, cdata, addstr: the special-delete and insert commands.
#include <climits>

#include "command.h"
#include "edit/chinese_date.h"
#include "edit/insert_commands.h"
#include "edit/delete_commands.h"
#include "text/lines.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

// Dispatches --op to one of six delete functions on the input. Each op reads only its own option
// and throws if it is missing; for example --op 4 without --n gives "specialdel --op 4 needs --n".
std::u16string specialDelete(CommandContext& c)
{
    // The handler checks that --op is present before calling, so the -1 fallback is not reached
    // through it.
    const long long op = c.intValue("op", -1, 0, 5);
    auto need = [&c, op](const char* option) {
        if (!c.has(option))
            throw UsageError("specialdel --op " + std::to_string(op) + " needs --" + option);
    };
    // Op 3 needs no option; it works on the input alone, the selection.
    switch (op) {
    case 0:
        need("chars");
        return removeEachCharacter(c.input, c.textValue("chars", u""));
    case 1:
        need("caret");
        // The caret is a non-negative UTF-16 offset in which CR LF counts as two; per the help, an
        // offset past the end means the end.
        return removeBeforeCaret(c.input, std::size_t(c.intValue("caret", 0, 0, LLONG_MAX)));
    case 2:
        need("caret");
        return removeFromCaret(c.input, std::size_t(c.intValue("caret", 0, 0, LLONG_MAX)));
    case 3:
        return removeLineBreaks(c.input);
    case 4:
        need("n");
        // n has no bound here; per the help, 0 or less leaves every line unchanged.
        return removeLineHeads(c.input, c.intValue("n", 0, LLONG_MIN, LLONG_MAX));
    case 5:
        need("n");
        return removeLineTails(c.input, c.intValue("n", 0, LLONG_MIN, LLONG_MAX));
    default:
        throw UsageError("specialdel needs --op 0..5");
    }
}

const CommandRegistrar specialdel(
    {"specialdel",
     {},
     "special delete: 0 every character of --chars, 1 the text before --caret, 2 the text from --caret, "
     "3 the line breaks of the input (the selection), 4/5 the first/last --n characters of every line",
     {{"op", true, "which special delete, 0 to 5"},
      {"chars", true, "op 0: the characters to delete, each everywhere, in this order"},
      {"caret", true, "ops 1, 2: the caret offset (0-based, CR LF counts two; past the end = the end)"},
      {"n", true, "ops 4, 5: characters per line (0 or less changes nothing)"}},
     [](CommandContext& c) {
         // Checked here so that a missing --op gets the same message as an out-of-range one.
         if (!c.has("op"))
             throw UsageError("specialdel needs --op 0..5");
         c.setText(specialDelete(c));
     }});

const CommandRegistrar cdataCommand(
    {"cdata", {}, "the date in Chinese numerals from the eight digits yyyymmdd on input", {}, [](CommandContext& c) {
         // A line break after the digits (echo) is allowed.
         std::u16string_view digits = trimView(c.input);
         // Trailing CR and LF are stripped one at a time with a trim after each, so eight digits
         // followed by CR LF, or by a space before the break, still pass.
         while (!digits.empty() && (digits.back() == u'\n' || digits.back() == u'\r'))
             digits = trimView(digits.substr(0, digits.size() - 1));
         // Exactly eight ASCII digits are required. Month and day ranges are not checked here
         // before cdata gets the view.
         bool ok = digits.size() == 8;
         for (char16_t d : digits)
             ok = ok && d >= u'0' && d <= u'9';
         if (!ok)
             throw InputError("cdata: the input must be a date as eight digits yyyymmdd");
         c.setText(cdata(digits));
     }});

const CommandRegistrar addstrCommand({"addstr",
                                      {},
                                      "every line of the input wrapped in --prefix and --suffix",
                                      {{"prefix", true, "text before every line"},
                                       {"suffix", true, "text after every line"}},
                                      [](CommandContext& c) {
                                          // A missing --prefix or --suffix counts as empty, so
                                          // giving only one of them wraps on one side.
                                          c.setText(addstr(c.input, c.textValue("prefix", u""),
                                                           c.textValue("suffix", u"")));
                                      }});

}  // namespace
}  // namespace moravel::cli
