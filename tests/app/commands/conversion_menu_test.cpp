/*
 * Drives the conversion menu entries through the main window and checks the edit area's text and
 * selection, plus the calls recorded by the scripted message box, input box and dialog services.
 * Each test sets text and a selection, runs an entry, then compares the text as UTF-8. Some
 * entries also read state held elsewhere: the width scope ticks, the Cmbh and Cmbl toolbar combo
 * boxes, the phrase tick and the folder list. Tests set that state before running the entry.
 * Scripted input boxes hand out queued answers in order, and each box records its calls so that
 * tests can count them.
 */
#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "commands/folder_list.h"
#include "window/make_main_window.h"
#include "app_fixture.h"
#include "menus/menu_table.h"
#include "testing/scripted_services.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;

// Fixture whose run passes the entry to AppTest's click, so that each test reads as running a
// named conversion.
class ConversionMenu : public AppTest {
protected:
    void run(EntryId e) { click(e); }
};

TEST_F(ConversionMenu, ReplacedEntriesWriteWhereTheyRead)
{
    // One row per conversion: the entry, the input text, the selection and the whole text expected
    // afterwards.
    struct Case {
        EntryId entry;
        const char* text;
        int start, length;  // the selection; length 0: the whole text
        const char* expected;
    };
    // In the second SwapUpDown row, start 3 and length 4 select b, its CRLF and c, so only those
    // two lines swap while a and d stay. The SortLines row drops the duplicate b, leaving three
    // lines. ToSimplified with start 1 and length 1 converts only the character after x.
    const Case cases[] = {
        {entry::SwapLeftRight, "abc\r\n12\r\nxyz", 0, 0, "cba\r\n21\r\nzyx"},
        {entry::SwapLeftRight, "abc\r\n12\r\nxyz", 5, 2, "abc\r\n21\r\nxyz"},
        {entry::SwapUpDown, "a\r\nb\r\nc", 0, 0, "c\r\nb\r\na"},
        {entry::SwapUpDown, "a\r\nb\r\nc\r\nd", 3, 4, "a\r\nc\r\nb\r\nd"},
        {entry::SortLines, "b\r\na\r\nb\r\nab", 0, 0, "a\r\nab\r\nb"},
        {entry::ToTraditional, "汉字", 0, 0, "漢字"},
        {entry::ToSimplified, "x漢字", 1, 1, "x汉字"},
        {entry::ToFullWidth, "a,b. c", 0, 0, "a，b。 c"},
        {entry::ToHalfWidth, "（甲）", 0, 0, "(甲)"},
    };
    for (const Case& c : cases) {
        // Labels each failure with the entry's index and its input, since every row reports from
        // the same EXPECT lines.
        SCOPED_TRACE(std::to_string(c.entry.index) + " " + c.text);
        area().setText(u16(c.text));
        select(c.start, c.length);
        run(c.entry);
        EXPECT_EQ(text(), c.expected);
        // With a selection, only that range is rewritten and the caret ends past the start. With
        // length 0 the whole text was converted and the caret returns to offset 0.
        if (c.length > 0) {
            // The caret stands after the written result, nothing selected.
            EXPECT_EQ(area().SelLength(), 0);
            EXPECT_GT(area().SelStart(), c.start);
        } else {
            EXPECT_EQ(area().SelStart(), 0);
        }
    }
}

TEST_F(ConversionMenu, WidthConversionFollowsTheTicks)
{
    area().setText(u"Ab1,");
    window->clickEntry(entry::ScopeDigits);  // digits
    window->clickEntry(entry::ScopeUpperCase);  // upper case
    // After these two clicks, ToFullWidth widens A, 1 and the comma but leaves lowercase b, so
    // punctuation is in scope from start-up and lower case is not.
    run(entry::ToFullWidth);
    EXPECT_EQ(text(), "Ａb１，");
    window->clickEntry(entry::ScopePunctuation);  // punctuation off
    // With punctuation out of scope, ToHalfWidth narrows the wide A and 1 but keeps the full-width
    // comma.
    run(entry::ToHalfWidth);
    EXPECT_EQ(text(), "Ab1，");
}

