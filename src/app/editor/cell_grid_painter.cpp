#include "editor/cell_grid_painter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "grid/box_drawing.h"
#include "grid/cell_wrap.h"

namespace moravel::app {

namespace {

// Glyphs wider than their cells by more than this part of a cell are
// squeezed to fit; a hair wider they are only centred.
constexpr qreal kFitTolerance = 1.0 / 32;

bool isSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// The rectangles of a row's strokes. One that touches or overlaps a recent
// one on the same band from the right is merged into it, so a rule through
// its junctions is one rectangle.
class Rects {
public:
    void add(int x, int y, int w, int h)
    {
        const std::size_t recent = std::min<std::size_t>(rects_.size(), 4);
        for (std::size_t i = rects_.size() - recent; i < rects_.size(); ++i) {
            QRect& r = rects_[i];
            if (r.y() == y && r.height() == h && x >= r.x() && x <= r.x() + r.width()) {
                r.setWidth(std::max(r.width(), x + w - r.x()));
                return;
            }
        }
        rects_.emplace_back(x, y, w, h);
    }
    void fill(QPainter& p, const QColor& color) const
    {
        if (rects_.empty())
            return;
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRects(rects_.data(), int(rects_.size()));
        p.restore();
    }

private:
    std::vector<QRect> rects_;
};

// The straight strokes of a box-drawing character with the arms `arms` in
// the `w` x `h` pixels from (x, y): each arm runs from its edge across the
// centre band of the other direction (or to the centre when there is
// none); a double stroke is two light bands a light band apart.
void addStrokes(Rects& out, const BoxArms& arms, int x, int y, int w, int h, int light, int heavy)
{
    auto thickness = [&](Stroke s) {
        switch (s) {
        case Stroke::Light: return light;
        case Stroke::Heavy: return heavy;
        case Stroke::Double: return 3 * light;
        case Stroke::None: break;
        }
        return 0;
    };
    // The bands through the centre that the arms of the other direction
    // reach across, so that the strokes of a junction overlap.
    const int vBand = std::max(thickness(arms.up), thickness(arms.down));
    const int hBand = std::max(thickness(arms.left), thickness(arms.right));
    const int vBandLeft = x + (w - vBand) / 2;
    const int hBandTop = y + (h - hBand) / 2;
    auto vertical = [&](Stroke s, int top, int bottom) {
        if (s == Stroke::None || bottom <= top)
            return;
        const int t = thickness(s);
        const int left = x + (w - t) / 2;
        if (s == Stroke::Double) {
            out.add(left, top, light, bottom - top);
            out.add(left + 2 * light, top, light, bottom - top);
        } else {
            out.add(left, top, t, bottom - top);
        }
    };
    auto horizontal = [&](Stroke s, int from, int to) {
        if (s == Stroke::None || to <= from)
            return;
        const int t = thickness(s);
        const int top = y + (h - t) / 2;
        if (s == Stroke::Double) {
            out.add(from, top, to - from, light);
            out.add(from, top + 2 * light, to - from, light);
        } else {
            out.add(from, top, to - from, t);
        }
    };
    const int vMid = hBand > 0 ? hBandTop : y + h / 2;
    const int hMid = vBand > 0 ? vBandLeft : x + w / 2;
    vertical(arms.up, y, hBand > 0 ? hBandTop + hBand : vMid);
    vertical(arms.down, vMid, y + h);
    horizontal(arms.left, x, vBand > 0 ? vBandLeft + vBand : hMid);
    horizontal(arms.right, hMid, x + w);
}

}  // namespace

CellGridPainter::CellGridPainter(const QFont& font, qreal lineSpacing)
    : font_(font), metrics_(font), glyphs_(65536)
{
    font_.setKerning(false);
    metrics_ = QFontMetricsF(font_);
    cellWidth_ = std::max(1, int(std::lround(metrics_.horizontalAdvance(QLatin1Char('0')))));
    const qreal fontHeight = metrics_.ascent() + metrics_.descent();
    rowHeight_ = std::max(int(std::ceil(fontHeight)), int(std::ceil(fontHeight * lineSpacing)));
    baseline_ = int(std::lround((rowHeight_ - fontHeight) / 2 + metrics_.ascent()));
    light_ = std::max(1, int(std::lround(cellWidth_ / 8.0)));
    heavy_ = 2 * light_ + (light_ == 1 ? 1 : 0);
}

const CellGridPainter::Glyph& CellGridPainter::glyph(char16_t c) const
{
    Glyph& g = glyphs_[c];
    if (g.font != kUnknown)
        return g;
    g.font = kByText;
    g.advance = float(metrics_.horizontalAdvance(QChar(c)));
    if (isSurrogate(c))
        return g;
    // The font Qt lays the character out in, falling back as text does.
    QTextLayout layout(QString(QChar(c)), font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1)
        return g;
    const QRawFont raw = runs.front().rawFont();
    auto it = std::find(rawFonts_.begin(), rawFonts_.end(), raw);
    if (it == rawFonts_.end()) {
        rawFonts_.push_back(raw);
        it = rawFonts_.end() - 1;
    }
    g.index = runs.front().glyphIndexes().front();
    g.font = qint16(it - rawFonts_.begin());
    return g;
}

bool CellGridPainter::paintBoxChar(QPainter& p, int x, int y, int cells, char16_t c, const QColor& color) const
{
    const BoxArms arms = boxArms(c);
    if (!arms.any())
        return false;
    const int w = cells * cellWidth_;
    const int h = rowHeight_;
    if (arms.rounded) {
        // A light arc joining the two arms, from edge to edge.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(color, light_, Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const qreal cx = x + (w - light_) / 2 + light_ / 2.0;
        const qreal cy = y + (h - light_) / 2 + light_ / 2.0;
        // The arc stays inside the cell: it ends a pixel short of the edges.
        const qreal r = std::max(1.0, std::min(w, h) / 2.0 - light_ - 1);
        const qreal ey = arms.up != Stroke::None ? y : y + h;
        const qreal ex = arms.left != Stroke::None ? x : x + w;
        QPainterPath path({cx, ey});
        path.lineTo(cx, cy + (ey < cy ? -r : r));
        path.quadTo(cx, cy, cx + (ex < cx ? -r : r), cy);
        path.lineTo(ex, cy);
        p.drawPath(path);
        p.restore();
        return true;
    }

    Rects rects;
    addStrokes(rects, arms, x, y, w, h, light_, heavy_);
    rects.fill(p, color);
    return true;
}

void CellGridPainter::paintRow(QPainter& p, int x, int y, std::u16string_view text, const QColor& color) const
{
    const std::uint8_t* widths = cellWidths();
    p.setFont(font_);
    p.setPen(color);
    const int baseline = y + baseline_;
    // The row's glyphs per font, each at its place.
    struct Run {
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    std::vector<Run> runs;
    // The straight strokes of the row's box-drawing characters, filled at
    // once (rounded corners are drawn as they come).
    Rects strokes;
    int cx = x;
    for (char16_t c : text) {
        const int cells = widths[c];
        const int w = cells * cellWidth_;
        if (c == u'\t' || c == u'\r' || c == u'\n' || c == u' ' || c == u'\u3000') {
            // blank
        } else if (const BoxArms arms = boxArms(c); arms.any()) {
            if (arms.rounded)
                paintBoxChar(p, cx, y, cells, c, color);
            else
                addStrokes(strokes, arms, cx, y, w, rowHeight_, light_, heavy_);
        } else {
            const Glyph& g = glyph(c);
            const qreal a = g.advance;
            if (a <= w * (1 + kFitTolerance) || a <= 0) {
                const QPointF at(cx + (w - a) / 2, baseline);
                if (g.font == kByText) {
                    p.drawText(at, QString(QChar(c)));
                } else {
                    if (runs.size() <= std::size_t(g.font))
                        runs.resize(std::size_t(g.font) + 1);
                    runs[g.font].indexes.append(g.index);
                    runs[g.font].positions.append(at);
                }
            } else {
                // Wider than its cells: squeezed into them.
                p.save();
                p.translate(cx, baseline);
                p.scale(w / a, 1.0);
                if (g.font == kByText) {
                    p.drawText(QPointF(0, 0), QString(QChar(c)));
                } else {
                    QGlyphRun one;
                    one.setRawFont(rawFonts_[g.font]);
                    one.setGlyphIndexes({g.index});
                    one.setPositions({QPointF(0, 0)});
                    p.drawGlyphRun(QPointF(0, 0), one);
                }
                p.restore();
            }
        }
        cx += w;
    }
    strokes.fill(p, color);
    for (std::size_t f = 0; f < runs.size(); ++f) {
        if (runs[f].indexes.isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(rawFonts_[f]);
        run.setGlyphIndexes(runs[f].indexes);
        run.setPositions(runs[f].positions);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
}

}  // namespace moravel::app
