// Typing while the table lines are locked.
//
// Every rule works on a `Sheet`: the caret's line and the lines below it,
// read on demand, edited in place, with the caret as a line and an offset.
// The caret only moves within its line or down, so a typed text of any
// length is one pass that collects its edits and then reports them as one
// replacement (the span from the first to the last line it changed, with
// the unchanged ends trimmed off).
#include "table/table_typing.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "grid/cell_wrap.h"
#include "table/column_cut.h"
#include "text/code_points.h"
#include "text/gbk.h"

namespace moravel {

TextLine StringLines::lineAt(std::int32_t pos) const
{
    const std::size_t size = text_.size();
    std::size_t p = std::min<std::size_t>(pos < 0 ? 0 : std::size_t(pos), size);
    if (p > 0 && p < size && text_[p - 1] == u'\r' && text_[p] == u'\n')
        --p;  // between CR and LF: the end of the line
    std::size_t start = 0;
    if (p >= 2) {
        const std::size_t before = text_.rfind(u"\r\n", p - 2);
        if (before != std::u16string_view::npos)
            start = before + 2;
    }
    const std::size_t end = text_.find(u"\r\n", p);
    TextLine line;
    line.start = std::int32_t(start);
    line.hasNext = end != std::u16string_view::npos;
    line.text = std::u16string(text_.substr(start, (line.hasNext ? end : size) - start));
    return line;
}

namespace {

// The characters the rules tell apart.
constexpr std::u16string_view kLineChars = u"┏━┯┓┠─┼┨┴┬┗┷┛├┤│┃‖";
constexpr std::u16string_view kRightBorders = u"┓┨┛┃‖";
constexpr std::u16string_view kHorizontalLines = u"┏━┯┓┠─┼┨┴┬┗┷┛├┤";
constexpr char16_t kInner = u'│';
constexpr char16_t kOuter = u'┃';
constexpr char16_t kDouble = u'‖';

bool isIn(std::u16string_view set, char16_t c) { return set.find(c) != std::u16string_view::npos; }
bool endsCell(char16_t c) { return c == kInner || c == kOuter; }
constexpr std::size_t npos = std::u16string::npos;

std::u16string spaces(long long n) { return std::u16string(std::size_t(std::max(n, 0LL)), u' '); }

// The first │ or ┃ at or after `from`, or npos: the end of the cell stretch.
std::size_t cellEnd(std::u16string_view line, std::size_t from)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (endsCell(line[i]))
            return i;
    return npos;
}

class Sheet {
public:
    Sheet(const LineReader& reader, std::int32_t pos) : reader_(reader)
    {
        load(reader.lineAt(pos));
        off = std::size_t(std::clamp<std::int64_t>(std::int64_t(pos) - lines_[0].start, 0,
                                                   std::int64_t(lines_[0].text.size())));
    }

    const std::u16string& line() const { return lines_[k_].text; }
    bool lineHasNext() const { return lines_[k_].hasNext; }
    bool atTextStart() const { return k_ == 0 && off == 0 && lines_[0].start == 0; }

    // Replaces `n` characters of the caret's line from `from`.
    void replace(std::size_t from, std::size_t n, std::u16string_view by)
    {
        lines_[k_].text.replace(from, n, by);
        lines_[k_].changed = true;
    }

    // Down one line, keeping the caret's column (at a double-width
    // character that the column falls inside, the caret stands before it).
    // When the text is shown wrapped, down one display row instead, keeping
    // the column within the row: to the next row of the same line, or the
    // first row of the next line. On the last line (row) the caret stays.
    void down()
    {
        const int wrap = effectiveWrap(reader_.wrapColumns());
        if (wrap == 0) {
            if (!lineHasNext())
                return;
            const long long col = gbLen(std::u16string_view(line()).substr(0, off));
            next();
            off = 0;
            walkTo(col, line().size());
            return;
        }
        const std::u16string_view l = line();
        const std::int32_t row = rowOfOffset(l, wrap, off);
        const std::size_t rowStart = rowStartOffset(l, wrap, row);
        const long long col = gbLen(l.substr(rowStart, off - rowStart));
        if (row + 1 < wrappedRows(l, wrap)) {
            off = rowStartOffset(l, wrap, row + 1);
        } else {
            if (!lineHasNext())
                return;
            next();
            off = 0;
        }
        walkTo(col, rowEnd(wrap));
        // Rows are cut by code units, so one may begin between the halves of
        // a pair: the caret goes past the pair rather than into it.
        off = pairEndAt(line(), off);
    }

    // Down one line, to its start, one character right.
    void afterNextLineStart()
    {
        if (lineHasNext())
            next();
        off = 0;
        right();
    }

