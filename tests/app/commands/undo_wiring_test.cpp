/*
 * Checks that the undo history attached to the main window through UndoWiring serves the Undo and
 * Redo entries, the toolbar buttons and Ctrl+Z alike. Tests type, delete, paste or run whole-text
 * commands, then undo and redo and compare the exact text, the selection that comes back and
 * whether each entry is enabled. The first entry of the undo stack is a base line that cannot be
 * undone; opening a file, New and the end of startUp each begin a fresh history from the text at
 * that moment. The last test builds its own window to check the state right after startUp.
 */
#include <QAction>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "text/file_codec.h"
#include "platform/twips.h"
#include "commands/undo_wiring.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/tidy.h"
#include "menus/toolbar_table.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::typeText;
using testing::utf8;
using testing::writeFile;

class UndoThroughTheMenu : public AppTest {
protected:
    UndoWiring* wiring = nullptr;

    // The wiring is looked up only after the base SetUp has created the window; a failed ASSERT
    // here stops the test before its body runs.
    void SetUp() override
    {
        AppTest::SetUp();
        wiring = UndoWiring::of(*window);
        ASSERT_NE(wiring, nullptr);
    }
    void undo() { window->clickEntry(entry::Undo); }
    void redo() { window->clickEntry(entry::Redo); }
    bool undoEnabled() { return window->entryAction(entry::Undo)->isEnabled(); }
    bool redoEnabled() { return window->entryAction(entry::Redo)->isEnabled(); }
    // Sends only a key press, with no release, straight to the area; sendEvent delivers it before
    // returning.
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(&area(), &press);
    }
};

TEST_F(UndoThroughTheMenu, ThreeTypedLettersUndoToTheTextAtStartUp)
{
    EXPECT_FALSE(undoEnabled());
    typeText(&area(), QStringLiteral("abc"));
    // Four entries: the base line plus one step for each of the three typed letters.
    EXPECT_EQ(wiring->history().undoStack().size(), 4u);
    EXPECT_TRUE(undoEnabled());
    EXPECT_TRUE(window->toolAction(Tool::Undo)->isEnabled());
    EXPECT_FALSE(redoEnabled());
    EXPECT_FALSE(window->toolAction(Tool::Redo)->isEnabled());

    undo();
    undo();
    // Two undos take back "c" and "b"; the caret stands after the remaining "a", with nothing
    // selected.
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 0);
    undo();
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(redoEnabled());
    EXPECT_TRUE(window->state.recording);
    // The base line cannot be undone, from the menu or directly.
    undo();
    // At the base line both the menu entry and a direct call leave the text alone, and recording
    // stays on.
    wiring->Undo();
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(window->state.recording);

    // The toolbar's redo button reaches the same history (a wide window
    // shows it).
    window->resize(pxFromTwips(13000, window->logicalDpiX()), window->height());
    window->layoutToolbar();
    for (int i = 0; i < 3; ++i)
        window->clickToolButton(Tool::Redo);
    EXPECT_EQ(text(), "abc");
    EXPECT_FALSE(redoEnabled());
    wiring->Redo();  // an empty redo list changes nothing
    EXPECT_EQ(text(), "abc");
}

TEST_F(UndoThroughTheMenu, RestoredRunsAreSelectedExceptSingleCharactersAndLineBreaks)
{
    area().setText(u"0123456789abcdef\r\nxyz");
    // Typed at the caret, which stands at 0, giving "!0123456789abcdef\r\nxyz".
    typeText(&area(), QStringLiteral("!"));  // a second recorded step
    area().setSelStart(1);
    // Eleven characters from position 1, "0123456789a", are deleted together and come back
    // selected after the undo.
    area().setSelLength(11);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "!bcdef\r\nxyz");
    undo();
    EXPECT_EQ(text(), "!0123456789abcdef\r\nxyz");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 11);

    // One character, then a line break: the caret goes behind, nothing selected.
    area().setSelStart(3);
    // Removes "1" at index 2; after the undo the caret stands behind the restored character, at 3.
    key(Qt::Key_Backspace);
    undo();
    EXPECT_EQ(text(), "!0123456789abcdef\r\nxyz");
    EXPECT_EQ(area().SelStart(), 3);
    EXPECT_EQ(area().SelLength(), 0);
    area().setSelStart(19);
    // At 19, just after "\r\n" (indices 17 and 18), one backspace removes both characters of the
    // break, and the undo restores them without selecting them.
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "!0123456789abcdefxyz");
    undo();
    EXPECT_EQ(text(), "!0123456789abcdef\r\nxyz");
    EXPECT_EQ(area().SelStart(), 19);
    EXPECT_EQ(area().SelLength(), 0);
}

