/*
 * Times how the wavetables are obtained: computed alone, computed with an empty cache, and read
 * from the cache. The last two are measured for one kind at a time and for all kinds in parallel.
 * All cached cases share one temporary folder, so each prepares the state it needs: the cold ones
 * delete the files before every iteration, and the cached ones load once before timing.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>

#include "dsp/osc/WaveTableCache.hpp"
#include "dsp/osc/WaveTables.hpp"

namespace {

using namespace Drevik::DSP::OSC;

// The position in this array is the benchmark argument, so 1 selects the saw. The ranges 0 to 3
// below have to follow if a kind is added.
constexpr std::array KINDS{WaveTableKind::sine, WaveTableKind::saw, WaveTableKind::square, WaveTableKind::triangle};

// A cache folder of the benchmark's own, removed at exit.
const std::string& benchmarkFolder() {
    static const struct Folder {
        std::string path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "drevik-bench-XXXXXX").string();
            // mkdtemp writes the final name into pattern, which is then copied. If it fails, path
            // stays empty and the destructor removes nothing.
            path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        }
        ~Folder() {
            // With an error code remove_all reports failure without throwing a filesystem error,
            // which would end the program if it left a destructor.
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

void removeCacheFiles() {
    // Removing a file that does not exist is no error, so this also works before the first build.
    // The names must match those the loader uses, or the cold cases would find old tables.
    for (WaveTableKind kind : KINDS)
        std::filesystem::remove(
            waveTableFileName(benchmarkFolder(), waveTableCacheName(kind), WAVE_TABLE_LENGTH, waveTableCount(kind)));
}

// Every kind at once, as the engine does when it starts.
void loadOrBuildAll() {
    // All tasks are started before the first result is awaited, so the kinds overlap. Calling get
    // also passes on an exception thrown in a task.
    std::array<std::future<std::vector<float>>, KINDS.size()> builds;
    for (unsigned k = 0; k < KINDS.size(); ++k)
        builds[k] = std::async(std::launch::async, loadOrBuildWaveTables, KINDS[k], std::optional(benchmarkFolder()));
    for (auto& build : builds) benchmark::DoNotOptimize(build.get().data());
}

// Computing the tables alone.
void BM_Build(benchmark::State& state) {
    const auto kind = KINDS[std::size_t(state.range(0))];
    for (auto _ : state) benchmark::DoNotOptimize(buildWaveTables(kind).data());
    state.SetLabel(waveTableCacheName(kind));
}
BENCHMARK(BM_Build)->Name("WaveTables/Build")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Without cache files: build and write them.
void BM_Cold(benchmark::State& state) {
    const auto kind = KINDS[std::size_t(state.range(0))];
    for (auto _ : state) {
        // Deleting the files is kept out of the measured time.
        state.PauseTiming();
        removeCacheFiles();
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadOrBuildWaveTables(kind, benchmarkFolder()).data());
    }
    state.SetLabel(waveTableCacheName(kind));
}
BENCHMARK(BM_Cold)->Name("WaveTables/Cold")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// From the cache files.
void BM_Cached(benchmark::State& state) {
    const auto kind = KINDS[std::size_t(state.range(0))];
    // An untimed first call puts the files in place, so the loop does not include a build.
    loadOrBuildWaveTables(kind, benchmarkFolder());
    for (auto _ : state) benchmark::DoNotOptimize(loadOrBuildWaveTables(kind, benchmarkFolder()).data());
    state.SetLabel(waveTableCacheName(kind));
}
BENCHMARK(BM_Cached)->Name("WaveTables/Cached")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_AllCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        removeCacheFiles();
        state.ResumeTiming();
        loadOrBuildAll();
    }
}
// The work happens on other threads, so the main thread's CPU time would miss it. Wall-clock time
// is used instead.
BENCHMARK(BM_AllCold)->Name("WaveTables/AllKindsCold")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllCached(benchmark::State& state) {
    loadOrBuildAll();
    for (auto _ : state) loadOrBuildAll();
}
BENCHMARK(BM_AllCached)->Name("WaveTables/AllKindsCached")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
