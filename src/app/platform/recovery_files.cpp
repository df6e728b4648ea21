/*
 * Manages the recovery folder, the per-run locks and the background writing of recovery copies
 * with POSIX calls on Qt paths. A run holds a flock on its own lock file; leftCopies claims an
 * ended run's copy by taking that same lock, and removeStaleLocks deletes lock files that no run
 * holds and no copy names. RecoveryWriter's queue is guarded by one mutex: the window thread
 * queues tasks, and a worker thread takes them in order, replaying changes on its own text.
 */
#include "platform/recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <set>

#include "platform/qt_text.h"
#include "text/file_io.h"

namespace moravel::app {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// A positive errno gives the system's message; zero or less gives a generic write-failure text.
QString reason(int err) { return err > 0 ? QString::fromLocal8Bit(std::strerror(err)) : qs(u"写入失败"); }

// Writes all of `data`; 0 or the errno.
int writeAll(int fd, const char* data, std::size_t size)
{
    // Loops because write may store fewer bytes than asked; an interrupted call is retried, and
    // any other error ends the loop with its errno.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += n;
        size -= std::size_t(n);
    }
    return 0;
}

}  // namespace

QString defaultRecoveryFolder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // Relative paths are to be ignored.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/moravel");
}

RecoveryFolder openRecoveryFolder(const QString& path)
{
    RecoveryFolder f{path, {}};
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray p = native(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST) {
        f.problem = qs(u"无法建立恢复副本的文件夹 ") + path + qs(u"：") + reason(errno);
        return f;
    }
    struct stat st {};
    // lstat does not follow links, so a symbolic link in the folder's place is refused. The checks
    // stop at the first failure; any group or other permission bit, as in mode 0750, fails the
    // last.
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        f.problem = qs(u"恢复副本的文件夹 ") + path + qs(u" 不是文件夹");
    else if (st.st_uid != ::getuid())
        f.problem = qs(u"恢复副本的文件夹 ") + path + qs(u" 不属于当前用户");
    else if (st.st_mode & 077)
        f.problem = qs(u"恢复副本的文件夹 ") + path + qs(u" 别人也能进入");
    return f;
}

