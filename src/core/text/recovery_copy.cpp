/*
 * Writes and reads the recovery copy of an open file. The copy starts with a magic line, followed
 * by "key: value" lines for the file name, encoding, line breaks, write time and unit count. A
 * blank line follows, then the text as little-endian UTF-16 bytes. Copy names join a 16-digit hex
 * FNV-1a hash of the file name, a token and a fixed suffix, and recoveryCopyToken checks a name
 * and takes its token back. Every parser returns no value for malformed or incomplete input.
 */
#include "text/recovery_copy.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace moravel {

namespace {

constexpr std::string_view kMagic = "moravel recovery 1\n";
constexpr std::string_view kSuffix = ".mvrec";

std::string escapeName(std::string_view name)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        // A control byte such as a newline would end the header line early, and "%" is escaped so
        // that unescaping reads back one meaning: byte 0x0A becomes "%0A".
        if (b < 0x20 || b == '%') {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Only uppercase hex is read back, the form escapeName writes.
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> unescapeName(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the "%": at i = size - 2 only one remains, so the name is
        // refused.
        if (i + 2 >= s.size())
            return std::nullopt;
        const int h = hexDigit(s[i + 1]), l = hexDigit(s[i + 2]);
        if (h < 0 || l < 0)
            return std::nullopt;
        out += char(h * 16 + l);
        i += 2;
    }
    return out;
}

template <class T>
std::optional<T> number(std::string_view s)
{
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The value must parse and be consumed whole: an empty value or one like "12x" is refused.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

std::optional<FileEncoding> encodingByName(std::string_view s)
{
    for (const FileEncoding e : {FileEncoding::Gbk, FileEncoding::Gb18030, FileEncoding::Utf8, FileEncoding::Utf8Bom})
        if (s == encodingName(e))
            return e;
    return std::nullopt;
}

std::optional<LineBreaks> breaksByName(std::string_view s)
{
    for (const LineBreaks b : {LineBreaks::CrLf, LineBreaks::Lf})
        if (s == lineBreaksName(b))
            return b;
    return std::nullopt;
}

}  // namespace

std::string recoveryHeader(const RecoveryRecord& r, std::size_t units)
{
    std::string h(kMagic);
    h += "file: " + escapeName(r.file) + "\n";
    h += std::string("encoding: ") + encodingName(r.encoding) + "\n";
    h += std::string("breaks: ") + lineBreaksName(r.lineBreaks) + "\n";
    h += "written: " + std::to_string(r.writtenMs) + "\n";
    // The blank line after units ends the header, and the text starts right after it.
    h += "units: " + std::to_string(units) + "\n\n";
    return h;
}

std::string recoveryTextBytes(std::u16string_view text)
{
    std::string out(text.size() * 2, '\0');
    // On a little-endian host the memory layout already is the file layout, so one copy does;
    // otherwise each unit is written low byte first.
    if constexpr (std::endian::native == std::endian::little) {
        if (!text.empty())
            std::memcpy(out.data(), text.data(), out.size());
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            out[2 * i] = char(text[i] & 0xFF);
            out[2 * i + 1] = char(text[i] >> 8);
        }
    }
    return out;
}

std::optional<RecoveryHeader> parseRecoveryHeader(std::string_view bytes)
{
    if (!bytes.starts_with(kMagic))
        return std::nullopt;
    RecoveryHeader h;
    bool file = false, encoding = false, breaks = false, written = false, units = false;
    std::size_t pos = kMagic.size();
    for (;;) {
        const std::size_t nl = bytes.find('\n', pos);
        // A header that reaches the end of the bytes without a blank line is refused.
        if (nl == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(pos, nl - pos);
        pos = nl + 1;
        if (line.empty())
            break;
        // Only the first ": " splits the line, so a value may itself contain ": ".
        const std::size_t colon = line.find(": ");
        if (colon == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, colon), value = line.substr(colon + 2);
        if (key == "file") {
            const auto name = unescapeName(value);
            if (!name)
                return std::nullopt;
            h.record.file = *name;
            file = true;
        } else if (key == "encoding") {
            const auto e = encodingByName(value);
            if (!e)
                return std::nullopt;
            h.record.encoding = *e;
            encoding = true;
        } else if (key == "breaks") {
            const auto b = breaksByName(value);
            if (!b)
                return std::nullopt;
            h.record.lineBreaks = *b;
            breaks = true;
        } else if (key == "written") {
            const auto t = number<std::int64_t>(value);
            if (!t)
                return std::nullopt;
            h.record.writtenMs = *t;
            written = true;
        } else if (key == "units") {
            const auto n = number<std::size_t>(value);
            if (!n)
                return std::nullopt;
            h.units = *n;
            units = true;
        }
        // Keys of later versions are passed over.
    }
    // All five fields must appear; a repeated key keeps its last value.
    if (!file || !encoding || !breaks || !written || !units)
        return std::nullopt;
    h.textOffset = pos;
    return h;
}

std::optional<RecoveryCopy> parseRecoveryCopy(std::string_view bytes)
{
    const auto h = parseRecoveryHeader(bytes);
    // The first test bounds units so that units * 2 cannot overflow; the text must then be exactly
    // units * 2 bytes, so a cut-off or padded copy is refused.
    if (!h || h->units > (bytes.size() - h->textOffset) / 2 || bytes.size() - h->textOffset != h->units * 2)
        return std::nullopt;
    RecoveryCopy c;
    c.record = h->record;
    c.text.resize(h->units);
    const char* p = bytes.data() + h->textOffset;
    if constexpr (std::endian::native == std::endian::little) {
        if (h->units)
            std::memcpy(c.text.data(), p, h->units * 2);
    } else {
        for (std::size_t i = 0; i < h->units; ++i)
            c.text[i] = char16_t(static_cast<unsigned char>(p[2 * i]) | static_cast<unsigned char>(p[2 * i + 1]) << 8);
    }
    return c;
}

std::string recoveryFileKey(std::string_view file)
{
    // FNV-1a, 64 bits: a stable name for the file's copies, not a secret.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : file) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::string out(16, '0');
    // Digits are filled from the last place back, so the name always has 16 digits with the most
    // significant first.
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[i] = hex[h & 15];
    return out;
}

std::string recoveryCopyName(std::string_view file, std::string_view token)
{
    return recoveryFileKey(file) + "-" + std::string(token) + std::string(kSuffix);
}

std::optional<std::string> recoveryCopyToken(std::string_view name)
{
    // The shortest valid name is 16 hex digits, a dash, a one-character token and the suffix.
    if (!name.ends_with(kSuffix) || name.size() < 16 + 1 + 1 + kSuffix.size() || name[16] != '-')
        return std::nullopt;
    for (std::size_t i = 0; i < 16; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f')))
            return std::nullopt;
    // The token lies between the dash at 16 and the suffix; only lowercase letters, digits and
    // dashes pass.
    const std::string_view token = name.substr(17, name.size() - 17 - kSuffix.size());
    for (const char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-'))
            return std::nullopt;
    return std::string(token);
}

}  // namespace moravel
