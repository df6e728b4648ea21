// Pictures for character art, read through Qt's image readers (BMP, JPEG,
// PNG, GIF, WebP and whatever else the installed plugins read). Shared by the
// editor's dialog and moravel-text, so both sample the same pixels.
//
//   QImage shown = readCharArtPicture(path, box);   // null: not a picture
//   if (!shown.isNull()) setCharArtPicture(box, shown);
#pragma once

#include <QImage>
#include <QString>

#include "convert/char_art.h"

namespace moravel::app {

// The drawing area of the box (inside its border), in pixels.
int charArtDrawingPixels(const moravel::CharArtBox& box);

// The part of the picture in `path` that `box` shows: the picture at its own
// size from the drawing area's top-left corner, clipped to the drawing area,
// transparent parts over the box's background; RGB32. A null image when the
// file cannot be read as a picture (missing, empty, cut short, too large
// for the image readers' memory limit, not a picture).
QImage readCharArtPicture(const QString& path, const moravel::CharArtBox& box);

// The same for a picture already in memory.
QImage visibleCharArtPicture(const QImage& picture, const moravel::CharArtBox& box);

// Puts the pixels of `shown` (as given by readCharArtPicture) into the box.
void setCharArtPicture(moravel::CharArtBox& box, const QImage& shown);

}  // namespace moravel::app
