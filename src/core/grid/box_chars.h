// The box-drawing characters tables are drawn with, by name: the heavy outer
// frame, the light inner lines and the junctions merging, splitting and
// erasing leave behind.
#pragma once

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

}  // namespace moravel
