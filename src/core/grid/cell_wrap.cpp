#include "grid/cell_wrap.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <memory>

#include "text/gbk.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

// A line break iterator of this thread over one line at a time. Making one
// costs far more than breaking a line, so each thread clones the first
// once. Without ICU's data (a broken installation) there is none, and
// every line is broken by cells.
class Breaker {
public:
    static Breaker& local()
    {
        thread_local Breaker b;
        return b;
    }

    // Sets the line; false when there is no iterator.
    bool start(std::u16string_view line)
    {
        if (!it_)
            return false;
        UErrorCode status = U_ZERO_ERROR;
        UText text = UTEXT_INITIALIZER;
        utext_openUChars(&text, reinterpret_cast<const UChar*>(line.data()), std::int64_t(line.size()), &status);
        if (U_SUCCESS(status))
            it_->setText(&text, status);  // keeps its own shallow clone
        utext_close(&text);
        return U_SUCCESS(status);
    }
    bool isBoundary(std::size_t offset) { return it_->isBoundary(std::int32_t(offset)); }
    // The last opportunity before `offset` (0 when none).
    std::size_t preceding(std::size_t offset)
    {
        const std::int32_t p = it_->preceding(std::int32_t(offset));
        return p == icu::BreakIterator::DONE ? 0 : std::size_t(p);
    }

private:
    Breaker()
    {
        static const std::unique_ptr<icu::BreakIterator> first = [] {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> b(
                icu::BreakIterator::createLineInstance(icu::Locale("zh@lb=strict"), status));
            return U_SUCCESS(status) ? std::move(b) : nullptr;
        }();
        if (first)
            it_.reset(first->clone());
    }
    std::unique_ptr<icu::BreakIterator> it_;
};

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The line-breaking classes of the marks that may not begin a row (closing
// marks, ending quotes, the marks no row starts with) and that may not end
// one (opening marks and quotes), read from ICU's character data.
bool mayNotBeginRow(char16_t c)
{
    switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_INSEPARABLE: return true;
    case U_LB_QUOTATION: return u_charType(c) == U_FINAL_PUNCTUATION;
    default: return false;
    }
}

bool mayNotEndRow(char16_t c)
{
    switch (u_getIntPropertyValue(c, UCHAR_LINE_BREAK)) {
    case U_LB_OPEN_PUNCTUATION: return true;
    case U_LB_QUOTATION: return u_charType(c) == U_INITIAL_PUNCTUATION;
    default: return false;
    }
}

// A row that begins at `start` may end at `b` by the Chinese rules: the next
// row does not begin with a closing mark nor this one end with an opening
// mark, also with spaces between. UAX #14 lets a row begin with a colon,
// an ellipsis or a closing quote after spaces, for one.
bool keepsMarks(std::u16string_view line, std::size_t start, std::size_t b)
{
    std::size_t next = b;
    while (next < line.size() && line[next] == u' ')
        ++next;
    std::size_t last = b;
    while (last > start && line[last - 1] == u' ')
        --last;
    return (next == line.size() || !mayNotBeginRow(line[next])) && (last == start || !mayNotEndRow(line[last - 1]));
}

// Where the row that begins at `start` ends, when line[edge] is the first
// character that does not fit it.
std::size_t rowEnd(std::u16string_view line, Breaker& breaker, std::size_t start, std::size_t edge)
{
    if (breaker.isBoundary(edge) && keepsMarks(line, start, edge))
        return edge;
    // Spaces that do not fit, followed by an opportunity: they begin the
    // next row.
    if (line[edge] == u' ') {
        std::size_t k = edge;
        while (k < line.size() && line[k] == u' ')
            ++k;
        if ((k == line.size() || breaker.isBoundary(k)) && keepsMarks(line, start, edge))
            return edge;
    }
    for (std::size_t p = breaker.preceding(edge); p > start; p = breaker.preceding(p))
        if (keepsMarks(line, start, p))
            return p;
    // A word longer than the row: by cells.
    std::size_t b = edge;
    while (b - 1 > start && (mayNotBeginRow(line[b]) || mayNotEndRow(line[b - 1]) || isLowSurrogate(line[b])))
        --b;
    return b;
}

