// The characters box-drawn tables are made of, their roles, and the 12-slot
// line style `tableChars` chosen in the toolbar's line-style box.
//
// Every table character is two columns wide. The outer frame is heavy
// (━ ┃ and the heavy-light tees ┯ ┷ ┠ ┨), every inner line is light; the
// commands tell the border from inner lines by this alone.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "grid/box_chars.h"

namespace moravel {

enum class TableCharRole {
    None,             // not a table character
    OuterCorner,      // ┏ ┓ ┗ ┛
    HeavyHorizontal,  // ━
    HeavyVertical,    // ┃
    HeavyTee,         // ┯ ┷ ┠ ┨
    LightHorizontal,  // ─
    LightVertical,    // │
    LightCross,       // ┼
    LightTee,         // ┬ ┴ ├ ┤
    LightCorner,      // ┌ ┐ └ ┘
    DoubleVertical,   // ‖
    ErasedJunction,   // 　
};

TableCharRole tableCharRole(char16_t c);

// The directions in which a line character's strokes leave its cell, as a
// bit set. Characters that are not line characters (including 　) have none.
enum LineArm : unsigned { kArmUp = 1, kArmDown = 2, kArmLeft = 4, kArmRight = 8 };
unsigned lineArms(char16_t c);
// True for the characters that have at least one arm.
inline bool isLineChar(char16_t c) { return lineArms(c) != 0; }

// The line style: slots 0 to 11, each normally one character.
//   0 top-left corner   1 top border       2 top tee      3 top-right corner
//   4 left/right border 5 inner vertical   6 bottom-left  7 bottom tee
//   8 bottom-right      9 left tee        10 right tee   11 cross
using TableChars = std::array<std::u16string, 12>;

// The start-up style: "┏,━,┯,┓,┃,│,┗,┷,┛,┠,┨,┼" split at ",".
TableChars defaultTableChars();

// What the line-style box shows at start-up.
inline constexpr std::u16string_view kLineStyleInitialText = u"┏━┯┓┃│┗┷┛┠┨┼";
// The six entries of the line-style box, each the slot characters in slot
// order: rounded light, standard, double outer, all heavy, all double, and
// thirteen spaces (no visible frame).
extern const std::array<std::u16string_view, 6> kLineStyleEntries;

// Loads the text of the line-style box into a style: slot i - 1 becomes the
// i-th character of `boxText` for i = 1..11, or the empty string where the
// text is shorter. Slot 11 keeps its value; characters after the eleventh
// are ignored. A surrogate pair counts as one character.
void loadLineStyle(TableChars& chars, std::u16string_view boxText);

}  // namespace moravel
