// Limits and faults around a command: an oversized result (the size bound
// of size_limit.h) or an allocation failure is reported instead of ending
// the editor. Core functions build their whole result before the edit area
// is written, so a command that throws has left the text as it was.
#pragma once

#include <functional>
#include <string>

namespace moravel::app {

class Workbench;
class MessageBoxService;

// Runs `command`; TextTooLarge and std::bad_alloc become a message box
// (kTextTooLargeMessage, kOutOfMemoryMessage). False when one was caught.
// Every way a command starts goes through it: menu entries, toolbar
// buttons and shortcuts (main_window.cpp), and a dialog's own buttons.
bool runGuarded(MessageBoxService* messages, const std::function<void()>& command);
// The same for an action a dialog or panel of `w` runs on the text, told
// through the window's message box.
bool runGuarded(Workbench& w, const std::function<void()>& action);

// The clipboard table of the start-up and the auto paste: the drawn table,
// or, when the table would exceed the size bound or memory runs out, the
// clipboard text unchanged (and `emptyClipboard` false).
std::u16string clipboardTableOrText(const std::u16string& clip, bool& emptyClipboard);

}  // namespace moravel::app