// Calls onBreak(i) for every offset i where a row begins after the first,
// until it returns false. `table`: whether the line is a table line, when
// known. Gives whether it was broken as one.
template <class F> bool forEachBreak(std::u16string_view line, int columns, F&& onBreak, const bool* table = nullptr)
{
    const std::uint8_t* w = cellWidths();
    const std::size_t n = line.size();
    std::size_t i = 0;
    int used = 0;
    auto walk = [&] {
        while (i < n && used + w[line[i]] <= columns)
            used += w[line[i++]];
    };
    walk();
    if (i >= n)
        return false;
    Breaker& breaker = Breaker::local();
    const bool drawn = table ? *table : isTableLine(line);
    if (drawn || !breaker.start(line)) {
        // By cells: a character that would cross the edge starts the next
        // row, both halves of a surrogate pair with it.
        std::size_t rowStart = 0;
        for (; i < n; ++i) {
            const int cw = w[line[i]];
            if (used + cw > columns) {
                const std::size_t b = isLowSurrogate(line[i]) && i - 1 > rowStart ? i - 1 : i;
                if (!onBreak(b))
                    return drawn;
                rowStart = b;
                used = b < i ? w[line[b]] : 0;
            }
            used += cw;
        }
        return drawn;
    }
    std::size_t start = 0;
    while (i < n) {
        const std::size_t b = rowEnd(line, breaker, start, i);
        if (!onBreak(b))
            return false;
        start = b;
        used = 0;
        for (i = b; i < n && used + w[line[i]] <= columns; ++i)
            used += w[line[i]];
    }
    return false;
}

}  // namespace

const std::uint8_t* cellWidths()
{
    static const std::array<std::uint8_t, 65536> table = [] {
        std::array<std::uint8_t, 65536> t{};
        for (unsigned u = 0; u < 65536; ++u)
            t[u] = std::uint8_t(gbWidth(char16_t(u)));
        return t;
    }();
    return table.data();
}

int effectiveWrap(int columns) { return columns <= 0 ? 0 : std::max(columns, 2); }

bool isTableLine(std::u16string_view line)
{
    return std::any_of(line.begin(), line.end(),
                       [](char16_t c) { return (c >= 0x2500 && c <= 0x257F) || c == 0x2016; });
}

bool rowBreaks(std::u16string_view line, int columns, std::vector<std::int32_t>& out)
{
    out.clear();
    columns = effectiveWrap(columns);
    if (columns == 0)
        return false;
    return forEachBreak(line, columns, [&](std::size_t i) {
        out.push_back(std::int32_t(i));
        return true;
    });
}

void stretchBreaks(std::u16string_view stretch, int columns, bool table,
                   const std::function<bool(std::size_t)>& onBreak)
{
    columns = effectiveWrap(columns);
    if (columns > 0)
        forEachBreak(stretch, columns, onBreak, &table);
}

std::int32_t wrappedRows(std::u16string_view line, std::int64_t width, int columns)
{
    columns = effectiveWrap(columns);
    if (columns == 0 || width <= columns)
        return 1;
    std::int32_t rows = 1;
    forEachBreak(line, columns, [&](std::size_t) {
        ++rows;
        return true;
    });
    return rows;
}

std::int32_t wrappedRows(std::u16string_view line, int columns)
{
    return wrappedRows(line, gbLen(line), columns);
}

std::int32_t rowOfOffset(std::u16string_view line, int columns, std::size_t offset)
{
    columns = effectiveWrap(columns);
    if (columns == 0)
        return 0;
    std::int32_t row = 0;
    forEachBreak(line, columns, [&](std::size_t i) {
        if (i > offset)
            return false;
        ++row;
        return true;
    });
    return row;
}

std::size_t rowStartOffset(std::u16string_view line, int columns, std::int32_t row)
{
    columns = effectiveWrap(columns);
    if (columns == 0 || row <= 0)
        return 0;
    std::size_t start = 0;
    std::int32_t r = 0;
    forEachBreak(line, columns, [&](std::size_t i) {
        start = i;
        return ++r < row;
    });
    return start;
}

std::u16string wrapLines(std::u16string_view text, int columns)
{
    std::u16string out;
    out.reserve(text.size() + text.size() / 16);
    std::vector<std::int32_t> breaks;
    std::size_t from = 0;
    for (;;) {
        const std::size_t brk = text.find(u"\r\n", from);
        const std::size_t end = brk == std::u16string_view::npos ? text.size() : brk;
        const std::u16string_view line = text.substr(from, end - from);
        rowBreaks(line, columns, breaks);
        checkTextSize(countedSize(out.size(), 2 * breaks.size(), text.size() - from));
        std::size_t at = 0;
        for (const std::int32_t b : breaks) {
            out.append(line.substr(at, std::size_t(b) - at));
            out.append(u"\r\n");
            at = std::size_t(b);
        }
        out.append(line.substr(at));
        if (brk == std::u16string_view::npos)
            return out;
        out.append(u"\r\n");
        from = brk + 2;
    }
}

}  // namespace moravel
