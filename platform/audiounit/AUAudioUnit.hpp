#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNIT_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNIT_HPP

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audiounit/AUAudioUnitBus.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::AudioUnit {

// The base of an audio unit. A subclass supplies its buses, its parameter tree and its internal
// render block; the host configures formats and maximumFramesToRender, installs its musical-context
// and transport blocks, allocates render resources, schedules events and calls renderBlock().
//
// Threads: renderBlock() and the schedule blocks run in the host's render context (one thread at a
// time, never while resources are being allocated or deallocated); everything else runs on host
// or main threads.
class AUAudioUnit : public std::enable_shared_from_this<AUAudioUnit> {
public:
    static constexpr AUAudioFrameCount DEFAULT_MAXIMUM_FRAMES_TO_RENDER = 512;
    static constexpr AUAudioFrameCount LARGEST_MAXIMUM_FRAMES_TO_RENDER = 1u << 20;
    // Scheduled events that fit without an allocation in the render context.
    static constexpr std::size_t RESERVED_SCHEDULED_EVENTS = 1024;

    explicit AUAudioUnit(const AudioComponentDescription& componentDescription);
    virtual ~AUAudioUnit();
    AUAudioUnit(const AUAudioUnit&) = delete;
    AUAudioUnit& operator=(const AUAudioUnit&) = delete;

    const AudioComponentDescription& componentDescription() const { return description_; }

    // Buses: none in the base.
    virtual std::shared_ptr<AUAudioUnitBusArray> inputBusses();
    virtual std::shared_ptr<AUAudioUnitBusArray> outputBusses();

    AUAudioFrameCount maximumFramesToRender() const { return maximumFramesToRender_.load(std::memory_order_relaxed); }
    // kAudioUnitErr_Initialized while resources are allocated; kAudioUnitErr_InvalidPropertyValue
    // for 0 or more than LARGEST_MAXIMUM_FRAMES_TO_RENDER.
    bool setMaximumFramesToRender(AUAudioFrameCount frames, Foundation::NSError* outError = nullptr);

    bool renderResourcesAllocated() const;
    // Overrides call the base first and return false on its failure; an override that fails after
    // the base succeeded calls deallocateRenderResources() before returning false.
    virtual bool allocateRenderResourcesAndReturnError(Foundation::NSError* outError);
    // Overrides call the base last.
    virtual void deallocateRenderResources();
    virtual void reset();

    // The subclass's render block; the base asks for it once, on the first renderBlock() request,
    // and keeps it as long as the unit or a block handed out lives, so it must not hold the unit.
    virtual AUInternalRenderBlock internalRenderBlock();
    // The block a host calls. It answers kAudioUnitErr_Uninitialized before allocation (or without an
    // internal block), kAudioUnitErr_TooManyFramesToProcess above the maximumFramesToRender in force
    // at allocation, and kAudio_ParamError without a time stamp or output list; in those cases it
    // touches no buffer. Otherwise it hands the internal block, as one sorted linked list, every
    // scheduled event whose time falls before the end of the call (late ones included); later ones
    // wait for their call.
    AURenderBlock renderBlock();
    AUScheduleParameterBlock scheduleParameterBlock();
    // Channel messages of 1 to 3 bytes; other lengths are not scheduled.
    AUScheduleMIDIEventBlock scheduleMIDIEventBlock();

    AUHostMusicalContextBlock musicalContextBlock() const;
    void setMusicalContextBlock(AUHostMusicalContextBlock block);
    AUHostTransportStateBlock transportStateBlock() const;
    void setTransportStateBlock(AUHostTransportStateBlock block);

    std::shared_ptr<AUParameterTree> parameterTree() const;
    void setParameterTree(std::shared_ptr<AUParameterTree> tree);
    // Base: none.
    virtual std::vector<AUParameterAddress> parametersForOverviewWithCount(NSInteger count);

    // Base state: "type", "subtype", "manufacturer", "version" and "data" (parameter address as
    // decimal text -> value). Setting a state of another component changes nothing; otherwise each
    // known parameter in "data" is set as a host would set it.
    virtual Foundation::PropertyList fullState();
    virtual void setFullState(const Foundation::PropertyList& state);
    virtual Foundation::PropertyList fullStateForDocument();
    virtual void setFullStateForDocument(const Foundation::PropertyList& state);

    // Base: no factory presets; the current preset is stored as given.
    virtual std::vector<AUAudioUnitPreset> factoryPresets();
    virtual std::optional<AUAudioUnitPreset> currentPreset();
    virtual void setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset);

    // Base: every configuration is supported; selecting one does nothing.
    virtual Foundation::NSIndexSet supportedViewConfigurations(
        const std::vector<AUAudioUnitViewConfiguration>& availableViewConfigurations);
    virtual void selectViewConfiguration(const AUAudioUnitViewConfiguration& viewConfiguration);

private:
    struct RenderContext;

    Foundation::PropertyList baseState() const;
    void restoreBaseState(const Foundation::PropertyList& state);

    const AudioComponentDescription description_;
    std::atomic<AUAudioFrameCount> maximumFramesToRender_{DEFAULT_MAXIMUM_FRAMES_TO_RENDER};
    const std::shared_ptr<RenderContext> render_;  // shared with the blocks handed out

    mutable std::mutex mutex_;
    AUHostMusicalContextBlock musicalContextBlock_;
    AUHostTransportStateBlock transportStateBlock_;
    std::shared_ptr<AUParameterTree> parameterTree_;
    std::optional<AUAudioUnitPreset> currentPreset_;
};

// What an extension's principal object answers: the host asks it for its audio unit.
class AUAudioUnitFactory {
public:
    virtual ~AUAudioUnitFactory() = default;
    virtual std::shared_ptr<AUAudioUnit> createAudioUnitWithComponentDescription(
        const AudioComponentDescription& description, Foundation::NSError* outError) = 0;
};

}  // namespace Drevik::AudioUnit

#endif
