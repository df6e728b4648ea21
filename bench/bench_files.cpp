// Saving a 50 MB text (36 million code units, 50 MB in GBK) and the batch tidy of 1,000 files of 50 KB, each next
// to the floor for the same bytes: a plain write (no encoding, no temporary
// file, no flush to disk) and a plain read-and-write copy.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_data.h"
#include "reflow/linedlcp.h"
#include "text/file_codec.h"
#include "text/file_io.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path;
    Folder() : path(fs::temp_directory_path() / ("moravel-bench-" + std::to_string(::getpid()))) { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

const Folder& folder()
{
    static Folder f;
    return f;
}

// About 50 MB in GBK.
const std::u16string& text50MB()
{
    static const std::u16string t = mixedText(36'000'000, 11);
    return t;
}

void plainWrite(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string plainRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_Save50MB(benchmark::State& state)
{
    const std::string target = (folder().path / "big.txt").string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const moravel::EncodedFile e = moravel::encodeFileText(text50MB(), moravel::FileEncoding::Gbk);
        bytes = e.bytes.size();
        if (moravel::writeFileAtomically(target, e.bytes) != moravel::FileError::None)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_Save50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The encoding step of the save alone.
void BM_Encode50MB(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        const moravel::EncodedFile e = moravel::encodeFileText(text50MB(), moravel::FileEncoding::Gbk);
        bytes = e.bytes.size();
        benchmark::DoNotOptimize(e.bytes.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_Encode50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainWrite50MB(benchmark::State& state)
{
    const std::string target = (folder().path / "plain.txt").string();
    const std::string bytes = moravel::encodeFileText(text50MB(), moravel::FileEncoding::Gbk).bytes;
    for (auto _ : state)
        plainWrite(target, bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PlainWrite50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000 GBK files of about 50 KB of short lines.
const std::vector<std::string>& batchFiles()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        const fs::path dir = folder().path / "batch";
        fs::create_directories(dir);
        for (int i = 0; i < 1000; ++i) {
            const std::string path = (dir / ("f" + std::to_string(i) + ".txt")).string();
            plainWrite(path, moravel::encodeFileText(mixedText(29'000, unsigned(i + 1)), moravel::FileEncoding::Gbk).bytes);
            out.push_back(path);
        }
        return out;
    }();
    return files;
}

// What the batch tidy does per file: read, decode, reflow, encode in the
// file's encoding, save safely. The files are restored outside the timing
// so every iteration tidies the same short-line texts.
void BM_BatchTidy1000x50KB(benchmark::State& state)
{
    const auto& files = batchFiles();
    std::vector<std::string> originals;
    for (const auto& p : files)
        originals.push_back(plainRead(p));
    for (auto _ : state) {
        for (const auto& p : files) {
            const moravel::FileRead r = moravel::readFileBytes(p);
            const moravel::DecodedFile d = moravel::decodeFileBytes(r.bytes);
            const std::u16string tidied = moravel::linedlcp(d.text);
            if (moravel::writeFileAtomically(p, moravel::encodeFileText(tidied, d.encoding).bytes) !=
                moravel::FileError::None)
                state.SkipWithError("save failed");
        }
        state.PauseTiming();
        for (std::size_t i = 0; i < files.size(); ++i)
            plainWrite(files[i], originals[i]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchTidy1000x50KB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CopyEach1000x50KB(benchmark::State& state)
{
    const auto& files = batchFiles();
    for (auto _ : state)
        for (const auto& p : files)
            plainWrite(p, plainRead(p));
}
BENCHMARK(BM_CopyEach1000x50KB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
