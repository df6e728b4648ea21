/*
 * Runs a text command described as data against a TextArea. readSource turns the command's
 * TextSource into a range and its text, reading only what the shape needs: lineAround for one
 * line, or the whole text for the whole-text and separator shapes. runTextCommand calls the
 * command's function once and checks the text's future size with checkTextSize before any write.
 * It then writes the result according to WriteBack. The replace and append forms use setText for a
 * whole-text source and the selection otherwise; the table forms select the range, confirm the
 * area took it exactly, write, and then place the selection or caret.
 */
#include "edit/text_command.h"

#include <algorithm>
#include <utility>

#include "edit/table_shapes.h"
#include "text/lines.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

// A span of the area's text; a length of 0 is a bare caret at `start`.
struct Range {
    std::int32_t start = 0;
    std::int32_t length = 0;
};

// The line holding `pos`: its start and its text. Read outwards in growing
// pieces until a line break, so a line costs its own length, not the text's.
std::pair<std::int32_t, std::u16string> lineAround(const TextArea& area, std::int32_t pos)
{
    const std::int32_t size = area.textLength();
    std::int32_t start = pos;
    std::u16string before;
    // Each round rereads a piece twice as long: for pos 1000 it reads from 744, then 488, then 0
    // (1000 - 1024 clamps to 0). It stops at the first CR LF found, or when the piece already
    // starts at the text start.
    for (std::int32_t step = 256;; step *= 2) {
        const std::int32_t from = std::max(0, pos - step);
        before = area.textRange(from, pos - from);
        const std::size_t br = before.rfind(kCrLf);
        if (br != std::u16string::npos) {
            // The line begins after the break's two characters: a piece read from 744 with CR LF
            // at index 10 gives start 756.
            start = from + std::int32_t(br) + 2;
            before.erase(0, br + 2);
            break;
        }
        if (from == 0) {
            start = 0;
            break;
        }
    }
    std::u16string after;
    for (std::int32_t step = 256;; step *= 2) {
        // The read is capped at the text end; at pos == size it reads nothing, and the check below
        // ends the loop.
        after = area.textRange(pos, std::min(step, size - pos));
        const std::size_t br = after.find(kCrLf);
        if (br != std::u16string::npos) {
            after.resize(br);
            break;
        }
        if (pos + std::int32_t(after.size()) >= size)
            break;
    }
    // Neither half holds a CR LF, so the result is the line without its break, and pos - start is
    // the caret's offset in it.
    return {start, before + after};
}

// The source of a command: its range and text; nullopt when the shape finds
// nothing to work on.
struct Source {
    Range range;
    std::u16string text;
    // Set only for whole-text sources; runTextCommand then writes with setText instead of through
    // the selection.
    bool whole = false;
};

