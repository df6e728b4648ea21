// Picture to character art: a picture shown in a small bordered box is
// sampled on a grid of points given in twips, and each sample becomes one
// two-column glyph, dark samples dense letters, light ones dots and blanks.
//
//   CharArtBox box;                       // 1695 x 1695 twips, 2 px border
//   box.setPicture(w, h, rgbPixels);      // top-left of the drawing area
//   std::u16string art = charArt(box, 50, 50);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

inline constexpr int kCharArtContrastMin = 0;
inline constexpr int kCharArtContrastMax = 128;
inline constexpr int kCharArtContrastStart = 50;
inline constexpr int kCharArtStepMin = 10;
inline constexpr int kCharArtStepMax = 100;
inline constexpr int kCharArtStepStart = 50;

// The glyph of a sample of brightness m (red + green + blue, 0 to 765) at
// contrast a; a negative m (outside the drawing area) gives nothing.
std::u16string_view charArtGlyph(int m, int a);

// The picture box as drawn on screen: an outer square in twips with a sunken
// border, the picture at its own size from the drawing area's top-left
// corner, clipped to it, and the window background elsewhere.
class CharArtBox {
public:
    int outerTwips = 1695;
    int twipsPerPixel = 15;  // 96 dots per inch
    int borderPixels = 2;
    std::uint32_t background = 0xFFFFFF;  // 0xRRGGBB

    // Pixels row by row as 0xRRGGBB; an empty picture clears the box.
    void setPicture(int width, int height, std::vector<std::uint32_t> rgb);
    void clearPicture() { setPicture(0, 0, {}); }
    bool hasPicture() const { return width_ > 0 && height_ > 0; }

    // Brightness at (x, y) twips from the box's outer top-left corner, or -1
    // on the border and beyond it.
    int brightnessAt(int xTwips, int yTwips) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> rgb_;
};

// Samples from 0 up to and including the outer size, every `step` twips across
// and down; CR LF after each row of samples.
std::u16string charArt(const CharArtBox& box, int contrast, int step);

}  // namespace moravel
