/*
 * Turns a picture file or image into the opaque pixels a CharArtBox holds. The drawing-area side
 * comes from the box's outer size, pixel scale and border. The picture is cut to that square from
 * its top-left, blended over the box's background, then stored in the box as 0xRRGGBB values.
 */
#include "platform/char_art_picture.h"

#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace moravel::app {

int charArtDrawingPixels(const CharArtBox& box)
{
    // Guards the division: a box with no pixel scale has no drawing area. E.g. 3000 twips at 15
    // per pixel with a 2-pixel border gives 200 - 4 = 196; a negative result becomes 0.
    if (box.twipsPerPixel <= 0)
        return 0;
    return std::max(0, box.outerTwips / box.twipsPerPixel - 2 * box.borderPixels);
}

QImage visibleCharArtPicture(const QImage& picture, const CharArtBox& box)
{
    if (picture.isNull())
        return {};
    const int side = charArtDrawingPixels(box);
    const int w = std::min(picture.width(), side);
    const int h = std::min(picture.height(), side);
    if (w <= 0 || h <= 0)
        return {};
    // Premultiplied alpha blends over the background as c + bg * (255 - a) / 255.
    const QImage src = picture.copy(0, 0, w, h).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(w, h, QImage::Format_RGB32);
    if (src.isNull() || out.isNull())
        return {};
    const std::uint32_t bg = box.background;
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            // rest is the background's share: alpha 255 adds none of it, alpha 0 (colour 0 once
            // premultiplied) takes the background whole.
            const int rest = 255 - qAlpha(p);
            // The +127 rounds to the nearest value, and the min below caps each channel at 255.
            const int r = qRed(p) + (int((bg >> 16) & 0xFF) * rest + 127) / 255;
            const int g = qGreen(p) + (int((bg >> 8) & 0xFF) * rest + 127) / 255;
            const int b = qBlue(p) + (int(bg & 0xFF) * rest + 127) / 255;
            o[x] = qRgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
        }
    }
    return out;
}

QImage readCharArtPicture(const QString& path, const CharArtBox& box)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);  // the picture as stored, like any viewer without rotation
    // Only the top-left corner is ever shown: readers that can decode a part
    // (JPEG among them) skip the rest of a large picture.
    const QSize size = reader.size();
    const int side = charArtDrawingPixels(box);
    // The clip is set only when the size is known, the reader can clip and the picture overruns
    // the area; otherwise the whole picture is decoded and cut afterwards.
    if (size.isValid() && reader.supportsOption(QImageIOHandler::ClipRect) &&
        (size.width() > side || size.height() > side))
        reader.setClipRect(QRect(0, 0, std::min(size.width(), side), std::min(size.height(), side)));
    QImage picture;
    if (!reader.read(&picture))
        return {};
    return visibleCharArtPicture(picture, box);
}

void setCharArtPicture(CharArtBox& box, const QImage& shown)
{
    if (shown.isNull()) {
        box.clearPicture();
        return;
    }
    const QImage rgb = shown.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = line[x] & 0xFFFFFFu;
    }
    box.setPicture(w, h, std::move(pixels));
}

}  // namespace moravel::app
