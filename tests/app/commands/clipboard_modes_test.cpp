/*
 * Tests the clipboard filter, where start-up with an argument converts the clipboard and returns
 * false with no window shown, and auto paste, where each tick appends a changed clipboard at the
 * end of the text. Auto-paste tests call autoPasteTick directly on scripted services; only the
 * last test goes through the timer.
 */
#include <QAction>
#include <QTimer>

#include <gtest/gtest.h>

#include "app_test_util.h"
#include "commands/clipboard_modes.h"
#include "editor/edit_area.h"
#include "window/make_main_window.h"
#include "reflow/linedlcp.h"
#include "menus/status_panels.h"
#include "table/text2table.h"
#include "text/lines.h"
#include "app_fixture.h"
#include "testing/scripted_services.h"
#include "menus/entries/edit.h"

namespace moravel::app {
namespace {

using testing::AppTest;
using testing::ScriptedServices;
using testing::utf8;

// The table the filter should put on the clipboard for a spreadsheet copy; the emptied flag is not
// looked at here.
std::u16string drawn(std::u16string source)
{
    bool emptied = false;
    return spreadsheetToTable(source, emptied);
}

// ---- The filter -----------------------------------------------------------

struct FilterCase {
    const char* name;
    std::u16string clipboard;  // as another program puts it
    // True when the clipboard should come back as a drawn table, false when it should come back
    // reflowed by linedlcp.
    bool table;
};

TEST(ClipboardFilter, ConvertsTheClipboardAndEndsWithoutAWindow)
{
    // Tabs on a single line are not enough for a table: that case expects reflowed text.
    const FilterCase cases[] = {
        {"short lines", u"这是一段\n被折断的\n文字。\n\n第二段\n", false},
        {"spreadsheet, LF lines", u"名称\t数量\t单价\n苹果\t3\t5\n梨\t4\t6\n", true},
        {"spreadsheet, CR LF lines", u"a\tb\tc\r\nd\te\tf\r\n", true},
        {"one line of many tabs", u"a\tb\tc\td\te\n", false},
    };
    for (const FilterCase& c : cases) {
        ScriptedServices s;
        s.clipboard->content = c.clipboard;
        const std::unique_ptr<Workbench> wOwner = makeMainWindow(s.services());
        Workbench& w = *wOwner;
        EXPECT_FALSE(w.startUp(QStringLiteral("convert"))) << c.name;
        EXPECT_FALSE(w.isVisible());
        // Expectations are built from the normalized text, so the LF and CR LF spreadsheets must
        // give the same table.
        std::u16string normalized = normalizeLineBreaks(c.clipboard);
        const std::u16string expected = c.table ? drawn(normalized) : linedlcp(normalized);
        EXPECT_EQ(utf8(s.clipboard->content), utf8(expected)) << c.name;
        if (c.table)
            EXPECT_EQ(utf8(s.clipboard->content).rfind("┏", 0), 0u) << c.name;
        EXPECT_TRUE(w.state.currentFile.isEmpty());
        EXPECT_FALSE(w.state.dirty);
    }
}

TEST(ClipboardFilter, TableWithQuotesStillLeavesTheTableOnTheClipboard)
{
    std::u16string clip = u"\"x\"\tb\tc\r\nd\te\tf\r\n";
    bool emptied = false;
    // A quoted cell sets emptied; the window run below must still leave the table itself on the
    // clipboard, even with an argument other than "convert".
    const std::u16string result = clipboardFilterResult(clip, true, emptied);
    EXPECT_TRUE(emptied);
    ScriptedServices s;
    s.clipboard->content = u"\"x\"\tb\tc\r\nd\te\tf\r\n";
    const std::unique_ptr<Workbench> wOwner = makeMainWindow(s.services());
    Workbench& w = *wOwner;
    EXPECT_FALSE(w.startUp(QStringLiteral("go")));
    EXPECT_EQ(utf8(s.clipboard->content), utf8(result));
}

// ---- Auto paste -----------------------------------------------------------

class AutoPaste : public AppTest {
protected:
    // The auto-paste timer is found by its object name.
    QTimer* timer() { return window->findChild<QTimer*>(QStringLiteral("Timer1")); }
    void toggle() { window->clickEntry(entry::AutoPaste); }
    void copyElsewhere(std::u16string s) { scripted.clipboard->content = std::move(s); }
    void tick() { autoPasteTick(*window); }
};

TEST_F(AutoPaste, SwitchTicksTheEntryStartsTheTimerAndForgetsTheLastPaste)
{
    ASSERT_NE(timer(), nullptr);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 1000);
    toggle();
    EXPECT_TRUE(window->entryAction(entry::AutoPaste)->isChecked());
    EXPECT_TRUE(timer()->isActive());
    copyElsewhere(u"abc");
    tick();
    // The pasted text is remembered so that the same clipboard is not pasted twice in a row.
    EXPECT_EQ(utf8(window->state.lastPasted), "abc");
    toggle();
    EXPECT_FALSE(timer()->isActive());
    // Switching off clears the memory, so the same text would be pasted again after switching on.
    EXPECT_TRUE(window->state.lastPasted.empty());
    // Off: a tick does nothing.
    copyElsewhere(u"later");
    tick();
    // Only the first paste is there, followed by the CR LF each paste appends.
    EXPECT_EQ(text(), "abc\r\n");
    // Panel 2 keeps the monitoring text until something else writes there.
    EXPECT_EQ(window->panelText(Panel::Message), qs(kMonitoringText));
}

TEST_F(AutoPaste, SameTextTwiceIsPastedOnceUntilAnotherCameBetween)
{
    toggle();
    tick();  // an empty clipboard at the start: nothing
    EXPECT_EQ(text(), "");
    EXPECT_EQ(window->panelText(Panel::Message), qs(kMonitoringText));
    copyElsewhere(u"abc");
    tick();
    copyElsewhere(u"abc");
    tick();
    EXPECT_EQ(text(), "abc\r\n");
    copyElsewhere(u"x");
    tick();
    copyElsewhere(u"abc");
    tick();
    // "abc" comes again because "x" replaced it as the last paste.
    EXPECT_EQ(text(), "abc\r\nx\r\nabc\r\n");
    EXPECT_TRUE(window->state.dirty);
}

TEST_F(AutoPaste, AppendsAtTheEndWhereverTheCaretIs)
{
    area().setText(u"start\r\nmore");
    area().setSelStart(2);
    area().setSelLength(3);
    toggle();
    copyElsewhere(u"line one\nline two\n");  // LF from another program
    tick();
    // "more" has no line break, so the paste joins it; LF becomes CR LF, and the paste's own CR LF
    // follows the final one.
    EXPECT_EQ(text(), "start\r\nmoreline one\r\nline two\r\n\r\n");
}

TEST_F(AutoPaste, OwnCutAndCopyAreNotPastedBack)
{
    // With auto paste off, own clipboard text is not recorded.
    noteOwnClipboard(*window, u"ignored while off");
    EXPECT_TRUE(window->state.ownClipboard.empty());
    toggle();
    noteOwnClipboard(*window, u"mine");
    copyElsewhere(u"mine");
    tick();
    EXPECT_EQ(text(), "");
    // Once something else held the clipboard, an emptied clipboard differs
    // from both strings and gives one empty line.
    copyElsewhere(u"theirs");
    tick();
    // The cleared clipboard differs from both "mine" and "theirs", so it is pasted as an empty
    // line, which then becomes the (empty) last paste.
    scripted.clipboard->clear();
    tick();
    EXPECT_EQ(text(), "theirs\r\n\r\n");
    EXPECT_TRUE(window->state.lastPasted.empty());
}

TEST_F(AutoPaste, SpreadsheetCopiesArriveAsTables)
{
    toggle();
    copyElsewhere(u"a\tb\tc\nd\te\tf\n");
    tick();
    // The table is built from the CR LF form of the copy and followed by one CR LF.
    EXPECT_EQ(text(), utf8(drawn(u"a\tb\tc\r\nd\te\tf\r\n") + u"\r\n"));

    // Quotes: the clipboard is emptied by the conversion.
    toggle();
    toggle();
    area().setText(u"");
    noteOwnClipboard(*window, u"own");
    copyElsewhere(u"\"q\"\tb\tc\r\nd\te\tf\r\n");
    tick();
    EXPECT_TRUE(scripted.clipboard->content.empty());
    const std::string afterTable = text();
    EXPECT_EQ(afterTable.rfind("┏", 0), 0u);
    // The emptied clipboard differs from "own" and from the table just pasted, so this tick
    // appends an empty line.
    tick();
    EXPECT_EQ(text(), afterTable + "\r\n");
}

TEST_F(AutoPaste, AnUnchangedClipboardIsNotFetchedAgain)
{
    // Giving the scripted clipboard a change counter lets the tick skip reading when the count has
    // not moved.
    scripted.clipboard->changes = 0;
    auto change = [&](std::u16string s) {
        copyElsewhere(std::move(s));
        ++*scripted.clipboard->changes;
    };
    toggle();
    change(u"abc");
    tick();
    const int reads = scripted.clipboard->reads;
    tick();
    tick();
    // Two ticks with an unchanged counter read nothing and leave the message panel as it was.
    EXPECT_EQ(scripted.clipboard->reads, reads);
    EXPECT_EQ(window->panelText(Panel::Message), qs(kMonitoringText));
    change(u"abc");  // the same text copied again: read, not pasted
    tick();
    // A new change with the same text is read once but not appended, since it equals the last
    // paste.
    EXPECT_EQ(scripted.clipboard->reads, reads + 1);
    change(u"x");
    tick();
    // Switching off and on forgets the last paste, so the text comes again.
    toggle();
    toggle();
    tick();
    EXPECT_EQ(text(), "abc\r\nx\r\nx\r\n");
    // The table step empties the clipboard: the next tick sees the change and
    // appends the empty line (an empty own copy would equal it).
    noteOwnClipboard(*window, u"own");
    change(u"\"q\"\tb\tc\r\nd\te\tf\r\n");
    tick();
    const std::string afterTable = text();
    tick();
    EXPECT_EQ(text(), afterTable + "\r\n");
}

TEST_F(AutoPaste, TheTimerDrivesTheTick)
{
    toggle();
    copyElsewhere(u"via timer");
    // Emitting the timer's timeout shows the tick is connected to it; one paste follows.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer(), "timeout"));
    EXPECT_EQ(text(), "via timer\r\n");
}

}  // namespace
}  // namespace moravel::app
