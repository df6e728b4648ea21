#include <QAction>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "edit_area.h"
#include "main_window.h"
#include "twips.h"
#include "undo_wiring.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"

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
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(&area(), &press);
    }
};

TEST_F(UndoThroughTheMenu, ThreeTypedLettersUndoTwiceToTheBaseLine)
{
    EXPECT_FALSE(area().document()->isUndoRedoEnabled());
    typeText(&area(), QStringLiteral("abc"));
    EXPECT_EQ(wiring->history().undoStack().size(), 3u);
    EXPECT_TRUE(undoEnabled());
    EXPECT_TRUE(window->toolAction(Tool::Undo)->isEnabled());
    EXPECT_FALSE(redoEnabled());
    EXPECT_FALSE(window->toolAction(Tool::Redo)->isEnabled());

    undo();
    undo();
    EXPECT_EQ(text(), "a");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 0);
    EXPECT_FALSE(undoEnabled());
    EXPECT_TRUE(redoEnabled());
    EXPECT_TRUE(window->state.recording);
    // The base line cannot be undone, from the menu or directly.
    undo();
    wiring->Undo();
    EXPECT_EQ(text(), "a");
    EXPECT_TRUE(window->state.recording);

    // The toolbar's redo button reaches the same history (a wide window
    // shows it).
    window->resize(pxFromTwips(13000, window->logicalDpiX()), window->height());
    window->layoutToolbar();
    window->clickToolButton(Tool::Redo);
    window->clickToolButton(Tool::Redo);
    EXPECT_EQ(text(), "abc");
    EXPECT_FALSE(redoEnabled());
    wiring->Redo();  // an empty redo list changes nothing
    EXPECT_EQ(text(), "abc");
}

TEST_F(UndoThroughTheMenu, RestoredRunsAreSelectedExceptSingleCharactersAndLineBreaks)
{
    area().setText(u"0123456789abcdef\r\nxyz");
    typeText(&area(), QStringLiteral("!"));  // a second recorded step
    area().setSelStart(1);
    area().setSelLength(11);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "!bcdef\r\nxyz");
    undo();
    EXPECT_EQ(text(), "!0123456789abcdef\r\nxyz");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 11);

    // One character, then a line break: the caret goes behind, nothing selected.
    area().setSelStart(3);
    key(Qt::Key_Backspace);
    undo();
    EXPECT_EQ(text(), "!0123456789abcdef\r\nxyz");
    EXPECT_EQ(area().SelStart(), 3);
    EXPECT_EQ(area().SelLength(), 0);
    area().setSelStart(19);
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
    area().setSelText(u"中文字");
    undo();
    EXPECT_EQ(text(), "xy");
    redo();
    EXPECT_EQ(text(), "x中文字y");
    EXPECT_EQ(area().SelStart(), 1);
    EXPECT_EQ(area().SelLength(), 3);

    undo();
    EXPECT_TRUE(redoEnabled());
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

// Steps that were not one pure insertion or deletion replay as the length
// difference at the recorded caret; whatever they do, the text stays
// inside its bounds, recording comes back on and Undo then Redo returns to
// the text the step left.
TEST_F(UndoThroughTheMenu, WholeTextStepsAndFilesOpenedOverTheHistoryUndoAndRedoBack)
{
    const QString first = writeFile(dir, QStringLiteral("first.txt"), QByteArray("short"));
    const QString second = writeFile(dir, QStringLiteral("second.txt"), QByteArray("a much longer second file"));
    typeText(&area(), QStringLiteral("typed"));
    ASSERT_TRUE(window->openAsCurrentFile(first));
    ASSERT_TRUE(window->openAsCurrentFile(second));
    window->clickEntry(entry::OneKeyReflow);  // one-key reflow over the whole text
    window->clickEntry(entry::TidyFullWidthPunctuation);

    const std::string last = text();
    // Four steps back (the tidy step, the reflow and both openings) and
    // forward again.
    for (int i = 0; i < 4; ++i)
        undo();
    EXPECT_NE(text(), last);
    for (int i = 0; i < 4; ++i)
        redo();
    EXPECT_EQ(text(), last);

    // All the way back: runs are taken at the recorded carets from whatever
    // the text is by then, always inside it.
    int undos = 0;
    while (undoEnabled() && undos < 20) {
        undo();
        ++undos;
        ASSERT_TRUE(window->state.recording);
        ASSERT_LE(area().SelStart() + area().SelLength(), area().TextLength());
    }
    EXPECT_EQ(undos, 8);
    while (redoEnabled())
        redo();
    EXPECT_EQ(area().TextLength(), int(u16(last.c_str()).size()));
}

// A replay at a recorded caret can fall between the CR and the LF of a line
// break, which the edit area cannot split. The history then no longer
// matches the text: it lets go of its lists instead of replaying on a text
// it does not know, and the text is never cut.
TEST_F(UndoThroughTheMenu, ReplaysThatWouldSplitALineBreakNeverBreakTheHistory)
{
    area().setText(u"x");
    area().setText(u"ab\r\ncd\r\nef");  // a whole-text step, caret at 0
    area().setText(u"a\r\n");
    for (int i = 0; i < 6; ++i) {
        i % 2 ? redo() : undo();
        const UndoHistory& h = wiring->history();
        EXPECT_TRUE(window->state.recording);
        EXPECT_EQ(undoEnabled(), h.canUndo());
        EXPECT_EQ(redoEnabled(), h.canRedo());
        EXPECT_LE(area().SelStart() + area().SelLength(), area().TextLength());
    }
    typeText(&area(), QStringLiteral("z"));
    EXPECT_FALSE(wiring->history().undoStack().empty());
    EXPECT_FALSE(redoEnabled());
}

TEST_F(UndoThroughTheMenu, ChangeNotificationMarksDirtyAndRebuildsTheTitleFromTheAreasFileName)
{
    const QString path = writeFile(dir, QStringLiteral("named.txt"), QByteArray("abc"));
    ASSERT_TRUE(window->openAsCurrentFile(path));
    EXPECT_FALSE(window->state.dirty);
    window->toolAction(Tool::Save)->setEnabled(false);
    window->setWindowTitle(QStringLiteral("other"));
    typeText(&area(), QStringLiteral("x"));
    EXPECT_TRUE(window->state.dirty);
    EXPECT_TRUE(window->toolAction(Tool::Save)->isEnabled());
    EXPECT_EQ(window->windowTitle(), path + QStringLiteral(" - Moravel V4.20"));

    area().setFileName(QString());
    typeText(&area(), QStringLiteral("y"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moravel V4.20"));
}

TEST(UndoBeforeStartUpEnds, ChangesAreNotRecordedUntilStartUpSwitchesRecordingOn)
{
    ScriptedServices scripted;
    scripted.clipboard->content = u"clipboard text";
    MainWindow window(scripted.services());
    window.startUp(QString());
    const UndoWiring* wiring = UndoWiring::of(window);
    ASSERT_NE(wiring, nullptr);
    EXPECT_TRUE(wiring->history().undoStack().empty());
    typeText(window.editArea(), QStringLiteral("!"));
    EXPECT_EQ(wiring->history().undoStack().size(), 1u);
    EXPECT_FALSE(window.entryAction(entry::Undo)->isEnabled());
}

}  // namespace
}  // namespace moravel::app
