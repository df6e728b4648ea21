// The frame style of vertical text: the 12 slots of the table line style,
// normally one character each (a slot may be empty).
//
// Slots: 0 top-left, 1 top border, 2 top tee, 3 top-right, 4 left and right
// border, 5 inner vertical line, 6 bottom-left, 7 bottom tee, 8 bottom-right,
// 9 left tee, 10 right tee, 11 cross. Vertical text uses slots 0 to 8.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace moravel {

using FrameChars = std::array<std::u16string, 12>;

// The start-up style: ┏ ━ ┯ ┓ ┃ │ ┗ ┷ ┛ ┠ ┨ ┼.
const FrameChars& defaultFrameChars();

// The style loaded from the style box text: slot i - 1 takes the i-th
// character for i = 1..11 (empty where the text is shorter); slot 11 keeps
// its value in `current`. A surrogate pair counts as one character.
FrameChars frameCharsFromStyleText(std::u16string_view styleText, const FrameChars& current = defaultFrameChars());

}  // namespace moravel
