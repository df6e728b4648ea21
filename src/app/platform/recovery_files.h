// Where recovery copies live and how they are written: a private folder of
// the user's ($XDG_STATE_HOME/moravel), a lock per editor run so that a
// copy whose editor still runs is never offered or taken, and a writer
// thread that writes each copy atomically while the window goes on.
#pragma once

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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

// Writes copies on a thread of its own, one task at a time in the order
// given; a newer copy of a path replaces one still waiting.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    explicit RecoveryWriter(QObject* parent = nullptr);
    // Finishes the tasks given, then ends the thread.
    ~RecoveryWriter() override;

    void write(const QString& path, std::string header, std::shared_ptr<const std::u16string> text);
    void remove(const QString& path);
    // Returns once every task given so far is done.
    void wait();

signals:
    void written(const QString& path);
    void failed(const QString& path, const QString& reason);

private:
    struct Task {
        QString path;
        bool remove = false;
        std::string header;
        std::shared_ptr<const std::u16string> text;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Task> tasks_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace moravel::app
