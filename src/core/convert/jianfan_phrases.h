// Phrase-aware simplified <-> traditional Chinese, with the segmentation and
// conversion rules of OpenCC's s2t and t2s configurations, so that the result
// equals what OpenCC's converter gives for the same text.
//
// Each direction has a phrase dictionary and a character dictionary
// (jianfan_phrase_table.h). Left to right, at each position: the longest
// phrase that starts there is replaced by its first candidate; where no
// phrase starts, the longest character entry (one code point) is replaced by
// its first candidate; otherwise one code unit is copied. A lone surrogate
// matches nothing and is copied as it is. The length may change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moravel {

struct PhraseTables;

class PhraseConverter {
public:
    // Direction 4 (kToTraditional) converts simplified to traditional; any
    // other value traditional to simplified, as jf2fj does.
    explicit PhraseConverter(int direction);

    // Converts the start of `text` that what may follow it cannot change and
    // appends the result to `out`; returns the number of code units consumed.
    // With `final` the whole text is converted. A caller that receives text in
    // pieces keeps the unconsumed rest and puts the next piece after it.
    std::size_t convert(std::u16string_view text, std::u16string& out, bool final) const;

    // The longest key in code units: a position at least this far from the
    // end of the known text converts the same whatever follows.
    std::size_t lookahead() const;

private:
    const PhraseTables* tables_;
};

std::u16string jf2fjPhrases(std::u16string_view text, int direction);

}  // namespace moravel
