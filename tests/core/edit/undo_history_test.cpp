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

TEST(UndoHistory, TypedLettersUndoDownToTheBaseLine)
{
    UndoSession s;
    for (auto c : {u"a", u"b", u"c"})
        s.area.type(c);
    ASSERT_EQ(s.history.undoStack().size(), 3u);
    EXPECT_TRUE(s.history.canUndo());

    s.Undo();
    EXPECT_EQ(s.area.text, u"ab");
    s.Undo();
    EXPECT_EQ(s.area.text, u"a");
    expectSelection(s.area, 1, 0);
    EXPECT_FALSE(s.history.canUndo());
    EXPECT_EQ(s.history.redoStack().size(), 2u);

    s.Undo();  // the base line cannot be undone
    EXPECT_EQ(s.area.text, u"a");
    EXPECT_EQ(s.history.redoStack().size(), 2u);
    EXPECT_EQ(s.area.focusCalls, 3);
    EXPECT_FALSE(s.area.askedOutsideText);

    s.Redo();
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
        s.area.type(u"#");  // the base line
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
    s.area.type(u".");  // base line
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
    s.area.type(u".");  // base line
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
    s.area.type(u"X");
    EXPECT_FALSE(s.history.canRedo());
    EXPECT_TRUE(s.history.redoStack().empty());
    s.Redo();
    EXPECT_EQ(s.area.text, u"abX");
    EXPECT_EQ(s.history.undoStack().size(), 3u);
}

TEST(UndoHistory, EqualLengthStepOnlyMovesTheCaretToTheRecordedPosition)
{
    UndoSession s(u"abcdef");
    s.area.type(u".");  // base line, caret 1
    s.area.select(4, 2);
    s.area.type(u"XY");  // typed over the selection: same length
    s.area.select(0, 0);
    s.Undo();
    EXPECT_EQ(s.area.text, u".abcXYf");
    expectSelection(s.area, 6, 0);
    s.area.select(0, 0);
    s.Redo();
    EXPECT_EQ(s.area.text, u".abcXYf");
    expectSelection(s.area, 6, 0);
}

TEST(UndoHistory, OpeningAnotherFileReplaysTheLengthDifferenceAtTheCaret)
{
    // A longer file: its caret is 0, so the run to delete would end at 0;
    // it is taken from the text start instead. Redo restores the file.
    const std::u16string fileB = u"second file, rather longer\r\n";
    UndoSession s(u"first");
    s.area.select(5, 0);
    s.area.type(u"!");  // base line
    s.area.type(u"?");
    s.area.setText(fileB);  // opening a file records an ordinary change
    ASSERT_EQ(s.history.undoStack().size(), 3u);
    s.Undo();
    EXPECT_EQ(s.area.text, fileB.substr(fileB.size() - 7));
    expectSelection(s.area, 0, 0);
    EXPECT_FALSE(s.area.askedOutsideText);
    s.Redo();
    EXPECT_EQ(s.area.text, fileB);
    expectSelection(s.area, 0, int(fileB.size()) - 7);

    // A shorter file: Undo puts back, at the caret, the run of the earlier
    // text found there.
    s.area.setText(u"tiny");
    s.Undo();
    EXPECT_EQ(s.area.text, fileB.substr(0, fileB.size() - 4) + u"tiny");
    expectSelection(s.area, 0, int(fileB.size()) - 4);
}

TEST(UndoHistory, NothingToUndoOrRedoOnlyRefreshesAndSwitchesRecordingOn)
{
    UndoSession s(u"loaded");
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
    h.setRecording(true);
    a.type(u"y");  // the base line
    a.type(u"z");
    EXPECT_EQ(h.undoStack().size(), 2u);
    h.Undo(a);
    h.Undo(a);
    EXPECT_EQ(a.text, u"xyclipboard text");
}

TEST(UndoHistory, RefreshRunsWithRecordingOffInsideReplays)
{
    UndoSession s;
    s.area.type(u"a");
    s.area.type(u"b");
    EXPECT_EQ(s.recordingAtRefresh, (std::vector<bool>{true, true}));
    s.recordingAtRefresh.clear();
    s.Undo();
    s.Redo();
    EXPECT_EQ(s.recordingAtRefresh, (std::vector<bool>{false, false}));
    EXPECT_TRUE(s.history.recording());
}

TEST(UndoHistory, WholeTextCommandsRoundTripThroughUndoAndRedo)
{
    // A command that set the whole text leaves the caret at 0: neither a
    // pure insertion nor a pure deletion. Undo replays the length
    // difference at the caret, kept inside the text; Redo then gives the
    // command's text back.
    for (const std::u16string result : {u"完全不同的一段较长的文字\r\n第二行", u"短", u""}) {
        UndoSession s(u"原来的文字\r\n第二行");
        s.area.type(u"。");  // base line
        const std::u16string before = s.area.text;
        s.area.setText(result);
        s.Undo();
        EXPECT_EQ(s.area.text.size(), before.size());
        EXPECT_FALSE(s.area.askedOutsideText);
        s.Redo();
        EXPECT_EQ(s.area.text, result);
        s.Undo();
        s.Undo();  // only the base line is left: nothing happens
        EXPECT_EQ(s.history.undoStack().size(), 1u);
        EXPECT_EQ(s.history.redoStack().size(), 1u);
        // The text now differs from both recorded texts; they are still known.
        EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{before, result}));
    }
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
    // Not recorded, but a later Undo still reads the recorded texts right.
    UndoSession s(u"abcdef");
    s.area.type(u"1");  // base line "1abcdef"
    s.area.select(3, 3);
    s.area.type(u"");  // "1abf"
    s.history.setRecording(false);
    s.area.select(0, 0);
    s.area.type(u"ZZZ");  // "ZZZ1abf", not recorded
    s.history.setRecording(true);
    s.Undo();  // puts "cde" back at the recorded caret 3
    EXPECT_EQ(s.area.text, u"ZZZcde1abf");
    expectSelection(s.area, 3, 3);
    EXPECT_EQ(s.elementTexts(), (std::vector<std::u16string>{u"1abcdef", u"1abf"}));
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
    EXPECT_EQ(s.area.text.substr(1000, 3), u"x" + big.substr(1000, 2));
    EXPECT_LE(s.area.charsRead, 400);
}

TEST(UndoHistory, AnEditAreaThatRewritesTheRunEndsTheHistoryAfterTheReplay)
{
    // A step that removed half a line break: Undo puts back "\nc", which an
    // edit area that turns a lone LF into a line break writes as three
    // characters. The history cannot describe that text and starts again.
    UndoSession s(u"ab\r\ncd");
    s.area.type(u"#");  // base line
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
