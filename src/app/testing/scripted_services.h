// Services whose answers tests script, and which record what was asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "services.h"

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
    void setText(std::u16string_view text) override { content.assign(text); }
    void clear() override
    {
        content.clear();
        ++clears;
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

// A bundle of the three doubles and a fixed clock.
struct ScriptedServices {
    std::shared_ptr<ScriptedClipboard> clipboard = std::make_shared<ScriptedClipboard>();
    std::shared_ptr<ScriptedMessageBox> messageBox = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedInputBox> inputBox = std::make_shared<ScriptedInputBox>();
    QDateTime now = QDateTime(QDate(2024, 12, 31), QTime(9, 5, 7));

    Services services();
};

}  // namespace moravel::app::testing
