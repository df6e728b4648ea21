// h2s, s2h, gaozi, xinjian, left2right, up2down, sorttxt, hang2l, l2hang, jf2fj (s2t, t2s),
// qbj, table2text
#include <climits>
#include <memory>
#include <optional>
#include <sstream>

#include "command.h"
#include "convert/jianfan.h"
#include "convert/jianfan_phrases.h"
#include "convert/paper_modes.h"
#include "convert/rearrange.h"
#include "convert/sort_text.h"
#include "convert/table_to_text.h"
#include "convert/vertical_text.h"
#include "convert/width_forms.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

// Options shared by h2s and s2h: rows and cols set the page grid, and style replaces the frame
// characters that default to the listed box text.
const std::vector<OptionSpec> kGridOptions = {
    {"rows", true, "H, characters per column (default 20)"},
    {"cols", true, "L, columns per page (default 20)"},
    {"style", true, "the line-style box text, slots in order (default ┏━┯┓┃│┗┷┛┠┨┼)"},
};

using VerticalFunction = ConvertResult (*)(std::u16string_view, long long, long long, const TableChars&);

// Runs one grid converter, h2s or s2h, on the whole input with the page size and frame from the
// options. A TooLarge result becomes TextTooLarge, and any other failure becomes a usage error
// carrying the converter's own message.
void runVertical(CommandContext& c, VerticalFunction f)
{
    // Both sizes must be at least 1 and fit an int, although the converter takes long long.
    const long long rows = c.intValue("rows", kDefaultVerticalRows, 1, INT_MAX);
    const long long cols = c.intValue("cols", kDefaultVerticalCols, 1, INT_MAX);
    TableChars frame = defaultTableChars();
    // Without --style the default frame is passed unchanged.
    if (c.has("style"))
        loadLineStyle(frame, c.textValue("style", u""));
    ConvertResult r = f(c.input, rows, cols, frame);
    if (r.error == ConvertError::TooLarge)
        throw TextTooLarge();  // the text and the page size together, not one option
    if (!r.ok())
        throw UsageError(toUtf8(r.message));
    c.setText(std::move(r.text));
}

// Options shared by gaozi and xinjian; the lower bound for cols is set per command through
// runPaper's minCols.
const std::vector<OptionSpec> kPaperOptions = {
    {"rows", true, "R, rows per page (default 20)"},
    {"cols", true, "C, boxes per row (manuscript) or rule length (letter, a line holds C - 1 characters; default 20)"},
};

using PaperFunction = ConvertResult (*)(std::u16string_view, long long, long long);

// The pages alone: the editor appends them after the text and CR LF.
void runPaper(CommandContext& c, PaperFunction f, long long minCols)
{
    const long long rows = c.intValue("rows", kDefaultVerticalRows, 1, INT_MAX);
    // minCols is 1 for manuscript paper and 2 for letter paper, where a rule of length C holds C -
    // 1 characters; C = 1 would leave a line with no room.
    const long long cols = c.intValue("cols", kDefaultVerticalCols, minCols, INT_MAX);
    ConvertResult r = f(c.input, rows, cols);
    if (r.error == ConvertError::TooLarge)
        throw TextTooLarge();  // the text and the page size together, not one option
    if (!r.ok())
        throw UsageError(toUtf8(r.message));
    c.setText(std::move(r.text));
}

// Turns an optional option into the answer to a dialog question: nullopt when it is absent, which
// the help texts call a cancelled question, and otherwise its text. With tabAlias, as sorttxt
// passes it, the word tab stands for the tab character.
std::optional<std::u16string> answer(const CommandContext& c, const std::string& name, bool tabAlias)
{
    if (!c.has(name))
        return std::nullopt;
    return c.textValue(name, u"", tabAlias);
}

