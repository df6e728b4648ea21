// A copy of the edit area's text kept up to date from change notifications
// that report only counts, so that the removed text of each change can be
// handed to the undo history.
//
// An edit control that says "at position p, n characters were removed and
// m inserted" after the fact (and no longer holds the removed ones) feeds
// each notification to apply(), with the m inserted characters read from
// the control; apply() returns the complete TextChange. The text is held in
// chunks, so a change costs time in proportion to its size plus the chunks
// between it and the previous change (typing and other nearby edits find
// their place at once), never a copy or a scan of the whole text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edit/text_change.h"

namespace moravel {

class TextMirror {
public:
    TextMirror() { assign(u""); }
    explicit TextMirror(std::u16string_view text) { assign(text); }

    // Replaces the whole text (a load while nothing is recorded).
    void assign(std::u16string_view text);

    // Applies "at `position`, `removedCount` characters were replaced by
    // `inserted`" and returns the change with the removed characters. A
    // change that does not fit the text (negative or past the end) is cut
    // to the text.
    // The inserted text is taken over by the change (moved in, not copied,
    // when the caller hands over a temporary).
    TextChange apply(std::int32_t position, std::int32_t removedCount, std::u16string inserted);

    std::int64_t length() const { return length_; }
    // `count` characters from `start`, cut to the text.
    std::u16string range(std::int64_t start, std::int64_t count) const;
    std::u16string text() const { return range(0, length_); }

private:
    // The chunk holding `position` (the one ending there when it is a chunk
    // boundary and no later chunk starts there), walking from the last one
    // found.
    std::size_t locate(std::int64_t position) const;
    void insertAt(std::int64_t position, std::u16string_view text);
    std::u16string eraseAt(std::int64_t position, std::int64_t count);

    std::vector<std::u16string> chunks_;  // never empty; only a lone chunk may be empty
    std::int64_t length_ = 0;
    mutable std::size_t cursor_ = 0;        // index of the last chunk found
    mutable std::int64_t cursorStart_ = 0;  // text position of its first character
};

}  // namespace moravel
