// Where the editor's dialogs come from: each dialog's module registers how
// to open it, from its own file, with a static DialogInstaller:
//
//   static const DialogInstaller install(EditorDialog::TextToTable,
//                                        [](Workbench& w) { ...show the dialog over w... });
//
// Commands open dialogs through the dialog service (Workbench::openDialog),
// so tests can see which dialog a command opens without showing it.
#pragma once

#include "platform/services.h"

namespace moravel::app {

using OpenDialog = void (*)(Workbench&);

struct DialogInstaller {
    DialogInstaller(EditorDialog dialog, OpenDialog open);
};

// The opener registered for `dialog`, or nullptr.
OpenDialog registeredDialog(EditorDialog dialog);

}  // namespace moravel::app
