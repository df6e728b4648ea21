#include "text/gbk.h"

#include <array>

#include "text/gbk_tables.h"

namespace moravel {

namespace {

using gbk_tables::kDecodeDouble;
using gbk_tables::kDecodeSingle;
using gbk_tables::kEncode;

// GBK bytes of one unit: a value above 0xFF is a byte pair.
inline std::uint16_t encodeUnit(char16_t c)
{
    std::uint16_t e = kEncode[c];
    return (e != 0 || c == 0) ? e : std::uint16_t('?');
}

// Decodes a double-byte pair, or returns 0 when it is not a mapped pair.
inline char16_t decodePair(unsigned char lead, unsigned char trail)
{
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE)
        return 0;
    return char16_t(kDecodeDouble[(lead - 0x81) * 191 + (trail - 0x40)]);
}

struct Tables {
    std::array<std::uint8_t, 65536> width;
    std::array<char16_t, 65536> roundTrip;
    Tables()
    {
        for (unsigned u = 0; u < 65536; ++u) {
            std::uint16_t e = encodeUnit(char16_t(u));
            width[u] = e > 0xFF ? 2 : 1;
            char16_t back = e > 0xFF ? decodePair((unsigned char)(e >> 8), (unsigned char)(e & 0xFF))
                                     : char16_t(kDecodeSingle[e]);
            roundTrip[u] = (back != 0 || e == 0) ? back : kSplitReplacement;
        }
    }
};

const Tables& tables()
{
    static const Tables t;
    return t;
}

// Writes the GBK bytes of s at p, which must have room for two bytes per
// unit, and returns the number of units written. A unit GBK lacks becomes
// "?", or, with kStopAtUnencodable, ends the writing before it.
template <bool kStopAtUnencodable> std::size_t writeEncoded(char*& p, std::u16string_view s)
{
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        std::uint16_t e = kEncode[c];
        if (e == 0 && c != 0) {
            if (kStopAtUnencodable)
                break;
            e = '?';
        }
        if (e > 0xFF)
            *p++ = char(e >> 8);
        *p++ = char(e & 0xFF);
    }
    return i;
}

// Appends the encoded bytes of s to out (see writeEncoded).
template <bool kStopAtUnencodable> std::size_t appendEncoded(std::string& out, std::u16string_view s)
{
    const std::size_t start = out.size();
    out.resize(start + s.size() * 2);
    char* p = out.data() + start;
    const std::size_t units = writeEncoded<kStopAtUnencodable>(p, s);
    out.resize(std::size_t(p - out.data()));
    return units;
}

// Decodes a stream of GBK bytes one at a time, exactly as decodeGbk does
// on the whole sequence.
class ByteDecoder {
public:
    explicit ByteDecoder(char16_t* out) : out_(out) {}
    void put(unsigned char b)
    {
        if (pending_ >= 0) {
            char16_t c = decodePair(static_cast<unsigned char>(pending_), b);
            pending_ = -1;
            if (c != 0) {
                *out_++ = c;
                return;
            }
            *out_++ = kSplitReplacement;
        }
        if (b >= 0x81 && b <= 0xFE) {
            pending_ = b;
        } else {
            char16_t c = char16_t(kDecodeSingle[b]);
            *out_++ = (c != 0 || b == 0) ? c : kSplitReplacement;
        }
    }
    char16_t* finish()
    {
        if (pending_ >= 0)
            *out_++ = kSplitReplacement;
        pending_ = -1;
        return out_;
    }

private:
    char16_t* out_;
    int pending_ = -1;
};

