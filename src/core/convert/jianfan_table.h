// The generated simplified/traditional character tables (see
// tools/gen_jianfan_table.cpp): sorted pairs of BMP characters that GBK
// encodes on both sides.
#pragma once

#include <cstddef>
#include <span>

namespace moravel {

struct JianfanPair {
    char16_t from;
    char16_t to;
};

// Where the tables came from: how many single-character mappings OpenCC's
// dictionaries hold, and how many kept pairs the Unicode Han database's
// variant fields confirm (0 when it was not available at build time).
struct JianfanSourceInfo {
    std::size_t simplifiedToTraditionalInSource;
    std::size_t traditionalToSimplifiedInSource;
    std::size_t simplifiedToTraditionalConfirmed;
    std::size_t traditionalToSimplifiedConfirmed;
    bool unihanChecked;
};

namespace jianfan_tables {
extern const JianfanPair kSimplifiedToTraditional[];
extern const std::size_t kSimplifiedToTraditionalSize;
extern const JianfanPair kTraditionalToSimplified[];
extern const std::size_t kTraditionalToSimplifiedSize;
extern const JianfanSourceInfo kSourceInfo;
}  // namespace jianfan_tables

inline std::span<const JianfanPair> simplifiedToTraditionalPairs()
{
    return {jianfan_tables::kSimplifiedToTraditional, jianfan_tables::kSimplifiedToTraditionalSize};
}
inline std::span<const JianfanPair> traditionalToSimplifiedPairs()
{
    return {jianfan_tables::kTraditionalToSimplified, jianfan_tables::kTraditionalToSimplifiedSize};
}
inline const JianfanSourceInfo& jianfanSourceInfo() { return jianfan_tables::kSourceInfo; }

}  // namespace moravel
