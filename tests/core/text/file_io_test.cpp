/*
 * Exercises file reading and saving: readFileBytes and readFilePieces with their errors and size
 * limit, and writeFileAtomically and writeFile replacing a file's content. Each test works in its
 * own TempDir, which is removed when the test ends. Saves are checked to keep the old mode, owner
 * and group, to take the umask for new files, and to leave exactly one entry in the folder after a
 * success, a failure or a kill. Write failures are forced with RLIMIT_FSIZE. With SIGXFSZ ignored,
 * the write returns an error; in a forked child with the default action, the signal ends the
 * process.
 */
#include "text/file_io.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

using namespace moravel;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, deleted with everything in it when the object goes out of scope.
struct TempDir {
    fs::path path;
    TempDir()
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable array, not a
        // literal.
        char tmpl[] = "/tmp/mvio-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir()
    {
        std::error_code ec;
        // Owner permissions are put back on the folder first so remove_all can list and delete its
        // entries. Errors go into ec, so the destructor never throws.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Reads the whole file in binary; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(FileIo, ReadErrors)
{
    TempDir d;
    // A missing path, a folder and a file one byte over the limit (100 against 99) each give their
    // own error. With the default limit the same file is read whole.
    EXPECT_EQ(readFileBytes(d.file("none")).error, FileError::Missing);
    EXPECT_EQ(readFileBytes(d.path.string()).error, FileError::NotAFile);
    // The stream is a temporary, so the file is flushed and closed before the next line reads it.
    std::ofstream(d.file("big")) << std::string(100, 'x');
    EXPECT_EQ(readFileBytes(d.file("big"), 99).error, FileError::TooLarge);
    FileRead r = readFileBytes(d.file("big"));
    EXPECT_EQ(r.error, FileError::None);
    EXPECT_EQ(r.bytes.size(), 100u);
    EXPECT_EQ(r.size, 100u);
}

// Whatever the taker takes, it sees every byte once and in order, what it
// leaves comes back in front of the next piece, and the end comes once.
TEST(FileIo, ReadInPiecesHandsOnEveryByteOnce)
{
    TempDir d;
    std::string content;
    for (int i = 0; i < 1000; ++i)
        content += char('a' + i % 26);
    std::ofstream(d.file("f"), std::ios::binary) << content;
    for (const std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(4096)}) {
        std::string taken;
        int calls = 0;
        int ends = 0;
        const FileRead r = readFilePieces(
            d.file("f"), kMaxTextBytes,
            [&](const FilePiece& p) {
                EXPECT_EQ(p.fileSize, content.size());
                // No call may come after the one marked as the end.
                EXPECT_EQ(ends, 0);
                // Takes nothing, half, or all of what it is given in turn.
                const std::size_t n = p.atEnd ? p.bytes.size() : (++calls % 3) * p.bytes.size() / 2;
                ends += p.atEnd;
                taken.append(p.bytes.substr(0, n));
                return n;
            },
            piece);
        EXPECT_EQ(r.error, FileError::None);
        EXPECT_EQ(r.size, content.size());
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(taken, content) << "pieces of " << piece;
    }
    // Error cases must be found before any piece is handed to the taker.
    const auto none = [](const FilePiece& p) {
        ADD_FAILURE() << "nothing is read on an error";
        return p.bytes.size();
    };
    EXPECT_EQ(readFilePieces(d.file("none"), kMaxTextBytes, none).error, FileError::Missing);
    EXPECT_EQ(readFilePieces(d.path.string(), kMaxTextBytes, none).error, FileError::NotAFile);
    EXPECT_EQ(readFilePieces(d.file("f"), 999, none).error, FileError::TooLarge);
}

TEST(FileIo, AtomicWriteReplacesKeepsModeAndLeavesNoTemporary)
{
    TempDir d;
    // A name with non-ASCII characters, spaces, quotes and shell syntax must be saved under
    // exactly that name.
    std::string p = d.file("名 'a' $(x).txt");
    ASSERT_EQ(writeFileAtomically(p, "one"), FileError::None);
    ::chmod(p.c_str(), 0640);
    ASSERT_EQ(writeFileAtomically(p, "two"), FileError::None);
    EXPECT_EQ(slurp(p), "two");
    struct stat st {};
    ::stat(p.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // One entry left in the folder means no temporary file remains beside the target.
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
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process. The limit and the handler are restored right after, so later tests are untouched.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 16 bytes leaves room for nothing like the 1000 new bytes, so the write must fail while the
    // old three-byte file stays.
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
    // The refused folder stays where it was.
    EXPECT_TRUE(fs::is_directory(d.file("sub")));
}

TEST(FileIo, OpenErrorsCarryTheSystemReason)
{
    TempDir d;
    ::symlink("b", d.file("a").c_str());
    ::symlink("a", d.file("b").c_str());
    FileRead loop = readFileBytes(d.file("a"));
    EXPECT_EQ(loop.error, FileError::Unreadable);
    EXPECT_EQ(loop.systemError, ELOOP);
    FileRead missing = readFileBytes(d.file("none"));
    EXPECT_EQ(missing.error, FileError::Missing);
    EXPECT_EQ(missing.systemError, ENOENT);
}

// Root may write any file, so the refusal rests on the mode bits too: the
// test means the same for every user.
TEST(FileIo, FileWithoutWritePermissionIsRefusedAndKept)
{
    TempDir d;
    const std::string p = d.file("ro.txt");
    ASSERT_EQ(writeFileAtomically(p, "old"), FileError::None);
    ::chmod(p.c_str(), 0444);
    // This is writeFile, not the atomic save. Mode bits 0444 refuse it, and the content, the mode
    // and the folder stay as they were.
    const FileWrite w = writeFile(p, "new");
    EXPECT_EQ(w.error, FileError::ReadOnly);
    EXPECT_NE(w.systemError, 0);
    EXPECT_EQ(slurp(p), "old");
    struct stat st {};
    ::stat(p.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}

TEST(FileIo, NewFileTakesTheUmaskWithoutChangingIt)
{
    TempDir d;
    // With umask 027 a new file comes out 0640, which is 0666 with the umask's bits cleared.
    // Reading the umask back on restore shows the save left it at 027.
    const mode_t saved = ::umask(027);
    const FileError e = writeFileAtomically(d.file("new.txt"), "x");
    const mode_t during = ::umask(saved);
    ASSERT_EQ(e, FileError::None);
    EXPECT_EQ(during, mode_t(027));
    struct stat st {};
    ::stat(d.file("new.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(FileIo, OwnerAndGroupAreKeptWherePermitted)
{
    // Giving the file to ids 12345 and 23456 needs root, so other users skip the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another owner";
    TempDir d;
    const std::string p = d.file("theirs.txt");
    ASSERT_EQ(writeFileAtomically(p, "old"), FileError::None);
    ASSERT_EQ(::chown(p.c_str(), 12345, 23456), 0);
    ::chmod(p.c_str(), 0664);
    ASSERT_EQ(writeFileAtomically(p, "new"), FileError::None);
    struct stat st {};
    ::stat(p.c_str(), &st);
    EXPECT_EQ(st.st_uid, 12345u);
    EXPECT_EQ(st.st_gid, 23456u);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    EXPECT_EQ(slurp(p), "new");
}

// A save killed half way (here by the file-size signal, in a child) leaves
// the old file and nothing else in the folder.
TEST(FileIo, KilledSaveLeavesNoTemporary)
{
    TempDir d;
    const std::string p = d.file("a.txt");
    ASSERT_EQ(writeFileAtomically(p, "old"), FileError::None);
    // The child is expected to be killed; the parent only inspects the folder after waiting for
    // it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        // Soft and hard limits are both 4096 bytes and SIGXFSZ has its default action, so the 1
        // MiB write kills the child. _exit is reached only if the limit did not stop it.
        struct rlimit small {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        (void)writeFileAtomically(p, std::string(1 << 20, 'n'));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(slurp(p), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(d.path), fs::directory_iterator()), 1);
}
