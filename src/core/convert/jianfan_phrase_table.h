// The generated phrase-aware simplified/traditional tables (see
// tools/gen_jianfan_phrases.cpp): one trie per OpenCC dictionary, keyed by
// UTF-16 code units, each entry with its first candidate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace moravel {

// A trie as parallel arrays over its nodes. Node 0 is the root; the children
// of node n are the nodes firstChild[n] .. firstChild[n] + childCount[n] - 1,
// sorted by label (the code unit on the edge into a node). value[n] is
// kNoPhraseValue or (offset << 8 | length) of the node's text in pool.
struct PhraseTrie {
    const std::uint32_t* firstChild;
    const std::uint16_t* childCount;
    const char16_t* label;
    const std::uint32_t* value;
    const char16_t* pool;
    std::size_t nodeCount;
    std::size_t entryCount;
    std::size_t maxKeyLength;    // code units
    std::size_t maxValueLength;  // code units
};

inline constexpr std::uint32_t kNoPhraseValue = 0xFFFFFFFFu;

namespace jianfan_tables {
extern const PhraseTrie kSimplifiedToTraditionalPhrases;
extern const PhraseTrie kSimplifiedToTraditionalCharacters;
extern const PhraseTrie kTraditionalToSimplifiedPhrases;
extern const PhraseTrie kTraditionalToSimplifiedCharacters;
}  // namespace jianfan_tables

}  // namespace moravel
