// A code-unit-to-code-unit mapping built from replacement pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moravel {

class CharMap {
public:
    CharMap();

    // Adds the replacements from[k] -> to[k] (one code unit each, equal
    // lengths) with the effect of running them as successive whole-text
    // replacement passes in list order.
    void addSequentialPairs(std::u16string_view from, std::u16string_view to);

    char16_t operator()(char16_t c) const { return map_[c]; }
    void applyInPlace(std::u16string& s) const;
    bool empty() const { return touched_.empty(); }

private:
    std::vector<char16_t> map_;      // 65536 entries
    std::vector<char16_t> touched_;  // units whose mapping is not the identity (may hold duplicates)
};

}  // namespace moravel
