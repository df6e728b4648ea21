// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// What a piece reader hands on: the bytes read and not yet taken, whether
// the file ends after them, and the file's size on disk (to reserve for).
struct FilePiece {
    std::string_view bytes;
    bool atEnd = false;
    std::uintmax_t fileSize = 0;
};
// Returns how many bytes it took from the front.
using PieceTaker = std::function<std::size_t(const FilePiece&)>;

// Reads a regular file in pieces of `pieceBytes`, for a reader that never
// needs it whole: after each read `take` gets what it left of the earlier
// pieces followed by the new one (when it takes nothing, the next piece is
// added to the same bytes), and once more with `atEnd` at the end of the
// file. The errors are readFileBytes's; the result's bytes stay empty.
FileRead readFilePieces(const std::string& path, std::uintmax_t maxBytes, const PieceTaker& take,
                        std::size_t pieceBytes = std::size_t(1) << 18);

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

// Fills the file given as an open descriptor (written from its start);
// returns 0 when complete, else an errno value (or -1 without one).
using FileFiller = std::function<int(int fd)>;

// writeFile for data that is produced straight into the file: `fill` writes
// it into the unnamed file, and everything else happens as above. The
// descriptor also opens as "/proc/self/fd/N" for writers that take a name.
// A refused target is refused before `fill` runs; a failed `fill` leaves
// the target as it was and nothing behind.
FileWrite writeFileWith(const std::string& path, const FileFiller& fill);

// writeFile without the system's reason.
inline FileError writeFileAtomically(const std::string& path, const std::string& bytes)
{
    return writeFile(path, bytes).error;
}

}  // namespace moravel