TEST_F(UndoThroughTheMenu, PastedRunComesBackSelectedAndANewChangeEmptiesRedo)
{
    typeText(&area(), QStringLiteral("xy"));
    area().setSelStart(1);
    // Replaces the empty selection at 1 with three characters; after the redo exactly those three
    // are selected again.
    area().setSelText(u"中文字");
    undo();
    EXPECT_EQ(text(), "xy");
    redo();
    EXPECT_EQ(text(), "x中文字y");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 3);

    undo();
    EXPECT_TRUE(redoEnabled());
    // Typing after an undo empties the redo list, so the next redo does nothing and "z" stays
    // between "x" and "y".
    typeText(&area(), QStringLiteral("z"));
    EXPECT_FALSE(redoEnabled());
    EXPECT_TRUE(wiring->history().redoStack().empty());
    redo();
    EXPECT_EQ(text(), "xzy");
}

TEST_F(UndoThroughTheMenu, CtrlZInTheEditAreaRunsTheHistory)
{
    typeText(&area(), QStringLiteral("ab"));
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "a");
    EXPECT_TRUE(redoEnabled());
}

// Encodes the text with encodeFileText as GBK, so the test file holds these Chinese characters as
// GBK bytes.
QByteArray gbk(std::u16string_view text) { return QByteArray::fromStdString(encodeFileText(text, FileEncoding::Gbk).bytes); }

// Open a file, type, reflow with F11, Ctrl+Z: each step comes back exactly,
// the typing included, down to the file as opened and no further.
TEST_F(UndoThroughTheMenu, OpenTypeReflowThenCtrlZGivesBackEachTextExactly)
{
    const std::u16string file = u"　　第一段的文字很短，\r\n接着写在下一行，\r\n还有第三行。\r\n\r\n　　第二段。\r\n";
    const QString path = writeFile(dir, QStringLiteral("reflow.txt"), gbk(file));
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    area().SetFocus();
    // The scripted file dialog answers the Open entry with this path.
    scripted.fileDialog->answers.push_back(path);
    window->clickEntry(entry::Open);
    ASSERT_EQ(area().Text(), file);
    EXPECT_FALSE(undoEnabled());

    // Position 4 follows the two full-width spaces and "第一", so "一" goes in before "段".
    area().setSelStart(4);
    typeText(&area(), QStringLiteral("一"));
    const std::u16string typed = area().Text();
    ASSERT_EQ(typed, file.substr(0, 4) + u"一" + file.substr(4));
    QTest::keyClick(&area(), Qt::Key_F11);
    const std::u16string reflowed = area().Text();
    ASSERT_NE(reflowed, typed);

    // The first Ctrl+Z undoes the reflow and gives back the typed text exactly, with the restored
    // span selected.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(utf8(area().Text()), utf8(typed));  // not a run of the old text pasted in front
    EXPECT_GT(area().SelLength(), 0);              // the restored span is selected
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(utf8(area().Text()), utf8(file));
    EXPECT_EQ(area().SelStart(), 4);
    // A third Ctrl+Z would go below the file as opened, which is the base line, so nothing
    // changes.
    key(Qt::Key_Z, Qt::ControlModifier);  // the file as opened is the base line
    EXPECT_EQ(utf8(area().Text()), utf8(file));
    EXPECT_FALSE(undoEnabled());

    // The two redos replay the typing and then the reflow.
    redo();
    redo();
    EXPECT_EQ(utf8(area().Text()), utf8(reflowed));
    EXPECT_FALSE(redoEnabled());

    // The first change after opening can be undone, whatever it was.
    ASSERT_TRUE(window->openAsCurrentFile(path));
    QTest::keyClick(&area(), Qt::Key_F11);
    ASSERT_NE(area().Text(), file);
    EXPECT_TRUE(undoEnabled());
    undo();
    EXPECT_EQ(utf8(area().Text()), utf8(file));
}

