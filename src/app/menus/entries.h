// Every menu entry by name: the headers of all the bar's menus, for the
// tables that walk every menu (the menu and toolbar tables, the window that
// builds them). A command module includes only its own menus' headers.
#pragma once

#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"
#include "menus/entries/table.h"
#include "menus/entries/tidy.h"