std::optional<Source> readSource(const TextArea& area, TextSource shape)
{
    const Range sel{area.selectionStart(), area.selectionLength()};
    const std::int32_t size = area.textLength();
    switch (shape) {
    case TextSource::WholeText:
        return Source{{0, size}, area.wholeText(), true};
    case TextSource::SelectionElseWhole:
        if (sel.length == 0)
            return Source{{0, size}, area.wholeText(), true};
        // A non-empty selection is read exactly as for Selection.
        [[fallthrough]];
    case TextSource::Selection:
        return Source{sel, area.textRange(sel.start, sel.length), false};
    case TextSource::NarrowColumn: {
        // Only the selection and the character after it are read.
        const std::int32_t extra = sel.start + sel.length < size ? 1 : 0;
        std::u16string part = area.textRange(sel.start, sel.length + extra);
        // The part is cut to the length extendNarrowSelection gives, so the returned range and
        // text stay the same length.
        const TextSelection s = extendNarrowSelection(part, 0, sel.length);
        part.resize(static_cast<std::size_t>(s.length));
        return Source{{sel.start, static_cast<std::int32_t>(s.length)}, std::move(part), false};
    }
    case TextSource::Cell: {
        if (sel.length > 0)
            return Source{sel, area.textRange(sel.start, sel.length), false};
        const auto [lineStart, line] = lineAround(area, sel.start);
        if (line.find_first_of(u"│┃") == std::u16string::npos)
            return std::nullopt;
        // Offsets move between the two coordinate systems: sel.start - lineStart is the caret
        // within the line, and lineStart + c.start maps the cell back into the text.
        const CellSpan c = cellAroundCaret(line, std::size_t(sel.start - lineStart));
        return Source{{lineStart + std::int32_t(c.start), std::int32_t(c.length)}, line.substr(c.start, c.length),
                      false};
    }
    case TextSource::SeparatorLine: {
        if (sel.length > 0)
            return Source{sel, area.textRange(sel.start, sel.length), false};
        const std::u16string all = area.wholeText();
        // A zero-length pick means no separator line lies around the caret, so the command does
        // not run.
        const TextSelection s = pickSeparatorLine(all, sel.start, 0);
        if (s.length == 0)
            return std::nullopt;
        return Source{{static_cast<std::int32_t>(s.start), static_cast<std::int32_t>(s.length)},
                      all.substr(static_cast<std::size_t>(s.start), static_cast<std::size_t>(s.length)), false};
    }
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

void select(TextArea& area, Range r)
{
    area.setSelStart(r.start);
    area.setSelLength(r.length);
}

}  // namespace

// With source "ab" and result "c", Append gives "ab\r\nc"; every other writeBack value joins them
// directly, giving "abc".
std::u16string appendResult(std::u16string_view source, std::u16string_view result, WriteBack writeBack)
{
    std::u16string out(source);
    if (writeBack == WriteBack::Append)
        out.append(kCrLf);
    out.append(result);
    return out;
}

bool runTextCommand(TextArea& area, const TextCommand& command)
{
    std::optional<Source> source = readSource(area, command.source);
    // Nothing is read back or written when there is no source or no function.
    if (!source || !command.function)
        return false;
    std::optional<std::u16string> result = command.function(source->text);
    if (!result)
        return false;
    const Range r = source->range;
    // The whole text after the write stays within the size bound; refused
    // before anything is written.
    const bool appends = command.writeBack == WriteBack::Append || command.writeBack == WriteBack::AppendDirect;
    // Characters the write puts in place of the source range. For a 10-character source and a
    // 4-character result this is 16 with Append, 14 with AppendDirect, and 4 for the other forms.
    const std::size_t written =
        result->size() + (appends ? source->text.size() + (command.writeBack == WriteBack::Append ? 2 : 0) : 0);
    // The text's size after the write: a 100-character text with a 10-character range and 16
    // written gives 106.
    checkTextSize(std::size_t(area.textLength()) - std::size_t(r.length) + written);
    const auto resultLength = static_cast<std::int32_t>(result->size());

    switch (command.writeBack) {
    case WriteBack::Replace:
    case WriteBack::Append:
    case WriteBack::AppendDirect: {
        // Replace moves the result out; this branch does not read *result again.
        const std::u16string out = command.writeBack == WriteBack::Replace
                                       ? std::move(*result)
                                       : appendResult(source->text, *result, command.writeBack);
        if (source->whole) {
            area.setText(out);
        } else {
            // The selection is written only when the source range is not already it, as for a
            // caret-derived Cell or SeparatorLine range or a NarrowColumn range grown by one.
            if (r.start != area.selectionStart() || r.length != area.selectionLength())
                select(area, r);
            area.setSelText(out);
        }
        return true;
    }
    case WriteBack::Reselect:
    case WriteBack::CaretAfter:
    case WriteBack::CaretAtLineStart: {
        // The line start is found before the write, in the text before the
        // source (which the write leaves as it is).
        const std::int32_t lineStart =
            command.writeBack == WriteBack::CaretAtLineStart
                ? static_cast<std::int32_t>(lineStartOf(area.textRange(0, r.start), r.start))
                : 0;
        select(area, r);
        // The area did not take the range exactly, so the text is left unchanged and the command
        // reports that nothing ran.
        if (area.selectionStart() != r.start || area.selectionLength() != r.length)
            return false;
        if (*result != source->text)
            area.setSelText(*result);
        if (command.writeBack == WriteBack::Reselect)
            select(area, {r.start, resultLength});
        else
            area.setSelStart(command.writeBack == WriteBack::CaretAfter ? r.start + resultLength : lineStart);
        return true;
    }
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace moravel
