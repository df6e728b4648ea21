/*
 * Turns a picture into two-column character art. CharArtBox maps a point in twips to a pixel of
 * the stored picture, or to the background, and returns the sum of its red, green and blue.
 * charArtGlyph picks a glyph for that sum. charArt walks a square grid of points over the whole
 * box, ending each row with CR LF.
 */
#include "convert/char_art.h"

#include <cstddef>

namespace moravel {

std::u16string_view charArtGlyph(int m, int a)
{
    if (m < 0)
        return {};
    // Only pure black (all three channels 0) gets the densest glyph.
    if (m == 0)
        return u"MM";
    // Bands of width a above zero: BB, EE, FF, then the dotted glyphs; above
    // eight bands the sample is blank.
    static constexpr std::u16string_view kBands[] = {u"BB", u"EE", u"FF", u"∷", u"∶", u"∴", u"..", u". "};
    // Band k covers m up to (k+1)*a. With a = 50 and m = 120, 120 > 50 and 120 > 100 but 120 <=
    // 150, so the glyph is FF. With a = 0 any m above zero ends up blank.
    for (int band = 0; band < 8; ++band)
        if (m <= (band + 1) * a)
            return kBands[band];
    return u"  ";
}

void CharArtBox::setPicture(int width, int height, std::vector<std::uint32_t> rgb)
{
    // A pixel vector too short for width times height clears the box instead of keeping a partial
    // picture.
    if (width <= 0 || height <= 0 || rgb.size() < std::size_t(width) * std::size_t(height)) {
        width_ = height_ = 0;
        rgb_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    rgb_ = std::move(rgb);
}

int CharArtBox::brightnessAt(int xTwips, int yTwips) const
{
    if (xTwips < 0 || yTwips < 0 || twipsPerPixel <= 0)
        return -1;
    // With the defaults, 1695 / 15 = 113 pixels across, so the drawing area is pixels 2 to 110 on
    // each axis.
    const int outerPixels = outerTwips / twipsPerPixel;
    const int px = xTwips / twipsPerPixel;
    const int py = yTwips / twipsPerPixel;
    if (px < borderPixels || py < borderPixels || px >= outerPixels - borderPixels ||
        py >= outerPixels - borderPixels)
        return -1;
    const int ix = px - borderPixels;
    const int iy = py - borderPixels;
    // Points inside the drawing area but past the picture's edge read the background; the white
    // default gives 765.
    const std::uint32_t c = ix < width_ && iy < height_ ? rgb_[std::size_t(iy) * std::size_t(width_) + std::size_t(ix)]
                                                        : background;
    return int((c >> 16) & 0xFF) + int((c >> 8) & 0xFF) + int(c & 0xFF);
}

std::u16string charArt(const CharArtBox& box, int contrast, int step)
{
    std::u16string out;
    if (step <= 0)
        return out;
    // With step 50 there are 1695 / 50 + 1 = 34 samples per row. The reserve allows two units per
    // glyph plus CR LF per row.
    const std::size_t samples = std::size_t(box.outerTwips / step + 1);
    out.reserve(samples * (samples * 2 + 2));
    for (int y = 0; y <= box.outerTwips; y += step) {
        for (int x = 0; x <= box.outerTwips; x += step)
            out += charArtGlyph(box.brightnessAt(x, y), contrast);
        out += u"\r\n";
    }
    return out;
}

}  // namespace moravel
