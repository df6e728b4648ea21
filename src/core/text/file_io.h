// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <string>

#include "text/size_limit.h"

namespace moravel {

enum class FileError { None, Missing, NotAFile, Unreadable, TooLarge, ReadOnly, Unwritable, WriteFailed };

struct FileRead {
    FileError error = FileError::None;
    std::string bytes;
    std::uintmax_t size = 0;  // size on disk
    int systemError = 0;      // errno behind Unreadable (a link loop, no permission...)
};

// Reads a regular file whole. Files above `maxBytes` are refused.
FileRead readFileBytes(const std::string& path, std::uintmax_t maxBytes = kMaxTextBytes);

struct FileWrite {
    FileError error = FileError::None;
    int systemError = 0;  // errno behind a failure, 0 when there is none
};

// Writes `bytes` so that the target is always either the old file or the
// complete new one, and a program killed mid-write leaves nothing behind:
// the data goes to an unnamed file in the target's folder (O_TMPFILE; a
// named temporary where the file system has none), is flushed to disk, is
// given a temporary name only once complete and is renamed over `path`;
// then the folder is flushed. An existing target keeps its permissions and,
// where the system permits, its owner and group; a target the user may not
// write (no write permission for the user, or none at all) is refused with
// ReadOnly before anything is written. A new file gets 0666 less the umask.
FileWrite writeFile(const std::string& path, const std::string& bytes);

// writeFile without the system's reason.
inline FileError writeFileAtomically(const std::string& path, const std::string& bytes)
{
    return writeFile(path, bytes).error;
}

}  // namespace moravel
