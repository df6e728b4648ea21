#include "text/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace moravel {

namespace fs = std::filesystem;

FileRead readFileBytes(const std::string& path, std::uintmax_t maxBytes)
{
    FileRead r;
    std::error_code ec;
    auto st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        r.error = FileError::Missing;
        return r;
    }
    if (!fs::is_regular_file(st)) {
        r.error = FileError::NotAFile;
        return r;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.error = FileError::Unreadable;
        return r;
    }
    struct stat sb {};
    if (::fstat(fd, &sb) != 0) {
        ::close(fd);
        r.error = FileError::Unreadable;
        return r;
    }
    r.size = std::uintmax_t(sb.st_size);
    if (r.size > maxBytes) {
        ::close(fd);
        r.error = FileError::TooLarge;
        return r;
    }
    // One byte more than the file holds: the read that finds the end needs
    // no growth (and no copy of what was read) unless the file grew.
    r.bytes.resize(std::size_t(r.size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == r.bytes.size())
            r.bytes.resize(r.bytes.size() + (1 << 16));  // the file grew while we read it
        ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            r.bytes.clear();
            r.error = FileError::Unreadable;
            return r;
        }
        if (n == 0)
            break;
        done += std::size_t(n);
        if (done > maxBytes) {
            ::close(fd);
            r.bytes.clear();
            r.error = FileError::TooLarge;
            return r;
        }
    }
    ::close(fd);
    r.bytes.resize(done);
    return r;
}

FileError writeFileAtomically(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    auto st = fs::status(path, ec);
    if (!ec && fs::exists(st) && !fs::is_regular_file(st))
        return FileError::NotAFile;
    fs::path target(path);
    fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmpl = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        return FileError::Unwritable;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += std::size_t(n);
    }
    struct stat old {};
    mode_t mode = 0666 & ~[] {
        mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    if (::stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    ok = ok && ::fchmod(fd, mode) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(tmpl.c_str(), path.c_str()) == 0)
        return FileError::None;
    ::unlink(tmpl.c_str());
    return FileError::WriteFailed;
}

}  // namespace moravel
