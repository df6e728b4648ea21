// The fixed-width table (gdgd) of 100,000 report lines with five fields,
// one of them summed, next to the delimited conversion (text2table) of the
// same rows with tabs between the fields.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include "table/fixed_width_table.h"
#include "table/text2table.h"

namespace {

constexpr int kLines = 100'000;

// Name (4 Chinese characters), code (6 ASCII), place (2 Chinese), date
// (10 ASCII) and an amount with cents (10 ASCII, right-aligned), in fixed
// columns; with tabs between them for the delimited form.
std::u16string report(bool tabs)
{
    std::mt19937 rng(11);
    static const std::u16string names[] = {u"张三丰收", u"李四海阔", u"王五六七", u"赵钱孙李"};
    static const std::u16string places[] = {u"北京", u"上海", u"广州", u"深圳"};
    std::u16string s;
    s.reserve(std::size_t(kLines) * 40);
    char buf[64];
    for (int i = 0; i < kLines; ++i) {
        std::snprintf(buf, sizeof buf, "%06u", unsigned(rng() % 1000000));
        std::u16string code(buf, buf + 6);
        std::snprintf(buf, sizeof buf, "2024-%02u-%02u", unsigned(1 + rng() % 12), unsigned(1 + rng() % 28));
        std::u16string date(buf, buf + 10);
        std::snprintf(buf, sizeof buf, "%10.2f", double(rng() % 10000000) / 100);
        std::u16string amount(buf, buf + 10);
        const std::u16string sep = tabs ? u"\t" : u"";
        s += names[rng() % 4] + sep + code + sep + places[rng() % 4] + sep + date + sep + amount;
        if (i + 1 < kLines)
            s += u"\r\n";
    }
    return s;
}

void BM_gdgd_100k_lines_5_fields(benchmark::State& state)
{
    static const std::u16string text = report(false);
    const moravel::FixedWidthField fields[] = {{1, 4, false}, {5, 6, false}, {11, 2, false}, {13, 10, false}, {23, 10, true}};
    for (auto _ : state)
        benchmark::DoNotOptimize(moravel::gdgd(text, fields));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kLines);
}

void BM_text2table_same_100k_rows(benchmark::State& state)
{
    static const std::u16string text = report(true);
    for (auto _ : state) {
        std::u16string source = text, delimiter = u"\t";
        bool h = false, v = false, emptyClipboard = false;
        int rows = 0, cols = 0;
        benchmark::DoNotOptimize(moravel::text2table(source, delimiter, h, v, rows, cols, emptyClipboard));
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kLines);
}

}  // namespace

BENCHMARK(BM_gdgd_100k_lines_5_fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_text2table_same_100k_rows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
