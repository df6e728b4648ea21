// Window lengths are given in twips (1440 per inch); the screen's logical
// DPI turns them into pixels.
#pragma once

#include <QPaintDevice>

namespace moravel::app {

inline int pxFromTwips(int twips, int dpi) { return (twips * dpi + 720) / 1440; }
inline int twipsFromPx(int px, int dpi) { return dpi > 0 ? (px * 1440 + dpi / 2) / dpi : px * 15; }

}  // namespace moravel::app
