// Makes the editor's main window on a set of services: the program's own
// (main.cpp) or a test's scripted ones. Callers see the window as its
// workbench and need not include the window's own header.
#pragma once

#include <memory>

#include "commands/workbench.h"

namespace moravel::app {

std::unique_ptr<Workbench> makeMainWindow(Services services);

}  // namespace moravel::app