TEST_F(ConversionMenu, VerticalTextIsAppendedAndReadsTheToolbarBoxes)
{
    // Nothing selected on an empty text: a single line break.
    run(entry::Vertical);
    // Vertical with nothing selected on empty text writes only a CRLF and draws no grid.
    EXPECT_EQ(text(), "\r\n");

    // Cmbh holds the row count and Cmbl the column count, both read as text when Vertical runs;
    // here that is 2 rows by 1 column.
    window->toolCombo("Cmbh")->setEditText(QStringLiteral("2"));
    window->toolCombo("Cmbl")->setEditText(QStringLiteral("1.4"));  // rounded to 1
    area().setText(u"甲乙\r\n中");
    // Offset 4 is the character after the two-character first line and its CRLF, so the selection
    // is that one character.
    select(4, 1);
    run(entry::Vertical);
    // The grid is appended after the whole text, behind a CRLF: 2 rows by 1 column, with the empty
    // second cell filled by a full-width space, then trailing line breaks.
    EXPECT_EQ(text(), "甲乙\r\n中\r\n┏━┓\r\n┃中┃\r\n┃　┃\r\n┗━┛\r\n\r\n\r\n");

    // And back: the grid alone selected gives the character again.
    const std::u16string all = area().Text();
    // The grid starts at the first top-left corner, so selecting from there to the end leaves out
    // the original text.
    const int grid = static_cast<int>(all.find(u"┏"));
    select(grid, static_cast<int>(all.size()) - grid);
    run(entry::Horizontal);
    const std::string after = text();
    // rfind at position 0 is a prefix test: the text must still start with everything it held
    // before Horizontal, and the character must reappear somewhere after that.
    EXPECT_EQ(after.rfind(utf8(all), 0), 0u);
    EXPECT_NE(after.find("中", utf8(all).size()), std::string::npos);
}

TEST_F(ConversionMenu, UnusableRowsOrColumnsAreRefusedWithAMessage)
{
    struct Case {
        const char* rows;
        const char* cols;
        bool readBackRefused;  // reading back costs only the text, whatever the grid
    };
    // The first three rows are zero, non-numeric and negative, and Horizontal refuses them as
    // well. The last two parse as numbers, and only Vertical refuses them.
    const Case cases[] = {{"0", "20", true},
                          {"abc", "20", true},
                          {"20", "-3", true},
                          {"100000", "100000", false},
                          {"99999999999999999999", "2", false}};
    for (const auto& [rows, cols, readBackRefused] : cases) {
        SCOPED_TRACE(std::string(rows) + " x " + cols);
        // Clearing the recorded calls lets each row count its own messages from zero.
        scripted.messageBox->calls.clear();
        window->toolCombo("Cmbh")->setEditText(QString::fromUtf8(rows));
        window->toolCombo("Cmbl")->setEditText(QString::fromUtf8(cols));
        area().setText(u"一二三");
        run(entry::Vertical);
        // A refusal leaves the text untouched and shows exactly one message, with a non-empty text
        // and a fixed title.
        EXPECT_EQ(text(), "一二三");
        ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
        EXPECT_FALSE(scripted.messageBox->calls[0].text.empty());
        EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
        if (readBackRefused) {
            run(entry::Horizontal);
            EXPECT_EQ(text(), "一二三");
            EXPECT_EQ(scripted.messageBox->calls.size(), 2u);
        }
    }
}

TEST_F(ConversionMenu, TableToTextOrTheDialog)
{
    // A 2 by 2 box-drawn table whose cells hold text padded with spaces.
    const std::u16string table = u"┏━━┯━━┓\r\n┃a   │b   ┃\r\n┠──┼──┨\r\n┃c   │d   ┃\r\n┗━━┷━━┛";
    area().setText(table + u"\r\n");
    select(0, static_cast<int>(table.size()));
    // A selection holding a complete table is read in place: the table stays, and tab-separated
    // rows ending in CRLF are appended. No dialog opens.
    run(entry::TextToTable);
    EXPECT_EQ(text(), utf8(table) + "\r\na   \tb   \r\nc   \td   \r\n\r\n");
    EXPECT_TRUE(scripted.dialogs->opened.empty());

    // Without the bottom-right corner the selection is text for the dialog.
    area().setText(u"┏━━┓\r\nx");
    // Six code units take the top border and its CRLF but not x, so the selection has no
    // bottom-right corner and the dialog opens instead. The text is unchanged.
    select(0, 6);
    run(entry::TextToTable);
    EXPECT_EQ(scripted.dialogs->opened, std::vector<EditorDialog>{EditorDialog::TextToTable});
    EXPECT_EQ(text(), "┏━━┓\r\nx");
}

TEST_F(ConversionMenu, SortingHidesTheFolderEntriesAndAsksForADelimiter)
{
    // Two paths with index 0 make showFolderCommands show every folder entry. This is asserted
    // before sorting, so the hiding below comes from the sort.
    window->state.List1.paths = {QStringLiteral("/a.txt"), QStringLiteral("/b.txt")};
    window->state.List1.index = 0;
    showFolderCommands(*window);
    for (EntryId e : kFolderEntries)
        ASSERT_TRUE(window->entryAction(e)->isVisible()) << e.index;

    area().setText(u"丙，甲，乙，甲");
    // The queued answer is the full-width comma, used as the delimiter because the text has no
    // line break.
    scripted.inputBox->answers = {u"，"};
    run(entry::SortLines);
    for (EntryId e : kFolderEntries)
        EXPECT_FALSE(window->entryAction(e)->isVisible()) << e.index;
    // Sorting also empties List1; it does more than hide the entries.
    EXPECT_EQ(window->state.List1.count(), 0);
    ASSERT_EQ(scripted.inputBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].prompt), "  你选定的文字不是多行的，请输入文字排序分隔符!");
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].title), "输入排序分隔符");
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].defaultText), "，");
    // GBK order: 丙 (B) before 甲 (J) before 乙 (Y).
    EXPECT_EQ(text(), "丙，甲，乙");

    // Cancelled: the text stays as it was.
    area().setText(u"b,a");
    // No answer remains queued, so the box counts as cancelled. The question is still asked, and
    // it is the second call.
    run(entry::SortLines);
    EXPECT_EQ(text(), "b,a");
    EXPECT_EQ(scripted.inputBox->calls.size(), 2u);

    // Several lines: no question.
    area().setText(u"b\r\nA\r\na");
    // With CRLF lines no delimiter is asked for. The expected result drops a as equal to A.
    run(entry::SortLines);
    EXPECT_EQ(text(), "A\r\nb");
    EXPECT_EQ(scripted.inputBox->calls.size(), 2u);
}

