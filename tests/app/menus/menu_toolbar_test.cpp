/*
 * Tests the menu, toolbar and status panel tables and the window that makeMainWindow builds from
 * them. Entries are named by EntryId, toolbar places by Tool and panels by Panel. The table tests
 * walk menuBar() and its submenus to check hint numbers, array indexes, shortcuts and the starting
 * conversion-scope ticks. Entries flagged kAdded number on from kFirstAddedHint. The Window
 * fixture derives from AppTest but replaces its SetUp. Its tests set commands through commands(),
 * click entries, tools, keys and panels, and resize the window in twips to check where the toolbar
 * boxes and status panels land.
 */
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>

#include "app_test_util.h"
#include "convert/width_forms.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "menus/status_panels.h"
#include "menus/toolbar_table.h"
#include "platform/twips.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"
#include "menus/entries/table.h"
#include "menus/entries/tidy.h"
#include "menus/menu_table.h"
#include "menus/command_table.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;

// Hint numbers run through the menu definition without a gap: each menu
// title, then its entries, an entry that opens a submenu directly followed
// by that submenu's entries. Entries added later number on from
// kFirstAddedHint, in the same order.
TEST(MenuTable, HintNumbersFollowTheMenuDefinitionOrder)
{
    // next counts ordinary hint numbers, and nextAdded counts the kAdded entries' own sequence.
    int next = 1;
    int nextAdded = kFirstAddedHint;
    int added = 0;
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            // kAdded entries are checked in the second sequence and skipped before their submenus
            // could be walked.
            if (e.flags & kAdded) {
                ++added;
                EXPECT_EQ(hintNumber(e.id), nextAdded++) << menuArrayName(e.id.array) << " " << e.id.index;
                continue;
            }
            EXPECT_EQ(hintNumber(e.id), next) << menuArrayName(e.id.array) << " " << e.id.index;
            ++next;
            if (e.opens != Popup::None)
                self(popupDef(e.opens), self);
        }
    };
    for (const PopupDef& def : menuBar()) {
        // Titles get their numbers through titleHintNumber, in the same sequence as entries,
        // before their own entries.
        EXPECT_EQ(titleHintNumber(def.id), next) << utf8(def.caption);
        ++next;
        walk(def, walk);
    }
    // Ordinary numbers end right where the added ones begin, and the added ones run without gaps.
    EXPECT_EQ(next, kFirstAddedHint);
    EXPECT_EQ(nextAdded, kFirstAddedHint + added);
    // Numbers the string table fixes.
    EXPECT_EQ(hintNumber(entry::New), 2);
    EXPECT_EQ(hintNumber(entry::About), 118);
    EXPECT_EQ(titleHintNumber(Popup::Conversion), 62);
    // EditFont is the first added entry.
    EXPECT_EQ(hintNumber(entry::EditFont), kFirstAddedHint);
}

TEST(MenuTable, EveryArrayIsNumberedFromZeroWithoutGaps)
{
    std::map<MenuArray, std::set<int>> seen;
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            // insert fails on a repeated array and index pair, so a duplicate fails here.
            EXPECT_TRUE(seen[e.id.array].insert(e.id.index).second) << menuArrayName(e.id.array) << " " << e.id.index;
            if (e.opens != Popup::None)
                self(popupDef(e.opens), self);
        }
    };
    for (const PopupDef& def : menuBar())
        walk(def, walk);
    for (const auto& [array, indexes] : seen)
        EXPECT_EQ(*indexes.rbegin(), static_cast<int>(indexes.size()) - 1) << menuArrayName(array);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kMenuArrayCount));
}

TEST(MenuTable, ShortcutsAreUniqueAndEntriesWithHintsHaveTexts)
{
    std::set<std::string_view> keys;
    for (int a = 0; a < kMenuArrayCount; ++a) {
        for (int i = 0; i < 30; ++i) {
            // The EntryId is built from the array and index. findMenuEntry gives null where no
            // such entry exists.
            const MenuEntry* e = findMenuEntry({static_cast<MenuArray>(a), i});
            if (e && !e->shortcut.empty()) {
                EXPECT_TRUE(keys.insert(e->shortcut).second) << e->shortcut;
            }
        }
    }
    EXPECT_EQ(utf8(hintText(5)), "保存新文件或将被修改过的文件另存为其它名称的文件");
    EXPECT_EQ(utf8(hintText(31)), "删除光标后所有内容");
    EXPECT_TRUE(hintText(28).empty());  // opens a submenu
    EXPECT_TRUE(hintText(8).empty());   // a separator
}

