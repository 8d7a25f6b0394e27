/*
 * Runs one render block of an instrument and keeps the control state its voices can read. A block
 * takes a copy of the tuning table, folds the MIDI queue into the stored controller values, runs
 * the voices, hands their mix to an overridable stage, applies the volume and ends in a second
 * hook that clips by default. The settings are plain members that the next block picks up; the
 * volume also remembers its former value for the ramp.
 */
#include "synth/iInstrument.hpp"

#include <algorithm>
#include <cmath>

#include "engine/MidiNote.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik {
namespace {

// Compared with the status byte's high four bits; the low four are the channel, so 0xB0 and 0xB5
// are both control changes.
constexpr int POLYPHONIC_PRESSURE = 0xA0;
constexpr int CONTROL_CHANGE = 0xB0;
constexpr int PROGRAM_CHANGE = 0xC0;
constexpr int CHANNEL_PRESSURE = 0xD0;
constexpr int PITCH_BEND = 0xE0;
constexpr int SYSTEM = 0xF0;

}  // namespace

const std::string iInstrument::MICRO_TUNING_PART = "MicroTuning";

// The allocator is built from the arguments, not from numOutputs_ or capacity_, which are declared
// after it and so not yet set at that point.
iInstrument::iInstrument(const iSynthAudioEngine* engine, unsigned inputs, unsigned outputs,
                         const iVoiceFactory* factory, unsigned capacity, unsigned maxPolyphony, float gain)
    : engine_(engine),
      voiceAllocator_(std::make_unique<VoiceAllocator>(engine, factory, capacity, outputs)),
      numInputs_(inputs),
      numOutputs_(outputs),
      capacity_(capacity),
      gain_(gain),
      microTuning_(std::make_unique<MicroTuning>()) {
    voiceAllocator_->setMaxPolyphony(std::min(capacity, maxPolyphony));
    mixPointers_.resize(voiceAllocator_->numOfMixChannels());
}

iInstrument::~iInstrument() = default;

void iInstrument::setMaxPolyphony(unsigned voices) { voiceAllocator_->setMaxPolyphony(std::min(capacity_, voices)); }

void iInstrument::setVolume(float volume) {
    // Written as a test for greater than 0, so a NaN also becomes 0.
    const float next = volume > 0.0f ? volume : 0.0f;
    // Nothing has been heard at the old volume yet, so a ramp from it would only lift the first note.
    previousVolume_ = volumeJumps_ ? next : volume_;
    // The setter must be called before each block, even with an unchanged volume: after 0.5 and
    // then 0.8, a block without a new call would ramp from 0.5 to 0.8 again.
    volume_ = next;
    volumeJumps_ = false;
}

void iInstrument::setPitchBendRange(int down, int up) {
    pitchBendDown_ = down;
    pitchBendUp_ = up;
}

float iInstrument::noteNumberToHz(int note) const {
    // The bend's sign picks the range, and abs lets the downward range be given as 2 or -2.
    const int range = std::abs(pitchBend_ < 0.0f ? pitchBendDown_ : pitchBendUp_);
    // The second modulo keeps negative notes inside the table: note -1 gives -1 first, then 11.
    const MicroTuning::Entry& entry = tuning_[((note % 12) + 12) % 12];
    const int tuned = std::clamp(note + entry.semitone, 0, 127);
    // Only the table's whole-semitone step is clamped; these offsets shift the pitch beyond it. A
    // bend of -1 with a range of 12 and no other offset gives -12, hence half the frequency.
    const float semitones =
        entry.detune + static_cast<float>(transpose_) + tune_ + pitchBend_ * static_cast<float>(range);
    return NoteNumberToHz(tuned) * std::exp2(semitones / 12.0f);
}

void iInstrument::allocateRenderResources(float sampleRate, unsigned maxFrames) {
    maximumFrames_ = maxFrames;
    volumeJumps_ = true;
    voiceAllocator_->reserve(maxFrames);
    for (const std::shared_ptr<iVoice>& voice : voiceAllocator_->allVoices()) {
        voice->onAllocateRenderResources(this, sampleRate);
    }
    onAllocateRenderResources(sampleRate);
}

void iInstrument::deallocateRenderResources() {
    voiceAllocator_->stopAll();
    for (const std::shared_ptr<iVoice>& voice : voiceAllocator_->allVoices()) {
        voice->onDeallocateRenderResources(this);
    }
    onDeallocateRenderResources();
}

// The voices are reset, but the stored pitch bend, controllers and pressures keep their values.
void iInstrument::reset() {
    for (const std::shared_ptr<iVoice>& voice : voiceAllocator_->allVoices()) {
        voice->onReset(this);
    }
    volumeJumps_ = true;
    onReset();
}

void iInstrument::allNoteOff() { voiceAllocator_->releaseAll(this); }

