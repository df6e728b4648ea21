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

}  // namespace
}  // namespace moravel::utf8vec
