// The AVX2 loops of utf8_vectors.h: 32 bytes (16 units when encoding) at a
// time. This file is compiled with -mavx2 and used only when the processor
// has it.
#include "text/utf8_vectors.h"

#if defined(__AVX2__)

#include <immintrin.h>

#include "text/utf8_vector_tables.h"

namespace moravel::utf8vec {
namespace {

// bytes and units broadcast one value; mask gives bit i for the top bit of byte i.
inline __m256i bytes(int b) { return _mm256_set1_epi8(static_cast<char>(b)); }
inline __m256i units(int u) { return _mm256_set1_epi16(static_cast<short>(u)); }
inline unsigned mask(__m256i v) { return static_cast<unsigned>(_mm256_movemask_epi8(v)); }
// 80..BF and 80..9F (signed compares)
inline __m256i contBytes(__m256i v) { return _mm256_cmpgt_epi8(bytes(0xC0), v); }
inline __m256i lowContBytes(__m256i v) { return _mm256_cmpgt_epi8(bytes(0xA0), v); }
// C0..DF and E0..EF by their top bits; C0 and C1 also count in otherBytes.
inline __m256i lead2Bytes(__m256i v) { return _mm256_cmpeq_epi8(_mm256_and_si256(v, bytes(0xE0)), bytes(0xC0)); }
inline __m256i lead3Bytes(__m256i v) { return _mm256_cmpeq_epi8(_mm256_and_si256(v, bytes(0xF0)), bytes(0xE0)); }
// F0 and above (four-byte leads, bytes never valid), C0 and C1 (overlong)
inline __m256i otherBytes(__m256i v)
{
    return _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v, bytes(0xF0)), v),
                           _mm256_cmpeq_epi8(_mm256_and_si256(v, bytes(0xFE)), bytes(0xC0)));
}
// Each byte moved up by one or two places across the whole register (the
// first ones zero).
inline __m256i before1(__m256i v) { return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 15); }
inline __m256i before2(__m256i v) { return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(v, v, 0x08), 14); }

// Stores the units of `words` that `lanes` picks (bit i for unit i) packed by the table row,
// always a full 16 bytes, then advances o by the row's count.
inline void gathered(__m128i words, unsigned lanes, char16_t*& o)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                     _mm_shuffle_epi8(words, _mm_load_si128(reinterpret_cast<const __m128i*>(kTables.gather[lanes]))));
    o += kTables.gathered[lanes];
}

