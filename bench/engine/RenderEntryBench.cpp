// Cost of the engine's render entry around an empty sound: MIDI gathering, the clock, the
// mapper and the observer queues, with the heap allocations it makes per block.
#include <benchmark/benchmark.h>

#include <deque>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "engine/UnforwardedAudioIO.hpp"
#include "tests/support/AllocationCount.hpp"

namespace {

using namespace Drevik;

class SilentEngine : public iAudioEngine {
public:
    SilentEngine() : iAudioEngine(0, 2) {}
    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }

    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat cutoff{
        &manager, 15110, "Cutoff", "FLT_1_CUTOFF", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
};

struct NullMidiObserver : iAudioEngine::MidiObserver {
    void receiveMidi(const MidiMessage&) override {}
};

struct NullNotificationObserver : iAudioEngine::NotificationObserver {
    void receiveAudioEngineNotification(iAudioEngine::NotificationID, int) override {}
};

// One 256-frame block at 48 kHz with the given number of host messages (notes and a mapped
// controller), the screens sending one note per block, and the observers drained every eighth
// block as the main thread's timer would.
void BM_RenderEntry(benchmark::State& state) {
    const int messages = static_cast<int>(state.range(0));
    SilentEngine engine;
    UnforwardedAudioIO audioIO(&engine);
    NullMidiObserver midiObserver;
    NullNotificationObserver notifications;
    engine.addMidiNoteObserver(&midiObserver);
    engine.addNotificationObserver(&notifications);
    engine.midiParamMapper().newElement(15110, MidiParamMapper::MidiKey(-1, 0xB0, 74));

    constexpr unsigned FRAMES = 256;
    std::vector<float> left(FRAMES), right(FRAMES);
    const iAudioEngine::ChannelOutputs outputs{left.data(), right.data()};
    std::deque<MidiMessage> midi;
    for (int i = 0; i < messages; ++i) {
        midi.emplace_back(i % 2 == 0 ? 0x90 : 0xB0, i % 2 == 0 ? 60 + i % 12 : 74, (i * 13) % 128);
    }
    SyncInformation sync;
    sync.method = SyncMethod::HOST;
    sync.tempo = 128.0;

    long blocks = 0;
    auto renderOne = [&] {
        engine.sendMidi(MidiMessage(0x90, 64, 100));
        audioIO.renderBlock({}, outputs, FRAMES, 48000.0f, midi, sync);
        sync.beatPosition += 128.0 / 60.0 * FRAMES / 48000.0;
        if (++blocks % 8 == 0) {
            midiObserver.dispatch();
            notifications.dispatch();
        }
    };
    for (int warmUp = 0; warmUp < 64; ++warmUp) {
        renderOne();
    }
    const long before = Test::threadAllocations().heap;
    long timedBlocks = 0;
    for (auto _ : state) {
        renderOne();
        ++timedBlocks;
    }
    const long allocated = Test::threadAllocations().heap - before;
    state.counters["allocs/block"] = static_cast<double>(allocated) / static_cast<double>(timedBlocks);
    state.counters["time/frame"] = benchmark::Counter(static_cast<double>(timedBlocks * FRAMES),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderEntry)->Arg(0)->Arg(16)->Arg(64);

}  // namespace
