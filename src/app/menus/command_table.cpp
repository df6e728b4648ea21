/*
 * Maps each entry to its command and keeps one optional wrapper per control array; run finds the
 * command and passes it through its array's wrapper if one is set. Installers collect in a static
 * list, in registration order.
 */
#include "menus/command_table.h"
#include "menus/entry_id.h"

namespace moravel::app {

namespace {

std::size_t slot(MenuArray a) { return static_cast<std::size_t>(a); }

std::vector<InstallCommands>& installers()
{
    // Function-local, so it exists before the first push, whatever the static initialisation order
    // between files.
    static std::vector<InstallCommands> list;
    return list;
}

}  // namespace

void CommandTable::set(EntryId entry, Command command) { commands_[entry] = std::move(command); }

bool CommandTable::has(EntryId entry) const
{
    const auto it = commands_.find(entry);
    return it != commands_.end() && it->second;
}

void CommandTable::setWrapper(MenuArray array, Wrapper wrapper) { wrappers_[slot(array)] = std::move(wrapper); }

bool CommandTable::run(EntryId entry) const
{
    const auto it = commands_.find(entry);
    if (it == commands_.end() || !it->second)
        return false;
    // A copy: the command may replace its own table entry while it runs.
    const Command command = it->second;
    // Chosen by the entry's own array, so a submenu entry gets its submenu's wrapper, not the
    // parent menu's.
    if (const Wrapper& w = wrappers_[slot(entry.array)])
        w(entry, command);
    else
        command();
    return true;
}

CommandInstaller::CommandInstaller(InstallCommands install) { installers().push_back(install); }

const std::vector<InstallCommands>& commandInstallers() { return installers(); }

}  // namespace moravel::app
