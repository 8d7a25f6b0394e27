#ifndef DREVIK_PLUGIN_DREVIK_IOS_AUDIOUNIT_HPP
#define DREVIK_PLUGIN_DREVIK_IOS_AUDIOUNIT_HPP

#include <memory>
#include <optional>
#include <vector>

#include "engine/AutomationEventType.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/Parameter.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/audiounit/AUAudioUnit.hpp"
#include "plugin/AudioUnitRenderer.hpp"
#include "plugin/AUViewConfigurationResponder.hpp"
#include "plugin/EngineParameterTable.hpp"
#include "plugin/HostContextInfo.hpp"
#include "plugin/PendingHostParameterChanges.hpp"

namespace Drevik {

class AudioIO_for_iOS_Plugin;

// The audio unit the host sees: a stereo instrument over one engine. It has the engine's
// output channels on one output bus (and an input bus only for an engine with inputs), 44100 Hz
// until the host sets a format, and 1024 maximum frames until the host sets another. Its
// parameter tree holds one host parameter per engine parameter not hidden from the host, whose
// address is the parameter id and whose values are the engine's normalised values. Its state
// dictionary carries the engine's serialisation under "DrevikData"; its factory presets are the
// sound-preset library's host list.
//
// Threads: the render block on the host's render thread; setParam and deliveries on the main
// thread; state, presets, allocation and the tree's callbacks on host threads. The engine
// outlives its units (render calls and main-queue deliveries after it has gone do nothing).
//
// A host drives it with AudioUnit::HostRenderer: prepare (bus format, maximum frames, host
// blocks, allocation), schedule MIDI and parameter events, render, and run the main run loop
// between calls so that program changes and parameter forwarding happen.
class Drevik_iOS_AudioUnit : public AudioUnit::AUAudioUnit {
public:
    // What the extension registers as: an instrument, subtype "Cdrv", manufacturer "Drvk". A host
    // program asks for the unit with it; saved states carry it.
    static constexpr AudioUnit::AudioComponentDescription COMPONENT_DESCRIPTION{
        AudioUnit::kAudioUnitType_MusicDevice, AudioUnit::fourCharCode("Cdrv"), AudioUnit::fourCharCode("Drvk"), 0, 0};
    static constexpr AudioUnit::AUAudioFrameCount INITIAL_MAXIMUM_FRAMES_TO_RENDER = 1024;
    static constexpr double INITIAL_SAMPLE_RATE = 44100.0;
    // The platform's parameter flags of every host parameter: writable, readable, global meta.
    static constexpr AudioUnit::AudioUnitParameterOptions HOST_PARAMETER_FLAGS =
        AudioUnit::kAudioUnitParameterFlag_IsWritable | AudioUnit::kAudioUnitParameterFlag_IsReadable |
        AudioUnit::kAudioUnitParameterFlag_IsGlobalMeta;
    // The key of the engine's state in the state dictionary.
    static constexpr const char* kStateKey = "DrevikData";

    // The unit over that audio I/O's engine; none (with kAudioUnitErr_FailedInitialization) when
    // the engine is gone or has no outputs, or when a bus cannot be made.
    static std::shared_ptr<Drevik_iOS_AudioUnit> initWithAudioIO(
        std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO, const AudioUnit::AudioComponentDescription& description,
        Foundation::NSError* outError);
    ~Drevik_iOS_AudioUnit() override;

    // ---- Buses and rendering

    std::shared_ptr<AudioUnit::AUAudioUnitBusArray> inputBusses() override { return inputBuses_; }
    std::shared_ptr<AudioUnit::AUAudioUnitBusArray> outputBusses() override { return outputBuses_; }
    unsigned numOfInputChannels() const;
    unsigned numOfOutputChannels() const;

    // Also refuses bus formats with another channel count than the engine's.
    bool allocateRenderResourcesAndReturnError(Foundation::NSError* outError) override;
    void deallocateRenderResources() override;
    void reset() override;
    AudioUnit::AUInternalRenderBlock internalRenderBlock() override;

