#include "text/file_codec.h"

#include <iconv.h>

#include <cstdint>
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "text/gbk.h"
#include "text/gbk_tables.h"
#include "text/utf8.h"

namespace moravel {

namespace {

// Converts a short sequence with iconv; returns false when it fails.
bool iconvShort(const char* to, const char* from, std::string_view in, std::string& out)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string src(in);
    char buf[64];
    char* ip = src.data();
    size_t il = src.size();
    char* op = buf;
    size_t ol = sizeof buf;
    bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0;
    iconv_close(cd);
    if (ok)
        out.assign(buf, sizeof buf - ol);
    return ok;
}

bool isLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }

// Decodes four-byte GB18030 sequences through one iconv descriptor, opened
// on the first one (most GBK files have none).
class FourByteDecoder {
public:
    FourByteDecoder() = default;
    FourByteDecoder(const FourByteDecoder&) = delete;
    FourByteDecoder& operator=(const FourByteDecoder&) = delete;
    ~FourByteDecoder()
    {
        if (open_)
            iconv_close(cd_);
    }
    // Writes the one or two code units of the sequence at `in` to `out` and
    // returns how many; 0 when the four bytes are not a valid sequence.
    int decode(const char* in, char16_t* out)
    {
        if (!open_) {
            cd_ = iconv_open("UTF-16LE", "GB18030");
            if (cd_ == reinterpret_cast<iconv_t>(-1))
                return 0;
            open_ = true;
        }
        char src[4];
        std::memcpy(src, in, 4);
        unsigned char buf[16];
        char* ip = src;
        size_t il = 4;
        char* op = reinterpret_cast<char*>(buf);
        size_t ol = sizeof buf;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0)
            return 0;
        int n = 0;
        for (std::size_t k = 0; k + 1 < sizeof buf - ol; k += 2)
            out[n++] = char16_t(buf[k] | buf[k + 1] << 8);
        return n;
    }

private:
    iconv_t cd_{};
    bool open_ = false;
};

// The character starting at a byte `c` followed by a byte `t`, at index
// c | t << 8 (the two bytes read as one little-endian word): `c` itself when
// it is ASCII, else the GBK pair (c, t) from the table, or kNoPair when that
// pair is not a GBK character. One load decodes either kind.
constexpr char16_t kNoPair = 0xFFFF;  // a noncharacter: no GBK pair decodes to it

const char16_t* wordTable()
{
    static const std::unique_ptr<char16_t[]> table = [] {
        auto t = std::make_unique<char16_t[]>(65536);
        for (unsigned word = 0; word < 65536; ++word) {
            const unsigned c = word & 0xFF;
            const unsigned next = word >> 8;
            const bool pair = c >= 0x81 && c <= 0xFE && next >= 0x40 && next <= 0xFE;
            const char16_t u = pair ? char16_t(gbk_tables::kDecodeDouble[(c - 0x81) * 191 + (next - 0x40)]) : 0;
            t[word] = c < 0x80 ? char16_t(c) : u != 0 ? u : kNoPair;
        }
        return t;
    }();
    return table.get();
}

// Two bytes as one little-endian word, whatever the machine's byte order.
std::uint16_t le16(std::uint16_t loaded)
{
    if constexpr (std::endian::native == std::endian::big)
        return std::uint16_t(loaded >> 8 | loaded << 8);
    return loaded;
}

// Room the fast loops need in the output buffer to make progress.
constexpr std::ptrdiff_t kRunRoom = 128;

// One bit per byte of a block of 64: bit i is set when byte i is high.
std::uint64_t highBits(const unsigned char* block)
{
    std::uint64_t m = 0;
    for (int q = 0; q < 8; ++q) {
        std::uint64_t w;
        std::memcpy(&w, block + 8 * q, 8);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        // The high bit of byte i moved to bit 56 + i, then down to bit i.
        m |= (((w & 0x8080808080808080ull) >> 7) * 0x0102040810204080ull >> 56) << (8 * q);
    }
    return m;
}

// The first bytes of the pairs in a block that starts at a character, from
// its high bytes `m`: where no pair is broken, a run of high bytes is lead,
// second, lead, ... from its first byte (a pair's second byte may be low,
// ending the run). So the leads are the bytes at an even distance from the
// start of their run: the runs starting at an even bit keep their even
// bits, the others their odd bits.
std::uint64_t leadBits(std::uint64_t m)
{
    constexpr std::uint64_t kEven = 0x5555555555555555ull;
    const std::uint64_t runStarts = m & ~(m << 1);
    // Adding a run's start bit clears the whole run (the carry runs to its
    // end): the bits cleared are the runs that start at an even bit.
    const std::uint64_t evenRuns = m & ~(m + (runStarts & kEven));
    return (evenRuns & kEven) | (m & ~evenRuns & ~kEven);
}

