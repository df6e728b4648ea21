// The status bar's panels as data, by position from 1.
#pragma once

#include <span>
#include <string_view>

namespace moravel::app {

// The panels by name, in position order from 1.
enum class Panel {
    Help = 1,
    Message,  // the shared message line
    Lock,     // the table-line lock
    Insert,   // insert or overwrite
    Caps,
    Num,
    Date,
    Time,
};

struct StatusPanelDef {
    Panel position;
    std::u16string_view text;     // at start
    std::u16string_view tooltip;
    int minimumWidthChars;        // in ASCII columns of the status bar font
    bool stretch;                 // takes the room that is left
};

std::span<const StatusPanelDef> statusPanels();

inline constexpr int kStatusPanelCount = 8;

}  // namespace moravel::app