    const HostMusicalContextInfo& hostMusicalContextInfo() const { return renderer_->hostMusicalContextInfo(); }
    const HostTransportStateInfo& hostTransportStateInfo() const { return renderer_->hostTransportStateInfo(); }
    // The tempo of slices without host context; 0 until the core proposes one.
    double bpmForInternalSync() const { return renderer_->bpmForInternalSync(); }
    void setBpmForInternalSync(double beatsPerMinute) { renderer_->setBpmForInternalSync(beatsPerMinute); }
    // The host time of the latest render call, 0 after allocation.
    AudioUnit::UInt64 hostTime() const { return renderer_->hostTime(); }
    AudioIO_for_iOS_Plugin& audioIO() const { return renderer_->audioIO(); }

    // ---- View configurations: answered by the requesting view controller, while it lives

    void setAuVwCtrlr(std::weak_ptr<AUViewConfigurationResponder> viewController) {
        auVwCtrlr_ = std::move(viewController);
    }
    Foundation::NSIndexSet supportedViewConfigurations(
        const std::vector<AudioUnit::AUAudioUnitViewConfiguration>& availableViewConfigurations) override;
    void selectViewConfiguration(const AudioUnit::AUAudioUnitViewConfiguration& viewConfiguration) override;

    // ---- Host parameters

    // Main thread: hands the parameter's current value to its host parameter, shaped by the kind
    // of change (plain set; gesture begin, update, end; single set). The unit's own sets never
    // reach the tree's implementor observer.
    void setParam(const Parameter& parameter, AutomationEventType type);
    // Any thread: keeps an engine-side change for the host; true when the caller must post one
    // deliverQueuedParamToHost for it (nothing of that parameter was waiting).
    bool queueParamForHost(int parameterID, AutomationEventType type);
    // Main thread: setParam for every change of that parameter waiting, in order.
    void deliverQueuedParamToHost(int parameterID);
    // The manager's important parameters, at most count of them; without any, the base's answer.
    std::vector<AudioUnit::AUParameterAddress> parametersForOverviewWithCount(AudioUnit::NSInteger count) override;

    // ---- State

    // "DrevikData" -> the engine's full state for the host, plus the base's entries.
    Foundation::PropertyList fullState() override;
    // A dictionary with "DrevikData" goes to the engine (a value that is not text is ignored);
    // any other to the base.
    void setFullState(const Foundation::PropertyList& state) override;
    // setFullState, answering false when the state has "DrevikData" but the engine does not take
    // it (not text, or not a state the engine reads); a state left to the base answers true.
    bool restoreFullState(const Foundation::PropertyList& state);
    Foundation::PropertyList fullStateForDocument() override;
    void setFullStateForDocument(const Foundation::PropertyList& state) override;

    // ---- Factory presets

    // The sound-preset library's host list (its factory documents, or its programs while the
    // host switch is on), numbered from 0 and named by their file names without extension.
    std::vector<AudioUnit::AUAudioUnitPreset> factoryPresets() override;
    // Loads the entry of that list whose number and name the preset has; any other preset is
    // refused. Either way the base's current preset stays as it was.
    void setCurrentPreset(const std::optional<AudioUnit::AUAudioUnitPreset>& preset) override;
    // setCurrentPreset, answering whether the preset named an entry whose document loaded.
    bool loadPreset(const std::optional<AudioUnit::AUAudioUnitPreset>& preset);

private:
    explicit Drevik_iOS_AudioUnit(const AudioUnit::AudioComponentDescription& description);

    bool initWithComponentDescription(std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO);
    std::shared_ptr<AudioUnit::AUParameterTree> createParameterTree() const;
    // None once the engine is gone.
    iAudioEngine* engine() const;
    bool drivesEngine() const;
    // None when the engine has no document library of sound presets.
    PresetDocFileManager* soundPresetLibrary() const;

    std::shared_ptr<const EngineParameterTable> parameters_;
    std::shared_ptr<AudioUnitRenderer> renderer_;
    std::shared_ptr<AudioUnit::AUAudioUnitBusArray> inputBuses_;
    std::shared_ptr<AudioUnit::AUAudioUnitBusArray> outputBuses_;
    std::unique_ptr<PendingHostParameterChanges> pendingHostChanges_;
    std::weak_ptr<AUViewConfigurationResponder> auVwCtrlr_;
};

}  // namespace Drevik

#endif
