// Half-width <-> full-width forms of the character classes the user ticks.
#pragma once

#include <string>
#include <string_view>

#include "text/piece_stream.h"

namespace moravel {

inline constexpr int kToFullWidth = 1;
inline constexpr int kToHalfWidth = 2;

// The five ticks of the option submenu; the start state ticks punctuation only.
struct QbjOptions {
    bool punctuation = true;  // also pairs of spaces
    bool digits = false;
    bool lowerCase = false;
    bool upperCase = false;
    bool quotes = false;
};

// Direction 1 converts half-width to full-width; any other value converts
// full-width to half-width. A single half-width space is never converted.
std::u16string qbj(std::u16string_view text, int direction, const QbjOptions& options);
// qbj over a text that arrives in pieces (see PieceStream).
std::unique_ptr<PieceStream> qbjStream(int direction, const QbjOptions& options);

}  // namespace moravel
