#include "grid/line_index.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>
#include <thread>

#include "grid/cell_wrap.h"
#include "grid/text_store.h"
#include "text/gbk.h"

namespace moravel {

namespace {

constexpr std::size_t kChunkLines = 1024;

}  // namespace

LineIndex::LineIndex()
{
    chunks_.push_back(Chunk{{Rec{0, 0, 1}}, 0, 1, 0, 0});
}

void LineIndex::sum(Chunk& c)
{
    c.units = 0;
    c.rows = 0;
    c.widest = 0;
    c.estimated = 0;
    for (const Rec& r : c.recs) {
        c.units += r.units;
        c.rows += r.rows;
        c.widest = std::max(c.widest, r.width);
        c.estimated += r.estimated;
    }
}

void LineIndex::changedFrom(std::size_t chunk)
{
    startsValid_ = std::min(startsValid_, chunk);
    widest_ = -1;
}

void LineIndex::totals()
{
    length_ = 0;
    lines_ = 0;
    rows_ = 0;
    pending_ = 0;
    for (const Chunk& c : chunks_) {
        length_ += c.units;
        lines_ += std::int64_t(c.recs.size());
        rows_ += c.rows;
        pending_ += c.estimated;
    }
}

LineIndex::RowBreaks* LineIndex::keptBreaks(std::int64_t pos) const
{
    for (RowBreaks& b : breaks_)
        if (b.pos == pos && b.generation == generation_) {
            b.used = ++breaksClock_;
            return &b;
        }
    return nullptr;
}

const std::vector<std::int32_t>& LineIndex::breaksOf(const TextStore& text, const Place& p) const
{
    RowBreaks* kept = keptBreaks(p.pos);
    if (!kept) {
        kept = &breaks_[0];
        for (RowBreaks& b : breaks_)
            if (b.used < kept->used)
                kept = &b;
        kept->table = rowBreaks(text.view(p.pos, lengthOf(p), scratch_), wrap_, kept->breaks);
        kept->pos = p.pos;
        kept->generation = generation_;
        kept->used = ++breaksClock_;
    }
    Chunk& c = chunks_[p.chunk];
    Rec& r = c.recs[p.k];
    const auto rows = std::int32_t(kept->breaks.size()) + 1;
    if (r.estimated || r.rows != rows) {
        c.rows += rows - r.rows;
        rows_ += rows - r.rows;
        c.estimated -= r.estimated;
        pending_ -= r.estimated;
        r.rows = rows;
        r.estimated = false;
        startsValid_ = std::min(startsValid_, p.chunk + 1);
        ++layout_;
    }
    return kept->breaks;
}

bool LineIndex::settle(const TextStore& text, std::int64_t units) const
{
    std::int64_t read = 0;
    for (std::size_t ci = 0; ci < chunks_.size() && pending_ > 0 && read < units; ++ci) {
        if (chunks_[ci].estimated == 0)
            continue;
        const Start& s = starts()[ci];
        Place p{ci, 0, s.line, s.pos, s.row};
        for (; p.k < chunks_[ci].recs.size() && read < units; ++p.k) {
            const Rec r = chunks_[ci].recs[p.k];
            if (r.estimated) {
                breaksOf(text, p);
                read += r.units;
            }
            p.pos += r.units;
            ++p.line;
        }
    }
    return pending_ == 0;
}

void LineIndex::settleLines(const TextStore& text, std::int64_t first, std::int64_t count, std::int64_t units)
{
    std::int64_t read = 0;
    for (std::int64_t line = first; line < first + count && pending_ > 0 && read < units; ++line) {
        const Place p = locate(By::Line, line);
        if (rec(p).estimated) {
            read += rec(p).units;
            breaksOf(text, p);
        }
    }
}

LineIndex::Measure::Measure(int wrap)
    : widths_(cellWidths()),
      wrap_(effectiveWrap(wrap)),
      edge_(wrap_ == 0 ? std::numeric_limits<std::int64_t>::max() / 2 : std::int64_t(wrap_))
{
}

namespace {

// A character of `cw` cells after `used` cells of the line's current row:
// widths and rows in the same step. A character that would cross the edge
// begins the next row, as forEachBreak in cell_wrap does.
inline void advance(int cw, std::int64_t edge, std::int64_t& used, std::int64_t& width, std::int32_t& rows)
{
    if (used + cw > edge) {
        ++rows;
        used = 0;
    }
    used += cw;
    width += cw;
}

}  // namespace

void LineIndex::Measure::character(char16_t c) { advance(widths_[c], edge_, used_, width_, rows_); }

void LineIndex::Measure::add(std::u16string_view v)
{
    const std::size_t n = v.size();
    std::size_t i = 0;
    if (pendingCr_ && n > 0) {
        pendingCr_ = false;
        if (v[0] == u'\n') {
            recs_.push_back(measured(at_ + 1 - lineStart_, width_, rows_));
            lineStart_ = at_ + 1;
            width_ = used_ = 0;
            rows_ = 1;
            i = 1;
        } else {
            character(u'\r');
        }
    }
    // The loop keeps the state in locals (registers), written back after.
    const std::uint8_t* const w = widths_;
    const std::int64_t edge = edge_;
    std::int64_t lineStart = lineStart_ - at_;  // relative to v
    std::int64_t width = width_;
    std::int64_t used = used_;
    std::int32_t rows = rows_;
    for (; i < n; ++i) {
        const char16_t c = v[i];
        if (c == u'\r') {
            if (i + 1 == n) {
                pendingCr_ = true;  // a break or not, by what comes next
                break;
            }
            if (v[i + 1] == u'\n') {
                const auto next = std::int64_t(i) + 2;
                recs_.push_back(measured(next - lineStart, width, rows));
                lineStart = next;
                width = used = 0;
                rows = 1;
                ++i;
                continue;
            }
        }
        advance(w[c], edge, used, width, rows);
    }
    lineStart_ = lineStart + at_;
    width_ = width;
    used_ = used;
    rows_ = rows;
    at_ += std::int64_t(n);
}

// The records; the last line's only when it has characters or ends the text.
std::vector<LineIndex::Rec> LineIndex::Measure::finish(bool textEnd)
{
    if (pendingCr_) {
        pendingCr_ = false;
        character(u'\r');
    }
    if (textEnd || lineStart_ < at_)
        recs_.push_back(measured(at_ - lineStart_, width_, rows_));
    return std::move(recs_);
}

std::vector<LineIndex::Rec> LineIndex::scan(const TextStore& text, std::int64_t from, std::int64_t to) const
{
    std::u16string own;
    Measure m(wrap_);
    m.add(text.view(from, to - from, own));
    return m.finish(to == text.size());
}

namespace {

// Where a text splits into two halves of whole lines: after the first CR LF
// from its middle on (the end when there is none).
std::int64_t middleBreak(const TextStore& text)
{
    constexpr std::int64_t kLook = 1 << 16;
    const std::int64_t n = text.size();
    std::u16string scratch;
    for (std::int64_t from = n / 2; from + 1 < n; from += kLook) {
        // One unit more than the step, for a CR LF across two looks.
        const std::u16string_view v = text.view(from, std::min(kLook + 1, n - from), scratch);
        const std::size_t k = v.find(u"\r\n");
        if (k != std::u16string_view::npos)
            return from + std::int64_t(k) + 2;
    }
    return n;
}

}  // namespace

std::vector<LineIndex::Rec> LineIndex::scanWhole(const TextStore& text) const
{
    // A large text is measured in two halves at once (the lines of each are
    // independent), split after a line break.
    constexpr std::int64_t kParallelUnits = 1 << 20;
    const std::int64_t n = text.size();
    const std::int64_t split = n < kParallelUnits ? n : middleBreak(text);
    if (split >= n)
        return scan(text, 0, n);
    std::vector<Rec> tail;
    std::exception_ptr failed;
    std::vector<Rec> recs;
    {
        std::jthread second([&] {
            try {
                tail = scan(text, split, n);
            } catch (...) {
                failed = std::current_exception();
            }
        });
        recs = scan(text, 0, split);
    }
    if (failed)
        std::rethrow_exception(failed);
    recs.insert(recs.end(), tail.begin(), tail.end());
    return recs;
}

void LineIndex::reset(const TextStore& text)
{
    install(scanWhole(text));
    settle(text, countAtOnce_);
}

void LineIndex::reset(const TextStore& text, Measure&& measured)
{
    if (!measured.valid_ || measured.wrap_ != wrap_ || measured.at_ != text.size()) {
        reset(text);
        return;
    }
    install(measured.finish(true));
    settle(text, countAtOnce_);
}

void LineIndex::install(std::vector<Rec> recs)
{
    chunks_.clear();
    lines_ = std::int64_t(recs.size());
    splice(0, -1, std::move(recs));
}

const std::vector<LineIndex::Start>& LineIndex::starts() const
{
    const std::size_t n = chunks_.size();
    if (starts_.size() != n)
        starts_.resize(n);
    for (std::size_t i = startsValid_; i < n; ++i) {
        if (i == 0) {
            starts_[0] = Start{0, 0, 0};
            continue;
        }
        const Chunk& c = chunks_[i - 1];
        const Start& s = starts_[i - 1];
        starts_[i] = Start{s.line + std::int64_t(c.recs.size()), s.pos + c.units, s.row + c.rows};
    }
    startsValid_ = n;
    return starts_;
}

LineIndex::Place LineIndex::locate(By by, std::int64_t value) const
{
    const std::int64_t total = by == By::Line ? lines_ : by == By::Pos ? length_ + 1 : rows_;
    value = std::clamp<std::int64_t>(value, 0, std::max<std::int64_t>(total - 1, 0));
    starts();
    // The chunk: the last one starting at or before `value` (after any
    // empty ones before it, as a walk would find it).
    const auto field = [by](const Start& s) { return by == By::Line ? s.line : by == By::Pos ? s.pos : s.row; };
    const auto after = std::upper_bound(starts_.begin() + 1, starts_.end(), value,
                                        [&](std::int64_t v, const Start& s) { return v < field(s); });
    const auto ci = std::size_t(after - (starts_.begin() + 1));
    Place p;
    p.line = starts_[ci].line;
    p.pos = starts_[ci].pos;
    p.row = starts_[ci].row;
    p.chunk = ci;
    // Lookups come in runs (the rows of a window, one after another): the
    // walk goes on from the last place found when it is on the way.
    const auto placeField = [by](const Place& q) { return by == By::Line ? q.line : by == By::Pos ? q.pos : q.row; };
    if (hintLayout_ == layout_ && hint_.chunk == ci && placeField(hint_) <= value)
        p = hint_;
    const std::vector<Rec>& recs = chunks_[ci].recs;
    std::size_t k = p.k;
    for (; k + 1 < recs.size(); ++k) {
        const Rec& r = recs[k];
        const std::int64_t size = by == By::Line ? 1 : by == By::Pos ? r.units : r.rows;
        const std::int64_t at = by == By::Line ? p.line : by == By::Pos ? p.pos : p.row;
        if (value < at + size)
            break;
        p.line += 1;
        p.pos += r.units;
        p.row += r.rows;
    }
    p.k = k;
    hint_ = p;
    hintLayout_ = layout_;
    return p;
}

std::int64_t LineIndex::lineOf(std::int64_t pos) const { return locate(By::Pos, pos).line; }

std::int64_t LineIndex::lineStart(std::int64_t line) const { return locate(By::Line, line).pos; }

std::int64_t LineIndex::lineLength(std::int64_t line) const { return lengthOf(locate(By::Line, line)); }

std::int32_t LineIndex::lineWidth(std::int64_t line) const { return rec(locate(By::Line, line)).width; }

std::int32_t LineIndex::widest() const
{
    if (widest_ < 0) {
        widest_ = 0;
        for (const Chunk& c : chunks_)
            widest_ = std::max(widest_, c.widest);
    }
    return widest_;
}

std::int64_t LineIndex::firstRow(std::int64_t line) const { return locate(By::Line, line).row; }

std::int64_t LineIndex::rowOf(const TextStore& text, std::int64_t pos) const
{
    const Place p = locate(By::Pos, pos);
    const Rec& r = rec(p);
    if (r.rows == 1 && !r.estimated)
        return p.row;
    const std::int64_t offset = std::clamp<std::int64_t>(pos - p.pos, 0, lengthOf(p));
    const std::vector<std::int32_t>& breaks = breaksOf(text, p);
    return p.row + (std::upper_bound(breaks.begin(), breaks.end(), offset) - breaks.begin());
}

LineIndex::Row LineIndex::row(const TextStore& text, std::int64_t row) const
{
    const Place p = locate(By::Row, row);
    const Rec& r = rec(p);
    const std::int64_t len = lengthOf(p);
    if (r.rows == 1 && !r.estimated)
        return {p.line, p.pos, p.pos + len};
    const std::vector<std::int32_t>& breaks = breaksOf(text, p);
    const auto within = std::size_t(std::clamp<std::int64_t>(row - p.row, 0, std::int64_t(breaks.size())));
    const std::int64_t s = within == 0 ? 0 : breaks[within - 1];
    const std::int64_t e = within < breaks.size() ? breaks[within] : len;
    return {p.line, p.pos + s, p.pos + e};
}

void LineIndex::splice(std::int64_t first, std::int64_t last, std::vector<Rec> recs)
{
    ++generation_;
    // The places found below are of the old records: the layout moves on
    // once they changed, so no lookup walks on from them.
    if (!chunks_.empty()) {
        // Within one chunk that stays small enough: in place, with the sums
        // moved by the difference (typing costs the same in any text size).
        const Place a = locate(By::Line, first);
        const Place b = locate(By::Line, last);
        Chunk& c = chunks_[a.chunk];
        if (a.chunk == b.chunk && c.recs.size() - (b.k - a.k + 1) + recs.size() <= 2 * kChunkLines) {
            const Chunk before{{}, c.units, c.rows, c.widest, c.estimated};
            const auto from = c.recs.begin() + std::ptrdiff_t(a.k);
            const auto to = c.recs.begin() + std::ptrdiff_t(b.k) + 1;
            const auto oldLines = std::int64_t(c.recs.size());
            if (to - from == std::ptrdiff_t(recs.size())) {
                std::copy(recs.begin(), recs.end(), from);
            } else {
                c.recs.insert(c.recs.erase(from, to), recs.begin(), recs.end());
            }
            const std::int32_t estimatedBefore = c.estimated;
            sum(c);
            length_ += c.units - before.units;
            rows_ += c.rows - before.rows;
            pending_ += c.estimated - estimatedBefore;
            lines_ += std::int64_t(c.recs.size()) - oldLines;
            // Only the starts after this chunk move; the widest line is
            // looked for again only when this chunk held it and it shrank.
            startsValid_ = std::min(startsValid_, a.chunk + 1);
            if (widest_ >= 0 && c.widest < before.widest && before.widest == widest_)
                widest_ = -1;
            else if (widest_ >= 0)
                widest_ = std::max(widest_, c.widest);
            ++layout_;
            return;
        }
    }
    std::vector<Rec> merged;
    std::size_t c0 = 0;
    std::size_t c1 = 0;
    if (chunks_.empty()) {
        merged = std::move(recs);
    } else {
        const Place a = locate(By::Line, first);
        const Place b = locate(By::Line, last);
        c0 = a.chunk;
        c1 = b.chunk;
        const std::vector<Rec>& head = chunks_[c0].recs;
        const std::vector<Rec>& tail = chunks_[c1].recs;
        merged.reserve(a.k + recs.size() + (tail.size() - b.k - 1));
        merged.insert(merged.end(), head.begin(), head.begin() + std::ptrdiff_t(a.k));
        merged.insert(merged.end(), recs.begin(), recs.end());
        merged.insert(merged.end(), tail.begin() + std::ptrdiff_t(b.k) + 1, tail.end());
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(c0), chunks_.begin() + std::ptrdiff_t(c1) + 1);
    }
    std::vector<Chunk> pieces;
    if (merged.size() <= 2 * kChunkLines) {
        pieces.push_back(Chunk{std::move(merged), 0, 0, 0, 0});
    } else {
        for (std::size_t i = 0; i < merged.size(); i += kChunkLines) {
            const std::size_t end = std::min(merged.size(), i + kChunkLines);
            pieces.push_back(Chunk{std::vector<Rec>(merged.begin() + std::ptrdiff_t(i),
                                                    merged.begin() + std::ptrdiff_t(end)),
                                   0, 0, 0, 0});
        }
    }
    for (Chunk& c : pieces)
        sum(c);
    chunks_.insert(chunks_.begin() + std::ptrdiff_t(c0), std::make_move_iterator(pieces.begin()),
                   std::make_move_iterator(pieces.end()));
    changedFrom(c0);
    totals();
    ++layout_;
}