// The conversion scope's ticks at start are the conversion's own defaults.
TEST(MenuTable, ConversionScopeTicksStartAsTheOptionDefaults)
{
    // A default-built QbjOptions supplies the defaults each tick is compared with.
    const QbjOptions defaults;
    const std::pair<EntryId, bool> ticks[] = {
        {entry::ScopePunctuation, defaults.punctuation}, {entry::ScopeDigits, defaults.digits},
        {entry::ScopeLowerCase, defaults.lowerCase},     {entry::ScopeUpperCase, defaults.upperCase},
        {entry::ScopeQuotes, defaults.quotes}};
    for (const auto& [e, on] : ticks) {
        const MenuEntry* m = findMenuEntry(e);
        ASSERT_NE(m, nullptr);
        // Each scope entry must be checkable, and its kChecked flag must equal the matching
        // option's default.
        EXPECT_TRUE(m->flags & kCheckable) << e.index;
        EXPECT_EQ(bool(m->flags & kChecked), on) << e.index;
    }
}

TEST(ToolbarTable, ButtonsArePositionedInOrderAndClickRealEntries)
{
    int expected = 1;
    for (const ToolButtonDef& b : toolbarButtons()) {
        // position is a Tool, so it is cast to compare with the running count from 1.
        EXPECT_EQ(static_cast<int>(b.position), expected++);
        if (b.kind != ToolKind::Button)
            continue;
        const MenuEntry* e = findMenuEntry(b.entry);
        ASSERT_NE(e, nullptr) << b.key;
        EXPECT_FALSE(e->flags & kSeparator) << b.key;
        EXPECT_EQ(e->opens, Popup::None) << b.key;
    }
    // There are 45 positions in all.
    EXPECT_EQ(expected, 46);
    // The button at Tool::TableDeleteColumn has the key tbexcel2, and its tooltip names the f6
    // key.
    EXPECT_EQ(findToolButton(Tool::TableDeleteColumn)->key, "tbexcel2");
    EXPECT_EQ(utf8(findToolButton(Tool::TableDeleteColumn)->tooltip), "删除表列 f6");
}

// The window as built, before start-up.
class Window : public AppTest {
protected:
    // An empty SetUp replaces AppTest's. ThePositionTextIsWholeAtTheDefaultWidth is the one test
    // here that calls startUp itself.
    void SetUp() override {}
};

TEST_F(Window, MenusAreBuiltFromTheTable)
{
    const QList<QAction*> titles = window->menuBar()->actions();
    ASSERT_EQ(titles.size(), 6);
    const char* captions[] = {"文件(&F)", "编辑(&E)", "整理(&L)", "转换", "表格(&G)", "帮助(&H)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(titles[i]->text().toStdString(), captions[i]);

    for (int a = 0; a < kMenuArrayCount; ++a) {
        for (int i = 0;; ++i) {
            const MenuEntry* e = findMenuEntry({static_cast<MenuArray>(a), i});
            if (!e)
                break;
            // entryAction looks up by EntryId. The hint property must match hintNumber for the
            // same id.
            const QAction* act = window->entryAction(e->id);
            ASSERT_NE(act, nullptr);
            EXPECT_EQ(act->property("hint").toInt(), hintNumber(e->id));
            EXPECT_EQ(act->isSeparator(), bool(e->flags & kSeparator));
            EXPECT_EQ(act->isVisible(), !(e->flags & kHidden)) << hintNumber(e->id);
            EXPECT_EQ(act->isChecked(), bool(e->flags & kChecked)) << hintNumber(e->id);
            if (!(e->flags & kSeparator)) {
                EXPECT_EQ(toU16(act->text()), std::u16string(e->caption)) << hintNumber(e->id);
            }
            EXPECT_EQ(act->shortcut().toString(QKeySequence::PortableText).toStdString(), std::string(e->shortcut));
        }
    }
    // The insert submenu holds both arrays.
    const QMenu* insert = window->popupMenu(Popup::Insert);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->actions().size(), 5);
    // ChineseDate's action is the fourth of the five in the insert submenu.
    EXPECT_EQ(insert->actions()[3], window->entryAction(entry::ChineseDate));
    EXPECT_EQ(window->entryAction(entry::SpecialDelete)->menu(), window->popupMenu(Popup::SpecialDelete));
}