RunLock::RunLock(const QString& folder, const std::string& token)
    : path_(folder + QStringLiteral("/") + QString::fromStdString(token) + QStringLiteral(".lock"))
{
    const QByteArray p = native(path_);
    // Another run may remove a lock file it found free between this open and
    // this lock: the lock holds only while the name still leads to the file.
    for (int tries = 0; tries < 8; ++tries) {
        // O_NOFOLLOW refuses a link at the lock's name; a failed open leaves the lock not held.
        const int fd = ::open(p.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        // Non-blocking, so a lock held by another run ends the attempt at once.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return;
        }
        struct stat held {}, named {};
        // The lock is kept only when the locked file is still the one the name leads to (same
        // device and inode); otherwise the file was unlinked meanwhile, and the open is retried,
        // at most eight times.
        if (::fstat(fd, &held) == 0 && ::stat(p.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

RunLock::~RunLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

RunLock& RunLock::operator=(RunLock&& o) noexcept
{
    if (this != &o) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = o.fd_;
        path_ = std::move(o.path_);
        o.fd_ = -1;
    }
    return *this;
}

void RunLock::removeFile()
{
    // Does nothing when not held. Unlinking comes before closing, so the name is gone while the
    // lock is still held, and a run that later locks the old file fails its inode check.
    if (fd_ < 0)
        return;
    ::unlink(native(path_).constData());
    ::close(fd_);
    fd_ = -1;
}

void removeStaleLocks(const QString& folder)
{
    const QDir dir(folder);
    // Tokens of runs that still have a copy; their lock files are kept for leftCopies to claim.
    std::set<std::string> withCopies;
    for (const QString& name : dir.entryList({QStringLiteral("*.mvrec")}, QDir::Files | QDir::Hidden)) {
        if (const auto token = recoveryCopyToken(native(name).toStdString()))
            withCopies.insert(*token);
    }
    const QString suffix = QStringLiteral(".lock");
    for (const QString& name : dir.entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden)) {
        if (withCopies.count(native(name.chopped(suffix.size())).toStdString()))
            continue;
        const int fd = ::open(native(dir.filePath(name)).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // Removed while locked, so a run taking it meanwhile sees it gone.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(native(dir.filePath(name)).constData());
        ::close(fd);
    }
}

std::vector<LeftCopy> leftCopies(const QString& folder, const std::optional<std::string>& file)
{
    std::vector<LeftCopy> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.mvrec")}, QDir::Files | QDir::Hidden)) {
        const auto token = recoveryCopyToken(native(name).toStdString());
        if (!token)
            continue;
        // The key prefix is a cheap first filter; the header's exact file name is compared after
        // reading.
        if (file && !name.startsWith(QString::fromStdString(recoveryFileKey(*file))))
            continue;
        // The claim travels in the LeftCopy and keeps the run's lock held until the last pointer
        // is dropped; a skipped entry releases it when this iteration ends.
        auto claim = std::make_shared<RunLock>(folder, *token);
        if (!claim->held())
            continue;  // its editor still runs, or another one is offering it
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray head = f.read(64 * 1024);
        auto header = parseRecoveryHeader(std::string_view(head.constData(), std::size_t(head.size())));
        if (!header || (file && header->record.file != *file))
            continue;
        out.push_back({path, std::move(*header), f.size(), std::move(claim)});
    }
    // Newest write time first; the sort is stable, so equal times keep the directory listing's
    // order.
    std::stable_sort(out.begin(), out.end(), [](const LeftCopy& a, const LeftCopy& b) {
        return a.header.record.writtenMs > b.header.record.writtenMs;
    });
    return out;
}

std::optional<RecoveryCopy> readRecoveryCopy(const QString& path)
{
    // The cap allows two bytes per unit of the largest text plus 64 KiB for the header; any read
    // error gives nullopt.
    const FileRead r = readFileBytes(native(path).toStdString(), std::uintmax_t(kMaxTextUnits) * 2 + 64 * 1024);
    if (r.error != FileError::None)
        return std::nullopt;
    return parseRecoveryCopy(r.bytes);
}

// thread_ is the last member, so everything run() uses is built before the thread starts.
RecoveryWriter::RecoveryWriter(QObject* parent) : QObject(parent), thread_([this] { run(); }) {}

RecoveryWriter::~RecoveryWriter()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    // After stop_ is set, the thread keeps taking tasks and ends only on an empty queue, so the
    // join waits for every queued task.
    thread_.join();
}

void RecoveryWriter::queue(Task task)
{
    {
        std::lock_guard lock(mutex_);
        // A Text task drops every waiting Text and Changes task, since its text replaces whatever
        // they would build; Remove tasks stay.
        if (task.kind == Kind::Text) {
            // A whole text makes the ones waiting and their changes needless.
            std::erase_if(tasks_, [](const Task& t) { return t.kind != Kind::Remove; });
        }
        // Waiting tasks for the same path stop writing, but a Changes task still replays its
        // changes, so the worker's text stays in step.
        for (Task& t : tasks_) {
            if (t.path == task.path)
                t.writeFile = false;  // changes waiting are still replayed
        }
        // A Remove just marked is dropped outright, so removing and then writing a path writes it,
        // and two removals collapse into the later one.
        std::erase_if(tasks_, [](const Task& t) { return t.kind == Kind::Remove && !t.writeFile; });
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void RecoveryWriter::writeText(const QString& path, std::string header, std::u16string text)
{
    Task t;
    t.path = path;
    t.kind = Kind::Text;
    t.header = std::move(header);
    t.text = std::move(text);
    queue(std::move(t));
}

void RecoveryWriter::writeChanges(const QString& path, std::string header, std::vector<ChangeLog::Change> changes,
                                  TextCheck check)
{
    Task t;
    t.path = path;
    t.kind = Kind::Changes;
    t.header = std::move(header);
    t.changes = std::move(changes);
    t.check = check;
    queue(std::move(t));
}

void RecoveryWriter::remove(const QString& path)
{
    Task t;
    t.path = path;
    queue(std::move(t));
}

void RecoveryWriter::wait()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void RecoveryWriter::run()
{
    // Copies are background work: when both want a processor, the window's
    // thread gets it first.
    ::setpriority(PRIO_PROCESS, ::gettid(), 10);
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            busy_ = false;
            idle_.notify_all();
            wake_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
            busy_ = true;
        }
        switch (task.kind) {
        case Kind::Remove:
            ::unlink(native(task.path).toStdString().c_str());
            break;
        case Kind::Text:
            text_.assign(std::move(task.text));
            // A superseded Text task still replaces the worker's text; only its file write is
            // skipped.
            if (task.writeFile)
                writeCopy(task);
            break;
        case Kind::Changes:
            applyChanges(text_, task.changes);
            // A length mismatch, or with hashed a hash mismatch, means the replay went wrong: the
            // text is emptied, losses_ is counted and the copy is not written.
            if (text_.size() != task.check.units || (task.check.hashed && unitsHash(text_) != task.check.hash)) {
                // Never a copy that is not the text; the window copies it whole next.
                text_.assign(std::u16string());
                ++losses_;
                emit textLost();
                break;
            }
            if (task.writeFile)
                writeCopy(task);
            break;
        }
    }
}

void RecoveryWriter::writeCopy(const Task& task)
{
    const FileWrite w = writeFileWith(native(task.path).toStdString(), [&](int fd) {
        if (const int e = writeAll(fd, task.header.data(), task.header.size()))
            return e;
        // The text goes out in slices, each as the copy stores it (on a
        // little-endian machine, the units as they are).
        constexpr std::int64_t kSlice = std::int64_t(1) << 20;
        std::u16string scratch;
        // The text goes out in slices of 1 << 20 units (2 MiB), each fetched through view with
        // scratch as its buffer.
        for (std::int64_t at = 0; at < text_.size(); at += kSlice) {
            const std::u16string_view units = text_.view(at, kSlice, scratch);
            int e = 0;
            if constexpr (std::endian::native == std::endian::little) {
                e = writeAll(fd, reinterpret_cast<const char*>(units.data()), units.size() * sizeof(char16_t));
            } else {
                const std::string bytes = recoveryTextBytes(units);
                e = writeAll(fd, bytes.data(), bytes.size());
            }
            if (e)
                return e;
        }
        return 0;
    });
    if (w.error == FileError::None)
        emit written(task.path);
    else
        emit failed(task.path, reason(w.systemError));
}

}  // namespace moravel::app
