#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "dialogs/auto_table_dialog.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "menus/status_panels.h"
#include "table/column_cut.h"
#include "layout/table_chars.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/table.h"
#include "menus/toolbar_table.h"
#include "menus/menu_table.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;
using testing::kTable;
using testing::Lines;
using testing::positionOf;
using testing::textOf;

class TableMenu : public AppTest {
protected:
    using AppTest::select;
    // From column c0 of line l0 to column c1 of line l1 of the text `lines`.
    void select(const Lines& lines, std::size_t l0, long long c0, std::size_t l1, long long c1)
    {
        const int a = positionOf(lines, l0, c0), b = positionOf(lines, l1, c1);
        select(a, b - a);
    }
    bool visible(EntryId e) { return window->entryAction(e)->isVisible(); }
    AutoTableDialog* openAutoTable()
    {
        window->clickEntry(entry::AutoTable);
        for (auto* d : window->findChildren<AutoTableDialog*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }
};

TEST_F(TableMenu, LockTogglesEveryElementAndUnlockRestoresThem)
{
    // Wide enough for every button, so that only the lock disables them.
    window->resize(1400, 600);
    window->layoutToolbar();
    QAction* autoPaste = window->entryAction(entry::AutoPaste);
    autoPaste->setChecked(true);
    auto expectArrangement = [&](bool locked) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        EXPECT_EQ(window->state.tableLineLock, locked);
        EXPECT_EQ(window->entryAction(entry::TableLineLock)->isChecked(), locked);
        EXPECT_EQ(visible(entry::SpecialDelete), !locked);
        EXPECT_EQ(window->popupMenu(Popup::Tidy)->menuAction()->isVisible(), !locked);
        EXPECT_EQ(visible(entry::AutoPaste), !locked);
        EXPECT_EQ(visible(entry::ToFullWidth), !locked);
        EXPECT_EQ(visible(entry::ToHalfWidth), !locked);
        for (EntryId e : {entry::InsertSymbol, entry::InsertLineAffixes, entry::InsertSeparator})
            EXPECT_EQ(visible(e), !locked) << e.index;
        // The delete button follows its entry (enabled with a selection) and the lock.
        EXPECT_EQ(window->toolAction(Tool::Delete)->isEnabled(), !locked && window->entryAction(entry::Delete)->isEnabled());
        EXPECT_EQ(window->toolAction(Tool::RowsToColumns)->isEnabled(), !locked);
        for (const char* name : {"Cmbh", "Cmbl", "Combo1"})
            EXPECT_EQ(window->toolCombo(name)->isHidden(), locked) << name;
        for (Tool pos = Tool::TableInsertColumn; pos <= Tool::AlignRight; pos = Tool(int(pos) + 1))
            EXPECT_EQ(window->toolAction(pos)->isVisible(), locked) << int(pos);
        EXPECT_EQ(window->toolAction(Tool::Boxes)->isVisible(), !locked);
        // Entries the lock does not touch.
        EXPECT_TRUE(visible(entry::RowsToColumns));
        EXPECT_TRUE(window->toolAction(Tool::ToFullWidth)->isEnabled());
    };
    expectArrangement(false);

    window->clickEntry(entry::TableLineLock);
    expectArrangement(true);
    EXPECT_EQ(window->panelText(Panel::Lock), QString::fromUtf8("表线锁定,部分功能失效"));
    // Locking switched auto paste off.
    EXPECT_FALSE(autoPaste->isChecked());
    area().setText(u"abc");
    select(0, 1);
    ASSERT_TRUE(window->entryAction(entry::Delete)->isEnabled());
    EXPECT_FALSE(window->toolAction(Tool::Delete)->isEnabled());
    // Hidden and disabled entries run nothing, from the menu or the toolbar.
    area().setText(u"a,b");
    window->clickEntry(entry::ToFullWidth);
    window->clickToolButton(Tool::RowsToColumns);
    EXPECT_EQ(utf8(area().Text()), "a,b");

    window->clickEntry(entry::TableLineLock);
    expectArrangement(false);
    EXPECT_EQ(window->panelText(Panel::Lock), QString::fromUtf8("取消表线锁定"));
    EXPECT_FALSE(autoPaste->isChecked());  // stays off
    window->clickEntry(entry::ToFullWidth);
    EXPECT_EQ(utf8(area().Text()), "a，b");
}

