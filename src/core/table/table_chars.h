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

namespace moravel {

namespace tc {
// Outer frame of the standard style.
inline constexpr char16_t kTopLeft = u'\u250F';      // ┏
inline constexpr char16_t kTopRight = u'\u2513';     // ┓
inline constexpr char16_t kBottomLeft = u'\u2517';   // ┗
inline constexpr char16_t kBottomRight = u'\u251B';  // ┛
inline constexpr char16_t kHeavyHorizontal = u'\u2501';  // ━
inline constexpr char16_t kHeavyVertical = u'\u2503';    // ┃
inline constexpr char16_t kTopTee = u'\u252F';       // ┯
inline constexpr char16_t kBottomTee = u'\u2537';    // ┷
inline constexpr char16_t kLeftTee = u'\u2520';      // ┠
inline constexpr char16_t kRightTee = u'\u2528';     // ┨
// Inner lines.
inline constexpr char16_t kLightHorizontal = u'\u2500';  // ─
inline constexpr char16_t kLightVertical = u'\u2502';    // │
inline constexpr char16_t kCross = u'\u253C';            // ┼
// Light tees and corners left behind by merging, splitting and erasing.
inline constexpr char16_t kDownTee = u'\u252C';   // ┬ vertical goes on only downwards
inline constexpr char16_t kUpTee = u'\u2534';     // ┴ vertical goes on only upwards
inline constexpr char16_t kRightwardTee = u'\u251C';  // ├ horizontal goes on only to the right
inline constexpr char16_t kLeftwardTee = u'\u2524';   // ┤ horizontal goes on only to the left
inline constexpr char16_t kLightTopLeft = u'\u250C';      // ┌
inline constexpr char16_t kLightTopRight = u'\u2510';     // ┐
inline constexpr char16_t kLightBottomLeft = u'\u2514';   // └
inline constexpr char16_t kLightBottomRight = u'\u2518';  // ┘
// Taken as a right border by table-aware typing.
inline constexpr char16_t kDoubleVertical = u'\u2016';  // ‖
// Two columns of blank that take the place of an erased junction.
inline constexpr char16_t kIdeographicSpace = u'\u3000';  // 　
}  // namespace tc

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
