// Typing with the table lines locked, driven by real key and input-method
// events on the edit area; the alignment entries and their toolbar buttons.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <variant>

#include "app_fixture.h"
#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "menus/status_panels.h"
#include "table/column_cut.h"
#include "testing/scripted_services.h"
#include "menus/toolbar_table.h"
#include "commands/undo_wiring.h"
#include "menus/entries/edit.h"
#include "menus/entries/table.h"

namespace moravel::app {
namespace {

using testing::utf8;
using testing::kTable;
using testing::Lines;
using testing::positionOf;
using testing::textOf;

using testing::row;
using testing::withLine1;

// Fixture for typing in a table with the line lock on. Each test puts text and a caret in place
// with start, then sends real key clicks or input-method events to the edit area. It then checks
// the text, the caret and the lock state. SetUp shows the window and waits until it is exposed, so
// word wrap uses the edit area's real width.
class LockedTypingArea : public testing::AppTest {
protected:
    // The window as the user has it: shown, so that with word wrap on the
    // edit area wraps at its real width (the tables here fit on one row).
    void SetUp() override
    {
        AppTest::SetUp();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Sets the text, then puts the caret at a line and display column. The lock entry toggles when
    // clicked, so it is clicked only when its state differs from `lock`. After start, the lock is
    // therefore exactly as asked, whatever an earlier case left it as.
    void start(const Lines& lines, std::size_t line, long long col, bool lock = true)
    {
        area().setText(textOf(lines));
        area().setSelStart(positionOf(lines, line, col));
        if (lock != window->state.tableLineLock)
            window->clickEntry(entry::TableLineLock);
    }
    // Sends a press and release through QTest, so the edit area's own key handling runs, not a
    // direct text call.
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(&area(), k, mods); }
    // An input-method event with only a commit string and no preedit, the way an input method ends
    // a composition.
    void commit(const QString& text)
    {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(&area(), &e);
    }
    // Depth of the window's undo stack; tests compare it before and after one action to count the
    // steps that action added.
    std::size_t undoSteps() { return UndoWiring::of(*window)->history().undoStack().size(); }
};

// One input for a case: either a key with its modifiers, or a string that typeText sends as key
// events one character at a time.
struct Step {
    std::variant<Qt::Key, const char16_t*> input;  // a key, or characters typed as key events
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// Each case starts with the lock on at a line and display column, applies one step, then checks
// the text, the caret, that nothing is selected and that the lock is still on. Columns are display
// columns: in these cases a cell starts at column 2, the row ends at 14, and a double-width 甲
// moves the caret two columns. In the case "before │", at column 6, the a leaves no character of
// its own: b fills the second cell's first column and the caret ends at column 9.
TEST_F(LockedTypingArea, KeysAndTypedCharactersFollowTheTableRules)
{
    struct Case {
        const char* name;
        Lines before;
        std::size_t line;
        long long col;
        Step step;
        Lines after;
        std::size_t caretLine;
        long long caretCol;
    };
    const Case cases[] = {
        {"ab at the start of a cell", kTable, 1, 2, {u"ab"}, withLine1(row(u"ab  ", u"    ")), 1, 4},
        {"a double-width character", kTable, 1, 2, {u"甲"}, withLine1(row(u"甲  ", u"    ")), 1, 4},
        {"over two double-width characters", withLine1(row(u"乙丙", u"    ")), 1, 2, {u"甲"},
         withLine1(row(u"甲  ", u"    ")), 1, 4},
        {"before │ into the next cell", kTable, 1, 6, {u"ab"}, withLine1(row(u"    ", u"b   ")), 1, 9},
        {"before the right border", kTable, 1, 12, {u"a"}, kTable, 2, 2},
        {"on a separator line", kTable, 3, 2, {u"a"}, kTable, 4, 2},
        {"Enter", kTable, 1, 4, {Qt::Key_Return}, kTable, 2, 4},
        {"Tab in the first cell", kTable, 1, 4, {Qt::Key_Tab}, kTable, 1, 8},
        {"Tab in the last cell", kTable, 1, 10, {Qt::Key_Tab}, kTable, 1, 14},
        {"Shift+Tab", kTable, 1, 10, {Qt::Key_Backtab, Qt::ShiftModifier}, kTable, 1, 6},
        {"Backspace after │", kTable, 1, 8, {Qt::Key_Backspace}, kTable, 1, 6},
        {"Backspace after a of ab", withLine1(row(u"ab  ", u"    ")), 1, 3, {Qt::Key_Backspace},
         withLine1(row(u"b   ", u"    ")), 1, 2},
        {"Delete before a of ab", withLine1(row(u"ab  ", u"    ")), 1, 2, {Qt::Key_Delete},
         withLine1(row(u"b   ", u"    ")), 1, 2},
        {"Delete before the right border", kTable, 1, 12, {Qt::Key_Delete}, kTable, 2, 2},
        {"Space before ab", withLine1(row(u"ab  ", u"    ")), 1, 2, {Qt::Key_Space},
         withLine1(row(u" ab ", u"    ")), 1, 3},
    };
    // SCOPED_TRACE labels any failure with the case name; start resets the text, caret and lock,
    // so the cases do not depend on each other.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.before, c.line, c.col);
        // Keys go through key() with their modifiers; strings are typed as key events.
        if (const auto* k = std::get_if<Qt::Key>(&c.step.input))
            key(*k, c.step.mods);
        else
            testing::typeText(&area(), QString::fromUtf16(std::get<const char16_t*>(c.step.input)));
        EXPECT_EQ(utf8(area().Text()), utf8(textOf(c.after)));
        EXPECT_EQ(area().SelStart(), positionOf(c.after, c.caretLine, c.caretCol));
        EXPECT_EQ(area().SelLength(), 0);
        // None of these inputs switch the lock off, unlike the same keys outside a table row in
        // the test below.
        EXPECT_TRUE(window->state.tableLineLock);
    }
}

// With word wrap on, a table line wider than the edit area takes several
// display rows: Enter, and a character typed on a horizontal line, go down
// one row keeping the column, where the Down key goes.
TEST_F(LockedTypingArea, WithWordWrapEnterAndTypingOnALineGoDownOneDisplayRowAsDownDoes)
{
    // WordWrap toggles on each click, so it is clicked only when it is off.
    if (!window->entryAction(entry::WordWrap)->isChecked())
        window->clickEntry(entry::WordWrap);
    // The number of columns a display row holds. It must be above 10 so that columns 4 and 2*wrap
    // stay inside a cell.
    const int wrap = area().wrapColumns();
    ASSERT_GT(wrap, 10);
    // Lines of about two and a half rows.
    const std::u16string cell(std::size_t(wrap), u' ');
    const std::u16string rule(std::size_t(wrap / 2), u'━');
    const Lines table = {u"┏" + rule + u"┯" + rule + u"┓", row(cell, cell), row(cell, cell),
                         u"┗" + rule + u"┷" + rule + u"┛"};
    struct Case {
        const char* name;
        std::size_t line;
        long long col;
        Step step;
    };
    const Case cases[] = {
        {"Enter in a cell", 1, 4, {Qt::Key_Return}},
        {"Enter in the last row of a line", 1, 2 * wrap, {Qt::Key_Return}},
        {"a character on the top line", 0, 4, {u"a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected position comes from Down, pressed from the same start. The ASSERT_NE guards
        // against Down having stayed in place, which would make the comparison say nothing.
        start(table, c.line, c.col);
        key(Qt::Key_Down);
        const int below = area().SelStart();
        ASSERT_NE(below, positionOf(table, c.line, c.col));
        // Restart from the same text and caret, because pressing Down moved the caret.
        start(table, c.line, c.col);
        if (const auto* k = std::get_if<Qt::Key>(&c.step.input))
            key(*k, c.step.mods);
        else
            testing::typeText(&area(), QString::fromUtf16(std::get<const char16_t*>(c.step.input)));
        // The table text must not change: Enter and a character typed on the top border only move
        // the caret.
        EXPECT_EQ(utf8(area().Text()), utf8(textOf(table)));
        EXPECT_EQ(area().SelStart(), below);
    }
}

TEST_F(LockedTypingArea, ASelectionAcrossCellsIsNotReplacedTypingStartsAtItsStart)
{
    // From column 2 a selection of length 8 runs past │ into the second cell.
    start(kTable, 1, 2);
    area().setSelLength(8);  // into the second cell
    // The x goes at the selection's start and overwrites one blank; the selection is dropped, not
    // deleted, and the caret ends at column 3.
    testing::typeText(&area(), QStringLiteral("x"));
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"x   ", u"    ")))));
    EXPECT_EQ(area().SelStart(), positionOf(kTable, 1, 3));
    EXPECT_EQ(area().SelLength(), 0);
}

