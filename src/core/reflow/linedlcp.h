// One-key smart reflow: text broken into short lines becomes paragraphs,
// each one line with a four-space indent, separated by one empty line.
#pragma once

#include <string>
#include <string_view>

#include "text/piece_stream.h"

namespace moravel {

// Paragraphs start after empty or all-space lines, at lines indented with a
// space (except one half-width space before an ASCII letter) and at lines
// beginning with a numeral starter; every other line break is removed, and
// spaces are deleted except one before an ASCII letter. "" gives the indent
// alone. A result over the size bound (size_limit.h) throws TextTooLarge as
// soon as it crosses the bound.
std::u16string linedlcp(std::u16string_view text);

// linedlcp over a text that arrives in pieces: feeding the pieces in order
// and finishing gives exactly linedlcp of their concatenation, however the
// text is cut. Only a character or two is held back between pieces.
class LinedlcpStream : public PieceStream {
public:
    LinedlcpStream();
    void feed(std::u16string_view piece) override;
    void finish() override;
    std::u16string& output() override { return out_; }

private:
    void step(char16_t c, char16_t next, bool hasNext);
    void put(char16_t c);
    void putRun(std::u16string_view run);
    void flushPairs();

    std::u16string out_;
    bool lineStart_ = false;  // the next input character directly follows a CR LF
    char16_t held_ = 0;       // a space or CR waiting for the character after it
    bool holding_ = false;
    std::size_t pairs_ = 0;     // CR LF pairs of the intermediate text in a row, not yet written
    bool pendingCr_ = false;    // an intermediate CR that may start a pair
    bool pendingMark_ = false;  // an intermediate word-space mark, not yet written
};

}  // namespace moravel
