/*
 * Orders UTF-16 strings by GBK code. A table built once gives each code unit a weight: its
 * case-folded GBK code in the high 16 bits and the folded unit in the low 16. collate and
 * collationStartsWith compare strings unit by unit through that table. Because both cases fold to
 * the same unit, upper and lower case letters weigh the same.
 */
#include "convert/collation.h"

#include <string>
#include <vector>

#include "text/gbk.h"

namespace moravel {

namespace {

char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    if (c >= u'\uFF21' && c <= u'\uFF3A')  // full-width Ａ..Ｚ
        return char16_t(c + 32);
    return c;
}

// GBK code of a unit (one byte or a lead/trail pair), 0xFFFF when GBK
// cannot encode it. The unit itself breaks ties, so distinct units never
// weigh the same.
const std::vector<std::uint32_t>& weights()
{
    static const std::vector<std::uint32_t> table = [] {
        std::vector<std::uint32_t> w(65536);
        for (unsigned u = 0; u < 65536; ++u) {
            const char16_t unit = foldCase(char16_t(u));
            const std::u16string one(1, unit);
            std::uint32_t code = 0xFFFF;
            // Units GBK cannot encode, or that do not round-trip, keep code 0xFFFF and sort after
            // every encodable unit. One-byte codes are below 0x100, so they sort before all
            // two-byte codes.
            if (gbkEncodable(one) && gbRoundTrip(unit) == unit) {
                const std::string bytes = encodeGbk(one);
                code = bytes.size() == 2
                           ? std::uint32_t(static_cast<unsigned char>(bytes[0]) << 8 |
                                           static_cast<unsigned char>(bytes[1]))
                           : static_cast<unsigned char>(bytes[0]);
            }
            w[u] = code << 16 | unit;
        }
        return w;
    }();
    return table;
}

}  // namespace

std::uint32_t collationWeight(char16_t c) { return weights()[c]; }

int collate(std::u16string_view a, std::u16string_view b)
{
    const auto& w = weights();
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t x = w[a[i]], y = w[b[i]];
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one string is a prefix of the other by weight, the shorter sorts first: "ab" against
    // "abc" gives -1.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool collationStartsWith(std::u16string_view s, std::u16string_view prefix)
{
    if (prefix.size() > s.size())
        return false;
    const auto& w = weights();
    // Matching is by weight, so a prefix differing only in ASCII or full-width letter case still
    // matches.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (w[s[i]] != w[prefix[i]])
            return false;
    return true;
}

}  // namespace moravel
