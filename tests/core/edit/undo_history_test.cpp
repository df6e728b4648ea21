#include <gtest/gtest.h>

#include <climits>

#include "edit/undo_history.h"
#include "undo_session.h"

using moravel::Change;
using moravel::TextChange;

namespace {

void expectSelection(const FakeEditArea& a, int start, int length)
{
    EXPECT_EQ(a.selStart, start);
    EXPECT_EQ(a.selLength, length);
}

}  // namespace

TEST(Change, RunOfTheLongerTextEndingBeforeStartSearch)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int startSearch;
        const char16_t* run;
    } cases[] = {
        {u"abc", u"abXYc", 5, u"XY"},       // run ends before 1-based 5
        {u"abXYc", u"abc", 5, u"XY"},       // the longer one may come first
        {u"abc", u"xyz", 3, u""},           // equal lengths: nothing
        {u"", u"\r\n", 3, u"\r\n"},         // a line break counts two
        {u"a", u"abc", 5, u"c"},            // the text ends early: fewer
        {u"a", u"abc", 10, u""},            // starts beyond the end
        {u"a", u"abc", 1, u"ab"},           // would start before the text: from its start
        {u"a", u"abc", INT_MIN, u"ab"},
        {u"", u"abc", INT_MAX, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Change(c.a, c.b, c.startSearch), c.run) << int(c.startSearch);
}

TEST(UndoHistory, TypedLettersUndoDownToTheTextAtStartUp)
{
    UndoSession s;
    EXPECT_FALSE(s.history.canUndo());
    for (auto c : {u"a", u"b", u"c"})
        s.area.type(c);
    ASSERT_EQ(s.history.undoStack().size(), 4u);  // the base line and three steps
    EXPECT_TRUE(s.history.canUndo());

    s.Undo();
    EXPECT_EQ(s.area.text, u"ab");
    s.Undo();
    EXPECT_EQ(s.area.text, u"a");
    expectSelection(s.area, 1, 0);
    s.Undo();  // the first change after start-up can be undone too
    EXPECT_EQ(s.area.text, u"");
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_EQ(s.history.redoStack().size(), 3u);

    s.Undo();  // the base line itself cannot be undone
    EXPECT_EQ(s.area.text, u"");
    EXPECT_EQ(s.history.redoStack().size(), 3u);
    EXPECT_EQ(s.area.focusCalls, 4);
    EXPECT_FALSE(s.area.askedOutsideText);

    for (int i = 0; i < 3; ++i)
        s.Redo();
    EXPECT_EQ(s.area.text, u"abc");
    expectSelection(s.area, 3, 0);
    EXPECT_FALSE(s.history.canRedo());
}

