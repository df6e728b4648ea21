// The delta history against the whole-text reference on random sequences
// of pure insertions and deletions with Undo and Redo interleaved: same
// texts, same selections, same lists, at every step. Then every kind of
// change (replacements, whole-text commands, unrecorded changes) against a
// list of the texts themselves: Undo and Redo give back each one exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <random>

#include "reference_undo.h"
#include "undo_session.h"

using moravel::TextChange;

namespace {

struct ReferenceSession {
    FakeEditArea area;
    ReferenceUndo undo;

    explicit ReferenceSession(std::u16string_view initial)
    {
        area.onChange = [this](const moravel::TextChange&) { undo.changed(area); };
        area.setText(initial);
        undo.startFresh(area);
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

// One user action, done the same way on both edit areas; each change a
// pure insertion or deletion (typing over a selection deletes it first).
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
        both([&](FakeEditArea& a, auto) {
            if (a.selLength > 0)
                a.type(u"");
            a.type(c);
        });
        break;
    }
    case 4: {  // Enter
        both([&](FakeEditArea& a, auto) {
            if (a.selLength > 0)
                a.type(u"");
            a.type(u"\r\n");
        });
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
    case 6: {  // delete the selection (cut)
        both([&](FakeEditArea& a, auto) { a.type(u""); });
        break;
    }
    case 7: {
        both([&](FakeEditArea& a, auto) { a.backspace(); });
        break;
    }
    case 8:
    case 9: {  // Delete: the character after the caret, or a whole CR LF
        if (mine.area.selLength == 0 && mine.area.selStart < len) {
            const std::int32_t at = mine.area.selStart;
            const std::int32_t n = mine.area.text.compare(std::size_t(at), 2, u"\r\n") == 0 ? 2 : 1;
            both([&](FakeEditArea& a, auto) {
                a.select(at, n);
                a.type(u"");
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
    // Taken as pure insertions and deletions, these steps replay exactly
    // even in the reference.
    EXPECT_EQ(cov.inexact, 0);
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

namespace {

// A whole-text command: the text rewritten here and there (characters
// converted, line breaks added and removed), written back whole.
std::u16string wholeTextCommand(std::mt19937& rng, const std::u16string& text)
{
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned r = rng() % 12;
        if (r == 0)
            continue;  // dropped
        if (r == 1)
            out += u"\r\n";  // a break added
        out += r == 2 ? (text[i] == u'a' ? u'A' : u'a') : text[i];  // converted
    }
    if (rng() % 4 == 0)
        out += randomText(rng, 5);
    return out;
}

}  // namespace

TEST(UndoDifferential, EveryKindOfChangeIsUndoneAndRedoneExactly)
{
    // `versions` holds every recorded text, `at` the one Undo and Redo
    // stand on; Undo must give back versions[at - 1] exactly, Redo
    // versions[at + 1], whatever the steps were.
    int replacements = 0, wholeText = 0, unrecorded = 0, undos = 0, redos = 0;
    for (unsigned seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed * 31);
        UndoSession s(randomText(rng, 40));
        std::vector<std::u16string> versions{s.area.text};
        std::size_t at = 0;
        int notified = 0;
        bool diverged = false;  // changed unrecorded since the last step
        std::vector<bool> merged{false};  // the step to versions[k] took in unrecorded changes
        s.area.onChange = [&s, &notified](const TextChange& c) {
            ++notified;
            s.history.textChanged(c, s.area.selStart, s.area.textLength());
        };
        // After an action that raised `notified` change notifications: a
        // write that left the text as it was is no step, unless changes
        // made unrecorded before it are pending.
        auto recorded = [&](const std::u16string& before) {
            const bool step = notified > 0 && (s.area.text != before || diverged);
            notified = 0;
            if (!step)
                return;
            versions.resize(at + 1);
            merged.resize(at + 1);
            versions.push_back(s.area.text);
            merged.push_back(diverged);
            diverged = false;
            ++at;
        };
        auto check = [&](const char* what) {
            ASSERT_FALSE(s.area.askedOutsideText) << what;
            ASSERT_EQ(s.history.undoStack().size(), at + 1) << what;
            ASSERT_EQ(s.history.redoStack().size(), versions.size() - at - 1) << what;
        };
        auto undo = [&] {
            const std::u16string before = s.area.text;
            s.Undo();
            if (at > 0) {
                const bool oneRun = !diverged && !merged[at];
                --at;
                ++undos;
                ASSERT_EQ(s.area.text, versions[at]);
                // A run put back selected is all that differs from the text before.
                const auto sel = std::size_t(s.area.selStart), n = std::size_t(s.area.selLength);
                if (n > 0 && oneRun) {
                    ASSERT_EQ(s.area.text.substr(0, sel), before.substr(0, sel));
                    const std::size_t tail = s.area.text.size() - sel - n;
                    ASSERT_EQ(s.area.text.substr(sel + n), before.substr(before.size() - tail));
                }
                diverged = false;
            } else {
                ASSERT_EQ(s.area.text, before);
            }
            notified = 0;
            check("undo");
        };
        auto redo = [&] {
            const std::u16string before = s.area.text;
            s.Redo();
            if (at + 1 < versions.size()) {
                ++at;
                ++redos;
                ASSERT_EQ(s.area.text, versions[at]);
                diverged = false;
            } else {
                ASSERT_EQ(s.area.text, before);
            }
            notified = 0;
            check("redo");
        };

        for (int step = 0; step < 120; ++step) {
            const int len = s.area.textLength();
            const std::int32_t p = std::int32_t(rng() % (len + 1));
            const std::int32_t n = std::int32_t(rng() % (len - p + 1));
            const std::u16string before = s.area.text;
            switch (rng() % 12) {
            case 0:  // type a character, over the selection when there is one
            case 1:
                s.area.select(p, rng() % 3 == 0 ? std::min(n, 3) : 0);
                replacements += s.area.selLength > 0;
                s.area.type(std::u16string(1, u"ab中"[rng() % 3]));
                recorded(before);
                break;
            case 2:  // Backspace, Delete of a run
                s.area.select(p, rng() % 2 ? 0 : std::min(n, 5));
                s.area.backspace();
                recorded(before);
                break;
            case 3: {  // paste: one replacement of the selection
                s.area.select(p, n % 8);
                replacements += s.area.selLength > 0;
                s.area.type(randomText(rng, 8));
                recorded(before);
                break;
            }
            case 4:  // a whole-text command
            case 5:
                ++wholeText;
                s.area.setText(wholeTextCommand(rng, s.area.text));
                recorded(before);
                break;
            case 6: {  // a change made while recording is off: Undo and Redo take it back too
                if (rng() % 3 != 0)
                    break;
                ++unrecorded;
                s.history.setRecording(false);
                s.area.select(p, n % 3);
                s.area.type(randomText(rng, 3));
                s.history.setRecording(true);
                diverged = diverged || notified > 0;
                notified = 0;
                break;
            }
            case 7:
            case 8:
                undo();
                break;
            default:
                redo();
                break;
            }
            if (HasFatalFailure()) {
                ADD_FAILURE() << "at step " << step;
                return;
            }
        }
        // Undo all the way to the start, then Redo all the way back.
        while (at > 0 && !HasFatalFailure())
            undo();
        undo();  // nothing left: changes nothing
        while (at + 1 < versions.size() && !HasFatalFailure())
            redo();
        redo();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(s.elementTexts(), versions);
    }
    EXPECT_GT(replacements, 1000);
    EXPECT_GT(wholeText, 2000);
    EXPECT_GT(unrecorded, 200);
    EXPECT_GT(undos, 7000);
    EXPECT_GT(redos, 7000);
    std::printf("replacements %d, whole-text %d, unrecorded %d, undos %d, redos %d\n", replacements, wholeText,
                unrecorded, undos, redos);
}
