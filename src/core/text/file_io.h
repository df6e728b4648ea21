// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <string>

namespace moravel {

enum class FileError { None, Missing, NotAFile, Unreadable, TooLarge, Unwritable, WriteFailed };

struct FileRead {
    FileError error = FileError::None;
    std::string bytes;
    std::uintmax_t size = 0;  // size on disk
};

// Reads a regular file whole. Files above `maxBytes` are refused.
FileRead readFileBytes(const std::string& path, std::uintmax_t maxBytes = std::uintmax_t(1) << 31);

// Writes `bytes` to a new temporary file in the target's folder, flushes it
// to disk and renames it over `path`, so the target is always either the old
// file or the complete new one. An existing file keeps its permissions.
FileError writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace moravel
