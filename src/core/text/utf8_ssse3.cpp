// The SSSE3 loops of utf8_vectors.h: 16 bytes (8 units when encoding) at a
// time. This file is compiled with -mssse3 and used only when the
// processor has it.
#include "text/utf8_vectors.h"

#if defined(__SSSE3__)

#include <tmmintrin.h>

#include "text/utf8_vector_tables.h"

namespace moravel::utf8vec {
namespace {

inline __m128i bytes(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
inline __m128i units(int u) { return _mm_set1_epi16(static_cast<short>(u)); }
inline unsigned mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }

// The structure of a block of 16 bytes holding ASCII, two- and three-byte
// sequences only: the continuation bytes, the three-byte leads and where
// characters end; false when the block holds anything else or a sequence
// is broken (a lead whose continuation bytes lie past the block is fine:
// its character is left for the next block).
struct Shape {
    unsigned cont, lead3, ends;
};

inline bool shapeOf(__m128i v, unsigned high, Shape& s)
{
    s.cont = mask(_mm_cmplt_epi8(v, bytes(0xC0)));  // 80..BF
    s.lead3 = mask(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xF0)), bytes(0xE0)));
    const unsigned lead2 = mask(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xE0)), bytes(0xC0)));
    // F0 and above (four-byte leads, bytes never valid), C0 and C1 (overlong)
    const unsigned other = mask(_mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, bytes(0xF0)), v),
                                             _mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xFE)), bytes(0xC0))));
    if (other != 0 || s.cont != (((lead2 | s.lead3) << 1 | s.lead3 << 2) & 0xFFFF))
        return false;
    // A character ends before each character start, and at an ASCII last byte.
    s.ends = ((~s.cont & 0xFFFF) >> 1) | (~high & 0x8000);
    return true;
}

inline unsigned lastEnd(unsigned ends) { return 32 - unsigned(__builtin_clz(ends)); }

const unsigned char* decode(const unsigned char* p, const unsigned char* end, char16_t*& out, char16_t* outEnd,
                            bool lf, bool& cr)
{
    const __m128i zero = _mm_setzero_si128();
    char16_t* o = out;
    while (end - p >= 16 && outEnd - o >= 48) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned high = mask(v);
        unsigned bareLf = 0;  // LFs that need a CR before them
        if (lf) {
            if (const unsigned lfs = mask(_mm_cmpeq_epi8(v, bytes('\n'))))
                bareLf = lfs & ~(mask(_mm_cmpeq_epi8(v, bytes('\r'))) << 1 | unsigned(cr));
        }
        if ((high | bareLf) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
            o += 16;
            p += 16;
            cr = p[-1] == '\r';
            continue;
        }
        unsigned ends = 0xFFFF;
        __m128i lo = v, hi = zero;
        if (high != 0) {
            Shape s;
            if (!shapeOf(v, high, s))
                break;
            ends = s.ends;
            // Each byte's unit if it ends a character: from itself and the
            // one or two bytes before it.
            const __m128i b1 = _mm_slli_si128(v, 1), b2 = _mm_slli_si128(v, 2);
            const __m128i ascii = _mm_cmpgt_epi8(v, bytes(-1));
            const __m128i cont1 = _mm_slli_si128(_mm_cmplt_epi8(v, bytes(0xC0)), 1);
            lo = _mm_or_si128(_mm_and_si128(v, bytes(0x3F)), _mm_and_si128(_mm_slli_epi16(b1, 6), bytes(0xC0)));
            lo = _mm_or_si128(_mm_and_si128(ascii, v), _mm_andnot_si128(ascii, lo));
            hi = _mm_or_si128(_mm_and_si128(_mm_srli_epi16(b1, 2), bytes(0x0F)),
                              _mm_and_si128(cont1, _mm_and_si128(_mm_slli_epi16(b2, 4), bytes(0xF0))));
            hi = _mm_andnot_si128(ascii, hi);
            // three-byte sequences below U+0800 (overlong) or for a surrogate
            const __m128i wrong = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(hi, bytes(0x07)), hi),
                                               _mm_cmpeq_epi8(_mm_and_si128(hi, bytes(0xF8)), bytes(0xD8)));
            if (mask(wrong) & (s.lead3 << 2))
                break;
        }
        if (bareLf)
            ends &= (1u << __builtin_ctz(bareLf)) - 1;
        const unsigned e0 = ends & 0xFF, e1 = ends >> 8;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         _mm_shuffle_epi8(_mm_unpacklo_epi8(lo, hi),
                                          _mm_load_si128(reinterpret_cast<const __m128i*>(kTables.gather[e0]))));
        o += kTables.gathered[e0];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                         _mm_shuffle_epi8(_mm_unpackhi_epi8(lo, hi),
                                          _mm_load_si128(reinterpret_cast<const __m128i*>(kTables.gather[e1]))));
        o += kTables.gathered[e1];
        if (bareLf) {
            *o++ = u'\r';
            *o++ = u'\n';
            p += __builtin_ctz(bareLf) + 1;
            cr = false;
        } else {
            p += lastEnd(ends);
            cr = p[-1] == '\r';
        }
    }
    out = o;
    return p;
}

