/*
 * Adapts the window's edit area to the core's TextArea interface, each override forwarding to one
 * edit-area call, and wraps the core's text-command runner so that a menu command can run a
 * TextCommand on the window's edit area.
 */
#include "commands/edit_area_text.h"

#include "editor/edit_area.h"
#include "commands/workbench.h"

namespace moravel::app {

std::int32_t EditAreaText::textLength() const { return area_.TextLength(); }
std::u16string EditAreaText::textRange(std::int32_t start, std::int32_t length) const
{
    return area_.TextRange(start, length);
}
std::u16string EditAreaText::wholeText() const { return area_.Text(); }
std::int32_t EditAreaText::selectionStart() const { return area_.SelStart(); }
std::int32_t EditAreaText::selectionLength() const { return area_.SelLength(); }
void EditAreaText::setSelStart(std::int32_t start) { area_.setSelStart(start); }
void EditAreaText::setSelLength(std::int32_t length) { area_.setSelLength(length); }
void EditAreaText::setSelText(std::u16string_view text) { area_.setSelText(text); }
void EditAreaText::replaceRange(std::int32_t start, std::int32_t length, std::u16string_view text)
{
    area_.replaceRange(start, length, text);
}
void EditAreaText::setText(std::u16string_view text) { area_.setText(text); }
// The selection is hidden by stopping the viewport's repaints, so changes made while hidden show
// only once updates are turned back on.
void EditAreaText::hideSelection(bool hide) { area_.viewport()->setUpdatesEnabled(!hide); }
void EditAreaText::setFocus() { area_.SetFocus(); }

bool runTextCommand(Workbench& w, const TextCommand& command)
{
    EditAreaText area(*w.editArea());
    return moravel::runTextCommand(area, command);
}

Command textCommand(Workbench& w, TextCommand command)
{
    // The command is moved into the closure, but the workbench is captured by reference, so the
    // returned Command must not outlive `w`.
    return [&w, command = std::move(command)] { runTextCommand(w, command); };
}

}  // namespace moravel::app
