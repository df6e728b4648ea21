/*
 * Decides how far a small client area compresses the layout, by measuring its pixel size in twips
 * at the screen's DPI. It then places a docked panel in the lower right corner by scaling its twip
 * size and offsets with that factor.
 */
#include "platform/window_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/twips.h"

namespace moravel::app {

LayoutScale layoutScale(QSize clientPx, int dpiX, int dpiY)
{
    const int widthTwips = twipsFromPx(clientPx.width(), dpiX);
    const int heightTwips = twipsFromPx(clientPx.height(), dpiY);
    LayoutScale s;
    // Each direction compresses on its own. At 96 DPI a 480-pixel-wide client is 7200 twips, so x
    // becomes 7200 / 8500, about 0.847, while a tall enough window keeps y at 1. A negative length
    // counts as 0.
    if (widthTwips < kCompressedWidthTwips)
        s.x = std::max(0, widthTwips) / double(kCompressedWidthTwips);
    if (heightTwips < kCompressedHeightTwips)
        s.y = std::max(0, heightTwips) / double(kCompressedHeightTwips);
    return s;
}

QRect dockedPanel(QSize clientPx, int dpiX, int dpiY, QSize sizeTwips, int rightTwips, int bottomTwips)
{
    const LayoutScale s = layoutScale(clientPx, dpiX, dpiY);
    const int width = int(std::lround(pxFromTwips(sizeTwips.width(), dpiX) * s.x));
    const int height = int(std::lround(pxFromTwips(sizeTwips.height(), dpiY) * s.y));
    const int right = int(std::lround(pxFromTwips(rightTwips, dpiX) * s.x));
    const int bottom = int(std::lround(pxFromTwips(bottomTwips, dpiY) * s.y));
    // Left and top are clamped at 0, and width and height at the client size, so an oversized
    // panel starts at the corner and is cut to fit.
    const int left = std::max(0, clientPx.width() - width - right);
    const int top = std::max(0, clientPx.height() - height - bottom);
    return QRect(left, top, std::min(width, clientPx.width()), std::min(height, clientPx.height()));
}

}  // namespace moravel::app
