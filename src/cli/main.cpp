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
#include <vector>

#include "command.h"
#include "system/file_size_signal.h"
#include "system/large_pages.h"
#include "text/compare.h"
#include "text/gbk.h"
#include "text/lines.h"
#include "text/size_limit.h"
#include "text/utf8.h"
#include "text/utf8_pieces.h"

using namespace moravel;
using namespace moravel::cli;

namespace {

void printCommandList()
{
    std::cout << "usage: moravel-text COMMAND [OPTIONS] < input > output\n\n"
                 "Common options: --encoding utf-8|gbk (default utf-8), --lf\n"
                 "moravel-text COMMAND --help describes one command; moravel-text --version prints the version.\n\n"
                 "[streamed]: standard input is read and the result written in pieces, in bounded memory, at\n"
                 "any size (moravel-text COMMAND --help says when); the other commands read the whole input,\n"
                 "at most "
              << kMaxTextBytes
              << " bytes (the largest file the editor opens).\n\n"
                 "Commands:\n";
    for (const auto& c : commands()) {
        std::string names = c.name;
        for (const auto& a : c.aliases)
            names += ", " + a;
        std::cout << "  " << names << std::string(names.size() < 22 ? 22 - names.size() : 1, ' ')
                  << c.summary << (findStream(c.name) ? " [streamed]" : "") << "\n";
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
    std::cout << "\nInput: " << streamNote(c.name) << "\n\nOptions:\n";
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

[[noreturn]] void throwInputTooLarge()
{
    throw InputError("standard input is larger than " + std::to_string(kMaxTextBytes) +
                     " bytes (the largest file the editor opens); this command needs the whole text");
}

// The whole of standard input, up to the size bound. A regular file is mapped with its pages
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
            if (std::size_t(st.st_size) > kMaxTextBytes)
                throwInputTooLarge();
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
            if (size_ > kMaxTextBytes)
                throwInputTooLarge();
            char* grown = static_cast<char*>(std::realloc(buffer_.get(), capacity));
            if (!grown)
                throw InputError("standard input is too large to hold in memory");
            (void)buffer_.release();
            buffer_.reset(grown);
            size_ += std::fread(grown + size_, 1, capacity - size_, f);
            if (size_ < capacity)
                break;
            capacity = std::min(capacity * 2, kMaxTextBytes + 1);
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

std::u16string decodeInput(std::string_view bytes, bool gbk, bool lf)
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
    if (lf) {
        // The line breaks are mended while decoding, with no pass of their own.
        std::u16string text;
        Utf8PieceDecoder decoder(true);
        if (!decoder.decode(bytes, &text) || !decoder.end())
            throw InputError("invalid UTF-8 byte at offset " + std::to_string(decoder.badOffset()));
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
bool writeEncoded(std::u16string_view text, bool gbk, bool lf, std::FILE* f)
{
    constexpr std::size_t kSlice = 1 << 16;
    std::u16string slice;
    std::string bytes;
    while (!text.empty()) {
        std::size_t n = std::min(kSlice, text.size());
        if (n < text.size() && ((text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) || (lf && text[n - 1] == u'\r')))
            --n;  // a pair of surrogates or a CR LF stays in one slice
        slice.assign(text.substr(0, n));
        bytes.clear();
        if (!gbk)
            encodeUtf8Piece(slice, lf, true, bytes);
        else
            bytes = encodeGbk(lf ? replaceAll(slice, u"\r\n", u"\n") : slice);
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


[[noreturn]] void throwInvalidUtf8(std::size_t offset)
{
    throw InputError("invalid UTF-8 byte at offset " + std::to_string(offset));
}

// Standard input a block at a time. A regular file is read from where
// standard input stands to the size it had at the start; ending sooner
// means the file was cut short while it was read.
class InputPieces {
public:
    static constexpr std::size_t kBlock = std::size_t(1) << 18;

    InputPieces() : buffer_(kBlock)
    {
        struct stat st;
        const off_t at = lseek(STDIN_FILENO, 0, SEEK_CUR);
        if (fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) && at >= 0 && st.st_size >= at) {
            start_ = at;
            expected_ = std::size_t(st.st_size - at);
        }
    }
    bool isFile() const { return expected_ != std::size_t(-1); }

    // The next block (empty at the end); with `offset`, read at that offset
    // of a regular file instead of from where standard input stands.
    std::string_view next(std::size_t* offset = nullptr)
    {
        for (;;) {
            const ssize_t n = offset ? pread(STDIN_FILENO, buffer_.data(), kBlock, start_ + off_t(*offset))
                                     : read(STDIN_FILENO, buffer_.data(), kBlock);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw InputError(std::string("cannot read standard input: ") + std::strerror(errno));
            std::size_t& done = offset ? *offset : read_;
            done += std::size_t(n);
            if (n == 0 && isFile() && done < expected_)
                throw InputError("standard input changed (a file cut short) while it was read");
            return {buffer_.data(), std::size_t(n)};
        }
    }

private:
    std::vector<char> buffer_;
    off_t start_ = 0;
    std::size_t expected_ = std::size_t(-1);
    std::size_t read_ = 0;
};

// Encodes the result as it comes and writes it. Nothing is written while
// the first few megabytes are held, so an input found invalid early (any
// small input) writes nothing; what may still change with the next piece
// stays in the result: a final high surrogate (its other half is to come)
// and, with --lf, a final CR (an LF may follow; CR LF is written as LF).
class OutputPieces {
public:
    explicit OutputPieces(bool lf) : lf_(lf) {}

    bool take(std::u16string& out, bool last)
    {
        encodeUtf8Piece(out, lf_, last, bytes_);
        holding_ = holding_ && bytes_.size() < kHold;
        if (holding_ && !last)
            return true;
        if (bytes_.size() < kFlush && !last)
            return true;
        const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), stdout) == bytes_.size();
        bytes_.clear();
        return written;
    }

private:
    static constexpr std::size_t kHold = std::size_t(4) << 20;
    static constexpr std::size_t kFlush = std::size_t(1) << 20;
    bool lf_;
    bool holding_ = true;
    std::string bytes_;
};

// Standard input through the command's stream, in pieces; memory stays
// bounded whatever the size, and no size bound applies. A regular file is
// checked for invalid UTF-8 first, so that invalid input writes nothing;
// other input is checked as it comes (see OutputPieces).
int runStream(TextStream& stream, bool lf)
{
    InputPieces input;
    if (input.isFile()) {
        Utf8PieceDecoder check(false);
        std::size_t offset = 0;
        for (std::string_view b = input.next(&offset); !b.empty(); b = input.next(&offset))
            if (!check.decode(b, nullptr))
                throwInvalidUtf8(check.badOffset());
        if (!check.end())
            throwInvalidUtf8(check.badOffset());
    }
    Utf8PieceDecoder decoder(lf);
    OutputPieces output(lf);
    std::u16string piece;
    for (std::string_view b = input.next(); !b.empty(); b = input.next()) {
        piece.clear();
        if (!decoder.decode(b, &piece))
            throwInvalidUtf8(decoder.badOffset());
        stream.feed(piece);
        if (!output.take(stream.output(), false))
            return 1;
    }
    if (!decoder.end())
        throwInvalidUtf8(decoder.badOffset());
    stream.finish();
    if (!output.take(stream.output(), true))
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
        if (std::unique_ptr<TextStream> stream = factory(ctx))
            return outputWritten(runStream(*stream, lf));
    }
    if (command->readsInput) {
        ctx.input = decodeInput(InputBytes(stdin).view(), gbk, lf);
        if (lf && gbk)
            ctx.input = normalizeLf(ctx.input);
    }
    command->run(ctx);
    checkTextSize(ctx.output().size());
    bool written = writeEncoded(ctx.output(), gbk, lf, stdout);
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
