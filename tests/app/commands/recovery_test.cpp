/*
 * Tests for recovery copies: the keeper writes a window's unsaved text into a private folder once
 * typing pauses, or once the longest interval has passed. The writing runs apart from the window,
 * so tests call writeNow to force a copy and waitForWriter before reading it. Each copy is named
 * by its file and its run's token, and a lock file tells live runs from ended ones. Copies of
 * ended runs are offered at start or when their file is opened, and the fixture's callback records
 * each offer and answers from a queue.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <random>

#include "app_fixture.h"
#include "commands/recovery_keeper.h"
#include "dialogs/recovery_offer.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/status_panels.h"
#include "text/native_path.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::readFile;
using testing::utf8;
using testing::writeFile;

// The form of a path stored in a copy's record, so tests can compare it with the file a copy
// belongs to.
std::string nativeOf(const QString& p) { return pathToNative(toU16(p)); }

// Waits in the event loop until `done` or `ms` have passed.
bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    // Keeps processing events in slices of up to 10 ms, because the keeper's timers and results
    // arrive through the event loop. done() is asked once more after the loop, so a condition met
    // right at the deadline still counts.
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Recovery copies are the plain files ending in .mvrec in the folder.
QStringList copiesIn(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.mvrec")}, QDir::Files); }

class Recovery : public AppTest {
protected:
    // Inside the test's temporary folder, so copies and locks from different tests never meet.
    QString folder = dir.filePath(QStringLiteral("state/moravel"));
    // Every offer the keeper makes, in order.
    std::vector<RecoveryOffer> offers;
    // Answers given to offers, front first; once the queue is empty, every offer is answered
    // Later.
    std::deque<RecoveryChoice> answers;

    RecoveryKeeper* keep(Workbench& w, int pauseMs = 60000, int longestMs = 60000)
    {
        // By default both the pause and the longest interval are 60 s, so no copy is written on
        // its own during a test unless the test shortens them or calls writeNow.
        return enableRecovery(w, RecoveryOptions{folder, pauseMs, longestMs}, [this](Workbench&, const RecoveryOffer& o) {
            offers.push_back(o);
            if (answers.empty())
                return RecoveryChoice::Later;
            const RecoveryChoice c = answers.front();
            answers.pop_front();
            return c;
        });
    }
    void type(std::u16string_view s)
    {
        // Appends at the end through setSelText, the edit path whose changes the keeper hears
        // about.
        area().setSelStart(area().TextLength());
        area().setSelText(s);
    }
    std::optional<RecoveryCopy> copyAt(const QString& path)
    {
        const QByteArray b = readFile(path);
        // An empty optional means the file did not parse as a copy.
        return parseRecoveryCopy(std::string_view(b.constData(), std::size_t(b.size())));
    }
    // A copy left by a run that has ended (nobody holds its lock).
    QString leaveCopy(const QString& file, std::u16string_view text, const std::string& token = "1-dead",
                      std::int64_t ms = 1797500000000)
    {
        // The folder is made private with mode 0700, because a folder readable by others is
        // refused, as the first test checks.
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        // An empty file name gives a record with no file, which is an untitled copy. No run holds
        // the lock for the token, so the copy counts as left by an ended run.
        const RecoveryRecord r{file.isEmpty() ? std::string() : nativeOf(file), FileEncoding::Utf8, LineBreaks::Lf, ms};
        // The header carries the text's length in UTF-16 units, then the encoded text follows.
        const std::string bytes = recoveryHeader(r, text.size()) + recoveryTextBytes(text);
        const QString name = QString::fromStdString(recoveryCopyName(r.file, token));
        return writeFile(dir, QStringLiteral("state/moravel/") + name, QByteArray(bytes.data(), qsizetype(bytes.size())));
    }
};

TEST_F(Recovery, TheFolderIsPrivateOrRefused)
{
    // Every missing folder on the path is created, and the last one gets mode 0700.
    const RecoveryFolder made = openRecoveryFolder(dir.filePath(QStringLiteral("a/b/moravel")));
    EXPECT_TRUE(made.problem.isEmpty()) << made.problem.toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(made.path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const QString open = dir.filePath(QStringLiteral("open"));
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    const QString link = dir.filePath(QStringLiteral("link"));
    QFile::link(made.path, link);
    const QString plain = writeFile(dir, QStringLiteral("plain"), "x");
    // Refused: a folder open to others (0755), a link to an otherwise good folder, and a plain
    // file. A folder owned by another user is added only when running as root, since only root can
    // chown it to uid 65534.
    std::vector<QString> refused{open, link, plain};
    if (::getuid() == 0) {
        const QString others = dir.filePath(QStringLiteral("others"));
        QDir().mkpath(others);
        ::chmod(QFile::encodeName(others).constData(), 0700);
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
        refused.push_back(others);
    }
    for (const QString& p : refused)
        EXPECT_FALSE(openRecoveryFolder(p).problem.isEmpty()) << p.toStdString();

    // A window with a refused folder says so once and keeps no copies.
    RecoveryKeeper* k = enableRecovery(*window, RecoveryOptions{open, 0, 0}, {});
    EXPECT_FALSE(k->active());
    EXPECT_TRUE(window->panelText(Panel::Message).contains(open));
}

TEST_F(Recovery, ACopyFollowsUnsavedChangesAndASaveRemovesIt)
{
    const QString file = writeFile(dir, QStringLiteral("a.txt"), "旧\n");
    ASSERT_TRUE(window->openAsCurrentFile(file));
    // A 30 ms pause: right after typing there is no copy yet, and one appears once the pause has
    // passed.
    RecoveryKeeper* k = keep(*window, 30);
    type(u"，再加一句");
    EXPECT_TRUE(k->copyPath().isEmpty());  // not while the typing goes on
    ASSERT_TRUE(waitUntil([&] { return !k->copyPath().isEmpty(); }));
    // The copy path is set before the file is fully written, so the test waits for the writer
    // before reading it.
    k->waitForWriter();
    const auto copy = copyAt(k->copyPath());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->text, area().Text());
    EXPECT_EQ(copy->record.file, nativeOf(file));
    EXPECT_EQ(copy->record.lineBreaks, LineBreaks::Lf);
    EXPECT_NEAR(double(copy->record.writtenMs), double(QDateTime::currentMSecsSinceEpoch()), 60000.0);

    // Saving removes the copy, and the file now holds the typed text.
    click(entry::Save);
    k->waitForWriter();
    EXPECT_TRUE(copiesIn(folder).isEmpty());
    EXPECT_EQ(readFile(file), "旧\n，再加一句");
}

TEST_F(Recovery, ALargeTextIsCopiedInSlicesAndChangesMeanwhileAreInTheCopy)
{
    RecoveryKeeper* k = keep(*window);
    // 1.5 million characters are too many for one turn. writeNow takes one slice, and copying()
    // stays true until the remaining slices are taken in later event-loop turns.
    area().setText(std::u16string(1'500'000, u'字'));
    k->writeNow();
    ASSERT_TRUE(k->copying());  // one slice taken, the rest in later turns
    // A change behind the slices taken and one ahead of them.
    select(10, 1);
    area().setSelText(u"前");
    select(1'400'000, 0);
    area().setSelText(u"后");
    QApplication::processEvents();
    k->waitForWriter();
    EXPECT_FALSE(k->copying());
    const auto copy = copyAt(k->copyPath());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->text == area().Text());
}

// The writer keeps its own copy of the text and gets the changes made since
// the last copy; whatever the edits, every copy written is the window's text.
TEST_F(Recovery, EveryCopyIsTheTextAfterEditsOfEveryKind)
{
    QByteArray lines;
    for (int i = 0; i < 50; ++i)
        lines += "另一个文件的一行\n";
    const QString other = writeFile(dir, QStringLiteral("other.txt"), lines);
    // A small bound on the changes between copies, so that some copies are
    // taken whole again.
    RecoveryOptions options{folder, 60000, 60000};
    // At most 200 change units are sent between copies; past that, a copy takes the text whole.
    // Both paths are counted at the end.
    options.changeUnits = 200;
    RecoveryKeeper* k =
        enableRecovery(*window, options, [](Workbench&, const RecoveryOffer&) { return RecoveryChoice::Later; });
    // A fixed seed makes the 600 steps the same on every run, so a failing step can be found
    // again.
    std::mt19937 rng(5);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const std::u16string_view pieces[] = {u"甲", u"乙", u"a", u" ", u"，", u"头发", u"\U0001F600"};
    // A bare key press carrying text. Qt::Key(0) with a text types characters, including the
    // two-unit emoji.
    auto key = [&](Qt::Key k, const QString& t) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(&area(), &press);
    };
    QWidget* find = nullptr;
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const int n = area().TextLength();
        // Out of 13 values: 0 moves the caret or selection, 1 to 4 type, 5 deletes, 6 is Return, 7
        // replaces all, 8 undoes, 9 redoes, 10 may open or start a file, 11 and 12 take a copy.
        switch (pick(0, 12)) {
        case 0:  // the caret or a selection elsewhere
            select(pick(0, n), pick(0, 3));
            break;
        case 1:
        case 2:
        case 3:
        case 4:
            for (int i = pick(1, 4); i > 0; --i)
                key(Qt::Key(0), toQString(pieces[pick(0, 6)]));
            break;
        case 5:
            key(pick(0, 1) ? Qt::Key_Backspace : Qt::Key_Delete, QString());
            break;
        case 6:
            key(Qt::Key_Return, QStringLiteral("\r"));
            break;
        // The find window is found among the top-level widgets by object name. It is filled from
        // the pieces and its Cmdfind2 button is clicked.
        case 7: {  // replace-all through the find dialog
            click(entry::Find);
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("Frmfind") && top->isVisible())
                    find = top;
            ASSERT_TRUE(find);
            find->findChild<QComboBox*>(QStringLiteral("Combo1_0"))->setEditText(toQString(pieces[pick(0, 6)]));
            find->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->setEditText(toQString(pieces[pick(0, 6)]));
            find->findChild<QPushButton*>(QStringLiteral("Cmdfind2"))->click();
            find->close();
            break;
        }
        case 8:
            for (int i = pick(1, 5); i > 0; --i)
                click(entry::Undo);
            break;
        case 9:
            for (int i = pick(1, 3); i > 0; --i)
                click(entry::Redo);
            break;
        case 10:
            // Opens the other file one time in three. Otherwise, one time in three starts a new
            // text, with the scripted answer No to the question New asks.
            if (pick(0, 2) == 0) {
                ASSERT_TRUE(window->openAsCurrentFile(other));
            } else if (pick(0, 2) == 0) {
                // Answers queued on the scripted message box are used in order by the next
                // questions it is asked.
                scripted.messageBox->answers = {MessageResult::No};
                click(entry::New);
            }
            break;
        // Half the time the loop goes on without waiting, so the next edits happen while the
        // writer is still busy with this copy.
        default:  // a copy now, and sometimes only after more edits
            k->writeNow();
            if (pick(0, 1))
                continue;
            k->waitForWriter();
            // A dirty window's copy must equal its text exactly; a window with no unsaved changes
            // must have no copies left.
            if (window->state.dirty) {
                const auto copy = copyAt(k->copyPath());
                ASSERT_TRUE(copy);
                ASSERT_TRUE(copy->text == area().Text()) << utf8(copy->text) << "\nand the window's:\n" << text();
            } else {
                EXPECT_TRUE(copiesIn(folder).isEmpty());
            }
            break;
        }
    }
    QApplication::processEvents();
    // A loss means the keeper found its copy of the text out of step with the window. Here, where
    // every edit is heard, there must be none.
    EXPECT_EQ(k->textLosses(), 0);
    // Both ways of handing the text over were taken.
    EXPECT_GT(k->changeCopies(), 10);
    EXPECT_GT(k->wholeCopies(), 3);
}

// A change the keeper never heard of (here: made while the edit area is
// silent) is found at the next copy, which is then taken whole.
TEST_F(Recovery, AChangeNotNotedMakesTheNextCopyWhole)
{
    RecoveryKeeper* k = keep(*window);
    type(u"第一句");
    k->writeNow();
    k->waitForWriter();
    ASSERT_EQ(k->wholeCopies(), 1);
    // With signals blocked, the keeper does not hear of this change.
    area().blockSignals(true);
    type(u"听不见的一句");
    area().blockSignals(false);
    type(u"。");
    k->writeNow();
    k->waitForWriter();
    // The copy that finds the mismatch counts one loss, and the whole copy follows in a later
    // turn. That is why the test waits for it and then waits for the writer again.
    ASSERT_TRUE(waitUntil([&] { return k->wholeCopies() == 2; }));
    k->waitForWriter();
    EXPECT_EQ(k->textLosses(), 1);
    EXPECT_EQ(copyAt(k->copyPath())->text, u"第一句听不见的一句。");
}

TEST_F(Recovery, TypingThatGoesOnIsCopiedAtTheLongestInterval)
{
    // Pause 400 ms, longest interval 100 ms. Each poll types again and restarts the pause, so
    // within 3 s only the longest interval can produce a copy.
    RecoveryKeeper* k = keep(*window, 400, 100);
    // Every change restarts the pause, so only the longest interval writes.
    EXPECT_TRUE(waitUntil(
        [&] {
            type(u"字");
            return !k->copyPath().isEmpty();
        },
        3000));
}

TEST_F(Recovery, TwoEditorsOnOneFileKeepTwoCopies)
{
    const QString file = writeFile(dir, QStringLiteral("b.txt"), "x");
    testing::ScriptedServices otherServices;
    std::unique_ptr<Workbench> other = makeMainWindow(otherServices.services());
    ASSERT_TRUE(other->startUp(QString()));
    ASSERT_TRUE(window->openAsCurrentFile(file));
    ASSERT_TRUE(other->openAsCurrentFile(file));
    // Each window's keeper has its own token, so the same file gets two copy names.
    RecoveryKeeper* mine = keep(*window);
    RecoveryKeeper* theirs = keep(*other);
    type(u"一");
    other->editArea()->setSelText(u"二");
    mine->writeNow();
    theirs->writeNow();
    mine->waitForWriter();
    theirs->waitForWriter();
    ASSERT_EQ(copiesIn(folder).size(), 2);
    // One window appended at the end and the other typed at the start, which gives "x一" and "二x".
    EXPECT_EQ(copyAt(mine->copyPath())->text, u"x一");
    EXPECT_EQ(copyAt(theirs->copyPath())->text, u"二x");
    // Neither is offered while both run; the closed one's copy goes with it.
    keep(*window)->offerAtStart();
    EXPECT_TRUE(offers.empty());
    other.reset();
    EXPECT_EQ(copiesIn(folder), QStringList{QFileInfo(mine->copyPath()).fileName()});
}

TEST_F(Recovery, EachAnswerToTheOfferDoesWhatItSays)
{
    struct Case {
        RecoveryChoice answer;
        const char* text;
        bool dirty;
        bool copyStays;
    };
    // Recover loads the copy and leaves the window dirty; OpenSaved and Later keep the copy, while
    // Recover and Discard remove it.
    const Case cases[] = {
        {RecoveryChoice::Recover, "saved\r\nmore", true, false},
        {RecoveryChoice::OpenSaved, "saved\r\n", false, true},
        {RecoveryChoice::Discard, "saved\r\n", false, false},
        {RecoveryChoice::Later, "saved\r\n", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        testing::ScriptedServices s;
        std::unique_ptr<Workbench> w = makeMainWindow(s.services());
        ASSERT_TRUE(w->startUp(QString()));
        const QString file = writeFile(dir, QStringLiteral("c.txt"), "saved\r\n");
        offers.clear();
        answers = {c.answer};
        RecoveryKeeper* k = keep(*w);
        // Asked before the copy exists, so the only offer comes when openAsCurrentFile finds a
        // copy for that file.
        k->offerAtStart();
        const QString left = leaveCopy(file, u"saved\r\nmore");
        const qint64 bytes = QFileInfo(left).size();
        ASSERT_TRUE(w->openAsCurrentFile(file));
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0].file, file);
        EXPECT_EQ(offers[0].bytes, bytes);
        // "saved\r\nmore" is 5 + 2 + 4 = 11 characters.
        EXPECT_EQ(offers[0].characters, 11);
        // The written time is the ms value that leaveCopy stored.
        EXPECT_EQ(offers[0].written.toMSecsSinceEpoch(), 1797500000000);
        EXPECT_EQ(utf8(w->editArea()->Text()), c.text);
        EXPECT_EQ(w->state.dirty, c.dirty);
        EXPECT_EQ(w->state.currentFile, file);
        k->waitForWriter();
        EXPECT_EQ(QFile::exists(left), c.copyStays);
        if (c.answer == RecoveryChoice::Recover) {
            // The copy's line breaks, and the saved file one Undo away.
            EXPECT_EQ(w->editArea()->lineBreaks(), LineBreaks::Lf);
            // After recovering, the keeper writes its own copy with the same text under its own
            // token.
            EXPECT_EQ(copyAt(k->copyPath())->text, u"saved\r\nmore");
            w->clickEntry(entry::Undo);
            EXPECT_EQ(utf8(w->editArea()->Text()), "saved\r\n");
        }
        w.reset();
        // Every case writes a copy with the same name, so the left one is removed before the next
        // case.
        QFile::remove(left);
    }
}

TEST_F(Recovery, AtStartTheNewestCopyIsOfferedFirstAndAnUntitledOneRecovers)
{
    const QString gone = dir.filePath(QStringLiteral("gone.txt"));
    // The untitled copy has the larger time, 2000 against 1000, so it is offered first. Each start
    // makes one offer.
    leaveCopy(gone, u"older", "2-dead", 1000);
    leaveCopy(QString(), u"无标题的字", "3-dead", 2000);
    answers = {RecoveryChoice::Recover};
    keep(*window)->offerAtStart();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_TRUE(offers[0].file.isEmpty());
    EXPECT_EQ(text(), "无标题的字");
    EXPECT_TRUE(window->state.dirty);
    EXPECT_TRUE(window->state.currentFile.isEmpty());

    // The other copy's file no longer exists: its text still comes back, under its name.
    testing::ScriptedServices s;
    std::unique_ptr<Workbench> w = makeMainWindow(s.services());
    ASSERT_TRUE(w->startUp(QString()));
    offers.clear();
    answers = {RecoveryChoice::Recover};
    // The untitled copy was recovered and is gone, so this window is offered the older one. Its
    // file is missing, yet the window takes its name.
    keep(*w)->offerAtStart();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(w->state.currentFile, gone);
    EXPECT_EQ(utf8(w->editArea()->Text()), "older");
    EXPECT_TRUE(w->state.dirty);
}

TEST_F(Recovery, AFailedWriteIsOneMessageAndNothingElse)
{
    RecoveryKeeper* k = keep(*window);
    type(u"字");
    // The copy's name is taken by a folder: every write fails, as on a full disk.
    const QString name = QString::fromStdString(recoveryCopyName("", k->token()));
    QDir().mkpath(folder + QStringLiteral("/") + name + QStringLiteral("/x"));
    k->writeNow();
    k->waitForWriter();
    ASSERT_TRUE(waitUntil([&] { return window->panelText(Panel::Message).contains(qs(u"无法写恢复副本")); }));
    type(u"字");
    // Overwritten so the test can see whether a second failure writes the message again. It must
    // not, and the panel stays "other".
    window->setPanelText(Panel::Message, QStringLiteral("other"));
    k->writeNow();
    k->waitForWriter();
    waitUntil([] { return false; }, 100);
    EXPECT_EQ(window->panelText(Panel::Message), QStringLiteral("other"));
    EXPECT_EQ(text(), "字字");
    // The failure reaches only the message panel: no message box, and the text is untouched.
    EXPECT_TRUE(scripted.messageBox->calls.empty());
}

// A run killed before its first copy leaves only its lock file: the next
// start removes it, and leaves the locks of live runs and of left copies.
TEST_F(Recovery, AtStartTheLockFilesOfEndedRunsWithoutACopyGo)
{
    leaveCopy(QString(), u"留下的字", "8-dead");
    writeFile(dir, QStringLiteral("state/moravel/8-dead.lock"), "");
    writeFile(dir, QStringLiteral("state/moravel/9-dead.lock"), "");
    // A held lock stands for a run that is still live.
    const RunLock live(folder, "7-live");
    ASSERT_TRUE(live.held());
    // Starting a keeper cleans the folder. 9-dead has a lock and no copy, so its lock goes; 8-dead
    // keeps its lock because its copy is still there.
    keep(*window);
    const QStringList locks = QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files);
    EXPECT_EQ(locks.size(), 3) << locks.join(QStringLiteral(" ")).toStdString();  // and the window's own
    EXPECT_TRUE(locks.contains(QStringLiteral("7-live.lock")));
    EXPECT_TRUE(locks.contains(QStringLiteral("8-dead.lock")));
    EXPECT_FALSE(locks.contains(QStringLiteral("9-dead.lock")));
}

TEST_F(Recovery, TheOfferShowsWhenAndHowLargeAndAnswersByItsButtons)
{
    const RecoveryOffer o{QStringLiteral("/tmp/笔记.txt"), QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7)), 123456, 61000};
    // The text must contain the path, the time in this format, the byte count and the character
    // count.
    const QString t = recoveryOfferText(o);
    for (const char* part : {"/tmp/笔记.txt", "2026-12-17 09:05:07", "123456 字节", "61000 个字符"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(part))) << part << " in " << t.toStdString();
    struct Case {
        const char* button;
        RecoveryChoice choice;
    };
    for (const Case c : {Case{"recover", RecoveryChoice::Recover}, Case{"openSaved", RecoveryChoice::OpenSaved},
                         Case{"discard", RecoveryChoice::Discard}, Case{"later", RecoveryChoice::Later}}) {
        // Queued before askRecovery blocks in its modal dialog. It retries every 10 ms until a
        // modal widget exists, then clicks the button with the case's object name.
        QTimer::singleShot(0, [&] {
            std::function<void()> press = [&] {
                QWidget* m = QApplication::activeModalWidget();
                if (!m) {
                    QTimer::singleShot(10, press);
                    return;
                }
                m->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
            };
            press();
        });
        // askRecovery must return the choice that the clicked button stands for.
        EXPECT_EQ(askRecovery(*window, o), c.choice) << c.button;
    }
}

}  // namespace
}  // namespace moravel::app
