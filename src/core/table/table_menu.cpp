/*
 * Turns a Table-menu entry into one planned edit: tableTextCommand gives each command its text
 * source, text function and write-back mode, and planTableEdit clamps the selection, widens or
 * moves it for the narrow-column and separator-line sources, runs the function on the selected
 * text and records where the result goes and where the caret lands.
 */
#include "table/table_menu.h"

#include <algorithm>

#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/selection_geometry.h"
#include "layout/table_chars.h"
#include "text/size_limit.h"

namespace moravel {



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
        // RemoveRows always yields an empty replacement, so the selected range is deleted.
        return {S::Selection, [](std::u16string_view) { return std::optional<std::u16string>(u""); },
                W::CaretAtLineStart};
    case TableCommand::EraseHorizontal: return {S::Selection, always(biao6), W::CaretAfter};
    case TableCommand::EraseVertical: return {S::Selection, always(biao7), W::CaretAfter};
    case TableCommand::Merge: return {S::Selection, always(biao8), W::CaretAfter};
    case TableCommand::Split: return {S::Selection, always(biao10), W::Reselect};
    }
    // Reached only for a value outside the enumeration, giving a default command.
    return {};
}

std::optional<TableEdit> planTableEdit(int index, std::u16string_view text, long long selStart,
                                       long long selLength)
{
    // Indexes 2 to 11 map to the ten commands in menu order: index 6 is 6 - 2 = 4, AddRow.
    if (index < 2 || index > 11)
        return std::nullopt;
    const TextCommand command = tableTextCommand(static_cast<TableCommand>(index - 2));
    TextSelection sel = clampSelection(text, selStart, selLength);
    if (command.source == TextSource::NarrowColumn) {
        sel = extendNarrowSelection(text, sel.start, sel.length);
    } else if (command.source == TextSource::SeparatorLine) {
        sel = pickSeparatorLine(text, sel.start, sel.length);
        // No separator line found, so there is no edit.
        if (sel.length == 0)
            return std::nullopt;
    }
    TableEdit e;
    e.start = sel.start;
    e.length = sel.length;
    const std::u16string_view selected = selectedText(text, sel.start, sel.length);
    // A function that gives nullopt leaves the selected text as it was, which makes `changes`
    // false below.
    e.replacement = command.function(selected).value_or(std::u16string(selected));
    checkTextSize(text.size() - selected.size() + e.replacement.size());
    e.changes = e.replacement != selected;
    e.reselect = command.writeBack == WriteBack::Reselect;
    // With start 10 and a six-unit replacement, the caret goes to 16 unless the command puts it at
    // the start of the selection's line.
    e.caret = command.writeBack == WriteBack::CaretAtLineStart
                  ? lineStartOf(text, sel.start)
                  : e.start + static_cast<long long>(e.replacement.size());
    return e;
}

}  // namespace moravel