TEST_F(TableMenu, WhileLockedTheFullWidthButtonStillRunsAndTheTidyKeysDoNot)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->clickEntry(entry::TableLineLock);
    ASSERT_TRUE(window->state.tableLineLock);

    // The lock hides the entry; its button stays and runs it.
    area().setText(u"a,b");
    EXPECT_TRUE(window->toolAction(Tool::ToFullWidth)->isEnabled());
    window->clickToolButton(Tool::ToFullWidth);
    EXPECT_EQ(utf8(area().Text()), "a，b");

    // The Tidy menu is withdrawn: its keys run nothing.
    const std::u16string text = u"  第一行\r\n接着\r\n\r\n  第二段";
    area().setText(text);
    area().SetFocus();
    scripted.clipboard->content = u"old";
    QTest::keyClick(&area(), Qt::Key_F11);
    QTest::keyClick(&area(), Qt::Key_F12);
    EXPECT_EQ(utf8(area().Text()), utf8(text));
    EXPECT_EQ(utf8(scripted.clipboard->content), "old");
    const QWidget* panel = window->findChild<QWidget*>(QStringLiteral("Frame2"));
    EXPECT_TRUE(!panel || !panel->isVisible());

    // Its toolbar buttons stay available; unlocked, the key works again.
    window->clickToolButton(Tool::OneKeyReflow);
    EXPECT_NE(utf8(area().Text()), utf8(text));
    window->clickEntry(entry::TableLineLock);
    area().setText(text);
    QTest::keyClick(&area(), Qt::Key_F11);
    EXPECT_NE(utf8(area().Text()), utf8(text));
}

TEST_F(TableMenu, LineStyleIsLoadedWhenTheBoxLosesTheFocus)
{
    QComboBox* box = window->toolCombo("Combo1");
    box->setEditText(toQString(kLineStyleEntries[3]));  // all heavy
    EXPECT_EQ(utf8(window->state.tableChars[2]), "┯");  // not before the focus leaves
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(box, &popup);
    EXPECT_EQ(utf8(window->state.tableChars[2]), "┯");  // its own list opening is no loss of focus
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &out);
    EXPECT_EQ(utf8(window->state.tableChars[2]), "┳");
    EXPECT_EQ(utf8(window->state.tableChars[10]), "┫");
    EXPECT_EQ(utf8(window->state.tableChars[11]), "┼");  // slot 11 is never loaded

    // Blank frame: vertical text is drawn with one-column spaces.
    box->setEditText(toQString(kLineStyleEntries[5]));
    QCoreApplication::sendEvent(box, &out);
    window->toolCombo("Cmbh")->setEditText(QStringLiteral("2"));
    window->toolCombo("Cmbl")->setEditText(QStringLiteral("1"));
    area().setText(u"中");
    window->clickEntry(entry::Vertical);
    EXPECT_EQ(utf8(area().Text()), "中\r\n   \r\n 中 \r\n 　 \r\n   \r\n\r\n\r\n");

    // A short text leaves the missing slots empty.
    box->setEditText(QStringLiteral("ab"));
    QCoreApplication::sendEvent(box, &out);
    EXPECT_EQ(utf8(window->state.tableChars[1]), "b");
    EXPECT_TRUE(window->state.tableChars[2].empty());
    EXPECT_EQ(utf8(window->state.tableChars[11]), "┼");
}

TEST_F(TableMenu, AutoTableOkInsertsAfterTheSelectionAndEntersTheLock)
{
    area().setText(u"xy");
    select(0, 1);
    AutoTableDialog* dialog = openAutoTable();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QStringLiteral("Frmexcel"));
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(" 自动制表"));
    EXPECT_FALSE(dialog->isModal());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog->list(i)->count(), 25);
        EXPECT_EQ(dialog->list(i)->currentText(), QStringLiteral("2"));
    }
    // The clipboard step ran before the dialog opened.
    EXPECT_EQ(utf8(scripted.clipboard->content), "x");

    dialog->button(0)->click();
    EXPECT_EQ(utf8(area().Text()), "x\r\n" + utf8(textOf(kTable)) + "y");
    EXPECT_TRUE(window->state.tableLineLock);
    EXPECT_TRUE(window->entryAction(entry::TableLineLock)->isChecked());
    EXPECT_FALSE(window->entryAction(entry::WordWrap)->isChecked());
    EXPECT_EQ(area().RightMargin(), 65535);
    EXPECT_EQ(window->panelText(Panel::Lock), QString::fromUtf8("表线锁定状态，部分功能失效"));
    EXPECT_FALSE(dialog->isVisible());
    // None of the lock toggle's rearrangement.
    EXPECT_TRUE(visible(entry::SpecialDelete));
    EXPECT_FALSE(window->toolAction(Tool::TableInsertColumn)->isVisible());

    // The next toggle turns the lock off.
    window->clickEntry(entry::TableLineLock);
    EXPECT_FALSE(window->state.tableLineLock);
    EXPECT_EQ(window->panelText(Panel::Lock), QString::fromUtf8("取消表线锁定"));
    EXPECT_TRUE(visible(entry::SpecialDelete));
}

