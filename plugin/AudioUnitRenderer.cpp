/*
 * Turns one host render call into a run of engine renders. allocate must succeed first; render
 * then takes the host's context, checks the output list, pulls input, settles a start address for
 * each engine output and walks the event list, so that a slice runs with the parameters and MIDI
 * due at its start. Slices add their offset to the same start addresses and so fill the buffers
 * one after another. A pending program change is handed from the render thread to the main queue.
 */
#include "plugin/AudioUnitRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audiounit/AudioUnitError.hpp"
#include "platform/foundation/Dispatch.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"

namespace Drevik {

using namespace AudioUnit;

namespace {

constexpr UInt32 BYTES_PER_FRAME = sizeof(float);

bool isUsableTempo(double tempo) { return std::isfinite(tempo); }

// The host's metre when both parts are whole positive numbers an int holds, else 4/4.
TimeSignature timeSignatureOf(double numerator, std::int64_t denominator) {
    constexpr double LARGEST = double(std::numeric_limits<std::int32_t>::max());
    // The range is checked while the value is still a double, because converting one that the
    // integer cannot hold is undefined behaviour. NaN and infinity fail here too.
    if (!(std::isfinite(numerator) && numerator >= 1.0 && numerator <= LARGEST)) return {};
    if (denominator < 1 || denominator > std::numeric_limits<std::int32_t>::max()) return {};
    // The cast drops a fraction: 6.0 over 8 gives 6/8, and 3.5 over 4 gives 3/4.
    return {std::int32_t(numerator), std::int32_t(denominator)};
}

}  // namespace

AudioUnitRenderer::AudioUnitRenderer(std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO,
                                     std::shared_ptr<const EngineParameterTable> parameters, unsigned numberOfInputs,
                                     unsigned numberOfOutputs,
                                     std::unique_ptr<Apple::AudioUnit::BufferedInputBus> inputBus,
                                     std::unique_ptr<Apple::AudioUnit::BufferedOutputBus> outputBus)
    : audioIO_(std::move(audioIO)),
      parameters_(std::move(parameters)),
      numberOfInputs_(numberOfInputs),
      numberOfOutputs_(numberOfOutputs),
      inputBus_(std::move(inputBus)),
      outputBus_(std::move(outputBus)) {}

bool AudioUnitRenderer::allocate(AUAudioFrameCount maximumFrames, AUHostMusicalContextBlock musicalContext,
                                 AUHostTransportStateBlock transportState, Foundation::NSError* outError) {
    // Cleared first, so a refused allocation leaves render answering kAudioUnitErr_Uninitialized
    // instead of working on buffers from an earlier one.
    allocated_.store(false, std::memory_order_release);
    const AVAudioFormat outputFormat = outputBus_->bus()->format();
    // prepareOutputList indexes the output bus's own buffers up to numberOfOutputs_, so a format
    // with fewer channels would be read past its list.
    if (outputFormat.channelCount() != numberOfOutputs_ ||
        (inputBus_ && inputBus_->bus()->format().channelCount() != numberOfInputs_)) {
        setAudioUnitError(outError, kAudioUnitErr_FormatNotSupported, "the engine's channel count is fixed");
        return false;
    }
    if (inputBus_) inputBus_->allocateRenderResources(maximumFrames);
    // The output buffer also stands in for any channel the host gives no buffer for.
    outputBus_->allocateRenderResources(maximumFrames);
    musicalContext_.resetWithBlock(std::move(musicalContext));
    transportState_.resetWithBlock(std::move(transportState));
    hostTime_.store(0, std::memory_order_relaxed);
    sampleRate_ = outputFormat.sampleRate();
    // Room is reserved here so that the push_back calls made while rendering need not allocate
    // memory on the render thread.
    inputs_.reserve(AudioBufferList::MAXIMUM_BUFFERS);
    outputs_.reserve(AudioBufferList::MAXIMUM_BUFFERS);
    outputStarts_.reserve(AudioBufferList::MAXIMUM_BUFFERS);
    // Set last, with release order: a render call that reads true with acquire order also sees the
    // buffers, host blocks and sample rate written above.
    allocated_.store(true, std::memory_order_release);
    return true;
}

void AudioUnitRenderer::deallocate() {
    // Cleared before the buffers go, because the bus lists are null afterwards and render must
    // refuse before it reaches them.
    allocated_.store(false, std::memory_order_release);
    if (inputBus_) inputBus_->deallocateRenderResources();
    outputBus_->deallocateRenderResources();
}

void AudioUnitRenderer::setBpmForInternalSync(double beatsPerMinute) {
    if (std::isfinite(beatsPerMinute)) bpmForInternalSync_.store(beatsPerMinute, std::memory_order_relaxed);
}

SyncInformation AudioUnitRenderer::syncInformation(const HostMusicalContextInfo::Values& musicalContext,
                                                   const HostTransportStateInfo::Values& transportState,
                                                   double bpmForInternalSync) {
    SyncInformation sync;
    // Without a musical context only the tempo is filled in; metre, method and positions keep
    // their defaults.
    if (!musicalContext.success) {
        if (isUsableTempo(bpmForInternalSync)) sync.tempo = bpmForInternalSync;
        return sync;
    }
    sync.timeSignature =
        timeSignatureOf(musicalContext.timeSignatureNumerator, musicalContext.timeSignatureDenominator);
    if (isUsableTempo(musicalContext.currentTempo)) sync.tempo = musicalContext.currentTempo;
    // A stopped transport still passes on tempo and metre, but its positions are not taken over,
    // so slices do not advance them either.
    if (transportState.isMoving()) {
        sync.method = SyncMethod::HOST;
        sync.beatPosition = musicalContext.currentBeatPosition;
        sync.downbeatPosition = musicalContext.currentMeasureDownbeatPosition;
    }
    return sync;
}

SyncInformation AudioUnitRenderer::sliceSyncInformation(const SyncInformation& callSync, AUAudioFrameCount offset,
                                                        double sampleRate) {
    SyncInformation sync = callSync;
    if (isHostSync(sync.method) && offset > 0 && sync.tempo > 0.0 && sampleRate > 0.0) {
        // Frames become seconds, then beats: 22050 frames at 44100 Hz are 0.5 s, which at a tempo
        // of 120 is 1 beat. The downbeat position stays that of the call.
        sync.beatPosition += double(offset) / sampleRate * sync.tempo / 60.0;
    }
    return sync;
}

bool AudioUnitRenderer::isOutputListUsable(const AudioBufferList& output, AUAudioFrameCount frameCount) const {
    // Fewer buffers than outputs are accepted, since prepareOutputList sends the remaining
    // channels to the unit's own buffer.
    if (output.mNumberBuffers > numberOfOutputs_) return false;
    // A null first buffer asks for rendering in place. Output buffers are then paired with input
    // buffers by index, so unequal counts would leave some without a partner.
    const bool inPlace = inputBus_ && output.mNumberBuffers > 0 && output.mBuffers[0].mData == nullptr;
    if (inPlace && output.mNumberBuffers != inputBus_->originalAudioBufferList()->mNumberBuffers) return false;
    for (const AudioBuffer& buffer : output.buffers()) {
        // For 256 frames a buffer needs 1024 bytes. Null buffers skip the test because they
        // receive their memory later.
        if (buffer.mData != nullptr && buffer.mDataByteSize < frameCount * BYTES_PER_FRAME) return false;
    }
    return true;
}

// Every buffer ends up with data for the call: the host's own, the input's when rendering in
// place, or the output bus's buffer.
void AudioUnitRenderer::prepareOutputList(AudioBufferList& output, const AudioBufferList* input,
                                          AUAudioFrameCount frameCount) {
    const AudioBufferList& own = *outputBus_->originalAudioBufferList();
    // The first buffer decides for the whole list: when it is null, every output buffer is pointed
    // at the input's memory, so the engine reads and writes the same samples.
    if (input != nullptr && output.mNumberBuffers > 0 && output.mBuffers[0].mData == nullptr) {
        for (UInt32 index = 0; index < output.mNumberBuffers; ++index) {
            output.mBuffers[index].mData = input->mBuffers[index].mData;
        }
    }
    outputStarts_.clear();
    for (UInt32 channel = 0; channel < numberOfOutputs_; ++channel) {
        float* ownChannel = static_cast<float*>(own.mBuffers[channel].mData);
        // With two outputs and one host buffer, channel 0 goes to the host and channel 1 to the
        // unit's own buffer, which gives the engine somewhere to write although the host does not
        // receive it.
        if (channel >= output.mNumberBuffers) {
            outputStarts_.push_back(ownChannel);
            continue;
        }
        AudioBuffer& buffer = output.mBuffers[channel];
        buffer.mNumberChannels = own.mBuffers[channel].mNumberChannels;
        // Tells the host how many bytes this call yields, which may be less than the capacity it
        // passed in.
        buffer.mDataByteSize = frameCount * BYTES_PER_FRAME;
        if (buffer.mData == nullptr) buffer.mData = ownChannel;
        outputStarts_.push_back(static_cast<float*>(buffer.mData));
    }
}

AUAudioUnitStatus AudioUnitRenderer::render(AudioUnitRenderActionFlags* /*actionFlags*/,
                                            const AudioTimeStamp* timestamp, AUAudioFrameCount frameCount,
                                            NSInteger /*outputBusNumber*/, AudioBufferList* outputData,
                                            const AURenderEvent* events, const AURenderPullInputBlock& pullInputBlock) {
    if (!allocated_.load(std::memory_order_acquire)) return kAudioUnitErr_Uninitialized;
    // Host time and context are taken before the output list is checked, so even a call refused
    // for its list updates them.
    hostTime_.store(timestamp->mHostTime, std::memory_order_relaxed);
    musicalContext_.readFromHost();
    transportState_.readFromHost();
    // Checked before the pull, so a call with an unusable list consumes no host input.
    if (!isOutputListUsable(*outputData, frameCount)) return kAudio_ParamError;

    const AudioBufferList* input = nullptr;
    if (inputBus_) {
        AudioUnitRenderActionFlags pullFlags = 0;
        const AUAudioUnitStatus status = inputBus_->pullInput(&pullFlags, timestamp, frameCount, 0, pullInputBlock);
        if (status != noErr) return status;
        input = inputBus_->mutableAudioBufferList();
    }
    prepareOutputList(*outputData, input, frameCount);
    midi_.clear();
    if (frameCount == 0) return noErr;

    iAudioEngine* engine = audioIO_->engine();
    // Needs the start addresses from prepareOutputList. Zeros are written because the buffers may
    // still hold input or older samples.
    if (engine == nullptr || engine->audioIO() != audioIO_.get()) {
        for (float* channel : outputStarts_) std::fill_n(channel, frameCount, 0.0f);
        return noErr;
    }

    // Worked out once, so all slices of the call share tempo and metre and only the beat position
    // moves between them.
    const SyncInformation callSync =
        syncInformation(musicalContext_.values(), transportState_.values(), bpmForInternalSync());
    AUAudioFrameCount remaining = frameCount;
    AUEventSampleTime now = AUEventSampleTime(timestamp->mSampleTime);
    const AURenderEvent* event = events;
    while (remaining > 0) {
        if (event == nullptr) {
            renderSlice(*engine, input, callSync, frameCount - remaining, remaining);
            break;
        }
        // For a call at sample time 1000 with 256 frames and one event at 1100, the first slice
        // has offset 0 and length 100, the event is applied, and the second slice has offset 100
        // and length 156. An event at or before now has length 0 and is applied without rendering.
        // The minimum is taken in 64 bits, so a distant time is capped before it is narrowed.
        const AUEventSampleTime time = event->head.eventSampleTime;
        // Unsigned difference: the two times may lie far apart.
        const AUAudioFrameCount length =
            time > now ? AUAudioFrameCount(std::min<UInt64>(UInt64(time) - UInt64(now), remaining)) : 0;
        if (length > 0) {
            renderSlice(*engine, input, callSync, frameCount - remaining, length);
            remaining -= length;
            now += length;
        }
        // At least one event is consumed per pass, so the loop moves on even when no frames were
        // rendered. Events due at the same time are applied together, before the next slice.
        do {
            applyEvent(*event);
            event = event->head.next;
        } while (event != nullptr && event->head.eventSampleTime <= now);
    }
    return noErr;
}

void AudioUnitRenderer::applyEvent(const AURenderEvent& event) {
    switch (event.head.eventType) {
        case AURenderEventType::Parameter:
        case AURenderEventType::ParameterRamp:
            // A ramp's end value applies at once.
            if (Parameter* parameter = parameters_->find(event.parameter.parameterAddress)) {
                // The host's token makes didChangeParam keep the change to itself. An address
                // missing from the table is skipped.
                parameter->setNormalizedValue(event.parameter.value, ParameterObserver::TOKEN_HOST,
                                              AutomationEventType::NO_GESTURE);
            }
            break;
        case AURenderEventType::MIDI:
            // No time is stored with the message: the slice that takes it begins where the event
            // falls.
            midi_.emplace_back(event.MIDI.data[0], event.MIDI.data[1], event.MIDI.data[2]);
            break;
        default:
            break;
    }
}

void AudioUnitRenderer::renderSlice(iAudioEngine& engine, const AudioBufferList* input, const SyncInformation& callSync,
                                    AUAudioFrameCount offset, AUAudioFrameCount frames) {
    inputs_.clear();
    if (input != nullptr) {
        for (const AudioBuffer& buffer : input->buffers()) {
            // The pointer is typed before adding, so the offset counts samples, not bytes.
            inputs_.push_back(static_cast<const float*>(buffer.mData) + offset);
        }
    }
    outputs_.clear();
    for (float* start : outputStarts_) outputs_.push_back(start + offset);
    audioIO_->renderBlock(inputs_, outputs_, frames, float(sampleRate_), midi_,
                          sliceSyncInformation(callSync, offset, sampleRate_));
    // Emptied after each slice, or the next one would play the same messages again.
    midi_.clear();
    if (engine.isProgramChangePending()) postProgramLoad();
}

// One load waits on the main queue at a time; it loads whatever program came last.
void AudioUnitRenderer::postProgramLoad() {
    // exchange returns the previous flag, so of several requests made while a load is waiting,
    // only the first posts a task. The task holds the renderer, and through it the audio I/O,
    // until it has run.
    if (programLoadPosted_.exchange(true, std::memory_order_acq_rel)) return;
    Foundation::dispatch_async(Foundation::dispatch_get_main_queue(), [renderer = shared_from_this()] {
        // Cleared before loading: a program change arriving during the load can then post another
        // task, where clearing afterwards could lose it.
        renderer->programLoadPosted_.store(false, std::memory_order_release);
        if (iAudioEngine* engine = renderer->audioIO_->engine()) engine->loadrecievedProgram();
    });
}

}  // namespace Drevik
