/*
 * Tests how the window reacts to events, using the Events fixture's helpers for reading status
 * panels and for dropping files. Selection changes refresh the caret status text and enable or
 * disable the cut, copy, paste and delete entries and buttons. Status panels carry tooltips and
 * key states and pass clicks on to menu entries; dropped files, double clicks and right clicks go
 * through the save prompt, the Open command and the popup menus. A final test checks that the
 * layout stays inside the window when it shrinks.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "commands/selection_refresh.h"
#include "menus/status_panels.h"
#include "platform/twips.h"
#include "window/window_events.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/help.h"
#include "menus/entries/table.h"
#include "menus/entries/tidy.h"
#include "menus/toolbar_table.h"
#include "menus/menu_table.h"
#include "menus/command_table.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::typeText;
using testing::utf8;
using testing::writeFile;

class Events : public AppTest {
protected:
    // Returns the panel text as std::string so expectations can compare it with string literals.
    std::string panel(Panel p) { return window->panelText(p).toStdString(); }

    // Drops `paths` on the window as a file manager would, then lets the
    // deferred opening run.
    void drop(const QStringList& paths, QWidget* target = nullptr)
    {
        // The data lives on the stack and must outlive both events, which hold only a pointer to
        // it.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        // With no target the drop goes to the main window itself; tests pass the status bar or the
        // edit viewport to cover the other drop sites.
        QWidget* to = target ? target : window.get();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &enter);
        // The drag-enter must be accepted, otherwise the window refuses the drop that follows.
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropEvent(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &dropEvent);
        // Opening the files is deferred, so pending events must run before any result can be
        // checked.
        QCoreApplication::processEvents();
    }
};

TEST(CaretStatus, SelectedCountOnlyWhenSomethingIsSelected)
{
    // The arguments are position, line, line count, column and selected count; a count of 0 leaves
    // the selection part out entirely.
    EXPECT_EQ(caretStatusText(6, 2, 3, 2, 0).toStdString(), "光标位置:6, 行:2/3, 列:2");
    EXPECT_EQ(caretStatusText(0, 1, 1, 4, 3).toStdString(), "光标位置:0, 行:1/1, 列:4, 选定字数:3");
}

TEST_F(Events, SelectionRefreshShowsTheCaretAndTheSelectionDependentEntries)
{
    area().setText(u"abc\r\ndef\r\nghi");
    area().setSelStart(6);
    EXPECT_EQ(panel(Panel::Message), "光标位置:6, 行:2/3, 列:2");
    EXPECT_FALSE(window->entryAction(entry::Cut)->isEnabled());
    EXPECT_FALSE(window->toolAction(Tool::Cut)->isEnabled());
    // Paste stays off while the scripted clipboard is empty.
    EXPECT_FALSE(window->entryAction(entry::Paste)->isEnabled());  // empty clipboard
    EXPECT_TRUE(window->entryAction(entry::SelectAll)->isEnabled());

    // The wide window shows the cut, copy, paste and delete buttons.
    window->resize(pxFromTwips(13000, window->logicalDpiX()), window->height());
    // The toolbar is laid out again by hand after the resize, so the wider layout applies before
    // the buttons are checked.
    window->layoutToolbar();
    scripted.clipboard->content = u"x";
    // The read count is taken before the selection changes, so any fetch of clipboard text during
    // the refresh would show.
    const int reads = scripted.clipboard->reads;
    area().setSelLength(2);
    // The position still shows the start, 6, while the column follows the selection end 8: 8 - 5 +
    // 1 = 4.
    EXPECT_EQ(panel(Panel::Message), "光标位置:6, 行:2/3, 列:4, 选定字数:2");
    for (EntryId e : {entry::Cut, entry::Copy, entry::Paste, entry::Delete})
        EXPECT_TRUE(window->entryAction(e)->isEnabled()) << e.index;
    for (Tool button : {Tool::Cut, Tool::Copy, Tool::Paste, Tool::Delete})
        EXPECT_TRUE(window->toolAction(button)->isEnabled()) << int(button);
    // Only the presence of clipboard text counts: its text is never fetched.
    EXPECT_EQ(scripted.clipboard->reads, reads);
    scripted.clipboard->content.clear();
    area().setSelStart(1);
    // Emptying the clipboard only takes effect at the next refresh, which the caret move triggers.
    EXPECT_FALSE(window->entryAction(entry::Paste)->isEnabled());
    EXPECT_FALSE(window->toolAction(Tool::Paste)->isEnabled());

    area().setText(u"");
    EXPECT_FALSE(window->entryAction(entry::SelectAll)->isEnabled());
    EXPECT_EQ(panel(Panel::Message), "光标位置:0, 行:1/1, 列:1");
}

TEST_F(Events, WithWrappingOnLinesAndColumnsAreDisplayLines)
{
    window->show();
    window->resize(pxFromTwips(9000, window->logicalDpiX()), pxFromTwips(6000, window->logicalDpiY()));
    QCoreApplication::processEvents();
    // A right margin of 0 is required for wrapping to follow the window width.
    ASSERT_EQ(area().RightMargin(), 0);
    area().setText(std::u16string(400, u'x'));
    area().setSelStart(400);
    const int wrappedLines = area().LineCount();
    ASSERT_GT(wrappedLines, 1);
    // LineIndex(-1) gives the start of the caret's display line, so the column counts from that
    // wrapped line, not from the start of the text.
    const int column = 400 - area().LineIndex(-1) + 1;
    EXPECT_LT(column, 400);
    EXPECT_EQ(panel(Panel::Message), caretStatusText(400, wrappedLines, wrappedLines, column, 0).toStdString());

    // Clicking the message panel runs Word Wrap, which turns wrapping off here.
    QTest::mouseClick(window->statusPanel(Panel::Message), Qt::LeftButton);  // wrapping off
    EXPECT_FALSE(window->entryAction(entry::WordWrap)->isChecked());
    area().setSelStart(399);
    // Unwrapped, the 400 characters form one line, so position 399 is column 400.
    EXPECT_EQ(panel(Panel::Message), "光标位置:399, 行:1/1, 列:400");
}

TEST_F(Events, StatusPanelsCarryTooltipsKeyStatesDateAndTime)
{
    const char* tooltips[] = {"", "点击此处可切换是否自动换行", "点击此处切换制表状态 Shift+F4", "插入状态",
                              "大小写状态", "数字键状态", "日期显示", "时间显示"};
    // Panels are numbered from 1, so panel p reads tooltips[p - 1]; the first panel has no
    // tooltip.
    for (int p = 1; p <= kStatusPanelCount; ++p)
        EXPECT_EQ(window->statusPanel(Panel(p))->toolTip().toStdString(), tooltips[p - 1]) << p;
    EXPECT_EQ(panel(Panel::Insert), "插入");
    EXPECT_EQ(panel(Panel::Caps), "大写");
    EXPECT_EQ(panel(Panel::Num), "数字");
    EXPECT_EQ(panel(Panel::Date), "2024/12/31");
    EXPECT_EQ(panel(Panel::Time), "9:05:07");

    QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
    // The key goes straight to the edit area and switches it to overwrite mode, which the Insert
    // panel reflects.
    QCoreApplication::sendEvent(&area(), &insert);
    EXPECT_TRUE(area().overwriteMode());
    EXPECT_EQ(panel(Panel::Insert), "改写");
    typeText(&area(), QStringLiteral("ab"));
    area().setSelStart(0);
    typeText(&area(), QStringLiteral("c"));
    // In overwrite mode, "c" typed at position 0 replaces "a" instead of being inserted.
    EXPECT_EQ(utf8(area().Text()), "cb");
}

TEST_F(Events, PanelClicksReachTheirEntries)
{
    std::vector<EntryId> ran;
    // Both commands are replaced with recorders, so the click route is checked without the real
    // actions running.
    window->commands().set(entry::MenuHints, [&] { ran.push_back(entry::MenuHints); });
    window->commands().set(entry::TableLineLock, [&] { ran.push_back(entry::TableLineLock); });
    QTest::mouseClick(window->statusPanel(Panel::Help), Qt::LeftButton);
    QTest::mouseClick(window->statusPanel(Panel::Lock), Qt::LeftButton);
    QTest::mouseClick(window->statusPanel(Panel::Insert), Qt::LeftButton);  // no click action
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0], entry::MenuHints);
    EXPECT_EQ(ran[1], entry::TableLineLock);
    // Clicking the lock panel also checks the lock entry, even though its command was replaced.
    EXPECT_TRUE(window->entryAction(entry::TableLineLock)->isChecked());
}

TEST_F(Events, ThreeDroppedFilesLoadInTurnAndTheLastStays)
{
    const QString a = writeFile(dir, QStringLiteral("a.txt"), QByteArray("first"));
    const QString b = writeFile(dir, QStringLiteral("b.txt"), QByteArray("second"));
    const QString c = writeFile(dir, QStringLiteral("c.txt"), QByteArray("third"));
    // The first drop goes to the status bar, the second to the window; each loads a, b, c in turn
    // and c stays.
    drop({a, b, c}, window->statusBar());
    drop({a, b, c});
    EXPECT_EQ(utf8(area().Text()), "third");
    EXPECT_EQ(window->state.currentFile, c);
    EXPECT_EQ(window->windowTitle(), c + QStringLiteral(" - Moravel V4.20"));
    EXPECT_FALSE(window->state.dirty);
    // No notice appears, since the loaded files were clean and each opened without error.
    EXPECT_TRUE(scripted.messageBox->calls.empty());

    // Dropped on the edit area too.
    drop({a}, area().viewport());
    // One file dropped on the edit area's viewport also replaces the text.
    EXPECT_EQ(utf8(area().Text()), "first");
}

TEST_F(Events, BadDropsSaySoAndLoseNothing)
{
    const QString good = writeFile(dir, QStringLiteral("good.txt"), QByteArray("good"));
    const QString binary = writeFile(dir, QStringLiteral("b.bin"), QByteArray("\x01\x00\x02", 3));
    const QString vanished = writeFile(dir, QStringLiteral("gone.txt"), QByteArray("gone"));
    // The file is written and then removed, so its path names a file that no longer exists.
    QFile::remove(vanished);
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString folder = dir.filePath(QStringLiteral("folder"));

    // Unsaved text: the save prompt comes first, and Cancel keeps everything.
    typeText(&area(), QStringLiteral("unsaved"));
    // typeText made the text dirty, so the drop asks first, and Cancel stops the drop before any
    // file is read.
    scripted.messageBox->answers = {MessageResult::Cancel};
    drop({good});
    EXPECT_EQ(utf8(area().Text()), "unsaved");
    ASSERT_EQ(scripted.messageBox->calls.size(), 1u);
    EXPECT_EQ(scripted.messageBox->calls[0].buttons, MessageButtons::YesNoCancel);

    scripted.messageBox->calls.clear();
    scripted.messageBox->answers = {MessageResult::No};
    // After No, each of the three bad files fails on its own and the text stays the same.
    drop({folder, binary, vanished});
    EXPECT_EQ(utf8(area().Text()), "unsaved");
    EXPECT_TRUE(window->state.currentFile.isEmpty());
    // One prompt plus three notices gives four calls.
    ASSERT_EQ(scripted.messageBox->calls.size(), 4u);  // the prompt, then one message per file
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(utf8(scripted.messageBox->calls[i].title), "提示");

    scripted.messageBox->answers = {MessageResult::No};
    // A failing file in a batch does not stop the files after it: the good file still loads.
    drop({binary, good});
    EXPECT_EQ(utf8(area().Text()), "good");
    EXPECT_EQ(window->state.currentFile, good);
}

TEST_F(Events, DoubleClickOnAnEmptyAreaRunsOpen)
{
    int opens = 0;
    window->commands().set(entry::Open, [&] { ++opens; });
    window->show();
    QTest::mouseDClick(area().viewport(), Qt::LeftButton);
    EXPECT_EQ(opens, 1);
    area().setText(u"text");
    QTest::mouseDClick(area().viewport(), Qt::LeftButton);
    // Once the area holds text, a double click no longer runs Open.
    EXPECT_EQ(opens, 1);
}

TEST_F(Events, RightClickPopsUpTheEditMenuOrWithTheLockTheTableMenu)
{
    window->show();
    area().setText(u"┃ab│cd┃");
    area().setSelStart(1);
    // Positions 1 to 3 select "ab│", which contains a table line.
    area().setSelLength(3);
    auto rightClick = [&] {
        QTest::mouseClick(area().viewport(), Qt::RightButton, Qt::NoModifier, QPoint(40, 10));
        QWidget* shown = QApplication::activePopupWidget();
        if (shown)
            shown->close();
        return shown;
    };
    EXPECT_EQ(rightClick(), window->popupMenu(Popup::Edit));
    window->entryAction(entry::TableLineLock)->setChecked(true);
    // With the table-line lock checked and a table line selected, the table menu pops up instead.
    EXPECT_EQ(rightClick(), window->popupMenu(Popup::Table));
    area().setSelLength(1);  // "a": no table line selected
    EXPECT_EQ(rightClick(), window->popupMenu(Popup::Edit));
}

TEST_F(Events, SmallWindowsKeepTheLayoutInsteadOfCuttingIt)
{
    window->show();
    const int dpiX = window->logicalDpiX();
    const int dpiY = window->logicalDpiY();
    window->clickEntry(entry::CombinedReflow);
    // CombinedReflow must bring up the Frame2 child, whose position is checked against the window
    // edge.
    QWidget* frame = window->findChild<QWidget*>(QStringLiteral("Frame2"));
    ASSERT_NE(frame, nullptr);
    // The first size needs no scaling; the second is below 8500 x 5000 twips and forces the
    // margins to shrink.
    for (QSize twips : {QSize(11160, 7185), QSize(6000, 3500)}) {
        window->resize(pxFromTwips(twips.width(), dpiX), pxFromTwips(twips.height(), dpiY));
        QCoreApplication::processEvents();
        EXPECT_GT(area().height(), 0);
        EXPECT_TRUE(window->rect().contains(frame->geometry())) << twips.width();
        EXPECT_TRUE(window->rect().contains(area().geometry()));
        // Right and bottom margins of 80 and 350 twips, scaled below 8500 x 5000.
        const double sx = std::min(1.0, twipsFromPx(window->width(), dpiX) / 8500.0);
        // The 1.5-pixel tolerance allows for rounding when converting twips to pixels.
        EXPECT_NEAR(window->width() - frame->geometry().right() - 1, pxFromTwips(80, dpiX) * sx, 1.5);
    }
}

}  // namespace
}  // namespace moravel::app
