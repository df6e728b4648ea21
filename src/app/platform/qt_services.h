// The Qt realisation of the clipboard, message box and input box.
#pragma once

#include <QMetaObject>

#include <optional>

#include "platform/services.h"

namespace moravel::app {

// The CLIPBOARD selection. Text from other programs ends lines with LF (or
// CR): on the way in every line break becomes CR LF.
class QtClipboard : public ClipboardService {
public:
    QtClipboard();
    ~QtClipboard() override;
    QtClipboard(const QtClipboard&) = delete;
    QtClipboard& operator=(const QtClipboard&) = delete;

    std::u16string text() override;
    // Answered from memory until the clipboard reports a change: the
    // selection refresh asks on every caret move.
    bool hasText() override;
    std::optional<std::uint64_t> changeCount() override { return changes_; }
    void setText(std::u16string_view text) override;
    void clear() override;

private:
    std::optional<bool> hasText_;
    std::uint64_t changes_ = 0;
    QMetaObject::Connection watch_;
};

class QtMessageBox : public MessageBoxService {
public:
    MessageResult show(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                       std::u16string_view title) override;
};

// Opens what the dialog's module registered (dialog_registry.h).
class QtDialogs : public DialogService {
public:
    void open(EditorDialog dialog, Workbench& window) override;
};

class QtInputBox : public InputBoxService {
public:
    std::u16string ask(std::u16string_view prompt, std::u16string_view title,
                       std::u16string_view defaultText) override;
};

// CR LF shown as one line break in a Qt label.
QString displayText(std::u16string_view text);

}  // namespace moravel::app
