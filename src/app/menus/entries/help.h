// The Help menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// Help
inline constexpr EntryId HelpTopics{menuhelp, 0};
inline constexpr EntryId MenuHints{menuhelp, 1};
inline constexpr EntryId HelpSeparator1{menuhelp, 2};
inline constexpr EntryId Website{menuhelp, 3};
inline constexpr EntryId Forum{menuhelp, 4};
inline constexpr EntryId MailAuthor{menuhelp, 5};
inline constexpr EntryId HelpPlaceHolder{menuhelp, 6};  // hidden, no caption
inline constexpr EntryId HelpSeparator2{menuhelp, 7};
inline constexpr EntryId About{menuhelp, 8};

}  // namespace entry

}  // namespace moravel::app