TEST(UndoHistory, UndoOfADeletionRestoresTheRunSelectedOrWithTheCaretBehind)
{
    struct Case {
        const char16_t* text;
        int start, length;  // the run deleted
        int selStart, selLength;  // after Undo
    } cases[] = {
        {u"0123456789ABCDEFGHIJ", 3, 11, 3, 11},  // eleven characters: selected
        {u"0123456789", 3, 1, 4, 0},              // one character: caret behind it
        {u"ab\r\ncd", 2, 2, 4, 0},                // a line break: caret behind it
        {u"ab\r\ncd", 1, 2, 1, 2},                // two characters, not a line break
        {u"ab中文cd", 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        UndoSession s(c.text);
        s.area.select(0, 0);
        s.area.type(u"#");  // an earlier step
        s.area.select(c.start + 1, c.length);
        s.area.type(u"");
        s.Undo();
        EXPECT_EQ(s.area.text, u"#" + std::u16string(c.text));
        expectSelection(s.area, c.selStart + 1, c.selLength);
        EXPECT_EQ(s.area.hideCalls, 0);  // only the undo of an insertion hides the selection
    }
}

TEST(UndoHistory, PasteUndoneAndRedoneIsReinsertedSelected)
{
    UndoSession s(u"abcdef");
    s.area.select(6, 0);
    s.area.type(u".");  // an earlier step
    s.area.select(2, 0);
    s.area.type(u"xyz");
    s.Undo();
    EXPECT_EQ(s.area.text, u"abcdef.");
    expectSelection(s.area, 2, 0);
    EXPECT_EQ(s.area.hideCalls, 1);
    EXPECT_EQ(s.area.showCalls, 1);
    EXPECT_FALSE(s.area.hiddenNow);

    s.Redo();
    EXPECT_EQ(s.area.text, u"abxyzcdef.");
    expectSelection(s.area, 2, 3);
}

TEST(UndoHistory, PasteOverASelectionIsTwoStepsEachReplayedPurely)
{
    UndoSession s(u"abcdef");
    s.area.type(u".");  // an earlier step
    s.area.select(3, 2);  // "cd"
    s.area.type(u"");     // a paste first deletes the selection...
    s.area.type(u"WXYZ");  // ...then inserts
    EXPECT_EQ(s.area.text, u".abWXYZef");
    s.Undo();
    EXPECT_EQ(s.area.text, u".abef");
    s.Undo();
    EXPECT_EQ(s.area.text, u".abcdef");
    expectSelection(s.area, 3, 2);
    s.Redo();
    EXPECT_EQ(s.area.text, u".abef");
    expectSelection(s.area, 3, 0);
    s.Redo();
    EXPECT_EQ(s.area.text, u".abWXYZef");
    expectSelection(s.area, 3, 4);
}

TEST(UndoHistory, ANewChangeAfterUndoEmptiesRedo)
{
    UndoSession s;
    for (auto c : {u"a", u"b", u"c"})
        s.area.type(c);
    s.Undo();
    ASSERT_TRUE(s.history.canRedo());
    // A command with nothing to do writes the same text: no step, redo kept,
    // the entries refreshed.
    const std::size_t refreshes = s.recordingAtRefresh.size();
    s.area.setText(std::u16string(s.area.text));
    EXPECT_TRUE(s.history.canRedo());
    EXPECT_EQ(s.history.undoStack().size(), 3u);
    EXPECT_EQ(s.recordingAtRefresh.size(), refreshes + 1);
    s.area.select(2, 0);
    s.area.type(u"X");
    EXPECT_FALSE(s.history.canRedo());
    EXPECT_TRUE(s.history.redoStack().empty());
    s.Redo();
    EXPECT_EQ(s.area.text, u"abX");
    EXPECT_EQ(s.history.undoStack().size(), 4u);
}

TEST(UndoHistory, ReplacementsAreRestoredExactlyAndSelected)
{
    // Typing over a selection, or a command writing the whole text (caret
    // at 0 afterwards), replaces one run by another in one step. Undo puts
    // the old run back in place of the new one and selects it; Redo does the
    // reverse. Only the span that differs is replayed.
    struct Case {
        const char* what;
        std::u16string before;
        int selStart, selLength;  // replaced by `typed`; -1: the whole text written
        std::u16string typed;
        int undoSel, undoLen;  // selection after Undo
        int redoSel, redoLen;  // selection after Redo
    } cases[] = {
        {"same length", u"abcdef", 3, 2, u"XY", 3, 2, 3, 2},
        {"longer", u"abcdef", 1, 1, u"XYZ", 1, 1, 1, 3},
        {"shorter", u"abcdef", 1, 4, u"Z", 1, 4, 1, 1},
        {"one character over one", u"abcdef", 2, 1, u"Q", 2, 1, 2, 1},
        {"over a line break", u"ab\r\ncd", 2, 2, u"中", 2, 2, 2, 1},
        {"whole text, common ends kept", u"原来的文字\r\n第二行", -1, 0, u"原来的字\r\n第二行", 4, 0, 3, 0},
        {"whole text, longer", u"短文", -1, 0, u"完全不同的一段较长的文字\r\n第二行", 0, 2, 0, 17},
        {"whole text, emptied", u"有内容", -1, 0, u"", 0, 3, 0, 0},
        {"whole text, filled", u"", -1, 0, u"新\r\n", 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UndoSession s(c.before);
        s.area.select(0, 0);
        s.area.type(u"。");  // an earlier step
        const std::u16string earlier = s.area.text;
        if (c.selStart < 0) {
            s.area.setText(u"。" + c.typed);
        } else {
            s.area.select(c.selStart + 1, c.selLength);
            s.area.type(c.typed);
        }
        const std::u16string later = s.area.text;
        s.area.select(0, 0);
        s.Undo();
        EXPECT_EQ(s.area.text, earlier);
        expectSelection(s.area, c.undoSel + 1, c.undoLen);
        s.area.select(0, 0);
        s.Redo();
        EXPECT_EQ(s.area.text, later);
        expectSelection(s.area, c.redoSel + 1, c.redoLen);
        s.Undo();
        s.Undo();
        EXPECT_EQ(s.area.text, c.before);
        EXPECT_FALSE(s.area.askedOutsideText);
        EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{c.before, earlier, later}));
    }
}