// Decodes from b[k] on while every character is an ASCII byte or a GBK
// pair from the table, into `out` (never past `full`, which must leave
// kRunRoom units); returns where it stopped: the end, the last byte, or a
// byte the caller must read on its own (a pair not in the table, a
// four-byte sequence, 0x80, 0xFF), or anywhere when the buffer is full.
//
// Blocks of 64 bytes: an ASCII block is widened whole; in any other block
// the pairs' first bytes are found from the block's high bits without
// walking it (leadBits), and each character is then decoded on its own, its
// place and kind known, so no step waits for the one before and mixed text
// costs no mispredicted branches. A block holding a byte pair that is not
// in the table is left to the loop after, one character a step, which
// stops at that pair; no block is tried again before `blocksFrom`, the end
// of the failed one, so text full of bad bytes is not read twice.
std::size_t decodeRun(const unsigned char* b, std::size_t k, std::size_t n, char16_t*& out, char16_t* full,
                      std::size_t& blocksFrom)
{
    const char16_t* const words = wordTable();
    char16_t* o = out;
    // A block reads one byte past itself: the second byte of a character
    // starting at its last byte is looked up (and not used) like any other.
    while (k >= blocksFrom && k + 65 <= n && o + 64 <= full) {
        const unsigned char* const block = b + k;
        const std::uint64_t m = highBits(block);
        if (m == 0) {
            for (int i = 0; i < 64; ++i)
                o[i] = block[i];
            o += 64;
            k += 64;
            continue;
        }
        const std::uint64_t leads = leadBits(m);
        // A pair starting at the last byte is left to the next block.
        const std::uint64_t cut = leads >> 63;
        std::uint64_t starts = ~(leads << 1) & ~(cut << 63);
        char16_t* q = o;
        unsigned largest = 0;
        while (starts != 0) {
            const std::size_t i = std::size_t(std::countr_zero(starts));
            starts &= starts - 1;
            std::uint16_t word;
            std::memcpy(&word, block + i, 2);
            const char16_t u = words[le16(word)];
            largest = std::max<unsigned>(largest, u);
            *q++ = u;
        }
        if (largest == kNoPair) {
            blocksFrom = k + 64;
            break;
        }
        o = q;
        k += 64 - cut;
    }
    // The rest of a block: one character a step, stopping one byte before
    // the end so that a pair's second byte can always be read.
    const std::size_t end = std::min(std::max(n - 1, k), k + std::min<std::size_t>(64, std::size_t(full - o)));
    while (k < end) {
        std::uint16_t word;
        std::memcpy(&word, b + k, 2);
        const char16_t u = words[le16(word)];
        if (u == kNoPair)
            break;
        *o++ = u;
        k += 1 + (b[k] >> 7);
    }
    out = o;
    return k;
}

// GBK bytes with GB18030's four-byte sequences, in one pass straight into
// the result. A lead byte followed by a digit starts a four-byte sequence;
// any other lead byte pairs with the byte after it through the GBK table.
// Every byte that starts no valid sequence becomes U+FFFD and is counted.
//
// The byte after a lead byte whose pair is not in the table is read again
// on its own. When that byte is itself a lead byte it may pair with the
// next one, but it never starts a four-byte sequence, and it does not pair
// with a lead byte that does (`trail` tracks this state).
//
// Runs of valid characters go through decodeRun; the loop below reads one
// character at a time only where a run stops.
void decodeGb18030(std::string_view bytes, std::size_t& invalid, std::u16string& out)
{
    using gbk_tables::kDecodeDouble;
    using gbk_tables::kDecodeSingle;
    const auto* const b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // Decoded through a small buffer on the stack appended to `out` when
    // full: the result's memory is written once, never cleared first.
    constexpr std::size_t kChunk = 4096;
    char16_t buf[kChunk + 16];
    char16_t* o = buf;
    FourByteDecoder fourBytes;
    std::size_t bad = 0;
    bool trail = false;  // b[k] is the second byte of an unmapped pair
    std::size_t blocksFrom = 0;  // where decodeRun may try whole blocks again
    std::size_t k = 0;
    const auto single = [&](unsigned char c) {
        const char16_t u = char16_t(kDecodeSingle[c]);
        if (u != 0 || c == 0) {
            *o++ = u;
        } else {
            *o++ = u'\uFFFD';
            ++bad;
        }
    };
    const auto pair = [](unsigned char lead, unsigned char t) -> char16_t {
        return t >= 0x40 && t <= 0xFE ? char16_t(kDecodeDouble[(lead - 0x81) * 191 + (t - 0x40)]) : 0;
    };
    while (k < n) {
        if (o + kRunRoom > buf + kChunk) {
            out.append(buf, std::size_t(o - buf));
            o = buf;
        }
        if (!trail) {
            k = decodeRun(b, k, n, o, buf + kChunk, blocksFrom);
            if (k >= n)
                break;
        }
        const unsigned char c = b[k];
        if (c < 0x80) {
            *o++ = c;
            ++k;
            trail = false;
            continue;
        }
        if (!isLead(c) || k + 1 >= n) {
            single(c);
            ++k;
            trail = false;
            continue;
        }
        const unsigned char next = b[k + 1];
        if (!trail) {
            if (isDigit(next)) {
                const int units = k + 4 <= n ? fourBytes.decode(bytes.data() + k, o) : 0;
                if (units > 0) {
                    o += units;
                    k += 4;
                } else {
                    *o++ = u'\uFFFD';
                    ++bad;
                    ++k;
                }
                continue;
            }
            if (const char16_t u = pair(c, next)) {
                *o++ = u;
                k += 2;
            } else {
                *o++ = u'\uFFFD';
                ++bad;
                ++k;
                trail = true;
            }
            continue;
        }
        // A lead byte read again after an unmapped pair.
        const bool nextStartsFour = isLead(next) && k + 2 < n && isDigit(b[k + 2]);
        const char16_t u = nextStartsFour ? 0 : pair(c, next);
        if (u != 0) {
            *o++ = u;
            k += 2;
            // Still out of step when `next` began a pair of its own.
            trail = isLead(next) && k < n;
        } else {
            *o++ = u'\uFFFD';
            ++bad;
            ++k;
            trail = false;
        }
    }
    out.append(buf, std::size_t(o - buf));
    invalid += bad;
}

