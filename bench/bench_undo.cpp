// Undo history costs against the document size.
//
// The edit area is the program's text store, a gap buffer (edits near the
// caret cost what they change), whose change notification carries the
// removed text while the inserted text is read back, as the window's undo
// wiring does. So the figures show the history's own cost plus a realistic
// edit, not the cost of moving a whole string around. "20 MB" is 10 million
// UTF-16 code units (20 MB in memory); "20 KB" is 10 thousand.
//
//  BM_TypeAndRecord/<units>   one typed character: the edit, its change
//                             notification and the record step
//  BM_RecordOnly/<units>      the record step alone
//  BM_TenThousandEdits        memory added by 10,000 single-character edits
//                             at scattered places in the 20 MB text (and,
//                             for scale, the size of the text store)
//  BM_UndoRedo*/<units>       one Undo and one Redo of a step; for a
//                             whole-text command also what recording it cost
//  BM_WholeTextCommandsMemory 1,000 whole-text commands (reflow, tidy steps,
//                             simplified/traditional conversions, in turn)
//                             recorded on a 2 MB text: the heap the history
//                             keeps, next to what whole snapshots of every
//                             text and both sides of every trimmed change
//                             would take (those two are summed, not
//                             allocated)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <malloc.h>
#include <random>
#include <unistd.h>

#include "bench_data.h"
#include "bench_memory.h"
#include "convert/jianfan.h"
#include "edit/undo_history.h"
#include "grid/text_store.h"
#include "reflow/linedlcp.h"
#include "reflow/tidy.h"

namespace {

using moravel::TextChange;
using moravel::UndoHistory;

// The edit area's text store (the program's gap buffer) in the CR LF model,
// with the selection behaviour and the change notification of the edit
// area: the notification carries the removed text, the inserted text is
// read back from the area, as the window's undo wiring does.
class StoreEditArea : public moravel::UndoEditArea {
public:
    UndoHistory* history = nullptr;

    // The text is handed to the store with spare room behind it for its
    // gap, as a loaded file's text is.
    explicit StoreEditArea(const std::u16string& text)
    {
        std::u16string loaded;
        loaded.reserve(text.size() + (1 << 16));
        loaded.append(text);
        store_.assign(std::move(loaded));
    }

    std::int32_t textLength() const override { return std::int32_t(store_.size()); }
    std::u16string textRange(std::int32_t start, std::int32_t length) const override
    {
        return store_.range(start, length);
    }
    void setSelStart(std::int32_t s) override
    {
        selStart_ = std::clamp(s, 0, textLength());
        selLength_ = 0;
    }
    void setSelLength(std::int32_t n) override { selLength_ = std::clamp(n, 0, textLength() - selStart_); }
    void setSelText(std::u16string_view t) override
    {
        const std::int32_t at = selStart_;
        std::u16string removed = store_.range(at, selLength_);
        store_.replace(at, selLength_, t);
        selStart_ += std::int32_t(t.size());
        selLength_ = 0;
        TextChange c{at, std::move(removed), textRange(at, std::int32_t(t.size()))};
        if (history)
            history->textChanged(std::move(c), selStart_, textLength());
    }
    void replaceRange(std::int32_t start, std::int32_t length, std::u16string_view t) override
    {
        selStart_ = start;
        selLength_ = length;
        setSelText(t);
    }
    // Writing Text: the whole text replaced, caret at 0; the store takes the
    // new text over and hands the old one out (no copies). Returns the
    // change notification instead of raising it.
    TextChange setTextQuietly(std::u16string text)
    {
        std::u16string old = store_.take();
        store_.assign(std::move(text));
        selStart_ = selLength_ = 0;
        return {0, std::move(old), textRange(0, textLength())};
    }
    void hideSelection(bool) override {}
    void setFocus() override {}