// Slices the GBK bytes [from, from + n) of s (0-based, already clamped) and
// decodes them. Only the characters covering the range are looked at. While
// the range starts on a character boundary the result comes straight from
// the round-trip table, which is what decoding the bytes gives; a range that
// starts on a trail byte is decoded byte by byte.
std::u16string sliceBytes(std::u16string_view s, long long from, long long n)
{
    const Tables& t = tables();
    std::u16string out;
    if (n <= 0)
        return out;
    const char16_t* p = s.data();
    const char16_t* const e = p + s.size();
    long long pos = 0;
    while (p < e && pos + t.width[*p] <= from)
        pos += t.width[*p++];
    long long budget = n;
    // Every decoded character takes at least one byte.
    out.resize(std::min<std::size_t>(std::size_t(n), std::size_t(e - p) + 1));
    char16_t* o = out.data();
    if (pos == from) {
        while (p < e) {
            const int w = t.width[*p];
            if (w > budget)
                break;
            *o++ = t.roundTrip[*p++];
            budget -= w;
        }
        if (budget > 0 && p < e)
            *o++ = kSplitReplacement;  // lead byte without its trail
    } else {
        ByteDecoder dec(o);
        // The slice begins with the trail byte of *p.
        dec.put(static_cast<unsigned char>(encodeUnit(*p++) & 0xFF));
        --budget;
        while (p < e && budget > 0) {
            const std::uint16_t b = encodeUnit(*p++);
            if (b > 0xFF) {
                dec.put(static_cast<unsigned char>(b >> 8));
                if (--budget == 0)
                    break;
            }
            dec.put(static_cast<unsigned char>(b & 0xFF));
            --budget;
        }
        o = dec.finish();
    }
    out.resize(std::size_t(o - out.data()));
    return out;
}

}  // namespace

int gbWidth(char16_t c) { return tables().width[c]; }

char16_t gbRoundTrip(char16_t c) { return tables().roundTrip[c]; }

std::int32_t gbLen(std::u16string_view s)
{
    const auto& w = tables().width;
    // Widths are 1 or 2: count the extra byte of each double-byte unit.
    std::size_t extra = 0;
    for (char16_t c : s)
        extra += w[c] - 1u;
    return static_cast<std::int32_t>(s.size() + extra);
}

std::u16string gbLeft(std::u16string_view s, long long n)
{
    if (n < 0)
        throw GbkArgumentError("gbLeft: negative count");
    return sliceBytes(s, 0, n);
}

std::u16string gbRight(std::u16string_view s, long long n)
{
    if (n < 0)
        throw GbkArgumentError("gbRight: negative count");
    long long len = gbLen(s);
    if (n > len)
        n = len;
    return sliceBytes(s, len - n, n);
}

std::u16string gbMid(std::u16string_view s, long long start, long long n)
{
    if (start < 1)
        throw GbkArgumentError("gbMid: start below 1");
    if (n < 0)
        throw GbkArgumentError("gbMid: negative count");
    long long len = gbLen(s);
    if (start > len)
        return {};
    if (n > len - (start - 1))
        n = len - (start - 1);
    return sliceBytes(s, start - 1, n);
}

std::string encodeGbk(std::u16string_view s)
{
    std::string out;
    appendEncoded<false>(out, s);
    return out;
}

std::u16string decodeGbk(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    for (size_t k = 0; k < bytes.size(); ++k) {
        unsigned char b = static_cast<unsigned char>(bytes[k]);
        if (b == 0) {
            out.push_back(u'\0');
            continue;
        }
        if (b >= 0x81 && b <= 0xFE && k + 1 < bytes.size()) {
            char16_t c = decodePair(b, static_cast<unsigned char>(bytes[k + 1]));
            if (c != 0) {
                out.push_back(c);
                ++k;
                continue;
            }
        }
        char16_t c = kDecodeSingle[b];
        out.push_back(c != 0 ? c : kSplitReplacement);
    }
    return out;
}

std::size_t appendGbkEncodablePrefix(std::string& out, std::u16string_view s)
{
    return appendEncoded<true>(out, s);
}

bool gbkEncodable(std::u16string_view s)
{
    for (char16_t c : s)
        if (kEncode[c] == 0 && c != 0)
            return false;
    return true;
}

}  // namespace moravel
