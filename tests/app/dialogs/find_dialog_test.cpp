/*
 * Tests the main window's find-and-replace dialog by setting the edit area's text and selection,
 * driving the dialog's combos, check boxes and buttons, and reading back the text, the selection
 * and any message boxes. The fixture builds the window on scripted services, so each message box
 * is recorded rather than shown, and the undo history's stack size counts how many edit steps a
 * change made. The tests cover opening from the menu and the toolbar, a find run that ends in a
 * summary, search directions, replace-all rules, regular-expression mode and search state that
 * lasts across closing the dialog.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "edit/regex_search.h"
#include "dialogs/find_dialog.h"
#include "window/make_main_window.h"
#include "testing/scripted_services.h"
#include "menus/toolbar_table.h"
#include "commands/undo_wiring.h"
#include "menus/entries/edit.h"

namespace moravel::app {
namespace {

using testing::ScriptedServices;
using testing::utf8;

class FindDialogTest : public ::testing::Test {
protected:
    ScriptedServices scripted;
    // Members are initialised in declaration order, so the scripted services exist before the
    // window is built from them, and the window and area references are bound only after
    // windowOwner holds the window.
    const std::unique_ptr<Workbench> windowOwner = makeMainWindow(scripted.services());
    Workbench& window = *windowOwner;
    EditArea& area = *window.editArea();

    // ASSERT_TRUE inside SetUp stops the test before its body runs if start-up with an empty path
    // fails.
    void SetUp() override { ASSERT_TRUE(window.startUp(QString())); }
    void TearDown() override
    {
        // Closes a dialog that a test left open, so it does not carry into the next test.
        if (FindDialog* d = findDialog(window))
            d->close();
    }

    // Sets the text and selection first, because the dialog reads the selection when the Find
    // entry opens it. The selected text becomes the first combo's edit text.
    FindDialog& open(std::u16string_view text, int selStart = 0, int selLength = 0)
    {
        area.setText(text);
        area.setSelStart(selStart);
        area.setSelLength(selLength);
        window.clickEntry(entry::Find);
        FindDialog* d = findDialog(window);
        EXPECT_NE(d, nullptr);
        return *d;
    }
    std::u16string selection() const { return area.SelText(); }
    std::u16string lastMessage() const
    {
        // Returns an empty string when no box was shown, so tests can compare without indexing an
        // empty call list.
        return scripted.messageBox->calls.empty() ? std::u16string() : scripted.messageBox->calls.back().text;
    }
    // Tests compare this count before and after a change to see how many undo steps the change
    // added.
    std::size_t undoSteps() const { return UndoWiring::of(window)->history().undoStack().size(); }
};

TEST_F(FindDialogTest, OpensModelessWithTheSelectionFromTheMenuAndTheToolbar)
{
    // Start 1 and length 1 select the middle character, which the search combo then shows.
    FindDialog& d = open(u"甲乙丙", 1, 1);
    EXPECT_EQ(d.parent(), &window);
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.windowTitle(), qs(u" 查找替换"));
    EXPECT_EQ(d.combo(0)->currentText(), qs(u"乙"));
    EXPECT_EQ(d.combo(1)->currentText(), QString());
    EXPECT_EQ(d.combo(2)->currentText(), qs(u"全文"));
    // The search combo starts with three preset items; the third item of each of the first two
    // combos is a box-drawing character set.
    ASSERT_EQ(d.combo(0)->count(), 3);
    EXPECT_EQ(d.combo(0)->itemText(2), qs(u"┏┓┗┛━─┃│┼┠┨┯┷"));
    EXPECT_EQ(d.combo(1)->itemText(2), qs(u"╔╗╚╝══║║╬╠╣╦╩"));
    EXPECT_EQ(d.check(0)->text(), qs(u"区分大小写  (&B)"));
    EXPECT_EQ(d.button(0)->text(), qs(u"查找(&F)"));
    EXPECT_TRUE(d.button(0)->isDefault());
    d.close();
    // The toolbar's find button opens it again, taking the new selection.
    area.setSelStart(2);
    area.setSelLength(1);
    window.clickToolButton(Tool::Find);
    ASSERT_NE(findDialog(window), nullptr);
    EXPECT_EQ(findDialog(window)->combo(0)->currentText(), qs(u"丙"));
}

TEST_F(FindDialogTest, FindRunSelectsEachMatchThenSummarises)
{
    FindDialog& d = open(u"ab AB ab", 5);  // 全文 ignores the caret
    d.combo(0)->setEditText(QStringLiteral("ab"));
    // The first find selects the match at 0 and the Find button's caption changes, showing that a
    // run is in progress.
    d.find();
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(selection(), u"ab");
    EXPECT_EQ(d.button(0)->text(), qs(u"下一个(&F)"));
    // Match case is off, so the upper-case pair at 3 counts as the next match.
    d.find();
    EXPECT_EQ(selection(), u"AB");  // match case off
    // Replace writes the selection and finds the next one.
    d.combo(1)->setEditText(QStringLiteral("x"));
    // Replace writes "x" over "AB" at 3, giving "ab x ab", then selects the next match at 5
    // without showing a message.
    d.replace();
    EXPECT_EQ(area.Text(), u"ab x ab");
    EXPECT_EQ(area.SelStart(), 5);
    EXPECT_TRUE(scripted.messageBox->calls.empty());
    // No match is left, so this find ends the run: the summary counts three finds and one
    // replacement, Replace is disabled, and the search and replacement texts are appended to their
    // combos as item 3.
    d.find();
    // Three found, one replaced: the run ends with the summary.
    EXPECT_EQ(lastMessage(), u"已经查找结束，共找到3处该字符，并替换掉1处  ");
    EXPECT_EQ(scripted.messageBox->calls.back().title, u"查找替换");
    EXPECT_FALSE(d.button(1)->isEnabled());
    EXPECT_EQ(d.button(0)->text(), qs(u"查找(&F)"));
    EXPECT_EQ(d.combo(0)->count(), 4);
    EXPECT_EQ(d.combo(0)->itemText(3), QStringLiteral("ab"));
    EXPECT_EQ(d.combo(1)->itemText(3), QStringLiteral("x"));
    // A new run starts at the text start.
    d.find();
    EXPECT_EQ(area.SelStart(), 0);
}

TEST_F(FindDialogTest, DirectionsStartAtTheCaret)
{
    FindDialog& d = open(u"ab ab ab", 4);
    d.combo(0)->setEditText(QStringLiteral("ab"));
    // Index 1 of the direction combo searches on from the caret at 4, so the first match found is
    // at 6.
    d.combo(2)->setCurrentIndex(1);  // 向前
    d.find();
    EXPECT_EQ(area.SelStart(), 6);
    // Only the match at 6 lay after the caret, so the run ends with a count of one.
    d.find();
    EXPECT_EQ(lastMessage(), u"已经查找结束，共找到1处该字符，并替换掉0处  ");
    // 向后 with the caret at the start searches from the end.
    d.combo(2)->setCurrentIndex(2);
    area.setSelStart(0);
    d.find();
    EXPECT_EQ(area.SelStart(), 6);
    d.find();
    EXPECT_EQ(area.SelStart(), 3);
}

TEST_F(FindDialogTest, ReplaceAllRules)
{
    FindDialog& d = open(u"a  b    c");
    const std::size_t before = undoSteps();
    d.combo(0)->setEditText(QStringLiteral("  "));
    d.combo(1)->setEditText(QStringLiteral(" "));
    // Both gaps end as single spaces, including the four-space gap, and the whole change is a
    // single undo step.
    d.replaceAll();
    EXPECT_EQ(area.Text(), u"a b c");
    EXPECT_EQ(undoSteps(), before + 1);

    d.combo(0)->setEditText(QStringLiteral("a"));
    d.combo(1)->setEditText(QStringLiteral("A"));
    // Replacing "a" with "A" while match case is off is refused with a message, and the text stays
    // as it was.
    d.replaceAll();
    EXPECT_EQ(lastMessage(), u"你要查找的内容和替换的内容不区分大小写可能会引起系统出错，请先选中区分大小写选项!     ");
    EXPECT_EQ(area.Text(), u"a b c");

    // One by one: only Replace all stays; each mapped character is one write.
    d.check(2)->setChecked(true);
    // In one-by-one mode every control except Replace all is disabled, as the loop and the next
    // check show.
    for (QWidget* c : std::initializer_list<QWidget*>{d.button(0), d.button(1), d.check(0), d.check(1), d.check(3)})
        EXPECT_FALSE(c->isEnabled());
    EXPECT_TRUE(d.button(2)->isEnabled());
    d.combo(0)->setEditText(QStringLiteral("ab"));
    d.combo(1)->setEditText(QStringLiteral("bc"));
    const std::size_t steps = undoSteps();
    // Each character maps to the one at its position, applied in order as separate writes: a→b
    // turns "a b c" into "b b c", then b→c gives "c c c", which is two undo steps.
    d.replaceAll();
    EXPECT_EQ(area.Text(), u"c c c");
    EXPECT_EQ(undoSteps(), steps + 2);
    d.combo(1)->setEditText(QStringLiteral("b"));
    // A replacement whose length differs from the search text is refused in this mode.
    d.replaceAll();
    EXPECT_EQ(lastMessage(), u"    此功能仅限查找和替换的文字串长度一致时才能继续操作，请重输!    ");
    d.check(2)->setChecked(false);
    EXPECT_TRUE(d.button(0)->isEnabled());
    EXPECT_TRUE(d.check(3)->isEnabled());
}

TEST_F(FindDialogTest, RegularExpressionMode)
{
    FindDialog& d = open(u"a1 b22 c333");
    // Check box 0 turns on match case and check box 3 turns on regular-expression mode, which
    // renames two check boxes and the label and disables Replace all.
    d.check(0)->setChecked(true);
    d.check(3)->setChecked(true);
    EXPECT_EQ(d.check(1)->text(), qs(u"匹配所有    (&P)"));
    EXPECT_EQ(d.check(2)->text(), qs(u"匹配多行    (&M)"));
    EXPECT_EQ(d.label(0)->text(), qs(u"表达式(&L)"));
    EXPECT_FALSE(d.button(2)->isEnabled());

    d.combo(0)->setEditText(QStringLiteral("\\d+"));
    d.check(1)->setChecked(true);
    // With check box 1 on, one find counts all three numbers, reports the count in a box titled
    // 提示, and leaves the last match, "333", selected.
    d.find();
    EXPECT_EQ(selection(), u"333");
    EXPECT_EQ(lastMessage(), u"成功找到 3 项匹配项!   ");
    EXPECT_EQ(scripted.messageBox->calls.back().title, u"提示");

    d.combo(1)->setEditText(QStringLiteral("<$&>"));
    // "$&" stands for the whole match and check box 1 is still on, so every number is wrapped in
    // angle brackets.
    d.replace();
    EXPECT_EQ(area.Text(), u"a<1> b<22> c<333>");

    // A zero-length match puts the caret there.
    d.check(1)->setChecked(false);
    // The lookahead matches the empty place before "b": in "a<1> b<22> c<333>" that is index 5, so
    // the selection is empty at 5.
    d.combo(0)->setEditText(QStringLiteral("(?=b)"));
    d.find();
    EXPECT_EQ(area.SelStart(), 5);
    EXPECT_EQ(area.SelLength(), 0);

    // An invalid or too complex pattern: the message, the text unchanged.
    d.combo(0)->setEditText(QStringLiteral("(a"));
    // The unclosed group is reported with the character position of the error, and no replacement
    // is made.
    d.replace();
    EXPECT_NE(lastMessage().find(u"第 3 个字符处"), std::u16string::npos) << utf8(lastMessage());
    area.setText(std::u16string(3000, u'a') + u"!");
    // Nested repetition against 3000 a's and a final "!" that cannot match gives the too-complex
    // message, and the text is left as it was.
    d.combo(0)->setEditText(QStringLiteral("^(a+)+$"));
    d.replace();
    EXPECT_EQ(lastMessage(), regexTooComplexMessage());
    EXPECT_EQ(area.Text(), std::u16string(3000, u'a') + u"!");

    // Leaving the mode clears the three boxes and restores the captions.
    d.check(2)->setChecked(true);
    d.check(3)->setChecked(false);
    for (int i : {0, 1, 2})
        EXPECT_FALSE(d.check(i)->isChecked());
    EXPECT_EQ(d.check(2)->text(), qs(u"逐个替换    (&M)"));
    EXPECT_EQ(d.label(0)->text(), qs(u"找什么(&L)"));
    EXPECT_TRUE(d.button(2)->isEnabled());
}

TEST_F(FindDialogTest, StateOutlivesTheDialog)
{
    FindDialog& d = open(u"ab ab");
    d.combo(0)->setEditText(QStringLiteral("ab"));
    // One find selects the first match, and the dialog is then closed in the middle of the run.
    d.find();
    d.close();
    // The run goes on after reopening: the second match is next.
    FindDialog& again = open(u"ab ab", 0, 0);
    again.combo(0)->setEditText(QStringLiteral("ab"));
    // The caret is back at 0, yet the find continues the run kept from before closing and selects
    // the match at 3.
    again.find();
    EXPECT_EQ(area.SelStart(), 3);
}

}  // namespace
}  // namespace moravel::app
