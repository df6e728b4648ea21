/*
 * Tests the paper entries, which append laid-out pages to the whole text, and the text-to-table
 * dialog with its fixed-width and delimiter tabs. The fixture builds the window on scripted
 * services, so message boxes and clipboard clears are recorded; grid writes the row and column
 * counts into the toolbar combos "Cmbh" and "Cmbl", which the paper entries read. open puts text
 * in the edit area, selects all of it and opens the dialog through the menu; the dialog's widgets
 * are then driven directly, and the converted table is checked as UTF-8 text appended after the
 * source. Mouse helpers send events synchronously so that selections in the sample and preview
 * lines update the dialog's boxes.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "menus/toolbar_table.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "testing/scripted_services.h"
#include "dialogs/text_to_table_dialog.h"
#include "menus/entries/conversion.h"

namespace moravel::app {
namespace {

using testing::ScriptedServices;
using testing::utf8;

class PaperAndTableDialog : public ::testing::Test {
protected:
    ScriptedServices scripted;
    const std::unique_ptr<Workbench> windowOwner = makeMainWindow(scripted.services());
    Workbench& window = *windowOwner;
    EditArea& area = *window.editArea();

    void SetUp() override { ASSERT_TRUE(window.startUp(QString())); }

    void select(int start, int length)
    {
        area.setSelStart(start);
        area.setSelLength(length);
    }
    std::string text() { return utf8(area.Text()); }
    // Rows go to "Cmbh" and columns to "Cmbl", as text, so tests can also pass values that are not
    // numbers.
    void grid(const char* rows, const char* cols)
    {
        window.toolCombo("Cmbh")->setEditText(QString::fromUtf8(rows));
        window.toolCombo("Cmbl")->setEditText(QString::fromUtf8(cols));
    }

    // Opens the dialog on `selected` (the whole text) through the menu.
    TextToTableDialog* open(std::u16string_view selected)
    {
        area.setText(selected);
        select(0, area.TextLength());
        window.clickEntry(entry::TextToTable);
        return dialog();
    }
    // Only a visible dialog counts, so a dialog that has been closed but not yet deleted is
    // skipped.
    TextToTableDialog* dialog()
    {
        for (auto* d : window.findChildren<TextToTableDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
    static void click(QAbstractButton* b) { b->click(); }
    static std::string cell(const QTreeWidget* list, int row, int column)
    {
        return list->topLevelItem(row)->text(column).toStdString();
    }
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        // The event's button is always the left one, while held sets the buttons state, so a
        // release can pass Qt::NoButton.
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

TEST_F(PaperAndTableDialog, PaperEntriesAppendThePagesToTheWholeText)
{
    EXPECT_EQ(window.entryAction(entry::PaperMode)->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    // One row of three columns per page: "ab" and "cd" land on separate pages as full-width
    // letters padded with a full-width space, and each page is followed by blank lines.
    grid("1", "3");
    area.setText(u"ab\r\ncd");
    select(1, 2);  // the selection plays no part
    window.clickEntry(entry::PaperMode);
    EXPECT_EQ(text(), "ab\r\ncd\r\n┏━┯━┯━┓\r\n┃ａ│ｂ│　┃\r\n┗━┷━┷━┛\r\n\r\n\r\n"
                      "┏━┯━┯━┓\r\n┃ｃ│ｄ│　┃\r\n┗━┷━┷━┛\r\n\r\n\r\n");

    // Toolbar button 21 is letter paper.
    grid("1", "3");
    area.setText(u"春眠");
    window.clickToolButton(Tool::LetterMode);
    // Letter paper frames the line with ≈ rules and pads the text with a space on each side.
    EXPECT_EQ(text(), "春眠\r\n≈≈≈\r\n 春眠 \r\n≈≈≈\r\n\r\n\r\n\r\n");
    // And button 20 manuscript paper.
    area.setText(u"x");
    grid("1", "1");
    window.clickToolButton(Tool::PaperMode);
    EXPECT_EQ(text(), "x\r\n┏━┓\r\n┃ｘ┃\r\n┗━┛\r\n\r\n\r\n");

    // An empty edit area stays empty.
    grid("2", "2");
    area.setText(u"");
    window.clickEntry(entry::PaperMode);
    window.clickEntry(entry::LetterMode);
    EXPECT_EQ(text(), "");
    // The streamed message text shows the first recorded box if one was unexpectedly shown.
    EXPECT_TRUE(scripted.messageBox->calls.empty()) << (scripted.messageBox->calls.empty() ? "" : utf8(scripted.messageBox->calls[0].text));
}

TEST_F(PaperAndTableDialog, PaperEntriesRefuseUnusableNumbersWithAMessage)
{
    // The cases give zero, negative or non-numeric rows, one column for letter paper, and a grid
    // far too large.
    const struct {
        const char* rows;
        const char* cols;
        EntryId entry;
    } cases[] = {{"0", "20", entry::PaperMode},
                 {"-1", "20", entry::LetterMode},
                 {"abc", "20", entry::PaperMode},
                 {"20", "1", entry::LetterMode},
                 {"100000", "100000", entry::PaperMode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rows) + " x " + c.cols);
        scripted.messageBox->calls.clear();
        grid(c.rows, c.cols);
        area.setText(u"一二三");
        // Each case leaves the text as it was and shows exactly one box titled 提示.
        window.clickEntry(c.entry);
        EXPECT_EQ(text(), "一二三");
        ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
        EXPECT_FALSE(scripted.messageBox->calls[0].text.empty());
        EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
    }
    // One column is enough for manuscript paper.
    grid("1", "1");
    window.clickEntry(entry::PaperMode);
    EXPECT_NE(text().find("┃一┃"), std::string::npos);
}

TEST_F(PaperAndTableDialog, DialogNeedsASelection)
{
    area.setText(u"a\tb");
    // A caret with no selected text is not enough to open the dialog.
    select(1, 0);
    window.clickToolButton(Tool::TextToTable);
    EXPECT_EQ(dialog(), nullptr);
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].text), "   请在主窗口中选中需要转换为表格的文本后再打开本功能!   ");
    EXPECT_EQ(scripted.messageBox->calls[0].icon, MessageIcon::Information);
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
}

TEST_F(PaperAndTableDialog, DialogOpensModelessOnTheFixedWidthTabWithTabChosen)
{
    TextToTableDialog* d = open(u"a\tb;c\r\n1\t2\r\n3\t4");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parent(), &window);
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("   将文本转换为表格"));
    EXPECT_EQ(d->tabs()->currentIndex(), TextToTableDialog::FixedWidthTab);
    EXPECT_EQ(d->tabs()->tabText(0), QString::fromUtf8("固定宽度(&G)"));
    EXPECT_EQ(d->tabs()->tabText(1), QString::fromUtf8("分隔符号(&F)"));
    // Box 2 holds the sample line, the first line of the selection; boxes 0 and 1 hold a start of
    // 1 and a width of 2.
    EXPECT_EQ(d->txtgd(2)->text(), QString::fromUtf8("a\tb;c"));
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(d->txtgd(1)->text(), QStringLiteral("2"));
    // The start spinner's maximum is the sample line's length, 5 for "a\tb;c", while the width
    // spinner goes up to 100.
    EXPECT_EQ(d->vscroll1(0)->maximum(), 5);
    EXPECT_EQ(d->vscroll1(1)->maximum(), 100);
    // With three lines the row spinner's maximum is 2; the first line splits at the tab into two
    // fields, so the column spinner's maximum is 1, and the preview joins the fields with "|".
    EXPECT_EQ(d->vshl(0)->maximum(), 2);
    EXPECT_TRUE(d->optfgh(TextToTableDialog::TabKey)->isChecked());
    EXPECT_EQ(d->txtfh(1)->text(), QStringLiteral("a|b;c"));
    EXPECT_EQ(d->vshl(1)->maximum(), 1);
    EXPECT_EQ(d->combfh()->currentText(), QStringLiteral("\""));
    EXPECT_EQ(d->fieldList()->headerItem()->text(5), QString::fromUtf8("统计结果"));
    EXPECT_EQ(d->cmdgd(0)->text(), QString::fromUtf8("添加(&A)"));

    // The main window still takes commands while the dialog is open.
    area.setText(u"abc");
    window.clickEntry(entry::SwapLeftRight);
    // The dialog is modeless, so this command reverses "abc" to "cba" while it is open.
    EXPECT_EQ(text(), "cba");
}

TEST_F(PaperAndTableDialog, FixedWidthFieldsWithASum)
{
    TextToTableDialog* d = open(u"ab  12.5\r\ncd   7.5");
    ASSERT_NE(d, nullptr);
    // Both lines are 8 characters long; a width of 4 cuts them at 1–4 and 5–8.
    d->vscroll1(1)->setValue(4);
    click(d->cmdgd(0));  // start 1, width 4
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("5"));  // on to the next field
    // Check box 1 marks the next field to be summed; list column 4 shows 1 for a summed field and
    // 0 otherwise.
    click(d->chkgd(1));
    click(d->cmdgd(0));  // start 5, width 4, summed
    QTreeWidget* list = d->fieldList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The list columns here are the field number, start, width, the sample text and the sum flag.
    EXPECT_EQ(cell(list, 0, 0), "1");
    EXPECT_EQ(cell(list, 1, 0), "2");
    EXPECT_EQ(cell(list, 1, 1), "5");
    EXPECT_EQ(cell(list, 1, 2), "4");
    EXPECT_EQ(cell(list, 1, 3), "12.5");
    EXPECT_EQ(cell(list, 0, 4), "0");
    EXPECT_EQ(cell(list, 1, 4), "1");
    // The next start, 9, is past the line's 8 characters: the spinner holds 8.
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("8"));
    EXPECT_TRUE(d->cmdgd(0)->isEnabled());

    click(d->cmdbg(0));
    // Numbers are right-aligned in their cells, and the summed column adds 12.5 + 7.5 = 20 in a
    // line after the table.
    EXPECT_EQ(text(), "ab  12.5\r\ncd   7.5\r\n"
                      "┏━━┯━━┓\r\n┃ab  │12.5┃\r\n┠──┼──┨\r\n┃cd  │ 7.5┃\r\n┗━━┷━━┛\r\n"
                      " 第 2 列之和为：20\r\n");
    EXPECT_EQ(cell(list, 1, 5), "20");
    EXPECT_EQ(cell(list, 0, 5), "");
    // The conversion leaves no selection behind.
    EXPECT_EQ(area.SelLength(), 0);
}

TEST_F(PaperAndTableDialog, FieldListRefusesStartZeroAndDuplicateStartsThenModifiesAndDeletes)
{
    TextToTableDialog* d = open(u"abcdefgh\r\n12345678");
    ASSERT_NE(d, nullptr);
    QTreeWidget* list = d->fieldList();
    // Start 0 is silently refused, with no row and no message.
    d->vscroll1(0)->setValue(0);
    click(d->cmdgd(0));
    EXPECT_EQ(list->topLevelItemCount(), 0);  // start 0 takes nothing

    d->vscroll1(0)->setValue(3);
    // Start 3 with the default width 2 takes "cd"; afterwards the start moves on to 5.
    click(d->cmdgd(0));
    d->vscroll1(0)->setValue(3);
    click(d->cmdgd(0));
    ASSERT_EQ(list->topLevelItemCount(), 1);  // the second start 3 is refused
    EXPECT_EQ(cell(list, 0, 3), "cd");
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("5"));  // the start still moves on past that field

    d->vscroll1(0)->setValue(1);
    click(d->cmdgd(0));
    ASSERT_EQ(list->topLevelItemCount(), 2);

    // Modify mode: the button turns into "修改", picking a row loads it.
    click(d->chkgd(0));
    EXPECT_EQ(d->cmdgd(0)->text(), QString::fromUtf8("修改(&A)"));
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("3"));
    EXPECT_EQ(d->txtgd(1)->text(), QStringLiteral("2"));
    d->vscroll1(1)->setValue(3);
    // Row 0 now has width 3, so its sample text reads "cde".
    click(d->cmdgd(0));
    EXPECT_EQ(cell(list, 0, 2), "3");
    EXPECT_EQ(cell(list, 0, 3), "cde");
    d->vscroll1(0)->setValue(1);  // the start of the other row
    // Start 1 already belongs to the other row, so the change is refused and row 0 keeps start 3.
    click(d->cmdgd(0));
    EXPECT_EQ(cell(list, 0, 1), "3");
    click(d->chkgd(0));
    EXPECT_EQ(d->cmdgd(0)->text(), QString::fromUtf8("添加(&A)"));

    // Delete the selected row; numbers are not reused.
    click(d->cmdgd(1));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(cell(list, 0, 0), "2");
    d->vscroll1(0)->setValue(6);
    click(d->cmdgd(0));
    EXPECT_EQ(cell(list, 1, 0), "2");

    // The table takes the start-1 field of width 2 and the start-6 field of width 3, padding the
    // text to the cell width.
    click(d->cmdbg(0));
    EXPECT_EQ(text(), "abcdefgh\r\n12345678\r\n"
                      "┏━┯━━┓\r\n┃ab│fgh ┃\r\n┠─┼──┨\r\n┃12│678 ┃\r\n┗━┷━━┛\r\n");
}

TEST_F(PaperAndTableDialog, NumberBoxesTakeKeysOnlyWhileHoldingOneDigit)
{
    TextToTableDialog* d = open(u"abcdefghijklmnop");
    ASSERT_NE(d, nullptr);
    QLineEdit* start = d->txtgd(0);
    start->setCursorPosition(1);
    // The caret is after "1", so the typed digit is appended to give "12".
    testing::typeText(start, QStringLiteral("2"));  // "1" is one digit: taken
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    testing::typeText(start, QStringLiteral("3"));  // "12" is not: dropped
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    testing::typeText(start, QStringLiteral("x"));  // not a digit: dropped
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCoreApplication::sendEvent(start, &backspace);  // editing keys always work
    EXPECT_EQ(start->text(), QStringLiteral("1"));
    testing::typeText(start, QStringLiteral("2"));
    EXPECT_EQ(start->text(), QStringLiteral("12"));
    // The sample line takes no typing.
    QLineEdit* sample = d->txtgd(2);
    testing::typeText(sample, QStringLiteral("x"));
    EXPECT_EQ(sample->text(), QStringLiteral("abcdefghijklmnop"));
    // A typed start counts when adding.
    click(d->cmdgd(0));
    EXPECT_EQ(cell(d->fieldList(), 0, 1), "12");
    EXPECT_EQ(cell(d->fieldList(), 0, 3), "lm");
}

TEST_F(PaperAndTableDialog, SampleLineMouseMarksStartAndWidthClampedToTheSpinners)
{
    const std::u16string longLine(150, u'x');
    TextToTableDialog* d = open(longLine + u"\r\nyy");
    ASSERT_NE(d, nullptr);
    d->show();
    QLineEdit* sample = d->txtgd(2);
    // Press at the left edge: caret 0, start 1.
    d->vscroll1(0)->setValue(40);
    // A press at the left edge puts the caret at 0, and the start becomes the caret plus one.
    mouse(sample, QEvent::MouseButtonPress, QPoint(2, sample->height() / 2), Qt::LeftButton);
    EXPECT_EQ(d->txtgd(0)->text(), QStringLiteral("1"));
    // A selection of all 150 characters gives a width beyond the spinner's
    // 100: it is clamped.
    sample->selectAll();
    // On release the selection length becomes the width, limited to the width spinner's maximum.
    mouse(sample, QEvent::MouseButtonRelease, QPoint(2, sample->height() / 2), Qt::NoButton);
    EXPECT_EQ(sample->selectedText().size(), 150);
    EXPECT_EQ(d->txtgd(1)->text(), QStringLiteral("100"));
    // The caret after the last character gives a start one past the range.
    sample->setCursorPosition(150);
    d->vscroll1(0)->setValue(3);
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(sample->width() - 2, sample->height() / 2),
                      sample->mapToGlobal(QPoint(sample->width() - 2, sample->height() / 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(sample, &press);
    const int caret = sample->cursorPosition();
    // The press moves the caret to wherever the point falls in the scrolled line; the start is the
    // caret plus one, capped at the line length of 150.
    EXPECT_EQ(d->txtgd(0)->text().toInt(), std::min(caret + 1, 150));
}

TEST_F(PaperAndTableDialog, DelimiterTabPreviewOptionsAndTheTableConversion)
{
    TextToTableDialog* d = open(u"姓名,科目,成绩\r\n张三,语文,90\r\n张三,数学,85\r\n李四,语文,88");
    ASSERT_NE(d, nullptr);
    d->tabs()->setCurrentIndex(TextToTableDialog::DelimiterTab);
    // The default tab option finds no tab, so the preview shows the line as one field.
    EXPECT_EQ(d->txtfh(1)->text(), QString::fromUtf8("姓名,科目,成绩"));  // no tab in it

    // Choosing the comma option shows the fields split.
    click(d->optfgh(TextToTableDialog::Comma));
    EXPECT_EQ(d->txtfh(1)->text(), QString::fromUtf8("姓名|科目|成绩"));
    // Three comma-separated fields give a column spinner maximum of 2.
    EXPECT_EQ(d->vshl(1)->maximum(), 2);

    // Both rules on, one row and one column, through the spinners.
    click(d->chkfg(0));
    click(d->chkfg(1));
    d->vshl(0)->setValue(1);
    d->vshl(1)->setValue(1);
    EXPECT_EQ(d->txthl(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(d->txthl(1)->text(), QStringLiteral("1"));
    // With four lines, 99 is cut down to the last index, 3.
    d->vshl(0)->setValue(99);  // clamped to the last line
    EXPECT_EQ(d->txthl(0)->text(), QStringLiteral("3"));
    d->vshl(0)->setValue(1);
    click(d->cmdbg(0));
    // Repeated 张三 values in column one share one cell, with only a partial rule between their
    // rows; the header row has a full rule under it, and numbers are right-aligned.
    EXPECT_EQ(text(), "姓名,科目,成绩\r\n张三,语文,90\r\n张三,数学,85\r\n李四,语文,88\r\n"
                      "┏━━┯━━┯━━┓\r\n"
                      "┃姓名│科目│成绩┃\r\n"
                      "┠──┼──┼──┨\r\n"
                      "┃张三│语文│  90┃\r\n"
                      "┃    ├──┼──┨\r\n"
                      "┃    │数学│  85┃\r\n"
                      "┠──┼──┼──┨\r\n"
                      "┃李四│语文│  88┃\r\n"
                      "┗━━┷━━┷━━┛\r\n");
}

TEST_F(PaperAndTableDialog, PreviewSelectionAndTypedDelimiterChooseTheOption)
{
    TextToTableDialog* d = open(u"a;b c\r\nd;e f");
    ASSERT_NE(d, nullptr);
    d->tabs()->setCurrentIndex(TextToTableDialog::DelimiterTab);
    d->show();
    QLineEdit* preview = d->txtfh(1);
    const QPoint at(2, preview->height() / 2);
    const struct {
        int from, length;
        int option;
        const char* other;  // the other-delimiter box afterwards
    } cases[] = {
        {1, 1, TextToTableDialog::Semicolon, "|"},
        {3, 1, TextToTableDialog::Space, "|"},
        {0, 2, TextToTableDialog::Other, "a;"},
        {0, 0, TextToTableDialog::Other, ""},
    };
    // A single selected ";" or space in the preview chooses that option; any other selection, even
    // an empty one, chooses Other and copies the selected text into the Other box.
    for (const auto& c : cases) {
        preview->setSelection(c.from, c.length);
        mouse(preview, QEvent::MouseButtonRelease, at, Qt::NoButton);
        EXPECT_TRUE(d->optfgh(c.option)->isChecked()) << c.from << "," << c.length;
        EXPECT_EQ(d->txtfh(0)->text().toStdString(), c.other);
    }
    // Typing an other delimiter chooses it and the preview follows.
    click(d->optfgh(TextToTableDialog::Comma));
    d->txtfh(0)->clear();
    // Typing into the Other box selects the Other option, and the preview splits the first line at
    // the space only.
    testing::typeText(d->txtfh(0), QStringLiteral(" "));
    EXPECT_TRUE(d->optfgh(TextToTableDialog::Other)->isChecked());
    EXPECT_EQ(d->txtfh(1)->text(), QStringLiteral("a;b|c"));
    click(d->cmdbg(0));
    EXPECT_EQ(text(), "a;b c\r\nd;e f\r\n┏━━┯━┓\r\n┃ a;b│ c┃\r\n┠──┼─┨\r\n┃ d;e│ f┃\r\n┗━━┷━┛\r\n");
}

TEST_F(PaperAndTableDialog, QualifierDecidesWhoRemovesTheQuotes)
{
    // The first field is quoted and holds a tab; the clipboard is preset and its clear count reset
    // on each pass, so a clear can be seen.
    const std::u16string source = u"\"x\ty\"\tz\r\n1\t2\r\n";
    for (const char* qualifier : {"\"", "{无}"}) {
        SCOPED_TRACE(qualifier);
        scripted.clipboard->content = u"kept";
        scripted.clipboard->clears = 0;
        TextToTableDialog* d = open(source);
        ASSERT_NE(d, nullptr);
        d->tabs()->setCurrentIndex(TextToTableDialog::DelimiterTab);
        d->combfh()->setCurrentText(QString::fromUtf8(qualifier));
        click(d->cmdbg(0));
        const std::string all = text();
        // With '"' as the qualifier the dialog removes the quotes itself; with 无 the conversion
        // removes them and empties the clipboard once.
        if (std::string(qualifier) == "\"") {
            // The quotes go before the conversion: the clipboard stays.
            EXPECT_EQ(scripted.clipboard->clears, 0);
            EXPECT_NE(all.find("┃ x│ y│ z┃"), std::string::npos) << all;
        } else {
            // The conversion's own quote step ran and emptied the clipboard.
            EXPECT_EQ(scripted.clipboard->clears, 1);
            EXPECT_NE(all.find("┏"), std::string::npos) << all;
        }
        d->close();
    }
}

TEST_F(PaperAndTableDialog, ReopeningWorksOnTheNewSelection)
{
    TextToTableDialog* first = open(u"one\ttwo");
    ASSERT_NE(first, nullptr);
    // Opening again closes the first dialog and fills the new one from the new selection.
    TextToTableDialog* second = open(u"three\tfour");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->txtgd(2)->text(), QStringLiteral("three\tfour"));
    EXPECT_FALSE(first->isVisible());  // closed, not yet deleted
    EXPECT_EQ(dialog(), second);
    // Button 1 closes the dialog, so no visible dialog is left.
    click(second->cmdbg(1));
    EXPECT_EQ(dialog(), nullptr);
}

}  // namespace
}  // namespace moravel::app
