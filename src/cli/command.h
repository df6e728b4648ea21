// The command table of moravel-text. Each command file registers its
// commands with a static CommandRegistrar.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/piece_stream.h"

namespace moravel::cli {

// A usage error: exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Invalid input: exit status 1.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;  // without the leading dashes
    bool takesValue = false;
    std::string help;
    bool repeatable = false;
};

class CommandContext {
public:
    std::u16string input;  // already decoded, with --lf applied

    bool flag(const std::string& name) const;
    bool has(const std::string& name) const;
    // The last value of an option; `fallback` when absent.
    std::string value(const std::string& name, const std::string& fallback = "") const;
    std::vector<std::string> values(const std::string& name) const;
    // The option as text (UTF-8 on the command line); `tab` means a tab when
    // `tabAlias` is set.
    std::u16string textValue(const std::string& name, const std::u16string& fallback,
                             bool tabAlias = false) const;
    // An integer option within [min, max]; a usage error otherwise.
    long long intValue(const std::string& name, long long fallback, long long min, long long max) const;

    // A text result, written exactly.
    void setText(std::u16string text) { output_ = std::move(text); isReport_ = false; }
    // A number or report: one LF is added.
    void setReport(std::u16string text) { output_ = std::move(text); isReport_ = true; }

    const std::u16string& output() const { return output_; }
    bool isReport() const { return isReport_; }

    std::map<std::string, std::vector<std::string>> options;  // filled by the parser

private:
    std::u16string output_;
    bool isReport_ = false;
};

struct CommandSpec {
    std::string name;
    std::vector<std::string> aliases;
    std::string summary;
    std::vector<OptionSpec> options;
    std::function<void(CommandContext&)> run;
    // False for a command that takes nothing on standard input (charart
    // reads a picture file): standard input is then left unread.
    bool readsInput = true;
};

// A command whose function can also run over input that arrives in pieces
// registers a stream for it: moravel-text then reads standard input in
// pieces and writes each piece of the result as soon as it is final, so
// the input is never held as a whole. The factory sees the command's
// options and may return no stream, for options whose function needs the
// whole text; `note` says in --help when it streams.
using TextStream = moravel::PieceStream;
class CommandContext;
using TextStreamFactory = std::function<std::unique_ptr<TextStream>(const CommandContext&)>;
void registerStream(const std::string& command, TextStreamFactory factory, std::string note = {});
// The stream factory of a command (by its own name), or an empty function.
TextStreamFactory findStream(const std::string& command);
// What --help says of the command's input: streamed (and when), or read whole.
std::string streamNote(const std::string& command);

void registerCommand(CommandSpec command);
const std::vector<CommandSpec>& commands();
const CommandSpec* findCommand(const std::string& name);

struct CommandRegistrar {
    explicit CommandRegistrar(CommandSpec command) { registerCommand(std::move(command)); }
};

}  // namespace moravel::cli