TEST_F(Window, ClicksDispatchByEntryName)
{
    std::vector<EntryId> ran;
    // Three table entries that record their own id when run.
    for (EntryId e : {entry::AutoTable, entry::TableDeleteColumn, entry::TableLineLock})
        window->commands().set(e, [&ran, e] { ran.push_back(e); });
    std::vector<EntryId> wrapped;
    // The wrapper covers the whole menuexcel array and receives the EntryId together with the
    // command.
    window->commands().setWrapper(MenuArray::menuexcel, [&](EntryId e, const Command& run) {
        wrapped.push_back(e);
        run();
    });
    window->clickEntry(entry::TableDeleteColumn);
    window->entryAction(entry::AutoTable)->trigger();
    // An empty command makes the entry do nothing, and the wrapper is not called.
    window->commands().set(entry::TableRemoveRows, nullptr);
    window->clickEntry(entry::TableRemoveRows);  // no command: nothing happens
    EXPECT_EQ(ran, (std::vector<EntryId>{entry::TableDeleteColumn, entry::AutoTable}));
    // Every command that ran went through the wrapper, in the same order.
    EXPECT_EQ(wrapped, ran);

    // A disabled entry runs nothing; a ticked entry flips before its command.
    window->entryAction(entry::TableDeleteColumn)->setEnabled(false);
    // A disabled entry calls neither the wrapper nor the command.
    window->clickEntry(entry::TableDeleteColumn);
    EXPECT_EQ(ran.size(), 2u);
    bool tickWhenRun = false;
    window->commands().set(entry::TableLineLock,
                          [&] { tickWhenRun = window->entryAction(entry::TableLineLock)->isChecked(); });
    window->clickEntry(entry::TableLineLock);
    // tickWhenRun starts false, so true shows the command already saw TableLineLock ticked.
    EXPECT_TRUE(tickWhenRun);
}

TEST_F(Window, ToolbarButtonsPerformTheirMenuEntries)
{
    std::vector<EntryId> ran;
    for (const ToolButtonDef& b : toolbarButtons())
        if (b.kind == ToolKind::Button)
            window->commands().set(b.entry, [&ran, b] { ran.push_back(b.entry); });
    // Separators, the boxes, and Tool(46) and Tool(0) outside 1 to 45 hold no button to run.
    for (Tool pos : {Tool::Separator1, Tool::Separator2, Tool::Separator3, Tool::Separator4, Tool::Boxes,
                     Tool::Separator5, Tool(46), Tool(0)})
        window->clickToolButton(pos);
    EXPECT_TRUE(ran.empty());

    window->clickToolButton(Tool::AlignCentre);  // centre alignment: hidden until the lines are locked
    EXPECT_TRUE(ran.empty());
    window->toolAction(Tool::AlignCentre)->setVisible(true);
    window->clickToolButton(Tool::AlignCentre);
    // Once AlignCentre is visible it runs its entry, and OneKeyReflow runs right after.
    window->clickToolButton(Tool::OneKeyReflow);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], entry::AlignCentre);
    EXPECT_EQ(ran[1], entry::OneKeyReflow);

    // The save button disables itself until the next change of the text.
    window->clickToolButton(Tool::Save);
    EXPECT_FALSE(window->toolAction(Tool::Save)->isEnabled());
    // A second click while the button is disabled runs nothing, so the count stays at 3.
    window->clickToolButton(Tool::Save);
    EXPECT_EQ(ran.size(), 3u);
    window->editArea()->setText(u"changed");
    EXPECT_TRUE(window->toolAction(Tool::Save)->isEnabled());
    // Running Save from the menu leaves the button enabled.
    window->clickEntry(entry::Save);  // from the menu: stays enabled
    EXPECT_TRUE(window->toolAction(Tool::Save)->isEnabled());
}

