/*
 * Keeps one map per menu from entry number to command, plus an optional wrapper per menu; run
 * finds the entry, copies it and calls it directly or through the wrapper. Each CommandInstaller
 * object appends its function to one shared list, which commandInstallers returns in registration
 * order.
 */
#include "command_table.h"

namespace moravel::app {

namespace {

std::size_t slot(MenuArray a) { return static_cast<std::size_t>(a); }

std::vector<InstallCommands>& installers()
{
    // A function-local static is built on first use, so installers constructed during static
    // initialization in any file find the list ready.
    static std::vector<InstallCommands> list;
    return list;
}

}  // namespace

void CommandTable::set(MenuArray array, int index, Command command)
{
    // Storing an empty Command keeps the key, but has and run treat it as no command.
    commands_[slot(array)][index] = std::move(command);
}

bool CommandTable::has(MenuArray array, int index) const
{
    const auto& m = commands_[slot(array)];
    const auto it = m.find(index);
    return it != m.end() && it->second;
}

void CommandTable::setWrapper(MenuArray array, Wrapper wrapper) { wrappers_[slot(array)] = std::move(wrapper); }

bool CommandTable::run(MenuArray array, int index) const
{
    const auto& m = commands_[slot(array)];
    const auto it = m.find(index);
    if (it == m.end() || !it->second)
        return false;
    // A copy: the command may replace its own table entry while it runs.
    const Command command = it->second;
    if (const Wrapper& w = wrappers_[slot(array)])
        w(index, command);
    else
        command();
    return true;
}

CommandInstaller::CommandInstaller(InstallCommands install) { installers().push_back(install); }

const std::vector<InstallCommands>& commandInstallers() { return installers(); }

}  // namespace moravel::app