    // One character right (a surrogate pair whole); at a line end, over
    // the line break.
    void right()
    {
        if (off < line().size())
            off = pairEndAt(line(), off + 1);
        else if (lineHasNext())
            next();
    }

    LockedTyping result() const
    {
        LockedTyping r;
        r.consumed = true;
        // New start of each line up to the caret's and the edited span.
        std::int32_t newStart = lines_[0].start;
        std::size_t first = npos, last = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            if (i == k_)
                r.caret = newStart + std::int32_t(off);
            if (lines_[i].changed) {
                first = std::min(first, i);
                last = i;
            }
            newStart += std::int32_t(lines_[i].text.size()) + 2;
        }
        if (first == npos)
            return r;
        std::u16string before, after;
        for (std::size_t i = first; i <= last; ++i) {
            if (i > first) {
                before += u"\r\n";
                after += u"\r\n";
            }
            before += lines_[i].original;
            after += lines_[i].text;
        }
        std::size_t head = 0;
        while (head < before.size() && head < after.size() && before[head] == after[head])
            ++head;
        std::size_t tail = 0;
        while (tail < before.size() - head && tail < after.size() - head &&
               before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
            ++tail;
        r.start = lines_[first].start + std::int32_t(head);
        r.removed = std::int32_t(before.size() - head - tail);
        r.inserted = after.substr(head, after.size() - head - tail);
        return r;
    }

    std::size_t off = 0;

private:
    // From the caret, right over the characters that end within `col`
    // columns of it, not past `end`.
    void walkTo(long long col, std::size_t end)
    {
        const std::u16string_view l = line();
        long long at = 0;
        while (off < end) {
            const CharSpan c = charAt(l, off);
            if (at + c.columns > col)
                break;
            at += c.columns;
            off += c.units;
        }
    }
    // Where the caret's display row ends: the next row's start, or the line end.
    std::size_t rowEnd(int wrap) const
    {
        const std::u16string_view l = line();
        const std::int32_t row = rowOfOffset(l, wrap, off);
        return row + 1 < wrappedRows(l, wrap) ? rowStartOffset(l, wrap, row + 1) : l.size();
    }

    struct Line {
        std::int32_t start = 0;  // in the text as it was
        std::u16string original;
        std::u16string text;
        bool hasNext = false;
        bool changed = false;
    };

    void load(TextLine l)
    {
        Line line;
        line.start = l.start;
        line.original = l.text;
        line.text = std::move(l.text);
        line.hasNext = l.hasNext;
        lines_.push_back(std::move(line));
    }

    void next()
    {
        if (k_ + 1 == lines_.size()) {
            const Line& cur = lines_[k_];
            load(reader_.lineAt(cur.start + std::int32_t(cur.original.size()) + 2));
        }
        ++k_;
        off = 0;
    }

    const LineReader& reader_;
    std::vector<Line> lines_;
    std::size_t k_ = 0;
};

LockedTyping passOn(bool unlock)
{
    LockedTyping r;
    r.unlock = unlock;
    return r;
}

// Delete and Space at a table line: past a right border to just after the
// next line's first character, past any other line character.
void stepOverLine(Sheet& s, char16_t c)
{
    if (isIn(kRightBorders, c))
        s.afterNextLineStart();
    else
        ++s.off;
}

// The character ending just before `i`: a surrogate pair counts as one
// character of two columns, like everywhere in the width functions.
CharSpan charBefore(std::u16string_view l, std::size_t i)
{
    if (i >= 2 && l[i - 1] >= 0xDC00 && l[i - 1] <= 0xDFFF && l[i - 2] >= 0xD800 && l[i - 2] <= 0xDBFF)
        return {2, 2};
    return {gbWidth(l[i - 1]), 1};
}

// One typed character `t` (one code unit, or a surrogate pair).
void typeOne(Sheet& s, std::u16string_view t)
{
    const std::u16string& l = s.line();
    const std::size_t off = s.off;
    if (off >= l.size()) {
        // At a line end or the end of the text: inserted, the line break kept.
        s.replace(off, 0, t);
        s.off += t.size();
        return;
    }
    const char16_t x = l[off];
    if (x == kInner) {
        ++s.off;
        return;
    }
    if (x == kOuter || x == kDouble) {
        s.afterNextLineStart();
        return;
    }
    if (isIn(kHorizontalLines, x)) {
        s.down();
        return;
    }
    const CharSpan cx = charAt(l, off);
    std::u16string by(t);
    if (gbLen(t) == 2) {
        const std::size_t yAt = off + cx.units;
        if (yAt >= l.size()) {
            // The last character before the line break: it alone is replaced.
            by += spaces(cx.columns - 2);
            s.replace(off, cx.units, by);
        } else {
            const char16_t y = l[yAt];
            if (y == kDouble || y == kOuter || y == kInner) {
                s.off = yAt + 1;
                return;
            }
            const CharSpan cy = charAt(l, yAt);
            by += spaces(cx.columns + cy.columns - 2);
            s.replace(off, cx.units + cy.units, by);
        }
    } else {
        by += spaces(cx.columns - 1);
        s.replace(off, cx.units, by);
    }
    s.off = off + t.size();
}

}  // namespace

