// The system services the window talks to, behind small interfaces so that
// tests can answer them: the clipboard, the message box, the input box, the
// clock, the file dialogs, the desktop's default programs and the editor's
// own dialogs.
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

namespace moravel::app {

// Plain text on the system clipboard. Text coming in has its line breaks in
// the model's form (CR LF); text going out is put there exactly.
class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // The clipboard's text; empty when it holds none.
    virtual std::u16string text() = 0;
    // Whether the clipboard holds any text, for callers that need only that:
    // implementations answer without fetching and converting the text where
    // they can.
    virtual bool hasText() { return !text().empty(); }
    // A number that changes whenever the clipboard's content may have
    // changed, or none where changes are not followed: lets a poller skip
    // fetching a text it has already seen.
    virtual std::optional<std::uint64_t> changeCount() { return std::nullopt; }
    virtual void setText(std::u16string_view text) = 0;
    virtual void clear() = 0;
};

enum class MessageIcon { Information, Warning };
enum class MessageButtons { Ok, OkCancel, YesNoCancel };
enum class MessageResult { Ok, Cancel, Yes, No };

// A modal message box. Closing it with its close box or Esc counts as Cancel
// where Cancel is offered.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageResult show(std::u16string_view text, MessageIcon icon, MessageButtons buttons,
                               std::u16string_view title) = 0;
};

// A modal input box: the entry's text on OK, the empty string on Cancel.
class InputBoxService {
public:
    virtual ~InputBoxService() = default;
    virtual std::u16string ask(std::u16string_view prompt, std::u16string_view title,
                               std::u16string_view defaultText) = 0;
};

// The open and save file dialogs. `filter` is a list of description and
// pattern pairs separated by "|"; an empty `suggestedName` keeps the name the
// dialog held from its last use. nullopt when the user cancels.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> openFile(std::u16string_view filter) = 0;
    virtual std::optional<QString> saveFile(std::u16string_view filter, const QString& suggestedName) = 0;
};

// Hands a file to the desktop's default program for it (a text editor, a web
// browser). False when nothing could be started.
class DesktopService {
public:
    virtual ~DesktopService() = default;
    virtual bool openFile(const QString& path) = 0;
};

class Workbench;

// The editor's own dialogs that commands open over the main window.
enum class EditorDialog {
    AutoTable,      // `Frmexcel`
    TextToTable,    // `Frmwbbg`
    ColumnReorder,  // `Frmblhh`
    CharArt,        // `Frmzhua`
    Font,           // the edit area's font
};

// Opens an editor dialog. The Qt service runs what the dialog's module
// registered with a DialogInstaller (dialog_registry.h); a dialog nobody
// registered opens nothing.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void open(EditorDialog dialog, Workbench& window) = 0;
};

struct Services {
    std::shared_ptr<ClipboardService> clipboard;
    std::shared_ptr<MessageBoxService> messageBox;
    std::shared_ptr<InputBoxService> inputBox;
    std::function<QDateTime()> now;
    std::shared_ptr<FileDialogService> fileDialog;
    std::shared_ptr<DesktopService> desktop;
    std::shared_ptr<DialogService> dialogs;
};

// The Qt services of the running program.
Services qtServices();

}  // namespace moravel::app
