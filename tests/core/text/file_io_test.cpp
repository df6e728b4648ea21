#include "text/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

using namespace moravel;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir()
    {
        char tmpl[] = "/tmp/mvio-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(FileIo, ReadErrors)
{
    TempDir d;
    EXPECT_EQ(readFileBytes(d.file("none")).error, FileError::Missing);
    EXPECT_EQ(readFileBytes(d.path.string()).error, FileError::NotAFile);
    std::ofstream(d.file("big")) << std::string(100, 'x');
    EXPECT_EQ(readFileBytes(d.file("big"), 99).error, FileError::TooLarge);
    FileRead r = readFileBytes(d.file("big"));
    EXPECT_EQ(r.error, FileError::None);
    EXPECT_EQ(r.bytes.size(), 100u);
    EXPECT_EQ(r.size, 100u);
}

TEST(FileIo, AtomicWriteReplacesKeepsModeAndLeavesNoTemporary)
{
    TempDir d;
    std::string p = d.file("名 'a' $(x).txt");
    ASSERT_EQ(writeFileAtomically(p, "one"), FileError::None);
    ::chmod(p.c_str(), 0640);
    ASSERT_EQ(writeFileAtomically(p, "two"), FileError::None);
    EXPECT_EQ(slurp(p), "two");
    struct stat st {};
    ::stat(p.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}

TEST(FileIo, FailedWriteLeavesTheOldFile)
{
    TempDir d;
    std::string p = d.file("a.txt");
    ASSERT_EQ(writeFileAtomically(p, "old"), FileError::None);
    // A file-size limit makes the write fail as a full disk would.
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    FileError e = writeFileAtomically(p, std::string(1000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(e, FileError::WriteFailed);
    EXPECT_EQ(slurp(p), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}

TEST(FileIo, FolderInPlaceOfTheFileIsRefused)
{
    TempDir d;
    fs::create_directory(d.file("sub"));
    EXPECT_EQ(writeFileAtomically(d.file("sub"), "x"), FileError::NotAFile);
    EXPECT_TRUE(fs::is_directory(d.file("sub")));
}
