// The delta history against the whole-text reference on random edit
// sequences with Undo and Redo interleaved: same texts, same selections,
// same lists, at every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "reference_undo.h"
#include "undo_session.h"

namespace {

struct ReferenceSession {
    FakeEditArea area;
    ReferenceUndo undo;

    explicit ReferenceSession(std::u16string_view initial)
    {
        area.onChange = [this](const moravel::TextChange&) { undo.changed(area); };
        area.setText(initial);
        undo.recording = true;
    }
    ReferenceSession(const ReferenceSession&) = delete;
};

std::u16string randomText(std::mt19937& rng, std::size_t maxLength)
{
    // Few distinct characters, so that runs often repeat their neighbours
    // (the hard case for telling changes apart), and line breaks.
    static const std::u16string pieces[] = {u"a", u"b", u"\r\n", u"\r", u"\n", u"中"};
    std::u16string s;
    const std::size_t n = rng() % (maxLength + 1);
    while (s.size() < n)
        s += pieces[rng() % 6];
    return s;
}

// What the random sequences exercised.
struct Coverage {
    int replays = 0;  // Undo or Redo that changed the text
    int inexact = 0;  // ... and left a text other than the recorded one
};

void countReplay(Coverage& cov, const std::u16string& before, const ReferenceSession& ref)
{
    if (ref.area.text == before)
        return;
    ++cov.replays;
    // After a replay the last element of undoStack is the one replayed to.
    if (ref.undo.undoStack.back().text != ref.area.text)
        ++cov.inexact;
}

// One user action, done the same way on both edit areas.
void act(std::mt19937& rng, UndoSession& mine, ReferenceSession& ref, Coverage& cov)
{
    const std::u16string before = ref.area.text;
    auto both = [&](auto&& f) {
        f(mine.area, [&](bool on) { mine.history.setRecording(on); });
        f(ref.area, [&](bool on) { ref.undo.recording = on; });
    };
    const int len = mine.area.textLength();
    switch (rng() % 16) {
    case 0:
    case 1: {  // move the caret or select
        const std::int32_t s = std::int32_t(rng() % (len + 1));
        const std::int32_t n = rng() % 3 == 0 ? std::int32_t(rng() % (len - s + 1)) : 0;
        both([&](FakeEditArea& a, auto) { a.select(s, n); });
        break;
    }
    case 2:
    case 3: {  // type one character (over the selection, if any)
        const std::u16string c(1, u"ab中"[rng() % 3]);
        both([&](FakeEditArea& a, auto) { a.type(c); });
        break;
    }
    case 4: {  // Enter
        both([&](FakeEditArea& a, auto) { a.type(u"\r\n"); });
        break;
    }
    case 5: {  // paste: delete the selection, then insert, two changes
        const std::u16string t = randomText(rng, 6);
        both([&](FakeEditArea& a, auto) {
            if (a.selLength > 0)
                a.type(u"");
            a.type(t);
        });
        break;
    }
    case 6: {  // type a run over the selection in one change
        const std::u16string t = randomText(rng, 4);
        both([&](FakeEditArea& a, auto) { a.type(t); });
        break;
    }
    case 7: {
        both([&](FakeEditArea& a, auto) { a.backspace(); });
        break;
    }
    case 8: {  // a whole-text command or opening a file
        if (rng() % 3 == 0) {
            const std::u16string t = randomText(rng, 40);
            both([&](FakeEditArea& a, auto) { a.setText(t); });
        }
        break;
    }
    case 9: {  // a change made while recording is off
        if (rng() % 4 == 0) {
            const std::int32_t s = std::int32_t(rng() % (len + 1));
            const std::u16string t = randomText(rng, 3);
            both([&](FakeEditArea& a, auto setRecording) {
                setRecording(false);
                a.select(s, 0);
                a.type(t);
                setRecording(true);
            });
        }
        break;
    }
    case 10:
    case 11:
    case 12:
        mine.Undo();
        ref.undo.Undo(ref.area);
        countReplay(cov, before, ref);
        break;
    default:
        mine.Redo();
        ref.undo.Redo(ref.area);
        countReplay(cov, before, ref);
        break;
    }
}

void expectSame(const UndoSession& mine, const ReferenceSession& ref, bool deep)
{
    ASSERT_EQ(mine.area.text, ref.area.text);
    ASSERT_EQ(mine.area.selStart, ref.area.selStart);
    ASSERT_EQ(mine.area.selLength, ref.area.selLength);
    ASSERT_EQ(mine.area.hideCalls, ref.area.hideCalls);
    ASSERT_EQ(mine.area.focusCalls, ref.area.focusCalls);
    ASSERT_EQ(mine.history.undoStack().size(), ref.undo.undoStack.size());
    ASSERT_EQ(mine.history.redoStack().size(), ref.undo.redoStack.size());
    ASSERT_EQ(mine.history.recording(), ref.undo.recording);
    ASSERT_FALSE(mine.area.askedOutsideText);
    if (!deep)
        return;
    std::vector<std::u16string> want;
    for (const auto& e : ref.undo.undoStack)
        want.push_back(e.text);
    for (auto it = ref.undo.redoStack.rbegin(); it != ref.undo.redoStack.rend(); ++it)
        want.push_back(it->text);
    ASSERT_EQ(mine.elementTexts(), want);
    for (std::size_t i = 0; i < ref.undo.undoStack.size(); ++i) {
        ASSERT_EQ(mine.history.undoStack()[i].SelStart, ref.undo.undoStack[i].SelStart);
        ASSERT_EQ(mine.history.undoStack()[i].TextLen, ref.undo.undoStack[i].TextLen);
    }
}

}  // namespace

TEST(UndoDifferential, DeltaHistoryMatchesWholeTextHistory)
{
    Coverage cov;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const std::u16string initial = randomText(rng, 30);
        UndoSession mine(initial);
        ReferenceSession ref(initial);
        for (int step = 0; step < 250; ++step) {
            act(rng, mine, ref, cov);
            expectSame(mine, ref, step % 50 == 0);
            if (HasFatalFailure()) {
                ADD_FAILURE() << "at step " << step;
                return;
            }
        }
        expectSame(mine, ref, true);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(cov.replays, 7000);
    EXPECT_GT(cov.inexact, 300);
    std::printf("replays %d, inexact %d\n", cov.replays, cov.inexact);
}

TEST(UndoDifferential, LongUndoAndRedoRunsMatch)
{
    // Build a long history, then walk it back to the base line and forward
    // again several times, with edits in between.
    Coverage cov;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed * 7919);
        const std::u16string initial = randomText(rng, 20);
        UndoSession mine(initial);
        ReferenceSession ref(initial);
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i < 40; ++i)
                act(rng, mine, ref, cov);
            for (int i = 0; i < 60; ++i) {
                mine.Undo();
                ref.undo.Undo(ref.area);
            }
            expectSame(mine, ref, true);
            for (int i = 0; i < 30; ++i) {
                mine.Redo();
                ref.undo.Redo(ref.area);
            }
            expectSame(mine, ref, true);
            if (HasFatalFailure())
                return;
        }
    }
}