TEST_F(Window, ToolbarFollowsTheWindowWidth)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    using enum Tool;
    const Tool wideOnly[] = {PreviousFile, NextFile, Print, Cut, Copy, Paste, Delete, CombinedReflow, Redo};
    for (Tool pos : wideOnly)
        EXPECT_FALSE(window->toolAction(pos)->isVisible()) << int(pos);  // 11160 twips is narrow
    // Buttons flagged kToolHidden in the table start hidden, whatever the width.
    for (const ToolButtonDef& b : toolbarButtons())
        if (b.flags & kToolHidden)
            EXPECT_FALSE(window->toolAction(b.position)->isVisible()) << b.key;
    EXPECT_TRUE(window->toolAction(Tool::Boxes)->isVisible());
    ASSERT_NE(window->toolCombo("Combo1"), nullptr);
    EXPECT_EQ(window->toolCombo("Combo1")->currentText(), QString::fromUtf8("┏━┯┓┃│┗┷┛┠┨┼"));
    EXPECT_EQ(window->toolCombo("Cmbh")->currentText(), QStringLiteral("20"));

    // At 1400 pixels the wide-only buttons show, except for the previous and next file buttons.
    window->resize(1400, 600);
    QCoreApplication::processEvents();
    for (Tool pos : {Print, Cut, Copy, Paste, Delete, CombinedReflow, Redo})
        EXPECT_TRUE(window->toolAction(pos)->isVisible()) << int(pos);
    // Previous/next only while the folder commands are active.
    EXPECT_FALSE(window->toolAction(Tool::PreviousFile)->isVisible());
    window->entryAction(entry::PreviousFile)->setVisible(true);
    window->entryAction(entry::NextFile)->setVisible(true);
    // No relayout call is needed: the buttons follow their entries' visibility directly.
    EXPECT_TRUE(window->toolAction(Tool::PreviousFile)->isVisible());
    EXPECT_TRUE(window->toolAction(Tool::NextFile)->isVisible());
}

// The three boxes at their places for the width, whole and in the window,
// never behind an overflow arrow, with nothing of Toolbar1 over them. A
// window too narrow for the whole row keeps the boxes and the help button
// and moves trailing buttons of Toolbar1 behind its arrow instead.
// A box keeps the width of its place; with a large desktop font the line
// styles are wider than the box, and its list still shows them whole.
TEST_F(Window, ToolbarBoxListsShowTheirEntriesWhole)
{
    // Restores the application font when the test ends, including when a failing ASSERT returns
    // early.
    struct FontBack {
        QFont before = QApplication::font();
        ~FontBack() { QApplication::setFont(before); }
    } back;
    QFont large = back.before;
    // Twice the current pixel size, so the line styles outgrow the box.
    large.setPixelSize(2 * QFontInfo(back.before).pixelSize());
    QApplication::setFont(large);
    // This window is built after the font change, so its widgets take the large font. It is owned
    // here and destroyed at the end of the test.
    const std::unique_ptr<Workbench> wOwner = makeMainWindow(scripted.services());
    Workbench& w = *wOwner;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QComboBox* box = w.toolCombo("Combo1");
    ASSERT_NE(box, nullptr);
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, box->view()->fontMetrics().horizontalAdvance(box->itemText(i)));
    EXPECT_LT(box->width(), widest);  // the case this is about
    box->showPopup();
    QAbstractItemView* list = box->view();
    EXPECT_TRUE(list->isVisible());
    // The open list's viewport is at least as wide as the widest item, even though the box itself
    // is narrower.
    EXPECT_GE(list->viewport()->width(), widest);
    box->hidePopup();
}

