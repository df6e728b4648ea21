#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

namespace moravel {

namespace fs = std::filesystem;

namespace {

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

FileRead readFailed(FileError e, int err = 0)
{
    FileRead r;
    r.error = e;
    r.systemError = err;
    return r;
}

// The process umask without changing it (the kernel reports it since 4.7);
// 022 when it cannot be read.
mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            unsigned value = 022;
            status >> std::oct >> value;
            return mode_t(value);
        }
        status.ignore(1 << 16, '\n');
    }
    return 022;
}

bool writeAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// A name in `dir` for the finished temporary: hidden, after the target.
std::string temporaryName(const fs::path& dir, const fs::path& target)
{
    static std::mt19937_64 random(std::random_device{}() ^
                                  std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return (dir / ("." + target.filename().string() + "." + suffix)).string();
}

FileWrite failed(FileError e, int err) { return {e, err}; }

}  // namespace

namespace {

// Opens a regular file for reading, no larger than `maxBytes`; on failure
// the descriptor is -1 and `r` says why.
int openForRead(const std::string& path, std::uintmax_t maxBytes, FileRead& r)
{
    struct stat sb {};
    if (::stat(path.c_str(), &sb) != 0) {
        // A link loop, a denied folder and the like are not a missing file.
        const int err = errno;
        r = err == ENOENT || err == ENOTDIR ? readFailed(FileError::Missing, err)
                                            : readFailed(FileError::Unreadable, err);
        return -1;
    }
    if (!S_ISREG(sb.st_mode)) {
        r = readFailed(FileError::NotAFile);
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r = readFailed(FileError::Unreadable, errno);
        return -1;
    }
    if (::fstat(fd, &sb) != 0) {
        r = readFailed(FileError::Unreadable, errno);
        ::close(fd);
        return -1;
    }
    r = FileRead{};
    r.size = std::uintmax_t(sb.st_size);
    if (r.size > maxBytes) {
        r.error = FileError::TooLarge;
        ::close(fd);
        return -1;
    }
    return fd;
}

// One read(2) into [at, at + room): the bytes read, 0 at the end, -1 with
// errno on failure.
ssize_t readSome(int fd, char* at, std::size_t room)
{
    for (;;) {
        const ssize_t n = ::read(fd, at, room);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

}  // namespace

FileRead readFileBytes(const std::string& path, std::uintmax_t maxBytes)
{
    std::string bytes;
    FileRead r = readFilePieces(path, maxBytes, [&](const FilePiece& p) {
        if (bytes.empty())
            bytes.reserve(std::size_t(p.fileSize));
        bytes.append(p.bytes);
        return p.bytes.size();
    });
    if (r.error == FileError::None)
        r.bytes = std::move(bytes);
    return r;
}

FileRead readFilePieces(const std::string& path, std::uintmax_t maxBytes, const PieceTaker& take,
                        std::size_t pieceBytes)
{
    FileRead r;
    Fd fd(openForRead(path, maxBytes, r));
    if (fd.fd < 0)
        return r;
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    // [0, kept) holds what `take` has not taken yet; each read adds a piece.
    // The buffer is never cleared first: only read bytes are handed out.
    std::unique_ptr<char[]> buf(new char[pieceBytes * 2]);
    std::size_t capacity = pieceBytes * 2;
    std::size_t kept = 0;
    std::uintmax_t done = 0;
    for (;;) {
        if (capacity - kept < pieceBytes) {
            // `take` left more than a piece: room for the next one.
            std::unique_ptr<char[]> bigger(new char[capacity * 2]);
            std::memcpy(bigger.get(), buf.get(), kept);
            buf = std::move(bigger);
            capacity *= 2;
        }
        const ssize_t n = readSome(fd.fd, buf.get() + kept, pieceBytes);
        if (n < 0) {
            FileRead e = readFailed(FileError::Unreadable, errno);
            e.size = r.size;
            return e;
        }
        done += std::uintmax_t(n);
        if (done > maxBytes) {
            FileRead e = readFailed(FileError::TooLarge);
            e.size = done;
            return e;
        }
        kept += std::size_t(n);
        if (n == 0) {
            take(FilePiece{std::string_view(buf.get(), kept), true, r.size});
            return r;
        }
        const std::size_t used = std::min(take(FilePiece{std::string_view(buf.get(), kept), false, r.size}), kept);
        std::memmove(buf.get(), buf.get() + used, kept - used);
        kept -= used;
    }
}

FileWrite writeFile(const std::string& path, const std::string& bytes)
{
    return writeFileWith(path, [&bytes](int fd) { return writeAll(fd, bytes) ? 0 : errno; });
}

FileWrite writeFileWith(const std::string& path, const FileFiller& fill)
{
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // A folder is told with the system's own words for it.
    if (exists && !S_ISREG(old.st_mode))
        return failed(FileError::NotAFile, S_ISDIR(old.st_mode) ? EISDIR : 0);
    // The mode bits as well as access(): root may write anything, but a file
    // nobody may write is still not replaced behind the user's back.
    if (exists && (old.st_mode & 0222) == 0)
        return failed(FileError::ReadOnly, EACCES);
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return failed(FileError::ReadOnly, errno);

    const fs::path target(path);
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // An unnamed file first: nothing is visible until it is complete. The
    // kernel applies the umask to the 0666 of a new file.
    std::string named;  // the temporary's name once it has one
    Fd fd(::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.fd < 0) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return failed(FileError::Unwritable, errno);
        named = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
        fd.fd = ::mkstemp(named.data());
        if (fd.fd < 0)
            return failed(FileError::Unwritable, errno);
        if (!exists)
            ::fchmod(fd.fd, 0666 & ~currentUmask());
    }
    const auto fail = [&](int err) {
        if (!named.empty())
            ::unlink(named.c_str());
        return failed(FileError::WriteFailed, err);
    };

    if (const int err = fill(fd.fd); err != 0)
        return fail(err);
    if (exists) {
        // Owner and group where permitted (a plain user may still give the
        // file one of their own groups), then the mode, which a change of
        // owner may have cut.
        if (::fchown(fd.fd, old.st_uid, old.st_gid) != 0)
            (void)::fchown(fd.fd, uid_t(-1), old.st_gid);
        if (::fchmod(fd.fd, old.st_mode & 07777) != 0)
            return fail(errno);
    }
    if (::fsync(fd.fd) != 0)
        return fail(errno);

    if (named.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd.fd);
        for (int attempt = 0; named.empty(); ++attempt) {
            std::string candidate = temporaryName(dir, target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0)
                named = std::move(candidate);
            else if (errno != EEXIST || attempt == 100)
                return fail(errno);
        }
    }
    if (::rename(named.c_str(), path.c_str()) != 0)
        return fail(errno);
    const int closed = ::close(fd.fd);
    fd.fd = -1;
    (void)closed;  // the data was flushed by fsync; the rename has happened

    // The rename itself reaches the disk with the folder.
    Fd folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.fd >= 0)
        (void)::fsync(folder.fd);
    return {};
}

}  // namespace moravel
