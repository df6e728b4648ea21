// Caps Lock and Num Lock as the keyboard's indicator lights show them
// (the kernel's LED class devices, readable on X11 and Wayland alike).
#pragma once

#include <optional>
#include <string_view>

namespace moravel::app {

// On or off as the first matching indicator says (`name` is "capslock" or
// "numlock"); nothing when the system exposes no such indicator.
std::optional<bool> keyboardLock(std::string_view name);

}  // namespace moravel::app