TEST_F(Window, ToolbarBoxesSitAtTheirPlacesAndNeverOverflow)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The logical DPI converts twips to pixels through pxFromTwips.
    const int dpi = window->logicalDpiX();
    struct Case {
        int widthTwips;
        bool folder;  // the folder commands are active
        // Left edges of Cmbh, Cmbl and Combo1, in twips from the toolbar's left edge.
        ToolBoxPlaces at;
        bool atPlace;  // the row is wide enough for the boxes' places
    };
    // With the folder buttons shown at a width that fits them, each place moves 670 twips right of
    // where it is at 13000 without them: 9100 becomes 9770. At 11160 and 12500 the places stay at
    // 6705, 7500 and 8285 either way.
    const Case cases[] = {
        {11160, false, {6705, 7500, 8285}, true},  // the default window
        {12500, false, {6705, 7500, 8285}, true},  // still narrow
        {11160, true, {6705, 7500, 8285}, true},   // narrow hides the folder buttons
        {13000, false, {9100, 9900, 10680}, true},
        {13000, true, {9770, 10570, 11350}, false},  // the row needs 13400
        {14000, true, {9770, 10570, 11350}, true},
        {30000, true, {9770, 10570, 11350}, true},
        {9000, false, {6705, 7500, 8285}, false},
        {6000, false, {6705, 7500, 8285}, false},
    };
    const char* const names[] = {"Cmbh", "Cmbl", "Combo1"};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.widthTwips << (c.folder ? " folder" : ""));
        window->entryAction(entry::PreviousFile)->setVisible(c.folder);
        window->entryAction(entry::NextFile)->setVisible(c.folder);
        window->resize(pxFromTwips(c.widthTwips, dpi), window->height());
        // Several rounds of events let the resize and the visibility changes settle into a layout.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The window must take the width asked for, or the expected places would not apply.
        ASSERT_EQ(window->width(), pxFromTwips(c.widthTwips, dpi));

        // Box positions are measured from the toolbar's left edge in window coordinates.
        const int toolbarLeft = window->toolbar()->mapTo(window.get(), QPoint(0, 0)).x();
        const int places[] = {c.at.cmbh, c.at.cmbl, c.at.combo1};
        QRect boxes[3];
        for (int i = 0; i < 3; ++i) {
            QComboBox* box = window->toolCombo(names[i]);
            EXPECT_TRUE(box->isVisible()) << names[i];
            boxes[i] = QRect(box->mapTo(window.get(), QPoint(0, 0)), box->size());
            EXPECT_TRUE(window->rect().contains(boxes[i])) << names[i];
            const int x = boxes[i].x() - toolbarLeft;
            // At a width that fits, each box sits within one pixel of its place. Otherwise it sits
            // left of that place.
            if (c.atPlace)
                EXPECT_NEAR(x, pxFromTwips(places[i], dpi), 1) << names[i];
            else
                EXPECT_LT(x, pxFromTwips(places[i], dpi)) << names[i];
            // The boxes keep their order and do not overlap.
            if (i > 0)
                EXPECT_LE(boxes[i - 1].right(), boxes[i].left()) << names[i];
        }
        // Nothing of Toolbar1 that shows (buttons, separators, the overflow
        // arrow) reaches into the first box.
        for (QWidget* item : window->toolbar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Hidden children are skipped. Only what shows must stay left of the first box.
            if (!item->isVisible())
                continue;
            EXPECT_LT(item->mapTo(window.get(), QPoint(item->width() - 1, 0)).x(), boxes[0].left())
                << item->metaObject()->className() << " " << item->objectName().toStdString();
        }
        // The help button shows after the boxes.
        QWidget* help = window->boxBar()->widgetForAction(window->toolAction(Tool::HelpTopics));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_GT(help->mapTo(window.get(), QPoint(0, 0)).x(), boxes[2].right());
        // The help button ends inside the window.
        EXPECT_LE(help->mapTo(window.get(), QPoint(help->width(), 0)).x(), window->width());
    }
    // At the default width the buttons the narrow layout keeps all show
    // before the boxes: none is behind Toolbar1's arrow.
    window->entryAction(entry::PreviousFile)->setVisible(false);
    window->entryAction(entry::NextFile)->setVisible(false);
    window->resize(pxFromTwips(11160, dpi), window->height());
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Every visible button at the default width must have a visible widget in Toolbar1.
    for (const ToolButtonDef& b : toolbarButtons()) {
        if (b.kind != ToolKind::Button || !window->toolAction(b.position)->isVisible())
            continue;
        QWidget* button = window->toolbar()->widgetForAction(window->toolAction(b.position));
        // HelpTopics is left out because its widget lives in boxBar, as found above.
        if (b.position != Tool::HelpTopics)
            EXPECT_TRUE(button && button->isVisible()) << b.key;
    }
}