LockedTyping lockedKey(const LineReader& text, std::int32_t selStart, LockedKey key)
{
    Sheet s(text, selStart);
    const std::u16string l = s.line();
    const std::size_t off = s.off;
    switch (key) {
    case LockedKey::Enter:
        s.down();
        break;
    case LockedKey::Tab: {
        const std::size_t e = cellEnd(l, off);
        if (e != npos)
            s.off = e + 1;
        break;
    }
    case LockedKey::BackTab:
        for (std::size_t i = off; i-- > 0;)
            if (endsCell(l[i])) {
                s.off = i;
                break;
            }
        break;
    case LockedKey::Backspace: {
        if (off == 0)
            return passOn(!s.atTextStart());  // a line break before the caret
        const CharSpan c = charBefore(l, off);
        if (c.units == 1 && isIn(kLineChars, l[off - 1])) {
            s.off = off - 1;
            break;
        }
        const std::size_t e = cellEnd(l, off);
        if (e == npos)
            return passOn(true);
        s.replace(off - c.units, e - off + c.units, l.substr(off, e - off) + spaces(c.columns));
        s.off = off - c.units;
        break;
    }
    case LockedKey::Delete: {
        if (off == l.size())
            return passOn(s.lineHasNext());  // the line break, or nothing
        if (isIn(kLineChars, l[off])) {
            stepOverLine(s, l[off]);
            break;
        }
        const CharSpan c = charAt(l, off);
        const std::size_t e = cellEnd(l, off + c.units);
        if (e == npos)
            return passOn(true);
        s.replace(off, e - off, l.substr(off + c.units, e - off - c.units) + spaces(c.columns));
        break;
    }
    case LockedKey::Space: {
        if (off == l.size())
            return passOn(true);
        if (isIn(kLineChars, l[off])) {
            stepOverLine(s, l[off]);
            break;
        }
        const std::size_t e = cellEnd(l, off + charAt(l, off).units);
        if (e == npos)
            return passOn(true);
        // The stretch's last character makes room for the space.
        CharSpan last = charBefore(l, e);
        if (e - last.units < off)
            last = {gbWidth(l[e - 1]), 1};
        s.replace(off, e - off, spaces(last.columns) + l.substr(off, e - last.units - off));
        s.off = off + 1;
        break;
    }
    }
    return s.result();
}

std::size_t lockedPreeditCover(std::u16string_view line, std::size_t at, int width)
{
    const std::size_t end = cellEnd(line, at);
    if (end == npos)
        return 0;
    std::size_t i = at;
    for (int cols = 0; cols < width;) {
        if (i >= end || isIn(kLineChars, line[i]))
            return 0;
        const CharSpan c = charAt(line, i);
        cols += c.columns;
        i += c.units;
    }
    return i - at;
}

LockedTyping lockedText(const LineReader& text, std::int32_t selStart, std::u16string_view typed)
{
    Sheet s(text, selStart);
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t n = charAt(typed, i).units;
        if (typed[i] >= 32)
            typeOne(s, typed.substr(i, n));
        i += n;
    }
    return s.result();
}

LockedTyping lockedAfterPaste(const LineReader& text, std::int32_t caret, std::u16string_view pasted)
{
    Sheet s(text, caret);
    const long long n = gbLen(pasted);
    const std::u16string_view rest = std::u16string_view(s.line()).substr(s.off);
    // The characters whose first column lies within n columns of the caret.
    std::size_t count = 0;
    long long at = 0;
    while (count < rest.size() && at < n) {
        const CharSpan c = charAt(rest, count);
        at += c.columns;
        count += c.units;
    }
    s.replace(s.off, count, u"");
    return s.result();
}

LockedTyping lockedAfterCut(std::int32_t caret, std::u16string_view cut)
{
    LockedTyping r;
    r.consumed = true;
    r.start = caret;
    r.inserted = spaces(gbLen(cut));
    r.caret = caret + std::int32_t(r.inserted.size());
    return r;
}

}  // namespace moravel