// Whole-text commands of every menu replace text; each one is undone and
// redone exactly, in any order.
TEST_F(UndoThroughTheMenu, WholeTextCommandsUndoAndRedoExactly)
{
    area().setText(u"　　第一段：ABC, 123.\r\n接着的一行\r\n\r\n\r\n第二段  \r\n");
    // Makes the current text the base line, so texts[0] matches the first entry of the undo stack.
    startFreshHistory(*window);
    std::vector<std::u16string> texts{area().Text()};
    const EntryId commands[] = {
        entry::OneKeyReflow,    entry::TidyFullWidthPunctuation, entry::TidyRepeatedLines,
        entry::TidyAddBlankLines, entry::TidyPunctuation,        entry::ToTraditional,
    };
    for (EntryId e : commands) {
        window->clickEntry(e);
        // Only commands that changed the text are kept, so each index in texts matches one history
        // entry.
        if (area().Text() != texts.back())
            texts.push_back(area().Text());
    }
    ASSERT_GE(texts.size(), 4u);
    // The base line counts as an entry, which is why the stack size equals the number of texts,
    // base included.
    EXPECT_EQ(wiring->history().undoStack().size(), texts.size());  // commands that changed nothing are no step
    for (std::size_t i = texts.size() - 1; i > 0; --i) {
        undo();
        ASSERT_EQ(utf8(area().Text()), utf8(texts[i - 1])) << i;
        // After each replay the selection must lie within the text.
        ASSERT_LE(area().SelStart() + area().SelLength(), area().TextLength());
        ASSERT_TRUE(window->state.recording);
    }
    EXPECT_FALSE(undoEnabled());
    for (std::size_t i = 1; i < texts.size(); ++i) {
        redo();
        ASSERT_EQ(utf8(area().Text()), utf8(texts[i])) << i;
    }
    EXPECT_FALSE(redoEnabled());
}

