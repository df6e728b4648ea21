#pragma once

namespace moravel {

// Restarts the running program once with glibc's malloc asked to back its
// blocks with transparent huge pages (GLIBC_TUNABLES glibc.malloc.hugetlb=1).
// Where the kernel gives huge pages only on request, touching a fresh
// 100 MB text otherwise costs a page fault per 4 KB, several times the work
// done on the text itself. Returns in the restarted program (with the
// environment as it was, so that programs it starts see no change), or at
// once when the setting is already made, the user set it, or the restart
// fails. Call first thing in main, before any thread or window exists.
void restartWithLargePages(char** argv);

}  // namespace moravel