// Decodes 32-byte blocks of ASCII, two- and three-byte sequences while 48 units of room remain,
// enough for a pass's output plus the full 8-unit stores of gathered. It stops at a block it
// cannot take, such as one with a four-byte sequence or one starting with a continuation byte, and
// returns there with `out` and `cr` updated, leaving the rest to decodeAppending's plain loop.
const unsigned char* decode(const unsigned char* p, const unsigned char* end, char16_t*& out, char16_t* outEnd,
                            bool lf, bool& cr)
{
    char16_t* o = out;
    while (end - p >= 32 && outEnd - o >= 48) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const unsigned high = mask(v);
        unsigned bareLf = 0;  // LFs that need a CR before them
        if (lf) {
            // Bit 0 of the shifted CR mask is `cr`, so an LF after a CR that ended the last block
            // is not bare.
            if (const unsigned lfs = mask(_mm256_cmpeq_epi8(v, bytes('\n'))))
                bareLf = lfs & ~(mask(_mm256_cmpeq_epi8(v, bytes('\r'))) << 1 | unsigned(cr));
        }
        // Pure ASCII without a bare LF: widen all 32 bytes and carry a final CR on.
        if ((high | bareLf) == 0) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + 16),
                                _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
            o += 32;
            p += 32;
            cr = p[-1] == '\r';
            continue;
        }
        // Bit i set means byte i ends a character, so its unit is kept.
        unsigned ends = 0xFFFFFFFF;
        __m256i lo = v, hi = _mm256_setzero_si256();
        if (high != 0) {
            const __m256i cont = contBytes(v);
            const unsigned long long c = mask(cont), lead3 = mask(lead3Bytes(v)), lead2 = mask(lead2Bytes(v));
            // Continuations must sit exactly one after a lead or two after a three-byte lead; bits
            // past 31 are dropped, so a sequence cut by the block's end passes here.
            if (mask(otherBytes(v)) != 0 || c != (((lead2 | lead3) << 1 | lead3 << 2) & 0xFFFFFFFF))
                break;
            // A character ends before each character start, and at an ASCII last byte.
            ends = unsigned(~c) >> 1 | (~high & 0x80000000);
            // Each byte's unit if it ends a character: from itself and the
            // one or two bytes before it.
            const __m256i b1 = before1(v), b2 = before2(v);
            const __m256i ascii = _mm256_cmpgt_epi8(v, bytes(-1));
            // lo holds a byte's six bits and two from the byte before, hi four more from that byte
            // and, after a continuation, the nibble before it; for E4 B8 AD at AD, lo = 2D and hi
            // = 0E | 40 = 4E, so U+4E2D.
            lo = _mm256_or_si256(_mm256_and_si256(v, bytes(0x3F)),
                                 _mm256_and_si256(_mm256_slli_epi16(b1, 6), bytes(0xC0)));
            lo = _mm256_blendv_epi8(lo, v, ascii);
            hi = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(b1, 2), bytes(0x0F)),
                                 _mm256_and_si256(before1(cont),
                                                  _mm256_and_si256(_mm256_slli_epi16(b2, 4), bytes(0xF0))));
            hi = _mm256_andnot_si256(ascii, hi);
            // three-byte sequences below U+0800 (overlong) or for a surrogate
            const __m256i wrong = _mm256_or_si256(_mm256_cmpeq_epi8(_mm256_min_epu8(hi, bytes(0x07)), hi),
                                                  _mm256_cmpeq_epi8(_mm256_and_si256(hi, bytes(0xF8)), bytes(0xD8)));
            // Only positions two after a three-byte lead count; elsewhere hi holds a partial
            // value.
            if (mask(wrong) & unsigned(lead3 << 2))
                break;
        }
        // Keep only the characters before the first bare LF, then write CR LF and resume after it.
        if (bareLf)
            ends &= (1u << __builtin_ctz(bareLf)) - 1;
        // units of bytes 0-7 and 16-23, then of 8-15 and 24-31
        const __m256i first = _mm256_unpacklo_epi8(lo, hi), second = _mm256_unpackhi_epi8(lo, hi);
        // Groups of bytes 0-7, 8-15, 16-23, 24-31, in order.
        gathered(_mm256_castsi256_si128(first), ends & 0xFF, o);
        gathered(_mm256_castsi256_si128(second), ends >> 8 & 0xFF, o);
        gathered(_mm256_extracti128_si256(first, 1), ends >> 16 & 0xFF, o);
        gathered(_mm256_extracti128_si256(second, 1), ends >> 24, o);
        if (bareLf) {
            *o++ = u'\r';
            *o++ = u'\n';
            p += __builtin_ctz(bareLf) + 1;
            cr = false;
        } else {
            // If the highest bit of ends is 29, clz is 2 and p moves 30, leaving a cut sequence
            // for the next pass.
            p += 32 - __builtin_clz(ends);
            cr = p[-1] == '\r';
        }
    }
    out = o;
    return p;
}