void iInstrument::audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames,
                               float sampleRate, const Clock& clock, const MidiQueue& midi) {
    // A table being written keeps the previous block's copy.
    microTuning_->readTable(tuning_);
    // The whole queue is applied before the voices run, so the stored state already holds the
    // block's last values when its first sample is rendered.
    updateMidiState(midi);
    preVoiceProcess(inputs, frames, sampleRate, clock, midi);
    voiceAllocator_->process(this, inputs, frames, sampleRate, clock, midi);

    for (unsigned c = 0; c < voiceAllocator_->numOfMixChannels(); ++c) {
        mixPointers_[c] = voiceAllocator_->mixChannel(c);
    }
    audioProcess(inputs, mixPointers_, outputs, frames, sampleRate, clock, midi);
    applyVolume(outputs, frames);
    postVolumeProcess(outputs, frames, sampleRate, clock, midi);
}

void iInstrument::updateMidiState(const MidiQueue& midi) {
    for (const MidiMessage& message : midi) {
        if (message.status >= SYSTEM) {
            continue;
        }
        switch (message.status & 0xF0) {
            case POLYPHONIC_PRESSURE:
                polyphonicPressure_[message.data1 & 0x7F] = message.data2;
                break;
            case CONTROL_CHANGE:
                controllers_[message.data1 & 0x7F] = message.data2;
                break;
            case PROGRAM_CHANGE:
                program_ = message.data1;
                break;
            case CHANNEL_PRESSURE:
                channelPressure_ = message.data1;
                break;
            case PITCH_BEND:
                pitchBend_ = message.toPitchBend();
                break;
            // Note on and note off change nothing here; the voice allocator receives the same
            // queue.
            default:
                break;
        }
    }
}

// A changed volume ramps from the previous block's value over this block.
void iInstrument::applyVolume(const ChannelOutputs& outputs, unsigned frames) {
    const float target = volume_ * gain_;
    const float start = previousVolume_ * gain_;
    for (float* channel : outputs) {
        if (volume_ == previousVolume_ || frames == 1) {
            VDSP::scalarMultiply(channel, target, channel, frames);
        } else {
            // Set afresh per channel so that all channels get the same ramp. From 0.2 to 0.6 over
            // 4 frames the step is 0.1, which puts the target at the next block's first sample.
            float level = start;
            VDSP::rampMultiply(channel, level, (target - start) / static_cast<float>(frames), channel, frames);
        }
    }
}

void iInstrument::serialize(SerializeWhat what, MultiPartText& text) const {
    if (sharesBit(what, SerializeWhat::MICRO_TUNING)) {
        text.append(MICRO_TUNING_PART, microTuning_->serialize());
    }
}

bool iInstrument::deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere /*where*/) {
    if (!sharesBit(what, SerializeWhat::MICRO_TUNING)) {
        return true;
    }
    return microTuning_->deserialize(text.partText(MICRO_TUNING_PART));
}

void iInstrument::initialize(SerializeWhat what, SerializeWhere /*where*/) {
    if (sharesBit(what, SerializeWhat::MICRO_TUNING)) {
        microTuning_->clear();
    }
}

const iInstrument::MidiQueue& iInstrument::midiProcess(unsigned /*frames*/, float /*sampleRate*/,
                                                       const Clock& /*clock*/, const MidiQueue& midi) {
    return midi;
}

void iInstrument::onAllocateRenderResources(float /*sampleRate*/) {}

void iInstrument::onDeallocateRenderResources() {}

void iInstrument::onReset() {}

void iInstrument::preVoiceProcess(const ChannelInputs& /*inputs*/, unsigned /*frames*/, float /*sampleRate*/,
                                  const Clock& /*clock*/, const MidiQueue& /*midi*/) {}

void iInstrument::audioProcess(const ChannelInputs& /*inputs*/, const ChannelOutputs& mix,
                               const ChannelOutputs& outputs, unsigned frames, float /*sampleRate*/,
                               const Clock& /*clock*/, const MidiQueue& /*midi*/) {
    // With other counts, such as two mix channels and one output, outputs keep what they held and
    // the volume is still applied to them; a subclass with such a layout has to write them itself.
    if (mix.size() == outputs.size()) {
        for (std::size_t c = 0; c < outputs.size(); ++c) {
            VDSP::copy(mix[c], outputs[c], frames);
        }
    } else if (mix.size() == 1) {
        for (float* channel : outputs) {
            VDSP::copy(mix.front(), channel, frames);
        }
    }
}

void iInstrument::postVolumeProcess(const ChannelOutputs& outputs, unsigned frames, float /*sampleRate*/,
                                    const Clock& /*clock*/, const MidiQueue& /*midi*/) {
    // An override that does not call this base loses the limit to -1..1.
    for (float* channel : outputs) {
        VDSP::clip(channel, -1.0f, 1.0f, channel, frames);
    }
}

}  // namespace Drevik
