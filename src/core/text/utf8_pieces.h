// UTF-8 that arrives and leaves in pieces: decoding that waits for the rest
// of a character cut by the end of a piece, and encoding that holds back
// what the next piece may still change. Both can convert line breaks on the
// way (LF in the bytes, CR LF in the text), with no pass of their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace moravel {

class Utf8PieceDecoder {
public:
    // With `lfBreaks`, an LF not after a CR becomes CR LF as it is decoded.
    explicit Utf8PieceDecoder(bool lfBreaks) : lf_(lfBreaks) {}

    // Appends the complete characters of the next piece to `out` (or only
    // checks them when `out` is null). False at invalid UTF-8, whose offset
    // in the whole input badOffset() gives.
    bool decode(std::string_view bytes, std::u16string* out);
    // The end of the input: false when a character was cut short there.
    bool end();
    std::size_t badOffset() const { return bad_; }

private:
    bool checked(std::string_view bytes, std::size_t at, std::u16string* out);
    bool whole(std::string_view bytes, std::u16string* out);

    bool lf_;
    bool afterCr_ = false;  // the last unit decoded was a CR
    std::string tail_;      // the start of a character cut by the end of a piece
    std::size_t offset_ = 0;
    std::size_t bad_ = 0;
};

// Encodes the start of `text` that the next piece cannot change to UTF-8,
// appended to `bytes`, and removes it from `text`. Unless `last`, a final
// high surrogate (its other half is to come) and, with `lfBreaks`, a final
// CR (an LF may follow) stay; with `lfBreaks` CR LF is written as LF.
void encodeUtf8Piece(std::u16string& text, bool lfBreaks, bool last, std::string& bytes);

}  // namespace moravel
