// Simplified <-> traditional Chinese, character for character.
//
// The mapping is the generated one-to-one table (jianfan_table.h): each
// mapped character is replaced by its counterpart; every other character,
// including those GBK cannot encode, stays as it is. The length never changes.
#pragma once

#include <string>
#include <string_view>

#include "text/piece_stream.h"

namespace moravel {

inline constexpr int kToTraditional = 4;
inline constexpr int kToSimplified = 2;

// Direction 4 converts simplified to traditional; any other value converts
// traditional to simplified.
std::u16string jf2fj(std::u16string_view text, int direction);
void jf2fjInPlace(std::u16string& text, int direction);
// jf2fj over a text that arrives in pieces (see PieceStream).
std::unique_ptr<PieceStream> jf2fjStream(int direction);

}  // namespace moravel
