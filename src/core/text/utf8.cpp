#include "text/utf8.h"

#include <cstdint>
#include <cstring>

#include "text/utf8_vectors.h"

namespace moravel {

namespace {

const utf8vec::Loops* supported(Utf8Vectors v)
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (v == Utf8Vectors::Avx2 && utf8vec::kAvx2 && __builtin_cpu_supports("avx2"))
        return utf8vec::kAvx2;
    if (v == Utf8Vectors::Ssse3 && utf8vec::kSsse3 && __builtin_cpu_supports("ssse3"))
        return utf8vec::kSsse3;
#endif
    return nullptr;
}

struct Choice {
    Utf8Vectors kind = Utf8Vectors::None;
    const utf8vec::Loops* loops = nullptr;
};

Choice& choice()
{
    static Choice c = [] {
        for (Utf8Vectors v : {Utf8Vectors::Avx2, Utf8Vectors::Ssse3})
            if (const utf8vec::Loops* l = supported(v))
                return Choice{v, l};
        return Choice{};
    }();
    return c;
}

}  // namespace

bool useUtf8Vectors(Utf8Vectors v)
{
    const utf8vec::Loops* l = supported(v);
    if (v != Utf8Vectors::None && !l)
        return false;
    choice() = Choice{v, l};
    return true;
}

Utf8Vectors utf8Vectors() { return choice().kind; }

