// linedlcp (reflow), the tidy functions by name, and tidy --ops to chain them.
#include <map>
#include <string_view>

#include "command.h"
#include "reflow/linedlcp.h"
#include "reflow/text_functions.h"
#include "text/piece_stream.h"

namespace moravel::cli {
namespace {

// One-line help for each reflow function. registerAll looks each name up with at, so a function
// without an entry here throws std::out_of_range during static initialisation.
const std::map<std::string_view, const char*> kSummaries = {
    {"linedlcp", "one-key reflow: paragraphs joined, indented, one empty line between"},
    {"digcp", "a space before every line that begins with a digit or Chinese numeral"},
    {"spcp", "joins the lines of each paragraph (indent or empty line starts one)"},
    {"DellSpace", "removes the leading spaces of every line"},
    {"DelrSpace", "removes the trailing spaces of every line"},
    {"DnSpace", "removes the spaces inside every line, keeping word spaces"},
    {"Delagain", "removes a line equal to the line before it"},
    {"DelSpace", "removes empty and all-space lines"},
    {"addline", "doubles every line break"},
    {"addSpace", "four spaces after every line break"},
    {"jh2slh", "punctuation correction: full stops, ellipses, dashes, repeated commas"},
    {"bjbd2qjbd", "half-width punctuation to full-width, straight to curly double quotes"},
    {"clearma", "removes printable ASCII characters that touch a half-width space"},
    {"bjyh2qjyh", "straight double quotes to alternating curly quotes"},
};

// Runs f on the input, letting go of the input before the result is kept.
void applyInPlace(CommandContext& c, TextFunction f)
{
    // in is emptied right after f returns, so the input's memory is released before setText stores
    // the output.
    std::u16string in = std::move(c.input);
    c.input = {};
    std::u16string out = f(in);
    in = {};
    c.setText(std::move(out));
}

// The names of --ops, each a known function.
std::vector<std::string> opNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = list.find(',', start);
        // Splits at every comma without trimming, so "DelSpace, addline" looks up " addline". An
        // empty item, from ",," or a trailing comma, is looked up as an empty name.
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!findReflowFunction(name))
            throw UsageError("--ops: unknown function: \"" + name + "\"");
        names.push_back(name);
        if (comma == std::string::npos)
            return names;
        start = comma + 1;
    }
}

// opNames has already checked every name, so each lookup here finds a function.
std::vector<TextFunction> parseOps(const std::string& list)
{
    std::vector<TextFunction> ops;
    for (const std::string& name : opNames(list))
        ops.push_back(findReflowFunction(name));
    return ops;
}

bool registerAll()
{
    for (const auto& f : reflowFunctions()) {
        std::vector<std::string> aliases;
        // linedlcp can also be called as reflow.
        if (f.name == "linedlcp")
            aliases.push_back("reflow");
        TextFunction run = f.run;
        // run is copied into the lambda so that each command keeps its own function after the loop
        // ends.
        registerCommand({std::string(f.name), aliases, kSummaries.at(f.name), {},
                         [run](CommandContext& c) { applyInPlace(c, run); }});
    }
    // The names in the --ops help come from the same table, so they match what parseOps accepts.
    std::string names;
    for (const auto& f : reflowFunctions())
        names += (names.empty() ? "" : ", ") + std::string(f.name);
    registerCommand({"tidy", {}, "the named reflow and tidy functions applied in order",
                     {{"ops", true, "comma list of functions: " + names}},
                     [](CommandContext& c) {
                         if (!c.has("ops"))
                             throw UsageError("tidy needs --ops");
                         auto ops = parseOps(c.value("ops"));
                         std::u16string t = std::move(c.input);
                         c.input = {};
                         // Functions apply left to right, each to the previous output; for example
                         // --ops DellSpace,DelSpace first strips leading spaces and then removes
                         // the empty and all-space lines.
                         for (TextFunction f : ops)
                             t = f(t);
                         c.setText(std::move(t));
                     }});
    return true;
}

// Every function and every chain of them streams.
bool registerStreams()
{
    for (const auto& f : reflowFunctions()) {
        const std::string_view name = f.name;
        // Each run gets a new stream, built from the function's name.
        registerStream(std::string(name), [name](const CommandContext&) { return makeReflowStream(name); });
    }
    registerStream("tidy", [](const CommandContext& c) -> std::unique_ptr<TextStream> {
        if (!c.has("ops"))
            throw UsageError("tidy needs --ops");
        std::vector<std::unique_ptr<PieceStream>> chain;
        // The names get the same check as in the non-streaming tidy, with one piece stream per
        // entry in list order.
        for (const std::string& name : opNames(c.value("ops")))
            chain.push_back(makeReflowStream(name));
        return std::make_unique<ChainStream>(std::move(chain));
    });
    return true;
}

// These initialisers run both registrations during static initialisation; the stored values serve
// no other purpose here.
const bool registered = registerAll();
const bool streamsRegistered = registerStreams();

}  // namespace
}  // namespace moravel::cli
