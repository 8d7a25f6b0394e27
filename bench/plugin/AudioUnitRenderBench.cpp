// Cost of the audio unit's render block around an empty sound: the host context, the buffers,
// slicing at event times and applying the events, with the heap allocations per render call.
#include <benchmark/benchmark.h>

#include <array>

#include "engine/iAudioEngine.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "tests/support/AllocationCount.hpp"

namespace {

using namespace Drevik;

// Two host parameters and no sound: what is measured is the unit's own work.
class QuietEngine : public iAudioEngine {
public:
    QuietEngine() : iAudioEngine(0, 2) {}
    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }

    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat level{
        &manager, 2200, "Volume", "COMMON_VOLUME", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UInt steps{
        &manager, 2300, "Steps", "TEST_STEPS", 64, 0, 127, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
};

// One 256-frame call at 48 kHz with a moving host transport and the given number of events,
// half parameter changes and half notes, spread over the call. Host changes post nothing to the
// main queue, so it needs no draining.
void BM_AudioUnitRenderBlock(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    constexpr unsigned FRAMES = 256;
    QuietEngine engine;
    const auto audioIO = AudioIO_for_iOS_Plugin::create(&engine);
    AudioUnit::HostRenderer host(audioIO->createAudioUnit(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, nullptr, {}));
    host.setTempo(128.0);
    host.setPlaying(true);
    if (!host.prepare(48000.0, 512)) {
        state.SkipWithError("the unit did not allocate");
        return;
    }

    auto renderOne = [&] {
        for (int event = 0; event < events; ++event) {
            const auto offset = AudioUnit::AUAudioFrameCount(event * FRAMES / unsigned(events));
            if (event % 2 == 0) {
                host.scheduleParameter(offset, 2200, float(event % 7) / 7.0f);
            } else {
                const std::array<std::uint8_t, 3> note{std::uint8_t(event % 4 == 1 ? 0x90 : 0x80), 60, 100};
                host.scheduleMIDI(offset, note);
            }
        }
        host.render(FRAMES);
    };
    for (int warmUp = 0; warmUp < 64; ++warmUp) renderOne();
    const long before = Test::threadAllocations().heap;
    long timedCalls = 0;
    for (auto _ : state) {
        renderOne();
        ++timedCalls;
    }
    const long allocated = Test::threadAllocations().heap - before;
    state.counters["allocs/call"] = static_cast<double>(allocated) / static_cast<double>(timedCalls);
    state.counters["time/frame"] = benchmark::Counter(static_cast<double>(timedCalls * FRAMES),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AudioUnitRenderBlock)->Arg(0)->Arg(8)->Arg(64);

}  // namespace
