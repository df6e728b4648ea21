// Where recovery copies live and how they are written: a private folder of
// the user's ($XDG_STATE_HOME/moravel), a lock per editor run so that a
// copy whose editor still runs is never offered or taken, and a writer
// thread that writes each copy atomically while the window goes on.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "grid/change_log.h"
#include "grid/text_store.h"
#include "text/recovery_copy.h"

namespace moravel::app {

// $XDG_STATE_HOME/moravel, else ~/.local/state/moravel.
QString defaultRecoveryFolder();

struct RecoveryFolder {
    QString path;
    QString problem;  // why the folder may not be used; empty when it may
};
// Creates the folder (0700, its parents as needed) and checks it: a real
// folder, owned by this user, that nobody else may enter.
RecoveryFolder openRecoveryFolder(const QString& path);

// A lock on "<token>.lock" in the folder: held while the run lives (the
// system lets it go when the process ends, however it ends).
class RunLock {
public:
    RunLock() = default;
    // Takes the lock without waiting; !held() when another run holds it.
    RunLock(const QString& folder, const std::string& token);
    ~RunLock();
    RunLock(RunLock&& o) noexcept : fd_(o.fd_), path_(std::move(o.path_)) { o.fd_ = -1; }
    RunLock& operator=(RunLock&& o) noexcept;
    bool held() const { return fd_ >= 0; }
    // Removes the lock file, then lets the lock go.
    void removeFile();

private:
    int fd_ = -1;
    QString path_;
};

// Removes the lock files of runs that ended before they wrote a copy (no
// editor holds them, and no copy of theirs is left to offer).
void removeStaleLocks(const QString& folder);

// A copy left by a run that has ended, claimed (its run's lock taken) until
// it is dropped.
struct LeftCopy {
    QString path;
    RecoveryHeader header;
    qint64 bytes = 0;
    std::shared_ptr<RunLock> claim;
};
// The copies in `folder` whose runs have ended, newest first; with `file`,
// only the copies of that file (as the system spells its name).
std::vector<LeftCopy> leftCopies(const QString& folder, const std::optional<std::string>& file);
std::optional<RecoveryCopy> readRecoveryCopy(const QString& path);

// What the writer's own text must be after it replays changes: the window's
// length, and with `hashed` its unitsHash (text/change_log.h).
struct TextCheck {
    std::int64_t units = 0;
    bool hashed = false;
    std::uint64_t hash = 0;
};

// Writes copies on a thread of its own, one task at a time in the order
// given. The thread keeps its own copy of the text, which a whole text
// replaces and changes bring up to date; each copy is written from it. A
// newer copy of a path spares the writing (not the changes) of one still
// waiting.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    explicit RecoveryWriter(QObject* parent = nullptr);
    // Finishes the tasks given, then ends the thread.
    ~RecoveryWriter() override;

    // The writer's text becomes `text`, and is written to `path`.
    void writeText(const QString& path, std::string header, std::u16string text);
    // The writer's text takes `changes`, and is written to `path`, unless it
    // then fails `check`: then nothing is written and `textLost` is raised.
    void writeChanges(const QString& path, std::string header, std::vector<ChangeLog::Change> changes, TextCheck check);
    void remove(const QString& path);
    // Returns once every task given so far is done.
    void wait();
    // How often the writer's text failed its check.
    int textLosses() const { return losses_; }

signals:
    void written(const QString& path);
    void failed(const QString& path, const QString& reason);
    // The writer's text is no longer the window's: the next copy must be whole.
    void textLost();

private:
    enum class Kind { Text, Changes, Remove };
    struct Task {
        QString path;
        Kind kind = Kind::Remove;
        bool writeFile = true;
        std::string header;
        std::u16string text;
        std::vector<ChangeLog::Change> changes;
        TextCheck check;
    };
    void queue(Task task);
    void run();
    void writeCopy(const Task& task);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stop_ = false;
    std::atomic<int> losses_ = 0;
    TextStore text_;  // the thread's own
    std::thread thread_;
};

}  // namespace moravel::app
