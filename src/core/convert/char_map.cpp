#include "convert/char_map.h"

#include <stdexcept>

namespace moravel {

CharMap::CharMap() : map_(65536)
{
    for (unsigned u = 0; u < 65536; ++u)
        map_[u] = char16_t(u);
}

void CharMap::addSequentialPairs(std::u16string_view from, std::u16string_view to)
{
    if (from.size() != to.size())
        throw std::invalid_argument("CharMap: pair lists of different lengths");
    // Pass k turns every unit that currently reads from[k] into to[k]:
    // the units concerned are from[k] itself and every unit already mapped
    // onto from[k] by an earlier pass.
    for (std::size_t k = 0; k < from.size(); ++k) {
        const char16_t s = from[k], t = to[k];
        if (s == t)
            continue;
        if (map_[s] == s) {
            map_[s] = t;
            touched_.push_back(s);
        }
        for (char16_t x : touched_)
            if (x != s && map_[x] == s)
                map_[x] = t;
    }
}

void CharMap::applyInPlace(std::u16string& s) const
{
    for (auto& c : s)
        c = map_[c];
}

}  // namespace moravel
