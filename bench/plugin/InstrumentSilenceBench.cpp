// What a long silence costs the instrument as a host loads it (the extension's principal class and
// its audio unit), against the same instrument busy: 256-frame calls at 48 kHz through the unit's
// render block, the main run loop turned between calls as a host does. The silent case follows a
// chord released into the tempo delay, long enough after it for the tail to have died, so what
// is measured is the idle engine (and any subnormal number left in its state would show here).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace {

using namespace Drevik;
using AudioUnit::AUAudioFrameCount;

constexpr double SAMPLE_RATE = 48000.0;
constexpr AUAudioFrameCount FRAMES = 256;
constexpr std::array<std::uint8_t, 5> CHORD{40, 52, 59, 64, 71};

// A home of its own for the instrument's documents and settings, with the build's resources.
class BenchmarkHome {
public:
    BenchmarkHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "drevik-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        ::setenv("DREVIK_HOME", (root_ / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR, 1);
    }
    ~BenchmarkHome() { std::filesystem::remove_all(root_); }

private:
    std::filesystem::path root_;
};

void setHostValue(AudioUnit::AUAudioUnit& unit, const std::string& identifier, float value) {
    for (const auto& parameter : unit.parameterTree()->allParameters()) {
        if (parameter->identifier() == identifier) parameter->setValue(value);
    }
}

// range(0): 0 the chord held, 1 silence long after the chord's release.
void BM_InstrumentBusyOrSilent(benchmark::State& state) {
    const bool silent = state.range(0) == 1;
    const BenchmarkHome home;
    const auto controller = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    auto unit =
        controller->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, nullptr);
    if (!unit) {
        state.SkipWithError("the extension gave no audio unit");
        return;
    }
    setHostValue(*unit, "DELAY_SEND", 1.0f);
    setHostValue(*unit, "DELAY_FDBK", 0.7f);
    {
        AudioUnit::HostRenderer host(unit);
        if (!host.prepare(SAMPLE_RATE, FRAMES)) {
            state.SkipWithError("the unit did not allocate");
            return;
        }
        auto renderOne = [&] {
            host.render(FRAMES);
            Foundation::NSRunLoop::mainRunLoop().advance(FRAMES / SAMPLE_RATE);
        };
        for (const std::uint8_t note : CHORD) host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x90, note, 110});
        for (int call = 0; call < 100; ++call) renderOne();
        if (silent) {
            for (const std::uint8_t note : CHORD) host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x80, note, 0});
            for (int call = 0; call < int(40.0 * SAMPLE_RATE / FRAMES); ++call) renderOne();  // 40 s: the tail has died
        }
        long calls = 0;
        for (auto _ : state) {
            renderOne();
            ++calls;
        }
        state.counters["time/frame"] =
            benchmark::Counter(double(calls) * FRAMES, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    unit.reset();
    Foundation::NSRunLoop::mainRunLoop().advance(0.0);
}
BENCHMARK(BM_InstrumentBusyOrSilent)->ArgName("silent")->Arg(0)->Arg(1);

}  // namespace