TEST_F(TableMenu, AutoTableListsCancelAndRefusal)
{
    AutoTableDialog* dialog = openAutoTable();
    ASSERT_NE(dialog, nullptr);
    dialog->list(0)->setCurrentIndex(0);  // one row
    dialog->list(3)->setCurrentIndex(0);  // column spacing 1
    dialog->button(0)->click();
    EXPECT_EQ(utf8(area().Text()), "\r\n┏━┯━┓\r\n┃  │  ┃\r\n┃  │  ┃\r\n┗━┷━┛\r\n");

    // A new opening starts again at "2"; cancel changes nothing.
    window->state.tableLineLock = false;
    area().setText(u"keep");
    dialog = openAutoTable();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->list(0)->currentText(), QStringLiteral("2"));
    dialog->button(1)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(utf8(area().Text()), "keep");
    EXPECT_FALSE(window->state.tableLineLock);

    // A list without a value builds nothing: the user is told, the lock
    // steps still follow.
    dialog = openAutoTable();
    ASSERT_NE(dialog, nullptr);
    dialog->list(2)->setCurrentIndex(-1);
    dialog->button(0)->click();
    EXPECT_EQ(utf8(area().Text()), "keep");
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(utf8(scripted.messageBox->calls[0].title), "提示");
    EXPECT_TRUE(window->state.tableLineLock);
}

TEST_F(TableMenu, ClipboardStepBacksUpTheSelectionOnlyWhenItMay)
{
    const std::u16string text = textOf(kTable);
    struct Case {
        const char* name;
        std::u16string clipboard;
        bool autoPaste;
        bool selection;
        std::u16string expected;  // the clipboard afterwards
    };
    const std::u16string selected = text.substr(2, 12);
    const std::vector<Case> cases = {
        {"empty clipboard", u"", false, true, selected},
        {"clipboard holds text", u"old", false, true, u"old"},
        {"auto paste on", u"", true, true, u""},
        {"nothing selected", u"", false, false, u""},
    };
    for (const Case& c : cases) {
        for (EntryId e : {entry::TableWidenColumn, entry::TableLineLock}) {  // a text command and the lock alike
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(e.index));
            area().setText(text);
            scripted.clipboard->content = c.clipboard;
            window->entryAction(entry::AutoPaste)->setChecked(c.autoPaste);
            select(2, c.selection ? 12 : 0);
            window->clickEntry(e);
            EXPECT_EQ(utf8(scripted.clipboard->content), utf8(c.expected));
            if (window->state.tableLineLock)
                window->clickEntry(entry::TableLineLock);
        }
    }
}

TEST_F(TableMenu, InsertColumnReplacesAndReselects)
{
    area().setText(textOf(kTable));
    select(kTable, 0, 4, 6, 6);
    window->clickEntry(entry::TableInsertColumn);
    const Lines expected = {
        u"┏━━┯━━━┯━━┓", u"┃    │      │    ┃", u"┃    │      │    ┃", u"┠──┼───┼──┨",
        u"┃    │      │    ┃", u"┃    │      │    ┃", u"┗━━┷━━━┷━━┛",
    };
    const std::u16string after = textOf(expected);
    EXPECT_EQ(utf8(area().Text()), utf8(after));
    // The result stays selected: from the old start to the old end's column
    // in the rebuilt bottom line.
    EXPECT_EQ(area().SelStart(), 2);
    const std::u16string tail = u"┷━━┛\r\n";
    EXPECT_EQ(utf8(area().SelText()), utf8(after.substr(2, after.size() - 2 - tail.size())));
}

TEST_F(TableMenu, NarrowTakesInTheCharacterAfterABottomJunction)
{
    // From the first column of the right-hand cell straight down to just
    // after the bottom line's ┷: the selection first takes in the next
    // character, so every line loses the same two columns.
    area().setText(u"标题\r\n" + textOf(kTable));
    const int offset = 4;
    const int start = offset + positionOf(kTable, 0, 8);
    select(start, offset + positionOf(kTable, 6, 8) - start);
    window->clickEntry(entry::TableNarrowColumn);
    const Lines expected = {
        u"┏━━┯━┓", u"┃    │  ┃", u"┃    │  ┃", u"┠──┼─┨",
        u"┃    │  ┃", u"┃    │  ┃", u"┗━━┷━┛",
    };
    EXPECT_EQ(utf8(area().Text()), utf8(u"标题\r\n" + textOf(expected)));
    EXPECT_EQ(area().SelStart(), start);
    // Reselected up to the old end of the selection, before the last "━┛".
    const std::u16string table = textOf(expected);
    EXPECT_EQ(utf8(area().SelText()), utf8(table.substr(4, table.size() - 4 - std::u16string(u"━┛\r\n").size())));
}

