/*
 * Moves a caret and an anchor through a TextStore in code-unit positions, stepping over CR LF and
 * surrogate pairs whole, and converts between positions and cell columns of LineIndex display
 * rows. Caret::move picks a target for each Motion and passes it to select, which clamps both ends
 * to the text. Horizontal motions clear the goal column; the first vertical motion sets it from
 * the caret's column and later ones reuse it. setSelStart and setSelLength move an end out of a CR
 * LF or surrogate pair before selecting.
 */
#include "grid/caret.h"

#include <algorithm>
#include <string>

#include "grid/cell_wrap.h"
#include "text/gbk.h"

namespace moravel {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Runs join characters of equal class: 0 blanks, 1 CR and LF, 2 word characters, 3 Han ranges; any
// other sign gets 4 plus its own code, so "--" is one run but "-+" two.
int charClass(char16_t c)
{
    if (c == u' ' || c == u'\t' || c == u'\u3000')
        return 0;
    if (c == u'\r' || c == u'\n')
        return 1;
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' ||
        (c >= 0x80 && gbWidth(c) == 1))
        return 2;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF))
        return 3;
    return 4 + int(c);  // every other sign stands alone
}

// `pos` falls between the two halves of a surrogate pair.
bool splitsPair(const TextStore& text, std::int64_t pos)
{
    return pos > 0 && pos < text.size() && isHighSurrogate(text.at(pos - 1)) && isLowSurrogate(text.at(pos));
}

}  // namespace

bool isBreakAt(const TextStore& text, std::int64_t pos)
{
    // A negative pos or the last position gives false, so callers pass pos - 1 or pos - 2
    // unchecked.
    return pos >= 0 && pos + 1 < text.size() && text.at(pos) == u'\r' && text.at(pos + 1) == u'\n';
}

std::int64_t previousPosition(const TextStore& text, std::int64_t pos)
{
    if (pos <= 0)
        return 0;
    pos = std::min(pos, text.size());
    // For "a\r\n" and pos 3 the step goes back to 1, before the CR.
    if (isBreakAt(text, pos - 2))
        return pos - 2;
    if (pos >= 2 && isLowSurrogate(text.at(pos - 1)) && isHighSurrogate(text.at(pos - 2)))
        return pos - 2;
    return pos - 1;
}

std::int64_t nextPosition(const TextStore& text, std::int64_t pos)
{
    const std::int64_t n = text.size();
    if (pos >= n)
        return n;
    pos = std::max<std::int64_t>(pos, 0);
    if (isBreakAt(text, pos))
        return pos + 2;
    if (isHighSurrogate(text.at(pos)) && pos + 1 < n && isLowSurrogate(text.at(pos + 1)))
        return pos + 2;
    return pos + 1;
}

std::int64_t wordStart(const TextStore& text, const LineIndex& index, std::int64_t pos)
{
    // At the text end or on a CR LF the position is its own run start.
    if (pos >= text.size() || isBreakAt(text, pos))
        return pos;
    // The scan stops at the line's start, so a run never takes in the previous line's break.
    const std::int64_t lineStart = index.lineStart(index.lineOf(pos));
    const int k = charClass(text.at(pos));
    while (pos > lineStart && charClass(text.at(pos - 1)) == k)
        --pos;
    return pos;
}

std::int64_t wordEnd(const TextStore& text, std::int64_t pos)
{
    const std::int64_t n = text.size();
    if (pos >= n || isBreakAt(text, pos))
        return pos;
    const int k = charClass(text.at(pos));
    // For "ab\r\n" from 0 the run ends at 2, before the CR.
    while (pos < n && !isBreakAt(text, pos) && charClass(text.at(pos)) == k)
        ++pos;
    return pos;
}

int columnOf(const TextStore& text, const LineIndex& index, std::int64_t pos)
{
    const LineIndex::Row r = index.row(text, index.rowOf(text, pos));
    std::u16string scratch;
    // The position is clamped into the row, so one past the row's end gives the row's full width.
    return gbLen(text.view(r.start, std::clamp<std::int64_t>(pos, r.start, r.end) - r.start, scratch));
}