TEST_F(Window, TypedBoxValuesAreUsedButNeverAddedToTheLists)
{
    for (const ToolComboDef& def : toolbarCombos()) {
        QComboBox* box = window->toolCombo(def.name);
        ASSERT_NE(box, nullptr);
        const int count = box->count();
        // Typed text, then Return, as a user would enter a value.
        box->lineEdit()->setText(QStringLiteral("7"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        // The value is used as the box's text, but no item is added.
        EXPECT_EQ(box->count(), count) << def.name;
        EXPECT_EQ(box->currentText(), QStringLiteral("7")) << def.name;
    }
}

TEST_F(Window, MenuKeysWinOnlyForEntriesWithACommand)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    area().SetFocus();
    area().setText(u"abc");

    // Del's entry without a command: the edit area deletes as usual.
    window->commands().set(entry::Delete, {});
    area().setSelStart(0);
    QTest::keyClick(&area(), Qt::Key_Delete);
    EXPECT_EQ(utf8(area().Text()), "bc");

    int runs = 0;
    window->commands().set(entry::Delete, [&runs] { ++runs; });
    // With a command set, Delete runs it, and the text stays "bc".
    QTest::keyClick(&area(), Qt::Key_Delete);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(utf8(area().Text()), "bc");

    // A disabled entry leaves the key to the edit area again.
    window->entryAction(entry::Delete)->setEnabled(false);
    QTest::keyClick(&area(), Qt::Key_Delete);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(utf8(area().Text()), "c");

    // Keys the edit area does not use run their entry anyway.
    int tidy = 0;
    window->commands().set(entry::OneKeyReflow, [&tidy] { ++tidy; });
    // F11 reaches OneKeyReflow's command even though the edit area has focus.
    QTest::keyClick(&area(), Qt::Key_F11);
    EXPECT_EQ(tidy, 1);
}

TEST_F(Window, WindowCommandsWork)
{
    area().setText(u"ab\r\ncd");
    // SelectAll covers the CR LF as well: 6 units.
    window->clickEntry(entry::SelectAll);
    EXPECT_EQ(area().SelStart(), 0);
    EXPECT_EQ(area().SelLength(), 6);

    EXPECT_EQ(area().RightMargin(), 0);
    // WordWrap toggles the margin between 0 and 65535 and leaves its own tick off.
    window->clickEntry(entry::WordWrap);
    EXPECT_EQ(area().RightMargin(), 65535);
    EXPECT_FALSE(window->entryAction(entry::WordWrap)->isChecked());
    window->clickEntry(entry::WordWrap);
    EXPECT_EQ(area().RightMargin(), 0);

    // The conversion-scope entries are their own tick marks.
    window->clickEntry(entry::ScopePunctuation);
    // ScopePunctuation starts ticked and ScopeUpperCase does not. Each click flips only its own
    // tick.
    EXPECT_FALSE(window->entryAction(entry::ScopePunctuation)->isChecked());
    window->clickEntry(entry::ScopeUpperCase);
    EXPECT_TRUE(window->entryAction(entry::ScopeUpperCase)->isChecked());
}

TEST_F(Window, StatusBarHasItsPanels)
{
    EXPECT_EQ(window->panelText(Panel::Help), QString::fromUtf8("F1 帮助"));
    EXPECT_EQ(window->panelText(Panel::Message), QString::fromUtf8("拖动文本文件到此处可直接打开该文件"));
    EXPECT_EQ(window->statusPanel(Panel::Message)->toolTip(), QString::fromUtf8("点击此处可切换是否自动换行"));
    EXPECT_EQ(window->statusPanel(Panel::Lock)->toolTip(), QString::fromUtf8("点击此处切换制表状态 Shift+F4"));
    EXPECT_EQ(window->statusPanel(Panel::Time)->toolTip(), QString::fromUtf8("时间显示"));
    // Panel(9) lies outside the table and gives null.
    EXPECT_EQ(window->statusPanel(Panel(9)), nullptr);
    Panel clicked = Panel::Help;
    // statusPanelClicked carries the Panel that was clicked.
    QObject::connect(window.get(), &Workbench::statusPanelClicked, [&clicked](Panel p) { clicked = p; });
    QTest::mouseClick(window->statusPanel(Panel::Lock), Qt::LeftButton);
    EXPECT_EQ(clicked, Panel::Lock);
}

TEST_F(Window, EveryPanelFitsItsWidestTextAndNoTextRunsIntoANeighbour)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (const StatusPanelDef& def : statusPanels()) {
        // A panel with no widest text is sized for its own text.
        const QString widest = toQString(def.widest.empty() ? def.text : def.widest);
        // Stretching panels are left alone here. The message panel gets its long text below.
        if (!def.stretch)
            window->setPanelText(def.position, widest);
    }
    // A long position text plus 200 x's, far wider than the status bar.
    window->setPanelText(Panel::Message, QString::fromUtf8("光标位置:123456789, 行:97490/97491, 列:12345, 选定字数:99999") +
                                            QString(200, QLatin1Char('x')));
    QCoreApplication::processEvents();
    std::vector<const QWidget*> row;
    for (const StatusPanelDef& def : statusPanels()) {
        const QLabel* l = window->statusPanel(def.position);
        row.push_back(l);
        if (def.stretch)
            continue;
        // Each fixed panel's text fits inside its contents rect.
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
            << static_cast<int>(def.position);
    }
    // The encoding and line break labels come after the table's panels, so the row is checked
    // through them too.
    row.push_back(window->findChild<QLabel*>(QStringLiteral("encodingPanel")));
    row.push_back(window->findChild<QLabel*>(QStringLiteral("lineBreakPanel")));
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
        ASSERT_NE(row[i + 1], nullptr);
        // Each widget's right edge lies left of the next one's left edge.
        EXPECT_LT(row[i]->geometry().right(), row[i + 1]->geometry().left()) << i;
    }
    // The last label ends within the status bar.
    EXPECT_LE(row.back()->geometry().right(), window->statusBar()->width());
    // The message panel keeps the whole text.
    EXPECT_TRUE(window->panelText(Panel::Message).endsWith(QStringLiteral("xxx")));
}