namespace {

// Decodes one sequence at p; returns its length, or 0 when invalid.
std::size_t decodeOne(std::string_view b, std::size_t p, char32_t& cp)
{
    unsigned char c = static_cast<unsigned char>(b[p]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    std::size_t n;
    char32_t min;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (p + n > b.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char t = static_cast<unsigned char>(b[p + k]);
        if ((t & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// A valid three-byte sequence at p, the common case of Chinese text: its
// code point, or 0 when p starts anything else.
inline unsigned threeByteAt(const unsigned char* p, const unsigned char* end)
{
    const unsigned c = *p;
    if ((c & 0xF0) != 0xE0 || end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80)
        return 0;
    const unsigned cp = ((c & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0;
}

// The end of the run of valid three-byte sequences starting at p (p itself
// when none): the bytes are checked four at a time with one load, the
// overlong and surrogate forms by the top five bits of the code point.
inline const unsigned char* threeByteRunEnd(const unsigned char* p, const unsigned char* end)
{
    while (end - p >= 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        const unsigned top = ((v & 0x0F) << 1) | ((v >> 13) & 1);  // code point >> 11
        if ((v & 0xC0C0F0) != 0x8080E0 || top == 0 || top == 0x1B)
            return p;
        p += 3;
    }
    return p;
}

// The end of the ASCII run starting at p, found eight bytes at a time.
inline const unsigned char* asciiRunEnd(const unsigned char* p, const unsigned char* end)
{
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        if (v & 0x8080808080808080u)
            break;
        p += 8;
    }
    while (p < end && *p < 0x80)
        ++p;
    return p;
}

void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(char16_t(cp));
    } else {
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 + (cp >> 10)));
        out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    }
}

}  // namespace

// Decoding and encoding go through a small buffer on the stack that is
// appended to the result when full: plain pointer writes in the loop, and
// the common one- and three-byte sequences decoded inline.
namespace {
constexpr std::size_t kChunk = 4096;
constexpr std::size_t kSlack = 64;  // room for the vector loops' last stores
}  // namespace

std::optional<std::u16string> fromUtf8(std::string_view bytes, std::size_t* badOffset)
{
    std::u16string out;
    out.reserve(bytes.size());
    if (!appendFromUtf8(bytes, out, badOffset))
        return std::nullopt;
    return out;
}

namespace {

// appendFromUtf8, and with `Lf` every LF not after a CR becomes CR LF on the
// way (`afterCr`: the unit before the bytes was a CR; updated).
template <bool Lf>
bool decodeAppending(std::string_view bytes, std::u16string& out, std::size_t* badOffset, bool* afterCr)
{
    const std::size_t before = out.size();
    char16_t buf[kChunk + kSlack];
    char16_t* o = buf;
    bool cr = Lf && *afterCr;
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const utf8vec::Loops* const vec = choice().loops;
    const unsigned char* plainUntil = begin;  // where the vector loop may try again
    for (const unsigned char* p = begin; p < end;) {
        if (o >= buf + kChunk) {
            out.append(buf, std::size_t(o - buf));
            o = buf;
        }
        if (vec && p >= plainUntil && end - p >= 16) {
            bool vcr = cr;
            const unsigned char* q = vec->decode(p, end, o, buf + kChunk + kSlack, Lf, vcr);
            if constexpr (Lf)
                cr = vcr;
            if (q == p)
                plainUntil = p + 16;
            p = q;
            continue;
        }
        const unsigned c = *p;
        if (c < 0x80) {
            if constexpr (Lf) {
                if (c == '\n' && !cr)
                    *o++ = u'\r';
                cr = c == '\r';
            }
            *o++ = char16_t(c);
            ++p;
            continue;
        }
        if constexpr (Lf)
            cr = false;
        if (const unsigned cp = threeByteAt(p, end)) {
            *o++ = char16_t(cp);
            p += 3;
            continue;
        }
        char32_t cp;
        const std::size_t n = decodeOne(bytes, std::size_t(p - begin), cp);
        if (n == 0) {
            if (badOffset)
                *badOffset = std::size_t(p - begin);
            out.resize(before);
            return false;
        }
        if (cp < 0x10000) {
            *o++ = char16_t(cp);
        } else {
            *o++ = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            *o++ = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        p += n;
    }
    out.append(buf, std::size_t(o - buf));
    if constexpr (Lf)
        *afterCr = cr;
    return true;
}

}  // namespace

bool appendFromUtf8(std::string_view bytes, std::u16string& out, std::size_t* badOffset)
{
    return decodeAppending<false>(bytes, out, badOffset, nullptr);
}

bool appendFromUtf8LfBreaks(std::string_view bytes, std::u16string& out, bool& afterCr, std::size_t* badOffset)
{
    return decodeAppending<true>(bytes, out, badOffset, &afterCr);
}

std::size_t invalidUtf8Offset(std::string_view bytes)
{
    const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = begin + bytes.size();
    const utf8vec::Loops* const vec = choice().loops;
    const unsigned char* plainUntil = begin;  // where the vector loop may try again
    for (const unsigned char* p = begin; p < end;) {
        if (vec && p >= plainUntil && end - p >= 16) {
            const unsigned char* q = vec->validRun(p, end);
            if (q == p)
                plainUntil = p + 16;
            p = q;
            continue;
        }
        const unsigned c = *p;
        if (c < 0x80) {
            p = asciiRunEnd(p, end);
            continue;
        }
        if (const unsigned char* run = threeByteRunEnd(p, end); run != p) {
            p = run;
            continue;
        }
        if (threeByteAt(p, end)) {
            p += 3;
            continue;
        }
        char32_t cp;
        const std::size_t n = decodeOne(bytes, std::size_t(p - begin), cp);
        if (n == 0)
            return std::size_t(p - begin);
        p += n;
    }
    return std::string_view::npos;
}

std::u16string fromUtf8Lossy(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t p = 0; p < bytes.size();) {
        char32_t cp;
        std::size_t n = decodeOne(bytes, p, cp);
        if (n == 0) {
            out.push_back(u'\uFFFD');
            ++p;
        } else {
            appendCodePoint(out, cp);
            p += n;
        }
    }
    return out;
}

void appendUtf8(std::u16string_view s, std::string& bytes, bool crLfAsLf)
{
    const std::size_t before = bytes.size();
    bytes.resize(before + 3 * s.size());  // at most three bytes a unit (four a pair)
    auto* o = reinterpret_cast<unsigned char*>(bytes.data() + before);
    const std::size_t n = s.size();
    const utf8vec::Loops* const vec = choice().loops;
    std::size_t plainUntil = 0;  // where the vector loop may try again
    for (std::size_t i = 0; i < n; ++i) {
        if (vec && i >= plainUntil && n - i >= 16) {
            const std::size_t j = std::size_t(vec->encode(s.data() + i, s.data() + n, o, crLfAsLf) - s.data());
            if (j == i)
                plainUntil = i + 8;
            i = j - 1;
            continue;
        }
        char32_t cp = s[i];
        if (cp < 0x80) {
            if (!(crLfAsLf && cp == u'\r' && i + 1 < n && s[i + 1] == u'\n'))
                *o++ = static_cast<unsigned char>(cp);
            continue;
        }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (cp >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *o++ = static_cast<unsigned char>(0xE0 | (cp >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        }
    }
    bytes.resize(std::size_t(reinterpret_cast<char*>(o) - bytes.data()));
}

std::string toUtf8(std::u16string_view s)
{
    std::string out;
    appendUtf8(s, out, false);
    return out;
}

}  // namespace moravel
