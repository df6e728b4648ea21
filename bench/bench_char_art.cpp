// Character art: sampling the picture box at the three steps, on a box
// holding a picture that fills its drawing area (every sample reads a pixel)
// and on the empty box.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "convert/char_art.h"

namespace {

using namespace moravel;

CharArtBox filledBox()
{
    CharArtBox box;
    const int side = 109;  // the drawing area at 15 twips a pixel
    std::vector<std::uint32_t> rgb(std::size_t(side) * side);
    std::uint32_t seed = 12345;
    for (std::uint32_t& p : rgb) {
        seed = seed * 1103515245u + 12345u;
        p = seed >> 8 & 0xFFFFFFu;
    }
    box.setPicture(side, side, std::move(rgb));
    return box;
}

void BM_CharArt(benchmark::State& state)
{
    const CharArtBox box = state.range(1) ? filledBox() : CharArtBox{};
    const int step = int(state.range(0));
    std::size_t units = 0;
    for (auto _ : state) {
        std::u16string art = charArt(box, 50, step);
        units = art.size();
        benchmark::DoNotOptimize(art.data());
    }
    state.counters["units"] = double(units);
}
BENCHMARK(BM_CharArt)->ArgNames({"step", "picture"})->ArgsProduct({{10, 50, 100}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