// Parses --scope into the qbj class switches. Punctuation is cleared first because the list
// replaces the default rather than adding to it; for example "digits,upper" turns on digits and
// upper case with punctuation off.
QbjOptions parseScope(const std::string& list)
{
    QbjOptions o;
    o.punctuation = false;
    std::istringstream in(list);
    std::string item;
    // none marks an explicitly empty choice. any tells an empty --scope apart, because getline
    // yields no item for an empty string.
    bool none = false, any = false;
    // A trailing comma yields no extra item, so "punct," is just punct. A leading or doubled comma
    // yields an empty item, which is rejected as an unknown class.
    while (std::getline(in, item, ',')) {
        any = true;
        if (item == "punct")
            o.punctuation = true;
        else if (item == "digits")
            o.digits = true;
        else if (item == "lower")
            o.lowerCase = true;
        else if (item == "upper")
            o.upperCase = true;
        else if (item == "quotes")
            o.quotes = true;
        else if (item == "none")
            none = true;
        else
            throw UsageError("--scope: unknown class: " + item + " (punct, digits, lower, upper, quotes, none)");
    }
    if (!any)
        throw UsageError("--scope: empty list");
    // none alone returns o with only the switches set here, punctuation cleared; none next to any
    // class is contradictory.
    if (none && (o.punctuation || o.digits || o.lowerCase || o.upperCase || o.quotes))
        throw UsageError("--scope: none cannot be combined with other classes");
    return o;
}

// Reads --direction with no range limit and accepts it only when it equals one of allowed; an
// absent option gives fallback. On a mismatch the message joins the allowed values with '|', e.g.
// allowed {4, 2} and input 7 give "--direction: must be 4|2: 7".
int direction(const CommandContext& c, std::initializer_list<long long> allowed, long long fallback)
{
    const long long d = c.intValue("direction", fallback, LLONG_MIN, LLONG_MAX);
    for (long long a : allowed)
        if (d == a)
            return int(d);
    std::string message = "--direction: must be ";
    for (long long a : allowed) {
        if (a != *allowed.begin())
            message += '|';
        message += std::to_string(a);
    }
    message += ": ";
    message += c.value("direction");
    throw UsageError(message);
}

const CommandRegistrar h2sCommand({"h2s", {}, "horizontal text laid out on vertical pages", kGridOptions,
                                   [](CommandContext& c) { runVertical(c, &h2s); }});

const CommandRegistrar s2hCommand({"s2h", {}, "vertical pages read back into horizontal text", kGridOptions,
                                   [](CommandContext& c) { runVertical(c, &s2h); }});

// Manuscript paper accepts any positive column count.
const CommandRegistrar gaoziCommand({"gaozi", {}, "manuscript-paper pages, one character per box", kPaperOptions,
                                     [](CommandContext& c) { runPaper(c, &gaozi, 1); }});

// Letter paper needs at least 2 columns (see runPaper).
const CommandRegistrar xinjianCommand({"xinjian", {}, "letter-paper pages, lines between rules", kPaperOptions,
                                       [](CommandContext& c) { runPaper(c, &xinjian, 2); }});

const CommandRegistrar left2rightCommand({"left2right", {}, "every line written backwards", {},
                                          [](CommandContext& c) { c.setText(left2right(c.input)); }});

const CommandRegistrar up2downCommand({"up2down", {}, "the lines in reverse order", {},
                                       [](CommandContext& c) { c.setText(up2down(c.input)); }});

const CommandRegistrar hang2lCommand({"hang2l", {}, "one column of lines folded into two", {},
                                      [](CommandContext& c) { c.setText(hang2l(c.input)); }});

const CommandRegistrar l2hangCommand(
    {"l2hang",
     {},
     "two columns unfolded into one",
     {{"width", true, "the answer to the left-column width question; without it the question counts as cancelled"}},
     [](CommandContext& c) { c.setText(l2hang(c.input, answer(c, "width", false))); }});

const CommandRegistrar sorttxtCommand(
    {"sorttxt",
     {},
     "sorted items without duplicates (lines, table rows, or pieces of one line)",
     {{"delimiter", true,
       "the answer to the delimiter question for one-line input (tab = the tab character); without it the "
       "question counts as cancelled"}},
     [](CommandContext& c) { c.setText(sorttxt(c.input, answer(c, "delimiter", true))); }});

const OptionSpec kPhrasesOption = {"phrases", false,
                                   "phrase-aware conversion (OpenCC's s2t/t2s rules) instead of character for character"};

// With --phrases the phrase converter builds a new text. Otherwise the input is converted in place
// and moved into the result, so a large input is not copied.
void runJf2fj(CommandContext& c, int dir)
{
    if (c.flag("phrases")) {
        c.setText(jf2fjPhrases(c.input, dir));
        return;
    }
    jf2fjInPlace(c.input, dir);
    c.setText(std::move(c.input));
}