// A preedit that fits its cell is drawn over the cell's blanks: the rest of
// the row, the table's lines, stays where it was; with the lock off it is
// pushed on as anywhere else.
TEST_F(LockedTypingArea, APreeditInACellLeavesTheTableLinesInPlace)
{
    for (const bool lock : {true, false}) {
        SCOPED_TRACE(lock ? "locked" : "not locked");
        start(kTable, 1, 2, lock);
        // The caret rectangle is taken before the preedit is shown.
        const QRect caret = area().caretRect();
        // The row from past the preedit and its caret on.
        const int from = caret.left() + 3 * area().grid().cellWidth();
        const QRect rest(from, caret.top(), area().viewport()->width() - from, caret.height());
        const QImage before = area().viewport()->grab(rest).toImage();
        QInputMethodEvent composing(QStringLiteral("ni"), {});
        QCoreApplication::sendEvent(&area(), &composing);
        // The grab of the rest of the row must match the earlier one only when the lock is on;
        // with the lock off, the preedit pushes that part along.
        EXPECT_EQ(area().viewport()->grab(rest).toImage() == before, lock);
        // An event with no preedit and no commit ends the composition, so the next iteration
        // starts from a clean area.
        QInputMethodEvent cancel;
        QCoreApplication::sendEvent(&area(), &cancel);
    }
}

