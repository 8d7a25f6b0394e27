#ifndef DREVIK_PLUGIN_AUDIOUNITRENDERER_HPP
#define DREVIK_PLUGIN_AUDIOUNITRENDERER_HPP

#include <atomic>
#include <deque>
#include <memory>

#include "engine/iAudioEngine.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/SyncInformation.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "plugin/Apple/AudioUnit/BufferedAudioBus.hpp"
#include "plugin/EngineParameterTable.hpp"
#include "plugin/HostContextInfo.hpp"

namespace Drevik {

class AudioIO_for_iOS_Plugin;

// What the audio unit's render block works on: the audio I/O, the buses and their buffers, the
// host's context of the latest call, the fallback tempo and the host time. The unit and every
// render block it hands out share it, so a block never outlives what it renders with, and it
// refers to nothing that holds the unit.
//
// A render call reads the host context, gets its buffers, cuts the call into slices at the
// times of its events (parameter events applied at once, MIDI events queued for the next slice)
// and renders each slice through the audio I/O into the engine.
//
// Threads: render runs on the host's render thread, never during allocate or deallocate. The
// fallback tempo, the host time and the context copies are atomic or published whole, so any
// thread may read or write them.
class AudioUnitRenderer : public std::enable_shared_from_this<AudioUnitRenderer> {
public:
    AudioUnitRenderer(std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO,
                      std::shared_ptr<const EngineParameterTable> parameters, unsigned numberOfInputs,
                      unsigned numberOfOutputs, std::unique_ptr<Apple::AudioUnit::BufferedInputBus> inputBus,
                      std::unique_ptr<Apple::AudioUnit::BufferedOutputBus> outputBus);
    AudioUnitRenderer(const AudioUnitRenderer&) = delete;
    AudioUnitRenderer& operator=(const AudioUnitRenderer&) = delete;

    // Host threads. Refuses a bus format whose channel count is not the engine's
    // (kAudioUnitErr_FormatNotSupported); otherwise sizes every buffer for maximumFrames, takes
    // the host's blocks and zeroes the host time.
    bool allocate(AudioUnit::AUAudioFrameCount maximumFrames, AudioUnit::AUHostMusicalContextBlock musicalContext,
                  AudioUnit::AUHostTransportStateBlock transportState, Foundation::NSError* outError);
    void deallocate();

    // Render thread: one render call. Statuses: the input pull's own on failure;
    // kAudio_ParamError for an output list with more buffers than the engine has outputs, with a
    // buffer too small for the frames, or, rendering in place over the input, with another
    // buffer count than the input's; kAudioUnitErr_Uninitialized before allocation. A refused
    // call renders nothing and applies no event. Once another audio I/O has taken over the
    // engine the call renders silence.
    AudioUnit::AUAudioUnitStatus render(AudioUnit::AudioUnitRenderActionFlags* actionFlags,
                                        const AudioUnit::AudioTimeStamp* timestamp,
                                        AudioUnit::AUAudioFrameCount frameCount, AudioUnit::NSInteger outputBusNumber,
                                        AudioUnit::AudioBufferList* outputData, const AudioUnit::AURenderEvent* events,
                                        const AudioUnit::AURenderPullInputBlock& pullInputBlock);

    // The tempo source of a render call: the host's transport while it moves, else the host's
    // tempo, else (no musical context) the fallback tempo. Tempo and metre that are not usable
    // numbers give 120 and 4/4.
    static SyncInformation syncInformation(const HostMusicalContextInfo::Values& musicalContext,
                                           const HostTransportStateInfo::Values& transportState,
                                           double bpmForInternalSync);
    // The same for a slice that starts offset frames into the call: a moving transport's beat
    // position moves on with the frames, so the clock never runs back inside a call.
    static SyncInformation sliceSyncInformation(const SyncInformation& callSync, AudioUnit::AUAudioFrameCount offset,
                                                double sampleRate);

    const HostMusicalContextInfo& hostMusicalContextInfo() const { return musicalContext_; }
    const HostTransportStateInfo& hostTransportStateInfo() const { return transportState_; }
    double bpmForInternalSync() const { return bpmForInternalSync_.load(std::memory_order_relaxed); }
    // A tempo that is not a finite number is ignored.
    void setBpmForInternalSync(double beatsPerMinute);
    // The host time of the latest render call, 0 after allocation.
    AudioUnit::UInt64 hostTime() const { return hostTime_.load(std::memory_order_relaxed); }

    AudioIO_for_iOS_Plugin& audioIO() const { return *audioIO_; }
    Apple::AudioUnit::BufferedInputBus* inputBus() const { return inputBus_.get(); }
    Apple::AudioUnit::BufferedOutputBus& outputBus() const { return *outputBus_; }

private:
    bool isOutputListUsable(const AudioUnit::AudioBufferList& output, AudioUnit::AUAudioFrameCount frameCount) const;
    void prepareOutputList(AudioUnit::AudioBufferList& output, const AudioUnit::AudioBufferList* input,
                           AudioUnit::AUAudioFrameCount frameCount);
    void applyEvent(const AudioUnit::AURenderEvent& event);
    void renderSlice(iAudioEngine& engine, const AudioUnit::AudioBufferList* input, const SyncInformation& callSync,
                     AudioUnit::AUAudioFrameCount offset, AudioUnit::AUAudioFrameCount frames);
    void postProgramLoad();

    const std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO_;
    const std::shared_ptr<const EngineParameterTable> parameters_;
    const unsigned numberOfInputs_;
    const unsigned numberOfOutputs_;
    const std::unique_ptr<Apple::AudioUnit::BufferedInputBus> inputBus_;
    const std::unique_ptr<Apple::AudioUnit::BufferedOutputBus> outputBus_;

    HostMusicalContextInfo musicalContext_;
    HostTransportStateInfo transportState_;
    std::atomic<double> bpmForInternalSync_{0.0};
    std::atomic<AudioUnit::UInt64> hostTime_{0};
    std::atomic<bool> allocated_{false};
    std::atomic<bool> programLoadPosted_{false};
    double sampleRate_ = 44100.0;  // set at allocation

    // Render thread only, sized at allocation.
    std::deque<MidiMessage> midi_;
    iAudioEngine::ChannelInputs inputs_;
    iAudioEngine::ChannelOutputs outputs_;
    iAudioEngine::ChannelOutputs outputStarts_;
};

}  // namespace Drevik

#endif
