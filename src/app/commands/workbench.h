// The main window as its commands, dialogs and printing see it: the shared
// state, the edit area, the services, the menu entries, toolbar buttons and
// status panels by name, and the window's life-cycle steps. The window
// itself (window/main_window.h) implements it; nothing below the window
// includes that header, so a change to how the window is built rebuilds the
// window alone.
//
// Features that live as long as the window (the undo history, the find
// state, an open dialog) are found by their type:
//
//   w.setFeature(new UndoWiring(w));   // owned by the window as a QObject child
//   UndoWiring* undo = w.feature<UndoWiring>();
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "commands/folder_list.h"
#include "platform/services.h"
#include "layout/table_chars.h"
#include "menus/entry_id.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace moravel::app {

class CommandTable;
class EditArea;
enum class Panel;
enum class Popup;
enum class Tool;

// State shared by the window's commands, living as long as the window.
struct WindowState {
    QString currentFile;   // full path of the file shown; empty when untitled
    bool dirty = false;    // unsaved changes
    bool recording = false;  // changes are recorded for undo (on from the end of start-up)
    TableChars tableChars;  // current table line characters (the line style)
    bool tableLineLock = false;  // typing keeps the table lines; some commands withdrawn

    FolderList List1;  // text files of the folder last opened (folder_list.h)
    // Auto paste: the text the monitor pasted last, and the text our own Cut
    // or Copy put on the clipboard while it was on (never pasted back).
    std::u16string lastPasted;
    std::u16string ownClipboard;
    // The clipboard's change count when the monitor last read it.
    std::optional<std::uint64_t> clipboardSeen;
};

class Workbench : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    WindowState state;

    virtual EditArea* editArea() const = 0;
    virtual Services& services() = 0;
    // Opens one of the editor's dialogs through the dialog service.
    virtual void openDialog(EditorDialog dialog) = 0;
    virtual CommandTable& commands() = 0;

    // Menu entries by name (menus/entries.h; the action of an entry that
    // opens a submenu is that submenu's menu action); nullptr if none.
    virtual QAction* entryAction(EntryId entry) const = 0;
    virtual QMenu* popupMenu(Popup id) const = 0;
    // The caption as shown, without the key text after a tab.
    virtual QString entryCaption(EntryId entry) const = 0;
    // Performs the click of an entry, as the user would: a disabled (or
    // hidden) entry does nothing, an entry with a tick flips it before its
    // command runs.
    virtual void clickEntry(EntryId entry) = 0;
    // Entries that have no command yet.
    virtual std::vector<EntryId> entriesWithoutCommand() const = 0;

    // Toolbar1 holds the buttons up to the boxes; the box bar after it, in
    // the same row, holds the three boxes and the help button.
    virtual QToolBar* toolbar() const = 0;
    virtual QToolBar* boxBar() const = 0;
    // Toolbar buttons, separators and place-holders by name.
    virtual QAction* toolAction(Tool position) const = 0;
    // Performs the click of a toolbar button (separators do nothing).
    virtual void clickToolButton(Tool position) = 0;
    // "Cmbh", "Cmbl" or "Combo1".
    virtual QComboBox* toolCombo(std::string_view name) const = 0;
    // Sets every button's visible and enabled state from its entry, the
    // window width and the lock (menus/toolbar_table.h).
    virtual void layoutToolbar() = 0;

    virtual QLabel* statusPanel(Panel panel) const = 0;
    virtual void setPanelText(Panel panel, const QString& text) = 0;
    virtual QString panelText(Panel panel) const = 0;

    // Start-up: the clipboard's table test, the argument (a path to open, or
    // the clipboard filter), the initial text, the fixed captions. Returns
    // false when the program should end without showing the window.
    virtual bool startUp(const QString& argumentString) = 0;
    // Loads a file into the edit area. On success: the ".LOG" stamp, the
    // size in panel 2, the title, not dirty. On failure the user is told and
    // nothing changes (title and currentFile included); returns false.
    virtual bool openTextFile(const QString& path) = 0;
    // Sets currentFile to `path` and opens it; a failed load restores the
    // previous currentFile.
    virtual bool openAsCurrentFile(const QString& path) = 0;
    // The save prompt: true when the caller may go on (close, new).
    virtual bool savePrompt() = 0;
    // Title for a file path, or the program name alone.
    virtual void setTitleFor(const QString& path) = 0;

    // A feature of the window by its type; nullptr when none was set or it
    // has been deleted (a closed dialog).
    template <class T>
    T* feature() const
    {
        const auto it = features_.find(std::type_index(typeid(T)));
        return it == features_.end() ? nullptr : static_cast<T*>(it->second.data());
    }
    template <class T>
    void setFeature(T* feature)
    {
        features_[std::type_index(typeid(T))] = feature;
    }

signals:
    // A click on a status-bar panel.
    void statusPanelClicked(moravel::app::Panel panel);

private:
    std::map<std::type_index, QPointer<QObject>> features_;
};

}  // namespace moravel::app
