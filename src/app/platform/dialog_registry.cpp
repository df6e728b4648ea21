/*
 * Maps each dialog to its opener; a later DialogInstaller for the same dialog replaces the earlier
 * one.
 */
#include "platform/dialog_registry.h"

#include <map>

namespace moravel::app {

namespace {

// Built on first use, so installers in other files' static initialisers find it ready.
std::map<EditorDialog, OpenDialog>& registry()
{
    static std::map<EditorDialog, OpenDialog> openers;
    return openers;
}

}  // namespace

DialogInstaller::DialogInstaller(EditorDialog dialog, OpenDialog open) { registry()[dialog] = open; }

OpenDialog registeredDialog(EditorDialog dialog)
{
    const auto it = registry().find(dialog);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace moravel::app