void LineIndex::replaced(const TextStore& text, std::int64_t pos, std::int64_t removed, std::int64_t added)
{
    pos = std::clamp<std::int64_t>(pos, 0, length_);
    removed = std::clamp<std::int64_t>(removed, 0, length_ - pos);
    // From the line before the change (a break it completes or splits)
    // to the line holding its end, in the old text.
    const Place a = locate(By::Pos, std::max<std::int64_t>(pos - 1, 0));
    Place b = locate(By::Pos, pos + removed);
    const std::int64_t from = a.pos;
    const std::int64_t newLength = text.size();
    std::int64_t last = b.line;
    std::int64_t end = b.pos + rec(b).units - removed + added;
    // The stretch must end at a line break of the new text (or its end);
    // when the change took the break away, the next line joins it.
    while (end < newLength && !(end - from >= 2 && text.at(end - 2) == u'\r' && text.at(end - 1) == u'\n')) {
        if (last >= lines_ - 1) {
            // The lines add up to the text before the change, so the last
            // one ends the stretch. Should they not, the rest of the text is
            // scanned afresh rather than joining lines that are not there.
            assert(false && "line index out of step with the text");
            end = newLength;
            break;
        }
        ++last;
        end += rec(locate(By::Line, last)).units;
    }
    // A stretch that reaches the end of the text takes the empty last line
    // after its final break too: the scan gives that line again.
    if (end == newLength)
        last = lines_ - 1;
    std::vector<Rec> recs = scan(text, from, end);
    const auto count = std::int64_t(recs.size());
    splice(a.line, last, std::move(recs));
    settleLines(text, a.line, count, countAtOnce_);
}