// At the default window width the caret position is shown whole, with the
// lock off and on; only a narrower window shortens it.
TEST_F(Window, ThePositionTextIsWholeAtTheDefaultWidth)
{
    // This test starts the window up itself.
    ASSERT_TRUE(window->startUp(QString()));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(window->width(), pxFromTwips(11160, window->logicalDpiX()));
    // 392 lines of the same text. The final CR LF is dropped so the count is 392, not 393.
    std::u16string text;
    for (int i = 0; i < 392; ++i)
        text += u"第一行文字\r\n";
    text.resize(text.size() - 2);
    area().setText(text);
    const QLabel* message = window->statusPanel(Panel::Message);
    // Processes pending events before measuring, so the panel holds the latest caret text.
    const auto whole = [&] {
        QCoreApplication::processEvents();
        // The panel draws its text 2 pixels in from either side.
        return message->fontMetrics().horizontalAdvance(message->text()) + 4 <= message->contentsRect().width();
    };
    // Moving to 1 and then back to 0 makes the caret change, so the panel reports position 0
    // whatever the caret was before.
    const auto caretAtStart = [&] {
        area().setSelStart(1);
        area().setSelStart(0);
        return utf8(toU16(message->text()));
    };
    EXPECT_EQ(caretAtStart(), "光标位置:0, 行:1/392, 列:1");
    EXPECT_TRUE(whole()) << "lock off";
    // click comes from the fixture. It turns the line lock on, as the next assertion confirms.
    click(entry::TableLineLock);
    ASSERT_TRUE(window->state.tableLineLock);
    EXPECT_EQ(caretAtStart(), "光标位置:0, 行:1/392, 列:1");
    EXPECT_TRUE(whole()) << "lock on";
    const QLabel* lock = window->statusPanel(Panel::Lock);
    // The lock panel's text also fits its contents rect.
    EXPECT_LE(lock->fontMetrics().horizontalAdvance(lock->text()), lock->contentsRect().width());

    // Two thirds of the default width.
    window->resize(window->width() * 2 / 3, window->height());
    EXPECT_FALSE(whole()) << "a narrower window shortens it";
}

}  // namespace
}  // namespace moravel::app
