// moravel-text COMMAND [OPTIONS] < input > output
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "command.h"
#include "system/file_size_signal.h"
#include "system/large_pages.h"
#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/size_limit.h"
#include "text/utf8.h"

using namespace moravel;
using namespace moravel::cli;

namespace {

void printCommandList()
{
    std::cout << "usage: moravel-text COMMAND [OPTIONS] < input > output\n\n"
                 "Common options: --encoding utf-8|gbk (default utf-8), --lf\n"
                 "moravel-text COMMAND --help describes one command; moravel-text --version prints the version.\n\n"
                 "Commands:\n";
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

// The mapping of standard input, for the bus-error handler: a file that
// is cut short while mapped turns reads past its new end into SIGBUS.
char* gMappedBegin = nullptr;
std::size_t gMappedSize = 0;

// A fault inside the mapped input means the file shrank under us: say so
// and exit 1 (only async-signal-safe calls here). Any other bus error is a
// real fault and is raised again with the default action.
void onBusError(int sig, siginfo_t* info, void*)
{
    const char* addr = static_cast<const char*>(info->si_addr);
    if (gMappedBegin && addr >= gMappedBegin && addr < gMappedBegin + gMappedSize) {
        static const char msg[] = "moravel-text: standard input changed (a file cut short) while it was read\n";
        (void)!::write(STDERR_FILENO, msg, sizeof msg - 1);
        ::_exit(1);
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The whole of standard input. A regular file is mapped with its pages
// filled in at once (no copy, no page faults while decoding), with a
// bus-error handler that turns a file cut short while we read it into an
// error message; anything else is read into a buffer that grows with
// realloc, which moves large blocks by remapping their pages instead of
// copying them.
class InputBytes {
public:
    explicit InputBytes(std::FILE* f)
    {
        struct stat st;
        const int fd = fileno(f);
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && lseek(fd, 0, SEEK_CUR) == 0) {
            struct sigaction sa {};
            sa.sa_sigaction = onBusError;
            sa.sa_flags = SA_SIGINFO;
            sigemptyset(&sa.sa_mask);
            void* m = sigaction(SIGBUS, &sa, nullptr) == 0
                          ? mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                          : MAP_FAILED;
            if (m != MAP_FAILED) {
                mapped_ = static_cast<char*>(m);
                size_ = std::size_t(st.st_size);
                gMappedBegin = mapped_;
                gMappedSize = size_;
                return;
            }
        }
        std::size_t capacity = 1 << 20;
        for (;;) {
            char* grown = static_cast<char*>(std::realloc(buffer_.get(), capacity));
            if (!grown)
                throw InputError("standard input is too large to hold in memory");
            (void)buffer_.release();
            buffer_.reset(grown);
            size_ += std::fread(grown + size_, 1, capacity - size_, f);
            if (size_ < capacity)
                break;
            capacity *= 2;
        }
        if (std::ferror(f))
            throw InputError(std::string("cannot read standard input: ") + std::strerror(errno));
    }
    ~InputBytes()
    {
        if (mapped_) {
            gMappedBegin = nullptr;
            munmap(mapped_, size_);
        }
    }
    InputBytes(const InputBytes&) = delete;
    InputBytes& operator=(const InputBytes&) = delete;

    std::string_view view() const { return {mapped_ ? mapped_ : buffer_.get(), size_}; }

private:
    char* mapped_ = nullptr;
    std::unique_ptr<char, decltype(&std::free)> buffer_{nullptr, &std::free};
    std::size_t size_ = 0;
};

std::u16string decodeInput(std::string_view bytes, bool gbk)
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
    return std::move(*text);
}

// Encodes and writes the text slice by slice, so that the encoded whole
// never has to be held; a slice never ends between the halves of a
// surrogate pair.
bool writeEncoded(std::u16string_view text, bool gbk, std::FILE* f)
{
    constexpr std::size_t kSlice = 1 << 16;
    while (!text.empty()) {
        std::size_t n = std::min(kSlice, text.size());
        if (n < text.size() && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF)
            --n;
        const std::string bytes = gbk ? encodeGbk(text.substr(0, n)) : toUtf8(text.substr(0, n));
        if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
            return false;
        text.remove_prefix(n);
    }
    return true;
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

// Writes what the stream has produced, except what may still change with
// the next piece: a final high surrogate (its other half is to come) and,
// with --lf, a final CR (an LF may follow).
bool writeStreamOutput(TextStream& stream, bool lf, bool last)
{
    std::u16string& out = stream.output();
    std::size_t n = out.size();
    if (!last && n > 0 && ((out[n - 1] >= 0xD800 && out[n - 1] <= 0xDBFF) || (lf && out[n - 1] == u'\r')))
        --n;
    const std::u16string_view done = std::u16string_view(out).substr(0, n);
    if (!(lf ? writeEncoded(crlfToLf(std::u16string(done)), false, stdout) : writeEncoded(done, false, stdout)))
        return false;
    out.erase(0, n);
    return true;
}

// Feeds valid UTF-8 input through a stream slice by slice; `take` is
// called after each slice and at the end (`last`) to take the output. With
// --lf, an LF not after a CR becomes CR LF on the way in (`afterCr` carries
// over between slices).
template <typename Take>
bool feedStream(TextStream& stream, std::string_view bytes, bool lf, Take take)
{
    constexpr std::size_t kSlice = 1 << 15;
    bool afterCr = false;
    while (!bytes.empty()) {
        std::size_t n = std::min(kSlice, bytes.size());
        while (n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;  // the next slice starts with a whole character
        std::u16string piece = *fromUtf8(bytes.substr(0, n));
        if (lf) {
            const bool startsWithLf = piece[0] == u'\n';
            const bool endsWithCr = piece.back() == u'\r';
            piece = normalizeLf(piece);
            if (startsWithLf && afterCr)
                piece.erase(0, 1);  // that LF completes the CR before it
            afterCr = endsWithCr;
        }
        stream.feed(piece);
        if (!take(false))
            return false;
        bytes.remove_prefix(n);
    }
    stream.finish();
    return take(true);
}

// Valid UTF-8 input through the command's stream; invalid input is
// rejected before anything is written. A result over the size bound is
// refused like any other command's, with nothing written: a first run
// counts the result (keeping it when it is small, to be written at once),
// and only a result within the bound is produced again and written as it
// comes. With --lf, CR LF becomes LF on the way out.
int runStream(const TextStreamFactory& factory, const CommandContext& ctx, std::string_view bytes, bool lf)
{
    if (std::size_t bad = invalidUtf8Offset(bytes); bad != std::string_view::npos)
        throw InputError("invalid UTF-8 byte at offset " + std::to_string(bad));
    constexpr std::size_t kKeptUnits = std::size_t(1) << 16;
    std::unique_ptr<TextStream> counting = factory(ctx);
    std::size_t total = 0;
    std::u16string kept;
    bool keeping = true;
    feedStream(*counting, bytes, lf, [&](bool) {
        std::u16string& out = counting->output();
        total += out.size();
        checkTextSize(total);
        keeping = keeping && total <= kKeptUnits;
        if (keeping)
            kept += out;
        else
            kept = std::u16string();
        out.clear();
        return true;
    });
    counting.reset();
    if (keeping) {
        const bool written = lf ? writeEncoded(crlfToLf(kept), false, stdout) : writeEncoded(kept, false, stdout);
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    std::unique_ptr<TextStream> stream = factory(ctx);
    if (!feedStream(*stream, bytes, lf, [&](bool last) { return writeStreamOutput(*stream, lf, last); }))
        return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// Exit status 1 with the system's reason when the output could not be
// written (a full disk, a closed pipe, a file-size limit).
int outputWritten(int status)
{
    if (status != 0) {
        const int err = errno;
        std::cerr << "moravel-text: cannot write the output: " << std::strerror(err) << "\n";
    }
    return status;
}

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
    if (name == "--version") {
        std::cout << "moravel-text " MORAVEL_VERSION "\n";
        return 0;
    }
    const CommandSpec* command = findCommand(name);
    if (!command) {
        std::cerr << "moravel-text: unknown command: " << name << "\n";
        return 2;
    }
    CommandContext ctx;
    bool gbk = false, lf = false;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printCommandHelp(*command);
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
        for (const auto& s : command->options)
            if (s.name == opt)
                o = &s;
        if (!o)
            throw UsageError("unknown option for " + command->name + ": " + arg);
        if (o->takesValue) {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            ctx.options[opt].push_back(argv[++i]);
        } else {
            ctx.options[opt];
        }
    }
    if (TextStreamFactory factory = gbk ? nullptr : findStream(command->name)) {
        if (factory(ctx)) {
            InputBytes bytes(stdin);
            return outputWritten(runStream(factory, ctx, bytes.view(), lf));
        }
    }
    if (command->readsInput) {
        ctx.input = decodeInput(InputBytes(stdin).view(), gbk);
        if (lf)
            ctx.input = normalizeLf(ctx.input);
    }
    command->run(ctx);
    checkTextSize(ctx.output().size());
    bool written = lf ? writeEncoded(crlfToLf(ctx.output()), gbk, stdout) : writeEncoded(ctx.output(), gbk, stdout);
    if (ctx.isReport())
        written = written && std::fputc('\n', stdout) != EOF;
    if (!written)
        return outputWritten(1);
    return outputWritten(std::fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    restartWithLargePages(argv);
    ignoreFileSizeSignal();
    std::ios::sync_with_stdio(false);
    try {
        return run(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 2;
    } catch (const InputError& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "moravel-text: out of memory\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "moravel-text: " << e.what() << "\n";
        return 1;
    }
}