TEST_F(ConversionMenu, RowAndColumnBlocksAreAppendedToTheSelection)
{
    // Nothing selected: one line break at the caret, word wrap switched off.
    area().setText(u"ab");
    // The caret sits at offset 1 with nothing selected, so RowsToColumns inserts one CRLF there
    // and switches word wrap off. Switching it off sets the right margin to 65535.
    select(1, 0);
    ASSERT_TRUE(window->entryAction(entry::WordWrap)->isChecked());
    run(entry::RowsToColumns);
    EXPECT_EQ(text(), "a\r\nb");
    EXPECT_FALSE(window->entryAction(entry::WordWrap)->isChecked());
    EXPECT_EQ(area().RightMargin(), 65535);

    area().setText(u"1\r\n2\r\n3\r\n4\r\n5");
    select(0, area().TextLength());
    run(entry::RowsToColumns);
    // Five lines become a two-column block appended after the text. The first three lines form the
    // left column and 4 and 5 the right, joined by a full-width space.
    EXPECT_EQ(text(), "1\r\n2\r\n3\r\n4\r\n5\r\n1　4\r\n2　5\r\n3\r\n");
    EXPECT_EQ(area().RightMargin(), 65535);  // stays off

    // Column block to row block asks for the left width, offering half the first line.
    area().setText(u"abcdef\r\nxyz");
    select(0, area().TextLength());
    scripted.inputBox->answers = {u"2"};
    // The offered 3 is half of abcdef's six characters. Answering 2 cuts each line after two
    // characters and writes all the left parts, then all the right parts, appended after the text.
    run(entry::ColumnsToRows);
    ASSERT_EQ(scripted.inputBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].prompt), "请输入左列宽度，默认为每行的一半");
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].title), "输入左列宽度");
    EXPECT_EQ(utf8(scripted.inputBox->calls[0].defaultText), "3");
    EXPECT_EQ(text(), "abcdef\r\nxyz\r\nab\r\nxy\r\ncdef\r\nz\r\n");

    // An empty selection asks nothing and adds a line break.
    area().setText(u"q");
    select(1, 0);
    // The input box count stays at 1, because an empty selection asks nothing.
    run(entry::ColumnsToRows);
    EXPECT_EQ(scripted.inputBox->calls.size(), 1u);
    EXPECT_EQ(text(), "q\r\n");
}

TEST_F(ConversionMenu, PhraseTickSwitchesSimplifiedTraditionalToPhrases)
{
    QAction* tick = window->entryAction(entry::PhraseConversion);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->text(), QStringLiteral("按词组转换"));
    // The hint property holds an index that hintText turns into the status text, which must not be
    // empty.
    EXPECT_FALSE(hintText(tick->property("hint").toInt()).empty());
    EXPECT_TRUE(tick->isCheckable());
    EXPECT_FALSE(tick->isChecked());
    struct Case {
        EntryId entry;
        const char* text;
        const char* byCharacter;
        const char* byPhrase;
    };
    const Case cases[] = {
        {entry::ToTraditional, "以后发现头发", "以後發現頭發", "以後發現頭髮"},
        {entry::ToSimplified, "乾隆皇帝", "干隆皇帝", "乾隆皇帝"},
    };
    // Runs the cases by character first, then by phrase. The tick is clicked only when its state
    // differs, so the loop holds whatever state the tick starts in.
    for (bool phrases : {false, true}) {
        if (tick->isChecked() != phrases)
            run(entry::PhraseConversion);
        ASSERT_EQ(tick->isChecked(), phrases);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            area().setText(u16(c.text));
            select(0, 0);
            run(c.entry);
            // By character, the second character of 头发 becomes 發, but as a phrase it becomes 髮. On
            // the simplified side, 乾 alone becomes 干, while the phrase 乾隆 keeps it.
            EXPECT_EQ(text(), phrases ? c.byPhrase : c.byCharacter);
        }
    }
    // Only the selection is converted, as without the tick.
    area().setText(u"头发头发");
    // Offset 2 and length 2 select only the second 头发.
    select(2, 2);
    run(entry::ToTraditional);
    EXPECT_EQ(text(), "头发頭髮");
}

}  // namespace
}  // namespace moravel::app
