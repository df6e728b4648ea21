/*
 * Converts text character by character through two 65536-entry lookup tables, one for each
 * direction, built from the generated pairs on first use. The whole-string, in-place and streaming
 * forms all index the same table with each code unit.
 */
#include "convert/jianfan.h"

#include <vector>

#include "convert/jianfan_table.h"

namespace moravel {

namespace {

std::vector<char16_t> lookup(std::span<const JianfanPair> pairs)
{
    // Starting from the identity map leaves every unit that has no pair unchanged. A later pair
    // with the same source unit overwrites an earlier one.
    std::vector<char16_t> map(65536);
    for (unsigned u = 0; u < 65536; ++u)
        map[u] = char16_t(u);
    for (const auto& p : pairs)
        map[p.from] = p.to;
    return map;
}

const std::vector<char16_t>& table(int direction)
{
    // Both statics are initialised on the first call, whichever direction that call asks for.
    static const std::vector<char16_t> toTraditional = lookup(simplifiedToTraditionalPairs());
    static const std::vector<char16_t> toSimplified = lookup(traditionalToSimplifiedPairs());
    return direction == kToTraditional ? toTraditional : toSimplified;
}

}  // namespace

void jf2fjInPlace(std::u16string& text, int direction)
{
    const char16_t* map = table(direction).data();
    for (auto& c : text)
        c = map[c];
}

std::u16string jf2fj(std::u16string_view text, int direction)
{
    std::u16string out(text);
    jf2fjInPlace(out, direction);
    return out;
}

namespace {

// Each code unit maps on its own: a piece is converted as it comes.
class Jf2fjStream : public PieceStream {
public:
    explicit Jf2fjStream(int direction) : map_(table(direction).data()) {}
    void feed(std::u16string_view piece) override
    {
        // Only the newly appended units are converted, so earlier output is never mapped twice.
        const std::size_t from = out_.size();
        out_ += piece;
        for (std::size_t i = from; i < out_.size(); ++i)
            out_[i] = map_[out_[i]];
    }
    void finish() override {}
    std::u16string& output() override { return out_; }

private:
    const char16_t* map_;
    std::u16string out_;
};

}  // namespace

std::unique_ptr<PieceStream> jf2fjStream(int direction) { return std::make_unique<Jf2fjStream>(direction); }

}  // namespace moravel