TEST(UndoHistory, RunsThatCutASurrogatePairAreReplayedExactly)
{
    // A step's span can begin or end between the halves of a pair (two
    // characters outside the BMP share their first half; a cut or a paste
    // leaves half of one), where the edit area keeps no caret. Undo and
    // Redo still give back exactly the texts recorded.
    const struct {
        const char* what;
        std::u16string before;
        int selStart, selLength;
        std::u16string typed;
    } cases[] = {
        {"one character outside the BMP over another", u"a\U0001F600b", 1, 2, u"\U0001F601"},
        {"a cut that leaves the second half", u"x\U0001F600", 0, 2, u""},
        {"a cut that leaves the first half", u"\U0001F600x", 1, 2, u""},
        {"halves joined into a pair", u"\xD83Dx\xDE00", 1, 1, u""},
        {"typed between halves", u"\xD83D\xDE00\xD83D\xDE01", 1, 2, u"y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UndoSession s(c.before);
        s.area.keepsEdgesWhole = true;
        s.area.select(c.selStart, c.selLength);
        s.area.type(c.typed);
        const std::u16string later = s.area.text;
        s.Undo();
        EXPECT_EQ(s.area.text, c.before);
        s.Redo();
        EXPECT_EQ(s.area.text, later);
        EXPECT_TRUE(s.history.canUndo());
        s.Undo();
        EXPECT_EQ(s.area.text, c.before);
        EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{c.before, later}));
    }
}

TEST(UndoHistory, AStepKeepsOnlyItsChangedSpanAndOnlyTheSideTheTextLacks)
{
    UndoSession s(u"第一行\r\n第二行\r\n第三行");
    s.area.setText(u"第一行\r\n第2行\r\n第三行");  // a whole-text command changing one character
    ASSERT_EQ(s.history.undoStack().size(), 2u);
    const auto& done = s.history.undoStack().back().change;
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].position, 6);
    EXPECT_EQ(done[0].text, u"二");  // the removed side; the inserted one is in the text
    EXPECT_EQ(done[0].otherLength, 1);
    EXPECT_LE(done[0].text.capacity(), 15u);  // nothing of the whole text stays allocated

    s.Undo();
    const auto& undone = s.history.redoStack().back().change;
    ASSERT_EQ(undone.size(), 1u);
    EXPECT_EQ(undone[0].text, u"2");  // now the inserted side
    EXPECT_EQ(s.area.charsRead, 1);  // read from the text just before the replay wrote over it
}

TEST(UndoHistory, StartFreshMakesTheCurrentTextTheBaseLine)
{
    // Opening a file or starting a new one: what was recorded before is
    // gone, and the first change after it can be undone.
    UndoSession s(u"first file");
    s.area.type(u"!");
    s.area.type(u"?");
    s.Undo();
    ASSERT_TRUE(s.history.canRedo());
    s.area.setText(u"second file");
    s.history.startFresh(s.area.selStart, s.area.textLength());
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_FALSE(s.history.canRedo());
    s.Undo();
    s.Redo();
    EXPECT_EQ(s.area.text, u"second file");

    s.area.setText(u"second file, tidied");
    s.Undo();
    EXPECT_EQ(s.area.text, u"second file");
    s.Undo();
    EXPECT_EQ(s.area.text, u"second file");
    EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{u"second file", u"second file, tidied"}));
}

