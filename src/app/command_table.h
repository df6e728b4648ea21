// What each menu entry runs. Every menu's click handler looks the entry up
// here by its number; an entry without a command does nothing. Toolbar
// buttons and shortcuts reach the same entries.
//
// A later command module registers itself in its own file:
//
//   static const CommandInstaller installTidy([](MainWindow& w) {
//       w.commands().setWrapper(MenuArray::menuzhengli, [&w](int index, const Command& run) {
//           ...shared preamble of the menu...
//           run();
//       });
//       w.commands().set(MenuArray::menuzhengli, 0, [&w] { ... });
//   });
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "menu_table.h"

namespace moravel::app {

class MainWindow;

using Command = std::function<void()>;

class CommandTable {
public:
    void set(MenuArray array, int index, Command command);
    bool has(MenuArray array, int index) const;
    // Runs around every entry of one menu that has a command: the menu's
    // shared steps (a clipboard backup, a preamble) go here once.
    using Wrapper = std::function<void(int index, const Command& command)>;
    void setWrapper(MenuArray array, Wrapper wrapper);
    // Runs the entry's command; false when it has none.
    bool run(MenuArray array, int index) const;

private:
    std::array<std::map<int, Command>, kMenuArrayCount> commands_;
    std::array<Wrapper, kMenuArrayCount> wrappers_;
};

// Installs the commands of one module into a new main window.
using InstallCommands = void (*)(MainWindow&);

struct CommandInstaller {
    explicit CommandInstaller(InstallCommands install);
};

// Every registered installer, in registration order.
const std::vector<InstallCommands>& commandInstallers();

}  // namespace moravel::app
