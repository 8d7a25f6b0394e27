/*
 * Runs one voice from note-on to silence. Key, pedal and note calls change its flags and state and
 * tell the derived voice through onNoteOn and onNoteOff; each process call then glides the
 * frequency once, renders and moves the state on. A release keeps the note number, so the tail
 * goes on rendering until stop clears it.
 */
#include "synth/iVoice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/SafeConversion.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik {
namespace {

// 1 - e^(-2 pi p^2), the share of the distance a block keeps: portamento 0.5 keeps 79 %, 1 keeps
// 99.8 %.
float glideCoefficient(float portamento) {
    const float p = clampOrLow(portamento, 0.0f, 1.0f);
    // Portamento 0 gives exactly 0, so nothing of the distance is kept.
    return std::clamp(1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * p * p), 0.0f, 1.0f);
}

}  // namespace

iVoice::iVoice(const iSynthAudioEngine* engine, unsigned inputs, unsigned channels)
    : engine_(engine),
      channelBuffers_(channels),
      channelPointers_(channels, nullptr),
      numInputs_(inputs),
      numOutputs_(channels),
      glide_(std::make_unique<Portamentor>()) {}

iVoice::~iVoice() = default;

void iVoice::noteOn(iInstrument* instrument, bool mono, bool anotherKeyHeld, int previousNote, int note, int velocity,
                    int pressure) {
    keyHeld_ = true;
    // Tells the derived voice whether the note starts from IDLE or takes over a sounding voice.
    prevState_ = state_;
    state_ = NOTE_ON;
    note_ = note;
    velocity_ = velocity;
    pressure_ = pressure;

    if (instrument->portamentoMode() != iInstrument::PORTAMENTO_WHILE_HELD || anotherKeyHeld) {
        glide_->start(glideCoefficient(instrument->portamento()), instrument->noteNumberToHz(previousNote));
    } else {
        glide_->stop();
    }

    VoicingType voicing = VoicingType::Poly;
    if (mono) {
        const bool legato = anotherKeyHeld && instrument->monoMode() == iInstrument::MONO_MODE_LEGATO;
        voicing = legato ? VoicingType::Legato : VoicingType::MonoRetrigger;
    }
    onNoteOn(instrument, voicing, previousNote, note, velocity, pressure);
}

bool iVoice::keyUp(iInstrument* instrument, int velocity, int pressure) {
    keyHeld_ = false;
    sustained_ = pedal_;
    if (sustained_) {
        // The key's release velocity is dropped here; the later release by the pedal passes 0.
        return false;
    }
    release(instrument, note_, velocity, pressure);
    return true;
}

void iVoice::forceRelease(iInstrument* instrument) {
    keyHeld_ = false;
    pedal_ = false;
    sustained_ = false;
    // The -1 goes only to onNoteOff; note_ stays, so the tail can still sound.
    release(instrument, -1, 0, 0);
}

void iVoice::holdPedal(iInstrument* instrument, bool down) {
    pedal_ = down;
    if (down || !sustained_) {
        return;
    }
    sustained_ = false;
    // A sustained voice may have been struck again since, and its held key must then outlast the
    // pedal.
    if (!keyHeld_) {
        release(instrument, note_, 0, pressure_);
    }
}

void iVoice::release(iInstrument* instrument, int note, int velocity, int pressure) {
    prevState_ = state_;
    state_ = RELEASED;
    onNoteOff(instrument, note, velocity, pressure);
}

void iVoice::process(iInstrument* instrument, const ChannelInputs& inputs, unsigned frames, float sampleRate,
                     const Clock& clock, const MidiQueue& midi) {
    growChannels(frames);
    if (note_ == -1) {
        for (float* buffer : channelPointers_) {
            std::fill_n(buffer, frames, 0.0f);
        }
        return;
    }
    const float f = glide_->next(instrument->noteNumberToHz(note_));
    frequency_ = f;
    // The key number is 69 at 440 Hz and 81 at 880 Hz; the logarithm needs a frequency above 0.
    const NoteInformation information{note_,      velocity_, f,         12.0f * std::log2(f / 440.0f) + 69.0f,
                                      prevState_, state_,    pressure_, 0};
    process(instrument, information, inputs, channelPointers_, frames, sampleRate, clock, midi);
    // Moved on only after rendering, so NOTE_ON and RELEASED are each seen for one block. A note
    // released before its first block shows RELEASED with NOTE_ON as the previous state.
    prevState_ = state_;
    if (state_ == NOTE_ON) {
        state_ = KEY_HELD;
    } else if (state_ == RELEASED) {
        state_ = IDLE;
    }
}

void iVoice::fadeout(unsigned frames) {
    growChannels(frames);
    const float step = 1.0f / static_cast<float>(frames);
    for (float* buffer : channelPointers_) {
        for (unsigned k = 0; k < frames; ++k) {
            // Four frames are scaled by 1, 0.75, 0.5 and 0.25.
            buffer[k] *= 1.0f - static_cast<float>(k) * step;
        }
        // A single frame would get only the factor 1 and not fade at all.
        if (frames == 1) {
            buffer[0] = 0.0f;
        }
    }
}

void iVoice::stop() {
    // Without a note, process writes silence.
    note_ = -1;
    velocity_ = 0;
    frequency_ = 0.0f;
    pressure_ = 0;
    keyHeld_ = false;
    pedal_ = false;
    sustained_ = false;
    prevState_ = state_;
    state_ = IDLE;
    onKill();
}

void iVoice::reserve(unsigned frames) { growChannels(frames); }

void iVoice::growChannels(unsigned frames) {
    for (std::size_t c = 0; c < channelBuffers_.size(); ++c) {
        if (channelBuffers_[c].size() < frames) {
            channelBuffers_[c].resize(frames);
        }
        // Refreshed on every call because resize may move the samples. Buffers never shrink, so
        // reserving the largest block first spares process from allocating.
        channelPointers_[c] = channelBuffers_[c].data();
    }
}

void iVoice::onAllocateRenderResources(iInstrument* /*instrument*/, float /*sampleRate*/) {}

void iVoice::onDeallocateRenderResources(iInstrument* /*instrument*/) {}

void iVoice::onReset(iInstrument* /*instrument*/) {}

}  // namespace Drevik
