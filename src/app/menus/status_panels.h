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

// The texts of the lock panel: locked from the menu, unlocked, locked by
// the auto table.
inline constexpr std::u16string_view kLockedPanelText = u"表线锁定,部分功能失效";
inline constexpr std::u16string_view kUnlockedPanelText = u"取消表线锁定";
inline constexpr std::u16string_view kAutoTableLockPanelText = u"表线锁定状态，部分功能失效";

// Every panel is as wide as the widest text it shows needs, except the
// message panel, which takes the room that is left; a text too long for its
// panel is shown shortened with "…", never drawn over a neighbour.
struct StatusPanelDef {
    Panel position;
    std::u16string_view text;     // at start
    std::u16string_view tooltip;
    std::u16string_view widest;   // the widest text it shows; empty: the one at start
    bool stretch;                 // takes the room that is left
};

std::span<const StatusPanelDef> statusPanels();

inline constexpr int kStatusPanelCount = 8;

}  // namespace moravel::app
