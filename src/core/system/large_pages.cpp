#include "system/large_pages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace moravel {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kSetting = "glibc.malloc.hugetlb=1";
// Carries the user's own GLIBC_TUNABLES ("-" when there was none) across
// the restart, so that the restarted program can put it back.
constexpr const char* kSaved = "MORAVEL_SAVED_TUNABLES";

void restoreTunables(const std::string& saved)
{
    if (saved == "-")
        ::unsetenv(kTunables);
    else
        ::setenv(kTunables, saved.c_str(), 1);
    ::unsetenv(kSaved);
}

}  // namespace

void restartWithLargePages(char** argv)
{
    if (const char* saved = std::getenv(kSaved)) {
        restoreTunables(saved);  // this is the restarted program
        return;
    }
    const char* own = std::getenv(kTunables);
    if (own && std::strstr(own, "glibc.malloc.hugetlb"))
        return;  // chosen already, by the user or by an earlier start
    const std::string saved = own ? own : "-";
    const std::string wanted = own && *own ? std::string(own) + ":" + kSetting : std::string(kSetting);
    if (::setenv(kSaved, saved.c_str(), 1) != 0 || ::setenv(kTunables, wanted.c_str(), 1) != 0) {
        restoreTunables(saved);
        return;
    }
    // The resolved path, so that the process keeps its own name.
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        ::execv(self, argv);
    }
    restoreTunables(saved);  // no restart: go on as started
}

}  // namespace moravel