void LineIndex::replaced(const TextStore& text, std::int64_t pos, std::u16string_view removedText,
                         std::int64_t added)
{
    if (!replacedInLine(text, pos, removedText, added))
        replaced(text, pos, std::int64_t(removedText.size()), added);
}

namespace {

bool holdsBreakChar(std::u16string_view s)
{
    return s.find_first_of(u"\r\n") != std::u16string_view::npos;
}

}  // namespace

bool LineIndex::replacedInLine(const TextStore& text, std::int64_t pos, std::u16string_view removedText,
                               std::int64_t added)
{
    const auto removed = std::int64_t(removedText.size());
    if (pos < 0 || pos + removed > length_ || text.size() != length_ - removed + added)
        return false;
    const Place p = locate(By::Pos, pos);
    const std::int64_t len = lengthOf(p);
    const std::int64_t off = pos - p.pos;
    if (off + removed > len || holdsBreakChar(removedText) || isTableLine(removedText))
        return false;
    std::u16string own;
    const std::u16string_view inserted = text.view(pos, added, own);
    if (holdsBreakChar(inserted) || isTableLine(inserted))
        return false;
    // A deletion may bring a lone CR and a lone LF together.
    if (added == 0 && pos > 0 && pos < text.size() && text.at(pos - 1) == u'\r' && text.at(pos) == u'\n')
        return false;
    Chunk& c = chunks_[p.chunk];
    Rec& r = c.recs[p.k];
    const std::int64_t delta = added - removed;
    const std::int64_t newLen = len + delta;
    const std::int64_t width = std::int64_t(r.width) - gbLen(removedText) + gbLen(inserted);
    if (newLen > INT32_MAX - 2 || width > INT32_MAX)
        return false;
    const std::uint64_t before = generation_;
    // The rows: all their breaks (`breaks`), or for a wide line whose breaks
    // are kept, those from `firstChanged` on that changed (`mid`, taking the
    // place of the old ones before `resume`).
    std::vector<std::int32_t> breaks;
    std::vector<std::int32_t> mid;
    RowBreaks* kept = nullptr;
    std::size_t firstChanged = 0;
    std::size_t resume = 0;
    bool table = false;
    std::int32_t rows = 1;
    if (wrap_ > 0 && width > wrap_) {
        kept = r.width > wrap_ ? keptBreaks(p.pos) : nullptr;
        if (kept) {
            // Again from the row before the change (before the spaces and
            // the few characters the rules look back over), until a row
            // begins where one began before; the rows after it are the old
            // ones, moved.
            const std::vector<std::int32_t>& old = kept->breaks;
            table = kept->table;
            std::int64_t anchor = off;
            while (anchor > 0 && text.at(p.pos + anchor - 1) == u' ')
                --anchor;
            anchor = std::max<std::int64_t>(anchor - 16, 0);
            auto k = std::size_t(std::upper_bound(old.begin(), old.end(), anchor) - old.begin());
            k = k > 0 ? k - 1 : 0;
            const std::int64_t from = k == 0 ? 0 : old[k - 1];
            const std::int64_t settled = off + added + 16;
            for (std::int64_t window = off - from + added + 1024;; window *= 2) {
                mid.clear();
                resume = old.size();
                const std::int64_t reach = std::min(newLen - from, window);
                const bool cut = from + reach < newLen;
                std::u16string stretchScratch;
                const std::u16string_view stretch = text.view(p.pos + from, reach, stretchScratch);
                bool met = false;
                bool tooShort = false;
                stretchBreaks(stretch, wrap_, table, [&](std::size_t b) {
                    const std::int64_t at = from + std::int64_t(b);
                    if (cut && at > from + reach - 64) {
                        tooShort = true;
                        return false;
                    }
                    mid.push_back(std::int32_t(at));
                    if (at >= settled && stretch[b - 1] != u' ') {
                        const auto same = std::lower_bound(old.begin(), old.end(), std::int32_t(at - delta));
                        if (same != old.end() && *same == at - delta) {
                            resume = std::size_t(same - old.begin()) + 1;
                            met = true;
                            return false;
                        }
                    }
                    return true;
                });
                if (met || (!cut && !tooShort))
                    break;
            }
            rows = std::int32_t(k + mid.size() + (old.size() - resume)) + 1;
            firstChanged = k;
        } else if (r.width <= wrap_) {
            // A short line grown past the edge: broken whole.
            const std::u16string_view line = text.view(p.pos, newLen, own);
            table = rowBreaks(line, wrap_, breaks);
            rows = std::int32_t(breaks.size()) + 1;
        } else {
            return false;
        }
    }
    const std::int32_t oldWidth = r.width;
    c.units += delta;
    c.rows += rows - r.rows;
    rows_ += rows - r.rows;
    length_ += delta;
    c.estimated -= r.estimated;
    pending_ -= r.estimated;
    r.units = std::int32_t(r.units + delta);
    r.width = std::int32_t(width);
    r.rows = rows;
    r.estimated = false;
    if (r.width >= c.widest) {
        c.widest = r.width;
        if (widest_ >= 0)
            widest_ = std::max(widest_, r.width);
    } else if (oldWidth == c.widest) {
        c.widest = 0;
        for (const Rec& x : c.recs)
            c.widest = std::max(c.widest, x.width);
        if (widest_ == oldWidth)
            widest_ = -1;
    }
    startsValid_ = std::min(startsValid_, p.chunk + 1);
    generation_ = before + 1;
    ++layout_;
    // The line's rows are known: kept for the lookups that follow.
    if (kept) {
        std::vector<std::int32_t>& v = kept->breaks;
        if (mid.size() == resume - firstChanged) {
            std::copy(mid.begin(), mid.end(), v.begin() + std::ptrdiff_t(firstChanged));
        } else {
            v.erase(v.begin() + std::ptrdiff_t(firstChanged), v.begin() + std::ptrdiff_t(resume));
            v.insert(v.begin() + std::ptrdiff_t(firstChanged), mid.begin(), mid.end());
        }
        if (delta != 0)
            for (auto it = v.begin() + std::ptrdiff_t(firstChanged + mid.size()); it != v.end(); ++it)
                *it += std::int32_t(delta);
        kept->generation = before + 1;
    } else if (wrap_ > 0 && rows > 1) {
        // This line's slot, else the one used longest ago.
        RowBreaks* slot = &breaks_[0];
        for (RowBreaks& b : breaks_)
            if (b.used < slot->used)
                slot = &b;
        slot->pos = p.pos;
        slot->generation = before + 1;
        slot->used = ++breaksClock_;
        slot->table = table;
        slot->breaks = std::move(breaks);
    }
    return true;
}

void LineIndex::setWrap(const TextStore& text, int columns)
{
    wrap_ = effectiveWrap(columns);
    ++generation_;
    // A line wider than the wrap width needs at least as many rows as its
    // width fills; it is counted below or later.
    for (Chunk& c : chunks_) {
        for (Rec& r : c.recs) {
            const bool wide = wrap_ > 0 && r.width > wrap_;
            r.rows = wide ? std::int32_t((std::int64_t(r.width) + wrap_ - 1) / wrap_) : 1;
            r.estimated = wide;
        }
        sum(c);
    }
    ++layout_;
    changedFrom(0);
    totals();
    settle(text, countAtOnce_);
}

}  // namespace moravel