// Appends the GB18030 bytes of s from unit i on: runs that GBK encodes
// straight from the table, every other character (or surrogate pair)
// through iconv.
void appendGb18030(std::string& out, std::u16string_view s, std::size_t i)
{
    for (;;) {
        i += appendGbkEncodablePrefix(out, s.substr(i));
        if (i >= s.size())
            return;
        const std::size_t n = (s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() &&
                               s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ? 2 : 1;
        std::string in;
        for (std::size_t k = 0; k < n; ++k) {
            in.push_back(char(s[i + k] & 0xFF));
            in.push_back(char(s[i + k] >> 8));
        }
        std::string bytes;
        if (iconvShort("GB18030", "UTF-16LE", in, bytes))
            out += bytes;
        else
            out += '?';  // an unpaired surrogate has no encoding anywhere
        i += n;
    }
}

std::string encodeGb18030(std::u16string_view s)
{
    std::string out;
    appendGb18030(out, s, 0);
    return out;
}

}  // namespace

const char* lineBreaksName(LineBreaks b) { return b == LineBreaks::Lf ? "LF" : "CR LF"; }

LineBreaks detectLineBreaks(std::u16string_view text)
{
    const std::size_t i = text.find_first_of(u"\r\n");
    return i != std::u16string_view::npos && text[i] == u'\n' ? LineBreaks::Lf : LineBreaks::CrLf;
}

std::u16string withLineBreaks(std::u16string_view crlfText, LineBreaks breaks)
{
    if (breaks == LineBreaks::CrLf)
        return std::u16string(crlfText);
    std::u16string out;
    out.reserve(crlfText.size());
    for (std::size_t i = 0; i < crlfText.size(); ++i) {
        if (crlfText[i] == u'\r' && i + 1 < crlfText.size() && crlfText[i + 1] == u'\n')
            continue;
        out.push_back(crlfText[i]);
    }
    return out;
}

const char* encodingName(FileEncoding e)
{
    switch (e) {
    case FileEncoding::Gbk: return "GBK";
    case FileEncoding::Gb18030: return "GB18030";
    case FileEncoding::Utf8: return "UTF-8";
    case FileEncoding::Utf8Bom: return "UTF-8 BOM";
    }
    return "GBK";
}

DecodedFile decodeFileBytes(std::string_view bytes, NulBytes nul)
{
    PieceDecoder d(nul, bytes.size());
    d.feed(bytes, true);
    return d.finish();
}

PieceDecoder::PieceDecoder(NulBytes nul, std::size_t sizeHint, LineBreakChars breaks)
    : nul_(nul), sizeHint_(sizeHint), breaks_(breaks)
{
    // Neither encoding makes more UTF-16 units than bytes.
    r_.text.reserve(sizeHint);
}

