#ifndef DREVIK_TESTS_SYNTH_ENGINERIG_HPP
#define DREVIK_TESTS_SYNTH_ENGINERIG_HPP

#include <deque>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "engine/UnforwardedAudioIO.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "synth/iSynthAudioEngine.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/synth/InstrumentRig.hpp"

namespace Drevik::Test {

using NotificationID = iAudioEngine::NotificationID;
using Notification = std::pair<NotificationID, int>;

// The document kinds of the product with every directory below root (made here).
iSynthAudioEngine::Config configBelow(const std::filesystem::path& root);

// A synthesizer layer over the probe instrument, on a manager of its own.
class ProbeSynthEngine : public iSynthAudioEngine {
public:
    explicit ProbeSynthEngine(const Config& config) : iSynthAudioEngine(0, 2, config) {}

    using iSynthAudioEngine::deserialize;
    using iSynthAudioEngine::initialize;
    using iSynthAudioEngine::serialize;

    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }
    iInstrument& instrument() override { return probe; }
    const iInstrument& instrument() const override { return probe; }

    ParameterManager manager{"Probe", 2};
    ProbeInstrument probe{4, 3};
};

// The product engine as the core makes it.
class ProductEngine : public Cendrova::AudioEngine {
public:
    explicit ProductEngine(const Config& config) : Cendrova::AudioEngine(config, "Cendrova", 2) {}
};

struct NotificationRecorder : iAudioEngine::NotificationObserver {
    void receiveAudioEngineNotification(NotificationID id, int value) override { received.emplace_back(id, value); }
    // Delivers what is queued and answers the notifications of one kind, emptied.
    std::vector<int> take(NotificationID id);
    std::vector<Notification> received;
};

struct MidiRecorder : iAudioEngine::MidiObserver {
    void receiveMidi(const MidiMessage& message) override { received.push_back(message); }
    std::vector<MidiMessage> received;
};

// An engine with its audio I/O and observers in a fresh home, driven block by block at 120 BPM
// on its own clock; the output of the last block stays in left and right.
template <typename Engine>
struct EngineRig {
    static constexpr float SAMPLE_RATE = 48000.0f;

    explicit EngineRig(unsigned frames = 256) : frames(frames), left(frames), right(frames) {
        engine.addNotificationObserver(&notifications);
        engine.addMidiNoteObserver(&midi);
        engine.setMaximumFramesToRender(frames);
        engine.allocateRenderResources(SAMPLE_RATE);
    }

    // One block; the processed MIDI that the engine reported is added to midi.received.
    void render(const std::deque<MidiMessage>& messages = {}, const SyncInformation& sync = {}) {
        engine.renderBlock_callFrom_AudioIO({}, {left.data(), right.data()}, frames, SAMPLE_RATE, messages, sync);
        midi.dispatch();
    }

    TemporaryHome home;
    Engine engine{configBelow(home.path())};
    UnforwardedAudioIO audioIO{&engine};
    NotificationRecorder notifications;
    MidiRecorder midi;
    unsigned frames;
    std::vector<float> left, right;
};

}  // namespace Drevik::Test

#endif
