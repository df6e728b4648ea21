/*
 * Keeps a recovery copy of the unsaved text through a RecoveryWriter. Each change in the edit area
 * restarts a pause timer and arms a longest-wait timer, and either timeout calls writeNow. While
 * the writer mirrors the text, only the logged changes are handed over; otherwise the whole text
 * is taken in event-loop slices and handed over whole. A run lock and a token made from the
 * process id, the start time and a counter name this run's copies. offer and recover bring back
 * copies left by runs that ended without a save or a clean close.
 */
#include "commands/recovery_keeper.h"

#include <QFile>

#include <unistd.h>

#include "commands/undo_wiring.h"
#include "commands/workbench.h"
#include "editor/edit_area.h"
#include "menus/status_panels.h"
#include "platform/qt_text.h"
#include "text/native_path.h"

namespace moravel::app {

namespace {

// An untitled text has an empty path, which gives an empty native name, so its record names no
// file.
std::string nativeName(const QString& path) { return path.isEmpty() ? std::string() : pathToNative(toU16(path)); }
QString fromNativeName(const std::string& name) { return toQString(pathFromNative(name)); }

}  // namespace

RecoveryKeeper::RecoveryKeeper(Workbench& w, RecoveryOptions options, RecoveryAsker asker)
    : QObject(&w), w_(w), options_(std::move(options)), asker_(std::move(asker)), log_(options_.changeUnits)
{
    const RecoveryFolder folder = openRecoveryFolder(options_.folder);
    // When the folder cannot be opened the keeper stays inactive with the problem shown, and the
    // methods that check active_ then do nothing.
    if (!folder.problem.isEmpty()) {
        w_.setPanelText(Panel::Message, folder.problem);
        return;
    }
    removeStaleLocks(options_.folder);
    // The run: the process, the moment it started and the window, so a later process
    // given the same number never takes this run's copies for its own.
    static int runs = 0;
    // For example, the first keeper in process 4211 gets "4211-", the start time in hex, then
    // "-0"; a second window in the same process ends in "-1".
    token_ = std::to_string(::getpid()) + "-" + QString::number(QDateTime::currentMSecsSinceEpoch(), 16).toStdString() +
             "-" + std::to_string(runs++);
    lock_ = RunLock(options_.folder, token_);
    if (!lock_.held()) {
        w_.setPanelText(Panel::Message, qs(u"无法在 ") + options_.folder + qs(u" 里写恢复副本"));
        return;
    }
    active_ = true;
    writer_ = new RecoveryWriter(this);
    // A successful write resets failureShown_, so the next failure after it is shown again.
    connect(writer_, &RecoveryWriter::written, this, [this] { failureShown_ = false; });
    connect(writer_, &RecoveryWriter::failed, this, [this](const QString&, const QString& why) { writeFailed(why); });
    // The writer's text no longer matches, so mirroring ends and the log is cleared; writeNow then
    // takes the whole text.
    connect(writer_, &RecoveryWriter::textLost, this, [this] {
        mirrored_ = false;
        log_.clear();
        writeNow();
    });
    pause_.setSingleShot(true);
    longest_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    connect(&longest_, &QTimer::timeout, this, &RecoveryKeeper::writeNow);
    // A single-shot timer with zero delay runs each slice on its own turn of the event loop.
    slices_.setSingleShot(true);
    slices_.setInterval(0);
    connect(&slices_, &QTimer::timeout, this, &RecoveryKeeper::takeSlice);
    connect(w_.editArea(), &EditArea::changed, this, &RecoveryKeeper::onChanged);
}

RecoveryKeeper::~RecoveryKeeper()
{
    if (!active_)
        return;
    // The own copy's removal is asked for while the writer still exists, and deleting the writer
    // finishes it before the lock file goes.
    dropOwnCopy();
    // The writer finishes before the lock goes, so no copy is left behind.
    delete writer_;
    lock_.removeFile();
}

void RecoveryKeeper::onChanged(int pos, int removed, int added)
{
    if (copying_) {
        // The slices taken up to the change still hold; the rest is taken again.
        if (std::size_t(pos) < taken_.size())
            taken_.resize(std::size_t(pos));
    } else if (mirrored_) {
        // Only as much as the change added is read; a change too large for
        // the log (a whole text replaced) makes the next copy whole.
        std::u16string scratch;
        // If the added text does not fit or cannot be noted, mirroring ends and the next copy is
        // whole.
        if (!log_.room(added) || !log_.note(pos, removed, w_.editArea()->textView(pos, added, scratch))) {
            mirrored_ = false;
            log_.clear();
        }
    }
    // pause_ restarts on every change, while longest_ starts only when idle; with the defaults,
    // continuous typing still gets a copy every 30000 ms.
    pause_.start(options_.pauseMs);
    if (!longest_.isActive())
        longest_.start(options_.longestMs);
}

void RecoveryKeeper::writeNow()
{
    if (!active_)
        return;
    pause_.stop();
    longest_.stop();
    // A clean text keeps no copy, so the run's copy is removed instead of written.
    if (!w_.state.dirty) {
        dropOwnCopy();
        return;
    }
    // A call made while a whole copy is under way only takes its next slice.
    if (mirrored_ && !copying_) {
        handChanges();
        return;
    }
    if (!copying_) {
        copying_ = true;
        log_.clear();
        taken_.clear();
        // The extra 1024 units leave room for typing during the copy.
        taken_.reserve(std::size_t(w_.editArea()->TextLength()) + 1024);
    }
    takeSlice();
}

void RecoveryKeeper::takeSlice()
{
    if (!copying_)
        return;
    // About a millisecond of copying a turn.
    constexpr std::int64_t kSlice = std::int64_t(1) << 19;
    EditArea& area = *w_.editArea();
    const std::int64_t at = std::int64_t(taken_.size());
    // For example, a text of 1,200,000 units is taken as 524288, 524288 and then 151424 units,
    // over three turns.
    const std::int64_t n = std::min<std::int64_t>(kSlice, area.TextLength() - at);
    std::u16string scratch;
    taken_ += area.textView(at, n, scratch);
    if (std::int64_t(taken_.size()) < area.TextLength()) {
        slices_.start();
        return;
    }
    copying_ = false;
    // The copy taken; the writer owns it from here, and later copies are
    // the changes made to it.
    std::u16string text = std::move(taken_);
    taken_ = std::u16string();
    RecoveryRecord record;
    const QString path = handOverPath(record);
    std::string header = recoveryHeader(record, text.size());
    writer_->writeText(path, std::move(header), std::move(text));
    // The log is cleared here because later changes count from this copy.
    mirrored_ = true;
    log_.clear();
    ++wholeCopies_;
}

QString RecoveryKeeper::handOverPath(RecoveryRecord& record)
{
    const EditArea& area = *w_.editArea();
    record.file = nativeName(w_.state.currentFile);
    record.encoding = area.encoding();
    record.lineBreaks = area.lineBreaks();
    record.writtenMs = QDateTime::currentMSecsSinceEpoch();
    const QString path = options_.folder + QStringLiteral("/") +
                         QString::fromStdString(recoveryCopyName(record.file, token_));
    // The copy's name depends on the file and the token, so after a rename the copy under the old
    // name is removed.
    if (!ownPath_.isEmpty() && ownPath_ != path)
        writer_->remove(ownPath_);
    ownPath_ = path;
    return path;
}

void RecoveryKeeper::handChanges()
{
    const EditArea& area = *w_.editArea();
    TextCheck check;
    check.units = area.TextLength();
#ifndef NDEBUG
    // Debug builds check the writer's text whole: a change the window did
    // not note shows at its first copy.
    check.hashed = true;
    check.hash = kUnitsHashSeed;
    constexpr std::int64_t kSlice = std::int64_t(1) << 20;
    std::u16string scratch;
    // The whole text is hashed in slices of 1 << 20 units, so the writer can compare its text with
    // the window's.
    for (std::int64_t at = 0; at < check.units; at += kSlice)
        check.hash = unitsHash(check.hash, area.textView(at, kSlice, scratch));
#endif
    RecoveryRecord record;
    const QString path = handOverPath(record);
    writer_->writeChanges(path, recoveryHeader(record, std::size_t(check.units)), log_.take(), check);
    ++changeCopies_;
}

void RecoveryKeeper::finishCopy()
{
    // The remaining slices are taken at once, then the slice already scheduled by the last
    // takeSlice is cancelled.
    while (copying_)
        takeSlice();
    slices_.stop();
}

void RecoveryKeeper::dropOwnCopy()
{
    copying_ = false;
    slices_.stop();
    taken_ = std::u16string();
    if (ownPath_.isEmpty())
        return;
    writer_->remove(ownPath_);
    ownPath_.clear();
}

void RecoveryKeeper::textClean()
{
    if (!active_)
        return;
    pause_.stop();
    longest_.stop();
    dropOwnCopy();
}

void RecoveryKeeper::waitForWriter()
{
    finishCopy();
    if (writer_)
        writer_->wait();
}

void RecoveryKeeper::writeFailed(const QString& reason)
{
    // One message for a run of failures; the copy is tried again after the
    // next change.
    if (failureShown_)
        return;
    failureShown_ = true;
    w_.setPanelText(Panel::Message, qs(u"无法写恢复副本：") + reason);
}

void RecoveryKeeper::offerAtStart()
{
    if (!active_)
        return;
    started_ = true;
    // An untitled start passes no file, so copies of every file are offered.
    offer(w_.state.currentFile.isEmpty() ? std::nullopt : std::optional<QString>(w_.state.currentFile));
}

void RecoveryKeeper::fileOpened(const QString& path)
{
    if (!active_)
        return;
    // A newly opened file is clean, so the own copy goes. Opening a file during an offer (recover,
    // open saved) does not start a second offer.
    textClean();
    if (started_ && !offering_)
        offer(path);
}

void RecoveryKeeper::offer(const std::optional<QString>& file)
{
    offering_ = true;
    std::vector<LeftCopy> copies =
        leftCopies(options_.folder, file ? std::optional<std::string>(nativeName(*file)) : std::nullopt);
    for (LeftCopy& copy : copies) {
        const RecoveryOffer o{fromNativeName(copy.header.record.file),
                              QDateTime::fromMSecsSinceEpoch(copy.header.record.writtenMs), copy.bytes,
                              qint64(copy.header.units)};
        const RecoveryChoice choice = asker_(w_, o);
        // Discard removes the copy and its claim. Later, a failed recover, or OpenSaved without a
        // file moves on to the next copy; a successful recover or OpenSaved with a file ends the
        // offer.
        if (choice == RecoveryChoice::Discard) {
            QFile::remove(copy.path);
            copy.claim->removeFile();
            continue;
        }
        if (choice == RecoveryChoice::Recover && recover(copy))
            break;
        if (choice == RecoveryChoice::OpenSaved && !o.file.isEmpty()) {
            if (w_.state.currentFile != o.file)
                w_.openAsCurrentFile(o.file);
            break;
        }
    }
    offering_ = false;
}

bool RecoveryKeeper::recover(const LeftCopy& left)
{
    const std::optional<RecoveryCopy> copy = readRecoveryCopy(left.path);
    if (!copy) {
        w_.setPanelText(Panel::Message, qs(u"恢复副本已损坏，未能恢复：") + left.path);
        return false;
    }
    const QString file = fromNativeName(copy->record.file);
    EditArea& area = *w_.editArea();
    // The saved file (when there is one) is the text Undo goes back to.
    if (file.isEmpty() || w_.state.currentFile != file) {
        if (file.isEmpty() || !w_.openAsCurrentFile(file)) {
            FreshHistoryScope fresh(w_);
            area.setText(u"");
            w_.state.currentFile = file;
            area.setFileName(file);
            w_.setTitleFor(file);
        }
    }
    area.setEncoding(copy->record.encoding);
    area.setLineBreaks(copy->record.lineBreaks);
    area.setText(copy->text);
    area.setSelStart(0);
    // Marking the text dirty makes the following writeNow write a copy.
    w_.state.dirty = true;
    // This run's copy replaces the one recovered before that one goes.
    writeNow();
    finishCopy();
    writer_->remove(left.path);
    writer_->wait();
    left.claim->removeFile();
    w_.setPanelText(Panel::Message, qs(u"已恢复未保存的文字"));
    return true;
}

RecoveryKeeper* enableRecovery(Workbench& w, RecoveryOptions options, RecoveryAsker asker)
{
    // The keeper's QObject parent is the window, so it is deleted with the window; setFeature lets
    // the note functions find it.
    auto* keeper = new RecoveryKeeper(w, std::move(options), std::move(asker));
    w.setFeature(keeper);
    return keeper;
}

void noteTextClean(Workbench& w)
{
    if (RecoveryKeeper* k = w.feature<RecoveryKeeper>())
        k->textClean();
}

void noteFileOpened(Workbench& w, const QString& path)
{
    if (RecoveryKeeper* k = w.feature<RecoveryKeeper>())
        k->fileOpened(path);
}

}  // namespace moravel::app
