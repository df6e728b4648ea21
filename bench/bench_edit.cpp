// Special delete and the line prefix/suffix on large texts, and what the
// undo history keeps for a special delete that writes the whole text back
// once per character of its answer.
//
//  BM_DeleteEachCharacter       special delete 0 with the answer
//                               "1234567890" on a 20 MB text (10 million
//                               UTF-16 code units): the ten passes alone
//  BM_DeleteEachCharacterUndo   the same with what the editor adds per
//                               pass: the edit area's whole-text write hands
//                               the old text out with its notification, the
//                               new text is read back, the history records
//                               the change.
//                               Counters: history_MB (heap the history holds
//                               after the ten writes), text_MB (one copy of
//                               the text), one_change_MB (computed: what the
//                               ten writes would hold as one change each)
//  BM_RemoveLineHeads / Tails   special delete 4 / 5 (N = 3) on 20 MB
//  BM_CopyText                  one copy of the same text, for scale
//  BM_Addstr                    prefix and suffix on 1,000,000 lines
//
// The text is Chinese prose with its own digits (proseText).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include "bench_data.h"
#include "bench_memory.h"
#include "edit/insert_commands.h"
#include "edit/delete_commands.h"
#include "edit/undo_history.h"

namespace {

constexpr std::size_t kTwentyMB = 10'000'000;  // code units

const std::u16string& prose()
{
    static const std::u16string text = proseText(kTwentyMB);
    return text;
}

void BM_DeleteEachCharacter(benchmark::State& state)
{
    const std::u16string& text = prose();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::removeEachCharacter(text, u"1234567890"));
    state.counters["removed"] = double(text.size() - moravel::removeEachCharacter(text, u"1234567890").size());
}
BENCHMARK(BM_DeleteEachCharacter)->Unit(benchmark::kMillisecond);

// Megabytes of one change holding the whole span between the first and the
// last difference, removed and inserted text: what a history storing each
// write as a single change would keep.
double wholeChangeMB(std::u16string_view a, std::u16string_view b)
{
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    return double((a.size() - head - tail) + (b.size() - head - tail)) * 2 / 1e6;
}

// The history's side of ten whole-text writes: the text before and after
// each pass, the change as the edit area's notification gives it (the old
// text handed out, not copied; the new text read back) and its record step.
void BM_DeleteEachCharacterUndo(benchmark::State& state)
{
    const std::u16string& text = prose();
    double historyMB = 0, wholeMB = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto history = std::make_unique<moravel::UndoHistory>();
        history->setRecording(true);
        history->textChanged({0, u"", u""}, 0, std::int32_t(text.size()));  // the base line
        std::u16string current = text;
        state.ResumeTiming();
        wholeMB = 0;
        for (const std::u16string& c : moravel::answerCharacters(u"1234567890")) {
            std::u16string next = moravel::removeEvery(current, c);
            wholeMB += wholeChangeMB(current, next);
            moravel::TextChange change{0, std::move(current), next};
            history->textChanged(std::move(change), 0, std::int32_t(next.size()));
            current = std::move(next);
        }
        state.PauseTiming();
        // What the history holds: the heap it gives back when it goes.
        const long long withHistory = heapBytes();
        history.reset();
        historyMB = double(withHistory - heapBytes()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["history_MB"] = historyMB;
    state.counters["text_MB"] = double(text.size() * 2) / 1e6;
    state.counters["one_change_MB"] = wholeMB;
}
BENCHMARK(BM_DeleteEachCharacterUndo)->Unit(benchmark::kMillisecond);

void BM_CopyText(benchmark::State& state)
{
    const std::u16string& text = prose();
    for (auto _ : state) {
        std::u16string copy = text;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond);

void BM_RemoveLineHeads(benchmark::State& state)
{
    const std::u16string& text = prose();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::removeLineHeads(text, 3));
}
BENCHMARK(BM_RemoveLineHeads)->Unit(benchmark::kMillisecond);

void BM_RemoveLineTails(benchmark::State& state)
{
    const std::u16string& text = prose();
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::removeLineTails(text, 3));
}
BENCHMARK(BM_RemoveLineTails)->Unit(benchmark::kMillisecond);

// Lines of 10 to 40 characters; the argument is the number of lines.
void BM_Addstr(benchmark::State& state)
{
    const std::u16string& p = prose();
    std::u16string text;
    std::size_t at = 0;
    for (long i = 0; i < state.range(0); ++i) {
        if (i)
            text += u"\r\n";
        const std::size_t n = 10 + std::size_t(i % 31);
        if (at + n > p.size())
            at = 0;
        for (std::size_t k = 0; k < n; ++k) {
            const char16_t ch = p[at + k];
            text += (ch == u'\r' || ch == u'\n') ? u'字' : ch;
        }
        at += n;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::addstr(text, u"“", u"”"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Addstr)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
BENCHMARK_MAIN();
