// Vector loops for UTF-8 conversion, one set per instruction-set level, each
// compiled with its own flags and chosen at run time by utf8.cpp. They work
// on raw pointers only (nothing that another file could share compiled for
// the wrong processor), take the common cases (ASCII, two- and three-byte
// sequences, CR LF on the way) and stop before anything else; the plain
// loops go on from there, so they alone report invalid input.
#pragma once

#include <cstddef>

namespace moravel::utf8vec {

struct Loops {
    // Decodes whole characters from p (a character start) while 16 bytes
    // remain before `end` and 48 units before `outEnd`, advancing `o`;
    // with `lf`, an LF not after a CR becomes CR LF (`cr`: the unit before
    // was a CR, updated). Returns where it stopped, at a character start.
    const unsigned char* (*decode)(const unsigned char* p, const unsigned char* end, char16_t*& o,
                                   char16_t* outEnd, bool lf, bool& cr);
    // Encodes units from s while 16 remain before `end`, appending to `o`
    // (with room for three bytes a unit); with `crLfAsLf`, a CR before an
    // LF is left out. Stops before a surrogate. Returns where it stopped.
    const char16_t* (*encode)(const char16_t* s, const char16_t* end, unsigned char*& o, bool crLfAsLf);
    // The end of the valid UTF-8 from p (a character start) that it could
    // vouch for, at a character start; p itself when none.
    const unsigned char* (*validRun)(const unsigned char* p, const unsigned char* end);
};

// Null when this build has no such loops (another processor family).
extern const Loops* const kSsse3;
extern const Loops* const kAvx2;

}  // namespace moravel::utf8vec