TEST_F(TableMenu, SelectionsOfTheWrongShapeLeaveTheTextAlone)
{
    const std::u16string table = textOf(kTable);
    const std::u16string plain = u"abc\r\nde\r\nfghij\r\n";
    struct Case {
        const char* name;
        std::u16string text;
        int start, length;
    };
    const std::vector<Case> cases = {
        {"within one line", table, 2, 3},
        {"nothing selected", table, 20, 0},
        {"lines of unequal width", plain, 1, 12},
        {"outside any table, whole text", plain, 0, static_cast<int>(plain.size())},
        {"delete starting on a border bar", table, 1, positionOf(kTable, 6, 8) - 1},
    };
    for (const Case& c : cases) {
        using namespace entry;
        for (EntryId e : {TableInsertColumn, TableDeleteColumn, TableWidenColumn, TableNarrowColumn, TableMerge,
                          TableSplit}) {
            if (std::string(c.name).rfind("delete", 0) == 0 && e != TableDeleteColumn)
                continue;
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(e.index));
            area().setText(c.text);
            select(c.start, c.length);
            QSignalSpy changes(&area(), &EditArea::changed);
            window->clickEntry(e);
            EXPECT_EQ(utf8(area().Text()), utf8(c.text));
            EXPECT_EQ(changes.count(), 0);
        }
    }
}

TEST_F(TableMenu, AddRowAtTheCaretRemoveRowsAndWholeTableForReorder)
{
    const std::u16string before = u"标题\r\n";
    area().setText(before + textOf(kTable));
    const int sepStart = static_cast<int>(before.size()) + positionOf(kTable, 3, 0);
    select(sepStart + 3, 0);  // the caret on the separator line
    window->clickEntry(entry::TableAddRow);
    Lines rows = kTable;
    rows.insert(rows.begin() + 3, {u"┠──┼──┨", u"┃    │    ┃"});
    EXPECT_EQ(utf8(area().Text()), utf8(before + textOf(rows)));
    EXPECT_EQ(area().SelStart(), sepStart);
    EXPECT_EQ(utf8(area().SelText()), "┠──┼──┨\r\n┃    │    ┃\r\n┠──┼──┨\r\n");

    // Remove rows: the two lines go, the caret stands at their line's start.
    select(sepStart, static_cast<int>(kTable[3].size() + kTable[1].size()) + 4);
    window->clickEntry(entry::TableRemoveRows);
    EXPECT_EQ(utf8(area().Text()), utf8(before + textOf(kTable)));
    EXPECT_EQ(area().SelStart(), sepStart);
    EXPECT_EQ(area().SelLength(), 0);

    // Reorder columns: the whole table around the caret is selected for the dialog.
    std::u16string seen;
    scripted.dialogs->onOpen = [&](EditorDialog d) {
        EXPECT_EQ(d, EditorDialog::ColumnReorder);
        seen = area().SelText();
    };
    select(sepStart + 9, 0);
    window->clickEntry(entry::TableSwapColumns);
    EXPECT_EQ(utf8(seen), utf8(textOf(kTable)));
    // Outside a table nothing is picked and the dialog is not opened.
    seen = u"none";
    select(1, 0);
    window->clickEntry(entry::TableSwapColumns);
    EXPECT_EQ(utf8(seen), "none");
}

TEST_F(TableMenu, MergeReplacesWithTheCaretAfterTheResult)
{
    area().setText(textOf(kTable));
    // The first row: from ┏ to just after ┨ on the separator line.
    select(kTable, 0, 0, 3, 14);
    window->clickEntry(entry::TableMerge);
    const Lines expected = {
        u"┏━━━━━┓", u"┃          ┃", u"┃          ┃", u"┠──┬──┨",
        u"┃    │    ┃", u"┃    │    ┃", u"┗━━┷━━┛",
    };
    EXPECT_EQ(utf8(area().Text()), utf8(textOf(expected)));
    EXPECT_EQ(area().SelLength(), 0);
    EXPECT_EQ(area().SelStart(), positionOf(expected, 3, 14));
}

}  // namespace
}  // namespace moravel::app
