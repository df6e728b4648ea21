// Services whose answers tests script, and which record what was asked.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace moravel::app::testing {

// An in-process clipboard. `text()` passes through the same line-break rule
// as the real one (LF or CR from other programs become CR LF) when
// `normalizeOnRead` is set.
class ScriptedClipboard : public ClipboardService {
public:
    std::u16string content;
    bool normalizeOnRead = true;
    int reads = 0;
    int clears = 0;

    std::u16string text() override;
    // Presence only; not counted in `reads`.
    bool hasText() override { return !content.empty(); }
    // Followed only when a test sets it; setText and clear then count.
    std::optional<std::uint64_t> changes;
    std::optional<std::uint64_t> changeCount() override { return changes; }
    void setText(std::u16string_view text) override
    {
        content.assign(text);
        if (changes)
            ++*changes;
    }
    void clear() override
    {
        content.clear();
        ++clears;
        if (changes)
            ++*changes;
    }
};

class ScriptedMessageBox : public MessageBoxService {
public:
    struct Call {
        std::u16string text;
        MessageIcon icon;
        MessageButtons buttons;
        std::u16string title;
    };
    // Answers given in order; when they run out, Cancel where it is offered
    // and OK otherwise (what Esc does).
    std::deque<MessageResult> answers;
    std::vector<Call> calls;

    MessageResult show(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                       std::u16string_view title) override;
};

class ScriptedInputBox : public InputBoxService {
public:
    struct Call {
        std::u16string prompt;
        std::u16string title;
        std::u16string defaultText;
    };
    // Answers given in order; when they run out, the empty string (Cancel).
    std::deque<std::u16string> answers;
    std::vector<Call> calls;

    std::u16string ask(std::u16string_view prompt, std::u16string_view title,
                       std::u16string_view defaultText) override;
};

// File dialogs answered from a script: each answer is a path, or nullopt for
// Cancel; when they run out, Cancel.
class ScriptedFileDialog : public FileDialogService {
public:
    struct Call {
        bool save;
        std::u16string filter;
        QString suggestedName;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Call> calls;

    std::optional<QString> openFile(std::u16string_view filter) override;
    std::optional<QString> saveFile(std::u16string_view filter, const QString& suggestedName) override;

private:
    std::optional<QString> next();
};

// Records the files handed to the desktop instead of starting programs.
class ScriptedDesktop : public DesktopService {
public:
    std::vector<QString> opened;
    bool succeed = true;
    // Called with the path while the file still exists (a real program would
    // read it then).
    std::function<void(const QString&)> onOpen;

    bool openFile(const QString& path) override;
};

// Records the dialogs commands open; unless `openRegistered` is off, the
// registered dialog then opens as in the program.
class ScriptedDialogs : public DialogService {
public:
    std::vector<EditorDialog> opened;
    bool openRegistered = true;
    // Called when a dialog is asked for, before it opens.
    std::function<void(EditorDialog)> onOpen;

    void open(EditorDialog dialog, Workbench& window) override;
};

// A bundle of the doubles and a fixed clock.
struct ScriptedServices {
    std::shared_ptr<ScriptedClipboard> clipboard = std::make_shared<ScriptedClipboard>();
    std::shared_ptr<ScriptedMessageBox> messageBox = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedInputBox> inputBox = std::make_shared<ScriptedInputBox>();
    std::shared_ptr<ScriptedFileDialog> fileDialog = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<ScriptedDesktop> desktop = std::make_shared<ScriptedDesktop>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    QDateTime now = QDateTime(QDate(2024, 12, 31), QTime(9, 5, 7));

    Services services();
};

}  // namespace moravel::app::testing
