#include "table/table_menu.h"

#include <algorithm>

#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/selection_geometry.h"
#include "table/table_chars.h"
#include "text/size_limit.h"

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

TextCommand tableTextCommand(TableCommand command)
{
    using S = TextSource;
    using W = WriteBack;
    switch (command) {
    case TableCommand::InsertColumn: return {S::Selection, always(biao1), W::Reselect};
    case TableCommand::DeleteColumn: return {S::Selection, always(biao2), W::Reselect};
    case TableCommand::WidenColumn: return {S::Selection, always(biao3), W::Reselect};
    case TableCommand::NarrowColumn: return {S::NarrowColumn, always(biao4), W::Reselect};
    case TableCommand::AddRow: return {S::SeparatorLine, always(biao5), W::Reselect};
    case TableCommand::RemoveRows:
        return {S::Selection, [](std::u16string_view) { return std::optional<std::u16string>(u""); },
                W::CaretAtLineStart};
    case TableCommand::EraseHorizontal: return {S::Selection, always(biao6), W::CaretAfter};
    case TableCommand::EraseVertical: return {S::Selection, always(biao7), W::CaretAfter};
    case TableCommand::Merge: return {S::Selection, always(biao8), W::CaretAfter};
    case TableCommand::Split: return {S::Selection, always(biao10), W::Reselect};
    }
    return {};
}

std::optional<TableEdit> planTableEdit(int index, std::u16string_view text, long long selStart,
                                       long long selLength)
{
    if (index < 2 || index > 11)
        return std::nullopt;
    const TextCommand command = tableTextCommand(static_cast<TableCommand>(index - 2));
    TextSelection sel = clamped(text, selStart, selLength);
    if (command.source == TextSource::NarrowColumn) {
        sel = extendNarrowSelection(text, sel.start, sel.length);
    } else if (command.source == TextSource::SeparatorLine) {
        sel = pickSeparatorLine(text, sel.start, sel.length);
        if (sel.length == 0)
            return std::nullopt;
    }
    TableEdit e;
    e.start = sel.start;
    e.length = sel.length;
    const std::u16string_view selected = selectedText(text, sel.start, sel.length);
    e.replacement = command.function(selected).value_or(std::u16string(selected));
    checkTextSize(text.size() - selected.size() + e.replacement.size());
    e.changes = e.replacement != selected;
    e.reselect = command.writeBack == WriteBack::Reselect;
    e.caret = command.writeBack == WriteBack::CaretAtLineStart
                  ? lineStartOf(text, sel.start)
                  : e.start + static_cast<long long>(e.replacement.size());
    return e;
}

}  // namespace moravel