std::int64_t positionAtColumn(const TextStore& text, const LineIndex& index, std::int64_t row, double column,
                              bool nearest)
{
    const LineIndex::Row r = index.row(text, row);
    std::u16string scratch;
    const std::u16string_view v = text.view(r.start, r.end - r.start, scratch);
    const std::uint8_t* widths = cellWidths();
    double at = 0;
    // With nearest, a character is chosen when the column falls in its left half: widths 2,2 and
    // column 2.5 give 2.5 < 1 false, then 2.5 < 3 true, the second character.
    for (std::size_t i = 0; i < v.size(); ++i) {
        const int w = widths[v[i]];
        if (column < at + (nearest ? w / 2.0 : w))
            return r.start + std::int64_t(i);
        at += w;
    }
    return r.end;
}

void Caret::move(const TextStore& text, const LineIndex& index, Motion motion, bool extend, std::int64_t pageRows)
{
    auto to = [&](std::int64_t pos) {
        goal_ = -1;
        select(text, extend ? anchor_ : pos, pos);
    };
    auto vertical = [&](std::int64_t rows) {
        // Taken only when no goal is set, so Down through a short row returns to the old column on
        // a longer one.
        if (goal_ < 0)
            goal_ = columnOf(text, index, caret_);
        // Clamped to the first and last rows; an empty index gives row 0.
        const std::int64_t row =
            std::clamp<std::int64_t>(index.rowOf(text, caret_) + rows, 0, std::max<std::int64_t>(index.rowCount() - 1, 0));
        const std::int64_t pos = positionAtColumn(text, index, row, goal_, true);
        select(text, extend ? anchor_ : pos, pos);
    };
    switch (motion) {
    case Motion::Left:
        // Without extend a selection collapses to its edge instead of stepping.
        to(!extend && selLength() > 0 ? selStart() : previousPosition(text, caret_));
        return;
    case Motion::Right:
        to(!extend && selLength() > 0 ? selStart() + selLength() : nextPosition(text, caret_));
        return;
    case Motion::WordLeft:
        // Stepping back first means that from a run's start the caret reaches the previous run's
        // start.
        to(!extend && selLength() > 0 ? selStart() : wordStart(text, index, previousPosition(text, caret_)));
        return;
    case Motion::WordRight: {
        if (!extend && selLength() > 0)
            return to(selStart() + selLength());
        const std::int64_t end = wordEnd(text, caret_);
        // At a run's end wordEnd returns the caret itself, so one step is taken instead of staying
        // put.
        to(end == caret_ ? nextPosition(text, caret_) : end);
        return;
    }
    case Motion::Up: return vertical(-1);
    case Motion::Down: return vertical(1);
    case Motion::PageUp: return vertical(-std::max<std::int64_t>(pageRows, 1));
    case Motion::PageDown: return vertical(std::max<std::int64_t>(pageRows, 1));
    case Motion::RowStart: return to(index.row(text, index.rowOf(text, caret_)).start);
    case Motion::RowEnd: return to(index.row(text, index.rowOf(text, caret_)).end);
    case Motion::TextStart: return to(0);
    case Motion::TextEnd: return to(text.size());
    }
}

void Caret::select(const TextStore& text, std::int64_t anchor, std::int64_t caret)
{
    anchor_ = std::clamp<std::int64_t>(anchor, 0, text.size());
    caret_ = std::clamp<std::int64_t>(caret, 0, text.size());
}

void Caret::setSelStart(const TextStore& text, std::int64_t pos)
{
    std::int64_t p = std::clamp<std::int64_t>(pos, 0, text.size());
    // "a\r\nb" with pos 2 goes back to 1, before the CR; a pos between surrogate halves goes back
    // to the high one.
    if (isBreakAt(text, p - 1) || splitsPair(text, p))
        --p;
    goal_ = -1;
    select(text, p, p);
}

void Caret::setSelLength(const TextStore& text, std::int64_t n)
{
    if (n < 0)
        return;
    const std::int64_t start = selStart();
    std::int64_t end = std::min<std::int64_t>(start + n, text.size());
    // "a\r\nb" with start 0 and n 2 ends at 3, past the LF.
    if (isBreakAt(text, end - 1) || splitsPair(text, end))
        ++end;
    select(text, start, end);
}

// Selecting the same ends again clamps them to the new size and keeps the goal column.
void Caret::clampTo(const TextStore& text) { select(text, anchor_, caret_); }

}  // namespace moravel
