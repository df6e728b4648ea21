/*
 * Decodes UTF-8 that arrives in pieces by keeping the start of a character cut at a piece's end in
 * tail_ and completing it from the next piece, and encodes UTF-16 in pieces by holding back a
 * final unit the next piece may still pair with. offset_ counts the bytes already decoded, so bad_
 * is an offset in the whole input; end must follow the last decode to report a character still cut
 * there.
 */
#include "text/utf8_pieces.h"

#include <algorithm>

#include "text/utf8.h"

namespace moravel {

namespace {

// The length of the sequence a lead byte starts (1 for anything that is not
// a lead byte: decoding reports it).
std::size_t sequenceLength(unsigned char b) { return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1; }

}  // namespace

bool Utf8PieceDecoder::checked(std::string_view bytes, std::size_t at, std::u16string* out)
{
    std::size_t bad = 0;
    if (out ? appendFromUtf8(bytes, *out, &bad) : (bad = invalidUtf8Offset(bytes)) == std::string_view::npos)
        return true;
    bad_ = offset_ + at + bad;
    return false;
}

bool Utf8PieceDecoder::whole(std::string_view bytes, std::u16string* out)
{
    if (!lf_ || !out)
        return checked(bytes, 0, out);
    std::size_t bad = 0;
    if (appendFromUtf8LfBreaks(bytes, *out, afterCr_, &bad))
        return true;
    bad_ = offset_ + bad;
    return false;
}

bool Utf8PieceDecoder::decode(std::string_view bytes, std::u16string* out)
{
    if (!tail_.empty()) {
        const std::size_t want = sequenceLength(static_cast<unsigned char>(tail_[0]));
        // Bytes still missing from the held character, or all of the piece when it is shorter; a
        // short piece returns below and waits for more.
        const std::size_t take = std::min(want - tail_.size(), bytes.size());
        tail_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (tail_.size() < want)
            return true;
        if (!whole(tail_, out))
            return false;
        offset_ += tail_.size();
        tail_.clear();
    }
    std::size_t n = bytes.size(), lead = n;
    // Steps back over at most three trailing continuation bytes, so bytes[lead - 1] is the last
    // possible lead byte.
    while (lead > 0 && n - lead < 3 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
        --lead;
    // For a piece ending E4 BD, lead - 1 is the E4, two bytes remain but three are needed, so n
    // stops before E4 and both bytes go to tail_.
    if (lead > 0 && n - (lead - 1) < sequenceLength(static_cast<unsigned char>(bytes[lead - 1])))
        n = lead - 1;  // the last character goes on in the next piece
    if (!whole(bytes.substr(0, n), out))
        return false;
    offset_ += n;
    tail_.assign(bytes.substr(n));
    return true;
}

bool Utf8PieceDecoder::end()
{
    if (tail_.empty())
        return true;
    // offset_ excludes tail_, so this is the offset of the cut character's lead.
    bad_ = offset_;
    return false;
}

void encodeUtf8Piece(std::u16string& text, bool lfBreaks, bool last, std::string& bytes)
{
    std::size_t n = text.size();
    // Unless last, one final unit is kept in text and goes out with the next piece.
    if (!last && n > 0 && ((text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) || (lfBreaks && text[n - 1] == u'\r')))
        --n;
    appendUtf8(std::u16string_view(text).substr(0, n), bytes, lfBreaks);
    text.erase(0, n);
}

}  // namespace moravel
