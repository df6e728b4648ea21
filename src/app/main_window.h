// The editor's single main window (`Frmmain`): toolbar, edit area, status
// bar and menu bar, all built from their data tables, and the window's life
// cycle: start-up, opening a file, the save prompt and shutdown.
#pragma once

#include <QMainWindow>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "command_table.h"
#include "folder_list.h"
#include "menu_table.h"
#include "services.h"
#include "table/table_chars.h"
#include "status_panels.h"
#include "toolbar_table.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;

namespace moravel::app {

class EditArea;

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

inline constexpr char16_t kProgramTitle[] = u"Moravel V4.20";

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    WindowState state;

    EditArea* editArea() const { return editArea_; }
    Services& services() { return services_; }
    // Opens one of the editor's dialogs through the dialog service.
    void openDialog(EditorDialog dialog);
    CommandTable& commands() { return commands_; }

    // Menu entries by name (entries.h; the action of an entry that opens a
    // submenu is that submenu's menu action); nullptr if none.
    QAction* entryAction(EntryId entry) const;
    QMenu* popupMenu(Popup id) const;
    // The caption as shown, without the key text after a tab.
    QString entryCaption(EntryId entry) const;
    // Performs the click of an entry, as the user would: a disabled (or
    // hidden) entry does nothing, an entry with a tick flips it before its
    // command runs.
    void clickEntry(EntryId entry);
    // Entries that have no command yet.
    std::vector<EntryId> entriesWithoutCommand() const;

    // Toolbar1 holds the buttons up to the boxes; the box bar after it, in
    // the same row, holds the three boxes and the help button. The box bar
    // always keeps its whole width, so a narrow window moves buttons of
    // Toolbar1 behind its overflow arrow, never the boxes.
    QToolBar* toolbar() const { return toolbar_; }
    QToolBar* boxBar() const { return boxBar_; }
    // Toolbar buttons, separators and place-holders by name.
    QAction* toolAction(Tool position) const;
    // Performs the click of a toolbar button (separators do nothing).
    void clickToolButton(Tool position);
    // "Cmbh", "Cmbl" or "Combo1".
    QComboBox* toolCombo(std::string_view name) const;
    // Sets every button's visible and enabled state from its entry, the
    // window width and the lock (toolbar_table.h): called on resizing and
    // by the lock; entry changes update their buttons by themselves.
    void layoutToolbar();

    QLabel* statusPanel(Panel panel) const;
    void setPanelText(Panel panel, const QString& text);
    QString panelText(Panel panel) const;

    // Start-up: the clipboard's table test, the argument (a path to open, or
    // the clipboard filter), the initial text, the fixed captions. Returns
    // false when the program should end without showing the window.
    bool startUp(const QString& argumentString);
    // Loads a file into the edit area. On success: the ".LOG" stamp, the
    // size in panel 2, the title, not dirty. On failure the user is told and
    // nothing changes (title and currentFile included); returns false.
    bool openTextFile(const QString& path);
    // Sets currentFile to `path` and opens it; a failed load restores the
    // previous currentFile.
    bool openAsCurrentFile(const QString& path);
    // The save prompt: true when the caller may go on (close, new).
    bool savePrompt();
    // Title for a file path, or the program name alone.
    void setTitleFor(const QString& path);

signals:
    void statusPanelClicked(moravel::app::Panel panel);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildMenus();
    QMenu* buildPopup(const PopupDef& def, QMenu* into);
    void buildToolbar();
    void buildStatusBar();
    void followEntries();
    void syncToolButton(const ToolButtonDef& def);
    // Places the three boxes at their lefts for the window width and pads
    // Toolbar1 so the box bar starts there (or as near after the buttons as
    // they allow).
    void placeToolBoxes();
    // The window is wider than the narrow toolbar layout.
    bool wideWindow() const;
    void onTextChanged(int pos, int removed, int added);
    void showEncoding();
    bool menuTakesKey(const QKeyEvent* e) const;
    // Shown and enabled, in menus that are all shown.
    bool entryReachable(const QAction* a) const;
    // The clipboard filter inside this process: converts the clipboard and
    // asks start-up to end (clipboard_filter.cpp). The program itself forks
    // first (runClipboardFilterProcess), so this runs only where that failed
    // or in tests.
    bool runClipboardFilter(std::u16string& clipboardText, bool looksLikeTable);

    Services services_;
    CommandTable commands_;
    EditArea* editArea_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QToolBar* boxBar_ = nullptr;
    QWidget* boxHolder_ = nullptr;  // holds the three boxes, placed inside it
    QWidget* leadIn_ = nullptr;     // Toolbar1's room before the separator ahead of the boxes
    std::map<EntryId, QAction*> entries_;
    std::map<Popup, QMenu*> popups_;
    std::map<Tool, QAction*> toolActions_;
    std::map<std::string_view, QComboBox*> combos_;
    std::array<QLabel*, 8> panels_{};
    QLabel* encodingPanel_ = nullptr;
    QLabel* lineBreakPanel_ = nullptr;
};

}  // namespace moravel::app
