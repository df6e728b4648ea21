// Paints text on a grid of cells: one cell per GBK column.
//
// A character takes as many cells as its GBK width (ASCII one, every
// double-byte character two), so the screen shows exactly the columns the
// commands count. Each glyph is centred in its cells; a glyph wider than
// its cells (a fallback font's) is squeezed to fit. Box-drawing characters
// (grid/box_drawing.h) are not taken from the font: they are drawn as lines
// from cell edge to cell edge over the whole row height, so the lines of a
// table meet between rows and columns whatever the font and line spacing.
//
// A row's glyphs go out in one positioned glyph run per font (the font
// itself and the fallbacks Qt picks for characters it lacks), each glyph at
// its cells' centre: few drawing calls, so printing is fast and a PDF small.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

#include <string_view>
#include <vector>

class QPainter;

namespace moravel::app {

class CellGridPainter {
public:
    // Rows are the font's height (ascent plus descent) times `lineSpacing`;
    // a cell is as wide as the font's "0".
    explicit CellGridPainter(const QFont& font, qreal lineSpacing = 1.0);

    const QFont& font() const { return font_; }
    // Width of one cell and height of one row, in whole pixels.
    int cellWidth() const { return cellWidth_; }
    int rowHeight() const { return rowHeight_; }

    // Paints `text` as one row whose first cell's top-left corner is at
    // (x, y). CR and LF take a cell and show nothing; a tab shows nothing.
    void paintRow(QPainter& p, int x, int y, std::u16string_view text, const QColor& color) const;

    // Draws the box-drawing character `c` in the `cells` cells from (x, y).
    // Returns false (and draws nothing) when `c` is left to the font.
    bool paintBoxChar(QPainter& p, int x, int y, int cells, char16_t c, const QColor& color) const;

    // Thickness in pixels of a light line (heavy is twice, double is two
    // light lines with a light line's gap between).
    int lightThickness() const { return light_; }

private:
    // A code unit's glyph: its index in the font `font` of rawFonts_ (the
    // font, or the fallback Qt takes for it) and its advance. `font` is
    // kUnknown before the first look-up, kByText for a character that is
    // not one glyph of one font (a lone surrogate, say): drawn as text.
    struct Glyph {
        quint32 index = 0;
        float advance = 0;
        qint16 font = kUnknown;
    };
    static constexpr qint16 kUnknown = -1;
    static constexpr qint16 kByText = -2;
    const Glyph& glyph(char16_t c) const;

    QFont font_;
    QFontMetricsF metrics_;
    int cellWidth_ = 8;
    int rowHeight_ = 16;
    int baseline_ = 12;  // from the row's top
    int light_ = 1;
    int heavy_ = 2;
    mutable std::vector<Glyph> glyphs_;  // 65536 entries, looked up when first painted
    mutable std::vector<QRawFont> rawFonts_;
};

}  // namespace moravel::app
