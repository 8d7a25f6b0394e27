/*
 * Stands between a host and a unit's own render block. The host gets callable blocks that share
 * one RenderContext with the unit: the scheduling blocks add events to a pending list, and each
 * accepted render call moves the due ones to a second list and passes them to the internal block.
 * Rendering is refused until resources are allocated, and the frame limit is fixed at that moment.
 * The rest holds host blocks, parameters and the current preset under a mutex, and saves or
 * restores parameter values as a property list.
 */
#include "platform/audiounit/AUAudioUnit.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "platform/audiounit/AudioUnitError.hpp"
#include "platform/audiounit/AURenderEventList.hpp"

namespace Drevik::AudioUnit {

using Foundation::PropertyList;

// What the host-facing blocks share with the unit. The render context alone touches the event
// lists; allocation resets them while no render call runs.
struct AUAudioUnit::RenderContext {
    // Set last during allocation with release order and read first in a render call with acquire
    // order, so a call that sees true also sees the prepared lists and frame limit.
    std::atomic<bool> allocated{false};
    std::atomic<AUAudioFrameCount> maximumFrames{0};  // in force since allocation
    std::mutex blockMutex;
    AUInternalRenderBlock internalBlock;  // fetched once, before any host block exists
    // Events waiting for their time. Neither list has a lock, so the scheduling blocks must be
    // called in the render context too.
    AURenderEventList pending;
    // The events of the current render call; empty between calls.
    AURenderEventList due;
};

namespace {
// Sample times beyond this cannot be real and would overflow the event arithmetic.
constexpr double LARGEST_SAMPLE_TIME = 4611686018427387904.0;  // 2^62
}  // namespace

AUAudioUnit::AUAudioUnit(const AudioComponentDescription& componentDescription)
    : description_(componentDescription), render_(std::make_shared<RenderContext>()) {}

AUAudioUnit::~AUAudioUnit() = default;

std::shared_ptr<AUAudioUnitBusArray> AUAudioUnit::inputBusses() { return nullptr; }
std::shared_ptr<AUAudioUnitBusArray> AUAudioUnit::outputBusses() { return nullptr; }

// Refused while allocated, because the render block works with the copy taken at allocation. On
// failure the old limit stays and outError tells which rule was broken.
bool AUAudioUnit::setMaximumFramesToRender(AUAudioFrameCount frames, Foundation::NSError* outError) {
    if (renderResourcesAllocated()) {
        setAudioUnitError(outError, kAudioUnitErr_Initialized, "render resources are allocated");
        return false;
    }
    if (frames == 0 || frames > LARGEST_MAXIMUM_FRAMES_TO_RENDER) {
        setAudioUnitError(outError, kAudioUnitErr_InvalidPropertyValue, "maximum frames out of range");
        return false;
    }
    maximumFramesToRender_.store(frames, std::memory_order_relaxed);
    return true;
}

bool AUAudioUnit::renderResourcesAllocated() const { return render_->allocated.load(std::memory_order_acquire); }

bool AUAudioUnit::allocateRenderResourcesAndReturnError(Foundation::NSError*) {
    // Drops events left from an earlier allocation, whose sample times may mean nothing on the new
    // timeline.
    render_->pending.clear();
    render_->due.clear();
    render_->pending.reserve(RESERVED_SCHEDULED_EVENTS);
    render_->due.reserve(RESERVED_SCHEDULED_EVENTS);
    render_->maximumFrames.store(maximumFramesToRender(), std::memory_order_relaxed);
    // Must stay the last store, as it opens the gate for render calls.
    render_->allocated.store(true, std::memory_order_release);
    return true;
}

// Clears the flag alone: later render calls report an uninitialized unit, and the lists keep their
// contents until the next allocation.
void AUAudioUnit::deallocateRenderResources() { render_->allocated.store(false, std::memory_order_release); }

void AUAudioUnit::reset() {}

// An empty block means there is nothing to render with; renderBlock's result then returns
// kAudioUnitErr_Uninitialized even after allocation.
AUInternalRenderBlock AUAudioUnit::internalRenderBlock() { return {}; }

AURenderBlock AUAudioUnit::renderBlock() {
    {
        // Fetched under the lock and before the host's block is returned, so that block can read
        // it while rendering without locking.
        std::lock_guard lock(render_->blockMutex);
        if (!render_->internalBlock) render_->internalBlock = internalRenderBlock();
    }
    // Holds the shared context and not the unit, so the block's own data stays valid if the host
    // keeps it after the unit is gone.
    return [context = render_](AudioUnitRenderActionFlags* actionFlags, const AudioTimeStamp* timestamp,
                               AUAudioFrameCount frameCount, NSInteger outputBusNumber, AudioBufferList* outputData,
                               const AURenderPullInputBlock& pullInputBlock) -> AUAudioUnitStatus {
        if (!context->allocated.load(std::memory_order_acquire) || !context->internalBlock) {
            return kAudioUnitErr_Uninitialized;
        }
        if (frameCount > context->maximumFrames.load(std::memory_order_relaxed)) {
            return kAudioUnitErr_TooManyFramesToProcess;
        }
        // The comparison is negated so that a NaN sample time, for which every ordering test is
        // false, is refused along with infinite and huge ones.
        if (timestamp == nullptr || outputData == nullptr ||
            outputData->mNumberBuffers > AudioBufferList::MAXIMUM_BUFFERS ||
            !(std::fabs(timestamp->mSampleTime) < LARGEST_SAMPLE_TIME)) {
            return kAudio_ParamError;
        }
        const auto start = AUEventSampleTime(timestamp->mSampleTime);
        // Immediate events take the slice's start as their time first, so that the move below
        // finds them due.
        context->pending.resolveImmediateTimes(start);
        // With a start of 1000 and 512 frames the limit is 1512: an event at 1511 goes to this
        // call and one at 1512 waits for the next. There is no lower limit, so late events are
        // delivered too.
        context->pending.moveEventsBefore(start + AUEventSampleTime(frameCount), context->due);
        const AURenderEvent* events = context->due.link();
        const AUAudioUnitStatus status = context->internalBlock(actionFlags, timestamp, frameCount, outputBusNumber,
                                                                outputData, events, pullInputBlock);
        // The event list passed to the internal block comes from this storage, so it can be
        // cleared only after the block returns, and the block must not keep the pointer.
        context->due.clear();
        return status;
    };
}

AUScheduleParameterBlock AUAudioUnit::scheduleParameterBlock() {
    // The block takes the ramp before the address, while addParameter takes it last; mind the
    // order when changing either.
    return [context = render_](AUEventSampleTime time, AUAudioFrameCount rampFrames, AUParameterAddress address,
                               AUValue value) { context->pending.addParameter(time, address, value, rampFrames); };
}

AUScheduleMIDIEventBlock AUAudioUnit::scheduleMIDIEventBlock() {
    return
        [context = render_](AUEventSampleTime time, std::uint8_t cable, NSInteger length, const std::uint8_t* bytes) {
            // Takes messages of one to three bytes, such as a note-on; longer ones, such as system
            // exclusive, are dropped without notice.
            if (bytes == nullptr || length < 1 || length > 3) return;
            context->pending.addMIDI(time, std::span<const std::uint8_t>(bytes, std::size_t(length)), cable);
        };
}

AUHostMusicalContextBlock AUAudioUnit::musicalContextBlock() const {
    // The lock covers just the copy, so the caller runs the host's block without holding the
    // mutex. The other accessors work the same way.
    std::lock_guard lock(mutex_);
    return musicalContextBlock_;
}

void AUAudioUnit::setMusicalContextBlock(AUHostMusicalContextBlock block) {
    std::lock_guard lock(mutex_);
    musicalContextBlock_ = std::move(block);
}

AUHostTransportStateBlock AUAudioUnit::transportStateBlock() const {
    std::lock_guard lock(mutex_);
    return transportStateBlock_;
}

void AUAudioUnit::setTransportStateBlock(AUHostTransportStateBlock block) {
    std::lock_guard lock(mutex_);
    transportStateBlock_ = std::move(block);
}

std::shared_ptr<AUParameterTree> AUAudioUnit::parameterTree() const {
    std::lock_guard lock(mutex_);
    return parameterTree_;
}

void AUAudioUnit::setParameterTree(std::shared_ptr<AUParameterTree> tree) {
    std::lock_guard lock(mutex_);
    parameterTree_ = std::move(tree);
}

std::vector<AUParameterAddress> AUAudioUnit::parametersForOverviewWithCount(NSInteger) { return {}; }

// Values are stored under the decimal address: a parameter at address 12 with value 0.5 is saved
// as "12": 0.5 inside "data". Without a tree "data" is an empty object, which restores as no
// change.
PropertyList AUAudioUnit::baseState() const {
    PropertyList state = {{"type", description_.componentType},
                          {"subtype", description_.componentSubType},
                          {"manufacturer", description_.componentManufacturer},
                          {"version", 0}};
    PropertyList data = PropertyList::object();
    if (const auto tree = parameterTree()) {
        for (const auto& parameter : tree->allParameters()) {
            data[std::to_string(parameter->address())] = parameter->value();
        }
    }
    state["data"] = std::move(data);
    return state;
}

void AUAudioUnit::restoreBaseState(const PropertyList& state) {
    if (!state.is_object()) return;
    // A missing key does not count as a mismatch, but a key that is present must be an unsigned
    // number equal to ours. One mismatch rejects the whole state before any parameter is touched.
    const auto isOther = [&](const char* key, OSType ours) {
        const auto found = state.find(key);
        return found != state.end() && !(found->is_number_unsigned() && found->get<std::uint64_t>() == ours);
    };
    if (isOther("type", description_.componentType) || isOther("subtype", description_.componentSubType) ||
        isOther("manufacturer", description_.componentManufacturer)) {
        return;
    }
    const auto data = state.find("data");
    const auto tree = parameterTree();
    if (data == state.end() || !data->is_object() || !tree) return;
    for (const auto& [key, value] : data->items()) {
        // Nineteen digits reach at most 9999999999999999999, which fits in 64 bits, so std::stoull
        // below cannot overflow or throw. A bad entry is skipped and the others still apply.
        if (!value.is_number() || key.empty() || key.size() > 19 ||
            key.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const double number = value.get<double>();
        if (!std::isfinite(number)) continue;
        const auto parameter = tree->parameterWithAddress(std::stoull(key));
        // Clamped before narrowing because converting a double beyond float's range is undefined:
        // 1e300 becomes FLT_MAX. Unknown addresses are ignored, and parameters not named in the
        // state keep their values.
        if (parameter) parameter->setValue(AUValue(std::clamp(number, -double(FLT_MAX), double(FLT_MAX))));
    }
}

// The full state and the document state share one format here, so either can be restored through
// the other's setter.
PropertyList AUAudioUnit::fullState() { return baseState(); }
void AUAudioUnit::setFullState(const PropertyList& state) { restoreBaseState(state); }
PropertyList AUAudioUnit::fullStateForDocument() { return baseState(); }
void AUAudioUnit::setFullStateForDocument(const PropertyList& state) { restoreBaseState(state); }

std::vector<AUAudioUnitPreset> AUAudioUnit::factoryPresets() { return {}; }

std::optional<AUAudioUnitPreset> AUAudioUnit::currentPreset() {
    std::lock_guard lock(mutex_);
    return currentPreset_;
}

// Remembers the choice and nothing more; no parameter changes here.
void AUAudioUnit::setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) {
    std::lock_guard lock(mutex_);
    currentPreset_ = preset;
}

// Accepts every offered configuration by returning all its indexes: three offered give 0, 1 and 2,
// and none give an empty set.
Foundation::NSIndexSet AUAudioUnit::supportedViewConfigurations(
    const std::vector<AUAudioUnitViewConfiguration>& availableViewConfigurations) {
    Foundation::NSIndexSet all;
    for (NSUInteger index = 0; index < availableViewConfigurations.size(); ++index) all.insert(index);
    return all;
}

void AUAudioUnit::selectViewConfiguration(const AUAudioUnitViewConfiguration&) {}

}  // namespace Drevik::AudioUnit
