/*
 * Keeps the process-wide registries of commands and stream factories, filled by static registrars,
 * and the option accessors commands read from their parsed context. Each registry is a
 * function-local static, so it exists at the first registration whatever order static objects
 * start in. Commands are found by a linear search over names and aliases; streams by the command's
 * own name in a map.
 */
#include "command.h"

#include <charconv>

#include "text/size_limit.h"
#include "text/utf8.h"

namespace moravel::cli {

namespace {
std::vector<CommandSpec>& registry()
{
    static std::vector<CommandSpec> r;
    return r;
}
}  // namespace

// Appended in registration order with duplicates kept; findCommand returns the first match.
void registerCommand(CommandSpec command) { registry().push_back(std::move(command)); }

namespace {
struct StreamEntry {
    TextStreamFactory factory;
    std::string note;
};
std::map<std::string, StreamEntry>& streams()
{
    static std::map<std::string, StreamEntry> s;
    return s;
}
}  // namespace

void registerStream(const std::string& command, TextStreamFactory factory, std::string note)
{
    // A second registration for the same command replaces the first.
    streams()[command] = {std::move(factory), std::move(note)};
}

TextStreamFactory findStream(const std::string& command)
{
    auto it = streams().find(command);
    return it == streams().end() ? TextStreamFactory{} : it->second.factory;
}

std::string streamNote(const std::string& command)
{
    auto it = streams().find(command);
    if (it == streams().end())
        return "read whole (at most " + std::to_string(kMaxTextBytes) + " bytes, the largest file the editor opens)";
    return it->second.note.empty() ? "streamed" : "streamed, " + it->second.note;
}

const std::vector<CommandSpec>& commands() { return registry(); }

// Each command's name and aliases are checked before the next command, so an earlier command's
// alias wins over a later command's name.
const CommandSpec* findCommand(const std::string& name)
{
    for (const auto& c : registry()) {
        if (c.name == name)
            return &c;
        for (const auto& a : c.aliases)
            if (a == name)
                return &c;
    }
    return nullptr;
}

// Present at least once, with or without a value.
bool CommandContext::flag(const std::string& name) const { return options.count(name) != 0; }

bool CommandContext::has(const std::string& name) const { return options.count(name) != 0; }

std::string CommandContext::value(const std::string& name, const std::string& fallback) const
{
    auto it = options.find(name);
    // An option recorded with no values also gives the fallback; with --width 3 --width 5 the
    // result is "5".
    return it == options.end() || it->second.empty() ? fallback : it->second.back();
}

std::vector<std::string> CommandContext::values(const std::string& name) const
{
    auto it = options.find(name);
    return it == options.end() ? std::vector<std::string>{} : it->second;
}

std::u16string CommandContext::textValue(const std::string& name, const std::u16string& fallback,
                                         bool tabAlias) const
{
    if (!has(name))
        return fallback;
    std::string v = value(name);
    // "tab" is tested before decoding; bytes that are not valid UTF-8 are a usage error.
    if (tabAlias && v == "tab")
        return u"\t";
    auto t = fromUtf8(v);
    if (!t)
        throw UsageError("--" + name + ": not valid UTF-8");
    return *t;
}

long long CommandContext::intValue(const std::string& name, long long fallback, long long min,
                                   long long max) const
{
    if (!has(name))
        return fallback;
    std::string v = value(name);
    long long n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The whole string must parse: "12x", " 5" and "+5" fail, and a number beyond long long gives
    // an error code, so it fails too.
    if (ec != std::errc() || p != v.data() + v.size())
        throw UsageError("--" + name + ": not a whole number: " + v);
    // Both bounds are inclusive.
    if (n < min || n > max)
        throw UsageError("--" + name + ": out of range [" + std::to_string(min) + ", " +
                         std::to_string(max) + "]: " + v);
    return n;
}

}  // namespace moravel::cli
