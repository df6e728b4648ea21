// moravel-text COMMAND [OPTIONS] < input > output
#include <cstdio>
#include <iostream>
#include <string>

#include "command.h"
#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/utf8.h"

using namespace moravel;
using namespace moravel::cli;

namespace {

void printCommandList()
{
    std::cout << "usage: moravel-text COMMAND [OPTIONS] < input > output\n\n"
                 "Common options: --encoding utf-8|gbk (default utf-8), --lf\n"
                 "moravel-text COMMAND --help describes one command.\n\nCommands:\n";
    for (const auto& c : commands()) {
        std::string names = c.name;
        for (const auto& a : c.aliases)
            names += ", " + a;
        std::cout << "  " << names << std::string(names.size() < 22 ? 22 - names.size() : 1, ' ')
                  << c.summary << "\n";
    }
}

void printCommandHelp(const CommandSpec& c)
{
    std::cout << "usage: moravel-text " << c.name << " [OPTIONS] < input > output\n\n" << c.summary << "\n";
    if (!c.aliases.empty()) {
        std::cout << "Aliases:";
        for (const auto& a : c.aliases)
            std::cout << ' ' << a;
        std::cout << "\n";
    }
    std::cout << "\nOptions:\n";
    for (const auto& o : c.options)
        std::cout << "  --" << o.name << (o.takesValue ? " VALUE" : "") << "\n      " << o.help << "\n";
    std::cout << "  --encoding utf-8|gbk\n      bytes of input and output (default utf-8)\n"
                 "  --lf\n      LF line breaks in and out\n";
}

std::string readAll(std::FILE* f)
{
    std::string bytes;
    std::size_t used = 0;
    bytes.resize(1 << 20);
    for (;;) {
        std::size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, f);
        used += n;
        if (used < bytes.size())
            break;
        bytes.resize(bytes.size() * 2);
    }
    if (std::ferror(f))
        throw InputError("cannot read standard input");
    bytes.resize(used);
    return bytes;
}

std::u16string decodeInput(const std::string& bytes, bool gbk)
{
    if (gbk) {
        // Invalid GBK: a byte that does not start a valid sequence.
        std::u16string text = decodeGbk(bytes);
        std::size_t offset = 0;
        for (char16_t c : text) {
            unsigned char b = static_cast<unsigned char>(bytes[offset]);
            if (c == kSplitReplacement && b != '?')
                throw InputError("invalid GBK byte at offset " + std::to_string(offset));
            offset += gbWidth(c) == 2 ? 2 : 1;
        }
        return text;
    }
    std::size_t bad = 0;
    auto text = fromUtf8(bytes, &bad);
    if (!text)
        throw InputError("invalid UTF-8 byte at offset " + std::to_string(bad));
    return *text;
}

std::string encodeOutput(const std::u16string& text, bool gbk)
{
    return gbk ? encodeGbk(text) : toUtf8(text);
}

// With --lf: every CR LF and every lone LF of the input is a line break.
std::u16string normalizeLf(const std::u16string& s)
{
    std::u16string out;
    out.reserve(s.size() + s.size() / 16);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r'))
            out.push_back(u'\r');
        out.push_back(s[i]);
    }
    return out;
}

// With --lf: every CR LF of the result is written as LF.
std::u16string crlfToLf(const std::u16string& s) { return replaceAll(s, u"\r\n", u"\n"); }

int run(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "moravel-text: missing command (see moravel-text --help)\n";
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h") {
        printCommandList();
        return 0;
    }
    const CommandSpec* spec = findCommand(name);
    if (!spec) {
        std::cerr << "moravel-text: unknown command: " << name << "\n";
        return 2;
    }
    CommandContext ctx;
    bool gbk = false, lf = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printCommandHelp(*spec);
            return 0;
        }
        if (arg.rfind("--", 0) != 0)
            throw UsageError("unexpected argument: " + arg);
        std::string opt = arg.substr(2);
        if (opt == "lf") {
            lf = true;
            continue;
        }
        if (opt == "encoding") {
            if (i + 1 >= argc)
                throw UsageError("--encoding needs a value");
            std::string e = argv[++i];
            if (e == "gbk" || e == "GBK")
                gbk = true;
            else if (e == "utf-8" || e == "utf8" || e == "UTF-8")
                gbk = false;
            else
                throw UsageError("--encoding: unknown encoding: " + e);
            continue;
        }
        const OptionSpec* o = nullptr;
        for (const auto& s : spec->options)
            if (s.name == opt)
                o = &s;
        if (!o)
            throw UsageError("unknown option for " + spec->name + ": " + arg);
        if (o->takesValue) {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            ctx.options[opt].push_back(argv[++i]);
        } else {
            ctx.options[opt];
        }
    }
    std::u16string decoded = decodeInput(readAll(stdin), gbk);
    ctx.input = std::move(decoded);
    if (lf)
        ctx.input = normalizeLf(ctx.input);
    spec->run(ctx);
    std::u16string out = lf ? crlfToLf(ctx.output()) : ctx.output();
    std::string outBytes = encodeOutput(out, gbk);
    if (ctx.isReport())
        outBytes += '\n';
    std::fwrite(outBytes.data(), 1, outBytes.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 2;
    } catch (const InputError& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 1;
    }
}
