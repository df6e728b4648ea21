/*
 * Decides whether the single start-up argument names a file or asks for a clipboard conversion,
 * and supplies an existence test on the real file system.
 */
#include "platform/startup_argument.h"

#include <filesystem>
#include <system_error>

#include "text/lines.h"
#include "text/native_path.h"

namespace moravel::app {

StartupArgument classifyStartupArgument(std::u16string_view argument,
                                        const std::function<bool(std::u16string_view)>& exists)
{
    StartupArgument r;
    if (trimView(argument).empty())
        return r;
    std::u16string_view s = argument;
    if (!s.empty() && s.front() == u'"')
        s.remove_prefix(1);
    if (!s.empty() && s.back() == u'"')
        s.remove_suffix(1);
    // With one quote pair stripped, "C:\a.txt" is a Path by its ":\"; a bare word such as abc is a
    // Path only when exists says so, and with an empty exists it is a ClipboardFilter.
    if (s.find(u":\\") != std::u16string_view::npos || s.find(u'/') != std::u16string_view::npos ||
        (!s.empty() && exists && exists(s))) {
        r.kind = StartupArgumentKind::Path;
        r.path.assign(s);
    } else {
        r.kind = StartupArgumentKind::ClipboardFilter;
    }
    return r;
}

bool pathExists(std::u16string_view name)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(pathToNative(name)), ec);
}

}  // namespace moravel::app
