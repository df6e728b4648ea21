// The editor's single main window (`Frmmain`): toolbar, edit area, status
// bar and menu bar, all built from their data tables, and the window's life
// cycle: start-up, opening a file, the save prompt and shutdown.
#pragma once

#include <array>
#include <map>
#include <string_view>

#include "commands/workbench.h"
#include "menus/command_table.h"
#include "menus/menu_table.h"
#include "menus/status_panels.h"
#include "menus/toolbar_table.h"

namespace moravel::app {

class MainWindow : public Workbench {
    Q_OBJECT
public:
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The workbench (commands/workbench.h says what each one does).
    EditArea* editArea() const override { return editArea_; }
    Services& services() override { return services_; }
    void openDialog(EditorDialog dialog) override;
    CommandTable& commands() override { return commands_; }
    QAction* entryAction(EntryId entry) const override;
    QMenu* popupMenu(Popup id) const override;
    QString entryCaption(EntryId entry) const override;
    void clickEntry(EntryId entry) override;
    std::vector<EntryId> entriesWithoutCommand() const override;
    // The box bar always keeps its whole width, so a narrow window moves
    // buttons of Toolbar1 behind its overflow arrow, never the boxes.
    QToolBar* toolbar() const override { return toolbar_; }
    QToolBar* boxBar() const override { return boxBar_; }
    QAction* toolAction(Tool position) const override;
    void clickToolButton(Tool position) override;
    QComboBox* toolCombo(std::string_view name) const override;
    // Called on resizing and by the lock; entry changes update their buttons
    // by themselves.
    void layoutToolbar() override;
    QLabel* statusPanel(Panel panel) const override;
    void setPanelText(Panel panel, const QString& text) override;
    QString panelText(Panel panel) const override;
    bool startUp(const QString& argumentString) override;
    bool openTextFile(const QString& path) override;
    bool openAsCurrentFile(const QString& path) override;
    bool savePrompt() override;
    void setTitleFor(const QString& path) override;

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
