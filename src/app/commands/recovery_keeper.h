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

#include "grid/change_log.h"
#include "platform/recovery_files.h"

namespace moravel::app {

class Workbench;

struct RecoveryOptions {
    QString folder;          // the recovery folder (platform/recovery_files.h)
    int pauseMs = 3000;      // a copy this long after the last change
    int longestMs = 30000;   // and no later than this after the first change since the last copy
    // The most text the changes since the last copy may add; past it the
    // next copy takes the whole text again.
    std::size_t changeUnits = std::size_t(1) << 22;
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
    // Starts the copy now (when the text has unsaved changes). The writer
    // keeps its own copy of the text: when it has one, it gets the changes
    // made since the last copy (the window notes each change as it is
    // made). Else, and when the changes grew too large, it gets the whole
    // text, taken in slices, one per turn of the event loop, so the window
    // never waits for a whole large text; a change behind the slices taken
    // makes them take the text again from there.
    void writeNow();
    // Takes the rest of a copy being taken at once, then returns once the
    // writer has done everything asked so far (then the written and failed
    // reports are delivered by the event loop).
    void waitForWriter();
    // A copy is being taken from the text.
    bool copying() const { return copying_; }
    // Copies handed over whole and as changes, and how often the writer's
    // text was found to differ from the window's (never, unless a change
    // went unnoted; the copy is then taken whole).
    int wholeCopies() const { return wholeCopies_; }
    int changeCopies() const { return changeCopies_; }
    int textLosses() const { return writer_ ? writer_->textLosses() : 0; }
    // The path of this run's copy; empty when there is none.
    QString copyPath() const { return ownPath_; }
    const std::string& token() const { return token_; }

private:
    void onChanged(int pos, int removed, int added);
    void takeSlice();
    // The copy's path and record now (an older path's copy goes).
    QString handOverPath(RecoveryRecord& record);
    void handChanges();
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
    // The writer's text and these changes make the window's text (false
    // until the first whole copy, and once the log gives up).
    bool mirrored_ = false;
    ChangeLog log_;
    int wholeCopies_ = 0;
    int changeCopies_ = 0;
    RecoveryWriter* writer_ = nullptr;
};

// Sets the window's recovery copies up (a window without them keeps none).
RecoveryKeeper* enableRecovery(Workbench& w, RecoveryOptions options, RecoveryAsker asker);
// The calls the window's commands make; nothing without recovery copies.
void noteTextClean(Workbench& w);
void noteFileOpened(Workbench& w, const QString& path);

}  // namespace moravel::app
