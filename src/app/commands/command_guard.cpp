/*
 * Runs a command so that an oversized result or a failed allocation becomes a warning box instead
 * of escaping, and converts a clipboard copy to a table with the unchanged text as fallback.
 */
#include "commands/command_guard.h"

#include <new>

#include "platform/services.h"
#include "commands/workbench.h"
#include "table/text2table.h"
#include "text/size_limit.h"

namespace moravel::app {

bool runGuarded(MessageBoxService* messages, const std::function<void()>& command)
{
    std::u16string_view message;
    try {
        command();
        return true;
    } catch (const TextTooLarge&) {
        message = kTextTooLargeMessage;
    } catch (const std::bad_alloc&) {
        message = kOutOfMemoryMessage;
    }
    // Without a message service the fault stays silent; only the false return reports it.
    if (messages)
        messages->show(message, MessageIcon::Warning, MessageButtons::Ok, u"提示");
    return false;
}

bool runGuarded(Workbench& w, const std::function<void()>& action)
{
    return runGuarded(w.services().messageBox.get(), action);
}

std::u16string clipboardTableOrText(const std::u16string& clip, bool& emptyClipboard)
{
    emptyClipboard = false;
    try {
        // Works on a copy, so `clip` is still intact for the fallback return.
        std::u16string source = clip;
        bool empty = false;
        std::u16string table = spreadsheetToTable(source, empty);
        emptyClipboard = empty;
        return table;
    } catch (const TextTooLarge&) {
    } catch (const std::bad_alloc&) {
    }
    return clip;
}

}  // namespace moravel::app
