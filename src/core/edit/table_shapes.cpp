/*
 * Clamps selections to the text and derives the table commands' selections from box-drawing
 * characters: the one-character extension for narrowing a column, the separator line or whole
 * table found by scanning between two stop characters, the start of a line, and the cell around a
 * caret. Each selection function clamps its input first, so every later index stays within the
 * text. pickArea keeps a non-empty selection and otherwise falls back to spanArea, returning the
 * clamped empty selection when a stop is missing.
 */
#include "edit/table_shapes.h"

#include <algorithm>

#include "grid/box_chars.h"

namespace moravel {

TextSelection clampSelection(std::u16string_view text, long long selStart, long long selLength)
{
    const long long size = static_cast<long long>(text.size());
    TextSelection s;
    s.start = std::clamp(selStart, 0LL, size);
    // The length is limited to what remains after the start: with size 10, start 8 and length 5 it
    // becomes 2.
    s.length = std::clamp(selLength, 0LL, size - s.start);
    return s;
}

namespace {

TextSelection pickArea(std::u16string_view text, long long selStart, long long selLength, char16_t back,
                       char16_t forward)
{
    TextSelection s = clampSelection(text, selStart, selLength);
    if (s.length > 0)
        return s;
    return spanArea(text, s.start, back, forward).value_or(s);
}

}  // namespace

TextSelection extendNarrowSelection(std::u16string_view text, long long selStart, long long selLength)
{
    TextSelection s = clampSelection(text, selStart, selLength);
    const long long end = s.start + s.length;
    // At the end of the text there is no next character to take in, so the selection stays as it
    // is.
    if (s.length > 0 && end < static_cast<long long>(text.size())) {
        char16_t last = text[std::size_t(end - 1)];
        if (last == tc::kBottomTee || last == tc::kBottomLeft)
            ++s.length;
    }
    return s;
}

std::optional<TextSelection> spanArea(std::u16string_view text, long long caret, char16_t backStop,
                                      char16_t forwardStop)
{
    const std::size_t c = std::size_t(clampSelection(text, caret, 0).start);
    // The search begins at the character just before the caret; with the caret at 0 there is
    // nothing behind it, which the next line refuses.
    const std::size_t b = text.rfind(backStop, c == 0 ? 0 : c - 1);
    if (c == 0 || b == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t f = text.find(forwardStop, c);
    if (f == std::u16string_view::npos)
        return std::nullopt;
    // The stop and the two code units after it, so a stop at 8 in a text of 10 ends the area at
    // 10.
    std::size_t end = std::min(f + 3, text.size());
    // The stop is meant to end its line; where it does not, the area still
    // never ends between a CR and its LF.
    if (end < text.size() && text[end - 1] == u'\r' && text[end] == u'\n')
        ++end;
    return TextSelection{static_cast<long long>(b), static_cast<long long>(end - b)};
}

TextSelection pickSeparatorLine(std::u16string_view text, long long selStart, long long selLength)
{
    return pickArea(text, selStart, selLength, tc::kLeftTee, tc::kRightTee);
}

TextSelection pickWholeTable(std::u16string_view text, long long selStart, long long selLength)
{
    return pickArea(text, selStart, selLength, tc::kTopLeft, tc::kBottomRight);
}

long long lineStartOf(std::u16string_view text, long long pos)
{
    pos = clampSelection(text, pos, 0).start;
    if (pos < 2)
        return 0;
    // Searching from pos - 2 also finds a CR LF that ends exactly at pos: with CR LF at 3 and 4,
    // pos 5 is itself a line start.
    std::size_t p = text.rfind(u"\r\n", std::size_t(pos - 2));
    return p == std::u16string_view::npos ? 0 : static_cast<long long>(p + 2);
}

CellSpan cellAroundCaret(std::u16string_view line, std::size_t caret)
{
    // An offset past the line is treated as the line's end.
    if (caret > line.size())
        caret = line.size();
    // Backwards over anything but "│"; if that ran over "┃", backwards over
    // anything but "┃" instead.
    std::size_t start = caret;
    while (start > 0 && line[start - 1] != tc::kLightVertical)
        --start;
    // A heavy vertical crossed on the way back means the caret sits in a cell bounded by heavy
    // lines.
    if (line.substr(start, caret - start).find(tc::kHeavyVertical) != std::u16string_view::npos) {
        start = caret;
        while (start > 0 && line[start - 1] != tc::kHeavyVertical)
            --start;
    }
    // Forwards over anything but "│", but never past the first "┃".
    std::size_t end = caret;
    while (end < line.size() && line[end] != tc::kLightVertical)
        ++end;
    const std::size_t outer = line.substr(caret, end - caret).find(tc::kHeavyVertical);
    if (outer != std::u16string_view::npos)
        end = caret + outer;
    return {start, end - start};
}

}  // namespace moravel
