#ifndef DREVIK_TESTS_PLUGIN_AUDIOUNITRIG_HPP
#define DREVIK_TESTS_PLUGIN_AUDIOUNITRIG_HPP

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ParameterObserver.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/audiounit/HostBufferList.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "tests/plugin/SineTestEngine.hpp"

namespace Drevik::Test {

inline constexpr AudioUnit::AudioComponentDescription SINE_UNIT_DESCRIPTION{
    AudioUnit::kAudioUnitType_MusicDevice, AudioUnit::fourCharCode("Sine"), AudioUnit::fourCharCode("Test"), 0, 0};

// Records the engine's parameter changes with their originators.
struct ParameterChangeRecorder : ParameterObserver {
    struct Change {
        int id;
        Token token;
        AutomationEventType type;
    };
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        changes.push_back({parameter->id(), token, type});
    }
    std::vector<Change> changes;
};

// Records what the host's side of the tree hears: values and automation events.
struct HostTreeListener {
    explicit HostTreeListener(AudioUnit::AUParameterTree& tree);
    ~HostTreeListener();
    HostTreeListener(const HostTreeListener&) = delete;
    HostTreeListener& operator=(const HostTreeListener&) = delete;

    AudioUnit::AUParameterTree& tree;
    std::vector<std::pair<AudioUnit::AUParameterAddress, AudioUnit::AUValue>> values;
    std::vector<AudioUnit::AUParameterAutomationEvent> events;
    AudioUnit::AUParameterObserverToken valueToken = 0;
    AudioUnit::AUParameterObserverToken automationToken = 0;
};

// An engine, its audio I/O and an audio unit as a view controller would make them. The main
// queue is drained when the rig goes, so no queued work outlives the engine.
struct AudioUnitRig {
    explicit AudioUnitRig(unsigned inputs = 0, unsigned outputs = 2);
    explicit AudioUnitRig(const std::filesystem::path& presetRoot);
    ~AudioUnitRig();
    AudioUnitRig(const AudioUnitRig&) = delete;
    AudioUnitRig& operator=(const AudioUnitRig&) = delete;

    AudioUnit::AUParameter& hostParameter(int id) const;
    ParameterChangeRecorder& recordEngineChanges();

    SineTestEngine engine;
    std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO;
    std::shared_ptr<Drevik_iOS_AudioUnit> unit;
    std::unique_ptr<ParameterChangeRecorder> recorder;
};

void drainMainQueue();

// Checks that the unit's tree holds exactly one host parameter per engine parameter that is not
// hidden from the host, in ascending id order, each mirroring its engine parameter (identifier,
// name, address, normalised bounds, flags, value), and the number of them. Any engine will do.
void expectTreeMirrorsVisibleParameters(const Drevik_iOS_AudioUnit& unit, const iAudioEngine& engine);

// A render call made by hand: the host's own buffers (or none), a chosen time stamp.
struct DirectRender {
    static constexpr AudioUnit::AUAudioFrameCount CAPACITY = 4096;

    explicit DirectRender(AudioUnit::AUAudioUnit& unit, AudioUnit::UInt32 buffers = 2);
    AudioUnit::AUAudioUnitStatus operator()(AudioUnit::AUAudioFrameCount frames, double sampleTime = 0.0,
                                            AudioUnit::UInt64 hostTime = 0);
    // Whether every host sample still holds the marker written before the call.
    bool untouched() const;

    AudioUnit::AURenderBlock block;
    std::vector<std::vector<float>> samples;
    AudioUnit::AudioBufferList list;
};

}  // namespace Drevik::Test

#endif