    void select(std::int32_t s, std::int32_t n)
    {
        setSelStart(s);
        setSelLength(n);
    }
    // Bytes the text store holds.
    std::size_t bytes() const { return store_.bytes(); }

private:
    moravel::TextStore store_;
    std::int32_t selStart_ = 0, selLength_ = 0;
};

const std::u16string& document(std::int64_t units)
{
    static const std::u16string big = mixedText(10'000'000);
    static const std::u16string small = mixedText(10'000);
    return units >= 10'000'000 ? big : small;
}

// A history after start-up: the text loaded, recording on, a base line.
struct Editor {
    StoreEditArea area;
    UndoHistory history;
    explicit Editor(const std::u16string& text) : area(text)
    {
        area.history = &history;
        history.startFresh(0, area.textLength());
        area.select(area.textLength() / 2, 0);
    }
};

void BM_TypeAndRecord(benchmark::State& state)
{
    const auto& text = document(state.range(0));
    auto editor = std::make_unique<Editor>(text);
    const std::u16string keys = u"输入文字abc";
    std::size_t typed = 0;
    for (auto _ : state) {
        editor->area.setSelText(std::u16string_view(keys).substr(typed % keys.size(), 1));
        if (++typed % 50'000 == 0) {
            // Keep the history from growing without bound over millions of
            // iterations: start again from the loaded text.
            state.PauseTiming();
            editor = std::make_unique<Editor>(text);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

// The record step alone, fed the notifications of typing at the end of a
// text of the given length.
void BM_RecordOnly(benchmark::State& state)
{
    auto start = [&] {
        auto h = std::make_unique<UndoHistory>();
        h->startFresh(0, std::int32_t(state.range(0)));
        return h;
    };
    auto history = start();
    std::int32_t length = std::int32_t(state.range(0));
    for (auto _ : state) {
        ++length;
        history->textChanged({length - 1, u"", u"x"}, length, length);
        if (length - state.range(0) == 50'000) {
            state.PauseTiming();
            history = start();
            length = std::int32_t(state.range(0));
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}

void BM_TenThousandEdits(benchmark::State& state)
{
    const auto& text = document(10'000'000);
    std::mt19937 rng(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(text);
        const long long heapBefore = heapBytes();
        const long long rssBefore = residentBytes();
        state.ResumeTiming();
        std::int32_t at = editor->area.textLength() / 2;
        for (int i = 0; i < 10'000; ++i) {
            // Single characters typed, deleted and typed over at places
            // wandering through the text (no two steps merge; the walk keeps
            // the gap buffer's moves short).
            at = std::clamp(at + std::int32_t(rng() % 2001) - 1000, 0, editor->area.textLength() - 1);
            switch (i % 3) {
            case 0:
                editor->area.select(at, 0);
                editor->area.setSelText(u"字");
                break;
            case 1:
                editor->area.select(at, 1);
                editor->area.setSelText(u"");
                break;
            default:
                editor->area.select(at, 1);
                editor->area.setSelText(u"x");
                break;
            }
        }
        state.PauseTiming();
        state.counters["heap_MB_added"] = double(heapBytes() - heapBefore) / 1e6;
        state.counters["rss_MB_added"] = double(residentBytes() - rssBefore) / 1e6;
        state.counters["undo_elements"] = double(editor->history.undoStack().size());
        // For scale: what the text store holds (the text and its gap).
        state.counters["text_MB"] = double(editor->area.bytes()) / 1e6;
        editor.reset();
        state.ResumeTiming();
    }
}

// Undo then Redo of the last step, over a history of typed characters.
void BM_UndoRedoTypedChar(benchmark::State& state)
{
    Editor editor(document(state.range(0)));
    for (int i = 0; i < 100; ++i)
        editor.area.setSelText(u"字");
    for (auto _ : state) {
        editor.history.Undo(editor.area);
        editor.history.Redo(editor.area);
    }
    if (editor.history.undoStack().size() != 101)
        state.SkipWithError("history changed size");
}

// Undo then Redo of a deleted 1,000-character run (restored selected).
void BM_UndoRedoDeletedRun(benchmark::State& state)
{
    Editor editor(document(state.range(0)));
    editor.area.select(editor.area.textLength() / 3, 1000);
    editor.area.setSelText(u"");
    for (auto _ : state) {
        editor.history.Undo(editor.area);
        editor.history.Redo(editor.area);
    }
}

// Undo then Redo reaching back over many steps: ten Undo, ten Redo.
void BM_UndoRedoTenSteps(benchmark::State& state)
{
    Editor editor(document(state.range(0)));
    std::mt19937 rng(3);
    std::int32_t at = editor.area.textLength() / 2;
    for (int i = 0; i < 1000; ++i) {
        at = std::clamp(at + std::int32_t(rng() % 2001) - 1000, 0, editor.area.textLength() - 1);
        editor.area.select(at, i % 2);
        editor.area.setSelText(i % 2 ? u"" : u"字");
    }
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i)
            editor.history.Undo(editor.area);
        for (int i = 0; i < 10; ++i)
            editor.history.Redo(editor.area);
    }
}

// Undo then Redo of a whole-text command (every line changed, the text
// shorter by one character in 50), and what recording it cost: edit_ms is
// the edit area's write and its notification, record_ms the history alone,
// kept_MB the size of the change it keeps (removed and inserted text, moved
// in; the common start and end are trimmed away in place).
void BM_UndoRedoWholeText(benchmark::State& state)
{
    Editor editor(document(state.range(0)));
    std::u16string tidied = document(state.range(0));
    for (std::size_t i = 0; i < tidied.size(); i += 50)
        tidied[i] = u'\x01';
    std::erase(tidied, u'\x01');
    using Clock = std::chrono::steady_clock;
    std::u16string written = tidied;
    const auto t0 = Clock::now();
    TextChange change = editor.area.setTextQuietly(std::move(written));
    const auto t1 = Clock::now();
    const double changeMB = double(change.removed.size() + change.inserted.size()) * 2 / 1e6;
    editor.history.textChanged(std::move(change), 0, editor.area.textLength());
    const auto t2 = Clock::now();
    state.counters["edit_ms"] = std::chrono::duration<double, std::milli>(t1 - t0).count();
    state.counters["record_ms"] = std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.counters["kept_MB"] = changeMB;
    for (auto _ : state) {
        editor.history.Undo(editor.area);
        editor.history.Redo(editor.area);
    }
    if (editor.area.textLength() != std::int32_t(tidied.size()))
        state.SkipWithError("Undo and Redo did not restore the text");
}

void BM_WholeTextCommandsMemory(benchmark::State& state)
{
    using Command = std::u16string (*)(std::u16string_view);
    static const Command commands[] = {
        moravel::linedlcp,
        moravel::addline,
        moravel::DelSpace,
        [](std::u16string_view t) { return moravel::jf2fj(t, moravel::kToTraditional); },
        [](std::u16string_view t) { return moravel::jf2fj(t, moravel::kToSimplified); },
        moravel::addSpace,
        moravel::DellSpace,
        moravel::bjbd2qjbd,
    };
    const std::u16string start = mixedText(1'000'000);
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<UndoHistory>();
        std::u16string text = start;
        history->startFresh(0, std::int32_t(text.size()));
        const long long heapBefore = heapBytes() - static_cast<long long>(text.capacity() * 2);
        double snapshotsMB = double(text.size()) * 2 / 1e6;  // the base line's snapshot
        double bothSidesMB = 0;
        int changed = 0;
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            std::u16string next = commands[i % std::size(commands)](text);
            snapshotsMB += double(next.size()) * 2 / 1e6;
            TextChange whole{0, text, next};
            moravel::trimCommon(whole);
            bothSidesMB += double(whole.removed.size() + whole.inserted.size()) * 2 / 1e6;
            changed += !whole.removed.empty() || !whole.inserted.empty();
            const auto length = std::int32_t(next.size());
            history->textChanged({0, std::move(text), next}, 0, length);
            text = std::move(next);
        }
        state.PauseTiming();
        text.shrink_to_fit();
        state.counters["history_heap_MB"] =
            double(heapBytes() - heapBefore - static_cast<long long>(text.capacity() * 2)) / 1e6;
        state.counters["snapshots_MB"] = snapshotsMB;
        state.counters["both_sides_MB"] = bothSidesMB;
        state.counters["steps_that_changed"] = changed;
        history.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_WholeTextCommandsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeAndRecord)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RecordOnly)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TenThousandEdits)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoTypedChar)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoDeletedRun)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedoTenSteps)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_UndoRedoWholeText)->Arg(10'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
