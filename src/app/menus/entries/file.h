// The File menu's entries by name (entry_id.h says how an entry is addressed).
#pragma once

#include "menus/entry_id.h"

namespace moravel::app {

namespace entry {

using enum MenuArray;

// File
inline constexpr EntryId New{menufile, 0};
inline constexpr EntryId Open{menufile, 1};
inline constexpr EntryId Save{menufile, 2};
inline constexpr EntryId SaveAs{menufile, 3};
inline constexpr EntryId SaveAsWebPage{menufile, 4};
inline constexpr EntryId SendToTextEditor{menufile, 5};
inline constexpr EntryId FileSeparator1{menufile, 6};
inline constexpr EntryId PreviousFile{menufile, 7};
inline constexpr EntryId NextFile{menufile, 8};
inline constexpr EntryId BatchTidy{menufile, 9};
inline constexpr EntryId FolderSeparator{menufile, 10};
inline constexpr EntryId WordCount{menufile, 11};
inline constexpr EntryId FileSeparator2{menufile, 12};
inline constexpr EntryId PrintSetup{menufile, 13};
inline constexpr EntryId Print{menufile, 14};
inline constexpr EntryId FileSeparator3{menufile, 15};
inline constexpr EntryId Exit{menufile, 16};

}  // namespace entry

// The File entries of the folder commands, shown together.
inline constexpr EntryId kFolderEntries[] = {entry::PreviousFile, entry::NextFile, entry::BatchTidy,
                                             entry::FolderSeparator};

}  // namespace moravel::app
