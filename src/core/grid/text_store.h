// The edit area's text: one gap buffer of UTF-16 code units.
//
// The text is held once, with a gap at the place of the last edit, so typing
// and other nearby edits move only the characters between two edit places.
// Reads of a range that crosses the gap are copied out; every other read is a
// view into the buffer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moravel {

class TextStore {
public:
    TextStore() = default;

    // Replaces the whole text, taking over the string's buffer (its spare
    // capacity, up to a small gap, becomes the gap: no copy of the text).
    void assign(std::u16string text);
    // Hands the whole text over and leaves the store empty (the gap closed
    // in place, no copy of the text).
    std::u16string take();
    std::int64_t size() const { return std::int64_t(buf_.size()) - gapLength(); }
    char16_t at(std::int64_t pos) const { return pos < gapStart_ ? buf_[pos] : buf_[pos + gapLength()]; }

    // `count` units from `pos`, both cut to the text.
    std::u16string range(std::int64_t pos, std::int64_t count) const;
    // The same as a view: into the buffer when the range lies on one side of
    // the gap, else copied into `scratch`.
    std::u16string_view view(std::int64_t pos, std::int64_t count, std::u16string& scratch) const;
    std::u16string text() const { return range(0, size()); }

    // Replaces `removed` units at `pos` (cut to the text) by `inserted`.
    void replace(std::int64_t pos, std::int64_t removed, std::u16string_view inserted);

    // Bytes the buffer holds (text and gap).
    std::size_t bytes() const { return buf_.capacity() * sizeof(char16_t); }

private:
    std::int64_t gapLength() const { return gapEnd_ - gapStart_; }
    void moveGap(std::int64_t pos);
    void growGap(std::int64_t need);
    void clamp(std::int64_t& pos, std::int64_t& count) const;

    std::u16string buf_;  // text before the gap, the gap, text after it
    std::int64_t gapStart_ = 0;
    std::int64_t gapEnd_ = 0;
};

}  // namespace moravel