TEST_F(LockedTypingArea, AnInputMethodCommitIsOneUndoStep)
{
    // Ten characters committed into cells two columns wide.
    const Lines narrow = {u"┏━┯━┓", u"┃  │  ┃", u"┠─┼─┨", u"┃  │  ┃", u"┗━┷━┛"};
    start(narrow, 1, 2);
    const std::size_t steps = undoSteps();
    // The composition shown first is no change of the text.
    QInputMethodEvent composing(QStringLiteral("yi"), {});
    QCoreApplication::sendEvent(&area(), &composing);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(narrow)));
    commit(QStringLiteral("一二三四五六七八九十"));
    EXPECT_EQ(utf8(area().Text()), utf8(textOf({narrow[0], u"┃一│三┃", narrow[2], u"┃六│八┃", narrow[4]})));
    // The whole commit, across several cells and lines, adds exactly one undo step, so a single
    // Undo restores the table.
    EXPECT_EQ(undoSteps(), steps + 1);
    window->clickEntry(entry::Undo);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(narrow)));

    // With the lock off the commit is inserted as usual, also one step.
    start(kTable, 1, 2, false);
    const std::size_t unlockedSteps = undoSteps();
    QInputMethodEvent composingJia(QStringLiteral("jia"), {});
    QCoreApplication::sendEvent(&area(), &composingJia);
    commit(QStringLiteral("甲"));
    // With the lock off, 甲 is inserted before the blanks and the first cell grows by two columns.
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"甲    ", u"    ")))));
    EXPECT_EQ(undoSteps(), unlockedSteps + 1);
}

// Each case turns the lock on first, then presses one key where no table row holds the caret. The
// key edits as usual and switches the lock off, and the menu entry and the lock panel show it off.
TEST_F(LockedTypingArea, OutsideATableRowBackspaceDeleteAndSpaceSwitchTheLockOffAndActAsUsual)
{
    struct Case {
        const char* name;
        std::u16string text;
        int caret;
        Qt::Key key;
        std::u16string after;
    };
    const std::u16string table = textOf(kTable);
    const int row1 = positionOf(kTable, 1, 0);
    const int row1End = positionOf(kTable, 1, 14);
    const Case cases[] = {
        {"Backspace at a line start", table, row1, Qt::Key_Backspace,
         table.substr(0, std::size_t(row1) - 2) + table.substr(std::size_t(row1))},
        {"Delete at a line end", table, row1End, Qt::Key_Delete,
         table.substr(0, std::size_t(row1End)) + table.substr(std::size_t(row1End) + 2)},
        {"Space in plain text", u"abc", 1, Qt::Key_Space, u"a bc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area().setText(c.text);
        area().setSelStart(c.caret);
        if (!window->state.tableLineLock)
            window->clickEntry(entry::TableLineLock);
        key(c.key);
        EXPECT_EQ(utf8(area().Text()), utf8(c.after));
        EXPECT_FALSE(window->state.tableLineLock);
        EXPECT_FALSE(window->entryAction(entry::TableLineLock)->isChecked());
        // The lock panel shows the text it has when the lock is off.
        EXPECT_EQ(window->panelText(Panel::Lock), qs(u"取消表线锁定"));
    }
}

TEST_F(LockedTypingArea, WithTheLockOffKeysReachTheEditAreaUnchanged)
{
    start(kTable, 1, 2, false);
    testing::typeText(&area(), QStringLiteral("a"));
    key(Qt::Key_Return);
    Lines after = kTable;
    after[1] = u"┃a";
    after.insert(after.begin() + 2, u"    │    ┃");
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(after)));
}

