#include "convert/jianfan_phrases.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "convert/jianfan.h"
#include "convert/jianfan_phrase_table.h"

namespace moravel {

namespace {

struct Match {
    std::size_t length = 0;  // code units of text matched; 0 for none
    std::uint32_t value = kNoPhraseValue;
};

// A generated trie with a direct table for its first level.
class Trie {
public:
    explicit Trie(const PhraseTrie& t) : t_(t), root_(65536, 0)
    {
        for (std::uint32_t k = 0; k < t.childCount[0]; ++k)
            root_[t.label[t.firstChild[0] + k]] = t.firstChild[0] + k;
    }

    // The node reached by the code unit u from the root, or 0.
    std::uint32_t root(char16_t u) const { return root_[u]; }
    const PhraseTrie& data() const { return t_; }

    // The longest key that starts at s and ends at or before end.
    Match longest(const char16_t* s, const char16_t* end) const
    {
        Match best;
        std::uint32_t node = root_[*s];
        if (node == 0)
            return best;
        const char16_t* p = s + 1;
        for (;;) {
            if (t_.value[node] != kNoPhraseValue)
                best = {std::size_t(p - s), t_.value[node]};
            const std::uint16_t count = t_.childCount[node];
            if (count == 0 || p == end)
                break;
            const char16_t* first = t_.label + t_.firstChild[node];
            const char16_t* it = std::lower_bound(first, first + count, *p);
            if (it == first + count || *it != *p)
                break;
            node = t_.firstChild[node] + std::uint32_t(it - first);
            ++p;
        }
        return best;
    }

private:
    const PhraseTrie& t_;
    std::vector<std::uint32_t> root_;
};

}  // namespace

struct PhraseTables {
    PhraseTables(const PhraseTrie& phraseTrie, const PhraseTrie& characterTrie)
        : phrases(phraseTrie),
          characters(characterTrie),
          lookahead(std::max(phraseTrie.maxKeyLength, characterTrie.maxKeyLength)),
          maxValue(std::max<std::size_t>({phraseTrie.maxValueLength, characterTrie.maxValueLength, 1})),
          quick(65536)
    {
        // A code unit that starts no phrase and maps to at most one unit by
        // the character dictionary is converted by this table alone.
        const PhraseTrie& c = characters.data();
        for (std::uint32_t u = 0; u < 65536; ++u) {
            const std::uint32_t node = characters.root(char16_t(u));
            std::uint32_t out = u;
            bool slow = phrases.root(char16_t(u)) != 0;
            if (node != 0) {
                const std::uint32_t v = c.value[node];
                if (c.childCount[node] != 0 || v == kNoPhraseValue || (v & 0xFF) != 1)
                    slow = true;
                else
                    out = c.pool[v >> 8];
            }
            quick[u] = slow ? kSlow : out;
        }
    }

    static constexpr std::uint32_t kSlow = 0x10000;
    Trie phrases;
    Trie characters;
    std::size_t lookahead;
    std::size_t maxValue;
    std::vector<std::uint32_t> quick;
};

namespace {

const PhraseTables& tables(int direction)
{
    if (direction == kToTraditional) {
        static const PhraseTables toTraditional(jianfan_tables::kSimplifiedToTraditionalPhrases,
                                                jianfan_tables::kSimplifiedToTraditionalCharacters);
        return toTraditional;
    }
    static const PhraseTables toSimplified(jianfan_tables::kTraditionalToSimplifiedPhrases,
                                           jianfan_tables::kTraditionalToSimplifiedCharacters);
    return toSimplified;
}

}  // namespace

PhraseConverter::PhraseConverter(int direction) : tables_(&tables(direction)) {}

std::size_t PhraseConverter::lookahead() const { return tables_->lookahead; }

std::size_t PhraseConverter::convert(std::u16string_view text, std::u16string& out, bool final) const
{
    const PhraseTables& t = *tables_;
    const std::size_t n = text.size();
    // Position i is settled once i + lookahead <= n: no key reaches further.
    const std::size_t stop = final ? n : n >= t.lookahead ? n - t.lookahead + 1 : 0;
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + n;
    const char16_t* const limit = begin + stop;
    const char16_t* s = begin;
    const std::uint32_t* const quick = t.quick.data();

    // Written through a raw pointer into room made ahead; the string grows
    // only when a long replacement could overrun it.
    std::size_t w = out.size();
    out.resize(w + stop + t.maxValue);
    char16_t* o = out.data();
    std::size_t room = out.size();
    while (s < limit) {
        if (room - w < t.maxValue) {
            out.resize(room + room / 2 + t.maxValue);
            o = out.data();
            room = out.size();
        }
        const std::uint32_t q = quick[*s];
        if (q != PhraseTables::kSlow) {
            o[w++] = char16_t(q);
            ++s;
            continue;
        }
        Match m = t.phrases.longest(s, end);
        const PhraseTrie* source = &t.phrases.data();
        if (m.length == 0) {
            m = t.characters.longest(s, end);
            source = &t.characters.data();
        }
        if (m.length == 0) {
            o[w++] = *s++;
            continue;
        }
        const char16_t* v = source->pool + (m.value >> 8);
        const std::size_t len = m.value & 0xFF;
        std::copy(v, v + len, o + w);
        w += len;
        s += m.length;
    }
    out.resize(w);
    return std::size_t(s - begin);
}

std::u16string jf2fjPhrases(std::u16string_view text, int direction)
{
    std::u16string out;
    PhraseConverter(direction).convert(text, out, true);
    return out;
}

}  // namespace moravel
