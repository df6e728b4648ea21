// The order of the sorted list: case-insensitive, by GBK code.
//
// Each code unit gets a weight: ASCII letters and full-width Latin letters
// count as their lower-case form; then units GBK encodes order by their GBK
// code (ASCII, then the double-byte range: symbols, the common Chinese
// characters in pinyin order, the rarer ones by radical and stroke, with the
// GBK extension areas where their codes put them); units GBK cannot encode
// come last, by code unit. Strings compare unit by unit, a prefix first.
#pragma once

#include <cstdint>
#include <string_view>

namespace moravel {

// Weight of one code unit; equal weights mean equal without regard to case.
std::uint32_t collationWeight(char16_t c);

// -1, 0 or 1.
int collate(std::u16string_view a, std::u16string_view b);

// True when `s` begins with `prefix`, compared without regard to case.
bool collationStartsWith(std::u16string_view s, std::u16string_view prefix);

struct CollationLess {
    bool operator()(std::u16string_view a, std::u16string_view b) const { return collate(a, b) < 0; }
};

}  // namespace moravel
