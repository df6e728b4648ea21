// Exact decimal sums of the numbers at the start of table cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// A number written with an exponent beyond this (either sign) is not added:
// its plain form would need that many digits.
inline constexpr int kMaxDecimalExponent = 400;

// Adds up the numbers at the start of cell texts exactly, in decimal: no
// rounding however many digits or cells (100 cells of 0.1 give exactly 10,
// 16777217 + 0 stays 16777217).
//
// The number at the start of a text is read the way a leading-number reader
// does: half-width spaces, tabs and line feeds are skipped wherever they
// occur (so "1 234" reads 1234); then an optional sign, digits, an optional
// point with more digits, and an optional exponent (e or E, optional sign,
// digits). Reading stops at the first other character: "12,345" reads 12,
// "1.2.3" reads 1.2, full-width digits read 0, a text without a number 0.
class DecimalSum {
public:
    // Adds the number at the start of `text`; false (nothing added) when its
    // exponent is beyond kMaxDecimalExponent.
    bool add(std::u16string_view text);

    // The sum in plain decimal: no exponent, no trailing zeros after the
    // point, no point for a whole number, "-" only for a negative sum
    // ("0" for zero, never "-0").
    std::u16string text() const;

private:
    // A magnitude as decimal digits, least significant first; digit i counts
    // 10^(i - scale).
    struct Magnitude {
        std::vector<std::uint8_t> digits;
        std::size_t scale = 0;
        void add(const std::vector<std::uint8_t>& d, std::size_t s);
    };
    Magnitude positive_, negative_;
};

}  // namespace moravel
