// What each menu entry runs. A menu click, its toolbar button and its
// shortcut all come here by the entry's name; an entry without a command
// does nothing.
//
// A command module installs itself from its own file (see "How to add a
// command" in docs/ARCHITECTURE.md):
//
//   static const CommandInstaller install([](Workbench& w) {
//       w.commands().set(entry::SwapLeftRight,
//                        textCommand(w, {TextSource::SelectionElseWhole, always(left2right), WriteBack::Replace}));
//   });
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "menus/entry_id.h"

namespace moravel::app {

class Workbench;

using Command = std::function<void()>;

class CommandTable {
public:
    void set(EntryId entry, Command command);
    bool has(EntryId entry) const;
    // Runs around every entry of one menu that has a command: the menu's
    // shared steps (a clipboard backup, a preamble) go here once.
    using Wrapper = std::function<void(EntryId entry, const Command& command)>;
    void setWrapper(MenuArray array, Wrapper wrapper);
    // Runs the entry's command; false when it has none.
    bool run(EntryId entry) const;

private:
    std::map<EntryId, Command> commands_;
    std::array<Wrapper, kMenuArrayCount> wrappers_;
};

// Installs the commands of one module into a new main window.
using InstallCommands = void (*)(Workbench&);

struct CommandInstaller {
    explicit CommandInstaller(InstallCommands install);
};

// Every registered installer, in registration order.
const std::vector<InstallCommands>& commandInstallers();

}  // namespace moravel::app
