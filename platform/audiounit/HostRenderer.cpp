/*
 * Plays the host's part towards one audio unit. prepare() sets the format, installs the host's
 * callbacks and fetches the unit's blocks; render() then passes a buffer list and time stamp to
 * the render block. sampleTime_ advances with each successful call and also stamps scheduled
 * events, while the beat and song positions advance only during playback. The callbacks read this
 * timeline through a captured this pointer.
 */
#include "platform/audiounit/HostRenderer.hpp"

#include <cmath>

#include "platform/audiounit/AudioUnitError.hpp"

namespace Drevik::AudioUnit {

// The zero-sized list gives output() an object to refer to before prepare() has run.
HostRenderer::HostRenderer(std::shared_ptr<AUAudioUnit> unit)
    : unit_(std::move(unit)), output_(std::make_unique<HostBufferList>(0, 0)) {}

// The unit is shared and may live on, so the callbacks that capture this object are replaced with
// empty ones.
HostRenderer::~HostRenderer() {
    deallocate();
    unit_->setMusicalContextBlock({});
    unit_->setTransportStateBlock({});
}

// Deallocates first so that format and maximum frames are set while no render resources are held.
// The timeline is not reset: sample time and beat position carry on across a new prepare().
bool HostRenderer::prepare(double sampleRate, AUAudioFrameCount maximumFrames, Foundation::NSError* outError) {
    deallocate();
    const auto outputs = unit_->outputBusses();
    const auto bus = outputs ? outputs->objectAtIndexedSubscript(0) : nullptr;
    if (!bus) {
        setAudioUnitError(outError, kAudioUnitErr_InvalidElement, "the unit has no output bus");
        return false;
    }
    const auto format = AVAudioFormat::initStandardFormatWithSampleRate(sampleRate, bus->format().channelCount());
    if (!format) {
        setAudioUnitError(outError, kAudioUnitErr_FormatNotSupported, "sample rate out of range");
        return false;
    }
    if (!bus->setFormat(*format, outError) || !unit_->setMaximumFramesToRender(maximumFrames, outError)) return false;

    unit_->setMusicalContextBlock([this](double* tempo, double* numerator, NSInteger* denominator, double* beat,
                                         NSInteger* offsetToNextBeat, double* downbeat) {
        return answerMusicalContext(tempo, numerator, denominator, beat, offsetToNextBeat, downbeat);
    });
    unit_->setTransportStateBlock(
        [this](AUHostTransportStateFlags* flags, double* position, double* cycleStart, double* cycleEnd) {
            return answerTransportState(flags, position, cycleStart, cycleEnd);
        });
    renderBlock_ = unit_->renderBlock();
    scheduleMIDI_ = unit_->scheduleMIDIEventBlock();
    scheduleParameter_ = unit_->scheduleParameterBlock();
    sampleRate_ = sampleRate;
    output_ = std::make_unique<HostBufferList>(format->channelCount(), maximumFrames);
    return unit_->allocateRenderResourcesAndReturnError(outError);
}

void HostRenderer::deallocate() {
    // The check lets prepare() and the destructor call this even when nothing was allocated.
    if (unit_->renderResourcesAllocated()) unit_->deallocateRenderResources();
}

void HostRenderer::setTimeSignature(double numerator, NSInteger denominator) {
    numerator_ = numerator;
    denominator_ = denominator;
}

void HostRenderer::setPlaying(bool playing) {
    // Only a real change raises the flag, and it stays up until a transport query is answered.
    // Starting and stopping between two queries still reports a change.
    if (playing != playing_) transportChanged_ = true;
    playing_ = playing;
}

void HostRenderer::scheduleMIDI(AUAudioFrameCount offset, std::span<const std::uint8_t> bytes, std::uint8_t cable) {
    // sampleTime_ is the start of the next call, so offset 32 at sample time 4096 schedules 4128.
    // Before prepare() there is no block and the event is dropped.
    if (scheduleMIDI_) scheduleMIDI_(sampleTime_ + offset, cable, NSInteger(bytes.size()), bytes.data());
}

void HostRenderer::scheduleParameter(AUAudioFrameCount offset, AUParameterAddress address, AUValue value,
                                     AUAudioFrameCount rampDurationSampleFrames) {
    if (scheduleParameter_) scheduleParameter_(sampleTime_ + offset, rampDurationSampleFrames, address, value);
}

AUAudioUnitStatus HostRenderer::render(AUAudioFrameCount frames) {
    if (!renderBlock_) return kAudioUnitErr_Uninitialized;
    // Compared with the raw request, because both prepare calls clamp the frames to the capacity.
    const bool fits = frames <= output_->frameCapacity();
    AudioBufferList* list = rendersInPlace_ ? output_->prepareWithoutData(frames) : output_->prepare(frames);
    if (!fits) list->mNumberBuffers = 0;  // the unit refuses the call; nothing can be written past the storage
    AudioUnitRenderActionFlags flags = 0;
    // Host time is derived from the sample time in nanoseconds, not read from a clock: sample
    // 22050 at 44100 Hz gives 500000000.
    const AudioTimeStamp timestamp{double(sampleTime_), UInt64(double(sampleTime_) / sampleRate_ * 1e9),
                                   kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid};
    const AUAudioUnitStatus status = renderBlock_(&flags, &timestamp, frames, 0, list, {});
    // After a failure the timeline stands still, so the next call repeats the same sample time.
    if (status != noErr) return status;
    sampleTime_ += frames;
    if (playing_) {
        // Seconds times beats per second: 22050 frames at 44100 Hz and tempo 120 add one beat.
        // Advancing after the call means that queries made during it see the position of the
        // block's first frame.
        beatPosition_ += double(frames) / sampleRate_ * tempo_ / 60.0;
        songSamplePosition_ += frames;
    }
    return status;
}

bool HostRenderer::answerMusicalContext(double* tempo, double* numerator, NSInteger* denominator, double* beatPosition,
                                        NSInteger* sampleOffsetToNextBeat, double* measureDownbeatPosition) const {
    if (!providesMusicalContext_) return false;
    // Beats are quarter notes, so 6/8 gives 3 per measure. A denominator of 0 or less falls back
    // to 4.
    const double beatsPerMeasure = denominator_ > 0 ? numerator_ * 4.0 / double(denominator_) : 4.0;
    if (tempo) *tempo = tempo_;
    if (numerator) *numerator = numerator_;
    if (denominator) *denominator = denominator_;
    if (beatPosition) *beatPosition = beatPosition_;
    if (sampleOffsetToNextBeat) {
        // At beat 1.5, tempo 120 and 44100 Hz, half a beat remains, which is 11025 samples.
        // Exactly on a beat the offset is 0, not a whole beat.
        const double toNextBeat = std::ceil(beatPosition_) - beatPosition_;
        const double samples = tempo_ > 0.0 ? toNextBeat * 60.0 / tempo_ * sampleRate_ : 0.0;
        *sampleOffsetToNextBeat = std::isfinite(samples) ? NSInteger(std::llround(samples)) : 0;
    }
    // Rounds down to a whole number of measures: beat 9.5 in 4/4 gives 8.
    if (measureDownbeatPosition) {
        *measureDownbeatPosition =
            beatsPerMeasure > 0.0 ? std::floor(beatPosition_ / beatsPerMeasure) * beatsPerMeasure : 0.0;
    }
    return true;
}

bool HostRenderer::answerTransportState(AUHostTransportStateFlags* flags, double* samplePosition, double* cycleStart,
                                        double* cycleEnd) {
    if (!providesTransportState_) return false;
    if (flags) {
        *flags = (playing_ ? AUHostTransportStateMoving : 0) | (transportChanged_ ? AUHostTransportStateChanged : 0);
    }
    // An answered query consumes the change, so the next one no longer reports it; a declined
    // query returns earlier and leaves it pending.
    transportChanged_ = false;
    if (samplePosition) *samplePosition = songSamplePosition_;
    if (cycleStart) *cycleStart = 0.0;
    if (cycleEnd) *cycleEnd = 0.0;
    return true;
}

}  // namespace Drevik::AudioUnit
