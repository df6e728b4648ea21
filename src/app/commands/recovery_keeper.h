// Recovery copies of the text while it has unsaved changes: written a few
// seconds after typing pauses (and at least every half minute while it goes
// on) into the user's recovery folder, removed by a save or a clean close,
// and offered back after a run that ended without either.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/recovery_files.h"

namespace moravel::app {

class Workbench;

struct RecoveryOptions {
    QString folder;          // the recovery folder (platform/recovery_files.h)
    int pauseMs = 3000;      // a copy this long after the last change
    int longestMs = 30000;   // and no later than this after the first change since the last copy
};

// What the offer of a left copy shows.
struct RecoveryOffer {
    QString file;  // empty for an untitled text
    QDateTime written;
    qint64 bytes = 0;       // the copy's size on disk
    qint64 characters = 0;  // code units of the text
};
enum class RecoveryChoice {
    Recover,    // the copy's text becomes an unsaved change of its file
    OpenSaved,  // the saved file as it is; the copy stays for later
    Discard,    // the copy is deleted
    Later,      // nothing now; the copy stays
};
using RecoveryAsker = std::function<RecoveryChoice(Workbench&, const RecoveryOffer&)>;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    RecoveryKeeper(Workbench& w, RecoveryOptions options, RecoveryAsker asker);
    // A clean close: the run's copy and lock go.
    ~RecoveryKeeper() override;

    bool active() const { return active_; }
    // Offers the copies left by ended runs: those of the file shown, or,
    // for an untitled start, all of them, newest first. Opening a file
    // later offers that file's copies.
    void offerAtStart();
    void fileOpened(const QString& path);
    // The text has no unsaved changes any more (saved, replaced, new).
    void textClean();
    // Starts the copy now (when the text has unsaved changes): the text is
    // taken in slices, one per turn of the event loop, so the window never
    // waits for a whole large text; a change behind the slices taken makes
    // them take the text again from there. The writer gets it once complete.
    void writeNow();
    // Takes the rest of a copy being taken at once, then returns once the
    // writer has done everything asked so far (then the written and failed
    // reports are delivered by the event loop).
    void waitForWriter();
    // A copy is being taken from the text.
    bool copying() const { return copying_; }
    // The path of this run's copy; empty when there is none.
    QString copyPath() const { return ownPath_; }
    const std::string& token() const { return token_; }

private:
    void onChanged(int pos);
    void takeSlice();
    void finishCopy();
    void offer(const std::optional<QString>& file);
    bool recover(const LeftCopy& copy);
    void dropOwnCopy();
    void writeFailed(const QString& reason);

    Workbench& w_;
    RecoveryOptions options_;
    RecoveryAsker asker_;
    bool active_ = false;
    bool started_ = false;
    bool offering_ = false;
    bool failureShown_ = false;
    std::string token_;
    RunLock lock_;
    QString ownPath_;
    QTimer pause_;
    QTimer longest_;
    QTimer slices_;
    bool copying_ = false;
    std::u16string taken_;  // the text taken so far by the copy under way
    RecoveryWriter* writer_ = nullptr;
};

// Sets the window's recovery copies up (a window without them keeps none).
RecoveryKeeper* enableRecovery(Workbench& w, RecoveryOptions options, RecoveryAsker asker);
// The calls the window's commands make; nothing without recovery copies.
void noteTextClean(Workbench& w);
void noteFileOpened(Workbench& w, const QString& path);

}  // namespace moravel::app