TEST(UndoHistory, NothingToUndoOrRedoOnlyRefreshesAndSwitchesRecordingOn)
{
    UndoSession s(u"loaded");
    s.recordingAtRefresh.clear();
    s.Undo();
    s.Redo();
    EXPECT_EQ(s.area.text, u"loaded");
    EXPECT_EQ(s.area.focusCalls, 2);
    EXPECT_EQ(s.recordingAtRefresh, (std::vector<bool>{true, true}));

    // Called while recording is still off (during start-up) it switches it on.
    moravel::UndoHistory h;
    FakeEditArea a;
    h.Undo(a);
    EXPECT_TRUE(h.recording());
    EXPECT_EQ(a.focusCalls, 1);
}

TEST(UndoHistory, ChangesBeforeRecordingStartsAreNotRecorded)
{
    moravel::UndoHistory h;
    FakeEditArea a;
    a.onChange = [&](const TextChange& c) { h.textChanged(c, a.selStart, a.textLength()); };
    a.setText(u"clipboard text");
    a.type(u"x");
    EXPECT_TRUE(h.undoStack().empty());
    h.startFresh(a.selStart, a.textLength());
    a.type(u"y");
    a.type(u"z");
    EXPECT_EQ(h.undoStack().size(), 3u);
    h.Undo(a);
    h.Undo(a);
    h.Undo(a);
    EXPECT_EQ(a.text, u"xclipboard text");
}

TEST(UndoHistory, RefreshRunsWithRecordingOffInsideReplays)
{
    UndoSession s;
    s.area.type(u"a");
    s.area.type(u"b");
    EXPECT_EQ(s.recordingAtRefresh, (std::vector<bool>{true, true, true}));  // start, a, b
    s.recordingAtRefresh.clear();
    s.Undo();
    s.Redo();
    EXPECT_EQ(s.recordingAtRefresh, (std::vector<bool>{false, false}));
    EXPECT_TRUE(s.history.recording());
}

TEST(UndoHistory, NotificationsRaisedInsideAReplayChangeNothing)
{
    // An edit area whose change notification also asks for Undo and Redo
    // (and records) while a replay runs ends exactly like a plain one.
    UndoSession plain(u"0123456789");
    UndoSession nested(u"0123456789");
    nested.area.onChange = [&nested](const TextChange& c) {
        nested.history.textChanged(c, nested.area.selStart, nested.area.textLength());
        nested.history.Undo(nested.area);
        nested.history.Redo(nested.area);
    };
    for (UndoSession* s : {&plain, &nested}) {
        s->area.type(u"a");  // with `nested` this records, then undoes and redoes it
        s->area.select(3, 4);
        s->area.type(u"");
        s->Undo();
        s->Undo();
        s->Redo();
    }
    EXPECT_EQ(nested.area.text, plain.area.text);
    EXPECT_EQ(nested.area.selStart, plain.area.selStart);
    EXPECT_EQ(nested.area.selLength, plain.area.selLength);
    EXPECT_EQ(nested.history.undoStack().size(), plain.history.undoStack().size());
    EXPECT_TRUE(nested.history.recording());
}

TEST(UndoHistory, ChangesWhileRecordingIsOffAreKeptInAccount)
{
    // Not recorded, but the recorded texts still read right, and Undo and
    // Redo give them back exactly.
    UndoSession s(u"abcdef");
    s.area.type(u"1");  // "1abcdef"
    s.area.select(3, 3);
    s.area.type(u"");  // "1abf"
    s.history.setRecording(false);
    s.area.select(0, 0);
    s.area.type(u"ZZZ");  // "ZZZ1abf", not recorded
    s.history.setRecording(true);
    EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{u"abcdef", u"1abcdef", u"1abf"}));
    s.Undo();
    EXPECT_EQ(s.area.text, u"1abcdef");
    expectSelection(s.area, 3, 3);
    s.Redo();
    EXPECT_EQ(s.area.text, u"1abf");

    // Unrecorded again, then recorded: one step that Undo takes back whole.
    s.history.setRecording(false);
    s.area.select(4, 0);
    s.area.type(u"Q");  // "1abfQ"
    s.history.setRecording(true);
    s.area.select(0, 1);
    s.area.type(u"");  // "abfQ"
    s.Undo();
    EXPECT_EQ(s.area.text, u"1abf");
    s.Redo();
    EXPECT_EQ(s.area.text, u"abfQ");
}

