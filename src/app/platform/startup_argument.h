// What the start-up argument asks for. No Qt here: the clipboard filter has
// to decide before the Qt application exists.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace moravel::app {

enum class StartupArgumentKind {
    None,             // no argument (or only spaces): a normal start
    Path,             // a file to open
    ClipboardFilter,  // anything else: convert the clipboard and end
};

struct StartupArgument {
    StartupArgumentKind kind = StartupArgumentKind::None;
    std::u16string path;  // for Path: the argument without its enclosing quotes
};

// The whole argument string is one path when, after removing one leading and
// one trailing double quote, it contains ":\" or "/", or names an existing
// file (`exists`, relative to the working folder).
StartupArgument classifyStartupArgument(std::u16string_view argument,
                                        const std::function<bool(std::u16string_view)>& exists);

// `exists` for the real file system.
bool pathExists(std::u16string_view name);

}  // namespace moravel::app
