#include "table/table_menu.h"

#include <algorithm>

#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/selection_geometry.h"
#include "table/table_chars.h"

namespace moravel {

namespace {

TextSelection clamped(std::u16string_view text, long long selStart, long long selLength)
{
    const long long size = static_cast<long long>(text.size());
    TextSelection s;
    s.start = std::clamp(selStart, 0LL, size);
    s.length = std::clamp(selLength, 0LL, size - s.start);
    return s;
}

TextSelection pickArea(std::u16string_view text, long long selStart, long long selLength, char16_t back,
                       char16_t forward)
{
    TextSelection s = clamped(text, selStart, selLength);
    if (s.length > 0)
        return s;
    return spanArea(text, s.start, back, forward).value_or(s);
}

}  // namespace

TextSelection extendNarrowSelection(std::u16string_view text, long long selStart, long long selLength)
{
    TextSelection s = clamped(text, selStart, selLength);
    const long long end = s.start + s.length;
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
    const std::size_t c = std::size_t(clamped(text, caret, 0).start);
    const std::size_t b = text.rfind(backStop, c == 0 ? 0 : c - 1);
    if (c == 0 || b == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t f = text.find(forwardStop, c);
    if (f == std::u16string_view::npos)
        return std::nullopt;
    const std::size_t end = std::min(f + 3, text.size());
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
    pos = clamped(text, pos, 0).start;
    if (pos < 2)
        return 0;
    std::size_t p = text.rfind(u"\r\n", std::size_t(pos - 2));
    return p == std::u16string_view::npos ? 0 : static_cast<long long>(p + 2);
}

std::optional<TableEdit> planTableEdit(int index, std::u16string_view text, long long selStart,
                                       long long selLength)
{
    TextSelection sel = clamped(text, selStart, selLength);
    std::u16string (*command)(std::u16string_view) = nullptr;
    bool reselect = true;
    switch (index) {
    case 2: command = biao1; break;
    case 3: command = biao2; break;
    case 4: command = biao3; break;
    case 5:
        sel = extendNarrowSelection(text, sel.start, sel.length);
        command = biao4;
        break;
    case 6:
        sel = pickSeparatorLine(text, sel.start, sel.length);
        if (sel.length == 0)
            return std::nullopt;
        command = biao5;
        break;
    case 7: {
        TableEdit e;
        e.start = sel.start;
        e.length = sel.length;
        e.caret = lineStartOf(text, sel.start);
        e.changes = sel.length > 0;
        return e;
    }
    case 8: command = biao6; reselect = false; break;
    case 9: command = biao7; reselect = false; break;
    case 10: command = biao8; reselect = false; break;
    case 11: command = biao10; break;
    default: return std::nullopt;
    }
    TableEdit e;
    e.start = sel.start;
    e.length = sel.length;
    const std::u16string_view selected = selectedText(text, sel.start, sel.length);
    e.replacement = command(selected);
    e.changes = e.replacement != selected;
    e.reselect = reselect;
    e.caret = e.start + static_cast<long long>(e.replacement.size());
    return e;
}

}  // namespace moravel
