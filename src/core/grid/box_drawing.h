// Box-drawing characters the edit area draws itself, as lines that run from
// cell edge to cell edge, so that table lines join whatever the font.
//
// Each character is described by the stroke leaving its cell on each side
// (none, light, heavy or double). The solid lines, corners, tees, crosses,
// half lines, rounded corners of the Unicode box-drawing block are covered,
// and the double vertical line "‖" (which table-aware typing takes as a right
// border). Dashed and diagonal characters are left to the font.
#pragma once

#include <cstdint>

namespace moravel {

enum class Stroke : std::uint8_t { None, Light, Heavy, Double };

struct BoxArms {
    Stroke up = Stroke::None;
    Stroke down = Stroke::None;
    Stroke left = Stroke::None;
    Stroke right = Stroke::None;
    // A rounded corner (╭ ╮ ╯ ╰): its two arms meet in an arc.
    bool rounded = false;

    bool any() const
    {
        return up != Stroke::None || down != Stroke::None || left != Stroke::None || right != Stroke::None;
    }
    friend bool operator==(const BoxArms&, const BoxArms&) = default;
};

// The strokes of `c`; all None when `c` is not drawn as lines.
BoxArms boxArms(char16_t c);
inline bool isDrawnBoxChar(char16_t c) { return boxArms(c).any(); }

}  // namespace moravel
