// Placement rules of the main window. A client area smaller than 8500 x
// 5000 twips is laid out in a compressed scale (it counts as that size), so
// docked panels shrink with the window instead of being cut off.
#pragma once

#include <QRect>
#include <QSize>

namespace moravel::app {

inline constexpr int kCompressedWidthTwips = 8500;
inline constexpr int kCompressedHeightTwips = 5000;

// Pixels per layout pixel in each direction: 1, or less when the client
// area is below the compressed size.
struct LayoutScale {
    double x = 1.0;
    double y = 1.0;
};
LayoutScale layoutScale(QSize clientPx, int dpiX, int dpiY);

// A panel of `sizeTwips` docked in the lower right corner of the client
// area, `rightTwips` from its right edge and `bottomTwips` from its bottom
// edge, in the client's pixels (after the compressed scale, and kept
// inside the client area).
QRect dockedPanel(QSize clientPx, int dpiX, int dpiY, QSize sizeTwips, int rightTwips, int bottomTwips);

}  // namespace moravel::app
