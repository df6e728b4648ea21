// The Edit menu's clipboard commands, special delete and the insert
// commands, driven through the menu with scripted clipboard and boxes.
#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "dialogs/find_dialog.h"
#include "window/make_main_window.h"
#include "dialogs/symbol_dialog.h"
#include "commands/table_lock.h"
#include "testing/scripted_services.h"
#include "commands/undo_wiring.h"
#include "menus/entries/edit.h"
#include "menus/command_table.h"

namespace moravel::app {
namespace {

using testing::ScriptedMessageBox;
using testing::ScriptedServices;
using testing::utf8;

// Message text expected when a locked paste or insert would cross a table line. Tests compare it
// exactly, leading and trailing spaces included.
constexpr char16_t kOutsideTable[] = u"  粘贴的内容超出表格，请重试!    ";

// Builds a full main window on scripted services for every test. startUp with an empty path runs
// before each one.
class EditMenu : public ::testing::Test {
protected:
    // Declared before window, so it is built first and destroyed last. The window is made from its
    // services.
    ScriptedServices scripted;
    std::unique_ptr<Workbench> window = makeMainWindow(scripted.services());

    void SetUp() override { window->startUp(QString()); }
    EditArea& area() { return *window->editArea(); }
    std::string text() { return utf8(area().Text()); }
    // Sets the text first, so the selection applies to the new text.
    void load(std::u16string_view t, int selStart = 0, int selLength = 0)
    {
        area().setText(t);
        select(selStart, selLength);
    }
    void select(int start, int length)
    {
        area().setSelStart(start);
        area().setSelLength(length);
    }
    void click(EntryId entry) { window->clickEntry(entry); }
    // toggleTableLineLock flips the flag, so lock checks it first and leaves an already locked
    // window locked.
    void lock()
    {
        if (!window->state.tableLineLock)
            toggleTableLineLock(*window);
    }
    // Number of undo entries. Tests compare it before and after a command to count that command's
    // writes.
    std::size_t undoSteps() { return UndoWiring::of(*window)->history().undoStack().size(); }
    const std::vector<ScriptedMessageBox::Call>& messages() { return scripted.messageBox->calls; }
};

// ---- Cut, copy, paste and delete ---------------------------------------

TEST_F(EditMenu, CutCopyAndDeleteWithTheLinesFreeAndLocked)
{
    const struct {
        const char* what;
        EntryId entry;
        bool locked;
        std::u16string clipboard;  // afterwards
        std::string text;
    } cases[] = {
        {"cut", entry::Cut, false, u"中文", "┃ab│┃"},
        {"cut, locked: blanks as wide as the cut text", entry::Cut, true, u"中文", "┃a    b│┃"},
        {"copy", entry::Copy, false, u"中文", "┃a中文b│┃"},
        {"copy, locked", entry::Copy, true, u"中文", "┃a中文b│┃"},
        {"delete", entry::Delete, false, u"before", "┃ab│┃"},
        {"delete, locked", entry::Delete, true, u"before", "┃a    b│┃"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (window->state.tableLineLock != c.locked)
            toggleTableLineLock(*window);
        scripted.clipboard->content = u"before";
        // Offsets 2 and 3 are the two wide characters between a and b. Locked cut and delete leave
        // four blanks there, two columns each. Delete leaves the clipboard as it was.
        load(u"┃a中文b│┃", 2, 2);
        const std::size_t steps = undoSteps();
        click(c.entry);
        EXPECT_EQ(utf8(scripted.clipboard->content), utf8(c.clipboard));
        EXPECT_EQ(text(), c.text);
        // Locked cut and delete write twice: a deletion, then the blanks.
        const std::size_t writes = c.entry == entry::Copy ? 0 : c.locked ? 2 : 1;
        EXPECT_EQ(undoSteps() - steps, writes);
    }
}

TEST_F(EditMenu, CutCopyAndDeleteNeedASelection)
{
    load(u"abc", 1, 0);
    scripted.clipboard->content = u"keep";
    // With only a caret at offset 1, all three entries are disabled.
    for (EntryId e : {entry::Cut, entry::Copy, entry::Delete}) {
        EXPECT_FALSE(window->entryAction(e)->isEnabled()) << e.index;
        window->commands().run(e);  // even run directly: nothing
    }
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(utf8(scripted.clipboard->content), "keep");
}

TEST_F(EditMenu, PasteReplacesTheSelectionInTwoWrites)
{
    scripted.clipboard->content = u"新的";
    // Selection 1,3 covers bcd. The caret ends at 3, after the two pasted characters.
    load(u"abcdef", 1, 3);
    const std::size_t steps = undoSteps();
    click(entry::Paste);
    EXPECT_EQ(text(), "a新的ef");
    EXPECT_EQ(area().SelStart(), 3);
    EXPECT_EQ(undoSteps() - steps, 2u);  // one pure deletion, one pure insertion
    // Undo takes the insertion back, then the deletion.
    click(entry::Undo);
    // The first undo leaves aef, the text as it stood after the deletion alone.
    EXPECT_EQ(text(), "aef");
    click(entry::Undo);
    EXPECT_EQ(text(), "abcdef");
}

TEST_F(EditMenu, PasteWhileLocked)
{
    // Locked paste overwrites blank cells instead of inserting. abc over six spaces leaves three,
    // and the two wide characters take four columns, leaving two. It refuses with a message when
    // the text would reach or cross a table line, or when the selection holds one. Past the line
    // end, the remaining characters are inserted.
    const struct {
        const char* what;
        std::u16string text;
        int selStart, selLength;
        std::u16string clipboard;
        std::string expected;
        bool refused;
    } cases[] = {
        {"three ASCII characters over three cells", u"┃      │", 1, 0, u"abc", "┃abc   │", false},
        {"a Chinese word over as many columns", u"┃      │", 1, 0, u"中文", "┃中文  │", false},
        {"right before the line: refused", u"┃  │  ┃", 3, 0, u"x", "┃  │  ┃", true},
        {"running over the line: refused", u"┃  │  ┃", 1, 0, u"abc", "┃  │  ┃", true},
        {"a selection holding a line: refused", u"┃ab│cd┃", 1, 4, u"x", "┃ab│cd┃", true},
        {"a selection is replaced as it is", u"┃abcd┃", 1, 2, u"中文字", "┃中文字cd┃", false},
        {"nothing after the caret: inserted", u"┃ab", 3, 0, u"xyz", "┃abxyz", false},
        {"overwriting stops at the end of the line", u"ab\r\ncd", 1, 0, u"xyz", "axyz\r\ncd", false},
    };
    lock();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scripted.clipboard->content = c.clipboard;
        load(c.text, c.selStart, c.selLength);
        const std::size_t shown = messages().size();
        click(entry::Paste);
        EXPECT_EQ(text(), c.expected);
        // ASSERT stops the case here, so a missing message is never checked through back().
        ASSERT_EQ(messages().size() - shown, c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(utf8(messages().back().text), utf8(kOutsideTable));
            EXPECT_EQ(utf8(messages().back().title), "提示");
            EXPECT_EQ(messages().back().icon, MessageIcon::Information);
        }
    }
}

TEST_F(EditMenu, PasteOfAnEmptyOrLargeClipboard)
{
    // Selection 1,1 is b. An empty clipboard leaves both the text and the selection as they were.
    load(u"abc", 1, 1);
    scripted.clipboard->content.clear();  // empty, or holding an image only
    window->commands().run(entry::Paste);
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(area().SelLength(), 1);

    // 50 MB of text in lines of 40 code units.
    const std::u16string line = std::u16string(38, u'字') + u"\r\n";
    std::u16string& big = scripted.clipboard->content;
    // Reserving first avoids repeated reallocation while building 25 million code units.
    big.reserve(25'000'000);
    // 25,000,000 is a multiple of the 40-unit line, so the loop ends at exactly 625,000 lines.
    while (big.size() < 25'000'000)
        big += line;
    const int length = int(big.size());
    window->commands().run(entry::Paste);
    // Pasting over b keeps a and c, so the length is the clipboard's plus 2. The caret stands
    // after the pasted text, at length + 1.
    EXPECT_EQ(area().TextLength(), length + 2);
    EXPECT_EQ(utf8(area().TextRange(0, 2)), "a字");
    EXPECT_EQ(area().SelStart(), length + 1);
}

TEST_F(EditMenu, StartUpLeavesTheSelectionEntriesAsTheSelectionSays)
{
    // Nothing selected after start-up: cut, copy and delete are off, so Del
    // stays the edit area's forward delete.
    for (EntryId e : {entry::Cut, entry::Copy, entry::Delete})
        EXPECT_FALSE(window->entryAction(e)->isEnabled()) << e.index;
    EXPECT_FALSE(window->entryAction(entry::Paste)->isEnabled());  // empty clipboard
}

TEST_F(EditMenu, OwnCutAndCopyAreRememberedWhileAutoPasteIsOn)
{
    load(u"abcdef", 0, 2);
    click(entry::Copy);
    EXPECT_TRUE(window->state.ownClipboard.empty());  // auto paste off
    // AutoPaste is a toggle. Once it is on, copy and cut store their text in state.ownClipboard.
    click(entry::AutoPaste);
    click(entry::Copy);
    EXPECT_EQ(utf8(window->state.ownClipboard), "ab");
    select(2, 2);
    click(entry::Cut);
    EXPECT_EQ(utf8(window->state.ownClipboard), "cd");
    EXPECT_EQ(text(), "abef");
}

TEST_F(EditMenu, KeysReachTheSameCommands)
{
    scripted.clipboard->content = u"old";
    load(u"abcdef", 1, 2);
    // Key events need a shown, active window with focus on the edit area, so the shortcuts reach
    // the menu commands.
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    area().SetFocus();
    QTest::keyClick(&area(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(utf8(scripted.clipboard->content), "bc");
    QTest::keyClick(&area(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(text(), "adef");
    lock();
    // After the cut the text is adef. Selecting de and pressing Del while locked leaves two
    // blanks.
    select(1, 2);
    QTest::keyClick(&area(), Qt::Key_Delete);
    EXPECT_EQ(text(), "a  f");  // the menu's locked delete, not the control's
}

TEST_F(EditMenu, SelectAllAndWordWrap)
{
    // Select all covers six code units, with CRLF counted as two.
    load(u"ab\r\ncd", 1, 0);
    click(entry::SelectAll);
    EXPECT_EQ(area().SelStart(), 0);
    EXPECT_EQ(area().SelLength(), 6);
    EXPECT_TRUE(window->entryAction(entry::WordWrap)->isChecked());
    // Word wrap is on after start-up. Switching it off sets the right margin to 65535, and
    // switching it back on sets it to 0.
    click(entry::WordWrap);
    EXPECT_EQ(area().RightMargin(), 65535);
    click(entry::WordWrap);
    EXPECT_EQ(area().RightMargin(), 0);
}

TEST_F(EditMenu, FindOpensTheFindDialog)
{
    ASSERT_EQ(findDialog(*window), nullptr);
    click(entry::Find);
    EXPECT_NE(findDialog(*window), nullptr);
}

// ---- Special delete -----------------------------------------------------

TEST_F(EditMenu, SpecialDeleteAllCharactersOfAKind)
{
    // Each character of the answer 12 is deleted in turn, first every 1 and then every 2, one undo
    // step each.
    load(u"a1b2c12ab", 0, 0);
    scripted.inputBox->answers = {u"12"};
    const std::size_t steps = undoSteps();
    click(entry::DeleteAllOfChar);
    EXPECT_EQ(text(), "abcab");
    EXPECT_EQ(undoSteps() - steps, 2u);  // one write per character
    ASSERT_EQ(scripted.inputBox->calls.size(), 1u);
    const auto& call = scripted.inputBox->calls[0];
    EXPECT_EQ(utf8(call.title), "提示");
    EXPECT_EQ(utf8(call.defaultText), "1234567890");
    EXPECT_EQ(utf8(call.prompt),
              "    请输入你要删除的所有字符，本程序将按前后顺序对你输入的所有字符逐个进行删除，比如"
              "你输入“1234567890”，那么本程序将把你当前编辑的文件当中的所有“1”、“2”、……都删"
              "除掉，另外如果你输入“表线”，将删除选定表格的所有表线，需要注意的是本操作不可恢复!");

    // The selected word everywhere, without asking.
    select(0, 2);
    // With ab selected, every ab is deleted as a whole, leaving c, and nothing is asked.
    click(entry::DeleteAllOfChar);
    EXPECT_EQ(text(), "c");
    EXPECT_EQ(scripted.inputBox->calls.size(), 1u);

    // Cancelled, or characters the text lacks: nothing written.
    const std::size_t before = undoSteps();
    // The empty answer counts as cancelled, and xyz matches nothing. Neither adds an undo step.
    scripted.inputBox->answers = {u"", u"xyz"};
    click(entry::DeleteAllOfChar);
    click(entry::DeleteAllOfChar);
    EXPECT_EQ(text(), "c");
    EXPECT_EQ(undoSteps(), before);
}

TEST_F(EditMenu, SpecialDeleteAroundTheCaretAndLineBreaks)
{
    // Selection 1,2 covers the second and third characters. DeleteBeforeCaret removes only the
    // first, while DeleteAfterCaret removes everything from the selection start.
    load(u"甲乙丙丁", 1, 2);
    click(entry::DeleteBeforeCaret);
    EXPECT_EQ(text(), "乙丙丁");  // the selection stays
    load(u"甲乙丙丁", 1, 2);
    click(entry::DeleteAfterCaret);
    EXPECT_EQ(text(), "甲");  // the selection goes too
    // Selection 1,7 runs from the character after x through the last Chinese character, so both
    // CRLFs inside it go.
    load(u"x一\r\n二\r\n三y", 1, 7);
    click(entry::DeleteSelectedLineBreaks);
    EXPECT_EQ(text(), "x一二三y");
    // With nothing selected, no line break is removed.
    load(u"a\r\nb", 1, 0);
    click(entry::DeleteSelectedLineBreaks);
    EXPECT_EQ(text(), "a\r\nb");
}

TEST_F(EditMenu, SpecialDeleteFirstAndLastNOfEachLine)
{
    // Three lines with the caret at 2, so 2 is offered. The answer " 1.6 " acts as 2, and a huge
    // count empties every line. Non-numeric, negative, zero, blank or empty answers leave the text
    // alone.
    const struct {
        EntryId entry;
        std::u16string answer;
        std::string expected;
    } cases[] = {
        {entry::DeleteLineHeads, u"2", "c\r\n\r\n甲"},
        {entry::DeleteLineTails, u"2", "a\r\n\r\n乙"},
        {entry::DeleteLineHeads, u" 1.6 ", "c\r\n\r\n甲"},
        {entry::DeleteLineHeads, u"99999999999", "\r\n\r\n"},
        {entry::DeleteLineHeads, u"abc", "abc\r\nd\r\n乙丙甲"},
        {entry::DeleteLineHeads, u"-3", "abc\r\nd\r\n乙丙甲"},
        {entry::DeleteLineTails, u"0", "abc\r\nd\r\n乙丙甲"},
        {entry::DeleteLineTails, u"   ", "abc\r\nd\r\n乙丙甲"},
        {entry::DeleteLineTails, u"", "abc\r\nd\r\n乙丙甲"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf8(c.answer));
        load(u"abc\r\nd\r\n乙丙甲", 2, 0);
        scripted.inputBox->calls.clear();
        scripted.inputBox->answers = {c.answer};
        click(c.entry);
        EXPECT_EQ(text(), c.expected);
        ASSERT_EQ(scripted.inputBox->calls.size(), 1u);
        const auto& call = scripted.inputBox->calls[0];
        EXPECT_EQ(utf8(call.defaultText), "2");  // the caret offset
        EXPECT_EQ(utf8(call.title), c.entry == entry::DeleteLineHeads ? "删除每行前N个字符" : "删除每行后N个字符");
        EXPECT_EQ(utf8(call.prompt),
                  c.entry == entry::DeleteLineHeads ? "请告诉我您要删除每行前几个字符？" : "请告诉我您要删除每行后几个字符？");
    }
}

// ---- Insert ---------------------------------------------------------------

TEST_F(EditMenu, PrefixAndSuffixAroundEachSelectedLine)
{
    // Selection 1,4 spans the character after x, the first CRLF and the next character, so only
    // those two pieces get the affixes.
    load(u"x甲\r\n乙\r\n丙", 1, 4);
    scripted.inputBox->answers = {u"“|”"};
    click(entry::InsertLineAffixes);
    EXPECT_EQ(text(), "x“甲”\r\n“乙”\r\n丙");
    const auto& call = scripted.inputBox->calls.at(0);
    EXPECT_EQ(utf8(call.prompt), "请输入要在选定文字每行前后增加的字符器，内容格式为 行首|行尾");
    EXPECT_EQ(utf8(call.title), "输入行首行尾字符串");
    EXPECT_EQ(utf8(call.defaultText), "“|”");

    load(u"ab", 0, 2);
    // Without a bar, the whole answer becomes the suffix.
    scripted.inputBox->answers = {u"end"};
    click(entry::InsertLineAffixes);
    EXPECT_EQ(text(), "abend");
    load(u"ab", 1, 0);  // nothing selected
    scripted.inputBox->answers = {u"<|>"};
    // Nothing is selected, so the text stays as it was.
    click(entry::InsertLineAffixes);
    EXPECT_EQ(text(), "ab");
}

TEST_F(EditMenu, DateEntriesShowAndInsertTheStartUpDate)
{
    // The scripted clock stands at 31 December 2024, 9:05:07.
    EXPECT_EQ(window->entryAction(entry::ChineseDate)->text(), qs(u"二○二四年十二月三十一日"));
    const QString english = window->entryAction(entry::EnglishDate)->text();
    EXPECT_TRUE(english.contains(QStringLiteral("2024"))) << english.toStdString();
    EXPECT_TRUE(english.contains(QStringLiteral("9:05:07"))) << english.toStdString();

    load(u"ab", 1, 0);
    const std::size_t steps = undoSteps();
    click(entry::ChineseDate);
    EXPECT_EQ(text(), "a二○二四年十二月三十一日b");
    EXPECT_EQ(undoSteps() - steps, 1u);  // nothing selected: the deletion writes nothing
    load(u"ab", 0, 1);
    click(entry::EnglishDate);
    // EnglishDate replaces the selected a with the same text the entry shows.
    EXPECT_EQ(area().Text(), u"" + toU16(english) + u"b");

    // Locked: the date overwrites as many characters as it is wide, and
    // refuses to run over a line.
    lock();
    // The Chinese date is twelve wide characters, exactly 24 columns, so it fits between the lines
    // with no message.
    const std::u16string cell = u"┃" + std::u16string(24, u' ') + u"│";
    load(cell, 1, 0);
    const std::size_t shown = messages().size();
    click(entry::ChineseDate);
    EXPECT_EQ(messages().size(), shown);
    EXPECT_EQ(text(), "┃二○二四年十二月三十一日│");
    // Four columns are too few, so the text is unchanged and the outside-table message is shown.
    load(u"┃    │", 1, 0);
    click(entry::ChineseDate);
    EXPECT_EQ(text(), "┃    │");
    EXPECT_EQ(utf8(messages().back().text), utf8(kOutsideTable));
}

// open clicks InsertSymbol, then finds the dialog among the window's children by the object name
// Frmfuho. It returns null when none is found.
class SymbolDialogTest : public EditMenu {
protected:
    SymbolDialog* open()
    {
        click(entry::InsertSymbol);
        return window->findChild<SymbolDialog*>(QStringLiteral("Frmfuho"));
    }
};

TEST_F(SymbolDialogTest, OpensModelessWithTheFirstGroup)
{
    SymbolDialog* d = open();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), qs(u" 插入符号"));
    // Seven groups are listed and the first is selected, filling the grid. Its last cell, 59,
    // holds 空, which inserts two spaces.
    EXPECT_EQ(d->groups()->count(), 7);
    EXPECT_EQ(d->groups()->currentRow(), 0);
    EXPECT_EQ(d->frame()->title(), qs(u"[制表符号]"));
    EXPECT_EQ(d->cell(0)->text(), qs(u"┏"));
    EXPECT_EQ(d->cell(59)->text(), qs(u"空"));
    EXPECT_EQ(d->countBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(d->countBox()->maxLength(), 3);
    // Opening again brings up the same dialog.
    EXPECT_EQ(open(), d);
    // Opening twice creates no second dialog.
    EXPECT_EQ(window->findChildren<SymbolDialog*>().size(), 1);
}

TEST_F(SymbolDialogTest, GroupsShowTheirCellsAndHideTheRest)
{
    SymbolDialog* d = open();
    ASSERT_NE(d, nullptr);
    d->groups()->setCurrentRow(3);  // arrows
    EXPECT_EQ(d->frame()->title(), qs(u"[箭头符号]"));
    // The grid has 60 cells. The arrow group shows cells 0 to 9 and hides the rest.
    for (int k = 0; k < 60; ++k)
        EXPECT_EQ(d->cell(k)->isVisibleTo(d), k < 10) << k;
    EXPECT_EQ(d->cell(9)->text(), qs(u"♀"));
    d->groups()->setCurrentRow(1);  // mathematics: 56 symbols
    EXPECT_TRUE(d->cell(55)->isVisibleTo(d));
    EXPECT_FALSE(d->cell(56)->isVisibleTo(d));
}

TEST_F(SymbolDialogTest, HoverHighlightsAndPreviews)
{
    SymbolDialog* d = open();
    ASSERT_NE(d, nullptr);
    // An Enter event on a cell highlights it green and shows it in the preview.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(d->cell(5), &enter);
    EXPECT_EQ(d->highlighted(), 5);
    EXPECT_EQ(d->preview()->text(), qs(u"─"));
    EXPECT_TRUE(d->cell(5)->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_FALSE(d->cell(4)->styleSheet().contains(QStringLiteral("#00ff00")));
    // hoverCell moves the highlight directly and clears the previous cell's colour.
    d->hoverCell(59);
    EXPECT_EQ(d->preview()->text(), QStringLiteral("  "));  // "空" previews as two spaces
    EXPECT_FALSE(d->cell(5)->styleSheet().contains(QStringLiteral("#00ff00")));
}

// The palette from the keyboard: focus highlights the first shown cell,
// the arrow keys move over the shown cells only, Enter inserts.
TEST_F(SymbolDialogTest, PaletteWorksFromTheKeyboard)
{
    SymbolDialog* d = open();
    ASSERT_NE(d, nullptr);
    d->groups()->setCurrentRow(3);  // arrows: cells 0 to 9 only
    const auto press = [d](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(d->frame(), &e);
    };
    d->frame()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(d->focusWidget(), d->frame());
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);  // what an active window gets
    QCoreApplication::sendEvent(d->frame(), &focusIn);
    EXPECT_EQ(d->highlighted(), 0);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    EXPECT_EQ(d->highlighted(), 2);
    press(Qt::Key_Down);  // cell 12 is hidden: the highlight stays
    EXPECT_EQ(d->highlighted(), 2);
    load(u"ab", 1, 0);
    // Return inserts the highlighted arrow at the edit area's caret, and the dialog stays open.
    press(Qt::Key_Return);
    EXPECT_EQ(text(), "a↑b");
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SymbolDialogTest, ClickInsertsCountCopiesAndStaysOpen)
{
    SymbolDialog* d = open();
    ASSERT_NE(d, nullptr);
    const struct {
        QString count;
        int cell;
        std::string expected;
    } cases[] = {
        {QStringLiteral("1"), 0, "a┏d"},
        {QStringLiteral("3"), 59, "a      d"},  // "空" is two spaces
        {QStringLiteral("0"), 0, "ad"},          // nothing inserted, the selection gone
        {QStringLiteral("abc"), 0, "ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count.toStdString());
        load(u"abcd", 1, 2);
        d->countBox()->setText(c.count);
        d->clickCell(c.cell);
        EXPECT_EQ(text(), c.expected);
        EXPECT_TRUE(d->isVisible());
    }
    load(u"", 0, 0);
    // 999 fits the three-character box. The insertion goes through real mouse events on cell 1.
    d->countBox()->setText(QStringLiteral("999"));
    QTest::mouseClick(d->cell(1), Qt::LeftButton);  // through the mouse events
    EXPECT_EQ(area().Text(), std::u16string(999, u'━'));

    // A hidden cell does nothing.
    d->groups()->setCurrentRow(3);
    load(u"x", 0, 1);
    // Cell 40 is hidden in the arrow group, so clicking it keeps the selected x.
    d->clickCell(40);
    EXPECT_EQ(text(), "x");

    // Cancel closes it.
    d->findChild<QPushButton*>(QStringLiteral("Cmdexit1"))->click();
    EXPECT_FALSE(d->isVisible());
}

}  // namespace
}  // namespace moravel::app