// The UTF-8 bytes of four units (none a surrogate) in 32-bit slots, and the
// shuffle index of their lengths (1 to 3, 0 for a CR left out).
inline void encodeFour(__m128i x, unsigned len1, unsigned len2, unsigned char*& o)
{
    const __m128i ge80 = _mm_cmpgt_epi32(x, _mm_set1_epi32(0x7F));
    const __m128i ge800 = _mm_cmpgt_epi32(x, _mm_set1_epi32(0x7FF));
    const __m128i six = _mm_and_si128(x, _mm_set1_epi32(0x3F));
    const __m128i three = _mm_or_si128(
        _mm_or_si128(_mm_set1_epi32(0x8080E0), _mm_srli_epi32(x, 12)),
        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(_mm_srli_epi32(x, 6), _mm_set1_epi32(0x3F)), 8),
                     _mm_slli_epi32(six, 16)));
    const __m128i two = _mm_or_si128(_mm_or_si128(_mm_set1_epi32(0x80C0), _mm_srli_epi32(x, 6)), _mm_slli_epi32(six, 8));
    __m128i slots = _mm_or_si128(_mm_and_si128(ge80, two), _mm_andnot_si128(ge80, x));
    slots = _mm_or_si128(_mm_and_si128(ge800, three), _mm_andnot_si128(ge800, slots));
    const unsigned idx = unsigned(kTables.spread[len1]) | unsigned(kTables.spread[len2]) << 1;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                     _mm_shuffle_epi8(slots, _mm_load_si128(reinterpret_cast<const __m128i*>(kTables.pack[idx]))));
    o += kTables.packed[idx];
}

const char16_t* encode(const char16_t* s, const char16_t* end, unsigned char*& out, bool crLfAsLf)
{
    const __m128i zero = _mm_setzero_si128();
    unsigned char* o = out;
    while (end - s >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        unsigned drop = 0;  // CRs before an LF
        if (crLfAsLf) {
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 1));
            drop = mask(_mm_packs_epi16(
                _mm_and_si128(_mm_cmpeq_epi16(v, units('\r')), _mm_cmpeq_epi16(next, units('\n'))), zero));
        }
        const __m128i wide = _mm_cmpeq_epi16(_mm_and_si128(v, units(0xFF80)), zero);
        const unsigned ascii = mask(_mm_packs_epi16(wide, zero));
        if (ascii == 0xFF && drop == 0) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
            o += 8;
            s += 8;
            continue;
        }
        if (mask(_mm_cmpeq_epi16(_mm_and_si128(v, units(0xF800)), units(0xD800))))
            break;
        const unsigned ge800 = ~mask(_mm_packs_epi16(_mm_cmpeq_epi16(_mm_and_si128(v, units(0xF800)), zero), zero)) & 0xFF;
        // two bits of length a unit: the low bit for 1 and 3, the high one for 2 and 3
        const unsigned bit0 = ((ascii & ~drop) | ge800) & 0xFF, bit1 = ~ascii & 0xFF;
        encodeFour(_mm_unpacklo_epi16(v, zero), bit0 & 15, bit1 & 15, o);
        encodeFour(_mm_unpackhi_epi16(v, zero), bit0 >> 4, bit1 >> 4, o);
        s += 8;
    }
    out = o;
    return s;
}

// The masks of 64 bytes, 16 at a time.
void load64(const unsigned char* p, Masks& m)
{
    m = Masks{};
    for (unsigned k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const auto at = [k](__m128i b) { return static_cast<unsigned long long>(mask(b)) << (16 * k); };
        const unsigned long long high = at(v);
        if (high == 0)
            continue;
        m.high |= high;
        m.cont |= at(_mm_cmplt_epi8(v, bytes(0xC0)));
        m.low |= at(_mm_cmplt_epi8(v, bytes(0xA0)));
        m.lead2 |= at(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xE0)), bytes(0xC0)));
        m.lead3 |= at(_mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xF0)), bytes(0xE0)));
        m.other |= at(_mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, bytes(0xF0)), v),
                                   _mm_cmpeq_epi8(_mm_and_si128(v, bytes(0xFE)), bytes(0xC0))));
        m.e0 |= at(_mm_cmpeq_epi8(v, bytes(0xE0)));
        m.ed |= at(_mm_cmpeq_epi8(v, bytes(0xED)));
    }
}

const unsigned char* validRun(const unsigned char* p, const unsigned char* end)
{
    return validBlocks(p, end, load64);
}

constexpr Loops kLoops{decode, encode, validRun};

}  // namespace

const Loops* const kSsse3 = &kLoops;

}  // namespace moravel::utf8vec

#else

namespace moravel::utf8vec {
const Loops* const kSsse3 = nullptr;
}

#endif
