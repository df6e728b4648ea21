/*
 * Tests the menu and toolbar tables and the MainWindow built from them. The table tests walk
 * menuBar() recursively, following each entry that opens a submenu. They check hint numbering,
 * per-array indexes, shortcut uniqueness, and that each toolbar button points at a real entry. The
 * Window fixture builds ScriptedServices before the window that takes its services. Its tests set
 * commands through commands(), then click entries, toolbar positions, keys and status panels to
 * see which command runs and how actions change.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

#include "app_test_util.h"
#include "edit_area.h"
#include "main_window.h"
#include "toolbar_table.h"
#include "testing/scripted_services.h"

namespace moravel::app {
namespace {

using testing::ScriptedServices;
using testing::utf8;

// Hint numbers run through the menu definition without a gap: each menu
// title, then its entries, an entry that opens a submenu directly followed
// by that submenu's entries.
TEST(MenuTable, HintNumbersFollowTheMenuDefinitionOrder)
{
    // Numbering starts at 1. The walk lambda takes itself as a parameter so that it can recurse
    // into submenus.
    int next = 1;
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            // Every entry, including separators and submenu openers, takes the next number before
            // its submenu's entries do.
            EXPECT_EQ(e.hint, next) << menuArrayName(e.array) << " " << e.index;
            ++next;
            if (e.opens != Popup::None)
                self(popupDef(e.opens), self);
        }
    };
    for (const PopupDef& def : menuBar()) {
        EXPECT_EQ(def.hint, next) << utf8(def.caption);
        ++next;
        walk(def, walk);
    }
    // This makes 118 numbers in all, counting titles and entries.
    EXPECT_EQ(next, 119);
}

TEST(MenuTable, EveryArrayIsNumberedFromZeroWithoutGaps)
{
    std::map<MenuArray, std::set<int>> seen;
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            // insert fails on a repeated array and index pair, which fails the check.
            EXPECT_TRUE(seen[e.array].insert(e.index).second) << menuArrayName(e.array) << " " << e.index;
            if (e.opens != Popup::None)
                self(popupDef(e.opens), self);
        }
    };
    for (const PopupDef& def : menuBar())
        walk(def, walk);
    for (const auto& [array, indexes] : seen)
        EXPECT_EQ(*indexes.rbegin(), static_cast<int>(indexes.size()) - 1) << menuArrayName(array);
    // Every array must occur somewhere in the menus.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMenuArrayCount));
}

TEST(MenuTable, ShortcutsAreUniqueAndEntriesWithHintsHaveTexts)
{
    std::set<std::string_view> keys;
    for (int a = 0; a < kMenuArrayCount; ++a) {
        // Indexes 0 to 29 are probed. findMenuEntry gives null where an array has no such entry.
        for (int i = 0; i < 30; ++i) {
            const MenuEntry* e = findMenuEntry(static_cast<MenuArray>(a), i);
            if (e && !e->shortcut.empty()) {
                // A second entry with the same shortcut text fails the insert.
                EXPECT_TRUE(keys.insert(e->shortcut).second) << e->shortcut;
            }
        }
    }
    // hintText looks up by hint number, not by array and index.
    EXPECT_EQ(utf8(hintText(5)), "保存新文件或将被修改过的文件另存为其它名称的文件");
    EXPECT_EQ(utf8(hintText(31)), "删除光标后所有内容");
    EXPECT_TRUE(hintText(28).empty());  // opens a submenu
    EXPECT_TRUE(hintText(8).empty());   // a separator
}

TEST(ToolbarTable, ButtonsArePositionedInOrderAndClickRealEntries)
{
    int expected = 1;
    for (const ToolButtonDef& b : toolbarButtons()) {
        // Positions run 1, 2, 3 and so on in table order, for every kind of item.
        EXPECT_EQ(b.position, expected++);
        // Only buttons name a menu entry, so other kinds skip the entry checks.
        if (b.kind != ToolKind::Button)
            continue;
        const MenuEntry* e = findMenuEntry(b.array, b.index);
        ASSERT_NE(e, nullptr) << b.key;
        EXPECT_FALSE(e->flags & kSeparator) << b.key;
        EXPECT_EQ(e->opens, Popup::None) << b.key;
    }
    // There are 45 positions, numbered 1 to 45.
    EXPECT_EQ(expected, 46);
    EXPECT_EQ(findToolButton(32)->key, "tbexcel2");
    EXPECT_EQ(utf8(findToolButton(32)->tooltip), "删除表列 f6");
}

class Window : public ::testing::Test {
protected:
    // Declared before window, so it is constructed first and destroyed last.
    ScriptedServices scripted;
    MainWindow window{scripted.services()};
};

TEST_F(Window, MenusAreBuiltFromTheTable)
{
    const QList<QAction*> titles = window.menuBar()->actions();
    ASSERT_EQ(titles.size(), 6);
    const char* captions[] = {"文件(&F)", "编辑(&E)", "整理(&L)", "转换", "表格(&G)", "帮助(&H)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(titles[i]->text().toStdString(), captions[i]);

    for (int a = 0; a < kMenuArrayCount; ++a) {
        for (int i = 0;; ++i) {
            // Each array is read until the first index with no entry.
            const MenuEntry* e = findMenuEntry(static_cast<MenuArray>(a), i);
            if (!e)
                break;
            const QAction* act = window.entryAction(e->array, e->index);
            ASSERT_NE(act, nullptr);
            // Each action carries its hint number as the "hint" property.
            EXPECT_EQ(act->property("hint").toInt(), e->hint);
            EXPECT_EQ(act->isSeparator(), bool(e->flags & kSeparator));
            EXPECT_EQ(act->isVisible(), !(e->flags & kHidden)) << e->hint;
            EXPECT_EQ(act->isChecked(), bool(e->flags & kChecked)) << e->hint;
            if (!(e->flags & kSeparator)) {
                EXPECT_EQ(toU16(act->text()), std::u16string(e->caption)) << e->hint;
            }
            // Shortcuts are compared in PortableText form. An entry without a shortcut gives an
            // empty string on both sides.
            EXPECT_EQ(act->shortcut().toString(QKeySequence::PortableText).toStdString(), std::string(e->shortcut));
        }
    }
    // The insert submenu holds both arrays.
    const QMenu* insert = window.popupMenu(Popup::Insert);
    ASSERT_NE(insert, nullptr);
    // Five actions come from the two arrays, and the fourth is menudate's first entry.
    EXPECT_EQ(insert->actions().size(), 5);
    EXPECT_EQ(insert->actions()[3], window.entryAction(MenuArray::menudate, 0));
    // An entry that opens a submenu has that popup as its action's menu.
    EXPECT_EQ(window.entryAction(MenuArray::menuedit, 8)->menu(), window.popupMenu(Popup::SpecialDelete));
}

TEST_F(Window, ClicksDispatchByEntryNumber)
{
    std::vector<int> ran;
    // Commands for entries 0, 3 and 15 of the table menu. Each records its own index when run.
    for (int i : {0, 3, 15})
        window.commands().set(MenuArray::menuexcel, i, [&ran, i] { ran.push_back(i); });
    std::vector<int> wrapped;
    // The array's wrapper receives the index and the command and decides whether to run it. This
    // one records the index and always runs.
    window.commands().setWrapper(MenuArray::menuexcel, [&](int index, const Command& run) {
        wrapped.push_back(index);
        run();
    });
    window.clickEntry(MenuArray::menuexcel, 3);
    // Triggering the action directly goes through the same wrapper as clickEntry.
    window.entryAction(MenuArray::menuexcel, 0)->trigger();
    // With a null command, the entry does nothing, and the wrapper is not called either.
    window.commands().set(MenuArray::menuexcel, 7, nullptr);
    window.clickEntry(MenuArray::menuexcel, 7);  // no command: nothing happens
    EXPECT_EQ(ran, (std::vector<int>{3, 0}));
    EXPECT_EQ(wrapped, (std::vector<int>{3, 0}));

    // A disabled entry runs nothing; a ticked entry flips before its command.
    window.entryAction(MenuArray::menuexcel, 3)->setEnabled(false);
    // A disabled entry calls neither the wrapper nor the command.
    window.clickEntry(MenuArray::menuexcel, 3);
    EXPECT_EQ(ran.size(), 2u);
    bool tickWhenRun = false;
    window.commands().set(MenuArray::menuexcel, 15,
                          [&] { tickWhenRun = window.entryAction(MenuArray::menuexcel, 15)->isChecked(); });
    // tickWhenRun starts false, so true shows the command already saw entry 15 ticked.
    window.clickEntry(MenuArray::menuexcel, 15);
    EXPECT_TRUE(tickWhenRun);
}

TEST_F(Window, ToolbarButtonsPerformTheirMenuEntries)
{
    std::vector<std::pair<MenuArray, int>> ran;
    for (const ToolButtonDef& b : toolbarButtons())
        if (b.kind == ToolKind::Button)
            window.commands().set(b.array, b.index, [&ran, b] { ran.emplace_back(b.array, b.index); });
    // None of these positions runs a command. 0 and 46 lie outside 1 to 45.
    for (int pos : {7, 17, 29, 42, 43, 44, 46, 0})
        window.clickToolButton(pos);
    EXPECT_TRUE(ran.empty());

    window.clickToolButton(40);  // centre alignment: hidden until the lines are locked
    EXPECT_TRUE(ran.empty());
    // Once visible, the same button runs its entry.
    window.toolAction(40)->setVisible(true);
    window.clickToolButton(40);
    window.clickToolButton(13);
    ASSERT_EQ(ran.size(), 2u);
    // Position 40 runs menudqfs entry 0, and position 13 runs menuzhengli entry 0.
    EXPECT_EQ(ran[0], std::make_pair(MenuArray::menudqfs, 0));
    EXPECT_EQ(ran[1], std::make_pair(MenuArray::menuzhengli, 0));

    // The save button disables itself until the next change of the text.
    window.clickToolButton(5);
    EXPECT_FALSE(window.toolAction(5)->isEnabled());
    // A second click while the button is disabled runs nothing, so the count stays at 3.
    window.clickToolButton(5);
    EXPECT_EQ(ran.size(), 3u);
    window.editArea()->setText(u"changed");
    EXPECT_TRUE(window.toolAction(5)->isEnabled());
    // Running the same save entry from the menu does not disable the button.
    window.clickEntry(MenuArray::menufile, 2);  // from the menu: stays enabled
    EXPECT_TRUE(window.toolAction(5)->isEnabled());
}

TEST_F(Window, ToolbarFollowsTheWindowWidth)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Positions that show only when the window is wide enough.
    const std::set<int> wideOnly = {3, 4, 6, 8, 9, 10, 11, 14, 16};
    for (int pos : wideOnly)
        EXPECT_FALSE(window.toolAction(pos)->isVisible()) << pos;  // 11160 twips is narrow
    // Positions 31 to 41 are hidden at the default width.
    for (int pos = 31; pos <= 41; ++pos)
        EXPECT_FALSE(window.toolAction(pos)->isVisible()) << pos;
    EXPECT_TRUE(window.toolAction(43)->isVisible());
    ASSERT_NE(window.toolCombo("Combo1"), nullptr);
    EXPECT_EQ(window.toolCombo("Combo1")->currentText(), QString::fromUtf8("┏━┯┓┃│┗┷┛┠┨┼"));
    EXPECT_EQ(window.toolCombo("Cmbh")->currentText(), QStringLiteral("20"));

    // At 1400 pixels the wide-only buttons show, except for positions 3 and 4.
    window.resize(1400, 600);
    QCoreApplication::processEvents();
    for (int pos : {6, 8, 9, 10, 11, 14, 16})
        EXPECT_TRUE(window.toolAction(pos)->isVisible()) << pos;
    // Previous/next only while the folder commands are active.
    EXPECT_FALSE(window.toolAction(3)->isVisible());
    window.entryAction(MenuArray::menufile, 7)->setVisible(true);
    // Showing entry 7 of the file menu takes effect once layoutToolbar runs. It brings back both
    // position 3 and position 4.
    window.layoutToolbar();
    EXPECT_TRUE(window.toolAction(3)->isVisible());
    EXPECT_TRUE(window.toolAction(4)->isVisible());
}

TEST_F(Window, MenuKeysWinOnlyForEntriesWithACommand)
{
    window.show();
    // Menu shortcuts act in the active window, so the test waits for activation before sending
    // keys.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EditArea& area = *window.editArea();
    area.SetFocus();
    area.setText(u"abc");

    // Del has no command yet: the edit area deletes as usual.
    area.setSelStart(0);
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(utf8(area.Text()), "bc");

    int runs = 0;
    window.commands().set(MenuArray::menuedit, 7, [&runs] { ++runs; });
    // With a command set, Delete runs entry 7 of the edit menu, and the text stays "bc".
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(utf8(area.Text()), "bc");

    // A disabled entry leaves the key to the edit area again.
    window.entryAction(MenuArray::menuedit, 7)->setEnabled(false);
    QTest::keyClick(&area, Qt::Key_Delete);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(utf8(area.Text()), "c");

    // Keys the edit area does not use run their entry anyway.
    int tidy = 0;
    window.commands().set(MenuArray::menuzhengli, 0, [&tidy] { ++tidy; });
    // F11 reaches menuzhengli entry 0's command even though the edit area has focus.
    QTest::keyClick(&area, Qt::Key_F11);
    EXPECT_EQ(tidy, 1);
}

TEST_F(Window, WindowCommandsWork)
{
    EditArea& area = *window.editArea();
    area.setText(u"ab\r\ncd");
    // Entry 12 of the edit menu selects everything, including the break: 6 units.
    window.clickEntry(MenuArray::menuedit, 12);
    EXPECT_EQ(area.SelStart(), 0);
    EXPECT_EQ(area.SelLength(), 6);

    EXPECT_EQ(area.RightMargin(), 0);
    // Entry 14 toggles the right margin between 0 and 65535, and its own tick stays off.
    window.clickEntry(MenuArray::menuedit, 14);
    EXPECT_EQ(area.RightMargin(), 65535);
    EXPECT_FALSE(window.entryAction(MenuArray::menuedit, 14)->isChecked());
    window.clickEntry(MenuArray::menuedit, 14);
    EXPECT_EQ(area.RightMargin(), 0);

    // The conversion-scope entries are their own tick marks.
    window.clickEntry(MenuArray::menuqbj, 0);
    // Entry 0 starts ticked and entry 3 unticked. Each click flips only its own tick.
    EXPECT_FALSE(window.entryAction(MenuArray::menuqbj, 0)->isChecked());
    window.clickEntry(MenuArray::menuqbj, 3);
    EXPECT_TRUE(window.entryAction(MenuArray::menuqbj, 3)->isChecked());
}

TEST_F(Window, StatusBarHasItsPanels)
{
    EXPECT_EQ(window.panelText(1), QString::fromUtf8("F1 帮助"));
    EXPECT_EQ(window.panelText(2), QString::fromUtf8("拖动文本文件到此处可直接打开该文件"));
    EXPECT_EQ(window.statusPanel(2)->toolTip(), QString::fromUtf8("点击此处可切换是否自动换行"));
    EXPECT_EQ(window.statusPanel(3)->toolTip(), QString::fromUtf8("点击此处切换制表状态 Shift+F4"));
    EXPECT_EQ(window.statusPanel(8)->toolTip(), QString::fromUtf8("时间显示"));
    // The panels are numbered 1 to 8, and 9 gives null.
    EXPECT_EQ(window.statusPanel(9), nullptr);
    int clicked = 0;
    // statusPanelClicked carries the clicked panel's number.
    QObject::connect(&window, &MainWindow::statusPanelClicked, [&clicked](int p) { clicked = p; });
    QTest::mouseClick(window.statusPanel(3), Qt::LeftButton);
    EXPECT_EQ(clicked, 3);
}

}  // namespace
}  // namespace moravel::app
