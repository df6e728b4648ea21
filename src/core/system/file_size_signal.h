#pragma once

namespace moravel {

// Ignores SIGXFSZ, so that a write past the file-size limit (ulimit -f)
// fails with EFBIG and takes the program's failed-write path (a message,
// nothing lost) instead of ending the program.
void ignoreFileSizeSignal();

}  // namespace moravel