std::size_t PieceDecoder::feed(std::string_view bytes, bool last)
{
    if (refused_)
        return bytes.size();
    std::size_t start = 0;
    if (mode_ == Mode::Start) {
        if (bytes.size() < 3 && !last)
            return 0;  // too few to tell a byte-order mark
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            mode_ = Mode::Utf8Bom;
            start = 3;
        } else {
            mode_ = Mode::Ascii;
        }
    }
    std::size_t end = bytes.size();
    if (!last) {
        while (end > start && static_cast<unsigned char>(bytes[end - 1]) >= 0x30)
            --end;
        if (end == start)
            return start;  // no place to cut yet: the caller reads more
    }
    const std::string_view piece = bytes.substr(start, end - start);
    if (std::memchr(piece.data(), 0, piece.size()) != nullptr) {
        r_.hasNul = true;
        if (nul_ == NulBytes::Refuse) {
            // The text is dropped at finish: what settledText gave out
            // stays readable until then.
            refused_ = true;
            utf8Bytes_ = std::string();
            return bytes.size();
        }
    }
    decodePiece(piece, last);
    checkBreaks(last);
    taken_ += end;
    ended_ = last;
    return end;
}

std::u16string_view PieceDecoder::settledText() const
{
    const std::u16string_view t = r_.text;
    return mode_ == Mode::Utf8 && !ended_ ? t.substr(0, utf8From_) : t;
}

// Checks the text added since the last check, but for a CR at its end,
// which is checked with what follows it.
void PieceDecoder::checkBreaks(bool last)
{
    std::size_t end = r_.text.size();
    if (!last && end > breaksChecked_ && r_.text[end - 1] == u'\r')
        --end;
    if (!strayBreak_ && end > breaksChecked_ &&
        !hasOnlyCrLfBreaks(std::u16string_view(r_.text).substr(breaksChecked_, end - breaksChecked_), breaks_))
        strayBreak_ = true;
    breaksChecked_ = end;
}

void PieceDecoder::decodePiece(std::string_view piece, bool last)
{
    switch (mode_) {
    case Mode::Start:
    case Mode::Ascii:
        if (std::all_of(piece.begin(), piece.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            // ASCII reads the same in both encodings.
            r_.text.append(piece.begin(), piece.end());
            return;
        }
        mode_ = Mode::Utf8;
        utf8From_ = r_.text.size();
        if (!last)
            utf8Bytes_.reserve(sizeHint_);
        [[fallthrough]];
    case Mode::Utf8:
        if (appendFromUtf8(piece, r_.text)) {
            if (!last)  // the last piece is never read again
                utf8Bytes_.append(piece);
            return;
        }
        toGbk();
        [[fallthrough]];
    case Mode::Gbk:
        decodeGb18030(piece, r_.invalidBytes, r_.text);
        return;
    case Mode::Utf8Bom: {
        // As decodeFileBytes counts them: every U+FFFD of the text once any
        // byte was not UTF-8, else none.
        const std::size_t from = r_.text.size();
        if (!appendFromUtf8(piece, r_.text)) {
            bomInvalid_ = true;
            r_.text += fromUtf8Lossy(piece);
        }
        bomReplacements_ += std::size_t(std::count(r_.text.begin() + std::ptrdiff_t(from), r_.text.end(), u'\uFFFD'));
        return;
    }
    }
}

// Bytes that are not UTF-8: the file is GBK, and what was read as UTF-8 is
// read again.
void PieceDecoder::toGbk()
{
    mode_ = Mode::Gbk;
    r_.text.resize(utf8From_);
    // The text read as UTF-8 is checked again as it reads now.
    breaksChecked_ = 0;
    strayBreak_ = false;
    decodeGb18030(utf8Bytes_, r_.invalidBytes, r_.text);
    utf8Bytes_ = std::string();
}

DecodedFile PieceDecoder::finish()
{
    if (refused_)
        r_.text = std::u16string();
    if (mode_ == Mode::Utf8Bom && bomInvalid_)
        r_.invalidBytes = bomReplacements_;
    r_.encoding = mode_ == Mode::Utf8 ? FileEncoding::Utf8
                  : mode_ == Mode::Utf8Bom ? FileEncoding::Utf8Bom
                                           : FileEncoding::Gbk;
    utf8Bytes_ = std::string();
    return std::move(r_);
}

EncodedFile encodeFileText(std::u16string_view text, FileEncoding encoding)
{
    switch (encoding) {
    case FileEncoding::Utf8: return {toUtf8(text), encoding};
    case FileEncoding::Utf8Bom: return {"\xEF\xBB\xBF" + toUtf8(text), encoding};
    case FileEncoding::Gbk: {
        // GBK unless some character needs GB18030; the GBK prefix is kept.
        std::string out;
        const std::size_t n = appendGbkEncodablePrefix(out, text);
        if (n == text.size())
            return {std::move(out), FileEncoding::Gbk};
        appendGb18030(out, text, n);
        return {std::move(out), FileEncoding::Gb18030};
    }
    case FileEncoding::Gb18030: return {encodeGb18030(text), FileEncoding::Gb18030};
    }
    return {encodeGbk(text), FileEncoding::Gbk};
}

}  // namespace moravel