TEST_F(LockedTypingArea, PasteOverwritesAndCutWithNothingSelectedLeavesTheText)
{
    // The scripted clipboard serves the paste without touching the system clipboard.
    scripted.clipboard->content = u"xyz";
    start(kTable, 1, 2);
    // The pasted text overwrites three blanks of the cell instead of being inserted, and the caret
    // ends after it at column 5.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"xyz ", u"    ")))));
    EXPECT_EQ(area().SelStart(), positionOf(kTable, 1, 5));

    const std::u16string before = area().Text();
    // Ctrl+X with nothing selected must leave the text as it was.
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(utf8(area().Text()), utf8(before));
}

TEST_F(LockedTypingArea, AlignmentEntriesAndButtonsAlignTheCellAroundTheCaret)
{
    const Lines filled = withLine1(row(u"ab  ", u" 甲 "));
    // The caret at column 3 is inside the first cell, which holds "ab".
    start(filled, 1, 3);
    window->clickEntry(entry::AlignRight);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"  ab", u" 甲 ")))));
    // After aligning, the whole cell is selected: it starts at column 2 and is four columns long.
    EXPECT_EQ(area().SelStart(), positionOf(filled, 1, 2));
    EXPECT_EQ(area().SelLength(), 4);

    // The buttons the lock shows click their entries.
    area().setSelStart(positionOf(filled, 1, 8));
    window->clickToolButton(Tool::AlignLeft);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"  ab", u"甲  ")))));
    window->clickToolButton(Tool::AlignCentre);
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(withLine1(row(u"  ab", u" 甲 ")))));

    // A selection reaching into the top border changes nothing; the caret
    // goes to where it started.
    const std::u16string before = area().Text();
    // Starts on the top border at column 2 and, with length 20, runs into row 1.
    area().setSelStart(positionOf(filled, 0, 2));
    area().setSelLength(20);
    window->clickEntry(entry::AlignLeft);
    EXPECT_EQ(utf8(area().Text()), utf8(before));
    EXPECT_EQ(area().SelStart(), positionOf(filled, 0, 2));
    EXPECT_EQ(area().SelLength(), 0);

    // Outside any table nothing changes.
    area().setText(u"前言 abc ");
    area().setSelStart(3);
    window->clickEntry(entry::AlignCentre);
    EXPECT_EQ(utf8(area().Text()), "前言 abc ");
}

TEST_F(LockedTypingArea, OpeningTheAlignmentSubmenuRunsTheTableClipboardStep)
{
    // The lock is off, and the four blanks of the first cell are selected.
    start(kTable, 1, 2, false);
    area().setSelLength(4);
    scripted.clipboard->content.clear();
    QMenu* submenu = window->entryAction(entry::TableAlignment)->menu();
    ASSERT_NE(submenu, nullptr);
    // Emitting aboutToShow runs what opening the submenu runs. It puts the selection, four blanks,
    // on the scripted clipboard.
    emit submenu->aboutToShow();
    EXPECT_EQ(utf8(scripted.clipboard->content), "    ");

    // The commands themselves leave the clipboard alone.
    scripted.clipboard->content.clear();
    window->clickEntry(entry::AlignLeft);
    EXPECT_TRUE(scripted.clipboard->content.empty());
}

}  // namespace
}  // namespace moravel::app
