/*
 * Test versions of the app's services for the GUI tests. Each one records its calls in a public
 * list and answers from a queue the test fills, taking the front answer first. When the queue is
 * empty, it falls back to a fixed answer. ScriptedServices::services packs them all into one
 * Services value.
 */
#include "testing/scripted_services.h"

#include "platform/dialog_registry.h"
#include "text/lines.h"

namespace moravel::app::testing {

std::u16string ScriptedClipboard::text()
{
    ++reads;
    // Every read is counted; line breaks are normalized only when normalizeOnRead is set.
    return normalizeOnRead ? normalizeLineBreaks(content) : content;
}

MessageResult ScriptedMessageBox::show(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                                       std::u16string_view title)
{
    calls.push_back({std::u16string(text), icon, buttons, std::u16string(title)});
    if (!answers.empty()) {
        const MessageResult r = answers.front();
        answers.pop_front();
        return r;
    }
    // With no answer queued, an Ok-only box returns Ok and any other buttons return Cancel.
    return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::Cancel;
}

std::u16string ScriptedInputBox::ask(std::u16string_view prompt, std::u16string_view title,
                                     std::u16string_view defaultText)
{
    calls.push_back({std::u16string(prompt), std::u16string(title), std::u16string(defaultText)});
    // No queued answer gives an empty string.
    if (answers.empty())
        return {};
    std::u16string r = std::move(answers.front());
    answers.pop_front();
    return r;
}

std::optional<QString> ScriptedFileDialog::next()
{
    if (answers.empty())
        return std::nullopt;
    // A queued nullopt acts like a cancelled dialog, and so does an empty queue.
    std::optional<QString> r = std::move(answers.front());
    answers.pop_front();
    return r;
}

std::optional<QString> ScriptedFileDialog::openFile(std::u16string_view filter)
{
    calls.push_back({false, std::u16string(filter), QString()});
    return next();
}

std::optional<QString> ScriptedFileDialog::saveFile(std::u16string_view filter, const QString& suggestedName)
{
    calls.push_back({true, std::u16string(filter), suggestedName});
    return next();
}

bool ScriptedDesktop::openFile(const QString& path)
{
    opened.push_back(path);
    if (onOpen)
        onOpen(path);
    return succeed;
}

void ScriptedDialogs::open(EditorDialog dialog, Workbench& window)
{
    opened.push_back(dialog);
    if (onOpen)
        onOpen(dialog);
    // The registered dialog is opened only when openRegistered is set and a dialog is registered
    // for that value.
    if (openRegistered)
        if (const OpenDialog openDialog = registeredDialog(dialog))
            openDialog(window);
}

Services ScriptedServices::services()
{
    Services s;
    s.clipboard = clipboard;
    s.messageBox = messageBox;
    s.inputBox = inputBox;
    // Captures this, so each call reads the current value of now, which the test may change later;
    // the ScriptedServices must outlive the Services.
    s.now = [this] { return now; };
    s.fileDialog = fileDialog;
    s.desktop = desktop;
    s.dialogs = dialogs;
    return s;
}

}  // namespace moravel::app::testing
