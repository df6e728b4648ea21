// A text command as data, and the one runner that applies it to an edit
// area.
//
// Every menu command that reads the text, calls a core function and writes
// the result back is a TextCommand: where its text comes from (`source`),
// the function (`function`) and how the result goes back (`writeBack`).
// runTextCommand reads only the part of the text the source names, calls
// the function once and writes back through the TextArea interface, so the
// editor and the tests run the same steps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "edit/text_area.h"

namespace moravel {

enum class TextSource {
    WholeText,
    Selection,           // the selection, even when empty
    SelectionElseWhole,  // the selection when one exists, else the whole text
    // The table shapes:
    NarrowColumn,   // the selection, one character more when it ends on ┷ or ┗
                    // before the end of the text (narrowing a column)
    SeparatorLine,  // the selection; with nothing selected the separator line
                    // around the caret (┠ to ┨ and its CR LF); none: nothing runs
    Cell,           // the selection; with nothing selected the inside of the
                    // cell around the caret on its line (cellAroundCaret);
                    // a line without "│" or "┃" has none: nothing runs
};

enum class WriteBack {
    // Written where the text came from: the whole text replaced (caret at
    // 0) or the source range replaced (caret after the result).
    Replace,
    Append,        // source, CR LF, result (an empty result still adds the CR LF)
    AppendDirect,  // source immediately followed by the result
    // The table forms: the source range is selected and replaced by the
    // result, which is skipped when the result equals the source; a range
    // the area cannot select exactly (an end between CR and LF) is left
    // alone. Then:
    Reselect,          // the result is selected
    CaretAfter,        // the caret goes after the result
    CaretAtLineStart,  // the caret goes to the start of the source's first line
};

// The core function of a command. nullopt: the command gives nothing (a
// refused conversion, a cancelled question) and the text is left alone.
using TextTransform = std::function<std::optional<std::u16string>(std::u16string_view)>;

// A pure text function as a transform.
template <class F>
TextTransform always(F f)
{
    return [f](std::u16string_view s) -> std::optional<std::u16string> { return std::u16string(f(s)); };
}

struct TextCommand {
    TextSource source = TextSource::WholeText;
    TextTransform function;
    WriteBack writeBack = WriteBack::Replace;
};

// Runs `command` on `area`. Returns false when nothing ran (no source area
// found, or the function gave nothing). Throws TextTooLarge (size_limit.h),
// with the area untouched, when the text after the write would exceed the
// size bound.
bool runTextCommand(TextArea& area, const TextCommand& command);

// The text written back for the Append and AppendDirect forms.
std::u16string appendResult(std::u16string_view source, std::u16string_view result, WriteBack writeBack);

}  // namespace moravel