// Encodes 16 units a pass while 18 remain: the load at s + 1 reads unit 16, and with the caller's
// three bytes a unit that leaves at least 54 bytes, enough for a last 16-byte store starting up to
// 36 in. Any surrogate stops it for the plain loop.
const char16_t* encode(const char16_t* s, const char16_t* end, unsigned char*& out, bool crLfAsLf)
{
    const __m256i zero = _mm256_setzero_si256();
    unsigned char* o = out;
    while (end - s >= 18) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        // one byte a unit (0 or FF), in order
        const auto perUnit = [](__m256i m) {
            // One bit per unit, in unit order, from the packed 16-bit results.
            return unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm256_castsi256_si128(m), _mm256_extracti128_si256(m, 1))));
        };
        unsigned drop = 0;  // CRs before an LF
        if (crLfAsLf) {
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 1));
            // Unit 15's next is unit 16, outside the block.
            drop = perUnit(_mm256_and_si256(_mm256_cmpeq_epi16(v, units('\r')), _mm256_cmpeq_epi16(next, units('\n'))));
        }
        const unsigned ascii = perUnit(_mm256_cmpeq_epi16(_mm256_and_si256(v, units(0xFF80)), zero));
        if (ascii == 0xFFFF && drop == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                             _mm_packus_epi16(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1)));
            o += 16;
            s += 16;
            continue;
        }
        if (mask(_mm256_cmpeq_epi16(_mm256_and_si256(v, units(0xF800)), units(0xD800))))
            break;
        // A dropped CR gets neither length bit, so it writes no byte.
        const unsigned ge800 = ~perUnit(_mm256_cmpeq_epi16(_mm256_and_si256(v, units(0xF800)), zero)) & 0xFFFF;
        // two bits of length a unit: the low bit for 1 and 3, the high one for 2 and 3
        const unsigned bit0 = ((ascii & ~drop) | ge800) & 0xFFFF, bit1 = ~ascii & 0xFFFF;
        for (unsigned half = 0; half < 2; ++half) {
            // units 0-3 of this half in the first 128 bits, 4-7 in the second
            const __m256i x = _mm256_cvtepu16_epi32(half ? _mm256_extracti128_si256(v, 1) : _mm256_castsi256_si128(v));
            const __m256i ge80 = _mm256_cmpgt_epi32(x, _mm256_set1_epi32(0x7F));
            const __m256i wide = _mm256_cmpgt_epi32(x, _mm256_set1_epi32(0x7FF));
            const __m256i six = _mm256_and_si256(x, _mm256_set1_epi32(0x3F));
            // Bytes lowest first: U+4E2D gives E0|4, 80|38, 80|2D, that is E4 B8 AD.
            const __m256i three = _mm256_or_si256(
                _mm256_or_si256(_mm256_set1_epi32(0x8080E0), _mm256_srli_epi32(x, 12)),
                _mm256_or_si256(
                    _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(x, 6), _mm256_set1_epi32(0x3F)), 8),
                    _mm256_slli_epi32(six, 16)));
            const __m256i two =
                _mm256_or_si256(_mm256_or_si256(_mm256_set1_epi32(0x80C0), _mm256_srli_epi32(x, 6)),
                                _mm256_slli_epi32(six, 8));
            const __m256i slots = _mm256_blendv_epi8(_mm256_blendv_epi8(x, two, ge80), three, wide);
            const unsigned b0 = bit0 >> (8 * half), b1 = bit1 >> (8 * half);
            // The length bits of units 0-3 and 4-7 pick a row per 128-bit lane; each lane is
            // stored whole and o moves by its count, so the next store covers the unused tail.
            const unsigned i0 = unsigned(kTables.spread[b0 & 15]) | unsigned(kTables.spread[b1 & 15]) << 1;
            const unsigned i1 = unsigned(kTables.spread[b0 >> 4 & 15]) | unsigned(kTables.spread[b1 >> 4 & 15]) << 1;
            const __m256i packed = _mm256_shuffle_epi8(
                slots, _mm256_inserti128_si256(
                           _mm256_castsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(kTables.pack[i0]))),
                           _mm_load_si128(reinterpret_cast<const __m128i*>(kTables.pack[i1])), 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_castsi256_si128(packed));
            o += kTables.packed[i0];
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm256_extracti128_si256(packed, 1));
            o += kTables.packed[i1];
        }
        s += 16;
    }
    out = o;
    return s;
}

// The masks of 64 bytes, 32 at a time.
void load64(const unsigned char* p, Masks& m)
{
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const auto both = [&](auto f) {
        return static_cast<unsigned long long>(mask(f(v0))) | static_cast<unsigned long long>(mask(f(v1))) << 32;
    };
    // With no byte of 80 or above every mask stays zero.
    m.high = both([](__m256i v) { return v; });
    if (m.high == 0) {
        m = Masks{};
        return;
    }
    m.cont = both(contBytes);
    m.low = both(lowContBytes);
    m.lead2 = both(lead2Bytes);
    m.lead3 = both(lead3Bytes);
    m.other = both(otherBytes);
    // UTF-8 limits the byte after E0 to A0..BF and after ED to 80..9F.
    m.e0 = both([](__m256i v) { return _mm256_cmpeq_epi8(v, bytes(0xE0)); });
    m.ed = both([](__m256i v) { return _mm256_cmpeq_epi8(v, bytes(0xED)); });
}

const unsigned char* validRun(const unsigned char* p, const unsigned char* end)
{
    // load64 is how validBlocks reads each 64 bytes.
    return validBlocks(p, end, load64);
}

// The loops utf8.cpp reaches through choice().loops.
constexpr Loops kLoops{decode, encode, validRun};

}  // namespace

const Loops* const kAvx2 = &kLoops;

}  // namespace moravel::utf8vec

#else

namespace moravel::utf8vec {
// Null, so supported in utf8.cpp never picks AVX2 from this build.
const Loops* const kAvx2 = nullptr;
}

#endif