// Open and New start a fresh history: an Undo never puts another file's
// text under this file's name.
TEST_F(UndoThroughTheMenu, OpenAndNewStartAFreshHistory)
{
    const QString first = writeFile(dir, QStringLiteral("first.txt"), QByteArray("short"));
    const QString second = writeFile(dir, QStringLiteral("second.txt"), QByteArray("a much longer second file"));
    typeText(&area(), QStringLiteral("typed"));
    ASSERT_TRUE(window->openAsCurrentFile(first));
    // Opening discards the history of the text typed before, so there is nothing to undo.
    EXPECT_FALSE(undoEnabled());
    typeText(&area(), QStringLiteral("!"));
    undo();
    ASSERT_TRUE(redoEnabled());
    ASSERT_TRUE(window->openAsCurrentFile(second));
    // A second open also clears the redo list left by the undo.
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    undo();
    redo();
    EXPECT_EQ(text(), "a much longer second file");

    // Typed at the caret at 0, which gives "?a much longer second file".
    typeText(&area(), QStringLiteral("?"));
    // An open that fails changes nothing, the history included.
    ASSERT_FALSE(window->openAsCurrentFile(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_TRUE(undoEnabled());
    undo();
    EXPECT_EQ(text(), "a much longer second file");
    redo();
    ASSERT_EQ(text(), "?a much longer second file");
    // A log file's stamp is part of the text the history starts from.
    const QString log = writeFile(dir, QStringLiteral("log.txt"), QByteArray(".LOG\r\nentry"));
    // Opening a file that starts with ".LOG" makes the text longer; that longer text is the base
    // line, so an undo cannot take it away.
    ASSERT_TRUE(window->openAsCurrentFile(log));
    const std::string stamped = text();
    ASSERT_GT(stamped.size(), std::string(".LOG\r\nentry").size());
    EXPECT_FALSE(undoEnabled());
    undo();
    EXPECT_EQ(text(), stamped);
    // Queued so that, if New asks whether to save, the answer is No.
    scripted.messageBox->answers.push_back(MessageResult::No);  // do not save
    window->clickEntry(entry::New);
    EXPECT_EQ(text(), "");
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(redoEnabled());
    undo();
    EXPECT_EQ(text(), "");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
}

// Whole-text steps around line breaks: replays never split a break, and
// the entries follow the lists.
TEST_F(UndoThroughTheMenu, ReplaysThatWouldSplitALineBreakNeverBreakTheHistory)
{
    // Three setText calls: the first text becomes the base line and the next two become steps; the
    // loop then alternates undo and redo between the last two texts.
    area().setText(u"x");
    area().setText(u"ab\r\ncd\r\nef");  // a whole-text step, caret at 0
    area().setText(u"a\r\n");
    for (int i = 0; i < 6; ++i) {
        i % 2 ? redo() : undo();
        EXPECT_EQ(text(), i % 2 ? "a\r\n" : "ab\r\ncd\r\nef");
        const UndoHistory& h = wiring->history();
        EXPECT_TRUE(window->state.recording);
        EXPECT_EQ(undoEnabled(), h.canUndo());
        EXPECT_EQ(redoEnabled(), h.canRedo());
        EXPECT_LE(area().SelStart() + area().SelLength(), area().TextLength());
    }
    // After the replays, typing is still recorded and empties the redo list.
    typeText(&area(), QStringLiteral("z"));
    EXPECT_FALSE(wiring->history().undoStack().empty());
    EXPECT_FALSE(redoEnabled());
}

TEST_F(UndoThroughTheMenu, ChangeNotificationMarksDirtyAndRebuildsTheTitleFromTheAreasFileName)
{
    const QString path = writeFile(dir, QStringLiteral("named.txt"), QByteArray("abc"));
    ASSERT_TRUE(window->openAsCurrentFile(path));
    EXPECT_FALSE(window->state.dirty);
    // Save is disabled and the title is set by hand, so that the change notification has to
    // restore both.
    window->toolAction(Tool::Save)->setEnabled(false);
    window->setWindowTitle(QStringLiteral("other"));
    typeText(&area(), QStringLiteral("x"));
    EXPECT_TRUE(window->state.dirty);
    EXPECT_TRUE(window->toolAction(Tool::Save)->isEnabled());
    EXPECT_EQ(window->windowTitle(), path + QStringLiteral(" - Moravel V4.20"));

    // With no file name the rebuilt title is the bare application name.
    area().setFileName(QString());
    typeText(&area(), QStringLiteral("y"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
}

// Builds its own window instead of using the fixture; startUp with an empty path fills the area
// from the clipboard text set here.
TEST(UndoBeforeStartUpEnds, TheTextAtTheEndOfStartUpIsTheBaseLine)
{
    ScriptedServices scripted;
    scripted.clipboard->content = u"clipboard text";
    const std::unique_ptr<Workbench> windowOwner = makeMainWindow(scripted.services());
    Workbench& window = *windowOwner;
    window.startUp(QString());
    const UndoWiring* wiring = UndoWiring::of(window);
    ASSERT_NE(wiring, nullptr);
    // A single entry, the base line: the text loaded at startUp is not a step of its own.
    EXPECT_EQ(wiring->history().undoStack().size(), 1u);  // loading the clipboard text is no step
    EXPECT_FALSE(window.entryAction(entry::Undo)->isEnabled());
    typeText(window.editArea(), QStringLiteral("!"));
    EXPECT_TRUE(window.entryAction(entry::Undo)->isEnabled());
    // Undoing the one typed character returns to the clipboard text, and since that text is the
    // base line, Undo is disabled again.
    window.clickEntry(entry::Undo);
    EXPECT_EQ(utf8(window.editArea()->Text()), "clipboard text");
    EXPECT_FALSE(window.entryAction(entry::Undo)->isEnabled());
}

}  // namespace
}  // namespace moravel::app
