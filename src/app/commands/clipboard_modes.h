// The two clipboard modes: the filter that converts the clipboard and ends
// (started with an argument that is not a path), and the auto-paste monitor
// (Edit menu entry 6) that appends every new clipboard text to the edit area.
#pragma once


#include <string>
#include <string_view>

namespace moravel::app {

class Workbench;

// What the filter puts back on the clipboard: a spreadsheet copy drawn as a
// table, any other text reflowed. `emptyClipboard` is set when the table
// conversion asks for the clipboard to be emptied. A table over the size
// bound (or one memory does not suffice for) leaves the text as it was.
std::u16string clipboardFilterResult(std::u16string& clipboardText, bool looksLikeTable, bool& emptyClipboard);

// Runs the filter in a detached child process that keeps owning the
// clipboard until another program takes it, so the result outlives this
// process on X11 and Wayland. Call before any Qt application exists.
// Returns the exit code for the program, or -1 when the editor should start
// normally (the clipboard held no text, or no child could be made).
int runClipboardFilterProcess(int argc, char** argv);

// Under Wayland the filter reads and sets the clipboard through wl-clipboard's
// programs; without them it can do neither and says so.
inline constexpr char16_t kWaylandFilterNeedsTools[] =
    u"在 Wayland 下转换剪贴板要用 wl-clipboard 软件包中的 wl-paste 和 wl-copy，请先安装它。剪贴板未改动。";
inline constexpr char16_t kFilterResultNotSet[] = u"无法把转换结果放回剪贴板，剪贴板未改动。";

// Auto paste.
inline constexpr char16_t kMonitoringText[] = u"剪贴板监视中，程序将自动粘贴剪贴板中的文字到主编辑区...";
// Shown the first time auto paste is switched on under Wayland, where a
// window without the keyboard focus cannot read the clipboard.
inline constexpr char16_t kAutoPasteWaylandNote[] =
    u"在 Wayland 下，只有本窗口在前台时才能读到剪贴板：在其他程序中复制的文字，要等回到本窗口后才会自动粘贴，而且只粘贴最后复制的一段。";
// One tick of `Timer1`: a clipboard text that is neither the last one pasted
// nor our own Cut/Copy is appended with a line break (a spreadsheet copy as
// a table); the status bar shows the monitoring text.
void autoPasteTick(Workbench& w);
// entry::AutoPaste is ticked (the tidy and table commands then leave the
// clipboard alone).
bool autoPasteOn(const Workbench& w);
// Cut and Copy call this with the text they put on the clipboard: while auto
// paste is on it is remembered and never pasted back.
void noteOwnClipboard(Workbench& w, std::u16string_view text);

}  // namespace moravel::app
