// Byte-shuffle tables for the vector UTF-8 loops, built at compile time.
// Included only by the files of those loops; everything here has internal
// linkage.
#pragma once

namespace moravel::utf8vec {
namespace {

struct Tables {
    // For an 8-bit mask of 16-bit lanes: the shuffle that gathers the
    // chosen lanes to the front, in order, and how many there are.
    alignas(16) unsigned char gather[256][16];
    unsigned char gathered[256];
    // For four 32-bit slots holding 0 to 3 bytes each (two bits of length a
    // slot): the shuffle that packs the bytes to the front, and their count.
    alignas(16) unsigned char pack[256][16];
    unsigned char packed[256];
    // Four bits spread to the even bits of a byte.
    unsigned char spread[16];
};

constexpr Tables makeTables()
{
    Tables t{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned n = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if (m & (1u << lane)) {
                t.gather[m][n++] = static_cast<unsigned char>(2 * lane);
                t.gather[m][n++] = static_cast<unsigned char>(2 * lane + 1);
            }
        }
        t.gathered[m] = static_cast<unsigned char>(n / 2);
        while (n < 16)
            t.gather[m][n++] = 0x80;
        n = 0;
        for (unsigned slot = 0; slot < 4; ++slot)
            for (unsigned k = 0; k < ((m >> (2 * slot)) & 3); ++k)
                t.pack[m][n++] = static_cast<unsigned char>(4 * slot + k);
        t.packed[m] = static_cast<unsigned char>(n);
        while (n < 16)
            t.pack[m][n++] = 0x80;
    }
    for (unsigned x = 0; x < 16; ++x)
        t.spread[x] = static_cast<unsigned char>((x & 1) | (x & 2) << 1 | (x & 4) << 2 | (x & 8) << 3);
    return t;
}

constexpr Tables kTables = makeTables();

// What the checking loop needs to know of 64 bytes, a bit a byte.
struct Masks {
    unsigned long long high;   // 80 and above
    unsigned long long cont;   // continuation bytes, 80..BF
    unsigned long long low;    // 80..9F
    unsigned long long lead2;  // C0..DF
    unsigned long long lead3;  // E0..EF
    unsigned long long other;  // C0, C1 (overlong), F0 and above (four-byte leads, never valid)
    unsigned long long e0, ed;
};

// The valid UTF-8 from p (a character start) made of ASCII, two- and
// three-byte sequences, checked 64 bytes at a time with what each block
// leaves for the next (a character cut by its end); `load` fills the masks
// of the 64 bytes at a pointer. Returns the end of what it vouched for,
// at a character start.
template <class Load>
inline const unsigned char* validBlocks(const unsigned char* p, const unsigned char* end, Load load)
{
    const unsigned char* good = p;
    unsigned long long carried = 0, e0 = 0, ed = 0;  // continuation bytes due, E0 or ED before
    Masks m;
    while (end - p >= 64) {
        load(p, m);
        if (m.high == 0) {
            if (carried)
                break;
        } else {
            const unsigned long long leads = m.lead2 | m.lead3;
            if (m.other || m.cont != (leads << 1 | m.lead3 << 2 | carried))
                break;
            // After E0 a continuation byte from A0 (shorter forms are
            // overlong), after ED one below A0 (above are surrogates).
            if (((m.e0 << 1 | e0) & m.low) | ((m.ed << 1 | ed) & m.cont & ~m.low))
                break;
            carried = leads >> 63 | m.lead3 >> 62;
            e0 = m.e0 >> 63;
            ed = m.ed >> 63;
        }
        p += 64;
        good = p - (carried == 0 ? 0 : m.lead3 >> 62 & 1 ? 2 : 1);  // back to the cut character's lead
    }
    return good;
}

}  // namespace
}  // namespace moravel::utf8vec