TEST(UndoHistory, NotificationsThatDoNotFitTheTextRestartTheHistory)
{
    struct Case {
        const char* what;
        TextChange change;
        int selStart, textLength;
    } cases[] = {
        {"position past the end", {100, u"", u"x"}, 0, 12},
        {"negative position", {-1, u"", u"x"}, 0, 12},
        {"length does not add up", {0, u"", u"x"}, 1, 40},
        {"removed more than there was", {0, std::u16string(50, u'a'), u""}, 0, 0},
        {"huge numbers", {INT_MAX, u"", u"x"}, INT_MAX, INT_MAX},
        {"negative length", {0, u"", u""}, 0, -5},
    };
    for (const auto& c : cases) {
        UndoSession s(u"abcdefghij");
        s.area.type(u"1");
        s.area.type(u"2");
        ASSERT_TRUE(s.history.canUndo());
        s.history.textChanged(c.change, c.selStart, c.textLength);
        EXPECT_FALSE(s.history.canUndo()) << c.what;
        EXPECT_FALSE(s.history.canRedo()) << c.what;
        s.Undo();
        s.Redo();
        EXPECT_EQ(s.area.text, u"12abcdefghij") << c.what;
        EXPECT_FALSE(s.area.askedOutsideText) << c.what;
        // The history starts again from the edit area's real state.
        s.area.type(u"3");
        s.area.type(u"4");
        s.area.type(u"5");
        s.Undo();
        s.Undo();
        EXPECT_EQ(s.area.text, u"123abcdefghij") << c.what;
    }
}

TEST(UndoHistory, AMissedNotificationDropsTheHistoryWithoutTouchingTheText)
{
    UndoSession s(u"abc");
    s.area.type(u"1");
    s.area.type(u"2");
    auto notify = std::move(s.area.onChange);
    s.area.type(u"lost");
    s.area.onChange = std::move(notify);
    s.Undo();
    EXPECT_EQ(s.area.text, u"12lostabc");
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_FALSE(s.area.askedOutsideText);
    s.area.type(u"x");
    s.area.type(u"y");
    s.Undo();
    EXPECT_EQ(s.area.text, u"12lostxabc");
}

TEST(UndoHistory, ReplaysReadOnlyWhatTheStepChanged)
{
    // Typing, deleting and undoing in a large text read from the edit area
    // only the characters the steps touch.
    std::u16string big;
    for (int i = 0; i < 20000; ++i)
        big += u"第" + std::u16string(1, char16_t(u'0' + i % 10)) + u"行文字\r\n";
    UndoSession s(big);
    s.area.select(1000, 0);
    for (int i = 0; i < 50; ++i)
        s.area.type(u"x");
    s.area.select(50000, 30);
    s.area.type(u"");
    for (int i = 0; i < 30; ++i)
        s.Undo();
    for (int i = 0; i < 30; ++i)
        s.Redo();
    EXPECT_LE(s.area.charsRead, 200);
    for (int i = 0; i < 60; ++i)
        s.Undo();
    EXPECT_EQ(s.area.text, big);
    EXPECT_LE(s.area.charsRead, 400);
}

TEST(UndoHistory, AnEditAreaThatRewritesTheRunEndsTheHistoryAfterTheReplay)
{
    // A step that removed half a line break: Undo puts back "\nc", which an
    // edit area that turns a lone LF into a line break writes as three
    // characters. The history cannot describe that text and starts again.
    UndoSession s(u"ab\r\ncd");
    s.area.type(u"#");
    s.area.select(4, 2);
    s.area.type(u"");  // "#ab\rd"
    s.area.normalizeBreaks = true;
    s.Undo();
    EXPECT_EQ(s.area.text, u"#ab\r\r\ncd");
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_FALSE(s.history.canRedo());
    EXPECT_TRUE(s.history.recording());
    s.area.select(7, 0);
    s.area.type(u"x");
    s.area.type(u"y");
    s.Undo();
    EXPECT_EQ(s.area.text, u"#ab\r\r\ncxd");
}