// Default 4, simplified to traditional; only 4 and 2 are accepted.
int jf2fjDirection(const CommandContext& c)
{
    return direction(c, {kToTraditional, kToSimplified}, kToTraditional);
}

const CommandRegistrar jf2fjCommand({"jf2fj",
                                     {},
                                     "simplified/traditional Chinese, character for character or by phrases",
                                     {{"direction", true, "4 simplified to traditional (default), 2 traditional to "
                                                          "simplified"},
                                      kPhrasesOption},
                                     [](CommandContext& c) { runJf2fj(c, jf2fjDirection(c)); }});

// s2t and t2s fix the direction, so they offer no --direction option.
const CommandRegistrar s2tCommand({"s2t", {}, "simplified to traditional Chinese (jf2fj --direction 4)",
                                   {kPhrasesOption}, [](CommandContext& c) { runJf2fj(c, kToTraditional); }});

const CommandRegistrar t2sCommand({"t2s", {}, "traditional to simplified Chinese (jf2fj --direction 2)",
                                   {kPhrasesOption}, [](CommandContext& c) { runJf2fj(c, kToSimplified); }});

// Phrase-aware conversion of a large input in slices: the unsettled tail of
// each slice (shorter than the longest key) waits for the next one.
class PhraseTextStream : public TextStream {
public:
    explicit PhraseTextStream(int dir) : converter_(dir) {}
    // convert with final false returns how many leading characters of pending_ it has settled and
    // written to out_. Only those are erased, so a tail that could still begin a longer phrase
    // waits for the next piece.
    void feed(std::u16string_view piece) override
    {
        pending_ += piece;
        pending_.erase(0, converter_.convert(pending_, out_, false));
    }
    void finish() override
    {
        // final true converts whatever remains, since no later piece can extend it; pending_ is
        // then cleared so finish leaves nothing behind.
        converter_.convert(pending_, out_, true);
        pending_.clear();
    }
    std::u16string& output() override { return out_; }

private:
    PhraseConverter converter_;
    std::u16string pending_;
    std::u16string out_;
};

// Builds the stream factory for one command. dir either reads the direction from the options
// (jf2fj) or fixes it (s2t, t2s), and it is called only when the stream is made. Without --phrases
// the character-for-character jf2fjStream is used.
TextStreamFactory jf2fjStreamOf(int (*dir)(const CommandContext&))
{
    return [dir](const CommandContext& c) -> std::unique_ptr<TextStream> {
        if (!c.flag("phrases"))
            return jf2fjStream(dir(c));
        return std::make_unique<PhraseTextStream>(dir(c));
    };
}

// The comma operator runs the three registrations during static initialisation and then stores
// true. The two lambdas capture nothing, so they convert to the function pointer that
// jf2fjStreamOf takes.
const bool jf2fjStreamsRegistered =
    (registerStream("jf2fj", jf2fjStreamOf(&jf2fjDirection)),
     registerStream("s2t", jf2fjStreamOf([](const CommandContext&) { return kToTraditional; })),
     registerStream("t2s", jf2fjStreamOf([](const CommandContext&) { return kToSimplified; })), true);

// Without --scope the default QbjOptions are used, which the help text gives as punctuation only.
QbjOptions qbjOptions(const CommandContext& c) { return c.has("scope") ? parseScope(c.value("scope")) : QbjOptions{}; }

int qbjDirection(const CommandContext& c) { return direction(c, {kToFullWidth, kToHalfWidth}, kToFullWidth); }

const CommandRegistrar qbjCommand({"qbj",
                                   {},
                                   "half-width/full-width forms of the ticked classes",
                                   {{"direction", true, "1 half to full (default), 2 full to half"},
                                    {"scope", true,
                                     "comma list of punct, digits, lower, upper, quotes, or none (default punct)"}},
                                   [](CommandContext& c) { c.setText(qbj(c.input, qbjDirection(c), qbjOptions(c))); }});

// The same static-initialisation trick; direction and scope are read, and any error is thrown,
// when the stream is created.
const bool qbjStreamRegistered =
    (registerStream("qbj", [](const CommandContext& c) { return qbjStream(qbjDirection(c), qbjOptions(c)); }), true);

const CommandRegistrar table2textCommand({"table2text", {}, "the tab-separated text of a selected box-drawn table",
                                          {}, [](CommandContext& c) { c.setText(table2text(c.input)); }});

}  // namespace
}  // namespace moravel::cli
