// Standard icons of menu entries: the freedesktop icon name an entry shows
// beside its caption, where the icon themes have one for what it does.
#pragma once

#include <string_view>

#include "menus/entry_id.h"

namespace moravel::app {

// The entry's standard icon name: its toolbar button's where it has one,
// else the menu's own list; "" for none.
std::string_view standardIconName(EntryId entry);

}  // namespace moravel::app
