// The status bar's panels as data, by position from 1.
#pragma once

#include <span>
#include <string_view>

namespace moravel::app {

struct StatusPanelDef {
    int position;
    std::u16string_view text;     // at start
    std::u16string_view tooltip;
    int minimumWidthChars;        // in ASCII columns of the status bar font
    bool stretch;                 // takes the room that is left
};

std::span<const StatusPanelDef> statusPanels();

// Panel 2 is the shared message line; panel 3 belongs to the table-line lock.
inline constexpr int kMessagePanel = 2;
inline constexpr int kLockPanel = 3;
inline constexpr int kStatusPanelCount = 8;

}  // namespace moravel::app
